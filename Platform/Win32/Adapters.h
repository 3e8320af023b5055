#pragma once
// The network adapter list as the adapter-information function reports it:
// each adapter's name, hardware address and IP addresses. The list is the
// machine's own (its non-loopback interfaces) unless a test installs a fixed
// one.
#include <cstddef>
#include <string>
#include <vector>

#include "Win32/WinTypes.h"

constexpr DWORD ERROR_BUFFER_OVERFLOW = 111;
constexpr DWORD ERROR_NO_DATA = 232;
constexpr UINT MAX_ADAPTER_ADDRESS_LENGTH = 8;
constexpr UINT MAX_ADAPTER_NAME_LENGTH = 256;

struct IP_ADDRESS_STRING {
    char String[16];  // dotted decimal, terminated
};

struct IP_ADDR_STRING {
    IP_ADDR_STRING* Next;
    IP_ADDRESS_STRING IpAddress;
    IP_ADDRESS_STRING IpMask;
    DWORD Context;
};

struct IP_ADAPTER_INFO {
    IP_ADAPTER_INFO* Next;
    DWORD ComboIndex;
    char AdapterName[MAX_ADAPTER_NAME_LENGTH + 4];
    UINT AddressLength;
    BYTE Address[MAX_ADAPTER_ADDRESS_LENGTH];
    DWORD Index;
    IP_ADDR_STRING IpAddressList;  // the first address; Next links the others
};
using PIP_ADAPTER_INFO = IP_ADAPTER_INFO*;

// Writes the adapter list into the caller's buffer of *size bytes as linked
// records. ERROR_BUFFER_OVERFLOW (with *size set to what is needed) when the
// buffer is too small or null, ERROR_NO_DATA when there is no adapter,
// ERROR_INVALID_PARAMETER without size.
DWORD GetAdaptersInfo(PIP_ADAPTER_INFO info, ULONG* size);

namespace Win32Adapters {

struct Adapter {
    std::string name;
    std::vector<BYTE> hardwareAddress;  // at most MAX_ADAPTER_ADDRESS_LENGTH bytes
    std::vector<std::string> ipAddresses;
};

// Installs a fixed list (tests); UseSystem returns to the machine's own.
void SetFixed(std::vector<Adapter> adapters);
void UseSystem();

// The hardware address of the adapter whose IP address is localAddress, else
// of the first adapter, as "%02X-%02X-%02X-%02X-%02X-%02X" (17 characters);
// empty when there is no adapter with a six-byte address.
std::string MakeAdapterText(const char* localAddress);

}  // namespace Win32Adapters
