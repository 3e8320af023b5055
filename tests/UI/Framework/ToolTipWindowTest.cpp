// The tooltip window over the movie journal: the show frame and its pinned
// state, the three movie callbacks, the text, value, indexed and booster
// tooltips, the item data, the item builder's layouts and sections, the
// text lines, and the durability and package tooltips.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <iterator>
#include <limits>
#include <string>
#include <vector>

#include "GameObject/MyPlayer/CMyPlayer.h"
#include "Manager/CMyBroachManager.h"
#include "Manager/CBoosterEffectManager.h"
#include "Manager/CGameItemUseInfoManager.h"
#include "Manager/CMySocketManager.h"
#include "Network/STWorldDate.h"
#include "System/InGamePorts.h"
#include "System/CGameServerTimeManager.h"
#include "Network/Records/MissionRecords.h"
#include "Support/LocalPlayer.h"
#include "System/General.h"
#include "Support/TableRows.h"
#include "Table/Rows/TB_BOOSTER.h"
#include "Table/Rows/TB_BOOSTER_SCRIPT.h"
#include "Table/Rows/TB_AKASHIC_RECORDS.h"
#include "Table/Rows/TB_BROACH_SET.h"
#include "Table/Rows/TB_COSTUME_SOCKET.h"
#include "Table/Rows/TB_EQUALIZER_INFO.h"
#include "Table/Rows/TB_GESTURE.h"
#include "Table/Rows/TB_ITEM_COSTUMESET.h"
#include "Table/Rows/TB_CULTIVATION.h"
#include "Table/Rows/TB_DYE.h"
#include "Table/Rows/TB_EMOTICON.h"
#include "Table/Rows/TB_HELPER.h"
#include "Table/Rows/TB_ITEM.h"
#include "Table/Rows/TB_ITEM_CLASSIFY.h"
#include "Table/Rows/TB_ITEM_SCRIPT.h"
#include "Table/Rows/TB_ITEM_SETITEM.h"
#include "Table/Rows/TB_ITEM_TITLE_VALUE.h"
#include "Table/Rows/TB_MAKE.h"
#include "Table/Rows/TB_MONSTER.h"
#include "Table/Rows/TB_MONSTER_SCRIPT.h"
#include "Table/Rows/TB_OPTION_STRING.h"
#include "Table/Rows/TB_QUEST_EPISODE.h"
#include "Table/Rows/TB_RANDOM_OPTION.h"
#include "Table/Rows/TB_REINFORCE.h"
#include "Table/Rows/TB_REINFORCE_OPTION.h"
#include "Table/Rows/TB_SKILL_OPTION.h"
#include "Table/Rows/TB_SOCKET.h"
#include "Table/Rows/TB_TOOLTIP_STRING.h"
#include "Table/Rows/TB_UI_STRING.h"
#include "UI/Dialog/Items/EquipmentDialog_cl.h"
#include "UI/Dialog/Shop/ExchangeDialog_cl.h"
#include "UI/InGame/InGamePanel_cl.h"
#include "UI/Framework/ToolTip_cl.h"
#include "UI/Framework/ToolTipData.h"
#include "UI/Framework/UIManager.h"
#include "UI/Framework/UIPanelLookup.h"
#include "UI/Framework/UIText.h"
#include "UI/UITestSupport.h"
#include "UI/Framework/VUserInterfaceSlot.h"
#include "UiMovie/UiMovieJournal.h"
#include "UiMovie/VScaleformManager.h"
#include "UI/Framework/VUserInterfaceMovie.h"

namespace tool_tip_window_test {
namespace {

using Scaleform::GFx::Value;

// Classify rows: equipment weapon, ring, head, shoulder, general item, the
// rest by their own numbers.
constexpr std::uint32_t kWeaponClass = 10, kRingClass = 11, kHeadClass = 12, kShoulderClass = 13, kPlainClass = 14,
                        kCultivationClass = 15;
// The fixture loads rows for most of these itself; the others exist once a test adds them.
// kStoneNoScript does have an item row, but it points to script 99, which is not loaded, so it
// stands for an item with a grade and no name or icon.
constexpr std::uint32_t kSword = 1001, kOtherSword = 1002, kRing = 1003, kHelm = 1004, kPauldron = 1005,
                        kPotion = 2001, kSeed = 2002, kHarvest = 2003, kStone = 2004, kStoneNoScript = 2005,
                        kCostume = 2006, kCostume2 = 2007;

// Characters outside ASCII become a question mark, so two different Korean texts of the same
// length would compare equal. Compare such texts through GetStringW, as the cafe line of the
// system section does.
std::string Narrow(const std::wstring& w) {
    std::string out;
    for (wchar_t c : w) out += c < 128 ? static_cast<char>(c) : '?';
    return out;
}

// Turns a movie value into the text the expectations are written in. Array elements are joined
// with "|" and arguments with ",", so the two levels stay apart. Strings get no quotes: the number
// 5 and the text "5" look alike, and an array holding one empty string prints as "[]", just like
// an empty array. Three empty strings print as "[||]".
std::string Show(const Value& v) {
    if (v.IsBool()) return v.GetBool() ? "true" : "false";
    if (v.IsNumeric()) {
        char buf[32];
        // Ten significant digits keep packed colours such as 1193046 whole, and a whole number
        // prints without a decimal point, so 50.0 becomes "50".
        std::snprintf(buf, sizeof(buf), "%.10g", v.GetNumber());
        return buf;
    }
    if (v.IsUndefined()) return "undefined";
    if (v.IsArray()) {
        std::string out = "[";
        for (std::uint32_t i = 0; i < v.GetArraySize(); ++i) {
            Value e;
            v.GetElement(i, &e);
            out += (i ? "|" : "") + Show(e);
        }
        return out + "]";
    }
    if (v.IsAnyString()) return v.IsStringW() ? Narrow(v.GetStringW()) : v.GetString();
    return "object";
}

// Everything not passed stays 0, which means no set, no sockets, no random options, no upgrade row
// and no durability. A test switches a section on by setting the column it depends on, and the
// sections left at 0 stay out of the journal.
TB_ITEM Item(std::uint32_t key, std::uint32_t classify, std::uint32_t script, std::uint8_t grade = 1) {
    TB_ITEM r{};
    r.key = key;
    r.classifyId = classify;
    r.grade = grade;
    r.scriptId = script;
    return r;
}

// The layout number, the equip slot and the item kind together decide which builder an item
// tooltip goes to; the layout table test walks through the combinations. The use type matters for
// the use count and episode lines of the description.
TB_ITEM_CLASSIFY Classify(std::uint32_t key, std::uint8_t layout, std::uint8_t equip, std::uint8_t kind,
                          std::uint8_t useType = 0) {
    TB_ITEM_CLASSIFY r{};
    r.key = key;
    r.inventoryType = layout;
    r.equipSlot = equip;
    r.itemKind = kind;
    r.useType = useType;
    return r;
}

TB_ITEM_SCRIPT Script(std::uint32_t key, std::wstring icon, std::wstring name, std::wstring description = L"About") {
    TB_ITEM_SCRIPT r{};
    r.key = key;
    r.iconName = std::move(icon);
    r.markedText = std::move(name);
    r.description = std::move(description);
    return r;
}

// The default serial 77 is also the one the brooch tests put into their records, so a record built
// here finds its brooches without more work. Title, rolled value, dye and upgrade stay at their
// defaults and are set by the tests that need them.
STItemInfo Record(std::uint32_t itemId, std::int64_t serial = 77) {
    STItemInfo r;
    r.itemId = static_cast<std::int32_t>(itemId);
    r.serial = serial;
    r.count = 1;
    return r;
}

template <class Row>
void Load(std::vector<Row> rows) {
    std::sort(rows.begin(), rows.end(), [](const Row& a, const Row& b) { return a.key < b.key; });
    qmtest::LoadTableRows<Row>(rows);
}

// Sets up the in-game panel, the movie with three tooltip clips and a small stock of rows. Tests
// drive the window either through its methods or through the movie callbacks, then read what
// reached the clips from the journal. The journal is empty when a test body starts.
class ToolTipWindow : public uitest::UIManagerTest {
protected:
    void SetUp() override {
        UIManagerTest::SetUp();
        // The texts are named after their ids, so "T774" in an expectation says at once which row
        // was used. Texts with placeholders or with a readable name follow one by one below.
        std::vector<TB_UI_STRING> texts;
        for (std::uint32_t id : {466u, 751u, 773u, 774u, 810u, 1410u, 698u, 699u, 755u, 756u, 757u, 758u, 759u, 760u,
                                 878u, 946u, 947u, 948u, 16551u, 16875u, 18054u, 18173u, 18174u, 18175u, 18176u,
                                 18177u, 18184u, 18185u, 18192u, 19698u, 26033u, 26035u, 48019u, 64002u, 13002u, 13004u,
                                 66014u, 18600u, 808u, 18178u, 18700u, 18077u, 807u, 809u, 18181u, 18182u, 447u,
                                 806u, 888u, 66013u, 18190u})
            texts.push_back(uitest::TextRow(id, L"T" + std::to_wstring(id)));
        texts.push_back(uitest::TextRow(28194, L"{0}h"));
        texts.push_back(uitest::TextRow(28195, L"{0}m"));
        texts.push_back(uitest::TextRow(38000, L"{0}s"));
        texts.push_back(uitest::TextRow(500, L"Power"));
        texts.push_back(uitest::TextRow(501, L"Crit"));
        texts.push_back(uitest::TextRow(502, L"Fire {0}"));
        texts.push_back(uitest::TextRow(796, L"Rolls {0}"));
        texts.push_back(uitest::TextRow(18172, L"Sockets {0}"));
        texts.push_back(uitest::TextRow(18052, L"{0}-{1}-{2} {3}:{4}"));
        texts.push_back(uitest::TextRow(21040, L"Used {0}/{1}"));
        texts.push_back(uitest::TextRow(66001, L"{0},{1},{2}"));
        texts.push_back(uitest::TextRow(18180, L"A{0}"));
        texts.push_back(uitest::TextRow(18186, L"A{0}B{1}"));
        texts.push_back(uitest::TextRow(900, L"Title"));
        texts.push_back(uitest::TextRow(901, L"Boost {0}"));
        texts.push_back(uitest::TextRow(600002, L"Repeat {0}/{1}"));
        Load(texts);
        Load(std::vector<TB_ITEM_CLASSIFY>{
            Classify(kWeaponClass, 0, 1, 16), Classify(kRingClass, 0, 141, 16), Classify(kHeadClass, 0, 151, 16),
            Classify(kShoulderClass, 0, 161, 16), Classify(kPlainClass, 0, 3, 5, 7),
            Classify(kCultivationClass, 0, 3, 29)});
        Load(std::vector<TB_ITEM_SCRIPT>{Script(1, L"Sword", L"Blade"), Script(2, L"Ring", L"Band"),
                                         Script(3, L"Helm", L"Cap"), Script(4, L"Pauldron", L"Guard"),
                                         Script(5, L"Potion", L"Tonic"), Script(6, L"Stone", L"Gem")});
        // Stat option n is looked up under key 200 + n, so option 5 is row 205 with the name
        // "Power". Kind 1 makes the value a percentage and kind 4 hides the option. The brooch
        // option 1500 is found under its own number.
        Load(std::vector<TB_OPTION_STRING>{Option(205, 500, 0), Option(206, 501, 1), Option(207, 500, 4),
                                           Option(1500, 502, 0)});
        LoadItems({});

        panel = GetInGamePanel();
        ASSERT_NE(panel, nullptr);
        UIManager::SetCurrentPanel(panel);
        movie = VScaleformManager::GlobalManager().GetMovie("GUI\\GameContainer.gfx");
        ASSERT_NE(movie, nullptr);
        root = UiMovie::Root(movie);
        // The container must load before the tooltip clips do, and the dialog is fetched in
        // between. Clearing the journal after the last clip, unlike in the skill fixture, drops
        // the load traffic from every expectation.
        Fire(movie, "onLoadGameContainer", {root});
        tooltip = panel->GetDialogAs<ToolTip_cl>(ToolTip_cl::kWindowIndex);
        ASSERT_NE(tooltip, nullptr);
        for (int i = 1; i <= 3; ++i)
            Fire(movie, "onLoadTooltip", {UiMovie::AddClip(root, ("tip" + std::to_string(i)).c_str()), Value(i)});
        UiMovie::ClearJournal();
    }
    void TearDown() override {
        // Removal is forced because a test may end with a pinned tooltip, which refuses an
        // ordinary removal. The managers and tables below are shared by the process, so whatever a
        // test put into them is dropped here. A table loaded by a single test and not listed here
        // is emptied by that test itself.
        if (tooltip) tooltip->RemoveTooltip(true);
        CBoosterEffectManager::GetInstance().Release();
        CMySocketManager::GetInstance().ClearAll();
        CGameItemUseInfoManager::GetInstance().Clear();
        qmtest::LoadTableRows<TB_UI_STRING>({});
        qmtest::LoadTableRows<TB_ITEM>({});
        qmtest::LoadTableRows<TB_ITEM_CLASSIFY>({});
        qmtest::LoadTableRows<TB_ITEM_SCRIPT>({});
        qmtest::LoadTableRows<TB_OPTION_STRING>({});
        qmtest::LoadTableRows<TB_TOOLTIP_STRING>({});
        qmtest::LoadTableRows<TB_BOOSTER>({});
        qmtest::LoadTableRows<TB_BOOSTER_SCRIPT>({});
        qmtest::LoadTableRows<TB_ITEM_TITLE_VALUE>({});
        qmtest::LoadTableRows<TB_REINFORCE>({});
        qmtest::LoadTableRows<TB_ITEM_SETITEM>({});
        qmtest::LoadTableRows<TB_RANDOM_OPTION>({});
        qmtest::LoadTableRows<TB_SOCKET>({});
        qmtest::LoadTableRows<TB_SKILL_OPTION>({});
        qmtest::LoadTableRows<TB_DYE>({});
        qmtest::LoadTableRows<TB_CULTIVATION>({});
        qmtest::LoadTableRows<TB_COSTUME_SOCKET>({});
        qmtest::LoadTableRows<TB_BROACH_SET>({});
        qmtest::LoadTableRows<TB_MAKE>({});
        qmtest::LoadTableRows<TB_AKASHIC_RECORDS>({});
        CMyBroachManager::GetInstance().Clear();
        UIManagerTest::TearDown();
    }
    static TB_OPTION_STRING Option(std::uint16_t key, std::uint16_t text, std::uint8_t kind) {
        TB_OPTION_STRING r{};
        r.key = key;
        r.nameTextId = text;
        r.kind = kind;
        return r;
    }
    // The fixture's items and the extra rows of a test.
    static void LoadItems(std::vector<TB_ITEM> extra) {
        // An extra row with a known key takes the place of the fixture's row; a new key is added
        // at the end. The list starts from the fixture's rows on every call, so changes made by an
        // earlier call are gone unless they are passed again.
        std::vector<TB_ITEM> items = {Item(kSword, kWeaponClass, 1), Item(kOtherSword, kWeaponClass, 1),
                                      Item(kRing, kRingClass, 2),    Item(kHelm, kHeadClass, 3),
                                      Item(kPauldron, kShoulderClass, 4), Item(kPotion, kPlainClass, 5),
                                      Item(kStone, kPlainClass, 6, 4), Item(kStoneNoScript, kPlainClass, 99, 3)};
        for (TB_ITEM& r : extra) {
            const auto same = std::find_if(items.begin(), items.end(), [&](const TB_ITEM& i) { return i.key == r.key; });
            if (same != items.end()) *same = r;
            else items.push_back(r);
        }
        Load(items);
    }
    // Matches on a part of the clip's path, with "tip1" as clip 0 and "tip3" as clip 2. Passing an
    // empty clip name accepts calls on every path. The result is a copy in journal order, so
    // back() is the latest call.
    static std::vector<UiMovie::JournalEntry> Calls(std::string_view function, std::string_view clip = "tip1") {
        std::vector<UiMovie::JournalEntry> out;
        for (const UiMovie::JournalEntry& e : UiMovie::Find(UiMovie::EntryKind::Invoke, nullptr, function))
            if (clip.empty() || e.path.find(clip) != std::string::npos) out.push_back(e);
        return out;
    }
    static std::string Args(const UiMovie::JournalEntry& e) {
        std::string out;
        for (std::size_t i = 0; i < e.args.size(); ++i) out += (i ? "," : "") + Show(e.Arg(i));
        return out;
    }
    // One text per call, so a comparison with a list checks the number of calls, their order and
    // their arguments together. An empty list means that the section was not sent at all.
    static std::vector<std::string> AllArgs(std::string_view function, std::string_view clip = "tip1") {
        std::vector<std::string> out;
        for (const auto& e : Calls(function, clip)) out.push_back(Args(e));
        return out;
    }
    // The functions called on the panel value and the clips, in order.
    static std::vector<std::string> Functions() {
        std::vector<std::string> out;
        for (const UiMovie::JournalEntry& e : UiMovie::Find(UiMovie::EntryKind::Invoke)) out.push_back(e.function);
        return out;
    }
    static std::size_t Count(const std::vector<std::string>& list, const std::string& name) {
        return static_cast<std::size_t>(std::count(list.begin(), list.end(), name));
    }
    // The check is an EXPECT because an ASSERT cannot be used in a function that returns a value;
    // a failed Init is reported and the test goes on. Where the address of the slot is passed to
    // the tooltip, the caller keeps the result in a named variable.
    VUserInterfaceItem Slot(const STItemInfo& record) {
        VUserInterfaceItem slot;
        EXPECT_TRUE(slot.Init(0, 0, 0, record, VUserInterfaceItem::kDefaultContainer, false));
        return slot;
    }
    EquipmentDialog_cl* Equipment() { return panel->GetDialogAs<EquipmentDialog_cl>(1); }
    // Puts records into the equipment window's gear list, slot by slot.
    void Wear(const std::vector<STItemInfo>& worn) {
        // Writes straight into the bag by position, starting at slot 0, and skips the dialog's own
        // equip path. Slots past the end of the list keep what they held, so a shorter second list
        // does not take off the earlier pieces; ClearWorn does that.
        int slot = 0;
        for (const STItemInfo& r : worn) *Equipment()->GetBag(1)->Find(slot++) = r;
    }
    void ClearWorn() {
        ItemBag* bag = Equipment()->GetBag(1);
        for (int s = 0; s < bag->GetSlotCount(); ++s) *bag->Find(s) = STItemInfo{};
    }

    InGamePanel_cl* panel = nullptr;
    VScaleformMovieInstance* movie = nullptr;
    Value root;
    ToolTip_cl* tooltip = nullptr;
};

// ---- The window ------------------------------------------------------------------------

TEST_F(ToolTipWindow, APinnedTooltipRefusesHoversUntilItsCloseButtonRemovesItThroughTheChat) {
    // The pinned mode gives a state of its own, and that state is what makes the window refuse.
    // All four calls that follow, the unforced removal among them, must leave the journal empty:
    // sending a removal and then refusing to build would take the pinned tooltip off the screen.
    tooltip->ShowItemTooltipById(Record(kPotion, 5), nullptr, nullptr, nullptr, nullptr, ToolTip_cl::eMode_Pinned,
                                 nullptr, 0, 0);
    ASSERT_EQ(tooltip->GetState(), ToolTip_cl::eTooltipState_PinnedItem);
    EXPECT_EQ(tooltip->GetShownItemSerial(), 5u);
    UiMovie::ClearJournal();
    tooltip->ShowTextTooltip(L"Hover", L"text");
    tooltip->ShowValueTooltip(24);
    tooltip->ShowDurabilityTooltip();
    tooltip->RemoveTooltip(false);
    EXPECT_TRUE(Functions().empty()) << "a pinned tooltip changes nothing";
    EXPECT_EQ(tooltip->GetState(), ToolTip_cl::eTooltipState_PinnedItem);

    // The close button is the way out for the player: it removes the pinned tooltip with exactly
    // one movie call and returns the state to None. The next hover must then be accepted again,
    // which the last three lines check.
    Fire(movie, "onClickTooltipClose", {});
    EXPECT_EQ(Functions(), std::vector<std::string>{"RemoveTooltip"});
    EXPECT_EQ(tooltip->GetState(), ToolTip_cl::eTooltipState_None);
    tooltip->ShowTextTooltip(L"Hover", L"text");
    EXPECT_EQ(AllArgs("SetInfoToolTip"), std::vector<std::string>{"Hover,text"});
    EXPECT_EQ(tooltip->GetState(), ToolTip_cl::eTooltipState_Text);
}

TEST_F(ToolTipWindow, ShowingTwiceSendsOneRemovalBeforeTheSecondBuild) {
    // The first show has nothing on screen and sends no removal. The second one sends it before
    // its own sections, so the clip is emptied first; the other order would wipe the new text.
    // Each build ends with the background and then the completion call.
    tooltip->ShowTextTooltip(L"A", L"one");
    tooltip->ShowTextTooltip(L"B", L"two");
    EXPECT_EQ(Functions(), (std::vector<std::string>{"SetInfoToolTip", "SetTooltipBG", "SetTooltipComplete",
                                                     "RemoveTooltip", "SetInfoToolTip", "SetTooltipBG",
                                                     "SetTooltipComplete"}));
    EXPECT_EQ(tooltip->GetTooltipFlags() & ToolTip_cl::kFlagShown, ToolTip_cl::kFlagShown);
}

TEST_F(ToolTipWindow, PinnedButtonsFollowTheTradeKindAndOnlyThePinnedMode) {
    struct Case {
        std::uint8_t tradeKind;
        int mode;
        bool close, search;
    };
    // In the pinned mode trade kind 2 loses the market search button, while kinds 0 and 1 keep it;
    // the close button is there for all three. The owned and preview modes get neither button,
    // whatever the trade kind.
    for (const Case c : {Case{2, ToolTip_cl::eMode_Pinned, true, false}, Case{0, ToolTip_cl::eMode_Pinned, true, true},
                         Case{1, ToolTip_cl::eMode_Pinned, true, true}, Case{0, ToolTip_cl::eMode_Owned, false, false},
                         Case{0, ToolTip_cl::eMode_Preview, false, false}}) {
        TB_ITEM potion = Item(kPotion, kPlainClass, 5);
        potion.tradeKind = c.tradeKind;
        LoadItems({potion});
        // The case before may have left a pinned tooltip, which would refuse the next show, so the
        // removal is forced. It comes before the journal is cleared to keep its own call out of
        // the expectations.
        tooltip->RemoveTooltip(true);
        UiMovie::ClearJournal();
        const VUserInterfaceItem slot = Slot(Record(kPotion));
        tooltip->ShowItemTooltip(slot, nullptr, nullptr, nullptr, nullptr, c.mode);
        EXPECT_EQ(Calls("SetTooltipCloseBtn").size(), c.close ? 1u : 0u) << int(c.tradeKind) << "/" << c.mode;
        EXPECT_EQ(AllArgs("SetExchangeSearchBtn"),
                  c.search ? std::vector<std::string>{"2001,T16875"} : std::vector<std::string>{})
            << int(c.tradeKind) << "/" << c.mode;
    }
}

TEST_F(ToolTipWindow, TextValueAndIndexedTooltipsUseTheirRows) {
    TB_TOOLTIP_STRING ratio{};
    ratio.key = 24;
    ratio.title = L"Ratio";
    ratio.body = L"{0} %";
    TB_TOOLTIP_STRING sixth{};
    sixth.key = 30044;
    sixth.title = L"Sixth";
    sixth.body = L"{0} done";
    // This row is the direct neighbour of the expected one. Index 6 has to reach key 30044, and an
    // index one too low would show "Skipped".
    TB_TOOLTIP_STRING skipped{};
    skipped.key = 30043;
    skipped.title = L"Skipped";
    Load(std::vector<TB_TOOLTIP_STRING>{ratio, skipped, sixth});

    tooltip->ShowIndexedTooltip(6, 40);
    EXPECT_EQ(AllArgs("SetInfoToolTip"), std::vector<std::string>{"Sixth,40 done"});
    EXPECT_EQ(tooltip->GetState(), ToolTip_cl::eTooltipState_IndexedString);

    // Without an own player the share is 0; level 10 and stat 500 give 50.
    tooltip->ShowValueTooltip(24);
    EXPECT_EQ(AllArgs("SetInfoToolTip").back(), "Ratio,0.00 %");
    {
        qmtest::ScopedLocalPlayer me;
        me->SetLevel(10);
        me->GetServerNotice().floatStats[24] = 500.0f;
        tooltip->ShowValueTooltip(24);
        EXPECT_EQ(AllArgs("SetInfoToolTip").back(), "Ratio,50.00 %");
        EXPECT_EQ(tooltip->GetState(), ToolTip_cl::eTooltipState_TooltipString);
        // Level 0 together with stat 0 is the case in which a share could divide zero by zero. The
        // result must be the plain text 0.00 and not a formatted NaN.
        me->SetLevel(0);
        me->GetServerNotice().floatStats[24] = 0.0f;
        tooltip->ShowValueTooltip(24);
        EXPECT_EQ(AllArgs("SetInfoToolTip").back(), "Ratio,0.00 %") << "level and stat 0 divide by nothing";
    }
    // Counting the calls before and after shows that id 0 builds nothing, while the tooltip on
    // screen is still removed and the state returns to None.
    const std::size_t shown = AllArgs("SetInfoToolTip").size();
    tooltip->ShowValueTooltip(0);
    EXPECT_EQ(AllArgs("SetInfoToolTip").size(), shown);
    EXPECT_EQ(tooltip->GetState(), ToolTip_cl::eTooltipState_None) << "id 0 only removes";
}

TEST_F(ToolTipWindow, BoosterTooltipsListTheirLinesAndTheActiveOneItsTimeLeft) {
    TB_BOOSTER plain{};
    plain.key = 7;
    plain.scriptId = 70;
    // Every flag byte set: no line is listed.
    plain.effectTypes[0] = plain.effectTypes[1] = plain.effectTypes[2] = plain.effectTypes[3] = plain.effectTypes[4] = plain.effectTypes[5] = plain.effectTypes[6] = plain.effectTypes[7] = 1;
    // Clearing flag byte 1 is enough to list entries 0 and 1. The values are cut and not rounded:
    // 0.125 in percent is 12.5 and shows as 12, and 3.9 shows as 3.
    TB_BOOSTER lines = plain;
    lines.key = 8;
    lines.effectTypes[1] = 0;  // entries 0 and 1 listed
    lines.effectPercents[0] = 1;  // entry 0 in percent
    lines.effectValues[0] = 0.125f;
    lines.effectValues[1] = 3.9f;
    lines.effectTexts[0] = 901;
    lines.effectTexts[1] = 901;
    TB_BOOSTER_SCRIPT script{};
    script.key = 70;
    script.markedText = L"Booster";
    script.optionText = L"Faster";
    Load(std::vector<TB_BOOSTER>{plain, lines});
    Load(std::vector<TB_BOOSTER_SCRIPT>{script});

    tooltip->ShowBoosterTooltip(7);
    EXPECT_EQ(AllArgs("SetItemOption"), std::vector<std::string>{"false,[],[],undefined"});
    EXPECT_EQ(AllArgs("SetInfoToolTip"), std::vector<std::string>{"Booster,Faster"});
    EXPECT_EQ(tooltip->GetState(), ToolTip_cl::eTooltipState_Booster);
    tooltip->ShowBoosterTooltip(8);
    EXPECT_EQ(AllArgs("SetItemOption").back(), "false,[Boost 12|Boost 3],[],undefined");

    STBoosterEntry running;
    running.boosterId = 8;
    // 3725 seconds are 1 hour (3600), 2 minutes (120) and 5 seconds, which the three unit texts
    // join to "1h2m5s". The time goes into the third argument, so the effect lines in the second
    // stay the same as in the plain tooltip.
    running.boosterTime = 3725;
    CBoosterEffectManager::GetInstance().AddOrUpdateBooster(&running, 0);
    tooltip->ShowActiveBoosterTooltip(8);
    EXPECT_EQ(AllArgs("SetItemOption").back(), "false,[Boost 12|Boost 3],[1h2m5s],undefined");
}

TEST_F(ToolTipWindow, EveryRemovalThatIsNotRefusedDeletesTheSkillPreview) {
    // The tooltip owns the widget from here on and deletes it on removal, so the test must not
    // delete it or keep the pointer.
    tooltip->SetSkillPreviewMovie(new VUserInterfaceMovie(movie));
    tooltip->RemoveTooltip(false);
    EXPECT_EQ(tooltip->GetSkillPreviewMovie(), nullptr);

    tooltip->ShowItemTooltipById(Record(kPotion), nullptr, nullptr, nullptr, nullptr, ToolTip_cl::eMode_Pinned,
                                 nullptr, 0, 0);
    // The widget is attached after the pinned tooltip is up, because showing a tooltip removes the
    // one before it and would delete the widget at once. The refused removal has to leave it
    // alive, and the forced one deletes it.
    tooltip->SetSkillPreviewMovie(new VUserInterfaceMovie(movie));
    tooltip->RemoveTooltip(false);
    EXPECT_NE(tooltip->GetSkillPreviewMovie(), nullptr) << "the pinned tooltip refuses";
    tooltip->RemoveTooltip(true);
    EXPECT_EQ(tooltip->GetSkillPreviewMovie(), nullptr);
}

TEST_F(ToolTipWindow, LoadCallsOutsideOneToThreeBindNothingAndTheSearchButtonOpensTheMarket) {
    // All three indexes name a clip called "stray". If one of them were taken, by wrapping or by
    // reaching a neighbouring entry, the text shown next would land in that clip or miss "tip1".
    for (int index : {0, 4, -1})
        Fire(movie, "onLoadTooltip", {UiMovie::AddClip(root, "stray"), Value(index)});
    tooltip->ShowTextTooltip(L"A", L"b");
    EXPECT_EQ(Calls("SetInfoToolTip", "stray").size(), 0u);
    EXPECT_EQ(Calls("SetInfoToolTip", "tip1").size(), 1u);

    auto* market = panel->GetDialogAs<ExchangeDialog_cl>(64);
    ASSERT_NE(market, nullptr);
    ASSERT_FALSE(market->IsOpen());
    // Two arguments are sent first, so that the untouched search item 0 proves that the call was
    // ignored. The accepted call hands 501 to the market window as its pending search and opens no
    // preview.
    Fire(movie, "onClickTooltipExchangeSearch", {Value(501), Value(2)});
    EXPECT_EQ(market->GetPendingSearchItem(), 0u) << "only with exactly one argument";
    UiMovie::ClearJournal();
    Fire(movie, "onClickTooltipExchangeSearch", {Value(501)});
    EXPECT_EQ(market->GetPendingSearchItem(), 501u);
    EXPECT_EQ(market->GetPreviewCount(), 0);
    // The toggle loads the closed window's movie part first.
    const std::vector<std::string> lines = UiMovie::JournalLines();
    EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [](const std::string& l) {
        return l.find("UILoad(\".gfx\", L\"exchange\")") != std::string::npos;
    })) << "the market window is toggled";
}

// ---- Item tooltip data ------------------------------------------------------------------

TEST_F(ToolTipWindow, MainStatsFollowTheModeTheTitleAndTheUpgradeBonus) {
    // The cases cover the ways a main stat is made. Mode 1 shows the row's range, mode 2 its lower
    // end twice and mode 0 the record's rolled value. Titles change the rolled value and an
    // upgrade gives a separate bonus, which is not added to the shown numbers.
    TB_ITEM sword = Item(kSword, kWeaponClass, 1);
    sword.attackMin = 100;  // attack 100 to 120
    sword.attackMax = 120;
    sword.reinforceId = 5;  // reinforce row
    TB_ITEM second = Item(kOtherSword, kWeaponClass, 1);
    second.attackSecond = 150;  // a second attack value alone
    TB_ITEM both = Item(kHelm, kHeadClass, 3);
    both.attackMin = 10, both.attackMax = 20, both.defenceMin = 30, both.defenceMax = 40, both.attackSecond = 99;
    LoadItems({sword, second, both});
    TB_ITEM_TITLE_VALUE percent{}, flat{}, defenceFirst{};
    // Titles 1 and 2 reach the same 115 from a rolled 100 in two ways: kind 77 adds 15 percent,
    // kind 76 adds a flat 15. Title 3 carries a defence entry first, which must not touch an
    // attack stat; its second entry then gives 100 + 10 percent = 110.
    percent.key = 1, percent.optionKinds[0] = 77, percent.optionValues[0] = 15;
    flat.key = 2, flat.optionKinds[0] = 76, flat.optionValues[0] = 15;
    defenceFirst.key = 3, defenceFirst.optionKinds[0] = 78, defenceFirst.optionValues[0] = 5, defenceFirst.optionKinds[1] = 77, defenceFirst.optionValues[1] = 10;
    Load(std::vector<TB_ITEM_TITLE_VALUE>{percent, flat, defenceFirst});
    TB_REINFORCE reinforce{};
    reinforce.key = 5;
    // The rates are stored from level 1 on at index 0, so index 2 belongs to level 3. With a
    // maximum of 120 the bonus is 12.5 percent of 120 = 15, which is the last case below.
    reinforce.statIncrease[2] = 12.5f;  // level 3
    Load(std::vector<TB_REINFORCE>{reinforce});

    // Each case names the expected first stat pair, the bonus and the two labels. The item with a
    // second attack value alone swaps the labels and shows 120 to 150. The helm has attack and
    // defence, so its second label is 26037 and its second attack value 99 does not appear.
    struct Case {
        std::uint32_t item;
        int mode;
        std::uint32_t title, rolled;
        std::uint8_t upgrade;
        std::int32_t low, high, bonus;
        std::uint16_t label0, label1;
    };
    const Case cases[] = {
        {kSword, 1, 0, 110, 0, 100, 120, 0, 26033, 26035},  {kSword, 2, 0, 110, 0, 100, 100, 0, 26033, 26035},
        {kSword, 0, 0, 110, 0, 110, 110, 0, 26033, 26035},  {kSword, 0, 1, 100, 0, 115, 115, 0, 26033, 26035},
        {kSword, 0, 2, 100, 0, 115, 115, 0, 26033, 26035},  {kSword, 0, 3, 100, 0, 110, 110, 0, 26033, 26035},
        {kOtherSword, 0, 0, 0, 0, 120, 150, 0, 26035, 26033}, {kHelm, 1, 0, 0, 0, 10, 20, 0, 26033, 26037},
        {kSword, 1, 0, 0, 3, 100, 120, 15, 26033, 26035},
    };
    for (const Case& c : cases) {
        STItemInfo record = Record(c.item);
        record.valueA = c.rolled;
        record.valueC = c.title;
        record.upgrade = c.upgrade;
        // A new data object for every case keeps one case's stats, labels and bonus from standing
        // in for values the next call does not set.
        EquipTooltipData data;
        ASSERT_TRUE(tooltip->PrepareEquipTooltipData(record, nullptr, data, c.mode, false)) << c.item;
        EXPECT_EQ(data.statValues[0][0], c.low) << c.item << " mode " << c.mode << " title " << c.title;
        EXPECT_EQ(data.statValues[0][1], c.high) << c.item << " mode " << c.mode << " title " << c.title;
        EXPECT_EQ(data.upgradeBonus, c.bonus) << c.item;
        EXPECT_EQ(data.statLabels[0], c.label0) << c.item;
        EXPECT_EQ(data.statLabels[1], c.label1) << c.item;
    }
    // Both maxima: the second pair is the defence's.
    EquipTooltipData data;
    ASSERT_TRUE(tooltip->PrepareEquipTooltipData(Record(kHelm), nullptr, data, 1, false));
    EXPECT_EQ(data.statValues[1][0], 30);
    EXPECT_EQ(data.statValues[1][1], 40);
    // 12.5 % of a maximum of 200 at level 3 is 25; level 11 has no rate.
    sword.attackMax = 200;
    LoadItems({sword});
    STItemInfo upgraded = Record(kSword);
    upgraded.upgrade = 3;
    ASSERT_TRUE(tooltip->PrepareEquipTooltipData(upgraded, nullptr, data, 1, false));
    EXPECT_EQ(data.upgradeBonus, 25);
    upgraded.upgrade = 11;
    ASSERT_TRUE(tooltip->PrepareEquipTooltipData(upgraded, nullptr, data, 1, false));
    EXPECT_EQ(data.upgradeBonus, 0);
    EXPECT_TRUE(uitest::LogHas("upgrade level 11 of item 1001 has no bonus rate"));
}

TEST_F(ToolTipWindow, WornSetPiecesCountOncePerIdAndMissingOptionsGiveNoDifference) {
    TB_ITEM ring = Item(kRing, kRingClass, 2);
    ring.setItemId = 40;  // set
    ring.optionId[0] = 5, ring.optionValue[0] = 30;  // fixed option 5 = 30
    LoadItems({ring});
    TB_ITEM_SETITEM set{};
    set.key = 40;
    Load(std::vector<TB_ITEM_SETITEM>{set});
    // Two rings of the same id are worn, and the set list must hold that id once; counting records
    // instead of ids would let one doubled ring fill two places. The sword belongs to no set and
    // stays out of the list.
    Wear({Record(kRing, 1), Record(kRing, 2), Record(kSword, 3)});
    EquipTooltipData data, compared;
    ASSERT_TRUE(tooltip->PrepareEquipTooltipData(Record(kRing), nullptr, data, 0, false));
    EXPECT_EQ(data.wornSetItems, std::vector<std::uint32_t>{kRing});
    ASSERT_EQ(data.fixedOptions.size(), 1u);
    ASSERT_TRUE(tooltip->PrepareEquipTooltipData(Record(kSword), nullptr, compared, 0, true));
    // The difference is the shown value minus the compared one: 55 - 30 = 25. A compared item
    // without the option gives 0 and not the full 30, so the tooltip shows no difference, the same
    // as when there is no compared item.
    EXPECT_EQ(ToolTip_cl::GetFixedOptionDelta(5, 30, &compared), 0) << "the compared item lacks the option";
    EXPECT_EQ(ToolTip_cl::GetFixedOptionDelta(5, 30, &data), 0);
    EXPECT_EQ(ToolTip_cl::GetFixedOptionDelta(5, 55, &data), 25);
    EXPECT_EQ(ToolTip_cl::GetFixedOptionDelta(5, 30, nullptr), 0);
    ClearWorn();
}

// ---- The builder ------------------------------------------------------------------------

TEST_F(ToolTipWindow, TheLayoutTableReachesEachBuilder) {
    // Costume and Equipment both send a detail title and are checked alike here. Nothing means
    // that not even a header or a background is sent, although the tooltip's state still becomes
    // an item tooltip.
    enum Built { Equipment, General, Nothing, Cultivation, Costume };
    struct Case {
        std::uint8_t layout, equip, kind;
        Built built;
    };
    // The layout is looked at before the equip slot: layout 2 is a costume and layouts 9 and 5 are
    // general, even with a weapon's slot 1 and kind 16. Under layouts 0 and 13 the slot decides
    // first, and slot 3 leaves the choice to the kind: 16 is equipment, 29 is cultivation, 5 and
    // 28 are general.
    const Case cases[] = {
        {0, 1, 0, Equipment},    {13, 141, 0, Equipment}, {0, 240, 0, Equipment}, {0, 3, 16, Equipment},
        {0, 3, 5, General},      {13, 3, 5, General},     {0, 200, 0, General},   {0, 201, 0, Nothing},
        {0, 3, 28, General},     {2, 1, 16, Costume},     {9, 1, 16, General},    {5, 1, 16, General},
        {0, 3, 29, Cultivation},
    };
    // The row is keyed by the hovered item, and its result item is the one whose header goes into
    // clip 2. Without this row the cultivation case would have no second item to show.
    TB_CULTIVATION grows{};
    grows.key = kPotion;
    grows.resultItem = kHarvest;
    grows.harvestCount = 4;
    Load(std::vector<TB_CULTIVATION>{grows});
    for (const Case& c : cases) {
        // The hovered item stays the same through all cases; replacing the class row under it is
        // what sends it to another builder. The item rows are loaded again so that the harvest
        // item exists beside the fixture's.
        Load(std::vector<TB_ITEM_CLASSIFY>{Classify(kPlainClass, c.layout, c.equip, c.kind)});
        LoadItems({Item(kHarvest, kPlainClass, 6)});
        tooltip->RemoveTooltip(true);
        UiMovie::ClearJournal();
        tooltip->ShowItemTooltip(Slot(Record(kPotion)), nullptr, nullptr);
        const std::string what = std::to_string(c.layout) + "/" + std::to_string(c.equip) + "/" + std::to_string(c.kind);
        EXPECT_EQ(tooltip->GetState(), ToolTip_cl::eTooltipState_Item) << what;
        // The condition covers both comparisons before the question mark, so equipment and
        // costumes expect one title and the rest none.
        EXPECT_EQ(Calls("SetItemDetailTitle").size(), c.built == Equipment || c.built == Costume ? 1u : 0u) << what;
        // Equipment without a main stat shows the plain header too.
        EXPECT_EQ(Calls("SetFashionProperties").size(), c.built == Nothing ? 0u : 1u) << what;
        EXPECT_EQ(Calls("SetTooltipBG").size(), c.built == Nothing ? 0u : 1u) << what;
        EXPECT_EQ(Calls("SetFashionProperties", "tip3").size(), c.built == Cultivation ? 1u : 0u) << what;
    }
    // The harvest item's header in clip 2.
    EXPECT_NE(AllArgs("SetFashionProperties", "tip3").at(0).find(",Gem,"), std::string::npos)
        << AllArgs("SetFashionProperties", "tip3").at(0);
}

TEST_F(ToolTipWindow, AComparedItemOfAnotherClassBuildsClipZeroAloneAndClipTwoNeverHasHintsOrDescription) {
    TB_ITEM sword = Item(kSword, kWeaponClass, 1);
    sword.attackMin = 100, sword.attackMax = 120, sword.itemClass = 1;
    sword.optionId[0] = 5, sword.optionValue[0] = 30;  // fixed option 5 (205: "Power")
    sword.optionId[1] = 6, sword.optionValue[1] = 10;  // fixed option 6 (206: "Crit", percent)
    sword.optionId[2] = 7, sword.optionValue[2] = 10;  // hidden option: no line
    // The other sword copies the whole row, item class included, and that shared class is what
    // allows the comparison. Option 5 then differs by 30 - 55 = -25, shown in red, and option 6 is
    // equal and gets no bracket.
    TB_ITEM other = sword;
    other.key = kOtherSword;
    other.optionValue[0] = 55;  // 30 - 55 = -25
    other.optionValue[1] = 10;  // equal: no difference
    LoadItems({sword, other});
    STItemInfo hovered = Record(kSword, 1), worn = Record(kOtherSword, 2);
    hovered.valueA = worn.valueA = 110;
    qmtest::ScopedLocalPlayer me;

    // The slots are kept in variables because the tooltip takes the compared one by address. The
    // serials 1 and 2 tell the hovered and the worn record apart.
    const VUserInterfaceItem hoveredSlot = Slot(hovered), wornSlot = Slot(worn);
    tooltip->ShowItemTooltip(hoveredSlot, nullptr, nullptr, &wornSlot);
    EXPECT_EQ(AllArgs("SetTitle", "tip3"), std::vector<std::string>{"T751"});
    EXPECT_TRUE(Calls("SetTitle", "tip1").empty());
    for (const char* never : {"SetExtendKey", "SetItemDetailTitle", "SetItemDiscriptive"})
        EXPECT_TRUE(Calls(never, "tip3").empty()) << never;
    EXPECT_EQ(Calls("SetItemDetailTitle", "tip1").size(), 1u);
    ASSERT_EQ(Calls("SetItemOption", "tip1").size(), 1u);
    EXPECT_EQ(Show(Calls("SetItemOption", "tip1")[0].Arg(1)),
              "[Power +30 <font color='#FF0000'>(-25)<font color='#FFFFFF'>|Crit +10%]");
    EXPECT_EQ(Show(Calls("SetItemOption", "tip3")[0].Arg(1)), "[Power +55|Crit +10%]")
        << "the worn item's clip has no differences";

    // Another class: clip 0 alone, without differences.
    other.itemClass = 2;
    LoadItems({sword, other});
    tooltip->RemoveTooltip(true);
    UiMovie::ClearJournal();
    const VUserInterfaceItem hoveredAgain = Slot(hovered), otherClassSlot = Slot(worn);
    tooltip->ShowItemTooltip(hoveredAgain, nullptr, nullptr, &otherClassSlot);
    EXPECT_TRUE(Calls("", "tip3").empty());
    EXPECT_EQ(Show(Calls("SetItemOption", "tip1").at(0).Arg(1)), "[Power +30|Crit +10%]");
}

TEST_F(ToolTipWindow, SetPlacesFindOneRingOnceAndStagesCountFoundPlaces) {
    TB_ITEM ring = Item(kRing, kRingClass, 2, 3);
    ring.setItemId = 40;
    TB_ITEM helm = Item(kHelm, kHeadClass, 3, 2);
    helm.setItemId = 40;
    TB_ITEM pauldron = Item(kPauldron, kShoulderClass, 4, 5);
    pauldron.setItemId = 40;
    TB_ITEM sword = Item(kSword, kWeaponClass, 1, 4);
    sword.setItemId = 40;
    LoadItems({ring, helm, pauldron, sword});
    TB_ITEM_SETITEM set{};
    set.key = 40;
    set.nameTextId = 900;
    // The flag text has one character per place. Positions 0, 1 and 2 are the weapon, the head and
    // the shoulder, and positions 7 and 8 the two rings, so five places are listed.
    set.placeFlags = L"111000011";  // weapon, head, shoulder and both rings
    set.tierPieces[0] = 3;             // stage 0: 3 pieces
    set.tierPieces[1] = 5;             // stage 1: 5 pieces
    set.effect1Stat[0] = 5;            // group 0 stage 0: stat 5 + 2
    set.effect1Value[0] = 2.0f;
    Load(std::vector<TB_ITEM_SETITEM>{set});
    // Four pieces are worn for five places, and the one ring may fill one ring place. The second
    // ring place then shows the empty slot's picture, text 810 and grade 1. Four found places meet
    // the stage of 3 and miss the stage of 5, hence "[true|false]".
    Wear({Record(kSword, 1), Record(kHelm, 2), Record(kPauldron, 3), Record(kRing, 4)});
    tooltip->ShowItemTooltip(Slot(Record(kSword)), nullptr, nullptr);
    ASSERT_EQ(Calls("SetItemSetProperties").size(), 1u);
    EXPECT_EQ(AllArgs("SetItemSetProperties")[0],
              "false,Title,[Sword.png|Helm.png|Pauldron.png|Ring.png|Icon/EquipSlot/Slot_Ring.png],"
              "[Blade|Cap|Guard|Band|T810],[true|true|true|true|false],[3|5],[true|false],[4|2|5|3|1]");
    // Stage 0 has stat 5 with 2, which becomes "Power +2.00". Stage 1 has no effect in the row,
    // yet it keeps an empty entry so that the texts stay in step with the piece counts.
    EXPECT_EQ(AllArgs("SetItemSetDis")[0], "T18175,[3|5],[true|false],[Power +2.00|]");
    ClearWorn();
}

TEST_F(ToolTipWindow, ThePreviewModeShowsCountsInsteadOfInstanceOptionsSocketsAndUpgradeCounts) {
    TB_ITEM sword = Item(kSword, kWeaponClass, 1);
    sword.attackMin = 100, sword.attackMax = 120;
    sword.randomOptionId = 60;  // random options
    sword.socketId = 70;  // sockets
    sword.reinforceId = 5;   // reinforce
    LoadItems({sword});
    TB_RANDOM_OPTION rolls{};
    rolls.key = 60;
    // A preview has no rolled options, so it shows how many the row can give: 1 to 3 becomes
    // "Rolls 1 ~ 3". When both ends are 1 the range collapses to "Rolls 1".
    rolls.minOptionCount = 1, rolls.maxOptionCount = 3;
    rolls.optionIds[0] = 5, rolls.minimums[0] = 10, rolls.maximums[0] = 40;  // option 5 from 10 to 40
    TB_SOCKET sockets{};
    sockets.key = 70;
    sockets.socketCount = 3;
    TB_REINFORCE reinforce{};
    reinforce.key = 5;
    Load(std::vector<TB_RANDOM_OPTION>{rolls});
    Load(std::vector<TB_SOCKET>{sockets});
    Load(std::vector<TB_REINFORCE>{reinforce});
    // The record carries a rolled option and an opened socket on purpose. The preview must ignore
    // both, and the same record shown as an owned item must list them.
    STItemInfo record = Record(kSword);
    record.options[0].optionId = 5;
    record.options[0].optionValue = 20;
    record.flagB = 1;  // one opened socket
    CMySocketManager::ItemSockets list;
    STSocketRecord gem;
    // The stone in socket 0 has an item row with grade 3 and no script row. The socket line
    // therefore has an empty icon but still the grade and "Crit +4%" from its own option.
    gem.gem = kStoneNoScript;
    gem.slot = 0;
    gem.options[0].optionId = 6;
    gem.options[0].optionValue = 4;
    list[0] = gem;

    tooltip->ShowItemTooltip(Slot(record), nullptr, nullptr, nullptr, nullptr, ToolTip_cl::eMode_Preview);
    EXPECT_EQ(AllArgs("SetItemOption"), std::vector<std::string>{"true,[],[Rolls 1 ~ 3],[]"});
    EXPECT_EQ(AllArgs("SetSocketRandomOption"), std::vector<std::string>{"Sockets 3"});
    for (const char* absent : {"SetItemSocketProperties", "SetItemSocketOption", "SetItemUpgradeProperties"})
        EXPECT_TRUE(Calls(absent).empty()) << absent;
    rolls.maxOptionCount = 1;
    Load(std::vector<TB_RANDOM_OPTION>{rolls});
    tooltip->ShowItemTooltip(Slot(record), nullptr, nullptr, nullptr, nullptr, ToolTip_cl::eMode_Preview);
    EXPECT_EQ(AllArgs("SetItemOption").back(), "true,[],[Rolls 1],[]");

    // Owned: the instance option with its range; the opened socket's stone
    // has no script row: no icon, its grade and its lines.
    UiMovie::ClearJournal();
    tooltip->ShowItemTooltip(Slot(record), &list, nullptr);
    EXPECT_EQ(AllArgs("SetItemOption"), std::vector<std::string>{"false,[],[Power +20],[[10-40]]"});
    // The sockets are listed by position: the first is open and holds the stone, the other two are
    // closed. Closed ones show grade -1 and text 18185 and have true in the last list. The icon
    // list "[||]" is three empty strings.
    EXPECT_EQ(AllArgs("SetItemSocketOption"),
              std::vector<std::string>{"T18176,[||],[3|-1|-1],[Crit +4%|T18185|T18185],[false|true|true]"});
    EXPECT_EQ(AllArgs("SetItemSocketProperties"), std::vector<std::string>{"T18176,[||],[false|true|true]"});
    EXPECT_EQ(AllArgs("SetItemUpgradeProperties"), std::vector<std::string>{"[T18177],[0/0],[]"});
}

TEST_F(ToolTipWindow, DurabilityTitleOptionNotesUpgradeOptionsAndUpgradeCountsFollowTheRowAndTheRecord) {
    // The whole text table is replaced here, because several ids need texts the fixture does not
    // have, such as the option notes and "Titled {0}". Ids that are not listed have no text in
    // this test.
    Load(std::vector<TB_UI_STRING>{uitest::TextRow(751, L"T751"), uitest::TextRow(773, L"T773"),
                                   uitest::TextRow(774, L"T774"), uitest::TextRow(18077, L"T18077"),
                                   uitest::TextRow(18173, L"T18173"), uitest::TextRow(18177, L"T18177"),
                                   uitest::TextRow(18178, L"T18178"), uitest::TextRow(18179, L"T18179"),
                                   uitest::TextRow(18192, L"T18192"), uitest::TextRow(18317, L"T18317"),
                                   uitest::TextRow(18700, L"T18700"), uitest::TextRow(19698, L"T19698"),
                                   uitest::TextRow(26033, L"T26033"), uitest::TextRow(48016, L"T48016"),
                                   uitest::TextRow(48017, L"T48017"), uitest::TextRow(500, L"Power"),
                                   uitest::TextRow(501, L"Crit"), uitest::TextRow(510, L"Atk"),
                                   uitest::TextRow(511, L"Def"), uitest::TextRow(902, L"Keen"),
                                   uitest::TextRow(19699, L"Titled {0}")});
    // Options 80 and 86 are rows 280 and 286. Their lines get a note after the value, so "Atk +7
    // T48016" and "Def +3 T48017" come from the same rule with different texts.
    Load(std::vector<TB_OPTION_STRING>{Option(205, 500, 0), Option(206, 501, 1), Option(280, 510, 0),
                                       Option(286, 511, 0)});
    TB_ITEM sword = Item(kSword, kWeaponClass, 1);
    sword.attackMin = 100, sword.attackMax = 120;
    sword.maxDurability = 50;
    sword.optionId[0] = 80, sword.optionValue[0] = 7;  // an attack option: its note 48016
    sword.optionId[1] = 86, sword.optionValue[1] = 3;  // a defence option: its note 48017
    sword.titleValueId = 33;                           // the preview's title
    sword.reinforceId = 5, sword.reinforceOptionId = 90;
    sword.upgradeLimit = 10, sword.thirdUpgradeLimit = 4, sword.transferLimit = 2;
    LoadItems({sword});
    TB_ITEM_TITLE_VALUE title{};
    title.key = 31;
    title.nameTextId = 902;
    title.optionKinds[0] = 5, title.optionValues[0] = 12;   // Power +12
    // Entry 1 is left empty between two used ones. The line list must skip it without leaving a
    // gap, and the value below 0 is written in red with its percent sign inside the colour tag.
    title.optionKinds[2] = 6, title.optionValues[2] = -3;   // Crit, a percentage, below 0
    Load(std::vector<TB_ITEM_TITLE_VALUE>{title});
    TB_REINFORCE reinforce{};
    reinforce.key = 5;
    reinforce.upgradeLimit = 12;  // the maximum upgrade count
    Load(std::vector<TB_REINFORCE>{reinforce});
    TB_REINFORCE_OPTION steps{};
    steps.key = 90;
    // A step counts when its kind is set. Entry 4 has a level and an option but no kind and is
    // left out, and the unused entries 1 and 3 leave no gaps. At upgrade 4 the step of level 3 is
    // reached and the one of level 6 is not, hence "[true|false]".
    steps.stepLevels[0] = 3, steps.stepKinds[0] = 1, steps.stepOptions[0] = 5, steps.stepValues[0] = 10;
    steps.stepLevels[2] = 6, steps.stepKinds[2] = 1, steps.stepOptions[2] = 6, steps.stepValues[2] = 2;
    steps.stepLevels[4] = 1, steps.stepOptions[4] = 5;  // not present
    Load(std::vector<TB_REINFORCE_OPTION>{steps});
    STItemInfo record = Record(kSword);
    record.durability = 40;
    record.valueA = 110;
    record.valueC = 31;  // the record's title
    record.upgrade = 4;
    // Every counter pairs a number of the record with a limit of a row: 3 upgrades of the
    // reinforce row's 12, 2 of the item's 10, 1 of 4 and 0 of 2. Having four different pairs makes
    // a swapped column visible in the expected "3/12|2/10|1/4|0/2".
    record.flagC = 3;              // upgrades made
    record.flagF = 2, record.flagG = 1;  // limited upgrades used, with the upgrade flag
    record.flagE = 1;              // third limit count
    record.flagI = 0;              // fourth limit count

    tooltip->ShowItemTooltip(Slot(record), nullptr, nullptr);
    EXPECT_EQ(AllArgs("SetItemDurability"), std::vector<std::string>{"false,T774,40,50"});
    EXPECT_EQ(AllArgs("SetItemPrefixInfo"),
              std::vector<std::string>{"false,Titled Keen,[Power +12|Crit <font color='#FF0000'>-3%</font>]"});
    EXPECT_EQ(AllArgs("SetItemOption"), std::vector<std::string>{"false,[Atk +7 T48016|Def +3 T48017],[],[]"});
    EXPECT_EQ(AllArgs("SetItemUpgradeOptionProperties"), std::vector<std::string>{"false,T18192,[3|6],[true|false]"});
    EXPECT_EQ(AllArgs("SetItemUpgradeOption"),
              std::vector<std::string>{"T18192,[3|6],[true|false],[Power +10.00|Crit +2.00%]"});
    EXPECT_EQ(AllArgs("SetItemUpgradeProperties"),
              std::vector<std::string>{"[T18177|T18178|T18179|T18317],[3/12|2/10|1/4|0/2],[|T18077||]"});

    // No limit on the limited upgrades: text 18700 and no extra text.
    sword.upgradeLimit = 255;
    sword.thirdUpgradeLimit = 0, sword.transferLimit = 0, sword.reinforceId = 0;
    LoadItems({sword});
    tooltip->RemoveTooltip(true);
    UiMovie::ClearJournal();
    tooltip->ShowItemTooltip(Slot(record), nullptr, nullptr);
    EXPECT_EQ(AllArgs("SetItemUpgradeProperties"), std::vector<std::string>{"[T18178],[T18700],[]"});

    // A preview shows the row's title text without lines; a record title
    // without its row still sends the section, empty.
    tooltip->RemoveTooltip(true);
    UiMovie::ClearJournal();
    tooltip->ShowItemTooltip(Slot(record), nullptr, nullptr, nullptr, nullptr, ToolTip_cl::eMode_Preview);
    EXPECT_EQ(AllArgs("SetItemPrefixInfo"), std::vector<std::string>{"true,T19698,[]"});
    // Title 32 has no row. The section is decided by the record's title number being set and not
    // by the row being found, so it goes out with an empty name. Title 0 below sends nothing.
    record.valueC = 32;
    tooltip->RemoveTooltip(true);
    UiMovie::ClearJournal();
    tooltip->ShowItemTooltip(Slot(record), nullptr, nullptr);
    EXPECT_EQ(AllArgs("SetItemPrefixInfo"), std::vector<std::string>{"false,,[]"});
    record.valueC = 0;
    tooltip->RemoveTooltip(true);
    UiMovie::ClearJournal();
    tooltip->ShowItemTooltip(Slot(record), nullptr, nullptr);
    EXPECT_TRUE(Calls("SetItemPrefixInfo").empty());
    // This table is not among those the fixture empties, so the test does it here to keep the
    // steps out of later tests.
    qmtest::LoadTableRows<TB_REINFORCE_OPTION>({});
}

// ---- Lines --------------------------------------------------------------------------------

TEST_F(ToolTipWindow, LinesFormatStatsSkillOptionsRestrictionsAndRollQuality) {
    std::wstring text;
    // The line is appended to the text it is given, with a line break in front when the text is
    // not empty. Values show two decimals and are cut there: 3.456 gives 3.45, where rounding
    // would give 3.46.
    ToolTip_cl::AppendStatLine(6, 3.5f, text);  // percent row
    EXPECT_EQ(Narrow(text), "Crit +3.50%");
    ToolTip_cl::AppendStatLine(5, 3.456f, text);
    EXPECT_EQ(Narrow(text), "Crit +3.50%\nPower +3.45");
    text.clear();
    // A hidden option counts as not found, so the line falls back to the number itself. Option 0
    // below means no option and adds nothing, not even a line break.
    ToolTip_cl::AppendStatLine(7, 1.0f, text);  // hidden row: no name
    EXPECT_EQ(Narrow(text), "NoString : 7");
    EXPECT_EQ(FindOptionStringRow(7), nullptr);
    text.clear();
    ToolTip_cl::AppendStatLine(0, 5.0f, text);
    EXPECT_TRUE(text.empty());

    TB_SKILL_OPTION levelZero{}, levelOne{};
    levelZero.key = 1;
    levelOne.key = 2, levelOne.optionKind = 500, levelOne.level = 1;
    Load(std::vector<TB_SKILL_OPTION>{levelZero, levelOne});
    // The level-0 option is tried first on an empty text, so the next call also shows that
    // nothing, such as a stray line break, was left behind. The second option names its stat
    // through text 500, "Power", and puts text 900 in the brackets.
    ToolTip_cl::AppendSkillOptionLine(1, 5, 900, text, true);
    EXPECT_TRUE(text.empty()) << "a level-0 skill option adds nothing";
    ToolTip_cl::AppendSkillOptionLine(2, 5, 900, text, true);
    EXPECT_EQ(Narrow(text), "<font color = '#E0B94F'>Power T18600 (Title)</font>");

    struct Restriction {
        std::uint8_t bits;
        std::vector<std::string> texts;
    };
    // The bits are read one by one: 4 gives text 878, 1 gives 946 and 2 gives 947, with 878 always
    // in front. So 5 = 4 + 1 gives 878 and 946, and 8 matches none of them.
    for (const Restriction& r : {Restriction{5, {"T878", "T946"}}, Restriction{6, {"T878", "T947"}},
                                 Restriction{7, {"T878", "T946", "T947"}}, Restriction{8, {}}}) {
        TB_ITEM row{};
        row.restriction = r.bits;
        // The list starts with an old entry to check that the function replaces the content and
        // does not append to it.
        std::vector<std::wstring> out{L"stale"};
        ToolTip_cl::GetRestrictionTexts(row, out);
        std::vector<std::string> narrow;
        for (const auto& w : out) narrow.push_back(Narrow(w));
        EXPECT_EQ(narrow, r.texts) << int(r.bits);
    }

    struct Roll {
        std::uint32_t low, high, value;
        bool shown;
        float percent;
        std::string text;
    };
    // The share is the place of the rolled value in the range: 150 between 100 and 200 is 50
    // percent. A value above the maximum is held at 100, and a range with equal ends counts as 100
    // without dividing by its width of 0. A rolled value of 0 means no roll: the answer is false
    // and the text stays empty.
    for (const Roll& r : {Roll{100, 200, 150, true, 50.0f, "T13002"}, Roll{100, 200, 250, true, 100.0f, "T13004"},
                          Roll{100, 100, 100, true, 100.0f, "T13004"}, Roll{100, 200, 0, false, 0.0f, ""}}) {
        TB_ITEM row{};
        row.attackMin = r.low;
        row.attackMax = r.high;
        STItemInfo record;
        record.valueA = r.value;
        std::wstring quality;
        float percent = 0.0f;
        EXPECT_EQ(ToolTip_cl::GetRollQualityText(quality, percent, row, record), r.shown) << r.value;
        EXPECT_EQ(percent, r.percent) << r.value;
        EXPECT_EQ(Narrow(quality), r.text) << r.value;
    }
}

// ---- Sections -----------------------------------------------------------------------------

TEST_F(ToolTipWindow, TheHeaderFollowsModeTitleIconKindAndDye) {
    TB_ITEM_TITLE_VALUE named{}, unnamed{};
    named.key = 1, named.nameTextId = 900;
    unnamed.key = 2, unnamed.nameTextId = 12345;  // no text
    Load(std::vector<TB_ITEM_TITLE_VALUE>{named, unnamed});
    TB_DYE red{}, plainIcon{};
    red.key = 3, red.iconName = L"Dye", red.red = 0x12, red.green = 0x34, red.blue = 0x56;
    plainIcon.key = 4, plainIcon.iconName = L"0", plainIcon.red = 1;
    Load(std::vector<TB_DYE>{red, plainIcon});
    const TB_ITEM row = Item(kPotion, kPlainClass, 5, 2);
    struct Case {
        int mode;
        std::uint32_t title, dye;
        std::uint8_t kind;
        std::wstring icon;
        std::string expected;
    };
    // Title 1 is put before the name in mode 0 and left out in the others, and a title whose text
    // is missing changes nothing. The first argument is true for modes 1 and 3. An icon name
    // starting with "0" gives an empty picture path, while the slot mask picture for grade 2
    // stays.
    const Case cases[] = {
        {0, 1, 0, 5, L"Potion", "false,Title Tonic,0,2,Potion.png,Icon/Item/System/slot_mask_2.png,,,T773,7,,false,false,0,"},
        {1, 1, 0, 5, L"Potion", "true,Tonic,0,2,Potion.png,Icon/Item/System/slot_mask_2.png,,,T773,7,,false,false,0,"},
        {2, 1, 0, 5, L"Potion", "false,Tonic,0,2,Potion.png,Icon/Item/System/slot_mask_2.png,,,T773,7,,false,false,0,"},
        {3, 1, 0, 5, L"Potion", "true,Tonic,0,2,Potion.png,Icon/Item/System/slot_mask_2.png,,,T773,7,,false,false,0,"},
        {4, 2, 0, 5, L"0Potion", "false,Tonic,0,2,,Icon/Item/System/slot_mask_2.png,,,T773,7,,false,false,0,"},
        {0, 0, 3, 25, L"Potion", "false,Tonic,0,2,Potion.png,Icon/Item/System/slot_mask_2.png,,,T773,0,,false,true,1193046,Dye.png"},
        {0, 0, 4, 28, L"Potion", "false,Tonic,0,2,Potion.png,Icon/Item/System/slot_mask_2.png,,,T773,0,,false,true,65536,"},
    };
    for (const Case& c : cases) {
        TB_ITEM levelled = row;
        levelled.requiredLevel = 7;
        TB_ITEM_CLASSIFY classify = Classify(kPlainClass, 0, 3, c.kind, 7);
        STItemInfo record = Record(kPotion);
        record.valueC = c.title;
        record.dyeId = c.dye;
        UiMovie::ClearJournal();
        // The section method is called directly with clip 0 and hand-made rows, so nothing but the
        // header reaches the journal and no tooltip state is involved.
        tooltip->SetFashionProperties(0, levelled, &classify, Script(5, c.icon, L"Tonic"), record, c.mode);
        EXPECT_EQ(AllArgs("SetFashionProperties"), std::vector<std::string>{c.expected}) << c.mode << "/" << c.title;
    }
}

TEST_F(ToolTipWindow, TheDescriptionAddsTheUseCountAndSkipsAZeroDescription) {
    Load(std::vector<TB_ITEM_CLASSIFY>{Classify(kPlainClass, 0, 3, 5, 12)});
    const TB_ITEM row = Item(kPotion, kPlainClass, 5);
    STItemUseCountRecord uses;
    // The use kind has to equal the class row's use type, 12, for the manager's count to be found.
    // The count line is joined to the description with a line break.
    uses.useKind = 12;
    uses.useCount = 2;
    CGameItemUseInfoManager::GetInstance().SetUseInfo(&uses);
    tooltip->SetItemDiscriptive(0, row, Script(5, L"P", L"Tonic", L"Drink it"), 1, true);
    EXPECT_EQ(AllArgs("SetItemDiscriptive"), std::vector<std::string>{"true,true,Drink it\nUsed 2/3"});
    // The second text begins with "0" and a space. The first character alone decides, so the
    // section is dropped together with its use count line.
    tooltip->SetItemDiscriptive(0, row, Script(5, L"P", L"Tonic", L"0 none"), 0, true);
    EXPECT_EQ(AllArgs("SetItemDiscriptive").size(), 1u) << "a description starting with 0 shows nothing";
    // Three uses: the reset time follows (hours to 09:00 of the server clock).
    uses.useCount = 3;
    CGameItemUseInfoManager::GetInstance().SetUseInfo(&uses);
    STWorldDate date;
    // The server clock is set to a known time, because the hours until the reset are counted from
    // it. The expected text is taken from the manager's own functions while that clock is set, and
    // the clock is reset after the tooltip has been built.
    date.time = 1'700'000'000;
    CGameServerTimeManager::GetInstance().SetServerTime(&date);
    const std::wstring reset = CGameItemUseInfoManager::ResetTextOfHours(CGameItemUseInfoManager::GetHoursUntilReset());
    tooltip->SetItemDiscriptive(0, row, Script(5, L"P", L"Tonic", L"Drink it"), 1, true);
    CGameServerTimeManager::GetInstance().Reset();
    ASSERT_EQ(Calls("SetItemDiscriptive").size(), 2u);
    EXPECT_EQ(Calls("SetItemDiscriptive")[1].Arg(2).GetStringW(), L"Drink it\nUsed 3/3\n" + reset);
}

// An item that opens an episode (use kind 22 on a classification of use type
// 120) adds the repeat count to its description for a repeatable episode
// (kind 2) with a repeat limit; its neighbours in the row are set apart.
TEST_F(ToolTipWindow, TheDescriptionOfAnEpisodeItemAddsTheRepeatsOfARepeatableEpisode) {
    Load(std::vector<TB_ITEM_CLASSIFY>{Classify(kPlainClass, 0, 3, 5, 120)});
    TB_QUEST_EPISODE repeatable{};
    repeatable.key = 31, repeatable.chapterId = 6, repeatable.kind = 2, repeatable.nextMode = 4,
    repeatable.maxRepeats = 5;
    TB_QUEST_EPISODE story = repeatable;
    story.key = 32, story.kind = 0;
    TB_QUEST_EPISODE unlimited = repeatable;
    unlimited.key = 33, unlimited.maxRepeats = 0;
    Load(std::vector<TB_QUEST_EPISODE>{repeatable, story, unlimited});
    TB_ITEM row = Item(kPotion, kPlainClass, 5);
    row.useKind = 22;
    const TB_ITEM_SCRIPT script = Script(5, L"P", L"Tonic", L"Read it");
    // The three rows differ in one column each. Episode 31 shows "Repeat 0/5", as no repeat is
    // recorded; 32 is of kind 0 and 33 has a limit of 0, and both leave the plain description.
    for (const std::uint32_t episode : {31u, 32u, 33u}) {
        row.useValue = episode;
        tooltip->SetItemDiscriptive(0, row, script, 0, false);
    }
    EXPECT_EQ(AllArgs("SetItemDiscriptive"),
              (std::vector<std::string>{"false,false,Read it\nRepeat 0/5", "false,false,Read it", "false,false,Read it"}));
}

// An emoticon item (use kind 32) shows the emoticon's icon as its picture.
TEST_F(ToolTipWindow, AnEmoticonItemShowsTheEmoticonsIcon) {
    TB_EMOTICON emoticon{};
    emoticon.key = 44, emoticon.sortValue = 3, emoticon.iconName = L"Emo_Smile", emoticon.f8 = L"Emo_Other";
    Load(std::vector<TB_EMOTICON>{emoticon});
    TB_ITEM row = Item(kPotion, kPlainClass, 5);
    row.useKind = 32, row.useValue = 44;
    STItemInfo record = Record(kPotion);
    // In this state the section stops after the picture, so a single call is expected. The icon
    // name comes from the emoticon row that the item's use value names, not from the item's
    // script.
    record.flagA = 2;  // restricted: the picture only
    tooltip->SetItemSystemProperties(0, record, row, 0);
    EXPECT_EQ(AllArgs("SetPhotoItemInfo"), std::vector<std::string>{"Emo_Smile.png"});
}

// A helper's monster tooltip takes its title from the monster's script row
// and its body from the helper row's text.
TEST_F(ToolTipWindow, TheMonsterTooltipNamesTheMonsterByItsScriptRow) {
    TB_MONSTER monster{};
    // The script id and the parts id lead to rows with different names, so reading the other
    // column would show "NotTheName". The helper row shares the monster's key, which is how the
    // monster row is found.
    monster.key = 7001, monster.scriptId = 61, monster.partsId = 62;
    Load(std::vector<TB_MONSTER>{monster});
    TB_MONSTER_SCRIPT named{}, parts{};
    named.key = 61, named.text = L"Golem";
    parts.key = 62, parts.text = L"NotTheName";
    Load(std::vector<TB_MONSTER_SCRIPT>{named, parts});
    TB_HELPER helper{};
    helper.key = 7001, helper.classNumber = 61, helper.descriptionTextId = 900;
    tooltip->ShowMonsterTooltip(helper);
    EXPECT_EQ(AllArgs("SetInfoToolTip"), std::vector<std::string>{"Golem,Title"});
}

TEST_F(ToolTipWindow, SystemSectionSeparatorsDateAndTheRestrictedState) {
    TB_REINFORCE reinforce{};
    reinforce.key = 5;
    reinforce.maxLevel = 3;
    Load(std::vector<TB_REINFORCE>{reinforce});
    TB_ITEM row = Item(kPotion, kPlainClass, 5);
    // Each id that is not 0 adds one text, and the four texts are followed by the three
    // restriction texts. The line break stands before the last of them, which is why "T947" begins
    // a new line.
    row.reinforceId = 5, row.evolutionId = 1, row.disassemblyId = 1, row.titleValueId = 1;  // four counted entries
    row.restriction = 7;                                         // three restriction texts
    // The number is read in pairs of digits: 24 12 31 23 is the year 2024, December 31, 23 hours,
    // shown as "2024-12-31 23:00".
    row.limitKind = 5, row.fixedEndDate = 24123123;                     // fixed end date
    row.serviceKind = 3;                                         // cafe item
    row.sellPrice = 900, row.secondSellPrice = 40;
    LoadItems({row});
    STItemInfo record = Record(kPotion);
    record.upgrade = 1;
    tooltip->SetItemSystemProperties(0, record, row, 0);
    EXPECT_EQ(AllArgs("SetItemLimitDate"), std::vector<std::string>{"T18054,2024-12-31 23:00"});
    // The cafe line is a call of its own and comes first. It is compared as a wide string because
    // the helper for narrow texts would turn the Korean into question marks.
    ASSERT_EQ(AllArgs("SetItemSystemProperties").size(), 2u);
    EXPECT_EQ(Calls("SetItemSystemProperties")[0].Arg(1).GetStringW(),
              L"<font color='#3CFBFF'>PC방 전용 아이템</font>");
    EXPECT_EQ(AllArgs("SetItemSystemProperties")[1], "false,T756,T757,T755,T64002,T878,T946\nT947");

    // An expiry time the C library cannot convert shows no date (rather
    // than one with hour and minute -1).
    STItemInfo unconvertible = record;
    unconvertible.value64 = std::numeric_limits<std::int64_t>::max();
    UiMovie::ClearJournal();
    tooltip->SetItemLimitDate(0, unconvertible);
    EXPECT_TRUE(Calls("SetItemLimitDate").empty());

    // State byte 2: the photo picture only; text 1410 and a sell value of 1.
    row.useKind = 20;  // photo item
    record.flagA = 2;
    UiMovie::ClearJournal();
    tooltip->SetItemSystemProperties(0, record, row, 0);
    EXPECT_EQ(Functions(), std::vector<std::string>{"SetPhotoItemInfo"});
    // The last parameter sets the first argument of both sections. With it on, the first sell
    // value shows as 1 and not as the row's 900, while the second value 40 stays as it is.
    tooltip->SetItemStatusAndSell(0, record, row, nullptr, 1);
    EXPECT_EQ(AllArgs("SetItemStatusProperties"), std::vector<std::string>{"true,T1410"});
    EXPECT_EQ(AllArgs("SetSellProperties"), std::vector<std::string>{"true,1,40"});

    // Trade kind 2 with bind 2: no status, the sell values still.
    row.tradeKind = 2;
    record.flagA = 0;
    record.state = 2;
    UiMovie::ClearJournal();
    tooltip->SetItemStatusAndSell(0, record, row, nullptr, 0);
    EXPECT_TRUE(Calls("SetItemStatusProperties").empty());
    EXPECT_EQ(AllArgs("SetSellProperties"), std::vector<std::string>{"false,900,40"});
}

TEST_F(ToolTipWindow, EquipmentHeaderArgumentsFollowModeAndComparedDataAndSocketRows) {
    TB_ITEM sword = Item(kSword, kWeaponClass, 1);
    sword.attackMin = 100, sword.attackMax = 120;
    LoadItems({sword});
    EquipTooltipData own, worn;
    STItemInfo record = Record(kSword);
    record.valueA = 110;
    // The shown data is prepared in mode 1, so it holds the range 100 to 120. The worn data's
    // numbers are overwritten afterwards; the calls to the prepare method supply the labels and
    // the rows the header needs.
    ASSERT_TRUE(tooltip->PrepareEquipTooltipData(record, nullptr, own, 1, false));
    record.valueA = 100;
    ASSERT_TRUE(tooltip->PrepareEquipTooltipData(record, nullptr, worn, 1, true));
    worn.statValues[0][0] = 100, worn.statValues[0][1] = 145;
    struct Case {
        int mode;
        bool compared;
        std::string a12, a15, a16, a17;
        double a18;
    };
    const std::string minus25 = "<font color='#FF0000'>(-25)<font color='#FFFFFF'>";
    const std::string plus10 = "<font color='#00AFFF'>(+10)<font color='#FFFFFF'>";
    // Mode 1 shows the range (100 to 120) against the worn 90 to 145; mode 0
    // the rolled 110 (50 % of the range) against the worn 145.
    const Case cases[] = {Case{1, false, "100~", "", "", "", 0}, Case{1, true, "100~", plus10, minus25, "", 0},
                          Case{0, true, "", "", "<font color='#FF0000'>(-35)<font color='#FFFFFF'>", "T13002", 50},
                          Case{0, false, "", "", "", "T13002", 50},
                          Case{0, true, "", "", "<font color='#00AFFF'>(+25)<font color='#FFFFFF'>", "T13002", 50}};
    for (const Case& c : cases) {
        // Works on a copy, since mode 0 overwrites the pair with the rolled value and the next
        // case needs the range again. The quality argument is (110 - 100) / (120 - 100) = 50
        // percent; mode 1 sends 0 and no text.
        EquipTooltipData shown = own;
        if (c.mode == 0) shown.statValues[0][0] = shown.statValues[0][1] = 110;
        worn.statValues[0][0] = 90;
        // The last case: the worn piece's upper end 25 below the shown one.
        worn.statValues[0][1] = &c == &cases[std::size(cases) - 1] ? 85 : 145;
        UiMovie::ClearJournal();
        tooltip->SetItemProperties(0, shown, c.compared ? &worn : nullptr, c.mode);
        const auto calls = Calls("SetItemProperties");
        ASSERT_EQ(calls.size(), 1u);
        ASSERT_EQ(calls[0].args.size(), 19u);
        const std::string what = std::to_string(c.mode) + (c.compared ? " compared" : "");
        EXPECT_EQ(Show(calls[0].Arg(12)), c.a12) << what;
        EXPECT_EQ(Show(calls[0].Arg(15)), c.a15) << what;
        EXPECT_EQ(Show(calls[0].Arg(16)), c.a16) << what;
        EXPECT_EQ(Show(calls[0].Arg(17)), c.a17) << what;
        EXPECT_EQ(calls[0].Arg(18).GetNumber(), c.a18) << what;
    }
    UiMovie::ClearJournal();
    // Three sockets with one opened and no socket list: the open one gives false and the others
    // true, and the title text is 48019. With 0 sockets nothing is sent, so the count below stays
    // at 1.
    tooltip->SetItemSocketProperties(0, 3, 1, nullptr, false);
    EXPECT_EQ(AllArgs("SetItemSocketProperties"), std::vector<std::string>{"T48019,[||],[false|true|true]"});
    tooltip->SetItemSocketProperties(0, 0, 0, nullptr, true);
    EXPECT_EQ(Calls("SetItemSocketProperties").size(), 1u);
}

// ---- Durability and package ------------------------------------------------------------

TEST_F(ToolTipWindow, TheDurabilityTooltipListsTheWornPiecesAndIsShownWithNone) {
    ClearWorn();
    // With nothing worn the tooltip still appears with its two headings. The full frame, with
    // background and completion, must be sent as well, or the clip would stay unfinished on
    // screen.
    tooltip->ShowDurabilityTooltip();
    EXPECT_EQ(AllArgs("SetItemDurabilityInfo"), std::vector<std::string>{"T466,T774"});
    EXPECT_EQ(Functions(), (std::vector<std::string>{"SetItemDurabilityInfo", "SetTooltipBG", "SetTooltipComplete"}));
    EXPECT_EQ(tooltip->GetState(), ToolTip_cl::eTooltipState_Durability);

    STItemInfo sword = Record(kSword, 9);
    sword.upgrade = 7;
    sword.durability = 30;
    STItemInfo helm = Record(kHelm, 10);
    helm.durability = 12;
    *Equipment()->GetBag(1)->Find(0) = sword;  // the weapon's slot
    *Equipment()->GetBag(1)->Find(6) = helm;   // the head's
    tooltip->ShowDurabilityTooltip();
    // Each worn piece adds three arguments, starting with its name and ending with its durability,
    // in slot order. The upgrade level is added to the name when it is not 0, so the sword reads
    // "Blade + 7" and the helm plain "Cap".
    EXPECT_EQ(AllArgs("SetItemDurabilityInfo").back(), "T466,T774,Blade + 7,1,30,Cap,1,12");

    tooltip->ShowItemTooltipById(Record(kPotion), nullptr, nullptr, nullptr, nullptr, ToolTip_cl::eMode_Pinned,
                                 nullptr, 0, 0);
    const std::size_t before = Calls("SetItemDurabilityInfo").size();
    tooltip->ShowDurabilityTooltip();
    EXPECT_EQ(Calls("SetItemDurabilityInfo").size(), before) << "a pinned tooltip is not replaced";
    EXPECT_EQ(tooltip->GetState(), ToolTip_cl::eTooltipState_PinnedItem);
    ClearWorn();
}

TEST_F(ToolTipWindow, PackageEntriesNeedTheirDyeRowAndSkipIdZero) {
    LoadItems({Item(kCostume, kPlainClass, 1, 2), Item(kCostume2, kPlainClass, 2, 3)});
    TB_DYE dye{}, noIcon{};
    // Colours are packed as red, green, blue: 1, 2, 3 is 0x010203 = 66051, and red 9 alone is
    // 0x090000 = 589824. The second row's main icon "0" blanks both picture paths, although its
    // square icon has a name.
    dye.key = 5, dye.iconName = L"Dye", dye.secondIconName = L"DyeSq", dye.red = 1, dye.green = 2, dye.blue = 3;
    noIcon.key = 6, noIcon.iconName = L"0", noIcon.secondIconName = L"Sq", noIcon.red = 9;
    Load(std::vector<TB_DYE>{dye, noIcon});
    ToolTip_cl::PackageContents package;
    package.contents = {{0, 0, kCostume, 5}, {0, 0, kCostume2, 99}, {0, 0, 0, 5}, {0, 0, kCostume2, 6}};
    // Of the four entries two remain. Dye 99 has no row and item id 0 is no item, so both are
    // passed over and the remaining ones move up without gaps; entry 1 of the list is therefore
    // the fourth one of the package.
    tooltip->SetPackageCostumeDyeInfo(0, nullptr, &package);
    const auto calls = Calls("SetPackageCostumeDyeInfo");
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(Show(calls[0].Arg(0)), "T66014");
    const Value& list = calls[0].Arg(1);
    ASSERT_EQ(list.GetArraySize(), 2u) << "the entry without its dye row and id 0 are left out";
    // The list holds objects, which the argument helper would print as "object", so the members
    // are read by the names the movie uses. Those names are part of the interface to the clip and
    // must be kept.
    const auto member = [&](std::uint32_t i, const char* name) {
        Value entry, value;
        list.GetElement(i, &entry);
        entry.GetMember(name, &value);
        return Show(value);
    };
    EXPECT_EQ(member(0, "sItemName"), "Blade");
    EXPECT_EQ(member(0, "sDyeColor"), "1,2,3");
    EXPECT_EQ(member(0, "nDyeColor"), "66051");
    EXPECT_EQ(member(0, "sDyeIconPath"), "Dye.png");
    EXPECT_EQ(member(0, "sDyeIconSqrPath"), "DyeSq.png");
    EXPECT_EQ(member(1, "sItemName"), "Band");
    EXPECT_EQ(member(1, "sDyeIconPath"), "");
    EXPECT_EQ(member(1, "sDyeIconSqrPath"), "");
    EXPECT_EQ(member(1, "nDyeColor"), "589824");
}

// ---- The container's calls --------------------------------------------------------------

TEST_F(ToolTipWindow, TheContainersDurabilityAndButtonCallsShowAndRemove) {
    // The mouse calls come from the container movie and carry no arguments; the window finds the
    // worn pieces itself. The out call has to bring the state back to None, or the next hover
    // would start by removing a tooltip that is gone.
    Fire(movie, "onItemDurabilityMouseOver", {});
    EXPECT_EQ(tooltip->GetState(), ToolTip_cl::eTooltipState_Durability);
    Fire(movie, "onItemDurabilityMouseOut", {});
    EXPECT_EQ(tooltip->GetState(), ToolTip_cl::eTooltipState_None);
    // The button's text becomes the body and the title stays empty, hence the comma at the front
    // of ",Hello". A call with two arguments changes nothing, as the unchanged number of calls
    // shows.
    Fire(movie, "onOverButtonToolTip", {Value("Hello")});
    EXPECT_EQ(AllArgs("SetInfoToolTip"), std::vector<std::string>{",Hello"});
    Fire(movie, "onOverButtonToolTip", {Value("a"), Value("b")});
    EXPECT_EQ(AllArgs("SetInfoToolTip").size(), 1u) << "only with one argument";
    Fire(movie, "onOutButtonToolTip", {});
    EXPECT_EQ(tooltip->GetState(), ToolTip_cl::eTooltipState_None);
}

// ---- Costume, consumable, recipe and card layouts -------------------------------------

constexpr std::uint32_t kCostumeClass = 16, kRecipeClass = 17, kCardClass = 18;
// The brooch keys share one script row named "Pin" and are told apart by group and grade.
// kBroochOther is used with another group, to break up a set of three.
constexpr std::uint32_t kRecipe = 2101, kRecipe2 = 2102, kCard = 2103, kBrooch1 = 3001, kBrooch2 = 3002,
                        kBrooch3 = 3003, kBroochOther = 3004;

// Adds the classes for costumes (layout 2), recipes (kind 28) and cards (slot 201) to the window
// fixture, with helpers that show one item from a clear journal. The other window tests do not see
// these classes.
class ToolTipLayouts : public ToolTipWindow {
protected:
    void SetUp() override {
        ToolTipWindow::SetUp();
        // A load replaces the table, so the rows of the base fixture are repeated here beside the
        // new ones. Leaving one out would take the class or the name from an item the base still
        // loads.
        Load(std::vector<TB_ITEM_CLASSIFY>{
            Classify(kWeaponClass, 0, 1, 16), Classify(kRingClass, 0, 141, 16), Classify(kHeadClass, 0, 151, 16),
            Classify(kShoulderClass, 0, 161, 16), Classify(kPlainClass, 0, 3, 5, 7),
            Classify(kCultivationClass, 0, 3, 29), Classify(kCostumeClass, 2, 3, 5), Classify(kRecipeClass, 0, 3, 28),
            Classify(kCardClass, 0, 201, 5)});
        Load(std::vector<TB_ITEM_SCRIPT>{Script(1, L"Sword", L"Blade"), Script(2, L"Ring", L"Band"),
                                         Script(3, L"Helm", L"Cap"), Script(4, L"Pauldron", L"Guard"),
                                         Script(5, L"Potion", L"Tonic"), Script(6, L"Stone", L"Gem"),
                                         Script(7, L"Coat", L"Coat"), Script(8, L"Scroll", L"Plan"),
                                         Script(9, L"Pin", L"Pin")});
    }
    // In the part text a "1" at a position marks a covered costume slot. The costume has no dye,
    // sockets or set until a test adds them; the upgrade limit is a parameter because it alone
    // decides whether the upgrade section appears.
    static TB_ITEM Costume(std::wstring parts, std::uint8_t limit = 0) {
        TB_ITEM r = Item(kCostume, kCostumeClass, 7);
        r.slotMask = std::move(parts);
        r.upgradeLimit = limit;
        return r;
    }
    static TB_ITEM Brooch(std::uint32_t key, std::uint32_t group, std::uint8_t grade) {
        TB_ITEM r = Item(key, kPlainClass, 9, grade);
        // Use kind 6 is what makes an item a brooch, and the use value is its group. An item
        // without this use kind is not accepted in a set, as the set key test shows with the
        // potion.
        r.useKind = 6;
        r.useValue = group;
        return r;
    }
    void ShowCostume(const TB_ITEM& row, int mode, const STItemInfo& record, const STItemBroachInfo* brooches = nullptr) {
        // The item table is reloaded with this one costume beside the fixture's rows, so brooches
        // or materials a test added before are gone. A test that needs them loads the items itself
        // and calls the tooltip directly.
        LoadItems({row});
        tooltip->RemoveTooltip(true);
        UiMovie::ClearJournal();
        tooltip->ShowItemTooltip(Slot(record), nullptr, brooches, nullptr, nullptr, mode);
    }
    static TB_MAKE Make(std::uint32_t key, std::uint32_t product, std::uint32_t m1, std::uint32_t m2, std::uint32_t m3) {
        TB_MAKE r{};
        r.key = key;
        r.productItemId = product;
        // Materials begin at index 1; index 0 stays empty. The counts 2, 9 and 1 all differ, so a
        // count that stays behind when its material is dropped shows up in the expected list.
        r.materialItemIds[1] = m1;
        r.materialItemIds[2] = m2;
        r.materialItemIds[3] = m3;
        r.materialCounts[1] = 2;
        r.materialCounts[2] = 9;
        r.materialCounts[3] = 1;
        return r;
    }
    void ShowItem(std::uint32_t item, const STItemInfo* with = nullptr) {
        tooltip->RemoveTooltip(true);
        UiMovie::ClearJournal();
        // When a record is passed it decides the item shown, and the item parameter is not used;
        // the two have to agree.
        tooltip->ShowItemTooltip(Slot(with ? *with : Record(item)), nullptr, nullptr);
    }
};

TEST_F(ToolTipLayouts, CostumeSectionsFollowTheModePartFlagsDyeAndUpgradeLimit) {
    TB_COSTUME_SOCKET sockets{};
    sockets.key = 40;
    // A preview states the costume's sockets as a text. The row with 2 in the first group gives
    // "A2", and the row with 3 in the second group alone gives "A0B3", with the 0 written out.
    sockets.firstGroupSockets[1] = 2;  // first group, position 1 (Cloth)
    TB_COSTUME_SOCKET onlySecond{};
    onlySecond.key = 41;
    onlySecond.secondGroupSockets[1] = 3;  // second group, position 1
    Load(std::vector<TB_COSTUME_SOCKET>{sockets, onlySecond});
    const std::string hairCap = "Icon/FashionSlotBG/SlotBG_HairCap.png", cloth = "Icon/FashionSlotBG/SlotBG_Cloth.png";
    struct Case {
        const char* what;
        std::wstring parts;
        std::uint32_t socketId;
        int mode;
        std::uint8_t limit, flag;
        std::vector<std::string> random, slots, upgrades;
    };
    // Position 1 of the part text is the hair cap and position 6 the cloth, so the first case
    // lists two pictures and "00000010000000" one. An owned costume shows upgrades and no random
    // options, a preview the reverse. A limit of 255 shows as unlimited, and 0 removes the
    // section.
    const Case cases[] = {
        {"owned: upgrades, no random options", L"01000010000000", 40, 0, 5, 1, {},
         {"false,T808," + hairCap + "," + cloth}, {"[T18178],[0/5],[T18077]"}},
        {"preview: random options, no upgrades", L"01000010000000", 40, 1, 5, 1, {"A2"},
         {"true,T808," + hairCap + "," + cloth}, {}},
        {"A 0 and B 3", L"00000010000000", 41, 1, 0, 0, {"A0B3"}, {"true,T808," + cloth}, {}},
        {"no covered slot", L"00000000000000", 40, 1, 0, 0, {}, {}, {}},
        {"limit 255", L"0", 0, 0, 255, 1, {}, {}, {"[T18178],[T18700],[]"}},
        {"limit 0", L"0", 0, 0, 0, 1, {}, {}, {}},
    };
    for (const Case& c : cases) {
        TB_ITEM row = Costume(c.parts, c.limit);
        row.socketId = c.socketId;
        STItemInfo record = Record(kCostume);
        record.flagG = c.flag;
        ShowCostume(row, c.mode, record);
        EXPECT_EQ(AllArgs("SetSocketRandomOption"), c.random) << c.what;
        EXPECT_EQ(AllArgs("SetFashionSlot"), c.slots) << c.what;
        EXPECT_EQ(AllArgs("SetItemUpgradeProperties"), c.upgrades) << c.what;
        EXPECT_EQ(AllArgs("SetItemDetailTitle"), std::vector<std::string>{"T18173"}) << c.what;
        ASSERT_EQ(Calls("SetExtendKey").size(), 1u) << c.what;
        EXPECT_TRUE(Calls("SetExtendKey")[0].Arg(2).GetBool()) << c.what;
        ASSERT_EQ(Calls("SetItemDiscriptive").size(), 1u) << c.what;
        EXPECT_FALSE(Calls("SetItemDiscriptive")[0].Arg(1).GetBool()) << c.what;
        EXPECT_EQ(Functions().back(), "SetTooltipComplete") << c.what;
        EXPECT_EQ(Calls("SetTooltipBG").size(), 1u) << c.what;
    }
    // Twenty characters: only the first fourteen count.
    ShowCostume(Costume(L"11111111111111111111"), 0, Record(kCostume));
    ASSERT_EQ(Calls("SetFashionSlot").size(), 1u);
    // Two leading arguments and fourteen pictures make 16. The last picture belongs to position
    // 13; the remaining six characters must not lead past the end of the slot list.
    EXPECT_EQ(Calls("SetFashionSlot")[0].args.size(), 16u);
    EXPECT_EQ(Show(Calls("SetFashionSlot")[0].Arg(15)), "Icon/FashionSlotBG/SlotBG_Effect.png");
}

TEST_F(ToolTipLayouts, TheDyeSectionNeedsTheDyeUseKindAndShowsTheRowOrTheMissingText) {
    TB_ITEM row = Costume(L"0");
    row.useKind = 17;
    row.useValue = 1;
    TB_DYE dye{};
    dye.key = 5;
    dye.iconName = L"DyeIcon";
    dye.secondIconName = L"DyeSquare";
    dye.red = 1;
    dye.green = 2;
    dye.blue = 3;
    Load(std::vector<TB_DYE>{dye});
    STItemInfo record = Record(kCostume);
    // The upper bits carry something else and are cut off: 0x10005 becomes 5, the key of the
    // loaded row. Looking up the whole number would find no row and show the text for a missing
    // dye.
    record.dyeId = 0x10005;  // the low 16 bits name the row
    ShowCostume(row, 0, record);
    EXPECT_EQ(AllArgs("SetFashionDyeInfo"), std::vector<std::string>{"T66014,true,66051,1,2,3,DyeSquare.png"});
    // A dye without a row still sends the section, with false, colour 0 and text 66013. A use kind
    // other than 17 sends nothing at all.
    record.dyeId = 6;
    ShowCostume(row, 0, record);
    EXPECT_EQ(AllArgs("SetFashionDyeInfo"), std::vector<std::string>{"T66014,false,0,T66013,"});
    row.useKind = 16;
    ShowCostume(row, 0, record);
    EXPECT_TRUE(Calls("SetFashionDyeInfo").empty());
}

TEST_F(ToolTipLayouts, ASpecialDyeNotesItsTextACostumeSlotOfKind3NamesItsBroochesAndADyeableItemItsPrefix) {
    Load(std::vector<TB_UI_STRING>{uitest::TextRow(66001, L"{0},{1},{2}"), uitest::TextRow(66012, L"Special"),
                                   uitest::TextRow(66014, L"T66014"), uitest::TextRow(66015, L"Dyeable"),
                                   uitest::TextRow(807, L"T807"), uitest::TextRow(809, L"T809"),
                                   uitest::TextRow(18181, L"T18181"), uitest::TextRow(53211, L"Second")});
    TB_ITEM row = Costume(L"0");
    row.useKind = 17;
    row.useValue = 1;
    TB_DYE dye{};
    dye.key = 5;
    dye.iconName = L"DyeIcon";
    dye.secondIconName = L"DyeSquare";
    dye.red = 1, dye.green = 2, dye.blue = 3;
    // This mark adds text 66012 behind the colour, so "1,2,3" becomes "1,2,3 Special". Without
    // that text the colour stays alone, with no space left over, which the second half of the test
    // checks.
    dye.special = 1;
    Load(std::vector<TB_DYE>{dye});
    STItemInfo record = Record(kCostume);
    record.dyeId = 5;
    record.SetBroachState("100000000000000");
    LoadItems({row});
    VUserInterfaceItem secondList;
    // The fourth number differs from the default container that the other tests use. Container 3
    // adds text 53211 to the brooch heading, giving "T807 Second".
    ASSERT_TRUE(secondList.Init(0, 0, 0, record, 3, false));
    tooltip->ShowItemTooltip(secondList, nullptr, nullptr);
    EXPECT_EQ(AllArgs("SetFashionDyeInfo"), std::vector<std::string>{"T66014,true,66051,1,2,3 Special,DyeSquare.png"});
    ASSERT_EQ(Calls("SetFashionBroachSlot").size(), 1u);
    EXPECT_EQ(Show(Calls("SetFashionBroachSlot")[0].Arg(0)), "T807 Second");
    // The prefix ends with a line break and stands alone here, since no counted entry follows it.
    // The section is sent for the prefix by itself.
    EXPECT_EQ(AllArgs("SetItemSystemProperties"), std::vector<std::string>{"false,Dyeable\n"});

    // Another slot kind: text 807 alone; without text 66012 the dye text alone.
    Load(std::vector<TB_UI_STRING>{uitest::TextRow(66001, L"{0},{1},{2}"), uitest::TextRow(807, L"T807"),
                                   uitest::TextRow(53211, L"Second")});
    ShowCostume(row, 0, record);
    EXPECT_EQ(Show(Calls("SetFashionBroachSlot").at(0).Arg(0)), "T807");
    EXPECT_EQ(Show(Calls("SetFashionDyeInfo").at(0).Arg(3)), "1,2,3");
    EXPECT_TRUE(Calls("SetItemSystemProperties").empty()) << "no prefix text, no counted entry";
}

TEST_F(ToolTipLayouts, BroochSlotsFollowTheFlagTextTheRecordAndTheBroochRows) {
    struct Case {
        const char* flags;
        std::size_t slotCalls;
    };
    // None of these three flag texts contains a "1". Brooch slots marked 0 or 2 alone, or an
    // unknown character, show no slot, no options and no detail key.
    for (const Case& c : {Case{"000000000000000", 0}, Case{"222222222222222", 0}, Case{"00x00000000000", 0}}) {
        STItemInfo record = Record(kCostume);
        record.SetBroachState(c.flags);
        ShowCostume(Costume(L"0"), 0, record);
        EXPECT_EQ(Calls("SetFashionBroachSlot").size(), c.slotCalls) << c.flags;
        EXPECT_TRUE(Calls("SetBroachOption").empty()) << c.flags;
        EXPECT_FALSE(Calls("SetExtendKey").at(0).Arg(1).GetBool()) << c.flags;
    }
    // Slot 1 holds '1', '0', '2'; no record of its brooches.
    STItemInfo record = Record(kCostume);
    // The text has three characters per costume slot, so characters 3 to 5 belong to slot 1, the
    // cloth. A "1" is an open place without a brooch (text 809), a "0" is blank and a "2" shows
    // number 7 with text 18182. A single "1" makes the slot appear.
    record.SetBroachState("000102000000000");
    ShowCostume(Costume(L"0"), 0, record);
    const std::string cloth = "Icon/FashionSlotBG/SlotBG_Cloth.png";
    EXPECT_EQ(AllArgs("SetFashionBroachSlot"),
              std::vector<std::string>{"T807," + cloth + ",1,T809,,0,0,,,0,7,T18182,,0,false"});
    EXPECT_EQ(AllArgs("SetBroachOption"),
              std::vector<std::string>{"false," + cloth + ",,,T18181,[1|0|7],[||],[T809||T18182],[0|0|0]"});
    EXPECT_TRUE(Calls("SetExtendKey").at(0).Arg(1).GetBool());

    // A found brooch: grade, name, options and group; an unknown flag shows empty.
    TB_ITEM pin = Brooch(kBrooch1, 4, 2);
    pin.optionId[0] = 5;  // option row 205
    pin.optionValue[0] = -5;
    pin.optionId[1] = 1500;
    pin.optionValue[1] = 0;
    LoadItems({Costume(L"0"), pin});
    STItemBroachInfo brooches;
    brooches.serial = 77;
    // The places are counted on through rows of five values, so row 0, column 3 is place 3, the
    // first of slot 1. The record's serial 77 equals the item's, and place 3 must be marked "1" in
    // the flag text for the brooch to be shown.
    brooches.values[0][3] = kBrooch1;
    record.SetBroachState("0001x2000000000");
    tooltip->RemoveTooltip(true);
    UiMovie::ClearJournal();
    tooltip->ShowItemTooltip(Slot(record), nullptr, &brooches, nullptr, nullptr, 1);
    EXPECT_EQ(AllArgs("SetFashionBroachSlot"),
              std::vector<std::string>{"T807," + cloth + ",2,Pin,,4,0,,,0,7,T18182,,0,true"});
    ASSERT_EQ(Calls("SetBroachOption").size(), 1u);
    // The brooch's two options are joined with a comma in one entry. The value below 0 is red, and
    // the option with value 0 keeps its placeholder unfilled. The unknown flag in the middle
    // leaves an empty entry, so the third place stays third.
    EXPECT_EQ(Show(Calls("SetBroachOption")[0].Arg(7)),
              "[Power <font color='#FF0000'>-5</font>, Fire {0}||T18182]");
}

TEST_F(ToolTipLayouts, ASlotSetKeyNeedsThreeBroochesOfOneGroup) {
    LoadItems({Brooch(kBrooch1, 4, 2), Brooch(kBrooch2, 4, 3), Brooch(kBrooch3, 4, 1), Brooch(kBroochOther, 5, 1),
               Item(kPotion, kPlainClass, 5)});
    STItemBroachInfo r;
    // Places 6, 7 and 8 are row 1, columns 1 to 3. The key puts the group, a 3 and the three
    // grades side by side: group 4 with grades 2, 3, 1 is 43231. Starting at place 7 reaches an
    // empty place and gives 0.
    r.values[1][1] = kBrooch1;  // slot 2 starts at value 6
    r.values[1][2] = kBrooch2;
    r.values[1][3] = kBrooch3;
    EXPECT_EQ(CMyBroachManager::GetBroochSetKey(r, 6), 43231u);
    EXPECT_EQ(CMyBroachManager::GetBroochSetKey(r, 7), 0u);
    // One odd brooch is enough for key 0. The same holds for an item that is no brooch and for the
    // empty mark, so a caller can read 0 as "no set" without looking at the places.
    r.values[1][3] = kBroochOther;
    EXPECT_EQ(CMyBroachManager::GetBroochSetKey(r, 6), 0u);
    r.values[1][3] = kPotion;  // not a brooch
    EXPECT_EQ(CMyBroachManager::GetBroochSetKey(r, 6), 0u);
    r.values[1][3] = CMyBroachManager::kEmptySlot;
    EXPECT_EQ(CMyBroachManager::GetBroochSetKey(r, 6), 0u);

    // The tooltip's set flag and set name come with the key.
    r.values[1][3] = kBrooch3;
    r.serial = 77;
    TB_BROACH_SET set{};
    set.key = static_cast<std::uint16_t>(43231u & 0xFFFF);
    set.effectTextId = 18190;
    Load(std::vector<TB_BROACH_SET>{set});
    LoadItems({Costume(L"0"), Brooch(kBrooch1, 4, 2), Brooch(kBrooch2, 4, 3), Brooch(kBrooch3, 4, 1)});
    // The record goes into the manager this time, and the tooltip gets no brooch record. It has to
    // find the brooches by the item's serial, 77, which is why the serial is set before.
    CMyBroachManager::GetInstance().AddBroach(&r);
    STItemInfo record = Record(kCostume);
    record.SetBroachState("000000111000000");
    tooltip->RemoveTooltip(true);
    UiMovie::ClearJournal();
    tooltip->ShowItemTooltip(Slot(record), nullptr, nullptr);
    ASSERT_EQ(Calls("SetBroachOption").size(), 1u);
    const std::string args = Args(Calls("SetBroachOption")[0]);
    // Only the part before the heading text 18181 is compared: the set flag, the slot picture of
    // slot 2 and the set's text. The brooch details after it are left to the other tests.
    EXPECT_EQ(args.substr(0, args.find(",T18181")), "true,Icon/FashionSlotBG/SlotBG_Pants.png,,T18190");
}

// Brooch records (grade, use kind 6, the brooch group as use value): the
// tooltip's set line names the set of GetSetCode's code, and a code past 16
// bits names no set (as in the other player's window) rather than the set it
// would wrap onto.
TEST_F(ToolTipLayouts, TheSetLineNamesTheSetOfTheBroochManagersSetCode) {
    auto broochRow = [](std::uint32_t key, std::uint32_t set, std::uint8_t grade) {
        TB_ITEM r = Item(key, kPlainClass, 9, 1);
        r.grade = grade;
        r.useKind = 6;  // a brooch
        r.useValue = set;
        return r;
    };
    constexpr std::uint32_t kWide1 = 3011, kWide2 = 3012, kWide3 = 3013;
    LoadItems({Costume(L"0"), broochRow(kBrooch1, 5, 2), broochRow(kBrooch2, 5, 3), broochRow(kBrooch3, 5, 1),
               broochRow(kWide1, 12, 3), broochRow(kWide2, 12, 4), broochRow(kWide3, 12, 5)});
    CMyBroachManager& manager = CMyBroachManager::GetInstance();
    struct Case {
        const char* name;
        std::int64_t serial;
        std::uint32_t parts[3];
        std::uint32_t code;  // GetSetCode of slot 2 (first slot 6)
        const char* line;    // the set line's opening arguments
    };
    const Case cases[] = {
        {"set 5, group 3, grades 2 3 1", 91, {kBrooch1, kBrooch2, kBrooch3}, 53231,
         "true,Icon/FashionSlotBG/SlotBG_Pants.png,,T18190"},
        {"set 12: a code past 16 bits", 92, {kWide1, kWide2, kWide3}, 123345,
         "true,Icon/FashionSlotBG/SlotBG_Pants.png,,"},
    };
    TB_BROACH_SET named{}, wrapped{};
    named.key = 53231;
    named.effectTextId = 18190;
    // 123345 does not fit into 16 bits; cut down it would be 123345 - 65536 = 57809. A row under
    // that number is loaded with a text of its own, so a cut key would show "T18178" where the
    // line must stay empty.
    wrapped.key = static_cast<std::uint16_t>(123345u & 0xFFFF);  // what a 16-bit cut would name
    wrapped.effectTextId = 18178;
    Load(std::vector<TB_BROACH_SET>{wrapped, named});
    for (const Case& c : cases) {
        STItemBroachInfo brooches;
        // The two cases use different serials, so the manager keeps two records and each item
        // finds its own. The item's record must carry the same serial as its brooches.
        brooches.serial = c.serial;
        for (int i = 0; i < 3; ++i) brooches.values[1][1 + i] = c.parts[i];  // slots 6, 7, 8
        manager.AddBroach(&brooches);
        EXPECT_EQ(manager.GetSetCode(c.serial, 6), c.code) << c.name;
        STItemInfo record = Record(kCostume);
        record.serial = c.serial;
        record.SetBroachState("000000111000000");
        tooltip->RemoveTooltip(true);
        UiMovie::ClearJournal();
        tooltip->ShowItemTooltip(Slot(record), nullptr, nullptr);
        ASSERT_EQ(Calls("SetBroachOption").size(), 1u) << c.name;
        const std::string args = Args(Calls("SetBroachOption")[0]);
        EXPECT_EQ(args.substr(0, args.find(",T18181")), c.line) << c.name;
    }
}

TEST_F(ToolTipLayouts, TheCostumeSetListsItsMembersAndTheTiersThatHaveARow) {
    constexpr std::uint32_t kSet = 50, kMemberA = 3101, kMemberB = 3102, kNoRow = 3199;
    Load(std::vector<TB_UI_STRING>{uitest::TextRow(600, L"Harbour Set"), uitest::TextRow(601, L"Wave"),
                                   uitest::TextRow(602, L"Bow"), uitest::TextRow(603, L"Glow"),
                                   uitest::TextRow(18187, L"Gesture {0}"), uitest::TextRow(20006, L"Effect {0}")});
    TB_ITEM_COSTUMESET set{};
    set.key = kSet;
    set.nameTextId = 600;
    set.pieceCount = 3;  // the third member has no tb_Item row
    set.pieceItemIds[0] = kMemberA;
    set.pieceItemIds[1] = kMemberB;
    set.pieceItemIds[2] = kNoRow;
    // The tiers are listed with the gestures first and the equalizers after them, and the last
    // list marks them with 0 and 1. Two tiers fall out, one for its count of 0 and one for its
    // missing row, which leaves the counts "[2|3|1]".
    set.gestureCount1 = 2, set.gestureId1 = 1;   // gesture tier 1: two members
    set.gestureCount2 = 0, set.gestureId2 = 2;   // gesture tier 2: count 0, skipped
    set.gestureCount3 = 3, set.gestureId3 = 3;   // gesture tier 3
    set.equalizerCount1 = 1, set.equalizerId1 = 1;   // equalizer tier 1: one member worn
    set.equalizerCount2 = 2, set.equalizerId2 = 99;  // equalizer tier 2: no row, skipped
    Load(std::vector<TB_ITEM_COSTUMESET>{set});
    TB_GESTURE wave{}, bow{};
    wave.key = 1, wave.nameTextId = 601;
    bow.key = 3, bow.nameTextId = 602;
    Load(std::vector<TB_GESTURE>{wave, bow});
    TB_EQUALIZER_INFO glow{};
    glow.key = 1, glow.nameTextId = 603;
    Load(std::vector<TB_EQUALIZER_INFO>{glow});
    TB_ITEM costume = Costume(L"0");
    costume.costumeSetId = kSet;
    TB_ITEM outside = costume;
    outside.key = kCostume2;
    outside.setMembership = 1;  // the set does not apply
    LoadItems({costume, outside, Item(kMemberA, kCostumeClass, 7), Item(kMemberB, kCostumeClass, 9)});
    // Shown in mode 1, which sets the first argument to true. The removal before it makes every
    // case start from an empty window.
    const auto show = [&](std::uint32_t item) {
        tooltip->RemoveTooltip(true);
        UiMovie::ClearJournal();
        tooltip->ShowItemTooltip(Slot(Record(item)), nullptr, nullptr, nullptr, nullptr, 1);
    };

    // A member is marked while the character shows it (its slot's view
    // mark); a worn member counts for the equalizer tiers either way.
    struct Case {
        const char* what;
        bool wearA, showA;
        std::string expected;
    };
    const Case cases[] = {
        {"nothing worn: no member marked, no tier met", false, false,
         "true,Harbour Set,[Coat.png|Pin.png],[false|false],[2|3|1],[Gesture Wave|Gesture Bow|Effect Glow],"
         "[false|false|false],[0|0|1]"},
        {"one member worn, not shown: unmarked, the one-member tier met", true, false,
         "true,Harbour Set,[Coat.png|Pin.png],[false|false],[2|3|1],[Gesture Wave|Gesture Bow|Effect Glow],"
         "[false|false|true],[0|0|1]"},
        {"one member worn and shown: marked, the one-member tier met", true, true,
         "true,Harbour Set,[Coat.png|Pin.png],[true|false],[2|3|1],[Gesture Wave|Gesture Bow|Effect Glow],"
         "[false|false|true],[0|0|1]"},
    };
    for (const Case& c : cases) {
        // Wearing and showing are set apart from each other: the first puts member A into slot 3
        // of container 0, the second sets the view mark. One worn member meets the equalizer tier
        // that needs 1 but not the gesture tiers that need 2 and 3.
        if (c.wearA) ASSERT_TRUE(Equipment()->SetSlotItem(0, 3, Record(kMemberA, 91)));
        Equipment()->SetCostumeViewMarkAt(2, 3, c.showA);  // container 0 is list 2
        show(kCostume);
        EXPECT_EQ(AllArgs("SetFashionSetProperties"), std::vector<std::string>{c.expected}) << c.what;
    }
    (void)Equipment()->ClearSlot(0, 3);
    // Outside its set (membership byte not 0) the costume shows no set.
    show(kCostume2);
    // Makes sure that a costume tooltip was built at all; otherwise the missing set section below
    // would prove nothing.
    EXPECT_FALSE(Calls("SetFashionSlot").empty() && Calls("SetItemDetailTitle").empty()) << "a costume tooltip";
    EXPECT_TRUE(Calls("SetFashionSetProperties").empty());
    qmtest::LoadTableRows<TB_ITEM_COSTUMESET>({});
    qmtest::LoadTableRows<TB_GESTURE>({});
    qmtest::LoadTableRows<TB_EQUALIZER_INFO>({});
}

TEST_F(ToolTipLayouts, RecipesListTheirKeptMaterialsThenTheProductOneLevelDeep) {
    TB_ITEM potion = Item(kPotion, kPlainClass, 5);
    potion.maxDurability = 9;
    LoadItems({Item(kRecipe, kRecipeClass, 8), Item(kRecipe2, kRecipeClass, 8), potion});
    struct Case {
        const char* what;
        TB_MAKE make;
        std::vector<std::string> materials;
        std::size_t headers, backgrounds;
    };
    // A material is kept when it has an item row and a script row: the stone without a script and
    // the unknown 9999 are dropped together with their counts, so the counts read "[2|1]". With
    // nothing kept the section is not sent. A recipe that makes itself gets one header, and an
    // unknown product drops even the materials.
    const Case cases[] = {
        {"two kept", Make(kRecipe, kPotion, kStone, kStoneNoScript, kRing),
         {"T447,[Stone.png|Ring.png],[Gem|Band],[0|0],[2|1]"}, 2, 1},
        {"none kept", Make(kRecipe, kPotion, 0, kStoneNoScript, 9999), {}, 2, 1},
        {"itself", Make(kRecipe, kRecipe, kStone, 0, 0), {"T447,[Stone.png],[Gem],[0],[2]"}, 1, 1},
        {"no product row", Make(kRecipe, 9999, kStone, 0, 0), {}, 1, 1},
    };
    for (const Case& c : cases) {
        Load(std::vector<TB_MAKE>{c.make});
        ShowItem(kRecipe);
        EXPECT_EQ(AllArgs("SetMaterialProperties"), c.materials) << c.what;
        EXPECT_EQ(Calls("SetFashionProperties").size(), c.headers) << c.what;
        // The background is sent once, even when the product adds a second header. A second one
        // would mean that the product was finished as a tooltip of its own.
        EXPECT_EQ(Calls("SetTooltipBG").size(), c.backgrounds) << c.what;
        EXPECT_EQ(tooltip->GetState(), ToolTip_cl::eTooltipState_Item) << c.what;
    }
    // The product is built in mode 1; the recipe's own sections in mode 0.
    Load(std::vector<TB_MAKE>{Make(kRecipe, kPotion, kStone, 0, 0)});
    ShowItem(kRecipe);
    ASSERT_EQ(Calls("SetFashionProperties").size(), 2u);
    EXPECT_FALSE(Calls("SetFashionProperties")[0].Arg(0).GetBool());
    EXPECT_TRUE(Calls("SetFashionProperties")[1].Arg(0).GetBool());
    EXPECT_NE(Args(Calls("SetFashionProperties")[1]).find("Tonic"), std::string::npos);

    // Two recipes producing each other: the product recipe shows its own
    // materials and stops there.
    Load(std::vector<TB_MAKE>{Make(kRecipe, kRecipe2, kStone, 0, 0), Make(kRecipe2, kRecipe, kRing, 0, 0)});
    ShowItem(kRecipe);
    EXPECT_EQ(AllArgs("SetMaterialProperties"),
              (std::vector<std::string>{"T447,[Stone.png],[Gem],[0],[2]", "T447,[Ring.png],[Band],[0],[2]"}));
    EXPECT_EQ(Calls("SetFashionProperties").size(), 2u);
    EXPECT_EQ(Calls("SetTooltipBG").size(), 1u);
    // The next tooltip builds its product again.
    Load(std::vector<TB_MAKE>{Make(kRecipe, kPotion, kStone, 0, 0)});
    ShowItem(kRecipe);
    EXPECT_EQ(Calls("SetFashionProperties").size(), 2u);
}

TEST_F(ToolTipLayouts, ConsumablesShowTheCommonSectionsWithTheirDescription) {
    // Layout 9 takes the general path. Unlike a costume, the item has true in the second argument
    // of its description section.
    Load(std::vector<TB_ITEM_CLASSIFY>{Classify(kPlainClass, 9, 3, 5)});
    ShowItem(kPotion);
    const std::vector<std::string> functions = Functions();
    for (const char* f : {"SetFashionProperties", "SetItemDiscriptive", "SetTooltipBG"})
        EXPECT_EQ(Count(functions, f), 1u) << f;
    EXPECT_TRUE(Calls("SetItemDiscriptive").at(0).Arg(1).GetBool());
}

TEST_F(ToolTipLayouts, CardsShowTheirGroupAndExperienceOrOnlyTheHeader) {
    LoadItems({Item(kCard, kCardClass, 6)});
    struct Case {
        std::uint8_t type;
        std::uint32_t experience, need;
        std::vector<std::string> exp;
        int group;
    };
    // The share is experience times 100 divided by the need: 150 of 200 is 75. At or above the
    // need it is held at 100 with text 888, and a need of 0 counts as reached. Types 1 and 2 are
    // group 0, type 4 is group 1 and type 6 is group 2; types 0 and 8 have no group and get the
    // header alone.
    const Case cases[] = {
        {1, 150, 200, {"T806,75%,75"}, 0}, {4, 200, 200, {"T806,T888,100"}, 1}, {6, 500, 200, {"T806,T888,100"}, 2},
        {2, 7, 0, {"T806,T888,100"}, 0},   {0, 1, 2, {}, -1},                   {8, 1, 2, {}, -1},
        // Experience times 100 passes 32 bits from 42,949,673 on: the share
        // is still the whole one.
        {1, 50000000, 100000000, {"T806,50%,50"}, 0}, {1, 42949673, 85899346, {"T806,50%,50"}, 0},
        {1, 4294967295u, 4294967295u, {"T806,T888,100"}, 0},
    };
    for (const Case& c : cases) {
        TB_AKASHIC_RECORDS card{};
        card.key = kCard;
        card.kind = c.type;
        card.maxExp = c.need;
        Load(std::vector<TB_AKASHIC_RECORDS>{card});
        STItemInfo record = Record(kCard);
        record.value32 = c.experience;
        ShowItem(kCard, &record);
        const std::string what = std::to_string(c.type) + "/" + std::to_string(c.experience);
        EXPECT_EQ(AllArgs("SetAkashicExp"), c.exp) << what;
        EXPECT_EQ(Calls("SetFashionProperties").size(), 1u) << what;
        EXPECT_EQ(Calls("SetTooltipBG").size(), c.group < 0 ? 0u : 1u) << what;
        ASSERT_EQ(Calls("SetAkashicInfo").size(), c.group < 0 ? 0u : 1u) << what;
        if (c.group >= 0) EXPECT_EQ(Calls("SetAkashicInfo")[0].Arg(0).GetNumber(), c.group) << what;
    }
}

TEST_F(ToolTipLayouts, TheTooltipKeysShowTheirViewsWhileHeldOnlyOnItemTooltips) {
    // A costume tooltip offers the description key; a brooch slot the detail key.
    STItemInfo record = Record(kCostume);
    record.SetBroachState("100000000000000");
    ShowCostume(Costume(L"0"), 0, record);
    ASSERT_TRUE(tooltip->HasDetailKey());
    ASSERT_TRUE(tooltip->HasDescriptionKey());
    UiMovie::ClearJournal();
    // The second number is 0 for a press and 1 for a release. A held key repeats its press, and
    // the movie must hear of it once, so the second press answers true without a call. The release
    // works the same way.
    EXPECT_TRUE(tooltip->OnTooltipKey(129, 0));
    EXPECT_TRUE(tooltip->OnTooltipKey(129, 0));
    EXPECT_EQ(AllArgs("ShowDetailInfo"), std::vector<std::string>{"true"});
    // The description key is pressed while the detail key is still held. Each key keeps its own
    // state, so both views get exactly one true and one false.
    EXPECT_TRUE(tooltip->OnTooltipKey(131, 0));
    EXPECT_TRUE(tooltip->OnTooltipKey(131, 1));
    EXPECT_TRUE(tooltip->OnTooltipKey(129, 1));
    EXPECT_TRUE(tooltip->OnTooltipKey(129, 1));
    EXPECT_EQ(AllArgs("ShowDetailInfo"), (std::vector<std::string>{"true", "false"}));
    EXPECT_EQ(AllArgs("ShowDescriptionInfo"), (std::vector<std::string>{"true", "false"}));
    // A key that is not one of the two, or an action that is neither press nor release, is left to
    // others by answering false.
    EXPECT_FALSE(tooltip->OnTooltipKey(130, 0));
    EXPECT_FALSE(tooltip->OnTooltipKey(129, 2));
    // The key handling offers every key to HUD piece 2, the tooltip, through
    // the HUD port start-up installs.
    InstallInGamePorts();
    UiMovie::ClearJournal();
    CGeneral::GetInstance().OnKeyAction(129, 0);
    CGeneral::GetInstance().OnKeyAction(129, 1);
    EXPECT_EQ(AllArgs("ShowDetailInfo"), (std::vector<std::string>{"true", "false"}));
    RemoveInGamePorts();

    // Without the detail key flag a press answers true and shows nothing.
    ShowCostume(Costume(L"0"), 0, Record(kCostume));
    ASSERT_FALSE(tooltip->HasDetailKey());
    // The press is still taken, so the key does nothing else while an item tooltip is up. True
    // therefore means handled and not that a view was opened.
    EXPECT_TRUE(tooltip->OnTooltipKey(129, 0));
    EXPECT_TRUE(Calls("ShowDetailInfo").empty());

    // Another state answers false.
    tooltip->RemoveTooltip(true);
    tooltip->ShowTextTooltip(L"Title", L"Text");
    ASSERT_EQ(tooltip->GetState(), ToolTip_cl::eTooltipState_Text);
    UiMovie::ClearJournal();
    EXPECT_FALSE(tooltip->OnTooltipKey(131, 0));
    EXPECT_FALSE(tooltip->OnTooltipKey(129, 0));
    EXPECT_TRUE(Calls("ShowDescriptionInfo").empty());
}

}  // namespace
}  // namespace tool_tip_window_test
