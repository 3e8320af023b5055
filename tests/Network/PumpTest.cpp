// The receive pump and the fan-out: observers, error replies, the delayed
// local messages, the deferred-packet hand-over, the play scene's receive
// table and when the parser pumps.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <span>
#include <string>
#include <vector>

#include "GamePlugin/CDebugLog.h"
#include "Manager/CAsyncPacketProcessManager.h"
#include "Network/CMyPacketBuffer.h"
#include "Network/CPacketParser.h"
#include "Network/Commands/CommandIds.h"
#include "Network/RemoteSnapshot.h"
#include "Scene/LoadingScene.h"
#include "NetworkTestUtil.h"
#include "Scene/PlayScene.h"
#include "Support/ScopedWorld.h"
#include "TransportFixture.h"

namespace pump_test {

namespace {

using namespace nettest;

// An observer that writes what it sees into a shared journal.
class Probe : public RemoteSnapshotObserver {
public:
    Probe(std::string name, std::vector<std::string>& journal, bool takes = false)
        : m_Name(std::move(name)), m_Journal(journal), m_bTakes(takes) {}
    // Records the sub-command of the packet it gets, so an error reply 0x84 is journalled as
    // "error 132". A taking probe leaves the snapshot empty, and the probes after it write "error
    // none" instead.
    void OnServerError(IRemoteSnapshot& snapshot, std::uint16_t code) override {
        XPacket* packet = m_bTakes ? snapshot.TakeCurrent() : snapshot.GetCurrent();
        m_Journal.push_back(m_Name + " error " + (packet ? std::to_string(packet->GetSubCmd()) : "none"));
    }
    // The numbers come from the arguments and not from the packet, so the entry still names the
    // message when an earlier observer has taken it. The suffix " none" is what marks that case.
    bool Notify(IRemoteSnapshot& snapshot, std::uint8_t mainCmd, const STNotifyArgs& args) override {
        XPacket* packet = m_bTakes ? snapshot.TakeCurrent() : snapshot.GetCurrent();
        m_Journal.push_back(m_Name + " " + std::to_string(mainCmd) + "," + std::to_string(args.sub) +
                            (packet ? "" : " none"));
        return true;
    }

private:
    std::string m_Name;
    // Shared by reference between the probes of a test, so the order of the entries is the order
    // in which the observers were called. The journal must outlive the probe.
    std::vector<std::string>& m_Journal;
    bool m_bTakes;
};

// A received message as the pump hands it on.
struct Message {
    // Must stay declared before view: members are initialised in declaration order, and view is
    // built from a span over these bytes.
    Bytes frame;
    XPacket view;
    explicit Message(std::uint8_t mainCmd, std::uint8_t subCmd, const Bytes& fields = {})
        : frame(FrameWithFields(fields, mainCmd, subCmd)), view(std::span<const std::uint8_t>(frame)) {}
};

class Pump : public ::testing::Test {
protected:
    // The log outlives a single test, so it is emptied first. Otherwise a LogContains check could
    // match a line from an earlier test.
    void SetUp() override { CDebugLog::ClearAll(); }
    // The snapshot and the parser are singletons, so whatever a test changes on them is put back
    // here for the next one. A deferral manager is a local of the test body and is already gone at
    // this point, which is why both pointers to it are reset. One removal is made for each entry
    // in probes, so a test that registers a probe a second time has to take out the extra
    // registration itself.
    void TearDown() override {
        for (Probe* p : probes) snapshot.RemoveObserver(p);
        g_pAsyncPacketProcessManager = nullptr;
        parser.SetPacketDeferral(nullptr);
        parser.m_iWorldEntered = 0;
        parser.SetPumpEnabled(true);
        parser.GetPacketBuffer().Clear();
    }
    // The probe lives on the heap, so the address given to the snapshot and the returned reference
    // stay valid when owned grows.
    Probe& Add(const std::string& name, bool takes = false) {
        owned.push_back(std::make_unique<Probe>(name, journal, takes));
        probes.push_back(owned.back().get());
        snapshot.AddObserver(probes.back());
        return *owned.back();
    }

    RemoteSnapshot& snapshot = RemoteSnapshot::GetInstance();
    CPacketParser& parser = CPacketParser::GetInstance();
    CQMSocket& socket = parser.GetSocket();
    std::vector<std::string> journal;
    // Keeps the probes alive until the fixture is destroyed, which is after TearDown has
    // unregistered them.
    std::vector<std::unique_ptr<Probe>> owned;
    // The probes that TearDown still has to unregister. Clearing it destroys nothing, since owned
    // holds the objects.
    std::vector<Probe*> probes;
};

// ---------------------------------------------------------------- fan-out

TEST_F(Pump, ObserversAreNotifiedInOrderAndRemovedByFirstOccurrence) {
    Probe& a = Add("a");
    Add("b");
    Probe& a2 = a;
    // The list doesn't filter duplicates: the same object registered twice is notified twice, once
    // at each of its places.
    snapshot.AddObserver(&a2);  // a twice
    Message m(3, 4);
    socket.OnPacket(m.view);
    EXPECT_EQ(journal, (std::vector<std::string>{"a 3,4", "b 3,4", "a 3,4"}));
    journal.clear();
    // Only the first of the two places goes, so b now comes before the remaining a. Had the last
    // one been removed, the journal would read a, b.
    snapshot.RemoveObserver(&a);
    Probe never("never", journal);
    // Removing an observer that was never added must leave the list as it is.
    snapshot.RemoveObserver(&never);
    socket.OnPacket(m.view);
    EXPECT_EQ(journal, (std::vector<std::string>{"b 3,4", "a 3,4"}));
    // No probe here takes the packet, so it is the fan-out itself that leaves the snapshot empty
    // when it is done.
    EXPECT_FALSE(snapshot.HasCurrent());
}

// An observer that leaves the fan-out while it is notified.
class Leaver : public Probe {
public:
    // Hands the journal to the base and keeps the snapshot, because it unregisters itself from
    // inside both callbacks. The base call comes first, so the entry shows that it was notified
    // before it left.
    Leaver(std::vector<std::string>& journal, RemoteSnapshot& snapshot) : Probe("leaver", journal), m_Snapshot(snapshot) {}
    void OnServerError(IRemoteSnapshot& s, std::uint16_t code) override {
        Probe::OnServerError(s, code);
        m_Snapshot.RemoveObserver(this);
    }
    bool Notify(IRemoteSnapshot& s, std::uint8_t mainCmd, const STNotifyArgs& args) override {
        Probe::Notify(s, mainCmd, args);
        m_Snapshot.RemoveObserver(this);
        return true;
    }

private:
    RemoteSnapshot& m_Snapshot;
};

TEST_F(Pump, AnObserverThatLeavesWhileNotifiedDoesNotMakeTheNextOneMissTheMessage) {
    // Error replies and notifications reach observers through different operations, so leaving in
    // mid-walk is tried on both.
    for (const bool error : {false, true}) {
        SCOPED_TRACE(error ? "error reply" : "notification");
        journal.clear();
        Add("a");
        Leaver leaver(journal, snapshot);
        snapshot.AddObserver(&leaver);
        Add("b");
        // 0x84 is 4 with the top bit set. It arrives through OnServerError and is journalled as
        // 132, while the plain 4 arrives through Notify.
        Message m(3, error ? 0x84 : 4);
        socket.OnPacket(m.view);
        const std::string what = error ? " error 132" : " 3,4";
        // If a removal shifted the list under a running walk, b would slide into the leaver's
        // place and be stepped over. Its entry here shows that it is not.
        EXPECT_EQ(journal, (std::vector<std::string>{"a" + what, "leaver" + what, "b" + what}));
        // The second pass needs a list without the probes of the first. The leaver has removed
        // itself already, and clearing probes keeps TearDown from removing these again.
        for (Probe* p : probes) snapshot.RemoveObserver(p);
        probes.clear();
    }
}

TEST_F(Pump, ErrorReplyReachesOnlyTheErrorOperationAndTheFirstTakerHasIt) {
    Add("first", true);
    Add("second", true);
    Message reply(8, 0x85, Hex("34 12"));
    socket.OnPacket(reply.view);
    // 133 is 0x85. There is no "8,133" entry, so Notify was not called for the reply, and "none"
    // shows that the second probe found nothing after the first had taken the packet.
    EXPECT_EQ(journal, (std::vector<std::string>{"first error 133", "second error none"}));
    EXPECT_FALSE(snapshot.HasCurrent());
}

TEST_F(Pump, NoObserverPrintsTheEmptyScenesLine) {
    // The snapshot is shared by all tests, and one observer left behind would keep the line from
    // being printed.
    ASSERT_TRUE(snapshot.GetObservers().empty());
    testing::internal::CaptureStdout();
    Message m(3, 4);
    socket.OnPacket(m.view);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "NOTIFY ERROR EmptyScenes \n");
}

TEST_F(Pump, MessagesAreCountedByTheHookAndByThePlayScene) {
    PlayScene scene;
    // The counter belongs to the shared socket and may hold counts from earlier tests. From zero,
    // one message must give 2: one from the hook and one from the play scene.
    socket.m_nPacketCount[0] = 0;
    Message m(4, 4, Hex("01 00 00 00 02 00 00 00 03 00 00 00 04 00 00 00"));
    socket.OnPacket(m.view);
    EXPECT_EQ(socket.m_nPacketCount[0], 2);
}

// --------------------------------------------------------- the play scene

TEST_F(Pump, PlaySceneReceiveTableIsSortedAndUnknownKeysAreLoggedExceptTheLocalMove) {
    const auto table = PlayScene::GetReceiveTable();
    // Strictly less, so a key that occurs twice fails as well as one out of order.
    for (std::size_t i = 1; i < table.size(); ++i) EXPECT_LT(table[i - 1].key, table[i].key);
    for (const auto& entry : table) EXPECT_EQ(PlayScene::FindReceiveFunction(entry.key), entry.handler);
    EXPECT_EQ(PlayScene::FindReceiveFunction(MakeReceiveKey(200, 1)), nullptr);

    PlayScene scene;
    Message unknown(200, 1);
    socket.OnPacket(unknown.view);
    EXPECT_TRUE(LogContains("PlayScene::Notify : Cannot find receive function!!! (200_1)"));
    // Without this the line logged for 200,1 would still be there and the check after the move
    // would fail.
    CDebugLog::ClearAll();
    // 5,1 is the local move, the unknown key that must stay silent.
    Message move(5, 1);
    socket.OnPacket(move.view);
    EXPECT_FALSE(LogContains("Cannot find receive function"));
}

TEST_F(Pump, ShortConnectionMessagesAreDropped) {
    PlayScene scene;
    std::int32_t before[4];
    // Compared with what the socket holds now and not with fixed numbers, since other tests may
    // have set the version.
    socket.GetWorldVersionInfo(before);
    // Six bytes, where the complete message used above has sixteen. The first number, 9, is whole,
    // but it must not be stored either: the message counts entirely or not at all.
    Message shortVersion(4, 4, Hex("09 00 00 00 01 00"));
    socket.OnPacket(shortVersion.view);
    std::int32_t after[4];
    socket.GetWorldVersionInfo(after);
    EXPECT_EQ(std::vector<int>(after, after + 4), std::vector<int>(before, before + 4));
}

// ----------------------------------------------------- delayed local messages

TEST_F(Pump, DelayedMessagesComeOutByDelayAndEqualDelaysInPushOrder) {
    Add("p");
    CMyPacketBuffer& buffer = parser.GetPacketBuffer();
    struct Push {
        std::uint8_t sub;
        float delay;
    };
    // Pushed out of delay order on purpose. Subs 3 and 4 share 0.3, so only their push order can
    // decide between them.
    for (Push p : {Push{5, 0.5f}, Push{1, 0.1f}, Push{3, 0.3f}, Push{4, 0.3f}, Push{0, 0.0f}}) {
        Message m(5, p.sub);
        ASSERT_TRUE(buffer.Push(m.view, 2, p.delay));
    }
    buffer.Update(0.05f);
    EXPECT_EQ(journal, std::vector<std::string>{"p 5,0"});  // delay 0: the next update with time
    // 0.25 has passed in all: 0.1 is due, 0.3 is not.
    buffer.Update(0.2f);
    EXPECT_EQ(journal, (std::vector<std::string>{"p 5,0", "p 5,1"}));
    // 0.55 in all, so the two at 0.3 and the one at 0.5 come out in a single update, still sorted
    // by delay.
    buffer.Update(0.3f);
    EXPECT_EQ(journal, (std::vector<std::string>{"p 5,0", "p 5,1", "p 5,3", "p 5,4", "p 5,5"}));
    EXPECT_EQ(buffer.GetCount(), 0u);
}

TEST_F(Pump, AFullDelayBufferDropsTheLongestDelay) {
    Add("p");
    CMyPacketBuffer& buffer = parser.GetPacketBuffer();
    for (int i = 0; i < 100; ++i) {
        Message m(5, 1, {static_cast<std::uint8_t>(i)});
        // The delays run from 1.00 to 1.99 and take all 100 places.
        ASSERT_TRUE(buffer.Push(m.view, 2, 1.0f + i * 0.01f));
    }
    Message longest(5, 2);
    EXPECT_FALSE(buffer.Push(longest.view, 2, 9.0f));  // the new one falls off
    // 0.5 sorts to the front and pushes out the message with delay 1.99. Push reports whether the
    // new message was kept, so this is true although another one was lost.
    Message shorter(5, 3);
    EXPECT_TRUE(buffer.Push(shorter.view, 2, 0.5f));  // the last one falls off
    EXPECT_EQ(buffer.GetCount(), 100u);
    // With a delay of 0.1 it would win a place by order, so the refusal comes from its size.
    Message huge(5, 4, Bytes(5000));
    EXPECT_FALSE(buffer.Push(huge.view, 2, 0.1f));
    // Longer than the 9.0 of the refused message, so that one would show up as the last entry had
    // it been kept.
    buffer.Update(10.0f);
    ASSERT_EQ(journal.size(), 100u);
    EXPECT_EQ(journal.front(), "p 5,3");
    EXPECT_EQ(journal.back(), "p 5,1");
}

TEST_F(Pump, DelayedMessagesAreDeliveredWhileThePumpIsOff) {
    Add("p");
    parser.SetPumpEnabled(false);
    Message m(5, 7);
    ASSERT_TRUE(parser.GetPacketBuffer().Push(m.view, 2, 0.0f));
    // The parser passes the elapsed time to the delay buffer whether or not the pump is enabled.
    // Only received messages are held back by the switch.
    parser.Update(0.02f);
    EXPECT_EQ(journal, std::vector<std::string>{"p 5,7"});
}

// ---------------------------------------------------- deferred-packet hand-over

struct DeferCase {
    const char* name;
    bool switchedOn;
    int worldType;  // 0 district, 1 maze, 2 none
    std::uint8_t mainCmd, subCmd;
    bool deferred;
};

class DeferredHandOver : public Pump, public ::testing::WithParamInterface<DeferCase> {};

TEST_P(DeferredHandOver, TakesOnlyDeferrableMessagesInAWorldAndHandsThemBackLater) {
    const DeferCase& c = GetParam();
    CAsyncPacketProcessManager manager;
    // The manager is made known in two places, the global pointer and the parser's deferral.
    // TearDown resets both.
    g_pAsyncPacketProcessManager = &manager;
    parser.SetPacketDeferral(&manager);
    manager.SetSwitch(c.switchedOn);
    qmtest::ScopedWorld world(c.worldType);
    Add("p");
    Message m(c.mainCmd, c.subCmd, Hex("01 02"));
    socket.OnPacket(m.view);
    const std::string seen = "p " + std::to_string(c.mainCmd) + "," + std::to_string(c.subCmd);
    // A message that isn't deferred is seen within OnPacket itself, before any call to Process.
    if (!c.deferred) {
        EXPECT_EQ(journal, std::vector<std::string>{seen});
        EXPECT_EQ(manager.GetQueuedCount(), 0);
        return;
    }
    EXPECT_TRUE(journal.empty());
    EXPECT_EQ(manager.GetQueuedCount(), 1);
    // The text names one sub-command, which fits because 23,17 is the only deferred row. Another
    // deferrable row would need its own text here.
    EXPECT_TRUE(LogContains("Push Async - receive_eSUB_CMD_MONSTER_DIE : Async"));
    manager.Process(0.016f);
    EXPECT_EQ(journal, std::vector<std::string>{seen});
    EXPECT_EQ(manager.GetProcessedCount(), 1);
    EXPECT_EQ(manager.GetQueuedCount(), 0);
    manager.Process(0.016f);  // handled exactly once
    EXPECT_EQ(journal, std::vector<std::string>{seen});
}

// The first row meets every condition for deferral, and each of the others breaks just one: the
// message, the switch or the kind of world. The names become part of the test names, so they must
// be plain letters and digits without spaces.
INSTANTIATE_TEST_SUITE_P(Cases, DeferredHandOver,
                         ::testing::Values(DeferCase{"Deferrable", true, 1, 23, 17, true},
                                           DeferCase{"NotDeferrable", true, 1, 3, 4, false},
                                           DeferCase{"SwitchedOff", false, 1, 23, 17, false},
                                           DeferCase{"InADistrict", true, 0, 23, 17, false},
                                           DeferCase{"OutsideAWorld", true, 2, 23, 17, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// A character's messages keep their order: a leaving that names a monster
// whose death still waits in the queue waits behind it (so the death shows
// before the removal); other leavings, and every leaving outside a maze or
// with nothing of its characters queued, are handled at once.
TEST_F(Pump, ALeavingWaitsBehindTheDeferredMessageOfItsCharacter) {
    // The switch, the deferral and a maze world are all needed, or the death below would be
    // handled at once and no leaving would have anything to wait for.
    CAsyncPacketProcessManager manager;
    g_pAsyncPacketProcessManager = &manager;
    parser.SetPacketDeferral(&manager);
    manager.SetSwitch(true);
    qmtest::ScopedWorld world(1);
    Add("p");
    // Leaving before anything is queued: at once.
    Message early(4, 22, Hex("01 4D 00 00 00"));
    socket.OnPacket(early.view);
    EXPECT_EQ(journal, std::vector<std::string>{"p 4,22"});
    journal.clear();
    // Monster 77 dies (id, motion 12, flag 0): deferred.
    Message death(23, 17, Hex("4D 00 00 00 0C 00 00"));
    socket.OnPacket(death.view);
    // A body is a count byte followed by that many 32-bit ids, low byte first: 4D is 77 and 4E is
    // 78. The match goes by id alone, so subs 18 and 20 wait as well. The last body announces five
    // ids but ends inside the first, so nothing can be matched and it is handled at once.
    struct Leave {
        const char* what;
        std::uint8_t sub;
        const char* body;
        bool waits;
    } leaves[] = {
        {"another monster's leaving", 22, "01 4E 00 00 00", false},
        {"its leaving", 22, "01 4D 00 00 00", true},
        {"a list naming it among others", 22, "02 4E 00 00 00 4D 00 00 00", true},
        {"a player's leaving of the same id", 18, "01 4D 00 00 00", true},
        {"an NPC's leaving of the same id", 20, "01 4D 00 00 00", true},
        {"an unreadable leaving", 22, "05 4D 00", false},
    };
    // later starts with the death, because that was queued before any of the leavings.
    std::vector<std::string> atOnce, later{"p 23,17"};
    for (const Leave& l : leaves) {
        Message m(4, l.sub, Hex(l.body));
        socket.OnPacket(m.view);
        (l.waits ? later : atOnce).push_back("p 4," + std::to_string(l.sub));
        // Checked after every message, so a leaving that should wait but comes through is reported
        // under its own description.
        EXPECT_EQ(journal, atOnce) << l.what;
    }
    EXPECT_EQ(manager.GetQueuedCount(), 5);  // the death and the four that wait
    EXPECT_TRUE(LogContains("Push Async - receive_eSUB_CMD_OUT_INFO_MONSTER : Async behind 23_17 of 77"));
    while (manager.GetQueuedCount() > 0) manager.Process(0.016f);
    // Drops the two entries that were handled at once, which leaves what Process delivered.
    journal.erase(journal.begin(), journal.begin() + static_cast<std::ptrdiff_t>(atOnce.size()));
    EXPECT_EQ(journal, later);  // the death first, then the leavings in arrival order
    // With the queue empty again, a leaving of that monster goes at once.
    journal.clear();
    Message again(4, 22, Hex("01 4D 00 00 00"));
    socket.OnPacket(again.view);
    EXPECT_EQ(journal, std::vector<std::string>{"p 4,22"});
}

// 23,17 in a maze with the switch on would be deferred if it were received. Coming from the delay
// buffer it goes straight to the observers, since it has already done its waiting.
TEST_F(Pump, DelayedLocalMessagesAreNeverDeferred) {
    CAsyncPacketProcessManager manager;
    g_pAsyncPacketProcessManager = &manager;
    parser.SetPacketDeferral(&manager);
    manager.SetSwitch(true);
    qmtest::ScopedWorld world(1);
    Add("p");
    Message m(23, 17);
    ASSERT_TRUE(parser.GetPacketBuffer().Push(m.view, 2, 0.0f));
    parser.GetPacketBuffer().Update(0.01f);
    EXPECT_EQ(journal, std::vector<std::string>{"p 23,17"});
    EXPECT_EQ(manager.GetQueuedCount(), 0);
    // Handled exactly once: neither the buffer nor the manager has it again.
    parser.GetPacketBuffer().Update(0.01f);
    manager.Process(0.016f);
    EXPECT_EQ(journal, std::vector<std::string>{"p 23,17"});
    // Deferral works again for received messages afterwards.
    socket.OnPacket(m.view);
    // The exemption lasts only while the buffer delivers. The same message through OnPacket is
    // queued.
    EXPECT_EQ(manager.GetQueuedCount(), 1);
}

TEST_F(Pump, AFullDeferredQueueHandsItsOldestBackSoArrivalOrderIsKept) {
    CAsyncPacketProcessManager manager;
    g_pAsyncPacketProcessManager = &manager;
    parser.SetPacketDeferral(&manager);
    manager.SetSwitch(true);
    qmtest::ScopedWorld world(1);
    std::vector<int> order;
    class Sequence : public RemoteSnapshotObserver {
    public:
        explicit Sequence(std::vector<int>& out) : m_Out(out) {}
        bool Notify(IRemoteSnapshot& snapshot, std::uint8_t, const STNotifyArgs&) override {
            XPacket* packet = snapshot.TakeCurrent();
            // Reads the number that the loop below wrote into the body. It is the only observer,
            // so no one can have taken the packet before it.
            m_Out.push_back(packet->Read<std::int32_t>());
            return true;
        }

    private:
        std::vector<int>& m_Out;
    } sequence(order);
    snapshot.AddObserver(&sequence);
    // Three more than fit, so exactly messages 0, 1 and 2 have to be handed back early.
    const int total = static_cast<int>(CAsyncPacketProcessManager::kMaxQueued) + 3;
    for (int i = 0; i < total; ++i) {
        Bytes fields(4);
        std::memcpy(fields.data(), &i, 4);
        Message m(20, 1, fields);
        socket.OnPacket(m.view);
    }
    EXPECT_EQ(manager.GetQueuedCount(), static_cast<int>(CAsyncPacketProcessManager::kMaxQueued));
    // The oldest make room, not the newcomer. Delivering the newcomer at once would let it
    // overtake everything in the queue.
    EXPECT_EQ(order, (std::vector<int>{0, 1, 2}));
    while (manager.GetQueuedCount() > 0) manager.Process(0.016f);
    // It is a local and not listed in probes, so TearDown won't unregister it. It has to leave the
    // snapshot before it goes out of scope.
    snapshot.RemoveObserver(&sequence);
    // Fatal on a wrong size, so the loop below can't index past the end.
    ASSERT_EQ(order.size(), static_cast<std::size_t>(total));
    for (int i = 0; i < total; ++i) ASSERT_EQ(order[i], i);
}

TEST_F(Pump, DeferredMessagesWaitForAFrameInWhichThePlaySceneHandledNothing) {
    CAsyncPacketProcessManager manager;
    g_pAsyncPacketProcessManager = &manager;
    parser.SetPacketDeferral(&manager);
    manager.SetSwitch(true);
    qmtest::ScopedWorld world(1);
    PlayScene scene;
    Message deferred(23, 17);
    socket.OnPacket(deferred.view);
    ASSERT_EQ(manager.GetQueuedCount(), 1);
    Message version(4, 4, Bytes(16));
    // Sixteen bytes is a complete version message, so the play scene really handles it and that
    // marks the frame as busy.
    socket.OnPacket(version.view);  // the play scene handles it this frame
    EXPECT_TRUE(manager.IsSkippingThisFrame());
    // In a busy frame Process delivers nothing and only clears the mark, so the queued message
    // moves on with the following call.
    manager.Process(0.016f);
    EXPECT_EQ(manager.GetQueuedCount(), 1);
    EXPECT_FALSE(manager.IsSkippingThisFrame());
    manager.Process(0.016f);
    EXPECT_EQ(manager.GetQueuedCount(), 0);
    EXPECT_EQ(manager.GetProcessedCount(), 1);
}

TEST_F(Pump, TheManagerFollowsItsSetting) {
    CAsyncPacketProcessManager manager;
    bool setting = true;
    // The manager reads the setting through the pointer whenever it is asked, so the later change
    // shows without another call. The variable must stay alive while it is followed.
    manager.FollowSwitch(&setting);
    EXPECT_TRUE(manager.IsSwitchedOn());
    setting = false;
    EXPECT_FALSE(manager.IsSwitchedOn());
    // The setting is still false here, so an explicit switch takes precedence over the one being
    // followed.
    manager.SetSwitch(true);
    EXPECT_TRUE(manager.IsSwitchedOn());
}

// ------------------------------------------------- the parser's pump passes

class ParserPump : public Pump {
protected:
    // Waits for both ends, the server's accept and the socket's own connected state, so a test can
    // send right away. A failed assertion here keeps the test body from running.
    void SetUp() override {
        Pump::SetUp();
        ASSERT_TRUE(server.Start());
        ASSERT_TRUE(socket.Connect("127.0.0.1", server.GetPort()));
        ASSERT_TRUE(server.WaitForClients(1, 5000));
        ASSERT_TRUE(WaitUntil([&] { return socket.IsConnected(); }));
    }
    // The socket belongs to the parser singleton, so after the shutdown it is initialised again
    // for later tests. The base comes last and resets the parser.
    void TearDown() override {
        socket.Shutdown(0);
        ASSERT_TRUE(socket.Init(0, "127.0.0.1", 5001, 1536));
        server.Stop();
        Pump::TearDown();
    }
    // Waits until the transport queued n contexts' worth of frames.
    bool Queued() {
        // One context in use is enough. The other two counters are only there because the call
        // fills all three.
        return WaitUntil([&] {
            int inUse = 0, free = 0, created = 0;
            socket.GetIoPoolCounters(inUse, free, created);
            return inUse > 0;
        });
    }
    qmloop::LoopbackServer server;
};

TEST_F(ParserPump, EveryUpdatePumpsAndMessagesWaitWhileThePumpIsOff) {
    Add("p");
    parser.SetPumpEnabled(false);
    ASSERT_TRUE(server.Send(qmloop::MakeFrame(3, 1)));
    // Makes sure the frame has arrived. Otherwise the empty journal after the update would prove
    // nothing.
    ASSERT_TRUE(Queued());
    parser.Update(0.016f);
    EXPECT_TRUE(journal.empty());
    // The message was kept and not dropped while the pump was off, so it comes out now without
    // being sent again.
    parser.SetPumpEnabled(true);
    parser.Update(0.0f);  // no interval to wait for
    EXPECT_EQ(journal, std::vector<std::string>{"p 3,1"});
}

// While a world loads the loading scene holds the received messages back;
// they reach the scenes in the first update after it ends.
TEST_F(ParserPump, MessagesWaitWhileTheLoadingSceneIsActive) {
    Add("p");
    LoadingScene loading;
    loading.ActivateScene();
    ASSERT_TRUE(server.Send(qmloop::MakeFrame(3, 4)));
    ASSERT_TRUE(Queued());
    // Two updates, so that the hold is seen to last beyond the first one.
    parser.Update(0.016f);
    parser.Update(0.016f);
    EXPECT_TRUE(journal.empty());
    loading.DeactivateScene();
    parser.Update(0.016f);
    EXPECT_EQ(journal, std::vector<std::string>{"p 3,4"});
}

TEST_F(ParserPump, TheOneSecondUpdateOfAnInactiveWindowPumpsToo) {
    Add("p");
    ASSERT_TRUE(server.Send(qmloop::MakeFrame(3, 2)));
    ASSERT_TRUE(Queued());
    parser.Update(1.0f);
    EXPECT_EQ(journal, std::vector<std::string>{"p 3,2"});
}

TEST_F(ParserPump, AKickOutReasonComesBeforeTheDisconnect) {
    Add("p");
    ASSERT_TRUE(server.Send(qmloop::MakeFrame(1, 9, Hex("07 00"))));
    server.CloseClient();
    // Waits until the close has been noticed, so that the message and the disconnect are both
    // pending before the one update. That update must deliver 1,9 although the socket is already
    // shut, and only then reach the disconnected state.
    ASSERT_TRUE(WaitUntil([&] { return socket.IsSocketShut(); }));
    parser.Update(0.016f);
    EXPECT_EQ(journal, std::vector<std::string>{"p 1,9"});
    EXPECT_EQ(socket.GetState(), XIOCPClient::kStateDisconnected);
}

}  // namespace

}  // namespace pump_test
