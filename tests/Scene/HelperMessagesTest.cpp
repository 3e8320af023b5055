// The helper companion answers: the helper data they keep, the helper
// window's calls, the chat lines, the party's helper member and the
// summoned helper's position.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GameObject/Monster/CMonster.h"
#include "GamePlugin/AppearanceJournal.h"
#include "Manager/CCommunityManager.h"
#include "Manager/CHelperDatacontroller.h"
#include "Manager/CParty.h"
#include "Network/Records/FriendRecords.h"
#include "Network/Records/HelperRecordLayouts.h"
#include "Network/Records/RecordCodec.h"
#include "Network/Records/ValueBodyLayouts.h"
#include "Script/ScriptHookJournal.h"
#include "Table/Rows/TB_MONSTER.h"
#include "Table/Rows/TB_MONSTER_SCRIPT.h"
#include "UI/Dialog/Party/HelperInfoDialog_cl.h"
#include "UI/InGame/InGamePanel_cl.h"
#include "PlayMessagesFixture.h"

namespace helper_messages_test {
namespace {

// The two ids differ by one on purpose of order: A is the smaller, and in the call-back test it is
// also the key of the monster row that leads to a name, while B has no such row.
constexpr std::uint32_t kHelperA = 9001;
constexpr std::uint32_t kHelperB = 9002;

// Builds the least a helper record needs. A lender of 0 stands for a helper without a friend's
// support, which the support test relies on to end one.
STHelperInfo Helper(std::uint32_t id, std::vector<STHelperStat> stats = {}, std::uint32_t lender = 0) {
    STHelperInfo info;
    info.helperId = id;
    info.stats = std::move(stats);
    info.support.supportFriendId = lender;
    return info;
}

// Packs a body into a packet as the server would send it. Main command 39 carries the helper
// messages here; only the friend points test passes another one (8). A failed write is reported
// but the packet is still returned, since a function with a result cannot use ASSERT.
template <class Body>
XPacket Message(std::uint8_t sub, const Body& body, std::uint8_t main = 39) {
    XPacket m(main, sub);
    EXPECT_TRUE(Wire::WriteRecord(m, body));
    return m;
}

// The helper data, friend list, party and journals are reached through globals and outlive a test.
// The fixture therefore empties them before each test, and what a test loads into the tables is
// emptied after it.
class HelperMessages : public playmsgtest::PlayMessagesTest {
protected:
    void SetUp() override {
        PlayMessagesTest::SetUp();
        data().Reset();
        CCommunityManager::GetInstance().Clear();
        CParty::GetInstance() = CParty();
        // 53 is the helper window's dialog number. A fatal failure here skips the test body but
        // not TearDown, which for that reason does not touch the window.
        window = GetInGamePanel()->GetDialogAs<HelperInfoDialog_cl>(53);
        ASSERT_NE(window, nullptr);
        // Cleared last, so that lines written while the fixture was being built do not count as
        // answers to a test's messages.
        ScriptHookJournal::Clear();
        AppearanceJournal::Clear();
    }
    void TearDown() override {
        data().Reset();
        CCommunityManager::GetInstance().Clear();
        CParty::GetInstance() = CParty();
        qmtest::LoadTableRows<TB_MONSTER>({});
        qmtest::LoadTableRows<TB_MONSTER_SCRIPT>({});
        PlayMessagesTest::TearDown();
    }
    static CHelperDatacontroller& data() { return CCommunityManager::GetInstance().GetHelperDatacontroller(); }
    // Keeps the journal lines that start with the window's name, whole and in order, so a test
    // compares both the calls and their arguments. The lines pile up until
    // ScriptHookJournal::Clear, so a second check without a clear sees the earlier calls too.
    static std::vector<std::string> WindowCalls() {
        std::vector<std::string> out;
        for (const std::string& line : ScriptHookJournal::Lines())
            if (line.rfind("HelperInfoDialog_cl.", 0) == 0) out.push_back(line);
        return out;
    }
    // The ids in the order the data holds them, not sorted here, so a comparison also proves the
    // helpers' order.
    static std::vector<std::uint32_t> HelperIds() {
        std::vector<std::uint32_t> ids;
        for (const HelperData& h : data().GetOwnedHelpers()) ids.push_back(h.id);
        return ids;
    }
    // Puts a monster into the object manager under its id, which is how a message that names the
    // object can reach it. Load the TB_MONSTER rows before calling this, because the monster is
    // set up from its table at this point. The caller must check for null: a failed creation is
    // only reported here.
    CMonster* AddMonster(std::uint32_t id, std::uint32_t tableId, hkvVec3 at) {
        auto* monster = static_cast<CMonster*>(VisGame_cl::CreateEntity("CMonster", at));
        EXPECT_NE(monster, nullptr);
        if (!monster) return nullptr;
        monster->InitialObjectInfo(id, tableId, "");
        monster->SetID(id);
        monster->SetPosition(at);
        monster->SetupFromMonsterTable();
        g_pObjectMng->AppendEntity(id, monster);
        return monster;
    }

    HelperInfoDialog_cl* window = nullptr;
};

TEST_F(HelperMessages, AListLoadReplacesTheHelpersTakesTheAutoSummonFlagAndResetsTheWindow) {
    // Helper 7 is in no later list, so its absence afterwards shows that a load replaces the
    // helpers and does not add to them.
    data().AddHelper(Helper(7));
    window->SetCurrentIndex(3);
    window->Open(nullptr);
    // Moving the index and opening the window may write lines of their own; only those caused by
    // the message should remain.
    ScriptHookJournal::Clear();
    STHelperList list;
    list.helpers = {Helper(kHelperB), Helper(kHelperA)};
    // The list arrives as B, A with orders 2 and 1. The expected result A, B therefore comes from
    // the order field and not from the place in the message.
    list.helpers[0].order = 2;
    list.helpers[1].order = 1;
    list.autoSummon = 1;
    Deliver(Message(1, list));
    EXPECT_EQ(HelperIds(), (std::vector<std::uint32_t>{kHelperA, kHelperB}));
    EXPECT_TRUE(data().IsAutoSummon());
    EXPECT_EQ(window->GetCurrentIndex(), 0);
    EXPECT_EQ(WindowCalls(),
              (std::vector<std::string>{"HelperInfoDialog_cl.SetCurrentIndex 0", "HelperInfoDialog_cl.Refresh"}));

    // An empty list leaves no helper; a closed window is not redrawn.
    window->Close();
    ScriptHookJournal::Clear();
    Deliver(Message(1, STHelperList{}));
    EXPECT_TRUE(data().GetOwnedHelpers().empty());
    EXPECT_FALSE(data().IsAutoSummon());
    EXPECT_EQ(WindowCalls(), std::vector<std::string>{"HelperInfoDialog_cl.SetCurrentIndex 0"});
}

TEST_F(HelperMessages, AStatUpdateClearsTheUnlistedStatsAndSkipsIndexesPast76) {
    data().AddHelper(Helper(kHelperA, {{4, 10.0f}, {5, 20.0f}}));
    // Checked first, so that the 0 expected after the update is known to be a reset from 20 and
    // not a value that was never set.
    ASSERT_EQ(data().FindOwnedHelper(kHelperA)->userStats[5], 20.0f);
    window->Open(nullptr);
    ScriptHookJournal::Clear();
    STHelperStatUpdate update;
    // Index 77 is past the last one and sits before 76, so a loop that stopped at the bad index
    // would lose the 3. Stat 5 is missing from the list and must fall back to 0.
    update.helpers[kHelperA].stats = {{4, 11.0f}, {77, 99.0f}, {76, 3.0f}};
    update.helpers[kHelperB].stats = {{1, 1.0f}};  // not held: ignored
    Deliver(Message(4, update));
    const HelperData* helper = data().FindOwnedHelper(kHelperA);
    ASSERT_NE(helper, nullptr);
    EXPECT_EQ(helper->userStats[4], 11.0f);
    EXPECT_EQ(helper->userStats[5], 0.0f);
    EXPECT_EQ(helper->userStats[76], 3.0f);
    EXPECT_EQ(data().FindOwnedHelper(kHelperB), nullptr);
    // One redraw for the whole message, although it lists two helpers.
    EXPECT_EQ(WindowCalls(), std::vector<std::string>{"HelperInfoDialog_cl.RedrawDetail"});
}

TEST_F(HelperMessages, ACallBackDropsThePartysHelperMemberAndNamesItWhenTheNameIsKnown) {
    // Helper A's monster row names it through its script row; helper B has
    // no monster row, so no name.
    TB_MONSTER monsterRow{};
    monsterRow.key = kHelperA;
    monsterRow.kind = 10;
    monsterRow.scriptId = 7001;
    qmtest::LoadTableRows<TB_MONSTER>({monsterRow});
    TB_MONSTER_SCRIPT script{};
    script.key = 7001;
    script.text = L"Pip";
    qmtest::LoadTableRows<TB_MONSTER_SCRIPT>({script});
    struct Case {
        std::uint32_t helperId;
        std::vector<std::wstring> chat;
    };
    const Case cases[] = {{kHelperA, {L"Pip went home"}}, {kHelperB, {}}};
    qmtest::LoadTableRows<TB_UI_STRING>({uitest::TextRow(21535, L"{0} went home")});
    constexpr std::uint32_t kObject = 4001;
    for (const Case& c : cases) {
        chat()->ClearLines();
        CParty::GetInstance() = CParty();
        data().Reset();
        STHelperList owned;
        owned.helpers = {Helper(c.helperId)};
        data().LoadHelperList(owned);
        // Out as kObject (its monster not in view yet), then in the party.
        STHelperSummonResult summon;
        // Two ids travel in this record: this one is the object in the world, and helper.helperId
        // is the helper the player owns. The summoned helper is looked up by the first.
        summon.helperId = kObject;
        summon.summon = 1;
        summon.helper = Helper(c.helperId);
        Deliver(Message(2, summon));
        ASSERT_NE(data().FindSummonedHelper(kObject), nullptr);
        EXPECT_EQ(data().FindSummonedHelper(kObject)->helper.id, c.helperId) << "out as the object of the record";
        // The party member carries the object's id, so the call back has to find it by kObject and
        // not by 9001 or 9002.
        VSmartPtr<CMonster> helper(new CMonster());
        helper->SetID(kObject);
        CParty::GetInstance().AddHelperUser(helper.GetPtr());
        ASSERT_EQ(CParty::GetInstance().GetPartyMemberCount(), 1);

        STHelperSummonResult recall;
        recall.helperId = kObject;
        recall.summon = 0;
        recall.helper = Helper(c.helperId);
        Deliver(Message(2, recall));
        EXPECT_EQ(CParty::GetInstance().GetPartyMemberCount(), 0) << c.helperId;
        std::vector<std::wstring> texts;
        for (const auto& line : Lines()) texts.push_back(line.text);
        EXPECT_EQ(texts, c.chat);
        EXPECT_EQ(data().FindSummonedHelper(kObject), nullptr);
        ASSERT_NE(data().FindOwnedHelper(c.helperId), nullptr) << "a called-back helper stays owned";
        // The name comes from the script row. For A both sides are true, for B both are false,
        // since B never had a row to keep.
        EXPECT_EQ(data().FindOwnedHelper(c.helperId)->scriptRow != nullptr, !c.chat.empty())
            << "a kept helper keeps its name";
    }
}

TEST_F(HelperMessages, APositionReportMovesOnlyAHelperMonster) {
    TB_MONSTER helperRow{}, wildRow{};
    helperRow.key = 500;
    helperRow.kind = 10;
    wildRow.key = 501;
    wildRow.kind = 1;
    qmtest::LoadTableRows<TB_MONSTER>({helperRow, wildRow});
    CMonster* helper = AddMonster(71, 500, {0, 0, 0});
    CMonster* wild = AddMonster(72, 501, {0, 0, 0});
    CPlayer* player = AddPlayer(73, L"Rin", {0, 0, 0});
    ASSERT_TRUE(helper && wild && player);
    AppearanceJournal::Enable(true);
    AppearanceJournal::Clear();
    // 71 is the helper, 72 a monster of another kind, 73 a player and 74 no object at all; the
    // last must pass without effect.
    for (std::uint32_t id : {71u, 72u, 73u, 74u}) {
        STHelperSyncPosition at;
        at.objectId = id;
        at.position[0] = 10.0f, at.position[1] = 20.0f, at.position[2] = 30.0f;
        Deliver(Message(19, at));
    }
    EXPECT_EQ(helper->GetPosition(), hkvVec3(10.0f, 20.0f, 30.0f));
    EXPECT_EQ(wild->GetPosition(), hkvVec3(0, 0, 0));
    EXPECT_EQ(player->GetPosition(), hkvVec3(0, 0, 0));
    // The one effect line belongs to the helper that moved; an object that is refused gets neither
    // the position nor the effect.
    EXPECT_EQ(AppearanceJournal::LinesStartingWith("AttachResVfx 71 2005 255 0 -1").size(), 1u);
    EXPECT_TRUE(AppearanceJournal::LinesStartingWith("AttachResVfx 72").empty());
    EXPECT_TRUE(AppearanceJournal::LinesStartingWith("AttachResVfx 73").empty());
    AppearanceJournal::Clear();
    AppearanceJournal::Enable(false);
}

TEST_F(HelperMessages, AnOrderChangeWithAResultChangesNoWindow) {
    window->Open(nullptr);
    // The last field is the result, and the four before it are two pairs of helper and new order.
    // A result of 1 must leave the window alone, and the same record with 0 applies 9001 to 2 and
    // 9002 to 1.
    STHelperOrderChange change{0, kHelperA, 2, kHelperB, 1, 1};
    Deliver(Message(18, change));
    EXPECT_TRUE(WindowCalls().empty());
    change.result = 0;
    Deliver(Message(18, change));
    EXPECT_EQ(WindowCalls(), std::vector<std::string>{"HelperInfoDialog_cl.ApplyOrder 9001 2 9002 1"});
}

TEST_F(HelperMessages, AnUpdateThatEndsAFriendsSupportTellsTheChatWhose) {
    qmtest::LoadTableRows<TB_UI_STRING>({uitest::TextRow(21533, L"{0} of {1} ended"),
                                         uitest::TextRow(21544, L"Orb"), uitest::TextRow(21545, L"Gift")});
    STFriendInfo lender;
    lender.name = L"Kai";
    lender.characterId = 0x00200001;
    ASSERT_TRUE(CCommunityManager::GetInstance().AddFriend(lender));
    data().AddHelper(Helper(kHelperA, {}, lender.characterId));
    data().AddHelper(Helper(kHelperB, {}, 0x00200099));  // not a friend
    // B's lender goes from an unknown friend to none. There is no name to put into the text, so no
    // line is written.
    Deliver(Message(17, Helper(kHelperB)));
    EXPECT_TRUE(Lines().empty());
    Deliver(Message(17, Helper(kHelperA, {}, lender.characterId)));
    EXPECT_TRUE(Lines().empty()) << "the orb is still there";
    // Now the lender goes from Kai to 0, and only this change writes the line: the orb's text
    // fills {0} and the friend's name {1}.
    Deliver(Message(17, Helper(kHelperA)));
    ASSERT_EQ(Lines().size(), 1u);
    EXPECT_EQ(Lines()[0].text, L"Orb of Kai ended");
    // Each of the three updates reaches the window, whether or not it wrote to the chat.
    EXPECT_EQ(WindowCalls().size(), 3u);
}

TEST_F(HelperMessages, FriendPointsAutoSummonAndTheSupportRewardLine) {
    qmtest::LoadTableRows<TB_UI_STRING>({uitest::TextRow(21551, L"Support reward ready")});
    // The number does not fit in 32 bits, so a value cut on its way to the player would show.
    Deliver(Message(52, STValueBody<std::int64_t>{123456789012}, 8));
    EXPECT_EQ(me().GetFriendPoint(), 123456789012);
    window->Open(nullptr);
    Deliver(Message(21, STHelperAutoSummon{0, 1}));
    EXPECT_TRUE(data().IsAutoSummon());
    EXPECT_EQ(WindowCalls(), std::vector<std::string>{"HelperInfoDialog_cl.ShowAutoSummon 1"});
    Deliver(Message(7, STValueBody<std::uint32_t>{5}));
    ASSERT_EQ(Lines().size(), 1u);
    EXPECT_EQ(Lines()[0].text, L"Support reward ready");
}

TEST_F(HelperMessages, ACutBodyChangesNothing) {
    data().AddHelper(Helper(kHelperA));
    STHelperList list;
    list.helpers = {Helper(kHelperB)};
    XPacket full = Message(1, list);
    // Delivers the packet three short of its full length. The list is replaced only after the
    // whole body was read, so helper A must still be there and B must not appear.
    Deliver(full, nettest::Fields(full).size() - 3);
    EXPECT_EQ(HelperIds(), std::vector<std::uint32_t>{kHelperA});
    EXPECT_EQ(LogCount("receive_eSUB_CMD_HELPER_LIST_LOAD : unreadable body"), 1);
}

}  // namespace
}  // namespace helper_messages_test
