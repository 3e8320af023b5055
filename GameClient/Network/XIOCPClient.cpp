#include "Network/XIOCPClient.h"

bool XIOCPClient::Connect(const char* host, std::uint16_t port) {
    m_strHost = host ? host : "";
    m_usPort = port;
    ++m_iConnectRequests;
    return true;
}
