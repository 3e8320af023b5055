#pragma once
// The client end of the game-server connection.
#include <cstdint>
#include <string>

class XIOCPClient {
public:
    virtual ~XIOCPClient() = default;
    // Stores the host and port and starts connecting.
    bool Connect(const char* host, std::uint16_t port);

    const std::string& GetHost() const { return m_strHost; }
    std::uint16_t GetPort() const { return m_usPort; }
    int GetConnectRequests() const { return m_iConnectRequests; }

private:
    std::string m_strHost;
    std::uint16_t m_usPort = 0;
    int m_iConnectRequests = 0;
};
