/*
 * Drives two separate battle scripts from the client's own requests. The arena match runs from the
 * second reward count request through the maze load and Zed's entry to the battle; the battle room
 * runs from PvP matching through the ready request to the result and a delayed return. OnRequest
 * advances both, with one flag per step so that a repeated request cannot replay it. Tick alone
 * works by time and sends the return that _SendRoomGame has armed.
 */
#include "ScriptedArena.h"

#include "Network/Records/CharacterRecordLayouts.h"
#include "Network/Records/ModeBodyRecordLayouts.h"
#include "Network/Records/ModeBodyRecords.h"
#include "Network/Records/RecordCodec.h"
#include "Network/Records/SmallCodecLayouts.h"
#include "Network/XPacket.h"
#include "Network/Records/WorldEntryRecordLayouts.h"
#include "ScriptedLogin.h"

namespace qmloop {

namespace {

constexpr std::uint8_t kModeGroup = 51, kMazeMatchingSub = 1, kMatchMadeSub = 5, kScheduleSub = 6, kScoreSub = 17,
                       kResultSub = 19, kPvpMatchingSub = 49, kPvpMatchMadeSub = 51, kRoomStateSub = 55,
                       kRoomResultSub = 57, kRewardCountSub = 58;
constexpr std::uint8_t kGestureGroup = 35, kWinMotionSub = 19;
constexpr std::uint8_t kMazeGroup = 17, kMazeLoadedSub = 34, kMazeExitSub = 35, kStartGameSub = 37, kMazeEntrySub = 68;
constexpr std::uint8_t kCharacterGroup = 3, kDieSub = 65, kOptionListSub = 71, kViewGroup = 4,
                       kPlayerEnterSub = 17;
constexpr std::uint8_t kArenaEventGroup = 42, kArenaWorldEventSub = 34;

// An accepted matching request: result 0, then a uint32 and a uint16.
Bytes ArenaAccepted(std::uint8_t sub) {
    // The sub-command is passed in because both matching kinds share this body; the answer goes
    // back under the number that was asked.
    XPacket packet(kModeGroup, sub);
    packet.Write<std::uint32_t>(0);
    packet.Write<std::uint32_t>(0);
    packet.Write<std::uint16_t>(0);
    return ScriptedLogin::PacketFrame(packet);
}

STBattleOperationEntry ArenaScore(std::uint32_t id, const std::wstring& name, std::uint32_t team,
                                  std::uint32_t points) {
    STBattleOperationEntry entry;
    entry.characterId = id;
    entry.name = name;
    entry.team = team;
    entry.points = points;
    entry.value16 = 1;
    entry.valueByte = 0;
    return entry;
}

STBattleOperationRank ArenaRank(std::uint32_t id, const std::wstring& name, std::uint16_t rank,
                                std::uint32_t points) {
    STBattleOperationRank entry;
    entry.id = id;
    entry.rank = rank;
    entry.name = name;
    entry.points = points;
    entry.level = 55;
    entry.characterClass = 1;
    return entry;
}

// A battle room member: the character id, its name and its team (the second
// of the record's last three values).
STPvpMatchEntry RoomMember(std::uint32_t id, const std::wstring& name, std::uint32_t team) {
    // The record's fields carry neutral names, so the meaning lies in the choice of field: the id
    // goes in matchValueB and the team in matchValueI. Both members are given the same class and
    // level.
    STPvpMatchEntry entry;
    entry.matchValueB = id;
    entry.matchByteA = 1;   // class
    entry.matchByteB = 55;  // level
    entry.matchName = name;
    entry.matchValueE = 0;
    entry.matchValueI = team;
    return entry;
}

Bytes RoomState(std::uint8_t state) {
    STBattleRoomInfo info;
    // Only the second byte carries the state; the rest of the record keeps its default values.
    info.bytes[1] = state;
    return ScriptedLogin::RecordFrame(kModeGroup, kRoomStateSub, info);
}

}  // namespace

void ScriptedArena::PrepareLogin(ScriptedLogin::Script& script) {
    script.switchesOn.push_back(13);
    script.switchesOn.push_back(14);
    // Exactly two entries must exist before they are indexed below. A shorter list grows and a
    // longer one is cut; fields not set here keep what the script already held.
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

ScriptedArena::ScriptedArena(LoopbackServer& server, std::uint32_t ownId, std::wstring ownName,
                             std::int64_t serverTime, Bytes districtEntry)
    : m_Server(server),
      m_dwOwnId(ownId),
      m_strOwnName(std::move(ownName)),
      m_llServerTime(serverTime),
      m_Created(std::chrono::steady_clock::now()),
      m_DistrictEntry(std::move(districtEntry)) {}

bool ScriptedArena::OnRequest(const ReceivedFrame& request) {
    if (request.Main() == kModeGroup && request.Sub() == kRewardCountSub) {
        XPacket view = request.View();
        // The key is only journalled. Count and maximum are the same for whatever content is asked
        // about.
        const std::uint32_t key = view.Read<std::uint32_t>();
        _Note("(51, 58) reward count of " + std::to_string(key));
        XPacket answer(kModeGroup, kRewardCountSub);
        answer.Write<std::uint32_t>(0);
        // The maximum goes on the wire before the count, the reverse of the journal line's "2 of
        // 5".
        answer.Write<std::uint8_t>(kMaximum);
        answer.Write<std::uint8_t>(kCount);
        (void)m_Server.Send(ScriptedLogin::PacketFrame(answer));
        _Note("(51, 58) count " + std::to_string(kCount) + " of " + std::to_string(kMaximum));
        // Equality rather than "at least" keeps the match to a single sending: the third and later
        // requests get just the count. Requests are counted together, whatever their key.
        if (++m_iCountRequests == 2) _SendMatch();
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
        // The schedule follows each maze matching request, but the room is made only once. A
        // second PvP request gets its acceptance and nothing more.
        if (request.Sub() == kMazeMatchingSub) _SendSchedule();
        else if (!m_bRoomMatched) _SendRoom();
        return true;
    }
    if (request.Main() == kMazeGroup && request.Sub() == kMazeExitSub) {
        const Bytes& body = request.body;
        // The flag is taken as the body's last byte, so the bytes before it do not matter: a body
        // of 5, 1 prints 1. An empty body prints -1, which no real byte can give.
        _Note("(17, 35) leave flag " + std::to_string(body.empty() ? -1 : body.back()));
        return true;
    }
    // The battle room's game: the client is ready once its start wait in the
    // room's maze is over; the answer starts the game (battle stage 3), which
    // is then played.
    if (m_bRoomMatched && !m_bRoomFought && request.Main() == kMazeGroup && request.Sub() == kStartGameSub) {
        // Set before the answers, so a second ready request no longer matches here and ends in
        // false, as does one that comes before the room was matched.
        m_bRoomFought = true;
        (void)m_Server.Send(ScriptedLogin::PacketFrame(XPacket(kMazeGroup, kStartGameSub)));
        _Note("(17, 37) the game starts");
        _SendRoomGame();
        return true;
    }
    if (request.Main() == kMazeGroup && request.Sub() == kMazeLoadedSub) {
        // Only _SendMatch sets m_bMatched, so loading the battle room's maze does not bring Zed
        // into view. A load before the match, or a second one after it, is reported as not
        // handled.
        if (!m_bMatched || m_bRivalSent) return false;
        m_bRivalSent = true;
        _SendRival();
        return true;
    }
    // The battle is fought once the rival stands in the arena (the client
    // asks for a player's options once it has built him) and the arena's
    // play scene runs (its activation asks for the running world event).
    if (!m_bRivalSent || m_bBattleSent) return false;
    if (request.Main() == kCharacterGroup && request.Sub() == kOptionListSub) {
        XPacket view = request.View();
        // Option requests for other ids, such as the client's own character, are left unhandled
        // and do not count towards the battle.
        if (view.Read<std::uint32_t>() != kRivalId) return false;
        m_bRivalBuilt = true;
    } else if (request.Main() == kArenaEventGroup && request.Sub() == kArenaWorldEventSub) {
        m_bArenaActive = true;
    } else {
        return false;
    }
    // The two signals may come in either order, and the first is consumed without an answer. If
    // the world event comes first, m_bArenaActive waits until Zed's option request arrives, and
    // that request then starts the battle.
    if (m_bRivalBuilt && m_bArenaActive) {
        m_bBattleSent = true;
        _SendBattle();
    }
    return true;
}

void ScriptedArena::_SendMatch() {
    STMatchResult match;
    // The match names the content maze, 20021, while the entry below leads into the arena maze,
    // 20712. These are two different tables rows and are not interchangeable.
    match.value16 = kContentMaze;
    STMatchMemberInfo own, rival;
    own.id = m_dwOwnId;
    own.name = m_strOwnName;
    rival.id = kRivalId;
    rival.name = L"Zed";
    // Copied from Zed so that the two extra players share his remaining fields; just the id and
    // name are replaced. They appear in the match list only, as _SendRival brings Zed alone into
    // view.
    STMatchMemberInfo second = rival, third = rival;
    second.id = kSecondId;
    second.name = L"Mirelle";
    third.id = kThirdId;
    third.name = L"Tobin";
    match.members = {own, rival, second, third};
    (void)m_Server.Send(ScriptedLogin::RecordFrame(kModeGroup, kMatchMadeSub, match));
    _Note("(51, 5) match " + std::to_string(kContentMaze) + " of 4");
    STObjectInfoHeader entry;
    // The map id field is a signed 16-bit value, so a maze id must stay at or below 32767; 20712
    // fits.
    entry.mapId = static_cast<std::int16_t>(kArenaMaze);
    (void)m_Server.Send(ScriptedLogin::RecordFrame(kMazeGroup, kMazeEntrySub, entry));
    m_bMatched = true;
    _Note("(17, 68) into the arena maze " + std::to_string(kArenaMaze));
}

void ScriptedArena::_SendSchedule() {
    // The world date is carried forward by the steady clock, so a change of the machine's wall
    // clock does not shift the period. With a login date of 1000000 and 90 s since construction,
    // now is 1000090 and the period runs from 996490 to 1003690.
    const auto elapsed =
        std::chrono::duration_cast<std::chrono::seconds>(std::chrono::steady_clock::now() - m_Created).count();
    const std::int64_t now = m_llServerTime + elapsed;
    STMatchStateInfo schedule;
    schedule.windows[0].startTime = static_cast<std::uint64_t>(now - 3600);
    schedule.windows[0].endTime = static_cast<std::uint64_t>(now + 3600);
    (void)m_Server.Send(ScriptedLogin::RecordFrame(kModeGroup, kScheduleSub, schedule));
    _Note("(51, 6) schedule of 1 period");
}

void ScriptedArena::_SendRival() {
    STCharInfoEx zed;
    zed.objectId = kRivalId;
    zed.base.name = L"Zed";
    zed.base.charClass = 2;
    zed.level = 55;
    // The same maze as in the entry _SendMatch sent, so that Zed is placed on the map the client
    // has just loaded.
    zed.header.mapId = static_cast<std::int16_t>(kArenaMaze);
    zed.header.x = 150.0f;
    XPacket enter(kViewGroup, kPlayerEnterSub);
    Wire::WriteRecord(enter, zed);
    (void)m_Server.Send(ScriptedLogin::PacketFrame(enter));
    _Note("(4, 17) Zed in view");
}

void ScriptedArena::_SendBattle() {
    STBattleOperationInfo scores;
    // These two totals repeat the points of the entries below, 10 for team 1 and 20 for team 2.
    // Change them together, or the totals and the players' scores disagree.
    scores.values[2] = 10;
    scores.values[3] = 20;
    scores.values[5] = 300;
    scores.entries = {ArenaScore(m_dwOwnId, m_strOwnName, 1, 10), ArenaScore(kRivalId, L"Zed", 2, 20)};
    (void)m_Server.Send(ScriptedLogin::RecordFrame(kModeGroup, kScoreSub, scores));
    _Note("(51, 17) scores 10 20");
    XPacket die(kCharacterGroup, kDieSub);
    // The one who dies comes first and the killer second; swapping the ids would report Zed as
    // killed by the client.
    die.Write<std::uint32_t>(m_dwOwnId);
    die.Write<std::uint32_t>(kRivalId);
    die.Write<std::uint32_t>(0);
    (void)m_Server.Send(ScriptedLogin::PacketFrame(die));
    _Note("(3, 65) killed by Zed");
    STBattleOperationRankList result;
    // Listed by rank with the points of the score list above: Zed is first with 20, the own
    // character second with 10.
    result.ranks = {ArenaRank(kRivalId, L"Zed", 1, 20), ArenaRank(m_dwOwnId, m_strOwnName, 2, 10)};
    (void)m_Server.Send(ScriptedLogin::RecordFrame(kModeGroup, kResultSub, result));
    _Note("(51, 19) result of 2");
}

void ScriptedArena::_SendRoom() {
    // This flag both stops a second room and opens the ready request in OnRequest, which is
    // ignored until a room has been matched.
    m_bRoomMatched = true;
    STPvpMatchList match;
    match.value16 = kRoomRole;
    // The own character is on team 1 and Zed on team 2, the same split as in the arena's score
    // list.
    match.entries = {RoomMember(m_dwOwnId, m_strOwnName, 1), RoomMember(kRivalId, L"Zed", 2)};
    (void)m_Server.Send(ScriptedLogin::RecordFrame(kModeGroup, kPvpMatchMadeSub, match));
    _Note("(51, 51) battle room " + std::to_string(kRoomRole) + " of 2");
    STObjectInfoHeader entry;
    entry.mapId = static_cast<std::int16_t>(kArenaMaze);
    (void)m_Server.Send(ScriptedLogin::RecordFrame(kMazeGroup, kMazeEntrySub, entry));
    _Note("(17, 68) into the battle room's maze " + std::to_string(kArenaMaze));
}

void ScriptedArena::_SendRoomGame() {
    STIdBytePairList motions;
    motions.pairs = {STIdBytePair{kWinMotion, 1}};
    (void)m_Server.Send(ScriptedLogin::RecordFrame(kGestureGroup, kWinMotionSub, motions));
    _Note("(35, 19) win motion " + std::to_string(kWinMotion));
    // The three states go out in rising order with no pause between them, and the result follows
    // at once. The client gets the whole game as one run of messages.
    for (std::uint8_t state = 1; state <= 3; ++state) {
        (void)m_Server.Send(RoomState(state));
        _Note("(51, 55) room state " + std::to_string(state));
    }
    STBattleRoomResult result;
    result.bytes[0] = 1;  // won
    result.bytes[1] = 3;
    result.values[0] = 1200;
    result.values[1] = 3;
    result.values[2] = 25;
    (void)m_Server.Send(ScriptedLogin::RecordFrame(kModeGroup, kRoomResultSub, result));
    _Note("(51, 57) game result won");
    // Without a district entry nothing is armed, so Tick keeps returning false and the client
    // stays in the room's maze as far as this script goes.
    if (m_DistrictEntry.empty()) return;
    std::lock_guard<std::mutex> lock(m_ReturnLock);
    // The delay counts from after the result was sent. Due time and pending flag are set under one
    // lock, so Tick never sees the flag with an old time.
    m_ReturnDue = std::chrono::steady_clock::now() + kReturnDelay;
    m_bReturnPending = true;
}

bool ScriptedArena::Tick() {
    {
        std::lock_guard<std::mutex> lock(m_ReturnLock);
        if (!m_bReturnPending || std::chrono::steady_clock::now() < m_ReturnDue) return false;
        // Cleared before the send and under the lock, so the entry goes out at most once, even
        // when Send fails. The lock is released first, so sending does not hold it.
        m_bReturnPending = false;
    }
    return m_Server.Send(m_DistrictEntry);
}

// Hands out a copy made under the lock, so a caller can walk through the lines while new ones are
// being added.
std::vector<std::string> ScriptedArena::GetJournal() const {
    std::lock_guard<std::mutex> lock(m_Lock);
    return m_Journal;
}

// Every line passes through here, which gives it the "arena: " prefix. m_Lock guards the journal
// alone and is separate from m_ReturnLock, so noting a line never waits for the return timer.
void ScriptedArena::_Note(const std::string& line) {
    std::lock_guard<std::mutex> lock(m_Lock);
    m_Journal.push_back("arena: " + line);
}

}  // namespace qmloop
