// Saved skill and card pages, the flight set and the battle room's strip and
// restore on the skill list, fed with the protocol's decoded records.
#include "Combat/QuickSlotFixture.h"
#include "Network/Records/InventoryRecords.h"
#include "Network/Records/SkillRecords.h"

#include <array>

namespace {

using nettest::Bytes;
using qmtest::Append;
using qmtest::Decoded;
using qmtest::SkillRow;
using qmtest::U16;
using qmtest::U32;

// The page group record: index (page x 6 + group), then four skill ids.
Bytes PageGroupFields(std::uint16_t index, std::uint32_t a, std::uint32_t b, std::uint32_t c, std::uint32_t d) {
    // All four ids are written even when zero, because the record has a fixed length; a zero
    // stands for an empty position. Index 13, for example, is 2 x 6 + 1: page 2, group 1.
    Bytes out = U16(index);
    for (std::uint32_t id : {a, b, c, d}) Append(out, U32(id));
    return out;
}
// The page info record: page, name, four deck bonus ids.
Bytes PageInfoFields(std::uint8_t page, std::wstring_view name, std::array<std::uint16_t, 4> bonuses) {
    // The braces make a one-byte body that holds the page number; the name and the ids must follow
    // in exactly this order for the record to decode.
    Bytes out{page};
    Append(out, nettest::TextField(name));
    for (std::uint16_t id : bonuses) Append(out, U16(id));
    return out;
}

// Builds a row for either extension table. The key counts pages from 1, while the skill list
// counts them from 0, so key 1 stands for page 0. A price of 0 makes the page free; fields not set
// here stay zero.
template <class Row>
Row ExtensionRow(std::uint8_t page, std::uint32_t price) {
    Row r{};
    r.key = page;
    if constexpr (std::is_same_v<Row, TB_SKILL_SLOT_EXTEND>)
        r.priceItemId = price;
    else
        r.priceItemId = price;
    return r;
}
// Each name is a pointer to one instantiation of the template, so the tables below can be written
// without repeating the row type.
const auto SkillExt = ExtensionRow<TB_SKILL_SLOT_EXTEND>;
const auto CardExt = ExtensionRow<TB_AKASHIC_SLOT_EXTEND>;

// Matches a substring in any line the log history holds at that moment, so the text passed in has
// to be specific to the behaviour under test.
bool LogHas(const std::string& part) {
    for (const std::string& line : CDebugLog::GetHistory())
        if (line.find(part) != std::string::npos) return true;
    return false;
}

// Base fixture for the page tests, and through FlightSet for the bar tests. It sets the page
// limits that decide which page numbers the list accepts; a test that needs other limits loads
// TB_COMMON again.
class SkillPages : public qmtest::QuickSlotTest {
protected:
    void SetUp() override {
        QuickSlotTest::SetUp();
        // Six skill pages, four card pages.
        qmtest::LoadTableRows<TB_COMMON>({qmtest::CommonRow(80001, 6.0f), qmtest::CommonRow(80002, 4.0f)});
    }
};

// The limit comes from a float that is cut, not rounded: 3.9 gives 3 pages, so page 2 is accepted
// and page 3 refused. With a limit of 0 even page 0 is refused.
TEST_F(SkillPages, PageCountsIndexesAndDefaultPages) {
    struct Case {
        const char* name;
        float count;
        int page;
        bool accepted;
    };
    for (const Case& c : {Case{"3.9 truncates to 3, page 2 is the last", 3.9f, 2, true},
                          Case{"3.9 refuses page 3", 3.9f, 3, false}, Case{"a negative page", 3.9f, -1, false},
                          Case{"no pages at all", 0.0f, 0, false}}) {
        // Without this the page accepted in the first case would still be counted in the second,
        // where the expected count is 0.
        list().ClearSkillPages();
        qmtest::LoadTableRows<TB_COMMON>({qmtest::CommonRow(80001, c.count)});
        list().CreateSkillPage(c.page);
        EXPECT_EQ(list().FindSkillPage(c.page) != nullptr, c.accepted) << c.name;
        EXPECT_EQ(list().GetSkillPageCount(), c.accepted ? 1 : 0) << c.name;
    }
    // Depends on the last case of the loop, which left the count at 0.0; reordering the cases
    // changes the value expected here.
    EXPECT_EQ(CMySkillList::GetSkillPageLimit(), 0);
}

// The two kinds of page use different upper bounds for the same limit. With a limit of 3 and free
// rows for keys 1 to 3, the skill list gets pages 0, 1 and 2, but the card list gets only 0 and 1.
TEST_F(SkillPages, FreePagesFollowTheSkillAndTheCardRules) {
    // Pages 1-3 free, page 4 priced; a page number 0 would make page -1.
    qmtest::LoadTableRows<TB_SKILL_SLOT_EXTEND>(
        {SkillExt(0, 0), SkillExt(1, 0), SkillExt(2, 0), SkillExt(3, 0), SkillExt(4, 500)});
    qmtest::LoadTableRows<TB_AKASHIC_SLOT_EXTEND>({CardExt(1, 0), CardExt(2, 0), CardExt(3, 0), CardExt(4, 0)});
    // The limits have to be lowered before the default pages are created, since creation reads
    // them.
    qmtest::LoadTableRows<TB_COMMON>({qmtest::CommonRow(80001, 3.0f), qmtest::CommonRow(80002, 3.0f)});
    list().CreateDefaultSkillPages();
    list().ResetAkashicQuickSlots();
    std::vector<int> skill, card;
    // The range starts at -1 to catch a page made from the row with key 0, and runs past the limit
    // to catch pages created beyond it.
    for (int p = -1; p < 6; ++p) {
        if (list().FindSkillPage(p)) skill.push_back(p);
        if (list().FindItemQuickSlotPage(p)) card.push_back(p);
    }
    EXPECT_EQ(skill, (std::vector<int>{0, 1, 2})) << "skill pages 0..N-1";
    EXPECT_EQ(card, (std::vector<int>{0, 1})) << "card pages 0..N-2";
    EXPECT_EQ(list().FindSkillPage(0)->index, 0);
    EXPECT_EQ(list().FindSkillPage(0)->deckBonuses[0], 1);
    EXPECT_EQ(list().FindSkillPage(0)->deckBonuses[2], 21);
}

TEST_F(SkillPages, DecodedGroupsFillPagesAndThePageSwitchPutsThemOnTheBar) {
    // Rows exist for bonus ids 1, 11, 21 and 31 but not for 0, which lets the page switch below
    // meet an id that cannot be looked up.
    qmtest::LoadTableRows<TB_DECK_BONUS>({qmtest::DeckBonusRow(1, 1, 0.1f), qmtest::DeckBonusRow(11, 2, 0.2f),
                                          qmtest::DeckBonusRow(21, 1, 0.3f), qmtest::DeckBonusRow(31, 1, 0.4f)});
    // Index 13: page 2, group 1.
    list().SetSkillPageGroup(Decoded<STSkillQuickSlotEntry>(PageGroupFields(13, 100, 0, 300, 400)));
    // Index 36: page 6, past the six pages: nothing.
    list().SetSkillPageGroup(Decoded<STSkillQuickSlotEntry>(PageGroupFields(36, 1, 2, 3, 4)));
    // Storing a group creates its page on demand: 13 / 6 is page 2 and 13 % 6 is group 1. Index 36
    // would be page 6, past the last page 5, so the page count stays at 1.
    ASSERT_NE(list().FindSkillPage(2), nullptr);
    EXPECT_EQ(list().GetSkillPageCount(), 1);
    // The reference is read again after SetSkillPageInfo, so that call has to update the existing
    // page in place and not replace it.
    const SkillQuickSlotPage& page = *list().FindSkillPage(2);
    EXPECT_EQ(std::vector<int>(page.groups[1], page.groups[1] + 4), (std::vector<int>{100, 0, 300, 400}));
    EXPECT_EQ(page.groupChanged[1], 0) << "a record sets no changed flag";

    // The page info: name and deck bonuses 11, 0 (no row), 21, 31.
    player().SetDeckBonus(1, CTableManager::FindDeckBonus(1));
    list().SetSkillPageInfo(Decoded<STSkillPageEntry>(PageInfoFields(2, L"Boss", {11, 0, 21, 31})));
    EXPECT_EQ(page.name, L"Boss");
    // With false the page becomes the current one: its groups are copied to the bar and its deck
    // bonuses are handed to the player.
    list().ChangeSkillQuickSlotPage(2, false);
    EXPECT_EQ(list().GetCurrentSkillPage(), 2);
    EXPECT_EQ(list().m_ActiveGroups[1][2], 300);
    EXPECT_EQ(player().GetDeckBonus(0), CTableManager::FindDeckBonus(11));
    EXPECT_EQ(player().GetDeckBonus(1), CTableManager::FindDeckBonus(1)) << "id 0 has no row: the old bonus stays";
    EXPECT_EQ(player().GetDeckBonus(2), CTableManager::FindDeckBonus(21));

    // Keep current: the bar changes, the current page does not.
    list().SetSkillPageGroup(Decoded<STSkillQuickSlotEntry>(PageGroupFields(6, 7, 0, 0, 0)));
    // Index 6 above is page 1, group 0. With true only the bar takes the page's skills, which is
    // why the current page is still 2 afterwards.
    list().ChangeSkillQuickSlotPage(1, true);
    EXPECT_EQ(list().GetCurrentSkillPage(), 2);
    EXPECT_EQ(list().m_ActiveGroups[0][0], 7);
}

TEST_F(SkillPages, EditedPagesAreCollectedOnceAndReplacementsFollowTheSets) {
    // The same skill sits at two positions of one group, so a replacement has to go through the
    // whole group and not stop at the first match.
    for (int p : {0, 5}) {
        list().CreateSkillPage(p);
        list().FindSkillPage(p)->groups[2][0] = 100;
        list().FindSkillPage(p)->groups[2][3] = 100;
    }
    // Set 1 replaces only in page 5, set 0 everywhere else.
    list().ReplaceSkillInPages(1, 100, 101);
    EXPECT_EQ(list().FindSkillPage(5)->groups[2][0], 101);
    EXPECT_EQ(list().FindSkillPage(0)->groups[2][0], 100);
    // This replacement also marks group 2 of page 0 as changed; the collection below reports just
    // the groups marked this way.
    list().ReplaceSkillInPages(0, 100, 102);
    EXPECT_EQ(list().FindSkillPage(0)->groups[2][3], 102);
    EXPECT_EQ(list().FindSkillPage(5)->groups[2][3], 101);

    list().FindSkillPage(0)->groups[2][0] = 0;  // the window emptied the first position
    std::vector<STSkillQuickSlotEntry> groups;
    // Collecting also closes gaps: page 0 holds {0, 0, 0, 102} in group 2 and is reported as {102,
    // 0, 0, 0}. The key is page x 6 + group, so page 5 group 2 gives 32.
    list().CollectChangedSkillGroups(groups);
    ASSERT_EQ(groups.size(), 2u);
    EXPECT_EQ(groups[0].slotKey, 2);
    EXPECT_EQ(std::vector<std::uint32_t>(groups[0].values, groups[0].values + 4),
              (std::vector<std::uint32_t>{102, 0, 0, 0}))
        << "skills moved to the front";
    EXPECT_EQ(groups[1].slotKey, 5 * 6 + 2);
    // The vector still holds the two records from the first call, so the collector has to empty it
    // as well as find no flag set.
    list().CollectChangedSkillGroups(groups);
    EXPECT_TRUE(groups.empty()) << "collected records clear their flags";

    list().FindSkillPage(5)->deckBonuses[1] = 0x12345;
    // Writing the bonus directly sets no flag, and the collector goes by the flag, so the test
    // raises it by hand.
    list().FindSkillPage(5)->deckBonusChanged = 1;
    std::vector<STSkillPageDeck> decks;
    list().CollectChangedDeckBonuses(decks);
    ASSERT_EQ(decks.size(), 1u);
    EXPECT_EQ(decks[0].page, 5);
    EXPECT_EQ(decks[0].values[1], 0x2345) << "the low 16 bits";
    list().CollectChangedDeckBonuses(decks);
    EXPECT_TRUE(decks.empty());
}

// The 12-unit bound is applied twice: when a name is set and again when changed names are
// collected. The second cut matters because page names can be written directly, past
// SetSkillPageName.
TEST_F(SkillPages, NamesAreBoundedToTwelveUnits) {
    list().CreateSkillPage(1);
    list().SetSkillPageName(1, L"Twenty characters!!!");
    EXPECT_EQ(list().FindSkillPage(1)->name, L"Twenty chara");
    EXPECT_TRUE(LogHas("is longer than 12 units and is cut"));
    list().FindSkillPage(1)->name = L"Twenty characters!!!";  // as a window might leave it
    list().FindSkillPage(1)->nameChanged = 1;
    STSkillPageNames names;
    // A value that is not the current page, to show that the collector overwrites the field with
    // page 0.
    names.currentPage = 9;
    list().CollectChangedSkillPageNames(names);
    EXPECT_EQ(names.currentPage, 0);
    ASSERT_EQ(names.names.size(), 1u);
    EXPECT_EQ(names.names[0].pageIndex, 1);
    EXPECT_EQ(names.names[0].name.size(), 12u);
    // The record encodes (a 13th unit would be refused by the encoder).
    XPacket out(6, 85);
    EXPECT_TRUE(Wire::WriteRecord(out, names));

    // Null and a page past the limit leave the stored name alone, while an empty string is a valid
    // name and clears it.
    list().SetSkillPageName(1, L"Short");
    list().SetSkillPageName(1, nullptr);
    list().SetSkillPageName(7, L"past the end");
    EXPECT_EQ(list().FindSkillPage(1)->name, L"Short");
    list().SetSkillPageName(1, L"");
    EXPECT_TRUE(list().FindSkillPage(1)->name.empty());
}

TEST_F(SkillPages, CardPagesTakeTheBookItemsAndReportEdits) {
    qmtest::LoadTableRows<TB_AKASHIC_SLOT_EXTEND>({CardExt(1, 0), CardExt(2, 0), CardExt(3, 0)});
    list().ResetAkashicQuickSlots();
    // The cards must be in the book before the page record is stored, because the item ids are
    // looked up at that point; a card missing then, such as 777, gets item id 0.
    qmtest::AddBookCard(*m_book, 9001);
    qmtest::AddBookCard(*m_book, 9002);
    // The card page record: page 1, name, five card ids.
    Bytes fields{1};
    Append(fields, nettest::TextField(std::wstring_view(L"Deck")));
    for (std::uint32_t id : {9001u, 0u, 9002u, 777u, 0u}) Append(fields, U32(id));
    const STCardDeckPage record = Decoded<STCardDeckPage>(fields);
    list().SetAkashicPage(&record);
    list().SetAkashicPage(nullptr);
    const AkashicQuickSlotPage* page = list().FindItemQuickSlotPage(1);
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->name, L"Deck");
    EXPECT_EQ(page->confirmed[0], (AkashicCardSlot{9001, 9001}));
    EXPECT_EQ(page->confirmed[3], (AkashicCardSlot{777, 0})) << "a card the book lacks";
    // The edited slots start as a copy of the confirmed ones, so a freshly stored page has nothing
    // to report.
    EXPECT_EQ(page->edited[2], page->confirmed[2]);

    list().ChangeItemQuickSlotPage(1, false);
    EXPECT_EQ(list().GetCurrentAkashicPage(), 1);
    EXPECT_EQ(list().m_CardSlots[2], (AkashicCardSlot{9002, 9002}));
    // Slot 3 counts as taken although its item id is 0, since its card id is 777; the first slot
    // with neither is 1.
    EXPECT_EQ(list().FindFreeCardSlot(), 1);
    EXPECT_TRUE(list().FindAkashicPageByCardItem(9002).first);
    EXPECT_FALSE(list().FindAkashicPageByCardItem(4242).first);

    // The book window edits slot 1; the collected record carries the item ids.
    list().FindItemQuickSlotPage(1)->edited[1] = AkashicCardSlot{9003, 9003};
    std::vector<STQuickSlotCard> changed;
    // No flag was set for the edit: the page is reported because its edited slots differ from the
    // confirmed ones. Card 777 goes out as 0, as it has no item id.
    list().CollectChangedAkashicPages(changed);
    ASSERT_EQ(changed.size(), 1u);
    EXPECT_EQ(changed[0].slotIndex, 1);
    EXPECT_EQ(std::vector<std::uint32_t>(changed[0].values, changed[0].values + 5),
              (std::vector<std::uint32_t>{9001, 9003, 9002, 0, 0}));

    // The server's confirmation writes page and bar.
    Bytes slots{1};
    for (std::uint32_t id : {9002u, 9001u, 0u, 0u, 0u}) Append(slots, U32(id));
    // Page 1 is the current page, so the confirmation reaches the bar too. It also brings edited
    // and confirmed slots back in line, which is why the next collection is empty.
    list().UpdateAkashicPageSlots(Decoded<STQuickSlotCard>(slots));
    EXPECT_EQ(list().m_CardSlots[0], (AkashicCardSlot{9002, 9002}));
    list().CollectChangedAkashicPages(changed);
    EXPECT_TRUE(changed.empty());
    for (int i = 0; i < 5; ++i) list().m_CardSlots[i] = AkashicCardSlot{1, 1};
    EXPECT_EQ(list().FindFreeCardSlot(), -1);
}

// ---- Flight set and battle room ------------------------------------------------------

class FlightSet : public SkillPages {
protected:
    // Prepares ten skills with ids 1 to 10, where divide slot i holds skill i + 1. Skill 9 is left
    // out of the flight set by its usage and skill 10 by its level 0, leaving skills 1 to 8.
    void SetUp() override {
        SkillPages::SetUp();
        // Eight learned flight skills (usage 1, type 0) in divide slots 0-7
        // and one ground skill in slot 8; slot 9 unlearned.
        std::vector<TB_SKILL> rows;
        for (std::uint32_t id = 1; id <= 10; ++id)
            rows.push_back(SkillRow({.id = id, .usage = static_cast<std::uint8_t>(id == 9 ? 0 : 1)}));
        qmtest::LoadTableRows<TB_SKILL>(rows);
        ClassFormSkillSet& set = *list().GetSkillSet(0);
        for (int i = 0; i < 10; ++i) {
            set.divide[i].skillId = static_cast<std::uint32_t>(i + 1);
            set.divide[i].level = i == 9 ? 0 : 1;
        }
    }
};

// The flight set is filled across the six groups first, then at the next position. Skill 6 lands
// in group 5 at position 0, and the seventh wraps round to group 0 at position 1.
TEST_F(FlightSet, SevenFlightSkillsPutTheSeventhAtGroupZeroPositionOne) {
    list().GetSkillSet(0)->divide[7].level = 0;  // seven learned flight skills: 1-7
    list().BuildFlightQuickSlots();
    EXPECT_EQ(list().m_FlightGroups[0][0], 1);
    EXPECT_EQ(list().m_FlightGroups[5][0], 6);
    EXPECT_EQ(list().m_FlightGroups[0][1], 7);
    EXPECT_EQ(list().m_FlightGroups[1][1], 0);
}

// Taking off swaps the flight groups onto the bar and landing swaps the ground groups back. A
// repeated call with the same state must do nothing, since a second swap would bring the ground
// set back in mid-flight.
TEST_F(FlightSet, TakeOffShowsTheFlightSetAndLandingTheGround) {
    SetGroup(0, {100, 101});
    SetGroup(3, {300});
    list().SetFlightQuickSlots(true);
    EXPECT_TRUE(list().IsFlightSetShown());
    EXPECT_EQ(list().m_ActiveGroups[0][0], 1);
    EXPECT_EQ(list().m_ActiveGroups[0][1], 7);
    EXPECT_EQ(list().m_ActiveGroups[3][0], 4);
    EXPECT_EQ(Calls("HotKeyChainCoolTimeAll").size(), 1u);
    EXPECT_FALSE(Calls("HotKeyInit").empty());
    list().SetFlightQuickSlots(true);  // unchanged: nothing
    EXPECT_EQ(Calls("HotKeyChainCoolTimeAll").size(), 1u);
    list().SetFlightQuickSlots(false);
    EXPECT_EQ(list().m_ActiveGroups[0][0], 100);
    EXPECT_EQ(list().m_ActiveGroups[0][1], 101);
    EXPECT_EQ(list().m_ActiveGroups[3][0], 300);
}

// The list is not told directly: the player's PreThinkFunction passes the flying state on, so the
// bar is checked after that call.
TEST_F(FlightSet, ThePlayersFrameShowsTheFlightSetWhileItFlies) {
    SetGroup(0, {100, 101});
    player().SetFlying(true);
    player().PreThinkFunction();
    EXPECT_TRUE(list().IsFlightSetShown());
    EXPECT_EQ(list().m_ActiveGroups[0][0], 1);
    player().SetFlying(false);
    player().PreThinkFunction();
    EXPECT_FALSE(list().IsFlightSetShown());
    EXPECT_EQ(list().m_ActiveGroups[0][0], 100);
    EXPECT_EQ(list().m_ActiveGroups[0][1], 101);
}

// The switch writes the page's group 0 to the bar and clears flight group 0, so landing has
// nothing to swap there and 200 stays. Group 1 still has its flight skills, so landing brings back
// 110, not the page's 210.
TEST_F(FlightSet, APageSwitchWhileFlyingKeepsThePageOnTheBar) {
    SetGroup(0, {100});
    SetGroup(1, {110});
    list().CreateSkillPage(2);
    list().FindSkillPage(2)->groups[0][0] = 200;
    list().FindSkillPage(2)->groups[1][0] = 210;
    list().SetFlightQuickSlots(true);
    list().ChangeSkillQuickSlotPage(2, false);
    EXPECT_EQ(list().m_FlightGroups[0][0], 0) << "flight group 0 is cleared";
    EXPECT_EQ(list().m_ActiveGroups[0][0], 200);
    list().SetFlightQuickSlots(false);
    EXPECT_EQ(list().m_ActiveGroups[0][0], 200) << "landing leaves group 0 as the page has it";
    EXPECT_EQ(list().m_ActiveGroups[1][0], 110) << "the other flight groups give the ground back";
}

TEST_F(FlightSet, NoFlightSetIsBuiltInTheRoguelikeMazeOrWithoutTheBar) {
    g_bInMaze = 1;
    g_nCurrentMazeKind = 15;
    SetGroup(0, {100});
    list().SetFlightQuickSlots(true);
    EXPECT_EQ(list().m_FlightGroups[0][0], 0);
    EXPECT_EQ(list().m_ActiveGroups[0][0], 100);
    // Returns the list to the ground state first; otherwise the flight set could already count as
    // shown when the check without the bar runs.
    list().SetFlightQuickSlots(false);

    list().SetInGamePanel(nullptr);
    // Leaves the maze so that the missing bar is the one thing that can stop the flight set here.
    g_bInMaze = 0;
    list().SetFlightQuickSlots(true);
    EXPECT_FALSE(list().IsFlightSetShown()) << "without the bar nothing happens";
}

// The first strip saves the whole bar and later strips must not overwrite that copy, or the
// restore would bring back an already stripped bar. Group 0 goes from {1, 2, 3} to {2, 3}, then to
// {3}, and returns as {1, 2, 3}.
TEST_F(FlightSet, TwoStripsThenARestoreGiveTheFirstBarBack) {
    SetGroup(0, {1, 2, 3});
    SetGroup(4, {4, 5});
    list().RemoveSkillsFromQuickSlots({1});
    EXPECT_EQ(std::vector<int>(list().m_ActiveGroups[0], list().m_ActiveGroups[0] + 4),
              (std::vector<int>{2, 3, 0, 0}))
        << "the group is compacted";
    list().RemoveSkillsFromQuickSlots({4, 2});
    EXPECT_EQ(list().m_ActiveGroups[4][0], 5);
    // An empty list must neither change the bar nor replace the saved copy.
    list().RemoveSkillsFromQuickSlots({});
    list().RestoreSavedQuickSlots();
    EXPECT_EQ(std::vector<int>(list().m_ActiveGroups[0], list().m_ActiveGroups[0] + 4),
              (std::vector<int>{1, 2, 3, 0}));
    EXPECT_EQ(list().m_ActiveGroups[4][1], 5);
    // A restore uses up the saved copy, so a second one has nothing to apply.
    EXPECT_FALSE(list().HasSavedQuickSlots());
    list().RestoreSavedQuickSlots();  // nothing saved: unchanged
    EXPECT_EQ(list().m_ActiveGroups[4][0], 4);
}

// A linear index is position x 6 + group: 14 is position 2 of group 2. A chain group needs at
// least two skills, and gaps between them do not matter, as {0, 8, 0, 9} shows.
TEST_F(FlightSet, GroupsAndLinearIndexesRefuseWhatLiesOutside) {
    SetGroup(2, {0, 0, 9});
    EXPECT_EQ(list().GetQuickSlotSkill(2 * 1 + 12), 9);
    EXPECT_EQ(list().GetQuickSlotSkill(100), list().m_ActiveGroups[100 % 6][3]) << "past row 3: row 3";
    EXPECT_EQ(list().GetQuickSlotSkill(-1), 0);
    EXPECT_FALSE(list().IsChainGroup(2));
    // A negative group has to be refused before the modulo, because in C++ -4 % 6 is -4 and would
    // index in front of the array.
    EXPECT_FALSE(list().IsChainGroup(-4));
    SetGroup(2, {0, 8, 0, 9});
    EXPECT_TRUE(list().IsChainGroup(8)) << "taken modulo 6";
    // Groups -1 and 6 lie just outside the range 0 to 5. Unlike IsChainGroup, which takes 8 as
    // group 2, compaction is expected to ignore them.
    list().CompactQuickSlotGroup(-1);
    list().CompactQuickSlotGroup(6);
    list().CompactQuickSlotGroup(2);
    EXPECT_EQ(std::vector<int>(list().m_ActiveGroups[2], list().m_ActiveGroups[2] + 4),
              (std::vector<int>{8, 9, 0, 0}));
}

}  // namespace
