/*
 * Sends the client's character a fixed run of progress messages (hit points, experience, level,
 * buffs, aura, skill points, a learned skill), all filled from one Script. Start sends the run as
 * a single batch, OnRequest journals the timing answers that come back, and SendPromotion adds a
 * promotion at most once. The mutex guards the journal and the promotion flag.
 */
#include "ScriptedProgress.h"

#include <memory>

#include "Network/Records/LoginRecordLayouts.h"
#include "Network/Records/ProgressRecordLayouts.h"
#include "Network/Records/SkillRecordLayouts.h"
#include "Network/Records/SmallCodecLayouts.h"

namespace qmloop {

namespace {

// MakeFrame takes the two commands as arguments, so the packet's body is passed on from offset 2:
// a body length of 14 gives 12 bytes. They are copied while the packet that owns them is still
// alive.
template <class R>
Bytes ProgressRecordFrame(std::uint8_t mainCmd, std::uint8_t subCmd, const R& record) {
    auto packet = std::make_unique<XPacket>(mainCmd, subCmd);
    Wire::WriteRecord(*packet, record);
    const std::uint8_t* body = packet->GetBody();
    return MakeFrame(mainCmd, subCmd, Bytes(body + 2, body + packet->GetBodyLength()));
}

// The value is sent twice because a float holds whole numbers exactly only up to 16777216:
// 16777217 would arrive as 16777216 in value but stay exact in largeValue.
STCharacterStatList HpList(std::uint32_t id, std::uint64_t hp) {
    STCharacterStatList list;
    list.update.objectId = id;
    STStatValueInfo stat;
    stat.statIndex = STStatValueInfo::kHitPoints;
    stat.value = static_cast<float>(hp);
    stat.largeValue = hp;
    list.update.stats.push_back(stat);
    return list;
}

}  // namespace

ScriptedProgress::ScriptedProgress(LoopbackServer& server) : ScriptedProgress(server, Script{}) {}

ScriptedProgress::ScriptedProgress(LoopbackServer& server, Script script) : m_Server(server), m_Script(script) {}

// Builds the frames without sending them. Their order is part of the script, since later messages
// build on earlier ones.
std::vector<Bytes> ScriptedProgress::ProgressFrames() const {
    const Script& s = m_Script;
    std::vector<Bytes> frames;
    frames.push_back(ProgressRecordFrame(3, 52, HpList(s.playerId, s.hpLow)));
    // The second update raises the hit points and carries the move speed in the same list, so one
    // message changes two stats.
    STCharacterStatList up = HpList(s.playerId, s.hpHigh);
    STStatValueInfo speed;
    speed.statIndex = 18;
    speed.value = s.moveSpeed;
    up.update.stats.push_back(speed);
    frames.push_back(ProgressRecordFrame(3, 52, up));
    frames.push_back(ProgressRecordFrame(3, 55, STExpUpdateInfo{s.experience, s.gained, s.bonus}));
    frames.push_back(ProgressRecordFrame(3, 54, STTwoIdsAndByte{s.playerId, s.level, 1}));
    frames.push_back(ProgressRecordFrame(
        6, 20, STBuffAddNotice{s.playerId, s.buff, s.buffSeconds, 1, s.playerId, 1}));
    frames.push_back(ProgressRecordFrame(
        6, 22, STBuffChangeNotice{s.playerId, s.buff, s.changedBuff, s.buffSeconds, 1, s.playerId}));
    // The removal names changedBuff, not buff, because the change notice before it has already
    // replaced the one with the other.
    frames.push_back(ProgressRecordFrame(6, 21, STBuffRemoveNotice{s.playerId, s.changedBuff, 0, s.playerId}));
    frames.push_back(ProgressRecordFrame(6, 24, STAuraNotice{s.playerId, s.aura}));
    // The aura notice is repeated with aura 0, so the character does not end the run with s.aura
    // as its last value.
    frames.push_back(ProgressRecordFrame(6, 24, STAuraNotice{s.playerId, 0}));
    STSkillFourValues points;
    points.values[0] = s.pointsTotal;
    points.values[1] = s.pointsAvailable;
    points.values[2] = s.pointsTotal;
    points.values[3] = s.pointsAvailable;
    frames.push_back(ProgressRecordFrame(6, 115, points));
    STTimed<STSkillLearnResult> learn;
    // OnRequest writes the same three timing fields from the client's answer into the journal, so
    // a run can compare them with the values set here.
    learn.timing.echoId = s.timingSequence;
    learn.timing.echoKind = 3;
    learn.timing.serverStamp = s.sentTick;
    learn.body.skillId = s.learnedSkill;
    learn.body.resultBytes[2] = 1;  // learned
    frames.push_back(ProgressRecordFrame(6, 113, learn));
    return frames;
}

bool ScriptedProgress::Start() {
    Bytes batch;
    // Joining the frames keeps them in order and leaves one Send result to stand for the whole
    // run.
    for (const Bytes& frame : ProgressFrames()) batch.insert(batch.end(), frame.begin(), frame.end());
    return m_Server.Send(batch);
}

bool ScriptedProgress::OnRequest(const ReceivedFrame& request) {
    if (request.Main() != 1 || request.Sub() != 33) return false;
    XPacket view = request.View();
    STPacketTimeInfo answer;
    // A timing answer that cannot be read returns false and leaves no journal line, just like a
    // request of another kind.
    if (!Wire::ReadRecord(view, answer)) return false;
    const std::string line = "timing answer " + std::to_string(answer.echoId) + " kind " +
                             std::to_string(answer.echoKind) + " sent " + std::to_string(answer.serverStamp);
    std::lock_guard<std::mutex> lock(m_Lock);
    m_Journal.push_back(line);
    return true;
}

// The fields are put in wire order straight into a body without command bytes, so nothing is
// skipped here as in ProgressRecordFrame.
Bytes ScriptedProgress::PromotionFrame() const {
    Bytes body;
    Put(body, m_Script.playerId);
    Put(body, m_Script.promotionLevel);
    Put(body, m_Script.promotionPortrait);
    Put(body, std::uint8_t{0});  // no effect
    return MakeFrame(3, 7, body);
}

bool ScriptedProgress::SendPromotion() {
    {
        // Test and set share one lock, so of two simultaneous calls only one sends. The flag is
        // set before sending, so later calls return false whatever the first Send returned.
        std::lock_guard<std::mutex> lock(m_Lock);
        if (m_bPromotionSent) return false;
        m_bPromotionSent = true;
    }
    // The experience message again after it: a run sees the promotion has
    // landed by its second gain line.
    Bytes batch = PromotionFrame();
    const Bytes experience =
        ProgressRecordFrame(3, 55, STExpUpdateInfo{m_Script.experience, m_Script.gained, m_Script.bonus});
    batch.insert(batch.end(), experience.begin(), experience.end());
    return m_Server.Send(batch);
}

std::vector<std::string> ScriptedProgress::GetJournal() const {
    std::lock_guard<std::mutex> lock(m_Lock);
    return m_Journal;
}

}  // namespace qmloop
