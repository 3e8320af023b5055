/*
 * Carries the client's requests to the server and keeps the values of the login and game session.
 * ConnectGame stores why a connection is wanted, and OnConnected later reads that purpose to
 * choose the first request. SendPacket journals each request, then sends it or, while the packet
 * lock is on, holds its serialized frame until SetPacketLock releases it. Received packets go on
 * to the packet parser. One mutex guards the session values and the held requests, because the
 * transport's thread uses them too; the request cool-downs are kept outside it.
 */
#include "Network/CQMSocket.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <span>
#include <string>

#include "Engine/TextConvert.h"
#include "GamePlugin/CDebugLog.h"
#include "Network/CPacketParser.h"
#include "Network/Commands/CommandIds.h"
#include "Network/NetworkServices.h"
#include "Network/Records/CharacterRecords.h"
#include "Network/Records/InventoryRecords.h"
#include "Network/XPacket.h"
#include "Table/CTableManager.h"
#include "Table/Rows/TB_UI_STRING.h"
#include "Win32/Time.h"

namespace {

// The body of the connection boxes: a text of the text table; empty when it
// is missing.
std::wstring ConnectionText() {
    const TB_UI_STRING* row = CTableManager::FindUIString(static_cast<std::uint32_t>(CQMSocket::kConnectionTextId));
    return row ? row->text : std::wstring();
}

}  // namespace

// The journal of sent requests has its whole room from the start: a request
// sent in a frame allocates nothing for it.
CQMSocket::CQMSocket() : m_pSelectedChar(std::make_unique<STCharInfo>()) { m_SentRequests.reserve(kSentJournalSize); }

// The transport's thread is joined before this object's parts go: it may
// still be inside OnConnected.
CQMSocket::~CQMSocket() { Shutdown(0); }

// Text beyond 511 characters is cut off. The finished text goes on through "%s", so a percent sign
// in it is not taken for a format again.
void CQMSocket::Log(const char* format, ...) {
    char text[512];
    va_list args;
    va_start(args, format);
    std::vsnprintf(text, sizeof(text), format, args);
    va_end(args);
    CDebugLog::ShowLog(1, "%s", text);
}

// ------------------------------------------------------------------- sending

void CQMSocket::_Journal(std::uint8_t mainCmd, std::uint8_t subCmd) {
    // Dropping the oldest entry first keeps the journal within the room reserved by the
    // constructor, so the append below does not allocate.
    if (m_SentRequests.size() >= kSentJournalSize) m_SentRequests.erase(m_SentRequests.begin());
    m_SentRequests.emplace_back(mainCmd, subCmd);
}

// Only formats the line; _FinishRequest writes it after the send attempt. A longer text is cut to
// the size of the log's buffer.
CQMSocket::RequestLog CQMSocket::MakeRequestLog(int level, const char* format, ...) {
    RequestLog log;
    log.level = level;
    va_list args;
    va_start(args, format);
    std::vsnprintf(log.text, sizeof(log.text), format, args);
    va_end(args);
    return log;
}

float CQMSocket::GetFramesPerSecond() const { return m_pApplication ? m_pApplication->GetFramesPerSecond() : 0.0f; }

// The quit action captures the two pointers and not the socket. The text behind quitLog and the
// application must therefore last until the box is answered; the callers in this file pass string
// literals.
void CQMSocket::_OpenConnectionBox(const wchar_t* title, const std::wstring& body, const char* quitLog) {
    IApplicationControl* application = m_pApplication;
    const bool opened = m_pNotice && m_pNotice->OpenConnectionBox(title, body, [quitLog, application] {
        CDebugLog::ShowLog(0, "%s", quitLog);
        if (application) application->Quit();
    });
    // Reached both without a notice object and when the notice reports that it opened no box.
    if (!opened) CDebugLog::ShowLog(1, "CQMSocket>> no message box for \"%s\"", TextConvert::WideToUtf8(title).c_str());
}

// The log line and the cool-down follow whatever SendPacket returned, so a request held by the
// packet lock starts its cool-down as well. A cool-down of 0 seconds sets none.
bool CQMSocket::_FinishRequest(XPacket& packet, const RequestLog& log, std::uint32_t coolDownSeconds) {
    const bool sent = SendPacket(packet);
    if (log.level != RequestLog::kNoLine) CDebugLog::ShowLog(log.level, "%s", log.text);
    if (coolDownSeconds != 0) SetRequestCoolTime(packet.GetMainCmd(), packet.GetSubCmd(), coolDownSeconds);
    return sent;
}

// The mutex stays held from the lock test to the send, so a request cannot slip in between the
// held ones while SetPacketLock is releasing them. It is not recursive: a caller must not already
// hold it. Requests that end up held or dropped are journalled too.
bool CQMSocket::SendPacket(XPacket& packet) {
    const std::uint8_t mainCmd = packet.GetMainCmd();
    const std::uint8_t subCmd = packet.GetSubCmd();
    std::lock_guard<std::mutex> lock(m_SessionLock);
    _Journal(mainCmd, subCmd);
    // System commands go out even while the lock is on.
    if (m_iPacketLock != 0 && mainCmd != eMAIN_CMD_SYSTEM) {
        CDebugLog::ShowLog(0, "Packet Locked>> %x / %x : %d", mainCmd, subCmd, packet.GetCursor());
        std::vector<std::uint8_t> frame(XPacket::kHeaderSize + packet.GetBodyLength());
        std::size_t length = 0;
        // The new frame is counted before it is stored, so the held total stays within the limit.
        // A request that would pass it is dropped and the earlier ones are kept.
        if (m_HeldBytes + frame.size() > kMaxHeldBytes) {
            CDebugLog::ShowLog(1, "CQMSocket::SendPacket>> too many held requests; (%u, %u) is dropped", mainCmd,
                               subCmd);
        } else if (packet.Serialize(frame.data(), frame.size(), length)) {
            m_HeldBytes += length;
            m_HeldRequests.push_back(std::move(frame));
        }
        // False here means "not sent now": the request may be waiting in the held list, so sending
        // it again could deliver it twice.
        return false;
    }
    packet.SetFlag(XPacket::kFlagSent);
    return Send(packet);
}

// Turning the lock on leaves requests already held in place. Turning it off sends them in the
// order they were made, with the mutex held throughout, so newer requests wait behind them.
void CQMSocket::SetPacketLock(bool on) {
    std::lock_guard<std::mutex> lock(m_SessionLock);
    m_iPacketLock = on ? 1 : 0;
    if (on || m_HeldRequests.empty()) return;
    // Each held request goes out as the frame it was made as.
    std::vector<std::vector<std::uint8_t>> held;
    // The swap empties the member list at once, which is why the byte count can go back to 0. A
    // frame whose send fails is logged and not queued again.
    held.swap(m_HeldRequests);
    m_HeldBytes = 0;
    for (const std::vector<std::uint8_t>& frame : held) {
        XPacket view{std::span<const std::uint8_t>(frame)};
        view.SetFlag(XPacket::kFlagSent);
        if (!Send(view))
            CDebugLog::ShowLog(1, "CQMSocket::SetPacketLock>> held request (%u, %u) could not be sent",
                               view.GetMainCmd(), view.GetSubCmd());
    }
}

// The answer can be out of date once the mutex is released, so SendPacket makes its own test
// instead of relying on this one.
bool CQMSocket::IsPacketLocked() const {
    std::lock_guard<std::mutex> lock(m_SessionLock);
    return m_iPacketLock != 0;
}

std::size_t CQMSocket::GetHeldRequestCount() const {
    std::lock_guard<std::mutex> lock(m_SessionLock);
    return m_HeldRequests.size();
}

// ---------------------------------------------------------------- connecting

void CQMSocket::ConnectGame(const char* host, std::uint16_t port, std::int32_t parameter, std::int32_t purpose,
                            std::uint8_t entryFlag) {
    {
        // The purpose must be stored before the target is set below: OnConnected reads it on the
        // transport's thread and would otherwise act on the previous connection's purpose.
        std::lock_guard<std::mutex> lock(m_SessionLock);
        m_iConnectPurpose = purpose;
        m_byEntryFlag = entryFlag;
        m_iConnectParameter = parameter;
    }
    CDebugLog::ShowLog(1, "ConnectGame>> %s %d", host ? host : "", static_cast<int>(port));
    SetReconnectTarget(host, port);
}

// Copies what it needs under the mutex and releases it before making a request, since SendPacket
// locks the same mutex and would deadlock.
void CQMSocket::OnConnected() {
    std::int32_t purpose = 0;
    std::uint32_t account = 0;
    std::int16_t server = 0;
    {
        std::lock_guard<std::mutex> lock(m_SessionLock);
        purpose = m_iConnectPurpose;
        account = m_dwAccountNumber;
        server = m_sServerNumber;
        // Purposes outside these two branches, such as the server list, leave the flag as the last
        // game-server entry set it.
        if (purpose == kPurposePrologue) m_iPrologueEntry = 1;
        else if (purpose >= kPurposeWorldChange && purpose <= kPurposeChannelChange) m_iPrologueEntry = 0;
    }
    switch (purpose) {
    case kPurposeServerList:
        send_eSUB_CMD_SERVER_LIST_REQ();
        break;
    case kPurposeEnterServer:
        send_eSUB_CMD_ENTER_SERVER_REQ(account, server);
        break;
    case kPurposePrologue:
        send_eSUB_CMD_ENTER_GAMESERVER_REQ(1);
        break;
    case kPurposeWorldChange:
    case kPurposeBattleZone:
    case 6:
    case kPurposeChannelChange:
        send_eSUB_CMD_ENTER_GAMESERVER_REQ(0);
        break;
    // An unlisted purpose sends nothing; the connection just stays open.
    default:
        break;
    }
}

void CQMSocket::OnConnectFailed() {
    // The box belongs to the main thread: the next update opens it.
    m_bConnectFailedPending.store(true, std::memory_order_release);
}

void CQMSocket::OpenPendingNotices() {
    // The exchange reads and clears the flag in one step, so a failure reported meanwhile is kept
    // for the next update. Several failures before one update open a single box.
    if (!m_bConnectFailedPending.exchange(false, std::memory_order_acq_rel)) return;
    _OpenConnectionBox(L"NotConnect", ConnectionText(), "CQMSocket::OnNotConnect() -> g_spApp->Quit()");
}

void CQMSocket::OnDisconnected() {
    // "%s \n[ErrorCode : %d]" with the transport's error bits; empty without the text.
    const std::wstring text = ConnectionText();
    std::wstring body;
    // With the text "Closed" and error bits 5, the body is "Closed", a space, a new line and
    // "[ErrorCode : 5]". Without the text the box still opens, with an empty body.
    if (!text.empty()) body = text + L" \n[ErrorCode : " + std::to_wstring(GetErrorBits()) + L"]";
    _OpenConnectionBox(L"Error", body, "CQMSocket::OnDisConnect() -> g_spApp->Quit()");
}

// This is the first offer of a received packet, so the parser may defer it.
bool CQMSocket::OnPacket(XPacket& packet) { return CPacketParser::GetInstance().Dispatch(packet, true); }

// ------------------------------------------------------------ session values

std::int32_t CQMSocket::GetConnectPurpose() const {
    std::lock_guard<std::mutex> lock(m_SessionLock);
    return m_iConnectPurpose;
}

std::int32_t CQMSocket::GetConnectParameter() const {
    std::lock_guard<std::mutex> lock(m_SessionLock);
    return m_iConnectParameter;
}

std::uint8_t CQMSocket::GetEntryFlag() const {
    std::lock_guard<std::mutex> lock(m_SessionLock);
    return m_byEntryFlag;
}

std::int32_t CQMSocket::GetPrologueEntry() const {
    std::lock_guard<std::mutex> lock(m_SessionLock);
    return m_iPrologueEntry;
}

void CQMSocket::SetAccountNumber(std::uint32_t account) {
    std::lock_guard<std::mutex> lock(m_SessionLock);
    m_dwAccountNumber = account;
}

std::uint32_t CQMSocket::GetAccountNumber() const {
    std::lock_guard<std::mutex> lock(m_SessionLock);
    return m_dwAccountNumber;
}

void CQMSocket::SetServerNumber(std::int16_t server) {
    std::lock_guard<std::mutex> lock(m_SessionLock);
    m_sServerNumber = server;
}

std::int16_t CQMSocket::GetServerNumber() const {
    std::lock_guard<std::mutex> lock(m_SessionLock);
    return m_sServerNumber;
}

// Both halves are written under one lock, so GetLoginSession cannot return one old and one new
// value.
void CQMSocket::SetLoginSession(std::uint32_t first, std::uint32_t second) {
    std::lock_guard<std::mutex> lock(m_SessionLock);
    m_dwLoginSession[0] = first;
    m_dwLoginSession[1] = second;
}

void CQMSocket::GetLoginSession(std::uint32_t& first, std::uint32_t& second) const {
    std::lock_guard<std::mutex> lock(m_SessionLock);
    first = m_dwLoginSession[0];
    second = m_dwLoginSession[1];
}

void CQMSocket::SetServerEnterInfo(std::int32_t a, std::int32_t b, std::uint32_t c, std::uint32_t d) {
    std::lock_guard<std::mutex> lock(m_SessionLock);
    m_iEnterValue[0] = a;
    m_iEnterValue[1] = b;
    m_dwEntrySession[0] = c;
    m_dwEntrySession[1] = d;
}

// Returns the four values in the order SetServerEnterInfo takes them, as one consistent set.
void CQMSocket::GetServerEnterInfo(std::int32_t& a, std::int32_t& b, std::uint32_t& c, std::uint32_t& d) const {
    std::lock_guard<std::mutex> lock(m_SessionLock);
    a = m_iEnterValue[0];
    b = m_iEnterValue[1];
    c = m_dwEntrySession[0];
    d = m_dwEntrySession[1];
}

// Copies the whole record, so the caller's own may go away afterwards. Until the first call the
// getter below reads the default record made by the constructor.
void CQMSocket::SetSelectedCharacter(const STCharInfo& character) {
    std::lock_guard<std::mutex> lock(m_SessionLock);
    *m_pSelectedChar = character;
}

std::uint32_t CQMSocket::GetSelectedCharacterId() const {
    std::lock_guard<std::mutex> lock(m_SessionLock);
    return m_pSelectedChar->objectId;
}

void CQMSocket::SetWorldVersionInfo(std::int32_t a, std::int32_t b, std::int32_t c, std::int32_t d) {
    std::lock_guard<std::mutex> lock(m_SessionLock);
    m_iWorldVersion[0] = a;
    m_iWorldVersion[1] = b;
    m_iWorldVersion[2] = c;
    m_iWorldVersion[3] = d;
}

void CQMSocket::GetWorldVersionInfo(std::int32_t (&out)[4]) const {
    std::lock_guard<std::mutex> lock(m_SessionLock);
    for (int i = 0; i < 4; ++i) out[i] = m_iWorldVersion[i];
}

void CQMSocket::SetAccountOption(std::uint8_t option) {
    std::lock_guard<std::mutex> lock(m_SessionLock);
    m_byAccountOption = option;
}

std::uint8_t CQMSocket::GetAccountOption() const {
    std::lock_guard<std::mutex> lock(m_SessionLock);
    return m_byAccountOption;
}

// Taken by value and moved in, so the old list is replaced without copying the elements under the
// lock.
void CQMSocket::SetChannelList(std::vector<std::uint16_t> channels) {
    std::lock_guard<std::mutex> lock(m_SessionLock);
    m_ChannelList = std::move(channels);
}

// Returns a copy, which the caller can walk without the lock while a new list comes in.
std::vector<std::uint16_t> CQMSocket::GetChannelList() const {
    std::lock_guard<std::mutex> lock(m_SessionLock);
    return m_ChannelList;
}

std::uint32_t CQMSocket::GetActionSequence() const { return m_dwActionSequence; }

// The number is raised before use: after 41 the next stamp carries 42, and GetActionSequence then
// returns 42 too. The tick is in milliseconds since the system started.
STRequestStamp CQMSocket::NextRequestStamp() {
    const std::uint64_t tick = GetTickCount64();
    return STRequestStamp{++m_dwActionSequence, static_cast<std::int64_t>(tick)};
}

std::int32_t CQMSocket::GetServerListFlag() const {
    std::lock_guard<std::mutex> lock(m_SessionLock);
    return m_iServerListFlag;
}

// ---------------------------------------------------------------- cool-downs

void CQMSocket::SetRequestCoolTime(std::uint8_t mainCmd, std::uint8_t subCmd, std::uint32_t seconds) {
    // Stores the end as an absolute tick: 3 seconds set at tick 50,000 end at 53,000. Widening
    // before the multiplication keeps large values from overflowing 32 bits. A second call for the
    // same command replaces the earlier end.
    m_CoolTimes[MakeCoolTimeKey(mainCmd, subCmd)] = GetTickCount64() + static_cast<std::uint64_t>(seconds) * 1000u;
}

bool CQMSocket::IsRequestCoolTime(std::uint8_t mainCmd, std::uint8_t subCmd) {
    const auto it = m_CoolTimes.find(MakeCoolTimeKey(mainCmd, subCmd));
    if (it == m_CoolTimes.end()) return false;
    // The end itself no longer blocks: with an end of 53,000, tick 52,999 is still cooling down
    // and 53,000 is free. The expired entry is then removed, so later queries find none.
    if (it->second > GetTickCount64()) return true;
    m_CoolTimes.erase(it);
    return false;
}

// Lifts the cool-down before its time, so the request may be made again at once; a command without
// an entry is left alone.
void CQMSocket::ClearRequestCoolTime(std::uint8_t mainCmd, std::uint8_t subCmd) {
    // Every scene clears the message's cool time for every message: most
    // often none is waiting.
    if (!m_CoolTimes.empty()) m_CoolTimes.erase(MakeCoolTimeKey(mainCmd, subCmd));
}
