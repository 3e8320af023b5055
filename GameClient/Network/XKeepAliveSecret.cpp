#include "Network/XKeepAliveSecret.h"

#include <cstdio>
#include <cstring>
#include <mutex>

#include "Engine/Md5.h"
#include "GamePlugin/CDebugLog.h"
#include "System/SettingsFile.h"

namespace XKeepAliveSecret {

namespace {

// The secret of the shipped "KeepAlive.ini"; a test keeps the two equal.
constexpr char kBuiltIn[kLength + 1] = "qm-ka-7Hc2Vx9pLr4Ns";
static_assert(sizeof(kBuiltIn) == kLength + 1);

struct SecretState {
    std::mutex lock;
    char secret[kLength + 1] = {};
    bool loaded = false;  // a Load or UseBuiltIn has run
};

SecretState& State() {
    static SecretState state;
    return state;
}

void Install(const char* text) {
    SecretState& s = State();
    std::memcpy(s.secret, text, kLength);
    s.secret[kLength] = '\0';
    s.loaded = true;
}

bool LoadFile(const char* path) {
    if (!path || !*path) return false;
    SettingsFile file(path);
    if (!file.Exists()) {
        CDebugLog::ShowLog(1, "XKeepAliveSecret::Load>> %s not found; the built-in secret stays in use", path);
        return false;
    }
    const char* value = file.Read(kSection, kKey);
    const bool valid = IsValid(value);
    if (valid) Install(value);
    if (!valid) {
        CDebugLog::ShowLog(1, "XKeepAliveSecret::Load>> %s: [%s] %s is missing or not %zu printable characters; "
                              "the secret is unchanged", path, kSection, kKey, kLength);
    }
    return valid;
}

// The secret in use; the file of the current directory on first use.
void CopySecret(char (&out)[kLength + 1]) {
    SecretState& s = State();
    std::lock_guard<std::mutex> lock(s.lock);
    if (!s.loaded) {
        Install(kBuiltIn);
        LoadFile(kFileName);
    }
    std::memcpy(out, s.secret, sizeof(out));
}

}  // namespace

bool IsValid(const char* text) {
    if (!text) return false;
    std::size_t n = 0;
    for (; text[n]; ++n) {
        if (n >= kLength) return false;
        const unsigned char c = static_cast<unsigned char>(text[n]);
        if (c < 0x20 || c > 0x7E) return false;
    }
    return n == kLength;
}

bool Load(const char* path) {
    SecretState& s = State();
    std::lock_guard<std::mutex> lock(s.lock);
    if (!s.loaded) Install(kBuiltIn);
    return LoadFile(path);
}

void UseBuiltIn() {
    SecretState& s = State();
    std::lock_guard<std::mutex> lock(s.lock);
    Install(kBuiltIn);
}

std::string MakeProofText(std::int32_t number) {
    char text[kLength + 1];
    CopySecret(text);
    // The number's decimal digits in a zero-filled buffer of ten characters
    // (a sign counts as a character); nine of them are placed.
    char digits[12] = {};
    std::snprintf(digits, sizeof(digits), "%d", number);
    for (int i = 0; i < 9; ++i) {
        const int position = (i % 2 == 0) ? 2 * i : i;
        text[position] = digits[i];
    }
    std::string out(text, strnlen(text, kLength));
    std::memset(text, 0, sizeof(text));
    return out;
}

std::string MakeProof(std::int32_t number) { return Md5::HexOf(MakeProofText(number)); }

}  // namespace XKeepAliveSecret
