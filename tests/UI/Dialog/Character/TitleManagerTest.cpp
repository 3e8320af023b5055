// The own character's title list over small title, option and text tables:
// the class filter, the stat lines' texts, the display order, favourites and
// the equipped slots.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "GameObject/MyPlayer/CMyPlayer.h"
#include "Manager/CHelperManager.h"
#include "Manager/CTitleManager.h"
#include "Support/LocalPlayer.h"
#include "Support/TableRows.h"
#include "Table/Rows/TB_OPTION_STRING.h"
#include "Table/Rows/TB_TITLE_INFO.h"
#include "Table/Rows/TB_TITLE_STRING.h"
#include "Table/Rows/TB_UI_STRING.h"

namespace title_manager_test {

namespace {

// One stat line of a test title. The type is kept apart from the option because only a line of
// type 0 gets a text in these tests; a type 1 line with the same option gets none.
struct TitleStat {
    std::uint8_t type;
    std::uint16_t option;
    float value;
};

// Builds a title row whose name is looked up under id + 5000, so title 3 reads name row 5003. At
// most five stats are copied and the rest stay zero, which counts as a line without a value.
TB_TITLE_INFO TitleRow(std::uint32_t id, std::uint8_t category, std::uint8_t charClass, std::uint16_t order,
                       std::vector<TitleStat> stats = {}) {
    TB_TITLE_INFO row{};
    row.key = id;
    row.nameTextId = id + 5000;
    row.listValueA = category;
    row.classRestriction = charClass;
    row.listValueB = order;
    for (std::size_t i = 0; i < stats.size() && i < 5; ++i) {
        row.optionKind[i] = stats[i].type;
        row.optionId[i] = stats[i].option;
        row.optionValue[i] = stats[i].value;
    }
    return row;
}

TB_TITLE_STRING TitleName(std::uint32_t id, const wchar_t* name) {
    TB_TITLE_STRING row{};
    row.key = id;
    row.name = name;
    return row;
}

// The kind defaults to 0, an option that does get a text; row 352 below passes 4 to be left out.
TB_OPTION_STRING OptionRow(std::uint16_t id, std::uint16_t text, std::uint8_t kind = 0) {
    TB_OPTION_STRING row{};
    row.key = id;
    row.nameTextId = text;
    row.kind = kind;
    return row;
}

class TitleManagerTest : public ::testing::Test {
protected:
    // The own character must exist and have its class before a test builds the list, because the
    // build compares each title's class with it.
    void SetUp() override {
        player = std::make_unique<qmtest::ScopedLocalPlayer>();
        (*player)->SetClass(2);
        qmtest::LoadTableRows<TB_UI_STRING>({qmtest::UIStringRow(60, L"Attack up"), qmtest::UIStringRow(61, L"HP +{0}")});
        // Each row serves one case: 350 has a text, 351 points to UI text 99, which is not loaded,
        // 352 has a text but kind 4, and 1200 takes the value into its text. Row 360 is left out
        // on purpose, for option 160 of title 4.
        qmtest::LoadTableRows<TB_OPTION_STRING>({OptionRow(350, 60), OptionRow(351, 99), OptionRow(352, 60, 4),
                                                 OptionRow(1200, 61)});
        // Titles 4 and 5 get no name row, so their names come out empty.
        qmtest::LoadTableRows<TB_TITLE_STRING>({TitleName(5001, L"Novice"), TitleName(5003, L"Warden")});
        // Class 0 fits every character, and title 3 names the player's own class 2. Of title 3's
        // four stats the third has another type and the fourth a value of 0, so two texts remain.
        qmtest::LoadTableRows<TB_TITLE_INFO>({
            TitleRow(1, 1, 0, 10),
            TitleRow(2, 1, 3, 5),  // class 3 only
            TitleRow(3, 1, 2, 90, {{0, 150, 5.0f}, {0, 1200, 5.0f}, {1, 150, 5.0f}, {0, 150, 0.0f}}),
            TitleRow(4, 2, 0, 10, {{0, 151, 1.0f}, {0, 152, 1.0f}, {0, 160, 1.0f}}),
            TitleRow(5, 2, 0, 10),
        });
        titles().Clear();
    }
    // The title manager is shared by all tests, so both the list and the equipped slots are
    // emptied here. The list goes first, while the tables behind its entries are still filled.
    void TearDown() override {
        titles().Clear();
        titles().SetEquipped(0, 0, 0, 0);
        player.reset();
        qmtest::LoadTableRows<TB_TITLE_INFO>({});
        qmtest::LoadTableRows<TB_TITLE_STRING>({});
        qmtest::LoadTableRows<TB_OPTION_STRING>({});
        qmtest::LoadTableRows<TB_UI_STRING>({});
    }
    static CTitleManager& titles() { return CTitleManager::GetInstance(); }
    // The ids in display order, read from each entry's table row so that a whole order can be
    // compared in one expectation.
    static std::vector<std::uint32_t> Order() {
        std::vector<std::uint32_t> out;
        for (const CTitleManager::TitleEntry* entry : titles().GetOrder()) out.push_back(entry->row->key);
        return out;
    }
    std::unique_ptr<qmtest::ScopedLocalPlayer> player;
};

TEST_F(TitleManagerTest, TheListHoldsTheTitlesOfTheOwnClassWithTheirNamesAndTexts) {
    // Both arguments are empty, so the character owns nothing and has nothing open; the list still
    // takes in every title that fits the class. Five rows less title 2 make 4.
    titles().BuildTitleList({}, {});
    EXPECT_EQ(titles().GetTitleCount(), 4);
    EXPECT_EQ(titles().FindTitle(2), nullptr) << "a class-3 title for a class-2 character";
    const CTitleManager::TitleEntry* warden = titles().FindTitle(3);
    ASSERT_NE(warden, nullptr);
    EXPECT_EQ(warden->name, L"Warden");
    EXPECT_EQ(titles().FindTitle(4)->name, L"") << "no name row";
    EXPECT_EQ(warden->category, 1);
    EXPECT_EQ(warden->orderValue, 90);
    // Option 150 reads option string 350; 1200 fills "{0}" with the value;
    // a line of another type or without a value has no text.
    EXPECT_EQ(warden->optionTexts, (std::vector<std::wstring>{L"Attack up", L"HP +5"}));
    // The stats keep their places from the row even where a line has no text: index 2 is still the
    // type 1 line, although optionTexts has only two elements.
    EXPECT_EQ(warden->stats[2].type, 1u);
    // A missing UI text or option row reads "titleNone"; kind 4 has none.
    EXPECT_EQ(titles().FindTitle(4)->optionTexts, (std::vector<std::wstring>{L"titleNone", L"titleNone"}));
    // Without an own character nothing is built; a second build adds no copy.
    titles().BuildTitleList({}, {});
    EXPECT_EQ(titles().GetOrder().size(), 4u);
    // Emptied before the character goes away, so that the count of 0 below comes from the refused
    // build and not from a list that was already there.
    titles().Clear();
    player.reset();
    titles().BuildTitleList({{1, 1}}, {});
    EXPECT_EQ(titles().GetTitleCount(), 0);
}

TEST_F(TitleManagerTest, AcquiredTitlesSortFirstThenByOrderValueStably) {
    // The first argument pairs an owned title with its favourite flag, the second lists open
    // titles by id alone.
    titles().BuildTitleList({{3, 1}}, {1});
    // 3 acquired (order 90) before 1 open (order 10); 4 and 5 keep their order.
    EXPECT_EQ(Order(), (std::vector<std::uint32_t>{3, 1, 4, 5}));
    EXPECT_EQ(titles().FindTitle(3)->state, CTitleManager::kStateAcquired);
    EXPECT_EQ(titles().FindTitle(1)->state, CTitleManager::kStateOpen);
    titles().SetTitleState(5, CTitleManager::kStateAcquired);
    // Title 42 is not in the list. Setting its state must neither fail nor add an entry, as the
    // order below shows.
    titles().SetTitleState(42, CTitleManager::kStateAcquired);
    titles().SortTitles();
    // Titles 5 and 3 are now both acquired, so the order value decides between them: 10 comes
    // before 90. The others follow as before.
    EXPECT_EQ(Order(), (std::vector<std::uint32_t>{5, 3, 1, 4}));
}

TEST_F(TitleManagerTest, FavouritesCountPerCategory) {
    titles().BuildTitleList({{3, 1}, {4, 1}}, {});
    EXPECT_EQ(titles().CountFavorites(1), 1);
    // Title 5 was never acquired, yet it raises the count of category 2 from 1 to 2: the count
    // goes by the flag, not by the state. Title 42 again changes nothing.
    titles().SetTitleFavorite(5, 1);
    titles().SetTitleFavorite(42, 1);
    EXPECT_EQ(titles().CountFavorites(2), 2);
    titles().SetTitleFavorite(4, 0);
    EXPECT_EQ(titles().CountFavorites(2), 1);
    EXPECT_EQ(titles().CountFavorites(9), 0);
}

TEST_F(TitleManagerTest, EquippedSlotsFollowTheRecordOrderAndARemovedTitleLeavesThem) {
    titles().BuildTitleList({{3, 0}, {4, 0}}, {});
    // The arguments are not in slot order: the first lands in slot 3 and the third in slot 1.
    // Title 1 is accepted although the character does not own it.
    titles().SetEquipped(4, 3, 1, 3);  // slots 1-4: 1, 3, 4, 3
    EXPECT_EQ(titles().GetEquipped(1), 1u);
    EXPECT_EQ(titles().GetEquipped(2), 3u);
    EXPECT_EQ(titles().GetEquipped(3), 4u);
    EXPECT_EQ(titles().GetEquipped(4), 3u);
    // Removal empties every slot that holds the title, here 2 and 4, but the entry stays in the
    // list as not owned.
    titles().RemoveTitle(3);
    EXPECT_EQ(titles().GetEquipped(2), 0u);
    EXPECT_EQ(titles().GetEquipped(4), 0u);
    EXPECT_EQ(titles().GetEquipped(3), 4u);
    EXPECT_EQ(titles().FindTitle(3)->state, CTitleManager::kStateNotOwned);
    titles().RemoveTitle(42);
    EXPECT_EQ(titles().GetEquipped(1), 1u);
    // Slots run from 1 to 4; a number on either side of that range reads as 0, like an empty slot.
    EXPECT_EQ(titles().GetEquipped(0), 0u);
    EXPECT_EQ(titles().GetEquipped(5), 0u);
}

// The title pop-up waits for a title in the list.
TEST_F(TitleManagerTest, TheTitlePopupPassesOnceTheListHoldsATitle) {
    CHelperManager& helpers = CHelperManager::GetInstance();
    // The helper manager is shared too, so a count left by an earlier test is reset first.
    helpers.SetOwnTitleCount(0);
    EXPECT_FALSE(helpers.CheckHelpPopupCondition(313));
    // No title is owned here, and the condition passes all the same: being listed is enough.
    titles().BuildTitleList({}, {});
    EXPECT_TRUE(helpers.CheckHelpPopupCondition(313));
    EXPECT_TRUE(helpers.CheckHelpPopupCondition(200));
}

}  // namespace

}  // namespace title_manager_test
