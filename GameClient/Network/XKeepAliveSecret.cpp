#include "Network/XKeepAliveSecret.h"

#include <algorithm>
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

// The file's secret (logged without the value when it cannot be taken).
bool ReadSecret(const char* path, std::string& secret) {
    if (!path || !*path) return false;
    SettingsFile file(path);
    if (!file.Exists()) {
        CDebugLog::ShowLog(1, "XKeepAliveSecret::Load>> %s not found; the built-in secret stays in use", path);
        return false;
    }
    const char* value = file.Read(kSection, kKey);
    if (!IsValid(value)) {
        CDebugLog::ShowLog(1, "XKeepAliveSecret::Load>> %s: [%s] %s is missing or not %zu printable characters; "
                              "the secret is unchanged", path, kSection, kKey, kLength);
        return false;
    }
    secret = value;
    return true;
}

bool LoadFile(const char* path) {
    std::string secret;
    if (!ReadSecret(path, secret)) return false;
    Install(secret.c_str());
    std::fill(secret.begin(), secret.end(), '\0');
    return true;
}

// The proof text of a secret of kLength characters.
std::string ProofTextOf(char (&text)[kLength + 1], std::int32_t number) {
    // The number's decimal digits in a zero-filled buffer of ten characters
    // (a sign counts as a character); nine of them are placed.
    char digits[12] = {};
    std::snprintf(digits, sizeof(digits), "%d", number);
    for (int i = 0; i < 9; ++i) {
        const int position = (i % 2 == 0) ? 2 * i : i;
        text[position] = digits[i];
    }
    std::string out(text, strnlen(text, kLength));
    std::memset(text, 0, kLength + 1);
    return out;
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
    return ProofTextOf(text, number);
}

std::string MakeProofText(const std::string& secret, std::int32_t number) {
    if (!IsValid(secret.c_str())) return {};
    char text[kLength + 1];
    std::memcpy(text, secret.c_str(), sizeof(text));
    return ProofTextOf(text, number);
}

std::string MakeProof(const std::string& secret, std::int32_t number) {
    const std::string text = MakeProofText(secret, number);
    return text.empty() ? std::string() : Md5::HexOf(text);
}

bool ReadFile(const char* path, std::string& secret) { return ReadSecret(path, secret); }

std::string MakeProof(std::int32_t number) { return Md5::HexOf(MakeProofText(number)); }

}  // namespace XKeepAliveSecret
