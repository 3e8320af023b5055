/*
 * Plays the server's side of the tower: it sends the state, lets the client into the floor's maze
 * and rewards it. SendTowerState is called from outside, while OnRequest reacts to the client.
 * Entering a chapter sets m_bEntered, and only then does a loaded report (17, 34) bring the
 * floor's reward, once per object. A next stage request is rewarded without regard to these flags.
 */
#include "ScriptedTower.h"

#include "Network/Records/RecordCodec.h"
#include "Network/Records/WorldEntryRecordLayouts.h"
#include "Network/XPacket.h"
#include "ScriptedLogin.h"

namespace qmloop {

namespace {

constexpr std::uint8_t kTowerGroup = 40, kTowerStateSub = 1, kEnterChapterSub = 2, kNextStageSub = 3,
                       kRewardSub = 4;
constexpr std::uint8_t kTowerMazeGroup = 17, kTowerMazeLoadedSub = 34, kTowerMazeEntrySub = 68;

}  // namespace

void ScriptedTower::PrepareLogin(ScriptedLogin::Script& script) {
    script.entryPosition[0] = -2400.0f;
    script.entryPosition[1] = 1600.0f;
    script.entryPosition[2] = 100.0f;
}

ScriptedTower::ScriptedTower(LoopbackServer& server) : m_Server(server) {}

bool ScriptedTower::SendTowerState() {
    XPacket packet(kTowerGroup, kTowerStateSub);
    // The written types fix the width of the fields, and their order is the record's layout. A
    // bare 0 without its type would be taken as an int.
    packet.Write<std::int16_t>(kClearedChapter);
    packet.Write<std::int16_t>(0);
    packet.Write<std::uint64_t>(0);
    packet.Write<std::int16_t>(kEntryCount);
    _Note("(40, 1) cleared " + std::to_string(kClearedChapter) + " entries " + std::to_string(kEntryCount));
    return m_Server.Send(ScriptedLogin::PacketFrame(packet));
}

bool ScriptedTower::SendStageReward() {
    XPacket packet(kTowerGroup, kRewardSub);
    packet.Write<std::uint32_t>(0);
    packet.Write<std::int16_t>(0);
    packet.Write<std::uint32_t>(0);
    packet.Write<std::uint32_t>(0);  // no mission reward
    packet.Write<std::int16_t>(0);
    packet.Write<std::uint32_t>(kClearTenths);
    _Note("(40, 4) stage reward, clear time " + std::to_string(kClearTenths));
    return m_Server.Send(ScriptedLogin::PacketFrame(packet));
}

bool ScriptedTower::OnRequest(const ReceivedFrame& request) {
    if (request.Main() == kTowerMazeGroup && request.Sub() == kTowerMazeLoadedSub) {
        // Before an entry, or after the reward, the report counts as not handled, so the caller
        // may offer it elsewhere.
        if (!m_bEntered || m_bFloorRewarded) return false;
        m_bFloorRewarded = true;
        _Note("(17, 34) the floor loaded");
        (void)SendStageReward();
        return true;
    }
    if (request.Main() != kTowerGroup) return false;
    if (request.Sub() == kEnterChapterSub) {
        XPacket view = request.View();
        // The chapter is only journalled; whatever it is, the client is sent to the same maze.
        const std::uint32_t chapter = view.Read<std::uint32_t>();
        _Note("(40, 2) enter chapter " + std::to_string(chapter));
        STObjectInfoHeader entry;
        // The map id field is signed 16 bit, so the maze id must not exceed 32767.
        entry.mapId = static_cast<std::int16_t>(kFloorMaze);
        (void)m_Server.Send(ScriptedLogin::RecordFrame(kTowerMazeGroup, kTowerMazeEntrySub, entry));
        m_bEntered = true;
        _Note("(17, 68) into the tower maze " + std::to_string(kFloorMaze));
        return true;
    }
    if (request.Sub() == kNextStageSub) {
        _Note("(40, 3) next stage");
        (void)SendStageReward();
        return true;
    }
    return false;
}

std::vector<std::string> ScriptedTower::GetJournal() const {
    std::lock_guard<std::mutex> lock(m_Lock);
    return m_Journal;
}

// Locks m_Lock itself, so it must not be called while that is held.
void ScriptedTower::_Note(const std::string& line) {
    std::lock_guard<std::mutex> lock(m_Lock);
    m_Journal.push_back("tower: " + line);
}

}  // namespace qmloop
