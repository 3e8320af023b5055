#include "Win32/Adapters.h"

#include <arpa/inet.h>
#include <ifaddrs.h>
#include <linux/if_packet.h>
#include <net/if.h>
#include <netinet/in.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <mutex>
#include <optional>

namespace {

std::mutex g_Lock;
std::optional<std::vector<Win32Adapters::Adapter>> g_Fixed;

// The machine's interfaces that have a hardware address, loopback excluded,
// in the order the system lists them.
std::vector<Win32Adapters::Adapter> SystemAdapters() {
    std::vector<Win32Adapters::Adapter> adapters;
    ifaddrs* list = nullptr;
    if (getifaddrs(&list) != 0) return adapters;
    auto find = [&](const char* name) -> Win32Adapters::Adapter* {
        for (auto& a : adapters)
            if (a.name == name) return &a;
        return nullptr;
    };
    for (const ifaddrs* it = list; it; it = it->ifa_next) {
        if (!it->ifa_name || !it->ifa_addr || (it->ifa_flags & IFF_LOOPBACK)) continue;
        if (it->ifa_addr->sa_family == AF_PACKET) {
            const auto* link = reinterpret_cast<const sockaddr_ll*>(it->ifa_addr);
            if (find(it->ifa_name)) continue;
            Win32Adapters::Adapter adapter;
            adapter.name = it->ifa_name;
            const std::size_t length = std::min<std::size_t>(link->sll_halen, MAX_ADAPTER_ADDRESS_LENGTH);
            adapter.hardwareAddress.assign(link->sll_addr, link->sll_addr + length);
            adapters.push_back(std::move(adapter));
        }
    }
    for (const ifaddrs* it = list; it; it = it->ifa_next) {
        if (!it->ifa_name || !it->ifa_addr || it->ifa_addr->sa_family != AF_INET) continue;
        Win32Adapters::Adapter* adapter = find(it->ifa_name);
        if (!adapter) continue;
        char text[INET_ADDRSTRLEN] = {};
        const auto* in = reinterpret_cast<const sockaddr_in*>(it->ifa_addr);
        if (inet_ntop(AF_INET, &in->sin_addr, text, sizeof(text))) adapter->ipAddresses.emplace_back(text);
    }
    freeifaddrs(list);
    return adapters;
}

std::vector<Win32Adapters::Adapter> CurrentAdapters() {
    {
        std::lock_guard<std::mutex> lock(g_Lock);
        if (g_Fixed) return *g_Fixed;
    }
    return SystemAdapters();
}

void CopyAddress(IP_ADDRESS_STRING& out, const std::string& text) {
    std::snprintf(out.String, sizeof(out.String), "%s", text.c_str());
}

}  // namespace

DWORD GetAdaptersInfo(PIP_ADAPTER_INFO info, ULONG* size) {
    if (!size) return ERROR_INVALID_PARAMETER;
    const std::vector<Win32Adapters::Adapter> adapters = CurrentAdapters();
    if (adapters.empty()) return ERROR_NO_DATA;
    // One record per adapter, then one address record per further address.
    std::size_t extra = 0;
    for (const auto& a : adapters) extra += a.ipAddresses.size() > 1 ? a.ipAddresses.size() - 1 : 0;
    const std::size_t needed = adapters.size() * sizeof(IP_ADAPTER_INFO) + extra * sizeof(IP_ADDR_STRING);
    if (!info || *size < needed) {
        *size = static_cast<ULONG>(needed);
        return ERROR_BUFFER_OVERFLOW;
    }
    std::memset(info, 0, needed);
    auto* more = reinterpret_cast<IP_ADDR_STRING*>(info + adapters.size());
    for (std::size_t i = 0; i < adapters.size(); ++i) {
        const Win32Adapters::Adapter& a = adapters[i];
        IP_ADAPTER_INFO& out = info[i];
        out.Next = i + 1 < adapters.size() ? &info[i + 1] : nullptr;
        out.Index = static_cast<DWORD>(i + 1);
        out.ComboIndex = out.Index;
        std::snprintf(out.AdapterName, sizeof(out.AdapterName), "%s", a.name.c_str());
        out.AddressLength = static_cast<UINT>(std::min<std::size_t>(a.hardwareAddress.size(), MAX_ADAPTER_ADDRESS_LENGTH));
        if (out.AddressLength) std::memcpy(out.Address, a.hardwareAddress.data(), out.AddressLength);
        IP_ADDR_STRING* last = &out.IpAddressList;
        for (std::size_t k = 0; k < a.ipAddresses.size(); ++k) {
            IP_ADDR_STRING* entry = k == 0 ? &out.IpAddressList : more++;
            CopyAddress(entry->IpAddress, a.ipAddresses[k]);
            if (k > 0) last->Next = entry;
            last = entry;
        }
    }
    return ERROR_SUCCESS;
}

namespace Win32Adapters {

void SetFixed(std::vector<Adapter> adapters) {
    std::lock_guard<std::mutex> lock(g_Lock);
    g_Fixed = std::move(adapters);
}

void UseSystem() {
    std::lock_guard<std::mutex> lock(g_Lock);
    g_Fixed.reset();
}

std::string MakeAdapterText(const char* localAddress) {
    ULONG size = 0;
    if (GetAdaptersInfo(nullptr, &size) != ERROR_BUFFER_OVERFLOW) return {};
    // The list may have grown between the two calls: ask until it fits.
    std::vector<unsigned char> buffer;
    DWORD result = ERROR_BUFFER_OVERFLOW;
    for (int attempt = 0; attempt < 4 && result == ERROR_BUFFER_OVERFLOW; ++attempt) {
        buffer.assign(size, 0);
        result = GetAdaptersInfo(reinterpret_cast<PIP_ADAPTER_INFO>(buffer.data()), &size);
    }
    if (result != ERROR_SUCCESS) return {};
    const auto* first = reinterpret_cast<const IP_ADAPTER_INFO*>(buffer.data());
    auto hasAddress = [&](const IP_ADAPTER_INFO* adapter) {
        for (const IP_ADDR_STRING* ip = &adapter->IpAddressList; ip && localAddress; ip = ip->Next)
            if (std::strcmp(ip->IpAddress.String, localAddress) == 0) return true;
        return false;
    };
    const IP_ADAPTER_INFO* chosen = first;
    for (const IP_ADAPTER_INFO* a = first; a; a = a->Next) {
        if (hasAddress(a)) {
            chosen = a;
            break;
        }
    }
    if (chosen->AddressLength < 6) return {};
    const BYTE* m = chosen->Address;
    char text[18];
    std::snprintf(text, sizeof(text), "%02X-%02X-%02X-%02X-%02X-%02X", m[0], m[1], m[2], m[3], m[4], m[5]);
    return text;
}

}  // namespace Win32Adapters
