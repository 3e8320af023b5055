#pragma once
// Reading a received message's body in a play-scene handler: the whole
// record or nothing, with one log line naming the handler when it does not
// read.
#include "GamePlugin/CDebugLog.h"
#include "Network/Records/RecordCodec.h"
#include "Network/XPacket.h"

namespace HandlerBody {

template <class Body>
bool Read(XPacket& packet, Body& body, const char* handler) {
    if (Wire::ReadRecord(packet, body)) return true;
    CDebugLog::ShowLog(1, "%s : unreadable body", handler);
    return false;
}

}  // namespace HandlerBody
