// The slot widgets over the movie journal: the slot-info object an item
// slot hands the icon manager, its fallback, the extra texts, the limit
// states of the level and class rule, the cursor rules and the mode rules,
// the reserved units, the cool-down, the remaining period and the copies;
// then the card, skill, gesture and cube-equipment slots.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Combat/CMySkillList.h"
#include "GameObject/MyPlayer/CMyPlayer.h"
#include "GamePlugin/CDebugLog.h"
#include "Network/Records/ItemRecords.h"
#include "Support/LocalPlayer.h"
#include "Support/ManualTimer.h"
#include "Support/TableRows.h"
#include "System/General.h"
#include "Table/Rows/AllRows.h"
#include "Table/Rows/TB_AKASHIC_RECORDS.h"
#include "Table/Rows/TB_DYE.h"
#include "Table/Rows/TB_GESTURE.h"
#include "Table/Rows/TB_ITEM.h"
#include "Table/Rows/TB_ITEM_CLASSIFY.h"
#include "Table/Rows/TB_ITEM_SCRIPT.h"
#include "Table/Rows/TB_MYROOM_FURNITURE.h"
#include "UI/Dialog/Cards/AkashicRecordDialog_cl.h"
#include "UI/Framework/ScaleformListener.h"
#include "UI/Framework/UIManager.h"
#include "UI/Framework/UIPanelLookup.h"
#include "UI/Framework/VUserInterfaceHandler.h"
#include "UI/Framework/VUserInterfaceSlot.h"
#include "UI/InGame/InGamePanel_cl.h"
#include "UI/UITestSupport.h"
#include "UiMovie/UiMovieJournal.h"
#include "UiMovie/VScaleformManager.h"
#include "UiMovie/VScaleformValue.h"

namespace item_slot_widget_test {

using Scaleform::GFx::Value;

// The fixture loads item rows for the first four; the furniture item gets its row in the
// cube-equipment test alone.
constexpr std::uint32_t kSword = 1001, kPotion = 1002, kCard = 1003, kTicket = 1004, kFurniture = 1005;
constexpr std::uint32_t kSwordClassify = 10, kPotionClassify = 11, kTicketClassify = 12;

// Value initialisation leaves the other fields zero, so a row has no level, class, price or limit
// unless a test sets one.
TB_ITEM ItemRow(std::uint32_t key, std::uint32_t classify, std::uint32_t script = 0) {
    TB_ITEM r{};
    r.key = key;
    r.classifyId = classify;
    r.scriptId = script;
    return r;
}
// The kind and use type drive the level and class rule: kind 28 is free of it, and use type 126
// turns its level part round.
TB_ITEM_CLASSIFY ClassifyRow(std::uint32_t key, std::uint8_t kind, std::uint8_t useType = 0) {
    TB_ITEM_CLASSIFY r{};
    r.key = key;
    r.itemKind = kind;
    r.useType = useType;
    return r;
}
TB_ITEM_SCRIPT ScriptRow(std::uint32_t key, const wchar_t* icon) {
    TB_ITEM_SCRIPT r{};
    r.key = key;
    r.iconName = icon;
    // A second icon name lets a test tell the main icon, index 0, from the extra ones.
    r.extraIconNames[0] = L"Second";
    return r;
}
STItemInfo Record(std::uint32_t id, int count = 1) {
    STItemInfo r;
    // The record holds the id as a signed value and the count in 16 bits, hence the casts. The
    // serial 500 + id differs between items.
    r.itemId = static_cast<std::int32_t>(id);
    r.serial = 500 + id;
    r.count = static_cast<std::uint16_t>(count);
    return r;
}

// Base of the slot tests: a player of level 30 and class 1, an in-game panel whose icon manager is
// bound by hand, one set of table rows and a stopped clock.
class ItemSlot : public uitest::UIManagerTest {
protected:
    void SetUp() override {
        UIManagerTest::SetUp();
        // The clock stands at 10 seconds until a test moves it, so the cool-down tests can expect
        // exact end times.
        m_timer.Set(10.0f);
        m_player = std::make_unique<qmtest::ScopedLocalPlayer>();
        (*m_player)->SetLevel(30);
        (*m_player)->SetClass(1);
        m_panel = GetInGamePanel();
        ASSERT_NE(m_panel, nullptr);
        // The slots find their icon manager through the current panel, so the panel has to be set
        // before a slot is shown.
        UIManager::SetCurrentPanel(m_panel);
        m_movie = VScaleformManager::GlobalManager().GetMovie("GUI\\GameContainer.gfx");
        ASSERT_NE(m_movie, nullptr);
        m_root = UiMovie::Root(m_movie);
        m_icons = UiMovie::AddClip(m_root, "IconManager");
        ScaleformListener_cl::BindMovieValue(m_panel, "IconManager", m_icons);
        // The ticket shares kind 3 with the sword and differs in its use type, so differing
        // results come from the use type.
        qmtest::LoadTableRows<TB_ITEM_CLASSIFY>({ClassifyRow(kSwordClassify, 3), ClassifyRow(kPotionClassify, 28),
                                                 ClassifyRow(kTicketClassify, 3, 126)});
        TB_ITEM sword = ItemRow(kSword, kSwordClassify, 1);
        sword.grade = 2;     // grade
        sword.requiredLevel = 20;   // required level
        sword.maxDurability = 100;  // maximum durability
        sword.secondSellPrice = 50;    // sell price
        qmtest::LoadTableRows<TB_ITEM>({sword, ItemRow(kPotion, kPotionClassify, 1), ItemRow(kCard, kSwordClassify, 1),
                                        ItemRow(kTicket, kTicketClassify, 1)});
        qmtest::LoadTableRows<TB_ITEM_SCRIPT>({ScriptRow(1, L"Sword")});
        // The texts the slots look up by number: the full card share, the day, hour and minute
        // patterns, and the two period words.
        qmtest::LoadTableRows<TB_UI_STRING>({uitest::TextRow(1469, L"FULL"), uitest::TextRow(18044, L"{0}d"),
                                             uitest::TextRow(18045, L"{0}h"), uitest::TextRow(18046, L"{0}m"),
                                             uitest::TextRow(18047, L"soon"), uitest::TextRow(110004, L"forever")});
        UiMovie::ClearJournal();
        CDebugLog::ClearAll();
    }
    void TearDown() override {
        // The slot rules read the cursor from the input handler, so a cursor left over from one
        // test would change the states in the next.
        UIManager::GetInstance().GetInputHandler().SetMouseCursorType(0, false);
        m_player.reset();
        // The unary plus turns each lambda into a plain function pointer, giving the braced list
        // one common type to loop over.
        for (auto clear : {+[] { qmtest::LoadTableRows<TB_ITEM>({}); }, +[] { qmtest::LoadTableRows<TB_ITEM_CLASSIFY>({}); },
                           +[] { qmtest::LoadTableRows<TB_ITEM_SCRIPT>({}); }, +[] { qmtest::LoadTableRows<TB_DYE>({}); },
                           +[] { qmtest::LoadTableRows<TB_AKASHIC_RECORDS>({}); },
                           +[] { qmtest::LoadTableRows<TB_UI_STRING>({}); }})
            clear();
        UIManagerTest::TearDown();
    }
    // Gives the icon manager its slot lists: list `list` with `slots` clips.
    Value AddSlotList(unsigned list, unsigned slots) {
        // The outer array is made one longer than the list index: AddSlotList(2, 8) gives three
        // elements, and the third holds the eight clips. The slot at list 2, index 5 is then
        // s_aSlotList[2][5].
        Value lists = UiMovie::AddArray(m_icons, "s_aSlotList", list + 1);
        Value entry = UiMovie::AddElementArray(lists, list, slots);
        for (unsigned i = 0; i < slots; ++i) UiMovie::AddElementClip(entry, i);
        return entry;
    }
    VUserInterfaceItem Filled(std::uint32_t id, int count = 1, bool check = false) {
        VUserInterfaceItem w;
        // The standard slot of these tests: list 2, index 5, owner 53. The last argument is off by
        // default, so the level and class rule does not run and the limit state starts at 0.
        EXPECT_TRUE(w.Init(2, 5, 53, Record(id, count), 2, check));
        return w;
    }
    // The one object a call of that name received.
    static Value Info(const char* function) {
        // Expects exactly one call of that name, so a test has to clear the journal before the
        // Show it wants to look at. Without a call it returns an empty value instead of reading
        // the back of an empty list.
        const auto calls = UiMovie::Calls(nullptr, function);
        EXPECT_EQ(calls.size(), 1u) << function;
        return calls.empty() ? Value() : calls.back().Arg(0);
    }
    static Value Member(const Value& object, const char* name) {
        Value v;
        EXPECT_TRUE(object.GetMember(name, &v)) << name;
        return v;
    }
    // Gives one line per call, with the arguments in journal form: narrow strings keep their
    // quotes and wide ones have an L in front.
    static std::vector<std::string> Args(const char* function) {
        std::vector<std::string> out;
        for (const UiMovie::JournalEntry& e : UiMovie::Calls(nullptr, function)) {
            std::string line;
            for (std::size_t i = 0; i < e.args.size(); ++i) line += (i ? "," : "") + e.args[i].ToJournalText();
            out.push_back(line);
        }
        return out;
    }
    static void SetCursor(int cursor) { UIManager::GetInstance().GetInputHandler().SetMouseCursorType(cursor, false); }

    qmtest::ScopedManualTimer m_timer;
    // Held by pointer, so the player can be made after the base set-up and dropped before the base
    // tear-down.
    std::unique_ptr<qmtest::ScopedLocalPlayer> m_player;
    InGamePanel_cl* m_panel = nullptr;
    VScaleformMovieInstance* m_movie = nullptr;
    Value m_root;
    Value m_icons;
};

// ---- Construction, Init and the level and class rule ----------------------------

TEST_F(ItemSlot, ConstructionAndInitGiveTheStartingValues) {
    VUserInterfaceItem w;
    EXPECT_EQ(w.GetSlotFlags(), VUserInterfaceSlot::kSlotEmpty);
    EXPECT_EQ(w.GetListIndex(), -1);
    EXPECT_EQ(w.GetSlotIndex(), -1);
    EXPECT_EQ(w.GetOwnerIndex(), -1);
    // A new slot is empty, has no position (-1) and counts as usable.
    EXPECT_EQ(w.GetItemFlags(), VUserInterfaceItem::kItemConstructed);
    EXPECT_EQ(w.GetContainerKind(), 19);
    EXPECT_TRUE(w.IsUsable());
    EXPECT_EQ(w.GetSlotValue(), -1);

    // The last argument turns the level and class rule on, so the limit state of 0 below is a
    // result and not a default.
    ASSERT_TRUE(w.Init(2, 5, 53, Record(kSword, 3), 4, true));
    EXPECT_FALSE(w.IsSlotEmpty());
    EXPECT_EQ(w.GetOwnerIndex(), 53);
    EXPECT_EQ(w.GetContainerKind(), 4);
    EXPECT_EQ(w.GetLimitState(), 0);  // level 30 reaches 20
    EXPECT_EQ(w.GetIconPath(0), "Sword.png");
    EXPECT_EQ(w.GetIconPath(1), "Second.png");
    // An icon index without a name gives an empty path, not a bare ".png".
    EXPECT_EQ(w.GetIconPath(6), "");
    EXPECT_TRUE(UiMovie::Find(UiMovie::EntryKind::Invoke).empty());  // nothing sent

    VUserInterfaceItem missing;
    EXPECT_FALSE(missing.Init(2, 5, 53, Record(4242), 2, true));
    EXPECT_TRUE(uitest::LogHas("VUserInterfaceItem::Init>> Wrong Item ID:4242"));
    EXPECT_TRUE(missing.IsSlotEmpty());
    // Replaces the whole item table by one row whose classify id has no row. Init thus passes the
    // item lookup and fails at the next one, with its own log line.
    qmtest::LoadTableRows<TB_ITEM>({ItemRow(77, 999)});
    EXPECT_FALSE(missing.Init(2, 5, 53, Record(77), 2, true));
    EXPECT_TRUE(uitest::LogHas("VUserInterfaceItem::Init>> Wrong Item Classify ID:999"));

    w.SetItemFlag(VUserInterfaceItem::kItemNew, true);
    // Clear drops the item row and the "new" mark and sets the empty flag.
    w.Clear();
    EXPECT_TRUE(w.IsSlotEmpty());
    EXPECT_EQ(w.GetItemRow(), nullptr);
    EXPECT_EQ(w.GetItemFlags() & VUserInterfaceItem::kItemNew, 0u);
    // Giving a position removes the empty flag again, although no item has been put in.
    w.SetSlotPosition(1, 2, 3);
    EXPECT_FALSE(w.IsSlotEmpty());
    EXPECT_EQ(w.GetListIndex(), 1);
}

// One row of the rule: who the player is, which class the item asks for and the limit state that
// follows. The required level is 20 in each row.
struct LevelClassCase {
    const char* name;
    std::uint32_t item;
    int level;
    int ownClass;
    std::uint8_t classByte;
    int expected;
};

class LevelAndClass : public ItemSlot, public ::testing::WithParamInterface<LevelClassCase> {};

TEST_P(LevelAndClass, GivesTheState) {
    const LevelClassCase& c = GetParam();
    TB_ITEM row = ItemRow(c.item, c.item == kTicket ? kTicketClassify : c.item == kPotion ? kPotionClassify
                                                                                           : kSwordClassify);
    row.requiredLevel = 20;
    row.itemClass = c.classByte;
    qmtest::LoadTableRows<TB_ITEM>({row});
    (*m_player)->SetLevel(static_cast<std::uint8_t>(c.level));
    (*m_player)->SetClass(c.ownClass);
    VUserInterfaceItem w;
    // The rule runs inside Init, so the level, the class and the item row have to be in place
    // first.
    ASSERT_TRUE(w.Init(0, 0, 0, Record(c.item), 2, true));
    EXPECT_EQ(w.GetLimitState(), c.expected);
}

// The state adds up: 1 for the level, 2 for the class, 3 for both. Use type 126 turns the level
// part round: level 20 against 20 gives 1, level 10 gives 0. Class 150 accepts own class 4 once
// the level is reached, but gives 3 below it. An item class of 0 sets no class limit, and kind 28
// skips the rule altogether.
INSTANTIATE_TEST_SUITE_P(
    Rule, LevelAndClass,
    ::testing::Values(LevelClassCase{"UseType126BelowLevel", kTicket, 10, 1, 0, 0},
                      LevelClassCase{"UseType126AtLevel", kTicket, 20, 1, 0, 1},
                      LevelClassCase{"UseType126AtLevelOtherClass", kTicket, 20, 1, 2, 3},
                      LevelClassCase{"Class150LevelReachedAnyClass", kSword, 30, 4, 150, 0},
                      LevelClassCase{"Class150BelowLevelOtherClass", kSword, 10, 4, 150, 3},
                      LevelClassCase{"BelowLevelSameClass", kSword, 10, 2, 2, 1},
                      LevelClassCase{"OtherClass", kSword, 30, 1, 2, 2},
                      LevelClassCase{"SameClass", kSword, 30, 2, 2, 0},
                      LevelClassCase{"Kind28Free", kPotion, 1, 1, 2, 0}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- Show ---------------------------------------------------------------------------

TEST_F(ItemSlot, ShownSlotInfoCarriesTheFourteenMembersInOrder) {
    AddSlotList(2, 8);
    TB_DYE dye{};
    dye.key = 7;
    dye.iconName = L"DyeIcon";
    dye.red = 1;
    dye.green = 2;
    dye.blue = 3;
    qmtest::LoadTableRows<TB_DYE>({dye});
    VUserInterfaceItem w = Filled(kSword, 5);
    // 0x30007 with its upper half cut off is 7, the key of the row above.
    w.SetDyeId(0x30007);  // the low 16 bits name the dye
    w.GetItemData().flagA = 2;  // destroyed
    // The faded mark is what turns nAlpha from 1 into 0.4.
    w.SetItemFlag(VUserInterfaceItem::kItemFaded, true);
    // Two reserved units are taken off the shown count: 5 - 2 = 3. The stack itself keeps its 5.
    w.IncrementUseCount();
    w.IncrementUseCount();
    UiMovie::ClearJournal();
    w.Show(true, 0, 0);
    const Value info = Info("SetSlotInfo");
    // Compares the whole object from the brace on, so the order of the members is tested too. The
    // row's grade 2 is sent as 3, and the dye colour is 1 * 65536 + 2 * 256 + 3 = 66051.
    EXPECT_EQ(info.ToJournalText().substr(info.ToJournalText().find('{')),
              "{nType: 2, nIndex: 5, bShow: true, strUrl: \"Sword.png\", nCount: 3, nGrade: 3, nLimitType: 0, "
              "bDestroy: true, nAlpha: 0.4, bResetCooltime: false, nCompareType: 0, bDyeInfo: true, "
              "nDyeColor: 66051, sDyeIconPath: L\"DyeIcon.png\"}");
    EXPECT_TRUE(w.IsSlotShown());
    EXPECT_NE(w.GetItemFlags() & VUserInterfaceItem::kItemIconShown, 0u);
    EXPECT_EQ(Member(info, "nDyeColor").GetInt(), 1 * 65536 + 2 * 256 + 3);
}

TEST_F(ItemSlot, HiddenSlotResetsTheCooltimeOnlyWhenEmpty) {
    AddSlotList(2, 8);
    // Hiding a filled slot must not end its cool-down in the movie, so the reset flag is set just
    // for the emptied one. Clear keeps the position, which is why the empty slot can still send
    // its object.
    for (bool empty : {false, true}) {
        VUserInterfaceItem w = Filled(kSword, 5);
        if (empty) w.Clear();
        UiMovie::ClearJournal();
        w.Show(false, 0, 0);
        const Value info = Info("SetSlotInfo");
        EXPECT_EQ(Member(info, "bResetCooltime").GetBool(), empty);
        // A hidden slot sends neutral values, with no icon, a count of 0 and full opacity,
        // whatever item it still holds.
        EXPECT_EQ(Member(info, "strUrl").GetString(), "");
        EXPECT_EQ(Member(info, "nCount").GetNumber(), 0.0);
        EXPECT_EQ(Member(info, "nAlpha").GetNumber(), 1.0);
        EXPECT_FALSE(Member(info, "bDyeInfo").GetBool());
        EXPECT_FALSE(w.IsSlotShown());
    }
}

TEST_F(ItemSlot, ExtraTextsFollowOnTheSlotElementAndFallBackWithoutTheList) {
    // A card row under the sword's key makes the sword count as a card, so one slot can show the
    // upgrade, rank and experience texts together.
    TB_AKASHIC_RECORDS card{};
    card.key = kSword;
    card.rank = 3;    // rank
    card.maxExp = 100;  // experience needed
    qmtest::LoadTableRows<TB_AKASHIC_RECORDS>({card});
    VUserInterfaceItem w = Filled(kSword, 1);
    w.GetItemData().upgrade = 4;
    w.GetItemData().value32 = 150;
    // Without "s_aSlotList": one "UpdateSlotInfo" on the icon manager, no extras.
    w.Show(true, 0, 0);
    // The fallback goes to the icon manager itself, as there is no slot element to address.
    EXPECT_EQ(UiMovie::Calls(nullptr, "UpdateSlotInfo").size(), 1u);
    EXPECT_EQ(UiMovie::Calls(m_movie, "UpdateSlotInfo")[0].path, "GameContainer/IconManager");
    for (const char* none : {"SetSlotInfo", "SetSkillCount", "SetAkashicRank", "SetAkashicExp"})
        EXPECT_TRUE(UiMovie::Calls(nullptr, none).empty()) << none;

    AddSlotList(2, 8);
    UiMovie::ClearJournal();
    w.Show(true, 0, 0);
    // Upgrade 4 is shown as "+4", but rank 3 as "+2", one less than the row's value. Experience
    // 150 of 100 gives "150%".
    EXPECT_EQ(Args("SetSkillCount"), std::vector<std::string>{"L\"+4\""});
    EXPECT_EQ(Args("SetAkashicRank"), std::vector<std::string>{"L\"+2\""});
    EXPECT_EQ(Args("SetAkashicExp"), std::vector<std::string>{"L\"150%\""});
    EXPECT_EQ(UiMovie::Calls(nullptr, "SetAkashicExp")[0].path, "GameContainer/IconManager/s_aSlotList[2][5]");
    // Exactly at the need the text changes to "FULL"; above it the percentage comes back.
    w.GetItemData().value32 = 100;
    UiMovie::ClearJournal();
    w.Show(true, 0, 0);
    EXPECT_EQ(Args("SetAkashicExp"), std::vector<std::string>{"L\"FULL\""});
    // Hidden: the object only.
    UiMovie::ClearJournal();
    w.Show(false, 0, 0);
    EXPECT_EQ(UiMovie::Calls(nullptr, "SetSlotInfo").size(), 1u);
    EXPECT_TRUE(UiMovie::Calls(nullptr, "SetSkillCount").empty());
}

// A card far above its need shows its whole share: the experience times 100
// passes 32 bits from 42,949,673 on.
TEST_F(ItemSlot, TheCardShareFarAboveTheNeedIsShownWhole) {
    // The share is whole-number division without rounding up: one point short of the largest need
    // gives 99%, not 100%. "FULL" depends on the experience being equal to the need.
    struct Case {
        std::uint32_t exp;
        std::uint32_t need;
        const char* shown;
    };
    const Case cases[] = {
        {42949672u, 1u, "L\"4294967200%\""},   // the last share below 32 bits
        {42949673u, 1u, "L\"4294967300%\""},   // the first above
        {0xFFFFFFFFu, 1u, "L\"429496729500%\""},
        {0xFFFFFFFFu, 0xFFFFFFFFu, "L\"FULL\""},
        {0xFFFFFFFEu, 0xFFFFFFFFu, "L\"99%\""},
    };
    AddSlotList(2, 8);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.exp);
        TB_AKASHIC_RECORDS card{};
        card.key = kSword;
        card.rank = 1;
        card.maxExp = c.need;
        qmtest::LoadTableRows<TB_AKASHIC_RECORDS>({card});
        VUserInterfaceItem w = Filled(kSword, 1);
        // The record's value32 is the card's experience, compared with the row's maxExp.
        w.GetItemData().value32 = c.exp;
        UiMovie::ClearJournal();
        w.Show(true, 0, 0);
        EXPECT_EQ(Args("SetAkashicExp"), std::vector<std::string>{c.shown});
    }
}

TEST_F(ItemSlot, ShowNeedsTheIconManagerAndASlotIndex) {
    VUserInterfaceItem w = Filled(kSword);
    // Each half takes away one condition: first the slot index is -1 with the icon manager bound,
    // then the index is valid and the binding is empty. Neither sends a call, not even the
    // fallback.
    w.SetSlot(2, -1, 0);
    w.Show(true, 0, 0);
    ScaleformListener_cl::BindMovieValue(m_panel, "IconManager", Value());
    w.SetSlot(2, 5, 0);
    w.Show(true, 0, 0);
    EXPECT_TRUE(UiMovie::Find(UiMovie::EntryKind::Invoke).empty());
}

// ---- Reserved units -------------------------------------------------------------

TEST_F(ItemSlot, AFullyReservedStackShowsOneAndStateSevenAndOneReleasedClearsFull) {
    AddSlotList(2, 8);
    VUserInterfaceItem w = Filled(kSword, 5);
    w.Show(true, 0, 0);
    // Every reservation on a shown slot sends the slot object again, so five of them and the first
    // show make six calls.
    for (int i = 0; i < 5; ++i) w.IncrementUseCount();
    EXPECT_TRUE(w.IsFull());
    const auto shown = UiMovie::Calls(nullptr, "SetSlotInfo");
    ASSERT_EQ(shown.size(), 6u);  // the first show and one per reservation
    // 5 - 5 would be 0, but a fully reserved stack is shown with 1 and is told apart by state 7.
    EXPECT_EQ(Member(shown.back().Arg(0), "nCount").GetNumber(), 1.0);
    w.UpdateSlotState(0, 0, 0);
    EXPECT_EQ(w.GetLimitState(), 7);
    // The arguments are the list, the slot index and the new state.
    EXPECT_EQ(Args("SetLimitEffect").back(), "2,5,7");
    w.DecrementUseCount();
    EXPECT_FALSE(w.IsFull());
    // Again 1, but now it is the real rest: 5 - 4 = 1.
    EXPECT_EQ(Member(UiMovie::Calls(nullptr, "SetSlotInfo").back().Arg(0), "nCount").GetNumber(), 1.0);
    w.ResetUseCount();
    EXPECT_EQ(w.GetUseCount(), 0);
    // Not shown: reservations make no movie call.
    VUserInterfaceItem hidden = Filled(kSword, 2);
    UiMovie::ClearJournal();
    // The slot has not been shown, so the reservation changes its counter without reaching the
    // movie.
    hidden.IncrementUseCount();
    EXPECT_TRUE(UiMovie::Calls(nullptr, "SetSlotInfo").empty());
}

// ---- Cursor and mode rules ------------------------------------------------------

struct RuleCase {
    // A rule case names the cursor, the mode and a change to the three rows. A function pointer is
    // enough for the change because the lambdas capture nothing.
    const char* name;
    int cursor;
    int mode;
    void (*arrange)(TB_ITEM& item, STItemInfo& record, TB_ITEM_CLASSIFY& classify);
    int expected;
};

class SlotRule : public ItemSlot, public ::testing::WithParamInterface<RuleCase> {};

TEST_P(SlotRule, GivesTheState) {
    const RuleCase& c = GetParam();
    TB_ITEM item = ItemRow(kSword, kSwordClassify, 1);
    TB_ITEM_CLASSIFY classify = ClassifyRow(kSwordClassify, 3);
    STItemInfo record = Record(kSword, 1);
    // Runs before the rows are loaded and before Init, since the slot works on the loaded rows and
    // on the record it is given.
    c.arrange(item, record, classify);
    qmtest::LoadTableRows<TB_ITEM>({item});
    qmtest::LoadTableRows<TB_ITEM_CLASSIFY>({classify});
    VUserInterfaceItem w;
    // The level and class rule is off, so the state starts at 0 and a 6 can come from the cursor
    // or mode rule alone.
    ASSERT_TRUE(w.Init(2, 5, 5, record, 2, false));
    // The cursor is not an argument: UpdateSlotState reads it from the input handler, so it must
    // be set first.
    SetCursor(c.cursor);
    w.UpdateSlotState(c.mode, 0, 0);
    EXPECT_EQ(w.GetLimitState(), c.expected);
}

using I = TB_ITEM;
using R = STItemInfo;
using K = TB_ITEM_CLASSIFY;
// State 6 means refused. Rows with a cursor test the cursor rule, those with cursor 0 the mode
// rule. Both can count: selling at price 0 is refused in mode 10 and allowed in mode 9. Where one
// field decides, neighbouring rows change just that field: upgrade 3 passes mode 28 and 2 does
// not; flagA 2 refuses mode 2 but is required in mode 3. Mode 30 has no rule and leaves the 0 as
// it was.
INSTANTIATE_TEST_SUITE_P(
    Rules, SlotRule,
    ::testing::Values(
        RuleCase{"DisassembleWithId", 1, 0, [](I& i, R&, K&) { i.disassemblyId = 3; }, 0},
        RuleCase{"DisassembleWithoutId", 2, 0, [](I&, R&, K&) {}, 6},
        RuleCase{"RepairWorn", 3, 0, [](I& i, R& r, K&) { i.maxDurability = 100; r.durability = 40; }, 0},
        RuleCase{"RepairFull", 4, 0, [](I& i, R& r, K&) { i.maxDurability = 100; r.durability = 100; }, 6},
        RuleCase{"SellAllowed", 5, 0, [](I&, R&, K&) {}, 0},
        RuleCase{"SellRestricted", 5, 0, [](I& i, R&, K&) { i.restriction = 3; }, 6},
        RuleCase{"SellMode10PriceZero", 6, 10, [](I& i, R&, K&) { i.secondSellPrice = 0; }, 6},
        RuleCase{"SellOtherModePriceZero", 6, 9, [](I& i, R&, K&) { i.secondSellPrice = 0; }, 0},
        RuleCase{"SealUsed", 7, 0, [](I& i, R& r, K&) { i.upgradeLimit = 5; r.flagF = 1; }, 0},
        RuleCase{"SealUnused", 8, 0, [](I& i, R&, K&) { i.upgradeLimit = 5; }, 6},
        RuleCase{"RestoreCounted", 9, 0, [](I&, R& r, K&) { r.flagE = 1; }, 0},
        RuleCase{"RestoreNone", 10, 0, [](I&, R&, K&) {}, 6},
        RuleCase{"BuildupCounted", 11, 0, [](I&, R& r, K&) { r.flagC = 1; }, 0},
        RuleCase{"BuildupNone", 12, 0, [](I&, R&, K&) {}, 6},
        RuleCase{"SynthesisWithoutCard", 13, 17, [](I&, R&, K&) {}, 6},
        RuleCase{"CostumeNotUseType1", 15, 0, [](I&, R&, K&) {}, 6},
        RuleCase{"Mode2Field50", 0, 2, [](I& i, R&, K&) { i.evolutionId = 1; }, 0},
        RuleCase{"Mode2Destroyed", 0, 2, [](I& i, R& r, K&) { i.evolutionId = 1; r.flagA = 2; }, 6},
        RuleCase{"Mode3DestroyedInBag", 0, 3, [](I& i, R& r, K&) { i.thirdUpgradeLimit = 2; r.flagA = 2; }, 0},
        RuleCase{"Mode3NotDestroyed", 0, 3, [](I& i, R&, K&) { i.thirdUpgradeLimit = 2; }, 6},
        RuleCase{"Mode4Crystal", 0, 4, [](I&, R&, K& k) { k.useType = 52; }, 0},
        RuleCase{"Mode4Grade5", 0, 4, [](I& i, R&, K& k) { k.useType = 52; i.grade = 5; }, 6},
        RuleCase{"Mode4Limited", 0, 4, [](I& i, R&, K& k) { k.useType = 52; i.limitKind = 4; i.fixedEndDate = 1; }, 6},
        RuleCase{"Mode5BoundGrade4", 0, 5, [](I& i, R& r, K& k) { k.useType = 52; i.grade = 4; r.state = 1; }, 0},
        RuleCase{"Mode5Grade2", 0, 5, [](I& i, R&, K& k) { k.useType = 52; i.grade = 2; }, 6},
        RuleCase{"Mode6Unbound", 0, 6, [](I& i, R&, K& k) { k.useType = 52; i.grade = 5; }, 0},
        RuleCase{"Mode6Bound", 0, 6, [](I&, R& r, K& k) { k.useType = 52; r.state = 1; }, 6},
        RuleCase{"Mode6NotABrooch", 0, 6, [](I&, R&, K&) {}, 6},
        RuleCase{"Mode7Bound", 0, 7, [](I&, R& r, K& k) { k.useType = 52; r.state = 1; }, 0},
        RuleCase{"Mode7Unbound", 0, 7, [](I&, R&, K& k) { k.useType = 52; }, 6},
        RuleCase{"Mode8Bound", 0, 8, [](I& i, R& r, K&) { i.upgradeLimit = 255; r.state = 1; }, 0},
        RuleCase{"Mode8Unbound", 0, 8, [](I& i, R&, K&) { i.upgradeLimit = 255; }, 6},
        RuleCase{"Mode9Tradable", 0, 9, [](I&, R&, K&) {}, 0},
        RuleCase{"Mode9Untradable", 0, 9, [](I& i, R&, K&) { i.tradeKind = 2; }, 6},
        RuleCase{"Mode10Priced", 0, 10, [](I& i, R&, K&) { i.secondSellPrice = 1; }, 0},
        RuleCase{"Mode10Free", 0, 10, [](I&, R&, K&) {}, 6},
        RuleCase{"Mode12Ranged", 0, 12, [](I& i, R&, K&) { i.grade = 3; i.attackMin = 1; i.attackMax = 9; }, 0},
        RuleCase{"Mode12Fixed", 0, 12, [](I& i, R&, K&) { i.grade = 3; i.attackMin = 9; i.attackMax = 9; }, 6},
        RuleCase{"Mode13", 0, 13, [](I&, R&, K& k) { k.useType = 51; }, 0},
        RuleCase{"Mode13Not", 0, 13, [](I&, R&, K&) {}, 6},
        RuleCase{"Mode14Ordinary", 0, 14, [](I&, R&, K& k) { k.itemKind = 16; k.subKind = 3; }, 0},
        RuleCase{"Mode14Unique", 0, 14, [](I&, R&, K& k) { k.itemKind = 16; k.subKind = 1; k.category = 2; }, 0},
        RuleCase{"Mode14OrdinaryOfTypeOne", 0, 14, [](I&, R&, K& k) { k.itemKind = 16; k.subKind = 3; k.kind = 1; }, 6},
        RuleCase{"Mode14OtherClass", 0, 14, [](I&, R&, K& k) { k.itemKind = 16; k.subKind = 1; k.category = 1; }, 6},
        RuleCase{"Mode15", 0, 15, [](I&, R&, K& k) { k.itemKind = 16; k.subKind = 3; }, 0},
        RuleCase{"Mode15OfTypeOne", 0, 15, [](I&, R&, K& k) { k.itemKind = 16; k.subKind = 3; k.kind = 1; }, 6},
        RuleCase{"Mode16", 0, 16, [](I&, R&, K& k) { k.itemKind = 16; k.subKind = 4; }, 0},
        RuleCase{"Mode16Not", 0, 16, [](I&, R&, K& k) { k.itemKind = 16; k.subKind = 3; }, 6},
        RuleCase{"Mode21", 0, 21, [](I& i, R&, K& k) { k.useType = 2; i.titleValueId = 1; }, 0},
        RuleCase{"Mode21Not", 0, 21, [](I&, R&, K& k) { k.useType = 2; }, 6},
        RuleCase{"Mode23", 0, 23, [](I& i, R&, K&) { i.useKind = 18; i.useValue = 1; }, 0},
        RuleCase{"Mode23OtherKind", 0, 23, [](I& i, R&, K&) { i.useKind = 19; i.useValue = 1; }, 6},
        RuleCase{"Mode26Never", 0, 26, [](I&, R&, K&) {}, 6},
        RuleCase{"Mode28", 0, 28, [](I& i, R& r, K&) { i.transferKey = 1; r.upgrade = 3; }, 0},
        RuleCase{"Mode28Low", 0, 28, [](I& i, R& r, K&) { i.transferKey = 1; r.upgrade = 2; }, 6},
        RuleCase{"Mode29WithoutWindow", 0, 29, [](I& i, R&, K&) { i.transferLimit = 1; }, 6},
        RuleCase{"ModeOutsideChangesNothing", 0, 30, [](I&, R&, K&) {}, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ItemSlot, LockAndUsableWinAfterTheRules) {
    VUserInterfaceItem w = Filled(kSword);
    w.SetItemFlag(VUserInterfaceItem::kItemLocked, true);
    // Mode 26 alone would give 6, as the rule table shows. The 4 proves that the lock is applied
    // after the mode rule.
    w.UpdateSlotState(26, 0, 0);
    EXPECT_EQ(w.GetLimitState(), 4);
    w.SetItemFlag(VUserInterfaceItem::kItemLocked, false);
    w.SetUsable(false);
    w.UpdateSlotState(0, 0, 0);
    // An unusable slot gives 5 in mode 0, where no rule refuses the item.
    EXPECT_EQ(w.GetLimitState(), 5);
    // An empty slot changes nothing.
    w.Clear();
    // The 5 from before stays, although mode 26 would refuse a filled slot: an empty slot leaves
    // the update early.
    w.UpdateSlotState(26, 0, 0);
    EXPECT_EQ(w.GetLimitState(), 5);
}

TEST_F(ItemSlot, SynthesisCursorWithoutASelectedCardLeavesTheState) {
    TB_AKASHIC_RECORDS card{};
    card.key = kSword;
    qmtest::LoadTableRows<TB_AKASHIC_RECORDS>({card});
    // The rule asks this window for the selected card, so it has to stand under its own index in
    // the panel.
    auto* window = new AkashicRecordDialog_cl;
    ASSERT_TRUE(m_panel->SetInGameUI(AkashicRecordDialog_cl::kWindowIndex, window));
    VUserInterfaceItem w = Filled(kSword);
    // A marker that this rule does not produce, so an untouched state can be told from a new 0 or
    // 6.
    w.SetLimitState(3);
    SetCursor(13);
    w.UpdateSlotState(17, 0, 0);
    EXPECT_EQ(w.GetLimitState(), 3);  // no selected card: the update stops
    // With a card selected the rule runs to its end and clears the marker.
    window->SetCurrentCard(kSword);
    w.UpdateSlotState(17, 0, 0);
    EXPECT_EQ(w.GetLimitState(), 0);
    card.flags = 4;
    // The table is loaded again because the changed flags are in the local row; with flags 4 the
    // same card is refused.
    qmtest::LoadTableRows<TB_AKASHIC_RECORDS>({card});
    w.UpdateSlotState(17, 0, 0);
    EXPECT_EQ(w.GetLimitState(), 6);
}

// ---- Cool-down ------------------------------------------------------------------

TEST_F(ItemSlot, CoolStartResetsWhenNothingRemainsAndRunsQuietlyOtherwise) {
    VUserInterfaceItem w = Filled(kSword);
    // The arguments are the length, the time already passed and the quiet flag. 10000 of 10000
    // leaves nothing, so the call answers false and sends a reset for list 2, slot 5.
    EXPECT_FALSE(w.SlotCoolStart(10000, 10000, false));
    EXPECT_EQ(Args("SlotCoolReset"), std::vector<std::string>{"2,5"});
    EXPECT_TRUE(UiMovie::Calls(nullptr, "SlotCoolStart").empty());
    EXPECT_EQ(w.GetCoolRemain(), 0.0f);

    // Quiet: 6000 ms remain and are stored, but the movie is not told. The end is the clock's 10 s
    // plus the rest, 10000 + 6000 = 16000.
    EXPECT_TRUE(w.SlotCoolStart(10000, 4000, true));
    EXPECT_TRUE(UiMovie::Calls(nullptr, "SlotCoolStart").empty());
    EXPECT_FLOAT_EQ(w.GetCoolEnd(), 10000.0f + 6000.0f);
    EXPECT_FLOAT_EQ(w.GetCoolRemain(), 6000.0f);
    // At 14 s the rest is 16000 - 14000 = 2000, worked out from the clock when asked and not
    // counted down.
    m_timer.Set(14.0f);
    EXPECT_FLOAT_EQ(w.GetCoolRemain(), 2000.0f);

    EXPECT_TRUE(w.SlotCoolStart(8000, 1000, false));
    // The movie gets the length and the time passed, not the time left.
    EXPECT_EQ(Args("SlotCoolStart"), std::vector<std::string>{"2,5,8000,1000"});

    // A slot without a position refuses the cool-down and stores nothing.
    VUserInterfaceItem unplaced;
    EXPECT_FALSE(unplaced.SlotCoolStart(5000, 0, false));
    EXPECT_EQ(unplaced.GetCoolLength(), 0.0f);
}

// ---- Remaining period and copies ------------------------------------------------

TEST_F(ItemSlot, RemainingPeriodTexts) {
    constexpr std::int64_t now = 1'000'000;
    // Expiry and clock are in seconds. Under a minute gives "soon", and an expiry of 0 means no
    // end. 86400 + 7200 + 180 seconds give "1d 2h 3m", and parts that are zero are left out, so
    // two hours are just "2h". A past expiry gives an empty text, and so does a clock of 0 even
    // with an expiry ahead.
    struct Case {
        std::int64_t expiry;
        std::int64_t now;
        const wchar_t* text;
    } cases[] = {{now + 30, now, L"soon"},
                 {0, now, L"forever"},
                 {now + 86400 + 2 * 3600 + 3 * 60, now, L"1d 2h 3m"},
                 {now + 2 * 3600, now, L"2h"},
                 {now - 5, now, L""},
                 {now + 30, 0, L""}};
    VUserInterfaceItem w = Filled(kSword);
    for (const Case& c : cases) {
        w.GetItemData().value64 = c.expiry;
        // Starts with old text, so the empty results show that the function overwrites the string
        // and does not append to it.
        std::wstring out = L"old";
        w.GetRemainPeriodText(out, c.now);
        EXPECT_EQ(out, c.text) << c.expiry;
    }
}

TEST_F(ItemSlot, CopyFromKeepsTheTargetsOwnValuesAndTheCopyMakesNoCall) {
    VUserInterfaceItem source = Filled(kSword, 4);
    source.SetDyeId(99);
    source.GetItemData().valueA = 11;
    source.IncrementUseCount();
    VUserInterfaceItem target;
    // Sets the position without clearing the empty flag, unlike SetSlotPosition. The target is
    // still empty when the copy is made.
    target.SetSlot(7, 8, 9);
    target.SetDyeId(5);
    target.GetItemData().valueA = 22;
    target.SetCompareMark(2);
    target.SetUsable(false);
    UiMovie::ClearJournal();
    // Takes over the item: its row, count and reserved units. What belongs to the place stays:
    // position, dye, valueA, compare mark, usable flag and slot flags.
    target.CopyFrom(source);
    EXPECT_EQ(target.GetItemData().dyeId, 5u);
    EXPECT_EQ(target.GetItemData().valueA, 22u);
    EXPECT_EQ(target.GetItemData().count, 4);
    EXPECT_EQ(target.GetUseCount(), 1);
    EXPECT_EQ(target.GetItemRow(), source.GetItemRow());
    EXPECT_EQ(target.GetListIndex(), 7);
    EXPECT_EQ(target.GetCompareMark(), 2);
    EXPECT_FALSE(target.IsUsable());
    EXPECT_TRUE(target.IsSlotEmpty());  // slot flags kept

    // The copy constructor behaves differently from CopyFrom: the new object gets the source's dye
    // 99 too. Only the reference count starts again at 0, as the references belong to the held
    // object and not to its copy.
    auto* held = new VUserInterfaceItem(source);
    held->AddRef();
    const VUserInterfaceItem copy = *held;
    held->Release();
    EXPECT_EQ(copy.GetRefCount(), 0);
    EXPECT_EQ(copy.GetItemData().dyeId, 99u);
    EXPECT_EQ(copy.GetUseCount(), 1);
    EXPECT_TRUE(UiMovie::Find(UiMovie::EntryKind::Invoke).empty());
}

TEST(ItemSlotKeyTest, PacksThePositionAboveTheBagType) {
    // The position takes the upper 16 bits and the bag type the lower ones: 53 * 65536 + 2 =
    // 3473410. Position 0 leaves the bare bag type.
    EXPECT_EQ(ItemSlotKey::Of(2, 53), (53u << 16) | 2u);
    EXPECT_EQ(ItemSlotKey::Of(13, 0), 13u);
}

// ---- Card, skill, gesture and cube-equipment slots ------------------------------

class OtherSlots : public ItemSlot {};

TEST_F(OtherSlots, CardIconChoiceTypeGroupAndDeckPosition) {
    TB_AKASHIC_RECORDS card{};
    card.key = kCard;
    card.nameTextId = 5000;  // name text
    card.kind = 6;     // card kind
    card.imageName = L"CardA";
    qmtest::LoadTableRows<TB_UI_STRING>({uitest::TextRow(5000, L"Card name")});
    // The account-age rule: the young-account image below age 15 when its
    // name has at least two characters.
    const struct {
        // At age 14 "a" is too short and the normal image stays, while "ab" is used; at 15 the
        // normal image is back. The last row leaves "CardB" in the table, which the slot filled
        // below at age 12 then shows.
        int age;
        const wchar_t* young;
        const char* shown;
    } ages[] = {{14, L"a", "CardA.png"}, {14, L"ab", "ab.png"}, {15, L"ab", "CardA.png"}, {100, L"CardB", "CardA.png"}};
    for (const auto& c : ages) {
        card.youngImageName = c.young;
        qmtest::LoadTableRows<TB_AKASHIC_RECORDS>({card});
        CGeneral::GetInstance().m_iAge = c.age;
        VUserInterfaceCard w;
        ASSERT_TRUE(w.Init(97, 2, 1, kCard, 77));
        EXPECT_STREQ(w.GetIconPath().AsChar(), c.shown) << c.age << " " << c.young;
    }
    CGeneral::GetInstance().m_iAge = 12;
    VUserInterfaceCard w;
    ASSERT_TRUE(w.Init(3, 2, 1, kCard, 77));
    EXPECT_EQ(w.GetSlotFlags(), 0u);
    EXPECT_STREQ(w.GetCardName().AsChar(), "Card name");
    EXPECT_EQ(w.GetProgress(), 77);
    // The row's card kind 6 falls into type group 2.
    EXPECT_EQ(w.GetCardTypeGroup(), 2);
    EXPECT_EQ(w.GetOwnerIndex(), 1) << "the store index";
    // Filled again while the card's name text is missing: the name stays.
    qmtest::LoadTableRows<TB_UI_STRING>({});
    ASSERT_TRUE(w.Init(3, 2, 1, kCard, 77));
    EXPECT_STREQ(w.GetCardName().AsChar(), "Card name");
    qmtest::LoadTableRows<TB_UI_STRING>({uitest::TextRow(5000, L"Card name")});

    CMySkillList& list = CMySkillList::GetInstance();
    // Deck positions count from 1, so the card in element 2 is at position 3. A card that is in no
    // deck slot gives -1.
    list.m_CardSlots[2].cardId = 1;
    list.m_CardSlots[2].cardItemId = kCard;
    EXPECT_EQ(w.GetDeckPosition(), 3);
    // Also puts the shared skill list back to an empty slot for the tests that follow.
    list.m_CardSlots[2] = AkashicCardSlot{};
    EXPECT_EQ(w.GetDeckPosition(), -1);

    Value clip = UiMovie::AddClip(m_root, "CardClip");
    VScaleformValue value(clip);
    // The card draws on the clip it is handed: AkashicInit gets the slot index and the file name.
    // Hiding it instead sends the list and the slot index, "3,2".
    w.Show(true, 0, &value);
    EXPECT_EQ(Args("AkashicInit"), std::vector<std::string>{"2,\"CardB.png\""});
    EXPECT_TRUE(w.IsSlotShown());
    w.Show(false, 0, &value);
    EXPECT_EQ(Args("DeleteIcon"), std::vector<std::string>{"3,2"});

    // A fresh slot, a card never filled, and the two missing rows.
    VUserInterfaceCard fresh;
    EXPECT_EQ(fresh.GetSlotFlags(), VUserInterfaceSlot::kSlotEmpty);
    EXPECT_EQ(fresh.GetListIndex(), -1);
    EXPECT_EQ(fresh.GetSlotIndex(), -1);
    EXPECT_EQ(fresh.GetOwnerIndex(), -1);
    EXPECT_EQ(fresh.GetLimitState(), 0);
    EXPECT_EQ(fresh.GetCardItemId(), 0u);
    EXPECT_EQ(fresh.GetCardTypeGroup(), -1);
    VUserInterfaceCard none;
    // The id has no item row, so Init fails at its first lookup and the getters must cope with
    // null rows.
    EXPECT_FALSE(none.Init(3, 2, 1, 4242));
    EXPECT_EQ(none.GetItemRow(), nullptr);
    EXPECT_EQ(none.GetCardRecord(), nullptr);
    EXPECT_EQ(none.GetCardTypeGroup(), -1);
    EXPECT_STREQ(none.GetIconPath().AsChar(), "");
    TB_ITEM item{};
    item.key = 4242;
    // Now the item row exists and the card record is still missing, so Init fails one step later.
    qmtest::LoadTableRows<TB_ITEM>({item});
    VUserInterfaceCard noRecord;
    EXPECT_FALSE(noRecord.Init(3, 2, 1, 4242));
    EXPECT_NE(noRecord.GetItemRow(), nullptr) << "the item row is kept";
    EXPECT_EQ(noRecord.GetCardRecord(), nullptr);
    qmtest::LoadTableRows<TB_UI_STRING>({});
}

TEST_F(OtherSlots, SkillAndGestureInsertTheBareIconName) {
    TB_SKILL_SCRIPT script{};
    script.key = 4;
    script.iconName = L"Slash";
    TB_SKILL skill{};
    skill.key = 40;
    skill.scriptId = 4;
    TB_GESTURE gesture{};
    gesture.key = 6;
    gesture.iconName = L"Wave";
    qmtest::LoadTableRows<TB_SKILL_SCRIPT>({script});
    qmtest::LoadTableRows<TB_SKILL>({skill});
    qmtest::LoadTableRows<TB_GESTURE>({gesture});
    VUserInterfaceSkill s;
    // A skill slot takes no owner of its own; the owner index follows the slot index 3.
    s.Init(4, 3, 40);
    EXPECT_EQ(s.GetOwnerIndex(), 3);
    EXPECT_STREQ(s.GetIconPath().AsChar(), "Slash.png");
    // The movie gets the name "Slash" without its ending, although the slot's own icon path
    // carries ".png".
    s.Show(true, 0, 0);
    VUserInterfaceSocial g;
    g.Init(4, 31, 0, 6);
    g.Show(true, 0, 0);
    EXPECT_EQ(Args("InsertIcon"), (std::vector<std::string>{"4,3,\"Slash\",1", "4,31,\"Wave\",1"}));
    g.Show(false, 0, 0);
    EXPECT_EQ(Args("DeleteIcon"), std::vector<std::string>{"4,31"});
    EXPECT_FALSE(g.IsSlotShown());

    VUserInterfaceSkill missing;
    // A missing skill leaves both rows null, yet the slot counts as filled: its flags are 0 and
    // not the empty flag. Callers have to check the rows.
    missing.Init(4, 1, 999);
    EXPECT_EQ(missing.GetSkillRow(), nullptr);
    EXPECT_EQ(missing.GetScriptRow(), nullptr);
    EXPECT_EQ(missing.GetSlotFlags(), 0u);
    EXPECT_STREQ(missing.GetIconPath().AsChar(), "");
    qmtest::LoadTableRows<TB_SKILL>({});
    qmtest::LoadTableRows<TB_SKILL_SCRIPT>({});
    qmtest::LoadTableRows<TB_GESTURE>({});
}

TEST_F(OtherSlots, CubeEquipmentLogsTheFirstMissingRow) {
    TB_ITEM furniture = ItemRow(kFurniture, kSwordClassify, 1);
    furniture.furnitureId = 321;
    // The furniture item has a script row but no furniture row, and the potion names a script that
    // is not loaded. Each Init below thus stops at another lookup.
    qmtest::LoadTableRows<TB_ITEM>({furniture, ItemRow(kPotion, kPotionClassify, 88)});
    VUserInterfaceCubeEquip w;
    // The two serial parts are given low half first: 0x10 and 0x1 make 0x100000010. The slot takes
    // its position and serial although the furniture row is missing.
    w.Init(52, 150, 0x10, 0x1, kFurniture);
    EXPECT_TRUE(uitest::LogHas("VUserInterfaceCubeEquip::Init>> Wrong Furniture ID:321"));
    EXPECT_FALSE(w.IsSlotEmpty());
    EXPECT_EQ(w.GetSerial(), 0x100000010);
    w.Init(52, 150, 0, 0, kPotion);
    EXPECT_TRUE(uitest::LogHas("VUserInterfaceCubeEquip::Init>> Wrong temScript ID:88"));
    w.Init(52, 150, 0, 0, 4242);
    EXPECT_TRUE(uitest::LogHas("VUserInterfaceCubeEquip::Init>> Wrong Item ID:4242"));

    TB_MYROOM_FURNITURE row{};
    row.key = 321;
    qmtest::LoadTableRows<TB_MYROOM_FURNITURE>({row});
    w.Init(52, 151, 0, 0, kFurniture);
    EXPECT_EQ(w.GetSlotFlags(), 0u);
    // The copy points at the same furniture row as the original; the row belongs to the table.
    const VUserInterfaceCubeEquip copy = w;
    EXPECT_EQ(copy.GetFurnitureRow(), w.GetFurnitureRow());
    w.Show(true, 0, 0);
    // As with skills, the icon name is sent without its ending.
    EXPECT_EQ(Args("InsertIcon"), std::vector<std::string>{"52,151,\"Sword\",1"});
    qmtest::LoadTableRows<TB_MYROOM_FURNITURE>({});
}

}  // namespace item_slot_widget_test
