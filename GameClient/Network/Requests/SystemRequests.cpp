// Requests of the system group (main 1).
#include "Network/Requests/DefineRequests.h"

#include <cstdio>
#include <cstring>
#include <string_view>

#include "Network/Records/ConnectionRecords.h"
#include "Network/Records/LoginRecordLayouts.h"
#include "Network/XKeepAliveSecret.h"
#include "Win32/Time.h"

#include "Network/Requests/SystemRequests.inc"

// The number is both echoed and used to make the proof, so the two must come from the same server
// message. The result of the send is dropped.
void CQMSocket::SendKeepAliveAnswer(std::int32_t number) {
    STKeepAliveAnswer answer;
    answer.tick = GetTickCount64();
    answer.number = number;
    // Fills the three counters through its reference parameters.
    GetIoPoolCounters(answer.contextsInUse, answer.contextsFree, answer.contextsCreated);
    answer.proof = XKeepAliveSecret::MakeProof(number);
    SendRecord(eSUB_CMD_SYSTEM_KEEP_ALIVE, answer);
}

void CQMSocket::SendPingReport() {
    const std::uint64_t now = GetTickCount64();
    // May be called as often as the caller likes: a report goes out only when more than 1000 ms
    // have passed, so 1000 is still too early and 1001 is enough.
    if (now - m_qwLastPingTime <= 1000) return;
    // Set before the send, so a failed report also waits out the interval instead of being retried
    // on the next call.
    m_qwLastPingTime = now;
    SendRecord(eSUB_CMD_SYSTEM_LATENCY,
               STPingReport{now, m_qwRoundTripTime, static_cast<std::int32_t>(GetFramesPerSecond())});
}

void CQMSocket::SendClientLog(std::uint8_t kind, const char* text) {
    char copy[128] = {};
    // Keeps at most 127 characters and the terminator; a null text goes as an empty one. The "%s"
    // stops percent signs in the text from being taken as a format.
    if (text) std::snprintf(copy, sizeof(copy), "%s", text);
    SendRecord(eSUB_CMD_SYSTEM_CLIENT_LOG, STClientLog{kind, copy}, MakeRequestLog(2, "CQMSocket::SendClientLog"));
}

// An echo without the server's stamp is not sent; otherwise it carries the
// current frame rate.
void CQMSocket::SendPacketTimeReport(STPacketTimeInfo info) {
    // The record was passed by value, so setting the frame rate below leaves the caller's copy
    // alone.
    if (info.serverStamp == 0) return;
    info.frameRate = static_cast<std::uint32_t>(GetFramesPerSecond());
    SendRecord(eSUB_CMD_SYSTEM_PACKET_TIME_REPORT, info);
}

bool CQMSocket::send_eSUB_CMD_SYSTEM_KEY_OPTION_UPDATE(std::uint32_t marker, const char* keys) {
    if (marker == 0 || keys == nullptr || *keys == '\0') return false;
    STKeyOptionBlock block;
    // The search stops at the size of the area, so a longer text yields exactly that size and is
    // refused below.
    const std::size_t length = strnlen(keys, block.keys.size());
    // The text and its terminator fill the area at most.
    if (length >= block.keys.size()) {
        CDebugLog::ShowLog(1, "send_eSUB_CMD_SYSTEM_KEY_OPTION_UPDATE>> a key text of %zu bytes or more does not fit "
                              "the %zu-byte area; not sent", length, block.keys.size());
        return false;
    }
    block.marker = marker;
    // Copies the text without its terminator, so the area has to start out zeroed for the text to
    // end properly.
    std::memcpy(block.keys.data(), keys, length);
    return SendRecord(eSUB_CMD_SYSTEM_KEY_OPTION_UPDATE, block, MakeRequestLog(2, "eSUB_CMD_SYSTEM_KEY_OPTION_UPDATE"));
}
