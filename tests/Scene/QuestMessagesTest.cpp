// The play scene's quest messages (main 21) and the hidden-quest notice
// (17, 55) on fixture tables: each body is read whole or changes nothing,
// then the quest manager's steps follow; the fail acknowledgement is the
// only request that leaves.
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <span>
#include <vector>

#include "Network/Commands/CommandIds.h"
#include "Network/NetworkTestUtil.h"
#include "Network/XPacket.h"
#include "QuestMgrFixture.h"
#include "Scene/PlayScene.h"
#include "Engine/VisGame.h"
#include "GameObject/Npc/CNpc.h"
#include "GamePlugin/GamePlugin.h"
#include "GamePlugin/VEventObject.h"
#include "Manager/CUISoundManager.h"
#include "Sound/VFmodManager.h"
#include "UI/Dialog/Hud/QuickMenuDialog_cl.h"
#include "UI/InGame/HeadUpDisplay_cl.h"
#include "UI/Dialog/Quest/NPCTalkDialog_cl.h"
#include "UI/Dialog/Quest/QuestAlramDialog_cl.h"
#include "UI/Dialog/Quest/QuestDialog_cl.h"

namespace quest_messages_test {

namespace {

using qmtest::ConditionSpec;
using qmtest::EpisodeSpec;

// The id order and the bit order differ from a plain count: there is no episode 5, and the bit
// indexes start at 8, so the first episode sits in byte 1 of the completion bitmap. Episode 2 is
// the only one with two conditions and a title text, episode 6 may repeat three times, and episode
// 7 stays out of reach of the level 10 player that SetUp starts.
const std::vector<EpisodeSpec> kEpisodes = {
    {.id = 1, .bitIndex = 8},
    {.id = 2, .bitIndex = 9, .conditions = {201, 202}, .scriptText = 9002},
    {.id = 3, .bitIndex = 10, .conditions = {301}},
    {.id = 4, .bitIndex = 11, .conditions = {401}},
    {.id = 6, .bitIndex = 12, .kind = 2, .maxRepeats = 3},
    {.id = 7, .bitIndex = 13, .minLevel = 15},
};
// Only 201 has a goal above 1, so it is the condition that can stand half done (1 of 2). 202 has
// no script text, which is why its progress line later reads just " (done)".
const std::vector<ConditionSpec> kConditions = {
    {.id = 201, .kind = 3, .targetType = 1, .target = 700, .goal = 2, .scriptText = 9201},
    {.id = 202, .goal = 1},
    {.id = 301, .goal = 1},
    {.id = 401, .goal = 1},
};

// Base for both groups of tests here: it starts the quest manager on the tables above, builds
// message bodies by hand and passes them to the scene's own handlers, so a test sees the same path
// a received packet takes after its key is looked up. GoogleTest builds a new fixture for each
// test, so the scene starts fresh each time.
class QuestMessagesTest : public questtest::QuestMgrTest {
protected:
    void SetUp() override {
        QuestMgrTest::SetUp();
        // The third argument is the player level. At 10 it is below the minimum of 15 for episode
        // 7, which the level-up test relies on.
        Start(kEpisodes, kConditions, 10,
              {qmtest::QuestScriptRow(9002, L"Wolf hunt"), qmtest::QuestScriptRow(9201, L"Wolves"),
               qmtest::QuestScriptRow(5, L"Count %d")},
              {questEvent()});
        Fire(movie, "onLoadQuest", {UiMovie::AddClip(root, "quest")});
        Fire(movie, "onLoadNpcTalk", {UiMovie::AddClip(root, "NPC_conv")});
        Fire(movie, "onLoadCrossHair", {UiMovie::AddClip(root, "crosshair")});
        // Comes last, so that calls made while the clips load do not show up in the journal lines
        // the tests compare exactly.
        UiMovie::ClearJournal();
    }
    // Row 77 is the key the hidden-quest notices carry. Its text id 5 names the script row "Count
    // %d", and with a count of 3 the notice shows "Count 3".
    static TB_EVENT_CONDITION questEvent() {
        TB_EVENT_CONDITION row{};
        row.key = 77;
        row.scriptTextId = 5;
        row.textMode = 4;
        row.kind = 8;
        row.count = 3;
        return row;
    }
    // Hands the message (or its first `cut` body bytes) to the play scene's
    // handler of its key.
    void Deliver(const XPacket& built, std::size_t cut = static_cast<std::size_t>(-1)) {
        // The default cut is the largest size_t and means the whole message. Any other value must
        // not exceed the number of body bytes, because it is added to the begin iterator of the
        // fields.
        nettest::Bytes frame = nettest::Serialized(built);
        if (cut != static_cast<std::size_t>(-1)) {
            // Only the body is shortened; the frame is built anew with the same main and sub
            // command, so the lookup below still finds the handler and the handler itself has to
            // notice the missing bytes.
            const nettest::Bytes fields = nettest::Fields(built);
            frame = nettest::FrameWithFields(nettest::Bytes(fields.begin(), fields.begin() + cut),
                                             built.GetMainCmd(), built.GetSubCmd());
        }
        XPacket view{std::span<const std::uint8_t>(frame)};
        const auto handler = PlayScene::FindReceiveFunction(MakeReceiveKey(view.GetMainCmd(), view.GetSubCmd()));
        // Guards the call through the member pointer below. A fatal assertion in a helper returns
        // from the helper only, so the calling test records the failure and still runs its next
        // lines.
        ASSERT_NE(handler, nullptr);
        (scene.*handler)(view);
    }
    // One progress entry of the quest list: alarm, done mask, failed flag,
    // ten (condition, count) slots.
    static void WriteProgress(XPacket& m, std::uint32_t episode, std::uint8_t alarm, std::uint16_t mask,
                              std::uint8_t failed, std::vector<std::pair<std::uint32_t, std::uint8_t>> slots) {
        m.Write<std::uint32_t>(episode);
        m.Write<std::uint8_t>(alarm);
        m.Write<std::uint16_t>(mask);
        m.Write<std::uint8_t>(failed);
        // The wire layout has a fixed ten slots. The vector is taken by value so it can be padded
        // here with (0, 0) pairs; an eleventh pair would be dropped. One entry is thus 4 + 1 + 2 +
        // 1 bytes plus 10 times 5, or 58 bytes, however many conditions are given.
        slots.resize(10);
        for (const auto& [id, count] : slots) {
            m.Write<std::uint32_t>(id);
            m.Write<std::uint8_t>(count);
        }
    }
    // The id goes out twice: first as the key of the entry, then at the head of the record of id,
    // 64-bit value and count. The same record closes the accept and completion messages below.
    static void WriteRepeat(XPacket& m, std::uint32_t episode, std::uint8_t count) {
        m.Write<std::uint32_t>(episode);
        m.Write<std::uint32_t>(episode);
        m.Write<std::uint64_t>(0);
        m.Write<std::uint8_t>(count);
    }
    // Two counted lists follow each other, progress entries and then repeat entries, each led by a
    // 16-bit count. Episode 4 is written before 2 on purpose for the order check: the script calls
    // must come out by ascending id and not in wire order.
    static XPacket QuestList() {
        XPacket m(21, 2);
        m.Write<std::int16_t>(2);
        WriteProgress(m, 4, 0, 0, 1, {{401, 0}});            // failed
        WriteProgress(m, 2, 1, 0, 0, {{201, 1}, {202, 1}});  // in the alarm list
        m.Write<std::int16_t>(1);
        WriteRepeat(m, 6, 3);
        return m;
    }
    // The sound calls of the event under the UI folders, started or not.
    static int SoundLines(const std::string& name) {
        // Failed creations count as well, so the result does not depend on whether the sound event
        // can be loaded where the tests run. The name is matched as a substring, and one play may
        // leave more than one line, so compare the result with another play rather than with 1.
        int n = 0;
        for (const VFmodJournalEntry& e : VFmodManager::GlobalManager().GetJournal())
            n += e.name.find(name) != std::string::npos &&
                         (e.op == VFmodJournalEntry::CreateEvent || e.op == VFmodJournalEntry::CreateEventFailed)
                     ? 1
                     : 0;
        return n;
    }
    // Builds the body shared by the messages that carry nothing but an episode id: give-up (21,
    // 6), fail (21, 17) and episode reset (21, 18).
    static XPacket OneId(std::uint8_t main, std::uint8_t sub, std::uint32_t id) {
        XPacket m(main, sub);
        m.Write<std::uint32_t>(id);
        return m;
    }

    PlayScene scene;
};

TEST_F(QuestMessagesTest, TheQuestListAcceptsFailsAndCountsRepeats) {
    Deliver(QuestList());
    // 2: accepted, 201 at 1 of 2, 202 done, in the alarm list.
    ASSERT_NE(quests.FindCompleteEpisode(2), nullptr);
    // The status numbers recur through these tests: 3 is available, 5 is accepted with conditions
    // open, 7 is accepted with all conditions done, and 1 is what an episode repeated to its cap
    // reports.
    EXPECT_EQ(quests.GetEpisodeStatus(2), 5);
    EXPECT_EQ(quests.FindCondition(201)->progress, 1u);
    EXPECT_EQ(quests.IsCompleteCondition(202), 1);
    EXPECT_EQ(quests.IsRegisterEpisodeAlarm(2), 1);
    // 4: failed, available again, not accepted; one acknowledgement.
    EXPECT_EQ(quests.FindCompleteEpisode(4), nullptr);
    EXPECT_EQ(quests.GetEpisodeStatus(4), 3);
    EXPECT_EQ(quests.IsRegisterEpisodeAlarm(4), 0);
    // The list holds one failed entry and so sends one acknowledgement. The accepted episode 2
    // sends nothing.
    EXPECT_EQ(Sent(), (std::vector<std::pair<std::uint8_t, std::uint8_t>>{{21, 17}}));
    // 6 repeated to its cap.
    EXPECT_EQ(quests.GetEpisodeStatus(6), 1);
    // 201 stands at 1 of 2 and gets no end call, while 202 reaches its goal of 1 and does. The
    // failed episode 4 still starts its condition 401 before it is reset.
    EXPECT_EQ(ScriptCalls(), "start 201,start 202,end 202,start 401") << "in ascending episode id";
    // Taking episodes from the list raises no "Accepted" banner; a single accept message does, as
    // OneEpisodeAtATime shows.
    EXPECT_EQ(CallLines("SetQuestMainAlram"), std::vector<std::string>{});
}

TEST_F(QuestMessagesTest, AShortBodyChangesNothing) {
    const XPacket list = QuestList();
    // The missing byte is the repeat count of episode 6, the very last field. Both progress
    // entries could be read in full, so a handler that applied entries while reading would already
    // have changed episodes 2 and 4.
    Deliver(list, nettest::Fields(list).size() - 1);
    EXPECT_EQ(quests.FindCompleteEpisode(2), nullptr);
    EXPECT_EQ(quests.FindCompleteEpisode(4), nullptr);
    EXPECT_TRUE(Sent().empty());
    EXPECT_EQ(quests.GetEpisodeStatus(6), 3);

    // All bits are set, so if the 255 bytes were applied at all, the episodes at bits 8 to 13
    // would show up as completed.
    XPacket bits(21, 1);
    for (int i = 0; i < 255; ++i) bits.Write<std::uint8_t>(0xFF);
    Deliver(bits);
    EXPECT_TRUE(quests.GetCompletedEpisodes().empty()) << "255 of 256 bytes";

    // The body stops after the operation byte and lacks the 32-bit value that the full notice
    // carries. Operation 1 would otherwise show the guide for row 77.
    XPacket hidden(17, 55);
    hidden.Write<std::uint32_t>(77);
    hidden.Write<std::uint8_t>(1);
    Deliver(hidden);
    EXPECT_EQ(quests.GetHiddenQuestGuide().eventConditionId, 0u);
}

TEST_F(QuestMessagesTest, ACompletedBitOfAnAcceptedEpisodeCompletesIt) {
    Deliver(QuestList());
    XPacket bits(21, 1);
    // Byte 1 holds bits 8 to 15, and 0x02 is the second lowest bit in it, so 8 + 1 gives bit 9.
    // Bits are counted from the low end of each byte.
    for (int i = 0; i < 256; ++i) bits.Write<std::uint8_t>(i == 1 ? 0x02 : 0);  // bit 9: episode 2
    Deliver(bits);
    EXPECT_EQ(quests.IsCompleteEpisode(2), 1);
    EXPECT_EQ(quests.FindCompleteEpisode(2), nullptr);
    // Completing an episode also takes its conditions out of the manager, so FindCondition must be
    // checked for null after this point.
    EXPECT_EQ(quests.FindCondition(201), nullptr);
}

TEST_F(QuestMessagesTest, OneEpisodeAtATime) {
    // Accept with the alarm flag, progress, completion.
    XPacket accept(21, 3);
    accept.Write<std::uint32_t>(2);
    accept.Write<std::uint8_t>(1);
    accept.Write<std::uint32_t>(2);
    accept.Write<std::uint64_t>(0);
    accept.Write<std::uint8_t>(0);
    Deliver(accept);
    EXPECT_EQ(quests.GetEpisodeStatus(2), 5);
    EXPECT_EQ(quests.IsRegisterEpisodeAlarm(2), 1);

    // A progress update is a 16-bit count followed by pairs of condition id and count. It names no
    // episode; the manager finds that through the condition. Both goals are met here, 2 for 201
    // and 1 for 202, so the status moves from 5 to 7.
    XPacket update(21, 7);
    update.Write<std::int16_t>(2);
    update.Write<std::uint32_t>(201);
    update.Write<std::uint8_t>(2);
    update.Write<std::uint32_t>(202);
    update.Write<std::uint8_t>(1);
    Deliver(update);
    EXPECT_EQ(quests.GetEpisodeStatus(2), 7);
    EXPECT_EQ(CallLines("SetQuestSubAlram"),
              (std::vector<std::string>{"Invoke GameContainer.SetQuestSubAlram(L\"Wolves (done)\")",
                                        "Invoke GameContainer.SetQuestSubAlram(L\" (done)\")"}));

    XPacket complete(21, 5);
    complete.Write<std::uint32_t>(2);
    // Seven zero reward fields, the same bytes that CompleteMessage writes further down for an
    // empty RewardSpec.
    for (int i = 0; i < 7; ++i) complete.Write<std::uint32_t>(0);
    complete.Write<std::uint8_t>(0);  // no reward items
    complete.Write<std::uint32_t>(0);
    complete.Write<std::uint32_t>(0);
    complete.Write<std::uint32_t>(2);
    complete.Write<std::uint64_t>(0);
    complete.Write<std::uint8_t>(0);
    Deliver(complete);
    EXPECT_EQ(quests.IsCompleteEpisode(2), 1);
    EXPECT_EQ(ScriptCalls(), "start 201,start 202,end 201,end 202,complete 2");
    EXPECT_EQ(CallLines("SetQuestMainAlram"),
              (std::vector<std::string>{"Invoke GameContainer.SetQuestMainAlram(L\"Accepted: Wolf hunt\")",
                                        "Invoke GameContainer.SetQuestMainAlram(L\"Completed: Wolf hunt\")"}));

    // The episode reset makes it available again; a give-up drops the accepted 3.
    Deliver(OneId(21, 18, 2));
    EXPECT_EQ(quests.IsCompleteEpisode(2), 0);
    EXPECT_EQ(quests.GetEpisodeStatus(2), 3);
    // Accepted straight on the manager, without a message, since only the give-up that follows is
    // under test. The earlier accept of episode 2 already covered the message path.
    quests.AcceptEpisode(3);
    Deliver(OneId(21, 6, 3));
    EXPECT_EQ(quests.FindCompleteEpisode(3), nullptr);
    EXPECT_EQ(quests.GetEpisodeStatus(3), 3);

    // The server's fail: the manager resets it and the client acknowledges.
    quests.AcceptEpisode(3);
    // Empties the record of sent requests, so the comparison below sees only what the fail message
    // causes.
    Sent().clear();
    Deliver(OneId(21, 17, 3));
    EXPECT_EQ(quests.GetEpisodeStatus(3), 3);
    EXPECT_EQ(Sent(), (std::vector<std::pair<std::uint8_t, std::uint8_t>>{{21, 17}}));

    // The repeat reset, then the quest reset empties everything.
    XPacket repeats(21, 19);
    repeats.Write<std::int16_t>(1);
    WriteRepeat(repeats, 6, 2);
    Deliver(repeats);
    // A count of 2 is below the cap of 3, so episode 6 is still in the progress list and the
    // pointer can be followed. The reset message sets the count it carries rather than clearing
    // it.
    EXPECT_EQ(quests.FindProgressEpisode(6)->repeatCount, 2u);
    quests.AcceptEpisode(3);
    Deliver(XPacket(21, 16));
    EXPECT_EQ(quests.FindCompleteEpisode(3), nullptr);
    EXPECT_EQ(quests.FindProgressEpisode(6)->repeatCount, 0u) << "offered again, counted afresh";
}

// The local player's level-up offers what the new level opens; another
// player's level-up changes only that player.
TEST_F(QuestMessagesTest, ALevelUpOfTheLocalPlayerOffersItsEpisodes) {
    // The level-up handler tells the local player from others by this id, so it has to be set
    // before the first message.
    me->SetID(7001);
    auto levelUp = [](std::uint32_t player, std::uint32_t level) {
        XPacket m(3, 54);
        m.Write<std::uint32_t>(player);
        m.Write<std::uint32_t>(level);
        m.Write<std::uint8_t>(1);
        return m;
    };
    ASSERT_EQ(quests.FindProgressEpisode(7), nullptr);
    // Level 20 would be enough to open episode 7. If the message were taken for the local player,
    // the quest level would leave 10.
    Deliver(levelUp(7002, 20));
    EXPECT_EQ(quests.GetPlayerLevel(), 10u);
    // Level 15 equals the minimum of episode 7 exactly, which shows that the limit is inclusive.
    Deliver(levelUp(7001, 15));
    EXPECT_EQ(me->GetLevel(), 15);
    EXPECT_EQ(quests.GetPlayerLevel(), 15u);
    EXPECT_EQ(quests.GetEpisodeStatus(7), 3);
}

TEST_F(QuestMessagesTest, TheHiddenQuestNoticeDrivesTheGuide) {
    // The first field is the key of the event row, then come the operation and a value. Of the
    // operations sent below, 1 shows the notice, 2 updates it with the value, and 3 and 4 both
    // hide it, with true and false as the argument.
    auto notice = [](std::uint8_t operation, std::uint32_t value) {
        XPacket m(17, 55);
        m.Write<std::uint32_t>(77);
        m.Write<std::uint8_t>(operation);
        m.Write<std::uint32_t>(value);
        return m;
    };
    Deliver(notice(1, 0));
    Deliver(notice(2, 3));
    Deliver(notice(9, 0));  // an unknown operation: nothing
    Deliver(notice(4, 0));
    EXPECT_EQ(UiMovie::JournalLines({UiMovie::EntryKind::Invoke}),
              (std::vector<std::string>{
                  "Invoke GameContainer/questalarm.ShowHiddenQuestAlram(L\"Hidden quest\", L\"Count 3\")",
                  "Invoke GameContainer/questalarm.UpdateHideHiddenQuestAlram(3, 3)",
                  "Invoke GameContainer/questalarm.HideHiddenQuestAlram(false)"}));
    // Shows the notice again so that operation 3 has something to hide. The journal is not cleared
    // in between, which is why only the last hide call is compared.
    Deliver(notice(1, 0));
    Deliver(notice(3, 0));
    EXPECT_EQ(CallLines("HideHiddenQuestAlram").back(),
              "Invoke GameContainer/questalarm.HideHiddenQuestAlram(true)");
}

}  // namespace

// ---- The quest views follow each message ----------------------------------------------

namespace questviewtest {

XPacket AcceptMessage(std::uint32_t episode, std::uint8_t flag) {
    XPacket m(21, 3);
    m.Write<std::uint32_t>(episode);
    m.Write<std::uint8_t>(flag);
    m.Write<std::uint32_t>(episode);
    m.Write<std::uint64_t>(0);
    m.Write<std::uint8_t>(0);
    return m;
}

// Every field defaults to nothing, so a test names just the rewards it cares about. The first four
// are signed, which lets a test send a negative amount.
struct RewardSpec {
    std::int32_t experience = 0, gold = 0, battlePoints = 0, ether = 0;
    std::uint32_t title1 = 0, title2 = 0, helper = 0;
    std::vector<std::uint32_t> items;
};

XPacket CompleteMessage(std::uint32_t episode, const RewardSpec& r) {
    XPacket m(21, 5);
    m.Write<std::uint32_t>(episode);
    m.Write<std::int32_t>(r.experience);
    m.Write<std::int32_t>(r.gold);
    m.Write<std::int32_t>(r.battlePoints);
    m.Write<std::int32_t>(r.ether);
    m.Write<std::uint32_t>(r.title1);
    m.Write<std::uint32_t>(r.title2);
    m.Write<std::uint32_t>(r.helper);
    // The item count is a single byte, so a test may pass at most 255 items; with more, the count
    // would no longer match the entries that follow. Items with id 0 are counted and written like
    // the others.
    m.Write<std::uint8_t>(static_cast<std::uint8_t>(r.items.size()));
    for (const std::uint32_t item : r.items) {
        m.Write<std::uint32_t>(item);
        m.Write<std::uint16_t>(1);
        m.Write<std::uint8_t>(0);
    }
    m.Write<std::uint32_t>(0);
    m.Write<std::uint32_t>(0);
    m.Write<std::uint32_t>(episode);
    m.Write<std::uint64_t>(0);
    m.Write<std::uint8_t>(0);
    return m;
}

// Here the flag comes before the episode id, the reverse of the accept message.
XPacket HelperMessage(std::uint8_t flag, std::uint32_t episode) {
    XPacket m(21, 9);
    m.Write<std::uint8_t>(flag);
    m.Write<std::uint32_t>(episode);
    return m;
}

// Adds the dialogs to the manager checks. Each accessor asks the panel again on every call, so a
// test that swaps a window sees the change at once, and the result is null when the slot holds no
// dialog of that type.
class QuestViewsTest : public QuestMessagesTest {
protected:
    QuestAlramDialog_cl* alarm() { return panel->GetDialogAs<QuestAlramDialog_cl>(QuestAlramDialog_cl::kWindowIndex); }
    QuestDialog_cl* journal() { return panel->GetDialogAs<QuestDialog_cl>(QuestDialog_cl::kWindowIndex); }
    QuickMenuDialog_cl* quick() { return panel->GetDialogAs<QuickMenuDialog_cl>(QuickMenuDialog_cl::kWindowIndex); }
    NPCTalkDialog_cl* talk() { return panel->GetDialogAs<NPCTalkDialog_cl>(NPCTalkDialog_cl::kWindowIndex); }
    // The reward figures the HUD was asked to show (kind, value), in order.
    std::vector<std::pair<int, std::uint32_t>> Figures() {
        auto* hud = panel->GetDialogAs<HeadUpDisplay_cl>(HeadUpDisplay_cl::kWindowIndex);
        // Without a HUD the list is empty, so a test that expects figures fails on the comparison
        // and not on a null pointer.
        return hud ? hud->GetShownRewardGains() : std::vector<std::pair<int, std::uint32_t>>{};
    }
    using Figure = std::pair<int, std::uint32_t>;
};

TEST_F(QuestViewsTest, AFailedProgressEntryEndsAvailableAndUnshownWithOneAcknowledgement) {
    Deliver(QuestList());
    EXPECT_EQ(quests.GetEpisodeStatus(4), 3);
    EXPECT_EQ(quests.FindCompleteEpisode(4), nullptr);
    ASSERT_NE(alarm(), nullptr);
    // The panel lists episodes by id, and the accept of 4 that precedes its failure leaves no
    // entry behind.
    EXPECT_EQ(alarm()->GetShownEpisodes(), (std::set<std::uint32_t>{2})) << "the failed 4 is not shown";
    EXPECT_EQ(SentCount(21, 17), 1);
    EXPECT_EQ(uitest::LogLinesWith("send_eSUB_CMD_QUEST_FAIL : 4").size(), 1u) << "its id on the wire";
    // The whole list again: cleared, the tracked 2 added, the buttons arranged.
    EXPECT_EQ(CallLines("ClearAllAlram").size(), 1u);
    EXPECT_EQ(CallLines("AddQuestAlarm"),
              std::vector<std::string>{"Invoke GameContainer/questalarm.AddQuestAlarm(2, 0, L\"Wolf hunt\", false, 0, false)"});
    EXPECT_EQ(CallLines("ArrangeAlramBtn").size(), 1u);
}

TEST_F(QuestViewsTest, AnItemsOnlyRewardShowsOneFigurePerItemAndNothingElse) {
    quests.AcceptEpisode(2);
    // AcceptEpisode leaves the episode untracked, so the flag and the panel entry are set by hand.
    // Together they match the state after an accept with flag 1, and completion then has an entry
    // to remove.
    quests.FindCompleteEpisode(2)->alarmRegistered = true;
    alarm()->AddAlram(*quests.FindCompleteEpisode(2));
    UiMovie::ClearJournal();
    const std::size_t before = Figures().size();
    // Three items go out, but the one with id 0 yields no figure, so two are expected.
    Deliver(CompleteMessage(2, RewardSpec{.items = {5001, 0, 5002}}));
    const auto figures = Figures();
    // Keeps the iterator arithmetic below in range: begin plus the old size is valid only if the
    // list has not shrunk.
    ASSERT_GE(figures.size(), before);
    EXPECT_EQ(std::vector<Figure>(figures.begin() + static_cast<std::ptrdiff_t>(before), figures.end()),
              (std::vector<Figure>{{4, 5001}, {4, 5002}}));
    // The second argument of RemoveAlram gives the reason: 1 for a completion here, 0 for a
    // give-up or a helper hide, and 2 for a fail in the tests below.
    EXPECT_EQ(CallLines("RemoveAlram"), std::vector<std::string>{"Invoke GameContainer/questalarm.RemoveAlram(2, 1)"});
    EXPECT_EQ(quests.IsCompleteEpisode(2), 1);
}

TEST_F(QuestViewsTest, EveryRewardKindInItsFixedOrder) {
    quests.AcceptEpisode(2);
    UiMovie::ClearJournal();
    Deliver(CompleteMessage(2, RewardSpec{.experience = 300, .gold = 50, .battlePoints = -4, .ether = 7,
                                          .title1 = 61, .title2 = 0, .helper = 9, .items = {5001}}));
    // The display order is not the wire order: titles are written before the helper and the items
    // but shown after them. Kinds follow the display as experience 1, gold 0, ether 3, helper 5,
    // item 4 and title 6.
    EXPECT_EQ(Figures(), (std::vector<Figure>{{1, 300}, {0, 50}, {3, 7}, {5, 9}, {4, 5001}, {6, 61}}))
        << "battle points below 0 and a title of 0 show nothing";
}

TEST_F(QuestViewsTest, AcceptingRaisesTheQuestCounterOnlyWhileTheJournalIsClosed) {
    ASSERT_NE(quick(), nullptr);
    ASSERT_NE(journal(), nullptr);
    // Taken as a baseline, because the counter for index 8 need not be zero when the test begins.
    const int before = quick()->GetAlarmCount(8);
    Deliver(AcceptMessage(2, 1));
    EXPECT_EQ(quick()->GetAlarmCount(8), before + 1);
    EXPECT_EQ(alarm()->GetShownEpisodes(), (std::set<std::uint32_t>{2}));
    EXPECT_EQ(CallLines("AddQuestAlarm"),
              std::vector<std::string>{"Invoke GameContainer/questalarm.AddQuestAlarm(2, 0, L\"Wolf hunt\", false, 0, false)"});
    EXPECT_FLOAT_EQ(journal()->GetRefreshDelay(), QuestDialog_cl::kRefreshDelaySeconds) << "the rebuild is armed";

    journal()->Open(nullptr);
    ASSERT_TRUE(journal()->IsOpen());
    EXPECT_EQ(quick()->GetAlarmCount(8), 0) << "opening the journal clears the count";
    Deliver(AcceptMessage(3, 0));
    EXPECT_EQ(quick()->GetAlarmCount(8), 0) << "the journal is open";
    EXPECT_EQ(quests.IsRegisterEpisodeAlarm(3), 0);
}

TEST_F(QuestViewsTest, TheAcceptTakesTheEpisodeEvenWithoutTheAlarmPanel) {
    // The alarm panel is a placeholder: its window steps are skipped, the
    // manager still takes the episode.
    UiMovie::ClearJournal();
    // From here on alarm() returns null, so this test may check the manager and the journal but
    // must not call into the panel.
    ASSERT_TRUE(panel->SetInGameUI(QuestAlramDialog_cl::kWindowIndex,
                                   CreateInGameUIPlaceholder(*FindInGameUIRow(QuestAlramDialog_cl::kWindowIndex))));
    ASSERT_EQ(alarm(), nullptr);
    Deliver(AcceptMessage(2, 1));
    EXPECT_EQ(quests.GetEpisodeStatus(2), 5);
    EXPECT_EQ(quests.IsRegisterEpisodeAlarm(2), 1);
    Deliver(HelperMessage(0, 2));
    EXPECT_EQ(quests.IsRegisterEpisodeAlarm(2), 0) << "the helper's flag is kept too";
    EXPECT_TRUE(CallLines("AddQuestAlarm").empty());
}

// One row of the parameter table. The registered value serves twice: as the manager's expected
// answer and, since a set holds an id once or not at all, as the expected number of panel entries.
struct HelperCase {
    const char* name;
    std::uint8_t flag;
    int registered;
    const char* panelCall;
};

class QuestHelperTest : public QuestViewsTest, public ::testing::WithParamInterface<HelperCase> {};

TEST_P(QuestHelperTest, TheFlagShowsOrHidesTheEpisode) {
    const HelperCase& c = GetParam();
    // Starts from the opposite state, so the helper message has something to change: untracked
    // when the flag is 1, tracked when it is 0 or 2.
    Deliver(AcceptMessage(2, c.flag == 1 ? 0 : 1));
    // Shown or not, the untracked accept is in the panel: start from an
    // empty panel when the helper is to show it.
    if (c.flag == 1) alarm()->ClearAllAlram();
    UiMovie::ClearJournal();
    Deliver(HelperMessage(c.flag, 2));
    EXPECT_EQ(quests.IsRegisterEpisodeAlarm(2), c.registered);
    EXPECT_EQ(alarm()->GetShownEpisodes().count(2), static_cast<std::size_t>(c.registered));
    const auto lines = UiMovie::JournalLines({UiMovie::EntryKind::Invoke});
    ASSERT_FALSE(lines.empty());
    // Compares the first call only; whatever the panel invokes after adding or removing the entry
    // is left open.
    EXPECT_EQ(lines.front(), c.panelCall);
}

// The case name becomes the end of the test name, so it must be unique within this table.
INSTANTIATE_TEST_SUITE_P(
    Flags, QuestHelperTest,
    ::testing::Values(HelperCase{"on", 1, 1, "Invoke GameContainer/questalarm.AddQuestAlarm(2, 0, L\"Wolf hunt\", false, 0, false)"},
                      HelperCase{"off", 0, 0, "Invoke GameContainer/questalarm.RemoveAlram(2, 0)"},
                      HelperCase{"two_hides_like_off", 2, 0, "Invoke GameContainer/questalarm.RemoveAlram(2, 0)"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(QuestViewsTest, AnEmptyUpdateListChangesNothingAndPlaysNothing) {
    quests.AcceptEpisode(2);
    const std::uint32_t progress = quests.FindCondition(201)->progress;
    UiMovie::ClearJournal();
    // The movie and the sound manager keep separate journals, and both must be empty for the two
    // checks of silence below.
    VFmodManager::GlobalManager().ClearJournal();
    XPacket update(21, 7);
    update.Write<std::int16_t>(0);
    Deliver(update);
    EXPECT_EQ(quests.FindCondition(201)->progress, progress);
    EXPECT_TRUE(UiMovie::JournalLines({UiMovie::EntryKind::Invoke}).empty());
    EXPECT_EQ(SoundLines("Quest_Pop_MidComplete"), 0);
}

TEST_F(QuestViewsTest, TheMidCompleteCuePlaysOnceWhenAnUpdateCompletesTheEpisode) {
    quests.AcceptEpisode(2);
    // Open on an NPC without a table row: the window stays open and empty.
    auto* npc = static_cast<CNpc*>(VisGame_cl::CreateEntity("CNpc", hkvVec3(60.0f, 40.0f, 0.0f)));
    npc->SetID(95);
    // Registered under the same id the NPC carries, before the window opens on it.
    g_pObjectMng->AppendEntity(95, npc);
    talk()->Open(npc);
    ASSERT_TRUE(talk()->IsOpen());
    VFmodManager::GlobalManager().ClearJournal();
    UiMovie::ClearJournal();
    XPacket first(21, 7);
    first.Write<std::int16_t>(1);
    first.Write<std::uint32_t>(201);
    first.Write<std::uint8_t>(1);
    Deliver(first);
    EXPECT_EQ(SoundLines("Quest_Pop_MidComplete"), 0) << "the episode is not done yet";
    XPacket rest(21, 7);
    rest.Write<std::int16_t>(2);
    rest.Write<std::uint32_t>(201);
    rest.Write<std::uint8_t>(2);
    rest.Write<std::uint32_t>(202);
    rest.Write<std::uint8_t>(1);
    Deliver(rest);
    // Stored before the journal is cleared, because the same journal then measures a reference
    // play of the cue.
    const int played = SoundLines("Quest_Pop_MidComplete");
    // One play of the cue, as the sound manager records it.
    VFmodManager::GlobalManager().ClearJournal();
    CUISoundManager::PlayActSound("Quest_Pop_MidComplete", 4);
    // Without this check a manager that recorded nothing would give 0 on both sides, and the
    // comparison would pass without proving anything.
    ASSERT_GT(SoundLines("Quest_Pop_MidComplete"), 0);
    EXPECT_EQ(played, SoundLines("Quest_Pop_MidComplete")) << "once for the message";
    // The untracked episode shows as the temporary entry on each of the
    // three updates, with its counted condition's progress.
    EXPECT_EQ(CallLines("AddQuestAlarm").size(), 3u);
    const auto bars = CallLines("SetProgressBar");
    ASSERT_FALSE(bars.empty());
    // The first bar belongs to the first message: episode 2, condition 201 at 1 of its goal of 2.
    EXPECT_EQ(bars.front(), "Invoke GameContainer/questalarm.SetProgressBar(2, 1, 2)");
    // The window heard the first update: its NPC (without a row) shows no
    // quest mark, so the window closed; the later updates found it closed.
    EXPECT_FALSE(talk()->IsOpen()) << "the NPC window took the update";
}

TEST_F(QuestViewsTest, TheScriptHooksTakeTheIdsAsDecimalText) {
    Deliver(AcceptMessage(2, 1));
    XPacket update(21, 7);
    update.Write<std::int16_t>(2);
    update.Write<std::uint32_t>(201);
    update.Write<std::uint8_t>(2);
    update.Write<std::uint32_t>(202);
    update.Write<std::uint8_t>(1);
    Deliver(update);
    Deliver(CompleteMessage(2, RewardSpec{}));
    EXPECT_EQ(ScriptCalls(), "start 201,start 202,end 201,end 202,complete 2");
}

TEST_F(QuestViewsTest, GiveUpAndFailLeaveThePanelWithTheirReasons) {
    Deliver(AcceptMessage(2, 1));
    // Selects the episode about to be given up, so the test can see the journal drop the selection
    // back to 0.
    journal()->SetSelectedEpisode(2);
    UiMovie::ClearJournal();
    Deliver(OneId(21, 6, 2));
    EXPECT_EQ(journal()->GetSelectedEpisode(), 0u);
    EXPECT_EQ(CallLines("RemoveAlram"), std::vector<std::string>{"Invoke GameContainer/questalarm.RemoveAlram(2, 0)"});
    EXPECT_EQ(CallLines("ClearAllAlram").size(), 1u) << "the list again";

    // Tracked on accept, so the fail has a panel entry to take out.
    Deliver(AcceptMessage(3, 1));
    UiMovie::ClearJournal();
    Deliver(OneId(21, 17, 3));
    EXPECT_EQ(CallLines("RemoveAlram"), std::vector<std::string>{"Invoke GameContainer/questalarm.RemoveAlram(3, 2)"});
    EXPECT_EQ(quests.GetEpisodeStatus(3), 3);
}

// A failed quest ends the effect of the escort point the escort heads for
// and forgets the point; a point that is no escort point is left as it is.
TEST_F(QuestViewsTest, AFailEndsTheEscortPointsEffect) {
    VGamePlugInSceneManager& plugin = VGamePlugInSceneManager::GetInstance();
    // The last argument of point 81 is the id of point 82, while 82 ends with 0. The plugin takes
    // ownership of all three objects, and the raw pointers found below only observe them.
    plugin.AddEventObject(std::make_unique<VEscortPoint>(81, hkvVec3(300.0f, -40.0f, 0.0f), "OnEscort", 5, 82));
    plugin.AddEventObject(std::make_unique<VEscortPoint>(82, hkvVec3(600.0f, -40.0f, 0.0f), "OnEscort", 6, 0));
    plugin.AddEventObject(std::make_unique<VWayPoint>(90, hkvVec3(900.0f, 0.0f, 0.0f), VWayPoint::Links{}));
    auto* heading = dynamic_cast<VEscortPoint*>(plugin.SearchEventPointID(81));
    auto* next = dynamic_cast<VEscortPoint*>(plugin.SearchEventPointID(82));
    ASSERT_TRUE(heading && next);
    // Both effects are switched on, so that ending just one of them can be told from ending all.
    heading->OnCreateEffect();
    next->OnCreateEffect();
    scene.SetEscortPointId(81);
    quests.AcceptEpisode(3);
    Deliver(OneId(21, 17, 3));
    EXPECT_FALSE(heading->IsEffectOn());
    EXPECT_TRUE(next->IsEffectOn()) << "only the current point's effect ends";
    EXPECT_EQ(scene.GetEscortPointId(), 0u);
    EXPECT_EQ(SentCount(21, 17), 1);

    // A plain waypoint under the id: nothing to end, the id stays.
    scene.SetEscortPointId(90);
    // The first fail put episode 3 back to available, so it can be accepted a second time.
    quests.AcceptEpisode(3);
    Deliver(OneId(21, 17, 3));
    EXPECT_EQ(scene.GetEscortPointId(), 90u);
    EXPECT_TRUE(next->IsEffectOn());
    // The count runs over the whole test: one acknowledgement for each fail, sent whether or not
    // an escort point was found.
    EXPECT_EQ(SentCount(21, 17), 2);
}

}  // namespace questviewtest

}  // namespace quest_messages_test
