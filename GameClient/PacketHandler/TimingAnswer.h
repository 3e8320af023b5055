#pragma once
// The answer to a timing record the server echoes in an answer: it goes back
// with the time it arrived and the difference to the server's stamp; the
// socket sends it only when the server asked (a sent tick other than 0).
#include "Network/CPacketParser.h"
#include "Network/CQMSocket.h"
#include "Network/Records/LoginRecords.h"
#include "Win32/Time.h"

namespace TimingAnswer {

inline void Send(STPacketTimeInfo timing) {
    timing.receiveTime = GetTickCount64();
    timing.difference = timing.receiveTime - timing.serverStamp;
    CPacketParser::GetInstance().GetSocket().SendPacketTimeReport(timing);
}

}  // namespace TimingAnswer
