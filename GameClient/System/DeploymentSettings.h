#pragma once
// Deployment settings of a client root, in one file a deployer replaces
// ("Deployment.ini"): the game-server addresses the client may connect to,
// the default server host, the fallback address, and the access keys of the
// packed archives. The code holds none of these values.
#include <array>
#include <cstddef>
#include <cstdint>
#include <set>
#include <string>

// The archive groups that have an access key, in the order they are tested.
inline constexpr std::array<const char*, 4> kArchiveKeyPatterns = {"data12", "data13", "data73", "data02"};

struct DeploymentSettings {
    static constexpr const char* kFileName = "Deployment.ini";
    static constexpr int kMaxAllowedAddresses = 10;
    static constexpr std::size_t kMaxHostLength = 40;
    static constexpr std::size_t kMaxArchiveKeyLength = 64;

    std::set<std::string> allowedServerAddresses;  // dotted IPv4
    std::string defaultServerHost;                 // the default of "General.ini" [Network Info] IP
    std::string fallbackServerAddress;             // dotted IPv4
    // Access keys, held scrambled: every byte combined with the mask (XOR).
    // An empty entry has no key.
    std::array<std::string, kArchiveKeyPatterns.size()> scrambledArchiveKeys;
    std::uint8_t archiveKeyMask = 0;
    // [Window Messages] ChatCommands: whether chat commands that other
    // programs send by window message are run (off unless set to 1).
    bool allowChatCommandsByMessage = false;
    // [Charge Site] LiveHost and TestHost: the hosts of the publisher's
    // charge page on the live servers and on the others (a host name or
    // address, an optional ":port"); empty when not set or not valid.
    std::string liveChargeHost;
    std::string testChargeHost;

    // Without a file: no allowed address, the loopback address as fallback
    // and default host, no archive keys.
    DeploymentSettings();
    // Reads the file. Values that are not valid are logged and left out; a
    // missing file is logged and keeps the values without a file.
    bool Load(const char* path);
};

// Resolves a host name or address text to its first IPv4 address in dotted
// form. Tests and fuzzing replace the system resolver (null restores it).
using HostResolver = bool (*)(const char* host, std::string& dotted);
void SetHostResolver(HostResolver resolver);
[[nodiscard]] bool ResolveServerHost(const char* host, std::string& dotted);
// True for a dotted IPv4 address in 192.168.0.0/16 (RFC 1918).
bool IsPrivateServerAddress(const std::string& dotted);
// A port number read like atoi (leading blanks, a sign, the digits up to the
// first other character; no digits read as 0). False for a number outside
// 0..65535, which would otherwise wrap into another port.
[[nodiscard]] bool ParseServerPort(const char* text, std::uint16_t& port);
