#include "ScriptedArena.h"

#include "Network/Records/ModeBodyRecordLayouts.h"
#include "Network/Records/ModeBodyRecords.h"
#include "Network/Records/RecordCodec.h"
#include "Network/XPacket.h"
#include "ScriptedLogin.h"

namespace qmloop {

namespace {

constexpr std::uint8_t kModeGroup = 51, kMazeMatchingSub = 1, kMatchMadeSub = 5, kScoreSub = 17,
                       kResultSub = 19, kPvpMatchingSub = 49, kRewardCountSub = 58;
constexpr std::uint8_t kMazeGroup = 17, kMazeExitSub = 35;

// An accepted matching request: result 0, then a uint32 and a uint16.
Bytes ArenaAccepted(std::uint8_t sub) {
    XPacket packet(kModeGroup, sub);
    packet.Write<std::uint32_t>(0);
    packet.Write<std::uint32_t>(0);
    packet.Write<std::uint16_t>(0);
    return ScriptedLogin::PacketFrame(packet);
}

STBattleOperationEntry ArenaScore(std::uint32_t id, const std::wstring& name, std::uint32_t team,
                                  std::uint32_t points) {
    STBattleOperationEntry entry;
    entry.values[1] = id;
    entry.name = name;
    entry.moreValues[0] = team;
    entry.moreValues[1] = points;
    entry.value16 = 1;
    entry.valueByte = 0;
    return entry;
}

STBattleOperationRank ArenaRank(std::uint32_t id, const std::wstring& name, std::uint16_t rank,
                                std::uint32_t points) {
    STBattleOperationRank entry;
    entry.id = id;
    entry.value16 = rank;
    entry.name = name;
    entry.values[0] = points;
    entry.bytes[1] = 55;  // level
    entry.bytes[2] = 1;   // class
    return entry;
}

}  // namespace

void ScriptedArena::PrepareLogin(ScriptedLogin::Script& script) {
    script.switchesOn.push_back(13);
    script.switchesOn.push_back(14);
    script.characters.resize(2);
    script.characters[0].objectId = 0x00C0FFEE;
    script.characters[0].base.name = L"Aldra";
    script.characters[0].base.charClass = 1;
    script.characters[0].creationByte = 1;
    script.characters[1].objectId = 0x00C0FFEF;
    script.characters[1].base.name = L"Brennik";
    script.characters[1].base.charClass = 3;
    script.characters[1].creationByte = 2;
    for (STCharInfo& character : script.characters) character.level = 55;
}

ScriptedArena::ScriptedArena(LoopbackServer& server, std::uint32_t ownId, std::wstring ownName)
    : m_Server(server), m_dwOwnId(ownId), m_strOwnName(std::move(ownName)) {}

bool ScriptedArena::OnRequest(const ReceivedFrame& request) {
    if (request.Main() == kModeGroup && request.Sub() == kRewardCountSub) {
        XPacket view = request.View();
        const std::uint32_t key = view.Read<std::uint32_t>();
        _Note("(51, 58) reward count of " + std::to_string(key));
        XPacket answer(kModeGroup, kRewardCountSub);
        answer.Write<std::uint32_t>(0);
        answer.Write<std::uint8_t>(kMaximum);
        answer.Write<std::uint8_t>(kCount);
        (void)m_Server.Send(ScriptedLogin::PacketFrame(answer));
        _Note("(51, 58) count " + std::to_string(kCount) + " of " + std::to_string(kMaximum));
        ++m_iCountRequests;
        if (m_iCountRequests == 2) _SendMatch();
        if (m_iCountRequests == 3) _SendBattle();
        return true;
    }
    if (request.Main() == kModeGroup && (request.Sub() == kMazeMatchingSub || request.Sub() == kPvpMatchingSub)) {
        XPacket view = request.View();
        const std::uint16_t key = view.Read<std::uint16_t>();
        const std::uint16_t value = view.Read<std::uint16_t>();
        const int sub = request.Sub();
        _Note("(51, " + std::to_string(sub) + ") matching " + std::to_string(key) + " " + std::to_string(value));
        (void)m_Server.Send(ArenaAccepted(request.Sub()));
        _Note("(51, " + std::to_string(sub) + ") accepted");
        return true;
    }
    if (request.Main() == kMazeGroup && request.Sub() == kMazeExitSub) {
        const Bytes& body = request.body;
        _Note("(17, 35) leave flag " + std::to_string(body.empty() ? -1 : body.back()));
        return true;
    }
    return false;
}

void ScriptedArena::_SendMatch() {
    STMatchResult match;
    match.value16 = kContentMaze;
    STMatchMemberInfo own, rival;
    own.id = m_dwOwnId;
    own.name = m_strOwnName;
    rival.id = kRivalId;
    rival.name = L"Zed";
    match.members = {own, rival};
    (void)m_Server.Send(ScriptedLogin::RecordFrame(kModeGroup, kMatchMadeSub, match));
    _Note("(51, 5) match " + std::to_string(kContentMaze));
}

void ScriptedArena::_SendBattle() {
    STBattleOperationInfo scores;
    scores.values[2] = 10;
    scores.values[3] = 20;
    scores.values[5] = 300;
    scores.entries = {ArenaScore(m_dwOwnId, m_strOwnName, 1, 10), ArenaScore(kRivalId, L"Zed", 2, 20)};
    (void)m_Server.Send(ScriptedLogin::RecordFrame(kModeGroup, kScoreSub, scores));
    _Note("(51, 17) scores 10 20");
    STBattleOperationRankList result;
    result.ranks = {ArenaRank(kRivalId, L"Zed", 1, 20), ArenaRank(m_dwOwnId, m_strOwnName, 2, 10)};
    (void)m_Server.Send(ScriptedLogin::RecordFrame(kModeGroup, kResultSub, result));
    _Note("(51, 19) result of 2");
}

std::vector<std::string> ScriptedArena::GetJournal() const {
    std::lock_guard<std::mutex> lock(m_Lock);
    return m_Journal;
}

void ScriptedArena::_Note(const std::string& line) {
    std::lock_guard<std::mutex> lock(m_Lock);
    m_Journal.push_back("arena: " + line);
}

}  // namespace qmloop
