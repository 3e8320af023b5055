/*
 * Answers a client's wish to leave the world by pointing it back at this same server, or by
 * refusing. OnRequest decodes the request, sends one answer and notes both, and the journal is
 * touched only under m_Lock so that another thread can read it.
 */
#include "ScriptedLobby.h"

#include "Network/Records/ProgressRecordLayouts.h"
#include "Network/Records/ProgressRecords.h"
#include "Network/Records/RecordCodec.h"
#include "Network/XPacket.h"
#include "ScriptedLogin.h"

namespace qmloop {

namespace {
constexpr std::uint8_t kLobbyGroup = 3, kServerChangeSub = 96;
constexpr std::uint8_t kLobbyCharacterSelection = 1;
}  // namespace

// The server is held by reference and must outlive this object.
ScriptedLobby::ScriptedLobby(LoopbackServer& server, bool refuse) : m_Server(server), m_bRefuse(refuse) {}

bool ScriptedLobby::OnRequest(const ReceivedFrame& request) {
    if (request.Main() != kLobbyGroup || request.Sub() != kServerChangeSub) return false;
    XPacket view = request.View();
    const std::uint32_t player = view.Read<std::uint32_t>();
    const std::uint32_t second = view.Read<std::uint32_t>();
    const std::uint8_t value = view.Read<std::uint8_t>();
    // One check after the three reads covers them all; a short request is noted and gets no
    // answer.
    if (view.HasError()) {
        _Note("(3, 96) server change: unreadable");
        return true;
    }
    _Note("(3, 96) server change " + std::to_string(player) + " " + std::to_string(second) + " " +
          std::to_string(value));
    STGoBackLobbyInfo answer;
    answer.address = "127.0.0.1";
    answer.port = m_Server.GetPort();
    answer.mode = kLobbyCharacterSelection;
    // A refusal differs only in this result: address, port and mode are filled in either way.
    answer.result = m_bRefuse ? 0 : 1;
    const bool sent = m_Server.Send(ScriptedLogin::RecordFrame(kLobbyGroup, kServerChangeSub, answer));
    _Note((m_bRefuse ? std::string("(3, 96) refused") :
                       "(3, 96) back to the character selection at port " + std::to_string(answer.port)) +
          (sent ? "" : " (not sent)"));
    return true;
}

std::vector<std::string> ScriptedLobby::GetJournal() const {
    // Returns a copy, so the caller can go through it while new lines arrive.
    std::lock_guard<std::mutex> lock(m_Lock);
    return m_Journal;
}

void ScriptedLobby::_Note(const std::string& line) {
    std::lock_guard<std::mutex> lock(m_Lock);
    m_Journal.push_back("lobby: " + line);
}

}  // namespace qmloop
