/*
 * Resolves a host name through getaddrinfo and writes the first IPv4 address it can format as
 * dotted text. On failure the caller's string is left unchanged.
 */
#include "Win32/HostName.h"

#include <arpa/inet.h>
#include <netdb.h>
#include <sys/socket.h>

namespace Win32HostName {

bool LookUpIPv4(const char* host, std::string& dotted) {
    if (!host) return false;
    addrinfo hints{};
    hints.ai_family = AF_INET;
    // Naming one socket type keeps the resolver from listing the same address once per type.
    hints.ai_socktype = SOCK_STREAM;
    addrinfo* result = nullptr;
    if (getaddrinfo(host, nullptr, &hints, &result) != 0 || !result) return false;
    bool found = false;
    for (const addrinfo* a = result; a && !found; a = a->ai_next) {
        if (a->ai_family != AF_INET || !a->ai_addr) continue;
        char text[INET_ADDRSTRLEN];
        const auto* in = reinterpret_cast<const sockaddr_in*>(a->ai_addr);
        if (inet_ntop(AF_INET, &in->sin_addr, text, sizeof(text))) {
            dotted = text;
            found = true;
        }
    }
    // The result list belongs to this function; the loop ends by its condition, not by a return,
    // so that this line is reached.
    freeaddrinfo(result);
    return found;
}

}  // namespace Win32HostName
