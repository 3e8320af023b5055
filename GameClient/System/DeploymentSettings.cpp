/*
 * Turns the deployment file into checked settings and holds the address helpers that go with them.
 * Load starts from the built-in values and overwrites a field only with text that passed its
 * check, so one bad entry never spoils the others. Addresses from the file and from the resolver
 * go through the same canonical form, which makes them comparable as plain strings. The host
 * resolver is a single process-wide pointer that can be swapped.
 */
#include "System/DeploymentSettings.h"

#include <arpa/inet.h>

#include <cctype>
#include <cstdlib>
#include <cstring>

#include "GamePlugin/CDebugLog.h"
#include "System/SettingsFile.h"
#include "Win32/HostName.h"

namespace {

constexpr const char* kServerSection = "Server";
constexpr const char* kKeySection = "Archive Keys";
constexpr const char* kChargeSection = "Charge Site";
// Without a deployment file the client never leaves the machine.
constexpr const char* kBuiltInFallback = "127.0.0.1";

bool SystemResolver(const char* host, std::string& dotted) { return Win32HostName::LookUpIPv4(host, dotted); }

// ResolveServerHost calls through this pointer without a null test, so SetHostResolver must never
// store null here.
HostResolver g_resolver = SystemResolver;

// A dotted IPv4 address in its canonical form, or empty.
std::string CanonicalDotted(const char* text) {
    // Parsing to binary and printing back gives each address one spelling, which a set of strings
    // needs to find it again.
    in_addr addr{};
    char out[INET_ADDRSTRLEN];
    if (!text || inet_pton(AF_INET, text, &addr) != 1 || !inet_ntop(AF_INET, &addr, out, sizeof(out))) return {};
    return out;
}

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Hexadecimal text to bytes; false on an odd length or a non-hex character.
bool DecodeHex(const char* text, std::string& out) {
    // The result is built in a local string, so `out` stays as it was on failure. Empty text
    // succeeds with no bytes, which is why Load tests for an empty key itself. Example: "4f" gives
    // 4 and 15, joined to 0x4F.
    const size_t len = std::strlen(text);
    if (len % 2 != 0) return false;
    std::string bytes;
    for (size_t i = 0; i < len; i += 2) {
        const int hi = HexDigit(text[i]);
        const int lo = HexDigit(text[i + 1]);
        if (hi < 0 || lo < 0) return false;
        bytes.push_back(static_cast<char>((hi << 4) | lo));
    }
    out = std::move(bytes);
    return true;
}

// A charge-site host: letters, digits, "." and "-", then an optional
// ":port" of up to five digits, within the host length. Anything else (a
// scheme, a path, a user part, blanks) would change the page's address.
bool IsChargeHost(const char* text) {
    const std::size_t length = std::strlen(text);
    if (length == 0 || length > DeploymentSettings::kMaxHostLength) return false;
    std::size_t i = 0;
    while (i < length && (std::isalnum(static_cast<unsigned char>(text[i])) || text[i] == '.' || text[i] == '-')) ++i;
    // Text that begins with ":" has no host part, such as ":80".
    if (i == 0) return false;
    if (i == length) return true;
    if (text[i] != ':') return false;
    // Counts what follows the colon. For "host:8080" the length is 9 and i is 4, which leaves 4
    // digits; a bare "host:" leaves 0 and is refused.
    const std::size_t digits = length - i - 1;
    if (digits == 0 || digits > 5) return false;
    for (std::size_t j = i + 1; j < length; ++j)
        if (!std::isdigit(static_cast<unsigned char>(text[j]))) return false;
    return true;
}

}  // namespace

DeploymentSettings::DeploymentSettings() : defaultServerHost(kBuiltInFallback), fallbackServerAddress(kBuiltInFallback) {}

bool DeploymentSettings::Load(const char* path) {
    *this = DeploymentSettings();
    SettingsFile file(path);
    if (!file.Exists()) {
        CDebugLog::ShowLog(2, "DeploymentSettings>> %s is missing; only the fallback address %s is used",
                           path ? path : "(none)", fallbackServerAddress.c_str());
        return false;
    }
    // The keys run from Allowed1 to Allowed10. An empty or bad entry is skipped without ending the
    // loop, so gaps in the numbering are fine, and the set absorbs duplicates.
    for (int i = 1; i <= kMaxAllowedAddresses; ++i) {
        char key[32];
        std::snprintf(key, sizeof(key), "Allowed%d", i);
        const char* buf = file.Read(kServerSection, key);
        if (!*buf) continue;
        const std::string dotted = CanonicalDotted(buf);
        if (dotted.empty()) {
            CDebugLog::ShowLog(2, "DeploymentSettings>> [%s] %s is not a dotted IPv4 address; left out", kServerSection,
                               key);
            continue;
        }
        allowedServerAddresses.insert(dotted);
    }

    const char* buf = file.Read(kServerSection, "Fallback");
    if (*buf) {
        const std::string dotted = CanonicalDotted(buf);
        if (dotted.empty())
            CDebugLog::ShowLog(2, "DeploymentSettings>> [%s] Fallback is not a dotted IPv4 address; %s is used",
                               kServerSection, fallbackServerAddress.c_str());
        else
            fallbackServerAddress = dotted;
    }
    // This must come after the fallback is settled: a missing or overlong DefaultHost then leaves
    // the file's fallback as the default host, not the built-in one.
    defaultServerHost = fallbackServerAddress;
    buf = file.Read(kServerSection, "DefaultHost");
    if (*buf) {
        if (std::strlen(buf) > kMaxHostLength)
            CDebugLog::ShowLog(2, "DeploymentSettings>> [%s] DefaultHost is longer than %zu characters; left out",
                               kServerSection, kMaxHostLength);
        else
            defaultServerHost = buf;
    }

    buf = file.Read(kKeySection, "Mask", "0");
    char* end = nullptr;
    const unsigned long mask = std::strtoul(buf, &end, 16);
    // The whole text must be one number up to FF: `end` equal to `buf` means no digits were read,
    // and a character left at `end` means trailing text. "1F" gives 31, while "1FF" and "1G" are
    // refused. A missing Mask reads as "0" and is valid.
    const bool maskValid = end && end != buf && *end == '\0' && mask <= 0xFF;
    if (!maskValid)
        CDebugLog::ShowLog(2, "DeploymentSettings>> [%s] Mask is not one hexadecimal byte; no archive key is used",
                           kKeySection);
    archiveKeyMask = maskValid ? static_cast<std::uint8_t>(mask) : 0;
    // Keys are stored at the index of their pattern, so a key that is left out keeps its slot
    // empty and the others do not shift.
    for (size_t i = 0; i < kArchiveKeyPatterns.size(); ++i) {
        buf = file.Read(kKeySection, kArchiveKeyPatterns[i]);
        std::string bytes;
        if (!*buf || !maskValid) continue;
        // The key itself is never logged.
        if (!DecodeHex(buf, bytes) || bytes.empty() || bytes.size() > kMaxArchiveKeyLength ||
            bytes.find(static_cast<char>(archiveKeyMask)) != std::string::npos) {
            // A scrambled byte equal to the mask is refused because XOR would turn it into 0, a
            // zero byte inside the key. With mask 1F, for example, the byte 1F gives 00.
            CDebugLog::ShowLog(2, "DeploymentSettings>> [%s] %s is not a valid scrambled key; left out", kKeySection,
                               kArchiveKeyPatterns[i]);
            continue;
        }
        scrambledArchiveKeys[i] = std::move(bytes);
    }

    // Text that does not start with a number, such as "yes", reads as 0 and keeps the commands
    // off.
    allowChatCommandsByMessage = std::atoi(file.Read("Window Messages", "ChatCommands", "0")) == 1;

    for (auto [key, host] : {std::pair{"LiveHost", &liveChargeHost}, std::pair{"TestHost", &testChargeHost}}) {
        buf = file.Read(kChargeSection, key);
        if (!*buf) continue;
        if (!IsChargeHost(buf)) {
            CDebugLog::ShowLog(2, "DeploymentSettings>> [%s] %s is not a host name; no charge page there",
                               kChargeSection, key);
            continue;
        }
        *host = buf;
    }
    // True means the file was there, even if some of its values were left out.
    return true;
}

void SetHostResolver(HostResolver resolver) { g_resolver = resolver ? resolver : SystemResolver; }

bool ResolveServerHost(const char* host, std::string& dotted) {
    if (!host || !*host) return false;
    std::string resolved;
    if (!g_resolver(host, resolved)) return false;
    // Whatever the resolver gives must be a dotted IPv4 address itself.
    resolved = CanonicalDotted(resolved.c_str());
    if (resolved.empty()) return false;
    // Written only on success, so the caller's string survives a failed lookup.
    dotted = std::move(resolved);
    return true;
}

bool IsPrivateServerAddress(const std::string& dotted) {
    in_addr addr{};
    if (inet_pton(AF_INET, dotted.c_str(), &addr) != 1) return false;
    const std::uint32_t host = ntohl(addr.s_addr);
    return (host >> 16) == ((192u << 8) | 168u);
}

bool ParseServerPort(const char* text, std::uint16_t& port) {
    if (!text) return false;
    const char* p = text;
    while (*p == ' ' || *p == '\t' || *p == '\n' || *p == '\r' || *p == '\f' || *p == '\v') ++p;
    bool negative = false;
    if (*p == '+' || *p == '-') negative = *p++ == '-';
    unsigned long value = 0;
    for (; *p >= '0' && *p <= '9'; ++p) {
        value = value * 10 + static_cast<unsigned long>(*p - '0');
        // Testing after each digit keeps `value` from overflowing however long the text is: it is
        // at most 65535 before a step, so at most 655359 after it. "70000" fails at its last
        // digit.
        if (value > 0xFFFF) return false;
    }
    // "-0" is accepted as 0, while "-5" is refused rather than wrapped to 65531.
    if (negative && value != 0) return false;
    port = static_cast<std::uint16_t>(value);
    return true;
}
