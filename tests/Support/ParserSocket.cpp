/*
 * Shuts the shared parser socket down, clears what earlier tests left on it, and only then starts
 * its transport again.
 */
#include "Support/ParserSocket.h"

namespace qmtest {

void ResetParserSocket() {
    CQMSocket& socket = CPacketParser::GetInstance().GetSocket();
    socket.Shutdown(0);
    socket.SetPacketLock(false);
    socket.ConnectGame("127.0.0.1", 0, 0, 0, 0);
    if (!socket.Init(0, "127.0.0.1", 5001, 1536)) ADD_FAILURE() << "the socket's transport did not start";
    socket.m_SentRequests.clear();
}

}  // namespace qmtest
