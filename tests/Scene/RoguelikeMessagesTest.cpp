// The roguelike mode's messages (main 51, subs 33 to 39) as byte fixtures
// through the play scene's handlers: the pockets, history, progress, offers
// and coins the manager keeps, the pocket window they show, the purchases
// and the shop's refusal box.
#include <gtest/gtest.h>

#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

#include "BoxRows.h"
#include "Manager/CRoguelikeGameModeManager.h"
#include "Network/XPacket.h"
#include "PlayMessagesFixture.h"
#include "Table/Rows/TB_MODE_BI_UPGRADE.h"
#include "Table/Rows/TB_SKILL.h"
#include "UI/Dialog/System/MessageBoxDialog_cl.h"
#include "UI/Dialog/Events/RoguelikePocketSelect_cl.h"
#include "UI/InGame/InGamePanel_cl.h"
#include "UI/Framework/UIManager.h"
#include "UiMovie/UiMovieJournal.h"

namespace roguelike_messages_test {

namespace {

// Every packet built in this file carries this main number, and the sub number beside it picks the
// handler under test.
constexpr std::uint8_t kMode = 51;

// One list entry as it goes over the wire, four 32-bit words in member order. In the pocket lists
// the first word comes back as the pocket id and the second as one of its entries; the tests check
// nothing about the other two.
struct Entry4 {
    std::uint32_t a, b, c, d;
};

// The body is a 16-bit count followed by 16 bytes for each entry, so a list of one entry is 18
// bytes long. The test that cuts a list short depends on these sizes.
XPacket ValueList(std::uint8_t sub, std::initializer_list<Entry4> entries) {
    XPacket p(kMode, sub);
    p.Write<std::int16_t>(static_cast<std::int16_t>(entries.size()));
    for (const Entry4& e : entries)
        for (std::uint32_t v : {e.a, e.b, e.c, e.d}) p.Write<std::uint32_t>(v);
    return p;
}

// Sub 38: the coins, an empty four-value list, then the offered row ids.
XPacket Offer(std::uint32_t coins, const std::vector<std::uint32_t>& ids) {
    XPacket p(kMode, 38);
    p.Write<std::uint32_t>(coins);
    // This zero is the count of the empty list. It has to be written although nothing follows it,
    // because the count of the offered ids is read after it.
    p.Write<std::int16_t>(0);
    p.Write<std::int16_t>(static_cast<std::int16_t>(ids.size()));
    for (std::uint32_t id : ids) p.Write<std::uint32_t>(id);
    return p;
}

// A result of 0 buys the row and takes over the coins. The refusals still send a row and coins,
// chosen so that it would show if either were applied.
XPacket ShopAnswer(std::int32_t result, std::uint32_t row, std::uint32_t coins) {
    XPacket p(kMode, 39);
    p.Write<std::int32_t>(result);
    p.Write<std::uint32_t>(row);
    p.Write<std::uint32_t>(coins);
    return p;
}

// The row starts zeroed, so amount stays 0 unless a test sets it. In the purchase test kind 1
// raises a skill's level, kind 2 adds uses and kind 0 with a skill id gives the uses it starts
// with.
TB_MODE_BI_UPGRADE UpgradeRow(std::uint32_t key, std::uint8_t cls, std::uint8_t kind, std::uint32_t target) {
    TB_MODE_BI_UPGRADE r{};
    r.key = key;
    r.characterClass = cls;
    r.upgradeKind = kind;
    r.targetId = target;
    return r;
}

// Packets go in through Deliver, and the tests read the result from the manager, the pocket
// window, the message box or the movie journal. The manager is a singleton that outlives a test,
// so its state is dropped both before and after each one.
class RoguelikeMessages : public playmsgtest::PlayMessagesTest {
protected:
    void SetUp() override {
        PlayMessagesTest::SetUp();
        mode().Release();
        mode().ClearSkillEntries();
        panel = GetInGamePanel();
        ASSERT_NE(panel, nullptr);
        window = panel->GetDialogAs<RoguelikePocketSelect_cl>(RoguelikePocketSelect_cl::kWindowIndex);
        ASSERT_NE(window, nullptr);
    }
    void TearDown() override {
        // A refusal box left open by a test would still be open in the shared message box when the
        // next test starts.
        if (MessageBoxDialog_cl* box = UIManager::GetInstance().GetMessageBox()) box->ResetState();
        mode().Release();
        mode().ClearSkillEntries();
        qmtest::LoadTableRows<TB_MODE_BI_UPGRADE>({});
        qmtest::LoadTableRows<TB_SKILL>({});
        PlayMessagesTest::TearDown();
    }
    static CRoguelikeGameModeManager& mode() { return CRoguelikeGameModeManager::GetInstance(); }
    // Gives one shop id for each status slot, with 0 for an empty slot, so a test must not offer a
    // row whose id is 0.
    static std::vector<std::uint32_t> Slots() {
        std::vector<std::uint32_t> out;
        for (int s = 0; s < CRoguelikeGameModeManager::kStatusSlots; ++s) {
            const RoguelikeStatusUpgrade* r = mode().GetStatusUpgradeSlot(s);
            out.push_back(r ? r->shopId : 0u);
        }
        return out;
    }
    InGamePanel_cl* panel = nullptr;
    RoguelikePocketSelect_cl* window = nullptr;
};

TEST_F(RoguelikeMessages, PocketGroupsFollowTheFirstValueAndReplaceTheOldOnes) {
    // This older list exists to be replaced: if its group 9 survived the next list, there would be
    // three pockets and GetPocket(2) would not be null.
    Deliver(ValueList(33, {{9, 900, 0, 0}}));
    // The first values 5, 6, 5 make two groups in the order they first appear: 5 with 101 and 102,
    // then 6 with 103. The entries of one pocket need not stand next to each other.
    Deliver(ValueList(33, {{5, 101, 0, 0}, {6, 103, 0, 0}, {5, 102, 0, 0}}));
    ASSERT_NE(mode().GetPocket(0), nullptr);
    EXPECT_EQ(mode().GetPocket(0)->pocketId, 5u);
    EXPECT_EQ(mode().GetPocket(0)->entries, (std::vector<std::uint32_t>{101, 102}));
    ASSERT_NE(mode().GetPocket(1), nullptr);
    EXPECT_EQ(mode().GetPocket(1)->pocketId, 6u);
    EXPECT_EQ(mode().GetPocket(2), nullptr) << "the first list is gone";
    EXPECT_EQ(mode().GetDisplayFlags(), CRoguelikeGameModeManager::kShowPockets);

    // A list cut inside an entry changes nothing.
    mode().ProcessDisplayFlags();
    // Of the 18 bytes only the count and the first two of the four words arrive, so the read fails
    // in the middle of the entry.
    Deliver(ValueList(33, {{7, 1, 2, 3}}), 2 + 8);
    EXPECT_EQ(mode().GetPocket(0)->pocketId, 5u);
    EXPECT_EQ(mode().GetDisplayFlags(), 0u);
}

TEST_F(RoguelikeMessages, OffersFillFiveSlotsAndFlagsOfOneFrameShowTheShop) {
    // The slots return upgrade records, so each id that is offered below needs a record here
    // first.
    for (std::uint32_t id : {11u, 12u, 13u, 14u, 15u, 16u, 17u}) mode().StatusUpgrades()[id].shopId = id;
    struct Case {
        std::vector<std::uint32_t> offer;
        std::vector<std::uint32_t> slots;
    };
    for (const Case& c : {Case{{11, 12, 13}, {11, 12, 13, 0, 0}},
                          Case{{11, 12, 13, 14, 15, 16, 17}, {11, 12, 13, 14, 15}}, Case{{}, {0, 0, 0, 0, 0}}}) {
        // The cases share one manager. Three ids leave two slots empty, seven ids fill the five
        // slots and drop 16 and 17, and the empty offer has to clear the five slots filled by the
        // case before it.
        Deliver(Offer(40, c.offer));
        EXPECT_EQ(Slots(), c.slots);
        EXPECT_EQ(mode().GetCoin(), 40);
    }
    // Pockets and the shop in one frame: the shop wins.
    Deliver(ValueList(33, {{5, 101, 0, 0}}));
    // No ProcessDisplayFlags call stands between the two packets, so both windows are asked for
    // when the flags are handled.
    Deliver(Offer(41, {11}));
    mode().ProcessDisplayFlags();
    EXPECT_EQ(window->GetMode(), RoguelikePocketSelect_cl::kShop);
    EXPECT_EQ(mode().GetDisplayFlags(), 0u);
}

TEST_F(RoguelikeMessages, HistoryAndProgressAreStoredAndRaiseTheirFlags) {
    // The stage record is a show byte, two history values and a 16-bit row count. Each row is a
    // maze id, the cleared sector, a boss byte and one more 32-bit value that is not checked here.
    XPacket stage(kMode, 35);
    stage.Write<std::uint8_t>(1);
    stage.Write<std::uint32_t>(3);
    stage.Write<std::uint32_t>(4);
    stage.Write<std::int16_t>(2);
    for (std::uint32_t maze : {20151u, 20152u}) {
        stage.Write<std::uint32_t>(maze);
        // The sector is derived from the maze id, 20152 giving 152, so a swapped or shifted field
        // shows up in the checks.
        stage.Write<std::uint32_t>(maze - 20000);
        stage.Write<std::uint8_t>(maze == 20152u ? 1 : 0);
        stage.Write<std::uint32_t>(61000);
    }
    Deliver(stage);
    ASSERT_EQ(mode().SectorResults().size(), 2u);
    EXPECT_EQ(mode().GetSectorResult(1)->mazeId, 20152);
    EXPECT_EQ(mode().GetSectorResult(1)->clearedSector, 152u);
    EXPECT_TRUE(mode().GetSectorResult(1)->bossCleared);
    EXPECT_FALSE(mode().GetSectorResult(0)->bossCleared);
    EXPECT_EQ(mode().GetHistoryA(), 3u);
    EXPECT_EQ(mode().GetHistoryB(), 4u);
    EXPECT_EQ(mode().GetDisplayFlags(), CRoguelikeGameModeManager::kShowResult);

    XPacket counters(kMode, 36);
    counters.Write<std::int32_t>(2);
    counters.Write<std::int32_t>(5);
    Deliver(counters);
    EXPECT_EQ(mode().GetProgressFirst(), 2);
    EXPECT_EQ(mode().GetProgressSecond(), 5);
    // The stage flag has not been handled yet, so the progress flag is added to it and does not
    // replace it.
    EXPECT_EQ(mode().GetDisplayFlags(), CRoguelikeGameModeManager::kShowResult | CRoguelikeGameModeManager::kShowProgress);

    // A stage record without its show byte set raises nothing.
    mode().ProcessDisplayFlags();
    XPacket quiet(kMode, 35);
    quiet.Write<std::uint8_t>(0);
    quiet.Write<std::uint32_t>(0);
    quiet.Write<std::uint32_t>(0);
    quiet.Write<std::int16_t>(0);
    Deliver(quiet);
    // The row count of 0 replaces the two results kept from the first record, even though nothing
    // is shown.
    EXPECT_TRUE(mode().SectorResults().empty());
    EXPECT_EQ(mode().GetDisplayFlags(), 0u);
}

TEST_F(RoguelikeMessages, PurchasesRaiseTheirRecordAndRefusalsChangeNothing) {
    // The skill has two numbers: its upgrade record is found by the key 3001, its use count by the
    // divide id 77.
    TB_SKILL skill{};
    skill.key = 3001;
    skill.divideId = 77;  // divide id
    qmtest::LoadTableRows<TB_SKILL>({skill});
    // A class-2 character's catalogues: skill 3001 with two uses and three
    // more a purchase, status row 3; skill 3999 is another class's.
    TB_MODE_BI_UPGRADE moreUses = UpgradeRow(2, 2, 2, 3001), baseUses = UpgradeRow(5, 2, 0, 3001);
    // The expected 5 uses come from these two amounts: 2 from the base row and 3 from the single
    // purchase of row 2.
    moreUses.amount = 3;
    baseUses.amount = 2;
    qmtest::LoadTableRows<TB_MODE_BI_UPGRADE>(
        {UpgradeRow(1, 2, 1, 3001), moreUses, UpgradeRow(3, 0, 0, 77), UpgradeRow(4, 5, 1, 3999), baseUses});
    // The class has to be set before BuildCatalogs, which keeps the class 2 rows and leaves out
    // row 4 of class 5.
    me().SetClass(2);
    mode().BuildCatalogs();
    // Offering row 3 puts the status upgrade into slot 0, where its level can be read after the
    // purchase.
    Deliver(Offer(50, {3}));

    Deliver(ShopAnswer(0, 1, 45));  // level
    Deliver(ShopAnswer(0, 2, 40));  // uses
    Deliver(ShopAnswer(0, 3, 35));  // status
    Deliver(ShopAnswer(0, 4, 30));  // a skill without a record
    const RoguelikeSkillUpgrade* bought = mode().FindSkillUpgrade(3001);
    ASSERT_NE(bought, nullptr);
    EXPECT_EQ(bought->level, 2);
    EXPECT_EQ(bought->maxUses, 5);
    EXPECT_EQ(mode().GetSkillUseCount(77), 5) << "the bought uses reach the skill checks";
    EXPECT_EQ(mode().GetStatusUpgradeSlot(0)->level, 1);
    // The last answer was for row 4, which has no record for this class, yet its 30 coins are
    // taken over.
    EXPECT_EQ(mode().GetCoin(), 30);

    // Refusals: a positive code is a box of that text, a negative one is
    // silent; neither buys nor changes the coins.
    scenetest::LoadBoxRows({60900}, L"Not enough coins");
    // The answer carries 0 coins, so a refusal that stored them would turn the 30 into 0.
    Deliver(ShopAnswer(60900, 1, 0));
    EXPECT_EQ(UIManager::GetInstance().GetMessageBox()->GetCurrentBoxId(), 60900);
    Deliver(ShopAnswer(-1, 1, 0));
    EXPECT_EQ(mode().FindSkillUpgrade(3001)->level, 2);
    EXPECT_EQ(mode().GetCoin(), 30);
    // A negative answer with the refused box gone: still no box, no draw,
    // the coins of the answer not taken.
    ASSERT_TRUE(uitest::AnswerBox(60900, 0));
    // Cleared after the box is answered, so that drawing caused by closing it does not count
    // against the silent refusal.
    UiMovie::ClearJournal();
    // If this were applied, row 2 would raise the uses from 5 to 8 and the coins to 99.
    Deliver(ShopAnswer(-1, 2, 99));
    EXPECT_TRUE(UiMovie::Journal().empty()) << ::testing::PrintToString(UiMovie::JournalLines());
    EXPECT_FALSE(UIManager::GetInstance().GetMessageBox()->IsMessageBoxOpen(60900));
    EXPECT_EQ(mode().FindSkillUpgrade(3001)->maxUses, 5);
    EXPECT_EQ(mode().GetCoin(), 30);
}

TEST_F(RoguelikeMessages, TheChosenPocketSendsTheUsesAgainAndHidesTheWindow) {
    TB_SKILL skill{};
    skill.key = 3001;
    skill.divideId = 78;  // divide id
    qmtest::LoadTableRows<TB_SKILL>({skill});
    TB_MODE_BI_UPGRADE uses = UpgradeRow(1, 3, 0, 3001);  // the character's class 3: four uses
    uses.amount = 4;
    qmtest::LoadTableRows<TB_MODE_BI_UPGRADE>({uses});
    mode().BuildCatalogs();
    // One use is left of the four, so the reset by the pocket choice can be told from a count that
    // was just left alone.
    mode().SetSkillUseCount(78, 1);
    Deliver(ValueList(33, {{5, 101, 0, 0}}));
    mode().ProcessDisplayFlags();
    // The choice comes back in the same list form as the offer. The window is open at this point,
    // because the flags of sub 33 were handled just before.
    Deliver(ValueList(34, {{5, 101, 0, 0}}));
    EXPECT_EQ(mode().GetSkillUseCount(78), 4);
    EXPECT_FALSE(window->IsShown());
}

// The mode's notice (sub 48): the notice value and a text id. A text that
// exists reaches the panel's notice with the value and the chat as a system
// line; a missing text shows nothing, a cut body is dropped with its line.
TEST_F(RoguelikeMessages, ANoticeWithItsTextReachesThePanelAndTheChat) {
    qmtest::LoadTableRows<TB_UI_STRING>({uitest::TextRow(61500, L"The vault opens")});
    // The body is two 32-bit values, 8 bytes in all. The cut at 6 bytes therefore leaves the value
    // whole and breaks the text id.
    const auto notice = [](std::uint32_t value, std::uint32_t text) {
        XPacket p(kMode, 48);
        p.Write<std::uint32_t>(value);
        p.Write<std::uint32_t>(text);
        return p;
    };
    // Keeps the notice calls and strips the path in front of the function name; the match begins
    // at the dot, so the text starts one character later.
    const auto panelCalls = [] {
        std::vector<std::string> out;
        for (const std::string& line : UiMovie::JournalLines({UiMovie::EntryKind::Invoke}))
            if (const std::size_t at = line.find(".SetRoguelikeNoticeMessage("); at != std::string::npos)
                out.push_back(line.substr(at + 1));
        return out;
    };
    struct Case {
        const char* name;
        std::uint32_t value, text;
        std::size_t cut;  // -1: whole
        std::vector<std::string> calls;
        std::vector<playmsgtest::ChatLine> lines;
        int unreadable;
    };
    const std::vector<Case> cases = {
        {"AKnownText", 3, 61500, static_cast<std::size_t>(-1),
         {"SetRoguelikeNoticeMessage(3, L\"The vault opens\")"}, {{7, 4, L"The vault opens"}}, 0},
        {"AMissingText", 3, 61501, static_cast<std::size_t>(-1), {}, {}, 0},
        {"ACutBody", 3, 61500, 6, {}, {}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Journal, chat and log all pile up over time, so each is emptied to make a case see just
        // its own output.
        UiMovie::ClearJournal();
        chat()->ClearLines();
        CDebugLog::ClearAll();
        Deliver(notice(c.value, c.text), c.cut);
        EXPECT_EQ(panelCalls(), c.calls);
        EXPECT_EQ(Lines(), c.lines);
        // Only the cut body is logged as unreadable. A missing text is a body that was read well
        // and simply shows nothing.
        EXPECT_EQ(LogCount("receive_RoguelikeNotice : unreadable body"), c.unreadable);
    }
}

}  // namespace

}  // namespace roguelike_messages_test
