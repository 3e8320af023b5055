/*
 * Plays the server's half of the attendance and battle-pass exchange over a LoopbackServer.
 * OnRequest is the entry point: it counts channel-info requests until the scripted one triggers
 * the opening sends, and it answers the pass's claim and expansion requests. Rewards handed out
 * are remembered in two flag arrays, and both pass records sent are built from them, so an update
 * sent after a claim agrees with it. The mutex guards the journal alone, so OnRequest relies on
 * being called by one thread at a time.
 */
#include "ScriptedAttendance.h"

#include "Network/Commands/CommandIds.h"
#include "Network/XPacket.h"
#include "Network/Records/EventRecordLayouts.h"
#include "Network/Records/RecordCodec.h"
#include "Network/Records/ValueBodyLayouts.h"
#include "ScriptedLogin.h"

namespace qmloop {

namespace {

constexpr std::uint8_t kEventGroup = 42;
constexpr std::uint32_t kEventPassId = 1;
constexpr std::uint32_t kEventPassExperience = 150;
constexpr std::uint32_t kEventPassLevels = 5;

// Keys run from 1 while the flag arrays run from 0, so free[2] becomes the state of key 3. The
// array parameters fix the length at 5, which has to stay equal to kEventPassLevels.
STBattlePassInfo EventPass(const bool (&free)[5], const bool (&premium)[5], bool expanded) {
    STBattlePassInfo pass;
    pass.passId = kEventPassId;
    pass.passTimeA = 1700000000;
    pass.passTimeB = 1702592000;
    pass.passExp = kEventPassExperience;
    pass.passUpgraded = expanded ? 1 : 0;
    for (std::uint32_t key = 1; key <= kEventPassLevels; ++key) {
        STBattlePassMission state;
        state.missionId = key;
        state.missionByteA = static_cast<std::uint8_t>(key);
        state.missionByteB = free[key - 1] ? 1 : 0;
        state.missionByteC = premium[key - 1] ? 1 : 0;
        pass.missions.push_back(state);
    }
    return pass;
}

}  // namespace

ScriptedAttendance::ScriptedAttendance(LoopbackServer& server, Script script) : m_Server(server), m_Script(script) {}

void ScriptedAttendance::_Note(const std::string& line) {
    std::lock_guard<std::mutex> lock(m_Lock);
    m_Journal.push_back(line);
}

std::vector<std::string> ScriptedAttendance::GetJournal() const {
    std::lock_guard<std::mutex> lock(m_Lock);
    return m_Journal;
}

void ScriptedAttendance::_Start() {
    STAttendanceLoad load;
    load.attendance.attendanceId = 1;
    load.attendance.checkedDays = 3;
    load.playTime.playTimeStage = 0;
    load.playTime.playTimeA = 0;  // stage 0 needs 3,725 s
    // Each line is noted before its send, so a failure shows up as a separate line right after it.
    _Note("sent (42, 1) attendance event 1, day 3 of 7, 3725 s of play left");
    if (!m_Server.Send(ScriptedLogin::RecordFrame(kEventGroup, 1, load))) _Note("send failed");
    _Note("sent (42, 2) attendance reward of day 3");
    if (!m_Server.Send(ScriptedLogin::RecordFrame(kEventGroup, 2, load.attendance))) _Note("send failed");
    _Note("sent (42, 48) battle pass 1, experience 150");
    if (!m_Server.Send(ScriptedLogin::RecordFrame(kEventGroup, 48, EventPass(m_bFreeTaken, m_bPremiumTaken, false))))
        _Note("send failed");
}

bool ScriptedAttendance::OnRequest(const ReceivedFrame& request) {
    // The counter moves only for channel-info requests, because && skips the increment otherwise.
    // With a start value of 2 the first request gives 1 and falls through, the second starts the
    // script, and later ones no longer match.
    if (MakeCommand(request.Main(), request.Sub()) == eSUB_CMD_CHANNEL_INFO &&
        ++m_iChannelRequests == m_Script.startAtChannelRequest) {
        _Start();
        return true;
    }
    if (request.Main() != kEventGroup || (request.Sub() != 50 && request.Sub() != 51)) return false;
    XPacket view = request.View();
    if (request.Sub() == 51) {
        _Note("client (42, 51) expansion");
        _Note("sent (42, 51) code 0");
        if (!m_Server.Send(ScriptedLogin::RecordFrame(kEventGroup, 51, STValueBody<std::uint32_t>{0}))) _Note("send failed");
        _Note("sent (42, 49) update, expansion owned");
        if (!m_Server.Send(ScriptedLogin::RecordFrame(kEventGroup, 49, EventPass(m_bFreeTaken, m_bPremiumTaken, true))))
            _Note("send failed");
        return true;
    }
    STBattlePassRewardHead claim;
    // A claim that can't be decoded still returns true: it belongs to this handler even though no
    // answer goes out.
    if (!Wire::ReadRecord(view, claim)) {
        _Note("client (42, 50) unreadable");
        return true;
    }
    const bool all = claim.rewardByteB != 0;
    const bool premium = claim.rewardByteA != 0;
    _Note("client (42, 50) claim key " + std::to_string(claim.rewardLevel) + (premium ? " premium" : " free") +
          (all ? " all" : ""));
    STBattlePassRewardResult answer;
    answer.head = claim;
    answer.head.rewardTail = 0;
    for (std::uint32_t key = 1; key <= kEventPassLevels; ++key) {
        // Array indexes come from the loop and not from the request, so a level outside 1 to 5
        // matches nothing and gets empty lists. A premium claim of level 3 sets m_bPremiumTaken[2]
        // and adds {3, 0, 1} to secondItems; repeating it adds nothing.
        const bool asked = all || key == claim.rewardLevel;
        if (!asked) continue;
        if ((all || !premium) && !m_bFreeTaken[key - 1]) {
            m_bFreeTaken[key - 1] = true;
            answer.firstItems.push_back({key, 0, 1});
        }
        if ((all || premium) && !m_bPremiumTaken[key - 1]) {
            m_bPremiumTaken[key - 1] = true;
            answer.secondItems.push_back({key, 0, 1});
        }
    }
    _Note("sent (42, 50) reward " + std::to_string(answer.firstItems.size()) + " free " +
          std::to_string(answer.secondItems.size()) + " premium");
    if (!m_Server.Send(ScriptedLogin::RecordFrame(kEventGroup, 50, answer))) _Note("send failed");
    return true;
}

}  // namespace qmloop
