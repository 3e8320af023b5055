/*
 * Builds the frames of a finished maze run and sends them as one batch, then repeats the directing
 * frame on a timer. MazeFrames and DirectingFrame derive their bytes from the script alone and
 * need no lock; Start joins them and records the time and a count of 1. Tick, polled by the
 * caller, uses both to decide when the next repeat is due, and does nothing before Start has run.
 * m_Lock guards that time and count and is released before sending.
 */
#include "ScriptedMaze.h"

#include <memory>

#include "Network/Records/ItemRecordLayouts.h"
#include "Network/Records/MazeProgressRecordLayouts.h"
#include "Network/Records/MazeResultRecordLayouts.h"
#include "Network/Records/StateRecordLayouts.h"
#include "Network/Records/ValueBodyLayouts.h"
#include "ScriptedLogin.h"

namespace qmloop {

namespace {

template <class R>
Bytes MazeRecordFrame(std::uint8_t subCmd, const R& record) {
    constexpr std::uint8_t kMazeMain = 17;
    return ScriptedLogin::RecordFrame(kMazeMain, subCmd, record);
}

constexpr std::uint8_t kMazeKeysMain = 8, kMazeKeysCreated = 6;
constexpr std::uint8_t kMazeGateMain = 4, kMazeGateEnable = 10, kMazePortalEnable = 9;
constexpr std::uint8_t kMazeKeysBag = 2;
constexpr std::int64_t kMazeKeysSerial = 41;

STMazeInteraction MazeInteractionState(std::uint32_t box, std::uint8_t visible, std::uint8_t usable) {
    STMazeInteraction state;
    state.interactionKind = visible;
    // The value stays 1 for each state; callers choose the box and the two flags.
    state.interactionState = usable;
    state.interactionId = box;
    state.interactionValue = 1;
    return state;
}

STMazeRankRow MazeMember(std::uint32_t id, const wchar_t* name, std::uint32_t score) {
    STMazeRankRow member;
    member.grade = 1;
    member.objectId = id;
    member.name = name;
    member.score = score;
    return member;
}

}  // namespace

ScriptedMaze::ScriptedMaze(LoopbackServer& server) : ScriptedMaze(server, Script{}) {}

ScriptedMaze::ScriptedMaze(LoopbackServer& server, Script script) : m_Server(server), m_Script(script) {}

// The order of the pushes is the order on the wire. Each call builds the frames anew, so the list
// can be read without sending anything.
std::vector<Bytes> ScriptedMaze::MazeFrames() const {
    const Script& s = m_Script;
    std::vector<Bytes> frames;
    frames.push_back(MazeRecordFrame(84, STMazeGateOpen{0, {s.gate}}));
    frames.push_back(MazeRecordFrame(83, STMazeBoxIdList{{s.bossSector}}));
    frames.push_back(MazeRecordFrame(85, STMazePortalEnable{{s.openPortal, s.episodePortal}, {}}));
    frames.push_back(MazeRecordFrame(81, STMazeNotice{1, 0, 0.0f}));
    frames.push_back(MazeRecordFrame(81, STMazeNotice{2, 1, 0.0f}));
    frames.push_back(MazeRecordFrame(81, STMazeNotice{21, 0, 600.0f}));
    frames.push_back(MazeRecordFrame(81, STMazeNotice{61, 1311, 300.0f}));
    frames.push_back(MazeRecordFrame(81, STMazeNotice{71, 0, 0.5f}));
    frames.push_back(MazeRecordFrame(56, STMazeTimerNotice{0, 1312, 120.0f, 15.0f}));
    frames.push_back(MazeRecordFrame(89, STMazeUnityPoint{3, 7}));
    frames.push_back(MazeRecordFrame(82, STMazeSectorClear{s.bossSector, 1}));
    frames.push_back(MazeRecordFrame(127, STValueBody<std::uint32_t>{s.luaBox}));
    frames.push_back(MazeRecordFrame(103, STMazeEscortStatus{s.escortPoint, 1}));
    frames.push_back(MazeRecordFrame(103, STMazeEscortStatus{s.escortPoint, 3}));
    STMazeInteractionList states;
    // One and the same state goes out in three forms: in a list (86), on its own (87) and inside a
    // run result (120).
    states.interactions = {MazeInteractionState(s.interactionBox, 1, 1)};
    frames.push_back(MazeRecordFrame(86, states));
    frames.push_back(MazeRecordFrame(87, MazeInteractionState(s.interactionBox, 1, 1)));
    frames.push_back(MazeRecordFrame(120, STMazeInteractionRun{0, MazeInteractionState(s.interactionBox, 1, 1)}));
    frames.push_back(MazeRecordFrame(99, STMazeWarpInSector{s.warpX, s.warpY, s.warpZ, s.warpYaw}));
    STMazeReward reward;
    reward.clearTime = s.clearTenths;
    reward.points[1] = s.experience;
    // The keys' frame is pushed here, before the reward frame, so the client holds the keys when
    // the offers that cost them arrive. By default 10 keys pay for offer A (4) or offer B (7), but
    // not for both, which would take 11.
    if (s.resultRound) {
        STItemInfo keys;
        keys.itemId = s.keyItem;
        keys.serial = kMazeKeysSerial;
        keys.count = s.keyCount;
        keys.durability = 100;
        STItemInfoList created;
        created.items = {STItemSlotInfo{STItemPos{kMazeKeysBag, 0}, keys}};
        frames.push_back(ScriptedLogin::RecordFrame(kMazeKeysMain, kMazeKeysCreated, created));
        reward.offerA.costItemId = static_cast<std::uint32_t>(s.keyItem);
        reward.offerA.costCount = s.offerACost;
        reward.offerA.rewardItemId = s.offerAReward;
        reward.offerA.rewardCount = s.offerARewardCount;
        reward.offerB.costItemId = static_cast<std::uint32_t>(s.keyItem);
        reward.offerB.costCount = s.offerBCost;
        reward.offerB.rewardItemId = s.offerBReward;
        reward.offerB.rewardCount = s.offerBRewardCount;
        // The array counts from 0, so index 1 is the box's slot 2 and index 4 its slot 5.
        reward.bonusItems[1] = {s.bonusSlot2, 1, 0};
        reward.bonusItems[4] = {s.bonusSlot5, 2, 0};
        reward.hiddenQuestItemId = s.hiddenQuestItem;
        reward.hiddenQuestKind = 1;
    }
    // The reward is sent in either case; without a result round it carries just the clear time and
    // points[1], with no offers set here.
    frames.push_back(MazeRecordFrame(117, reward));
    STMazeRankEntry members;
    members.members = {MazeMember(s.playerId, L"Hero", 900)};
    frames.push_back(MazeRecordFrame(118, members));
    // The force's result rows: the same member.
    frames.push_back(MazeRecordFrame(115, members));
    // The maze's group record now lists the maze.
    STMazeClearInfo clears;
    clears.entries = {STIdValueList{s.mazeGroup, {s.mazeId}}};
    frames.push_back(MazeRecordFrame(100, clears));
    // The exit gate: id, enabled, exit portal, a trailing value.
    if (s.resultRound) {
        Bytes gate;
        // The body is written by hand with the id in little-endian order: gate 61 becomes 3D 00 00
        // 00, followed by the six bytes below, ten in all.
        for (int i = 0; i < 4; ++i) gate.push_back(static_cast<std::uint8_t>(s.exitGate >> (8 * i)));
        gate.insert(gate.end(), {1, 1, 0, 0, 0, 0});
        frames.push_back(MakeFrame(kMazeGateMain, kMazeGateEnable, gate));
        // The exit portal: id, enabled, exit portal.
        Bytes portal;
        // Same byte order as the gate, with a shorter tail: portal 32 gives 20 00 00 00 01 01.
        for (int i = 0; i < 4; ++i) portal.push_back(static_cast<std::uint8_t>(s.exitPortal >> (8 * i)));
        portal.insert(portal.end(), {1, 1});
        frames.push_back(MakeFrame(kMazeGateMain, kMazePortalEnable, portal));
    }
    return frames;
}

Bytes ScriptedMaze::DirectingFrame() const {
    return MazeRecordFrame(52, STMazeTwoValues{m_Script.directingBox, m_Script.playerId});
}

bool ScriptedMaze::Start() {
    Bytes batch;
    for (const Bytes& frame : MazeFrames()) batch.insert(batch.end(), frame.begin(), frame.end());
    const Bytes directing = DirectingFrame();
    // The directing frame goes last in the batch and is the first of the directingStarts, hence
    // the count of 1 below.
    batch.insert(batch.end(), directing.begin(), directing.end());
    {
        // Time and count are set before the send, so the spacing runs from here. The count stands
        // even if Send returns false, and calling Start again begins a new series.
        std::lock_guard<std::mutex> lock(m_Lock);
        m_StartedAt = std::chrono::steady_clock::now();
        m_DirectingSent = 1;
    }
    return m_Server.Send(batch);
}

bool ScriptedMaze::Tick() {
    {
        std::lock_guard<std::mutex> lock(m_Lock);
        // Zero means Start has not run. With directingStarts at 3, Tick sends twice and then stays
        // quiet; with 1 or less it sends nothing.
        if (m_DirectingSent == 0 || m_DirectingSent >= m_Script.directingStarts) return false;
        // Due times are counted from Start and not from the previous send, so a late call does not
        // push back the rest: 1500 ms for the second, 3000 ms for the third. One call sends at
        // most one frame, so after a long pause two calls in a row may both send.
        const auto due = m_StartedAt + std::chrono::milliseconds(m_Script.directingSpacingMs * m_DirectingSent);
        if (std::chrono::steady_clock::now() < due) return false;
        // Counting under the lock, before the send, keeps two callers from sending the same
        // repeat. A failed send is counted too, and Tick then returns false.
        ++m_DirectingSent;
    }
    return m_Server.Send(DirectingFrame());
}

int ScriptedMaze::GetDirectingSent() const {
    std::lock_guard<std::mutex> lock(m_Lock);
    return m_DirectingSent;
}

}  // namespace qmloop
