// The play scene's receive table and dispatch, its system and limit-count
// handlers, and the deferred-packet manager's passes on a hand-driven clock.
#include <gtest/gtest.h>

#include <set>
#include <span>
#include <string>
#include <vector>

#include "GameObject/MyPlayer/CMyPlayer.h"
#include "GameObject/Registry/CObjectMng.h"
#include "GamePlugin/CDebugLog.h"
#include "Manager/CAsyncPacketProcessManager.h"
#include "Manager/CServerOptionManager.h"
#include "Manager/CSharePointManager.h"
#include "Network/CPacketParser.h"
#include "Network/Commands/CommandTable.h"
#include "Network/RemoteSnapshot.h"
#include "NetworkTestUtil.h"
#include "Scene/PlayScene.h"
#include "Support/ScopedWorld.h"
#include "Win32/Time.h"

namespace {

using namespace nettest;

// Feeds handmade messages to the socket's packet entry point, without a network, and checks what
// the play scene and the deferral manager make of them. Send builds a frame and passes it to
// OnPacket, which runs the registered observers before it returns. Effects are read back from the
// managers, the player, the socket or the log. Most of these objects are shared by the whole
// process, so tests clear them first and the fixtures detach whatever they attached. The deferral
// tests use an observer of their own in place of the scene and a clock moved by hand.
struct Message {
    Bytes frame;
    // Points into frame, so frame must stay declared first to be filled by the time the view is
    // built.
    XPacket view;
    explicit Message(std::uint8_t mainCmd, std::uint8_t subCmd, const Bytes& fields = {})
        : frame(FrameWithFields(fields, mainCmd, subCmd)), view(std::span<const std::uint8_t>(frame)) {}
};

// Counts lines and not occurrences: a line that holds the needle twice adds one.
int CountLines(const std::string& needle) {
    int count = 0;
    for (const auto& line : CDebugLog::GetHistory()) count += line.find(needle) != std::string::npos ? 1 : 0;
    return count;
}

// Sees whether a message is still in the holder after the scenes before it.
class LaterScene : public RemoteSnapshotObserver {
public:
    bool Notify(IRemoteSnapshot& snapshot, std::uint8_t, const STNotifyArgs&) override {
        // Only looks at the holder and takes nothing out, so it does not change what it observes.
        seen.push_back(snapshot.GetCurrent() != nullptr);
        return true;
    }
    std::vector<bool> seen;
};

class PlaySceneReceive : public ::testing::Test {
protected:
    // The level is set to 0 so that the lines the tests look for are written, and the old one is
    // kept for TearDown.
    void SetUp() override {
        CDebugLog::ClearAll();
        previousLevel = CDebugLog::GetNormalLogLv();
        CDebugLog::SetNormalLogLv(0);
    }
    void TearDown() override {
        CDebugLog::SetNormalLogLv(previousLevel);
        // The managers are objects of the test or its fixture and are about to be destroyed; the
        // global pointer and the parser would otherwise keep their addresses.
        g_pAsyncPacketProcessManager = nullptr;
        parser.SetPacketDeferral(nullptr);
    }
    void Send(std::uint8_t mainCmd, std::uint8_t subCmd, const Bytes& fields = {}) {
        // The message lives only until this call returns, so a packet that is deferred has to own
        // its bytes by then.
        Message m(mainCmd, subCmd, fields);
        socket.OnPacket(m.view);
    }

    int previousLevel = 0;
    RemoteSnapshot& snapshot = RemoteSnapshot::GetInstance();
    CPacketParser& parser = CPacketParser::GetInstance();
    CQMSocket& socket = parser.GetSocket();
};

// ------------------------------------------------------------------ the table

TEST_F(PlaySceneReceive, TheRegisteredKeysAreExactlyTheCatalogueRowsFlaggedForThePlayScene) {
    // Comparing two sets finds a missing handler as well as one too many, whatever the order of
    // the rows.
    std::set<std::uint16_t> expected, registered;
    for (const STCommandInfo& info : CommandTable::kCommands) {
        if (info.IsHandledBy(eCommandHandler_PlayScene)) expected.insert(MakeReceiveKey(info.cmd));
    }
    for (const auto& entry : PlayScene::GetReceiveTable()) registered.insert(entry.key);
    EXPECT_EQ(registered, expected);
    // The fixed number notices a change made to the catalogue and the table alike, which the
    // comparison above would accept.
    EXPECT_EQ(registered.size(), 675u);
}

TEST_F(PlaySceneReceive, IgnoredKeysCountAsHandledWithoutALogLine) {
    PlayScene scene;
    CAsyncPacketProcessManager manager;
    g_pAsyncPacketProcessManager = &manager;
    const std::pair<int, int> ignored[] = {{3, 67}, {6, 120}, {17, 36}, {18, 19}, {46, 4}, {46, 17}, {46, 19}, {46, 32}};
    for (auto [mainCmd, subCmd] : ignored) {
        SCOPED_TRACE(std::to_string(mainCmd) + "_" + std::to_string(subCmd));
        // Ignored keys do have a table entry, a shared function that does nothing. That is what
        // sets them apart from unknown keys, which are logged.
        EXPECT_EQ(PlayScene::FindReceiveFunction(MakeReceiveKey(mainCmd, subCmd)), &PlayScene::EmptyMethod1Arg);
        // The counter and the flag carry over from the previous round, so both are reset before
        // each message.
        socket.m_nPacketCount[0] = 0;
        manager.Process(0.0f);  // clears the skip flag
        CDebugLog::ClearAll();
        Send(static_cast<std::uint8_t>(mainCmd), static_cast<std::uint8_t>(subCmd), Hex("01 02 03"));
        EXPECT_EQ(socket.m_nPacketCount[0], 2);  // the hook's count and the play scene's
        // An ignored message still counts as a dispatch and makes the manager leave its queue
        // alone for this frame.
        EXPECT_TRUE(manager.IsSkippingThisFrame());
        EXPECT_TRUE(CDebugLog::GetHistory().empty());
    }
}

TEST_F(PlaySceneReceive, AnUnknownKeyIsLoggedOnceTheLocalMoveNotAtAll) {
    PlayScene scene;
    // 200_7 has no entry in the receive table; the line names the main and the sub command.
    Send(200, 7);
    EXPECT_EQ(CountLines("PlayScene::Notify : Cannot find receive function!!! (200_7)"), 1);
    CDebugLog::ClearAll();
    // The local move is not reported as missing even with an empty body; the next test shows what
    // it does with a full one.
    Send(5, 1);
    EXPECT_EQ(CountLines("Cannot find receive function"), 0);
}

TEST_F(PlaySceneReceive, ALocalMoveGivesItsMoverTheDestination) {
    qmtest::ScopedWorld world(0);
    CMyPlayer* me = new CMyPlayer();
    me->AddRef();
    me->SetID(77);
    // The message names its mover by id, so the player has to be known to the registry under 77
    // before it is sent.
    world.Registry().SetMyPlayer(me);
    PlayScene scene;
    // Mover 77, start (0, 0, 0), yaw 0, destination (100, 200), running.
    Send(5, 1, Hex("4D 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 "
                   "00 00 C8 42 00 00 48 43 01 00 00 00 00 00 00 16 43 00 00"));
    // In the bytes above, 00 00 C8 42 is the float 100.0 and 00 00 48 43 is 200.0, low byte first.
    EXPECT_FLOAT_EQ(me->GetMoveTarget().x, 100.0f);
    EXPECT_FLOAT_EQ(me->GetMoveTarget().y, 200.0f);
    EXPECT_TRUE(me->IsStatus(CMoverEx::ST_RUN));
    EXPECT_TRUE(me->IsMoving());
    // A short one changes nothing (the record reader reports it).
    CDebugLog::ClearAll();
    Send(5, 1, Hex("4D 00 00 00 01"));
    // Still the target of the first message: a body of five bytes ends before the destination.
    EXPECT_FLOAT_EQ(me->GetMoveTarget().x, 100.0f);
    EXPECT_EQ(CountLines("Cannot find receive function"), 0);
}

TEST_F(PlaySceneReceive, AScenNotifiedAfterThePlaySceneFindsAnEmptyHolder) {
    PlayScene scene;
    LaterScene later;
    // Added after the scene was built, so it is told about each message second and sees what the
    // scene left behind.
    snapshot.AddObserver(&later);
    Send(4, 4, Bytes(16));  // handled: taken out of the holder
    Send(200, 1);           // no handler: taken out all the same
    // The observer is a local variable while the snapshot lives on, so it must be removed before
    // the test ends.
    snapshot.RemoveObserver(&later);
    EXPECT_EQ(later.seen, (std::vector<bool>{false, false}));
}

TEST_F(PlaySceneReceive, ANotWrittenHandlerLogsItsName) {
    PlayScene scene;
    Send(9, 1);
    const auto handler = PlayScene::FindReceiveFunction(MakeReceiveKey(9, 1));
    // The key does have a function, so the line counted below comes from a registered handler and
    // not from the fallback for unknown keys.
    ASSERT_NE(handler, nullptr);
    EXPECT_EQ(CountLines("receive_eSUB_CMD_SHOP_"), 1);
}

// ----------------------------------------------------------- system messages

TEST_F(PlaySceneReceive, ServerOptionsAreLoggedWordByWordAndStored) {
    PlayScene scene;
    CServerOptionManager& options = CServerOptionManager::GetInstance();
    options.Clear();
    options.Reset();
    Send(1, 7, Bytes(15, 0));
    std::string words;
    // Fifteen option bytes give fifteen words, each followed by a space, the last one included.
    for (int i = 0; i < 15; ++i) words += "false ";
    EXPECT_TRUE(LogContains("receive_eSUB_CMD_SYSTEM_SERVER_OPTION_UPDATE " + words));
    EXPECT_TRUE(options.IsLoaded());
    for (int i = 0; i < 15; ++i) EXPECT_EQ(options.GetOption(i), 0) << i;
    Bytes flags(15, 0);
    flags[4] = 1;
    // Any byte value is kept as it is: 7 comes back as 7 and is not reduced to 1.
    flags[14] = 7;
    Send(1, 7, flags);
    EXPECT_EQ(options.GetOption(4), 1);
    EXPECT_EQ(options.GetOption(14), 7);
    EXPECT_EQ(options.GetOption(3), 0);
    // An index outside the options reads as 0, the same as an option that is off.
    EXPECT_EQ(options.GetOption(99), 0);
    // Too short: nothing applied, one line.
    CDebugLog::ClearAll();
    // One byte short and filled with ones, so applying even a part of it would turn option 0 on.
    // Option 4 is still 1 from the message before.
    Send(1, 7, Bytes(14, 1));
    EXPECT_EQ(options.GetOption(0), 0);
    EXPECT_EQ(options.GetOption(4), 1);
    EXPECT_EQ(CountLines("unreadable body"), 1);
    options.Clear();
}

// The connection's own messages: a keep-alive is answered at once, a ping's
// echo gives the round trip, the version is kept by the socket, and a body
// too short changes none of them.
TEST_F(PlaySceneReceive, KeepAliveLatencyAndVersionFollowTheServer) {
    PlayScene scene;
    socket.m_SentRequests.clear();
    Send(1, 5, Hex("2A 00 00 00"));
    ASSERT_EQ(socket.m_SentRequests.size(), 1u);
    // The answer goes out under the same pair of commands as the request.
    EXPECT_EQ(socket.m_SentRequests[0], (std::pair<std::uint8_t, std::uint8_t>{1, 5}));
    Send(1, 5, Hex("2A 00"));
    EXPECT_EQ(socket.m_SentRequests.size(), 1u) << "an unreadable keep-alive is not answered";

    socket.SetRoundTripTime(0);
    // A tick taken 40 ms ago plays the server's echo, so the measured trip is at least 40 plus the
    // time the test itself takes.
    const std::uint64_t sent = GetTickCount64() - 40;
    Bytes tick(8);
    // The tick goes out as eight bytes, lowest first; i = 0 gives bits 0 to 7.
    for (int i = 0; i < 8; ++i) tick[i] = static_cast<std::uint8_t>(sent >> (8 * i));
    Send(1, 6, tick);
    EXPECT_GE(socket.GetRoundTripTime(), 40u);
    // A generous upper bound, which still notices a tick whose bytes were put together in the
    // wrong order.
    EXPECT_LT(socket.GetRoundTripTime(), 60000u);
    // A tick from the future counts as no delay.
    Bytes future(8, 0xFF);
    // With the top byte 7F the tick is the largest positive signed 64-bit number, far ahead of the
    // clock. An unsigned difference would wrap to a huge delay instead of 0.
    future[7] = 0x7F;
    Send(1, 6, future);
    EXPECT_EQ(socket.GetRoundTripTime(), 0u);

    Send(4, 4, Hex("01 00 00 00 02 00 00 00 03 00 00 00 04 00 00 00"));
    std::int32_t version[4] = {};
    socket.GetWorldVersionInfo(version);
    EXPECT_EQ(version[0], 1);
    EXPECT_EQ(version[3], 4);
    // Only the first of four numbers. Had it been applied as far as it goes, version[0] would be
    // 9.
    Send(4, 4, Hex("09 00 00 00"));
    socket.GetWorldVersionInfo(version);
    EXPECT_EQ(version[0], 1) << "a short version changes nothing";
    EXPECT_EQ(version[3], 4);
}

TEST_F(PlaySceneReceive, SystemEventsAreKeptById) {
    PlayScene scene;
    // The first number, 7, is the id and the second, 2A, is the value 42.
    Send(1, 9, Hex("07 00 00 00 2A 00 00 00"));
    EXPECT_EQ(scene.GetSystemEventValue(7), 42u);
    EXPECT_EQ(scene.GetSystemEventValue(8), 0u) << "an id the server never sent";
}

TEST_F(PlaySceneReceive, MazeLimitCountsFollowTheServer) {
    qmtest::ScopedWorld world(0);
    CMyPlayer* me = new CMyPlayer();
    me->AddRef();
    me->SetID(77);
    world.Registry().SetMyPlayer(me);
    PlayScene scene;
    CSharePointManager& counts = CSharePointManager::GetInstance();
    counts.Init();
    // Update: value, state 1, two entries (maze 5: 2/3, maze 6: 1/1).
    Send(4, 69, Hex("00 00 00 00 01 02 05 00 02 03 06 00 01 01"));
    // Each entry takes four bytes, a 16-bit maze id, the count and the extra count, so 05 00 02 03
    // is maze 5 with 2 and 3.
    ASSERT_EQ(counts.GetEnterLimits().count(5), 1u);
    EXPECT_EQ(counts.GetEnterCount(5), 2);
    EXPECT_EQ(counts.GetEnterExtraCount(5), 3);
    EXPECT_EQ(counts.GetEnterExtraCount(6), 1);
    // A reset for another player's id changes nothing; the own id resets
    // the counts and keeps the extra counts.
    Send(4, 68, Hex("4E 00 00 00"));
    EXPECT_EQ(counts.GetEnterCount(5), 2);
    Send(4, 68, Hex("4D 00 00 00"));
    EXPECT_EQ(counts.GetEnterCount(5), 0);
    EXPECT_EQ(counts.GetEnterCount(6), 0);
    EXPECT_EQ(counts.GetEnterExtraCount(6), 1);
    // Group load: group 9 (count 4, extra 5) with member 5.
    const Bytes group = Hex("00 00 00 00 00 00 00 00 00 01 00 09 00 09 00 04 05 00 00 00 00 00 00 00 00 00 01 00 "
                            "05 00 02 03");
    Send(4, 70, group);
    ASSERT_EQ(counts.GetEnterLimitGroups().count(9), 1u);
    EXPECT_EQ(counts.GetEnterLimitGroups().at(9).count, 4);
    EXPECT_EQ(counts.GetEnterLimitGroups().at(9).extraCount, 5);
    // The member entry has the same four bytes as in the update, 05 00 02 03, nested inside the
    // entry of group 9.
    EXPECT_EQ(counts.GetEnterLimitGroups().at(9).members.at(5).extraCount, 3);
    // Group reset of key 9 erases the group.
    Send(4, 71, Hex("00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 01 00 09 00"));
    EXPECT_EQ(counts.GetEnterLimitGroups().count(9), 0u);
    // Reward load uses the same list; a damaged body applies nothing.
    Send(4, 73, group);
    EXPECT_EQ(counts.GetRewardLimits().count(9), 1u);
    EXPECT_EQ(counts.GetRewardCount(9), 4);
    EXPECT_EQ(counts.GetRewardExtraCount(9), 5);
    // The four bytes end before the list begins. The earlier entry remains, so the old limits are
    // not cleared ahead of reading the new ones.
    Send(4, 73, Hex("00 00 00 00"));
    EXPECT_EQ(counts.GetRewardLimits().count(9), 1u);
    EXPECT_TRUE(LogContains("receive_eSUB_CMD_MAZE_REWARD_LIMIT_COUNT_LOAD : unreadable body"));
    // Asking for an id that was never loaded gives 0.
    EXPECT_EQ(counts.GetRewardCount(10), 0);
    counts.Init();
    // The registry lets go of the player before the reference is released, so it does not keep a
    // pointer to an object that may be gone.
    world.Registry().SetMyPlayer(nullptr);
    me->Release();
}

// ------------------------------------------------------------ deferred packets

class DeferredPasses : public PlaySceneReceive {
protected:
    void SetUp() override {
        PlaySceneReceive::SetUp();
        // With the manual clock a pass takes exactly as long as the recorder says, which makes the
        // time budget testable without waiting.
        Win32Clock::SetManual(true);
        Win32Clock::SetMilliseconds(1000);
        g_pAsyncPacketProcessManager = &manager;
        parser.SetPacketDeferral(&manager);
        manager.SetSwitch(true);
        snapshot.AddObserver(&recorder);
    }
    void TearDown() override {
        // Removed while the recorder still exists; the base class then clears the two places that
        // point at the manager.
        snapshot.RemoveObserver(&recorder);
        Win32Clock::SetManual(false);
        PlaySceneReceive::TearDown();
    }
    // Sees each handed-back message (its first field) and spends the time
    // the test gives it.
    class Recorder : public RemoteSnapshotObserver {
    public:
        bool Notify(IRemoteSnapshot& snapshot, std::uint8_t, const STNotifyArgs&) override {
            // Takes the packet out of the holder as a handler would; with nothing there the
            // message counts as not handled.
            XPacket* packet = snapshot.TakeCurrent();
            if (!packet) return false;
            order.push_back(packet->Read<std::int32_t>());
            // Moving the clock inside Notify makes the time pass between the manager's readings,
            // as if the handling itself had been slow.
            Win32Clock::AdvanceMilliseconds(costMs);
            return true;
        }
        std::vector<int> order;
        DWORD costMs = 0;
    } recorder;
    void SendNumbered(int number) {
        Bytes fields(4);
        std::memcpy(fields.data(), &number, 4);
        // 23_17 is a message that the manager may defer. The number is its first field, which the
        // recorder reads back to show the order.
        Send(23, 17, fields);
    }
    CAsyncPacketProcessManager manager;
};

TEST_F(DeferredPasses, InADistrictTheMessageIsHandledAtOnce) {
    // World 0 is the district of the test's name; the other tests use 1, where the same message is
    // queued.
    qmtest::ScopedWorld world(0);
    SendNumbered(1);
    EXPECT_EQ(recorder.order, std::vector<int>{1});
    EXPECT_EQ(manager.GetQueuedCount(), 0);
    EXPECT_EQ(CountLines("Push Async"), 0);
}

TEST_F(DeferredPasses, SwitchedOffNothingIsDeferredOrLogged) {
    // In this world the message would be queued if the switch were on, so only the switch explains
    // the result.
    qmtest::ScopedWorld world(1);
    manager.SetSwitch(false);
    SendNumbered(1);
    EXPECT_EQ(recorder.order, std::vector<int>{1});
    EXPECT_EQ(CountLines("Push Async"), 0);
}

TEST_F(DeferredPasses, ASlowPacketEndsThePassAndOrderHoldsAcrossPasses) {
    qmtest::ScopedWorld world(1);
    for (int i = 1; i <= 4; ++i) SendNumbered(i);
    ASSERT_EQ(manager.GetQueuedCount(), 4);
    EXPECT_EQ(CountLines("Push Async - receive_eSUB_CMD_MONSTER_DIE : Async"), 4);
    recorder.costMs = 3;  // each packet alone spends the 2 ms budget
    // The first packet brings the pass to 3 ms, past the budget, so the other three stay queued. A
    // packet in progress is always finished, which means that even slow ones move the queue on by
    // one per pass.
    manager.Process(0.016f);
    EXPECT_EQ(recorder.order, std::vector<int>{1});
    EXPECT_EQ(manager.GetProcessedCount(), 1);
    EXPECT_EQ(manager.GetQueuedAtPassStart(), 4);
    recorder.costMs = 0;  // fast packets: the rest in one pass
    manager.Process(0.016f);
    EXPECT_EQ(recorder.order, (std::vector<int>{1, 2, 3, 4}));
    EXPECT_EQ(manager.GetProcessedCount(), 3);
    // The count is taken at the start of the pass, before any packet is handled: 4 - 1 = 3.
    EXPECT_EQ(manager.GetQueuedAtPassStart(), 3);
    // No pass was logged: the shortest pass is still the start value.
    EXPECT_EQ(CountLines("CAsyncPacket::Process - Count"), 0);
    // Passes of 3 ms and 0 ms are too short to be logged, and only a logged pass enters this
    // statistic.
    EXPECT_EQ(manager.GetShortestPassMs(), CAsyncPacketProcessManager::kNoPassYetMs);
}

TEST_F(DeferredPasses, AFrameThatDispatchedLeavesTheQueueAlone) {
    qmtest::ScopedWorld world(1);
    SendNumbered(1);
    manager.SetSkipThisFrame();
    // Clears the flag but handles nothing, so the queue waits one frame at most for each dispatch.
    manager.Process(0.016f);
    EXPECT_TRUE(recorder.order.empty());
    EXPECT_FALSE(manager.IsSkippingThisFrame());
    manager.Process(0.016f);
    EXPECT_EQ(recorder.order, std::vector<int>{1});
}

TEST_F(DeferredPasses, APassOverFiftyMillisecondsIsLoggedWithoutTheVerboseSwitch) {
    qmtest::ScopedWorld world(1);
    SendNumbered(1);
    // Just above the limit of 50 ms; the log line shows it in seconds as 0.051.
    recorder.costMs = 51;
    manager.Process(0.016f);
    EXPECT_EQ(CountLines("CAsyncPacket::Process - Count : 1/1, Total Work time : 0.051"), 1);
    EXPECT_EQ(manager.GetLongestPassMs(), 51u);
    // A single pass was logged, so it is the longest and the shortest at once.
    EXPECT_EQ(manager.GetShortestPassMs(), 51u);
    EXPECT_EQ(manager.GetLogIntervalMs(), 0u);
}

TEST_F(DeferredPasses, VerboseLinesNameTheListLengthAndEachPass) {
    qmtest::ScopedWorld world(1);
    manager.SetVerboseLog(true);
    SendNumbered(1);
    SendNumbered(2);
    // The length is taken after the message was added, so the second one reports 2.
    EXPECT_TRUE(LogContains("Push Async - receive_eSUB_CMD_MONSTER_DIE : Async 23_17 list cnt(2)"));
    manager.Process(0.016f);
    EXPECT_TRUE(LogContains("AsyncPacket::Process - Begin : count 2, 1st pkt - main(23) sub(17)"));
    // The pass took 0 ms and would stay silent without the verbose switch.
    EXPECT_TRUE(LogContains("CAsyncPacket::Process - Count : 2/2, Total Work time : 0.000"));
}

TEST_F(DeferredPasses, ProcessAllNowEmptiesTheQueueInOrderAndAnEmptyQueueLogsNothing) {
    qmtest::ScopedWorld world(1);
    manager.ProcessAllNow();
    EXPECT_TRUE(CDebugLog::GetHistory().empty());
    // Each packet alone goes over the 2 ms budget of a normal pass, yet all three are handled in a
    // single call: ProcessAllNow does not stop for time.
    recorder.costMs = 5;
    for (int i = 1; i <= 3; ++i) SendNumbered(i);
    manager.ProcessAllNow();
    EXPECT_EQ(recorder.order, (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(manager.GetQueuedCount(), 0);
    EXPECT_TRUE(LogContains(
        "CAsyncPacketProcessManager::ProcessAllNow - Begin : packet count 3, 1st pkt - main(23) sub(17)"));
}

TEST_F(DeferredPasses, WithoutARegistryThePassOnlyClearsTheFlag) {
    qmtest::ScopedWorld world(1);
    SendNumbered(1);
    CObjectMng* registry = g_pObjectMng;
    g_pObjectMng = nullptr;
    // The flag is set so that the first pass has something to clear. The second runs without it
    // and must still leave the packet queued, because the registry is missing.
    manager.SetSkipThisFrame();
    manager.Process(0.016f);
    manager.Process(0.016f);
    EXPECT_TRUE(recorder.order.empty());
    // Put back before the world is torn down; the packet is still in the queue and the next pass
    // hands it over.
    g_pObjectMng = registry;
    manager.Process(0.016f);
    EXPECT_EQ(recorder.order, std::vector<int>{1});
}

}  // namespace
