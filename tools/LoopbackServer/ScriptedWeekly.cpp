/*
 * Builds the weekly mission and world boss records from one Script and answers the client's
 * requests about them. SendWeek and SendSchedule push their records unasked, with times reckoned
 * from the script's serverTime and not from the machine's clock; OnRequest replies to what the
 * client sends. The pushes and the recognised requests leave lines in the journal, which m_Lock
 * guards.
 */
#include "ScriptedWeekly.h"

#include "Network/Records/ContentRecordLayouts.h"
#include "Network/Records/RecordCodec.h"
#include "Network/Records/ValueBodyLayouts.h"
#include "Network/Records/WeeklyMissionRecordLayouts.h"
#include "ScriptedLogin.h"

namespace qmloop {

namespace {

constexpr std::uint8_t kWeekly = 50;
constexpr std::uint64_t kHour = 3600, kDay = 24 * kHour;

STWeeklyMission Mission(std::uint32_t id, std::uint16_t progress, std::uint8_t state) {
    STWeeklyMission mission;
    mission.missionId = id;
    mission.missionProgress = progress;
    mission.missionState = state;
    return mission;
}

}  // namespace

void ScriptedWeekly::_Keep(std::string line) {
    std::lock_guard<std::mutex> lock(m_Lock);
    m_Journal.push_back(std::move(line));
}

std::vector<std::string> ScriptedWeekly::GetJournal() const {
    std::lock_guard<std::mutex> lock(m_Lock);
    return m_Journal;
}

Bytes ScriptedWeekly::WeekFrame() const {
    const Script& s = m_Script;
    STWeeklyMissionWeek week;
    week.week = s.week;
    // With the default serverTime 1798372800 the two values are 1798369200 (3600 s before) and
    // 1798891200 (518400 s after).
    week.weekValueA = s.serverTime - kHour;
    week.weekValueB = s.serverTime + 6 * kDay;
    // The three days must differ: a repeated one would have its missions replaced by the later
    // assignment.
    week.groups[s.days[0]].missions = {Mission(s.claimableMission, 1, 1), Mission(s.openMission, 0, 0)};
    week.groups[s.days[1]].missions = {Mission(s.laterMissions[0], 0, 0)};
    week.groups[s.days[2]].missions = {Mission(s.laterMissions[1], 0, 0)};
    return ScriptedLogin::RecordFrame(kWeekly, 1, week);
}

bool ScriptedWeekly::SendWeek() {
    // The world date first: the week goes out before the login's own answer
    // to the same request, and the client counts the week's days on its
    // server clock.
    Bytes batch = MakeFrame(4, 3, WorldDateFields(m_Script.serverTime));
    const Bytes week = WeekFrame();
    // Both frames go out in one Send, so the date stands ahead of the week in the same bytes and
    // one result covers the pair.
    batch.insert(batch.end(), week.begin(), week.end());
    const bool sent = m_Server.Send(batch);
    _Keep(sent ? "sent the week" : "send failed: the week");
    return sent;
}

bool ScriptedWeekly::SendSchedule() {
    const Script& s = m_Script;
    STWorldModeEntry boss;
    const std::int64_t now = static_cast<std::int64_t>(s.serverTime);
    boss.first64 = now - 600;
    boss.values[1] = s.worldBossDate;
    boss.valueByte = s.worldBoss;
    boss.moreValues[0] = 1;
    boss.moreValues[1] = 3;  // the hunts so far
    boss.times[0] = now - 600;
    // 5400 s after the server time; with the 600 s before it the boss runs for 6000 s in all.
    boss.times[1] = now + 90 * 60;
    STWorldModeEntryList list;
    list.entries = {boss};
    const bool sent = m_Server.Send(ScriptedLogin::RecordFrame(48, 5, list));
    _Keep(sent ? "sent the world boss schedule" : "send failed: the world boss schedule");
    return sent;
}

bool ScriptedWeekly::OnRequest(const ReceivedFrame& request) {
    XPacket view = request.View();
    if (request.Main() == 4 && request.Sub() == 65) {
        std::string line = "client (4, 65)";
        // Skips the first two body bytes and writes the rest as decimals: a body of 0 0 7 0 gives
        // "client (4, 65) 7 0".
        for (std::size_t i = 2; i < request.body.size(); ++i) line += " " + std::to_string(request.body[i]);
        _Keep(line);
        return true;
    }
    if (request.Main() != kWeekly) return false;
    if (request.Sub() == 3) {
        const std::uint16_t day = view.Read<std::uint16_t>();
        const std::uint32_t mission = view.Read<std::uint32_t>();
        // Asked once, after both reads: an unreadable body gets no reward, yet the result is true
        // because the request was recognised.
        if (view.HasError()) {
            _Keep("client (50, 3) unreadable");
            return true;
        }
        _Keep("client (50, 3) day " + std::to_string(day) + " mission " + std::to_string(mission));
        STWeeklyMissionReward reward;
        reward.week = m_Script.week;
        // Day and mission go back as the client sent them, while the week comes from the script;
        // in (50, 4) the week is the client's too.
        reward.groupKey = day;
        reward.missionId = mission;
        reward.rewards = {{m_Script.missionRewardItem, 2, 0}};
        if (!m_Server.Send(ScriptedLogin::RecordFrame(kWeekly, 3, reward))) _Keep("send failed: (50, 3)");
        return true;
    }
    if (request.Sub() == 4) {
        STValueBody<std::uint8_t> week;
        if (!Wire::ReadRecord(view, week)) {
            _Keep("client (50, 4) unreadable");
            return true;
        }
        _Keep("client (50, 4) week " + std::to_string(week.value));
        STWeeklyMissionWeekReward reward;
        reward.week = week.value;
        reward.rewards = {{m_Script.weekRewardItem, 1, 0}};
        if (!m_Server.Send(ScriptedLogin::RecordFrame(kWeekly, 4, reward))) _Keep("send failed: (50, 4)");
        return true;
    }
    return false;
}

}  // namespace qmloop
