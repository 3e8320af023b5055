#pragma once
// CQMSocket::SendRecord, the one way a request goes out. Included by the
// request files and by any code that sends a record of its own.
#include "Network/CQMSocket.h"
#include "Network/Commands/CommandIds.h"
#include "Network/Records/RecordCodec.h"
#include "Network/XPacket.h"

template <class R>
bool CQMSocket::SendRecord(eSUB_CMD command, const R& body, const RequestLog& log, std::uint32_t coolDownSeconds) {
    static_assert(Wire::Record<R>, "a request body is a record declared with QM_RECORD");
    if (coolDownSeconds != 0 && IsRequestCoolTime(GetMainCmd(command), GetSubCmd(command))) return false;
    XPacket packet(GetMainCmd(command), GetSubCmd(command));
    // A refused field (a text over its limit, a list over its count) was
    // logged by its encoder; the request then goes no further: no frame, no
    // log line, no cool-down.
    if (!Wire::WriteRecord(packet, body) && (packet.GetError() & XPacket::kErrorUnsendable)) return false;
    return _FinishRequest(packet, log, coolDownSeconds);
}
