// The other player's information window over the movie journal: the movie
// slot numbering shared with the equipment window, the slots with their
// covered parts, sockets, limits and brooches, the status pages' formats
// and rows, the fill with its reserved toggle, the emblems and the hovers,
// and the two answers that fill it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <span>
#include <optional>
#include <string>
#include <vector>

#include "Engine/VInputCallbacks.h"
#include "Engine/VInputManager.h"
#include "Engine/Vision.h"
#include "GameObject/MyPlayer/CMyPlayer.h"
#include "GameObject/Player/CPlayer.h"
#include "GameObject/Registry/CObjectMng.h"
#include "GamePlugin/GamePlugin.h"
#include "System/LoadTimeObjects.h"
#include "Manager/CAchievementManager.h"
#include "Network/Records/FriendRecordLayouts.h"
#include "Network/Records/ProgressRecordLayouts.h"
#include "Network/Records/RecordCodec.h"
#include "Network/Commands/CommandIds.h"
#include "Network/NetworkTestUtil.h"
#include "Network/XPacket.h"
#include "Scene/PlayScene.h"
#include "Support/DistinctRows.h"
#include "Support/LocalPlayer.h"
#include "Support/TableRows.h"
#include "Table/Rows/TB_ACHIEVEMENT_EMBLEM.h"
#include "Table/Rows/TB_BROACH_SET.h"
#include "Table/Rows/TB_CREATEOPTION.h"
#include "Table/Rows/TB_ECHELON.h"
#include "Table/Rows/TB_ITEM.h"
#include "Table/Rows/TB_ITEM_CLASSIFY.h"
#include "Table/Rows/TB_ITEM_SCRIPT.h"
#include "Table/Rows/TB_ITEM_SETITEM.h"
#include "Table/Rows/TB_OPTION_STRING.h"
#include "Table/Rows/TB_RANK_TIER.h"
#include "Table/Rows/TB_TOOLTIP_STRING.h"
#include "Table/Rows/TB_UI_STRING.h"
#include "UI/Dialog/Character/AnotherInfoDialog_cl.h"
#include "UI/Dialog/Character/AnotherInfoFormats.h"
#include "UI/Dialog/Items/EquipMovieSlot.h"
#include "UI/Dialog/Items/EquipmentDialog_cl.h"
#include "UI/InGame/InGamePanel_cl.h"
#include "GamePlugin/CMover.h"
#include "UI/Framework/MoverPreviewComponent.h"
#include "UI/Framework/ToolTip_cl.h"
#include "UI/Framework/UIManager.h"
#include "UI/Framework/UIPanelLookup.h"
#include "UI/UITestSupport.h"
#include "UiMovie/UiMovieJournal.h"
#include "UiMovie/VScaleformManager.h"

namespace another_info_dialog_test {

namespace anotherinfotest {
namespace {

using Scaleform::GFx::Value;
// The index by which the panel finds and toggles this window.
constexpr int kWindow = AnotherInfoDialog_cl::kWindowIndex;

// ---- Numbering ---------------------------------------------------------------------

TEST(AnotherInfoNumbering, EveryMovieSlotGoesToItsListAndBackAnd48IsRefused) {
    // A round trip over all movie slots: slot to list and position, and back again. The two
    // mappings live in different places, so a change to one of them without the other fails here.
    for (int slot = 0; slot <= EquipMovieSlot::kLastSlot; ++slot) {
        int list = -1, position = -1;
        ASSERT_TRUE(EquipmentDialog_cl::PositionToSlot(slot, list, position)) << slot;
        int back = -1;
        // back starts at -1 because a true return does not prove that the slot was written, as the
        // position 20 case of the next test shows.
        ASSERT_TRUE(GetEquipSlotPosition(list, position, back));
        EXPECT_EQ(back, slot);
    }
    for (int refused : {48, 100, -1}) {
        // 9 is a marker: a refused slot must leave both outputs as they were, so a caller's
        // earlier values survive.
        int list = 9, position = 9;
        EXPECT_FALSE(EquipmentDialog_cl::PositionToSlot(refused, list, position));
        EXPECT_EQ(list, 9);
        EXPECT_EQ(position, 9);
    }
}

// Three lists share one range of movie slots. List 0 takes 0 to 19 in a shuffled order, where
// positions 2 and 6 change places; list 2 starts at 20 and list 3 at 34, both in plain order, so
// list 3 position 13 is 34 + 13 = 47.
TEST(AnotherInfoNumbering, PositionsMapAsTheSlotTableSays) {
    struct Case {
        int list, position, slot;
    };
    for (const Case c : {Case{0, 2, 6}, Case{0, 6, 2}, Case{0, 0, 0}, Case{0, 9, 5}, Case{0, 10, 10}, Case{0, 19, 19},
                         Case{2, 0, 20}, Case{2, 13, 33}, Case{3, 0, 34}, Case{3, 13, 47}}) {
        int slot = -1;
        EXPECT_TRUE(GetEquipSlotPosition(c.list, c.position, slot));
        EXPECT_EQ(slot, c.slot) << c.list << "/" << c.position;
    }
    int untouched = 77;
    // One past the last position of list 0 returns true and writes nothing, so a caller must set
    // its output beforehand. An unknown list such as 1 returns false.
    EXPECT_TRUE(GetEquipSlotPosition(0, 20, untouched));
    EXPECT_EQ(untouched, 77);
    EXPECT_FALSE(GetEquipSlotPosition(1, 0, untouched));
}

// Costume part codes run from 11 to 24 and give positions 0 to 13, the code less 11: part 16 is
// position 5. Codes outside that range give -1, whatever the second argument is.
TEST(AnotherInfoNumbering, PartCodesGiveCostumePositionsOnly) {
    EXPECT_EQ(EquipmentDialog_cl::GetCostumeIndexByPart(11, false), 0);
    EXPECT_EQ(EquipmentDialog_cl::GetCostumeIndexByPart(16, true), 5);
    EXPECT_EQ(EquipmentDialog_cl::GetCostumeIndexByPart(24, false), 13);
    EXPECT_EQ(EquipmentDialog_cl::GetCostumeIndexByPart(131, false), -1);  // a gear part
    EXPECT_EQ(EquipmentDialog_cl::GetCostumeIndexByPart(131, true), -1);
    EXPECT_EQ(EquipmentDialog_cl::GetCostumeIndexByPart(25, false), -1);
    EXPECT_EQ(EquipmentDialog_cl::GetCostumeIndexByPart(0, false), -1);
}

// ---- Formats -----------------------------------------------------------------------

TEST(AnotherInfoFormats, FormatsAndArrowsCutRoundAndTolerateAsListed) {
    namespace F = AnotherInfoFormat;
    // The same value goes two ways: P1R rounds the 12.35 to 12.4 and P1 cuts it to 12.3. The
    // status pages use both, so the two must not be swapped.
    EXPECT_EQ(F::P1R(F::Nudge(12.35f)), L"12.4%");
    EXPECT_EQ(F::P1(F::Nudge(12.35f)), L"12.3%");
    EXPECT_EQ(F::S1(12.39), L"12.3");
    EXPECT_EQ(F::D2(1.239), L"1.23");
    // Cuts toward zero, not down: -3.9 gives -3.
    EXPECT_EQ(F::W(-3.9), L"-3");
    // A negative fraction must not leave a minus sign in front of the zero.
    EXPECT_EQ(F::W(-0.5), L"0");
    // A server value beyond any whole number's range, or not a number.
    EXPECT_EQ(F::W(1.48349e18), L"1483490000000000000");
    // Values are held within 9.2e18 either way, just inside the range of a signed 64-bit number
    // (about 9.223e18). Converting a larger floating value to an integer would be undefined.
    EXPECT_EQ(F::W(1e30), L"9200000000000000000");
    EXPECT_EQ(F::WP(-1e30), L"-9200000000000000000%");
    // Not a number cannot be converted to an integer either, and compares false with any bound, so
    // it needs its own answer.
    EXPECT_EQ(F::W(std::nan("")), L"0");
    EXPECT_EQ(F::WP(7.8), L"7%");
    // The tolerant arrow ignores a difference of 0.004, while the exact arrow on the next line
    // shows a rise for the same two values.
    EXPECT_EQ(F::TolerantArrow(100.004f - 100.0f), 0);
    EXPECT_EQ(F::ExactArrow(F::Nudge(100.004f) - F::Nudge(100.0f)), 1);
    // The tolerance applies on the positive side only: 0.005 counts as zero, but -0.005 already
    // points down.
    EXPECT_EQ(F::ZeroTolerantArrow(0.005f), 0);
    EXPECT_EQ(F::ZeroTolerantArrow(-0.005f), -1);
    EXPECT_EQ(F::ZeroArrow(0.005f), 1);
    // 600 at level 60 gives about 16.67, and at level 0 the result must be 0 and not a division by
    // zero.
    EXPECT_NEAR(F::LevelRatio(600.0, 60), 16.6667, 0.001);
    EXPECT_EQ(F::LevelRatio(0.0, 0), 0.0);
}

// ---- The window ----------------------------------------------------------------------

// Item ids of the fixture.
constexpr std::uint32_t kSword = 1001;      // equipment
constexpr std::uint32_t kRobe = 2001;       // costume covering parts 12 and 13 (positions 1 and 2)
constexpr std::uint32_t kHat = 2002;        // appearance costume at 3
constexpr std::uint32_t kBrooch3 = 3003;    // grade 3 brooch of set group 1
constexpr std::uint32_t kBrooch1 = 3001;    // grade 1 brooch of set group 1
// Its use value of 7 makes a set key starting with 7, such as 71333, which a 16-bit key cannot
// hold.
constexpr std::uint32_t kBigGroup = 3006;   // grade 3 brooch of set group 7 (key above 65535)
constexpr std::uint32_t kClassify = 50;

// An item row with a value of its own in every column but the options, the
// sets, the slot mask and the appearance link; a brooch has use kind 6 and its group as use
// value.
TB_ITEM ItemRow(std::uint32_t key, std::uint32_t script, std::uint8_t grade = 0, std::uint16_t useKind = 0,
                std::uint32_t useValue = 0) {
    // Starts from a row with different values in its columns, so that code reading a wrong column
    // gets a wrong value and not a lucky zero. The columns reset below would otherwise add
    // options, links or sets that no test asked for.
    TB_ITEM r = qmtest::DistinctRow<TB_ITEM>(key);
    for (std::uint8_t& kind : r.optionKind) kind = 0;
    r.linkFlag = 0, r.linkedItemId = 0, r.subModelId = 0, r.costumeSetId = 0;
    r.slotMask.clear();
    r.classifyId = kClassify;
    r.grade = grade;
    r.useKind = useKind;
    r.scriptId = script;
    r.useValue = useValue;
    // No set by default; the set test gives its own rows a set id.
    r.setItemId = 0;
    return r;
}

TB_OPTION_STRING Option(std::uint16_t key, std::uint16_t text, std::uint8_t kind) {
    TB_OPTION_STRING r{};
    r.key = key;
    r.nameTextId = text;
    r.kind = kind;
    return r;
}

// An item as the server lists it: bag, position, item and serial. Sockets and brooches are sent in
// separate lists and find their item through the serial, so serials must differ within a record.
STItemSlotInfo Entry(std::uint8_t bag, std::uint16_t position, std::uint32_t itemId, std::int64_t serial) {
    STItemSlotInfo e;
    e.pos.invenType = bag;
    e.pos.slotPos = position;
    e.item.itemId = static_cast<std::int32_t>(itemId);
    e.item.serial = serial;
    // The dye depends on the position (position 0 has 40, position 3 has 43), which lets a test
    // tell whose entry a widget or a model's item was filled from.
    e.item.dyeId = 40 + position;
    e.item.SetBroachState("111111111111111");
    return e;
}

// The brooches of one item, given as pairs of slot and brooch id. Slots not named keep the
// record's default value.
STItemBroachInfo Brooches(std::int64_t serial, const std::vector<std::pair<int, std::uint32_t>>& slots) {
    STItemBroachInfo r;
    r.serial = serial;
    // Slots count through rows of five: slot 9 is values[1][4] and slot 10 is values[2][0]. A
    // group of three brooches can therefore lie across two rows.
    for (const auto& [slot, id] : slots) r.values[slot / 5][slot % 5] = id;
    return r;
}

STStatValueInfo Stat(std::uint16_t id, float value) {
    STStatValueInfo s;
    s.statIndex = id;
    s.value = value;
    return s;
}

// Runs the window against a recorded movie and small tables. Tests hand it a character record,
// then read the widgets it built or the calls it made on its own clip, on the icon manager or on
// the panel's container.
class AnotherInfoTest : public uitest::UIManagerTest {
protected:
    // Tables come first, then the panel with its container, icon manager and tooltip clip, and the
    // window's own clip at the end. The journal is cleared after all loading, so no test sees the
    // calls made by loading.
    void SetUp() override {
        UIManagerTest::SetUp();
        std::vector<TB_UI_STRING> texts;
        for (std::uint32_t id : {55u, 105u, 106u, 107u, 902u, 910u, 911u, 1500u, 1501u, 1502u, 18913u, 26205u,
                                 30201u, 30203u, 30204u, 30206u, 49630u, 49631u, 49632u, 49633u, 53208u, 53209u,
                                 53210u, 60024u, 60100u, 60303u, 60313u})
            texts.push_back(uitest::TextRow(id, L"T" + std::to_wstring(id)));
        // Texts with a place for a value, and a set name. They need real wording because the tests
        // check how the value is put in.
        texts.push_back(uitest::TextRow(1530, L"{0} pts"));
        texts.push_back(uitest::TextRow(60500, L"Might +{0}"));
        texts.push_back(uitest::TextRow(60501, L"Guard +{0}"));
        texts.push_back(uitest::TextRow(61000, L"Set One"));
        // The named texts were added after the loop, so 1530 stands behind 60313 until the rows
        // are sorted into key order.
        std::sort(texts.begin(), texts.end(), [](const auto& a, const auto& b) { return a.key < b.key; });
        qmtest::LoadTableRows<TB_UI_STRING>(texts);
        TB_ITEM_CLASSIFY classify{};
        classify.key = kClassify;
        // All items of the fixture share this one classify row through kClassify; one preview test
        // replaces it to set an equip part.
        qmtest::LoadTableRows<TB_ITEM_CLASSIFY>({classify});
        TB_ITEM_SCRIPT plain{};
        plain.key = 1;
        TB_ITEM_SCRIPT robe{};
        robe.key = 2;
        // Part codes are turned into costume positions by subtracting 11. The place in this array
        // matters too, since it picks the extra icon; place 1 is left at 0 so that a count that
        // skips gaps would give the wrong icon.
        robe.coveredParts[0] = 12;  // covers costume position 1
        robe.coveredParts[1] = 0;
        robe.coveredParts[2] = 13;  // and position 2
        robe.iconName = L"Robe";  // the icons of the robe and of its parts 1 and 3
        robe.extraIconNames[0] = L"RobeA";
        robe.extraIconNames[2] = L"RobeC";
        TB_ITEM_SCRIPT hat{};
        hat.key = 3;
        qmtest::LoadTableRows<TB_ITEM_SCRIPT>({plain, robe, hat});
        // No ranking tiers: the profile shows the tier of no row (-1).
        qmtest::LoadTableRows<TB_RANK_TIER>({});
        LoadItems({});

        // The panel has to be current and its container loaded before the dialog is asked for and
        // gets its clip.
        panel = GetInGamePanel();
        ASSERT_NE(panel, nullptr);
        UIManager::SetCurrentPanel(panel);
        movie = VScaleformManager::GlobalManager().GetMovie("GUI\\GameContainer.gfx");
        ASSERT_NE(movie, nullptr);
        root = UiMovie::Root(movie);
        Fire(movie, "onLoadGameContainer", {root});
        Fire(movie, "onLoadIconManager", {UiMovie::AddClip(root, "IconManager")});
        // The tooltip's main clip, which text tooltips are built in.
        Fire(movie, "onLoadTooltip", {UiMovie::AddClip(root, "TipClip"), Value(1)});
        window = panel->GetDialogAs<AnotherInfoDialog_cl>(kWindow);
        ASSERT_NE(window, nullptr);
        LoadWindowMovie();
        UiMovie::ClearJournal();
    }
    // The window belongs to the panel and outlives the test, so it is closed and emptied here. It
    // is null if SetUp stopped before finding it.
    void TearDown() override {
        if (window && window->IsOpen()) window->Close();
        if (window) window->Reset();
        // The unary plus turns each lambda into a plain function pointer. Without it every lambda
        // has its own type and the list could not be looped over.
        for (auto* clear : {+[] { qmtest::LoadTableRows<TB_UI_STRING>({}); },
                            +[] { qmtest::LoadTableRows<TB_ITEM>({}); },
                            +[] { qmtest::LoadTableRows<TB_ITEM_CLASSIFY>({}); },
                            +[] { qmtest::LoadTableRows<TB_ITEM_SCRIPT>({}); },
                            +[] { qmtest::LoadTableRows<TB_OPTION_STRING>({}); },
                            +[] { qmtest::LoadTableRows<TB_CREATEOPTION>({}); },
                            +[] { qmtest::LoadTableRows<TB_BROACH_SET>({}); },
                            +[] { qmtest::LoadTableRows<TB_ITEM_SETITEM>({}); },
                            +[] { qmtest::LoadTableRows<TB_ECHELON>({}); },
                            +[] { qmtest::LoadTableRows<TB_TOOLTIP_STRING>({}); },
                            +[] { qmtest::LoadTableRows<TB_ACHIEVEMENT_EMBLEM>({}); }})
            clear();
        UIManagerTest::TearDown();
    }
    // Kept apart from SetUp so that a test can unload the window and load its clip again later.
    void LoadWindowMovie() { Fire(movie, "onLoadCharacterinfo", {UiMovie::AddClip(root, "InfoClip")}); }
    // Replaces the whole item table with the fixture's six rows and the test's own. Call it before
    // filling the window, because the widgets look their items up then.
    static void LoadItems(std::vector<TB_ITEM> extra) {
        std::vector<TB_ITEM> items = {ItemRow(kSword, 1), ItemRow(kRobe, 2), ItemRow(kHat, 3)};
        items.push_back(ItemRow(kBrooch1, 1, 1, 6, 1));
        items.push_back(ItemRow(kBrooch3, 1, 3, 6, 1));
        items.push_back(ItemRow(kBigGroup, 1, 3, 6, 7));
        for (const TB_ITEM& r : extra) items.push_back(r);
        // Extra ids such as 1101 belong between the sword and the robe, so the joined rows are
        // sorted again.
        std::sort(items.begin(), items.end(), [](const auto& a, const auto& b) { return a.key < b.key; });
        qmtest::LoadTableRows<TB_ITEM>(items);
    }
    // Calls on the window's clip, or on the icon manager.
    static std::vector<UiMovie::JournalEntry> Calls(std::string_view function, std::string_view clip = "InfoClip") {
        std::vector<UiMovie::JournalEntry> out;
        // Searches all movies and then keeps the entries whose path contains the clip's name. The
        // same function name on another clip is left out that way.
        for (const UiMovie::JournalEntry& e : UiMovie::Find(UiMovie::EntryKind::Invoke, nullptr, function))
            if (e.path.find(clip) != std::string::npos) out.push_back(e);
        return out;
    }
    // Turns one argument into text for easy comparison. "%g" drops trailing zeros, so 3.0 reads as
    // "3", and keeps six significant digits, so larger numbers may lose their last digits.
    static std::string Show(const Value& v) {
        if (v.IsBool()) return v.GetBool() ? "true" : "false";
        if (v.IsNumeric()) {
            char buf[32];
            std::snprintf(buf, sizeof(buf), "%g", v.GetNumber());
            return buf;
        }
        // Kept distinct from an empty text, because the emblem test has to tell an unset argument
        // from an empty one.
        if (v.IsUndefined()) return "undefined";
        std::string out;
        // Each wide character is cut to one byte, so compared texts must be plain ASCII.
        for (wchar_t c : v.GetStringW()) out += static_cast<char>(c);
        return out;
    }
    // Joins the arguments with commas. An empty text leaves nothing between two commas, and a
    // comma inside a text is not marked, so count the places with care when reading an expected
    // string.
    static std::string Args(const UiMovie::JournalEntry& e) {
        std::string out;
        for (std::size_t i = 0; i < e.args.size(); ++i) out += (i ? "," : "") + Show(e.Arg(i));
        return out;
    }
    static std::vector<std::string> AllArgs(std::string_view function, std::string_view clip = "InfoClip") {
        std::vector<std::string> out;
        for (const auto& e : Calls(function, clip)) out.push_back(Args(e));
        return out;
    }
    // A record of level 60, class 2, with the sword at equipment 2, the robe
    // at costume 0 and the hat at appearance 3.
    static STOtherCharacterInfo Record() {
        // The bag numbers of a record are not the array numbers of the window: bag 1 goes to array
        // 0, bag 0 to array 2 and bag 3 to array 3.
        STOtherCharacterInfo r;
        r.level = 60;
        r.charClass = 2;
        r.name = L"Wren";
        r.notice = L"Hello";
        r.items.items = {Entry(1, 2, kSword, 100), Entry(0, 0, kRobe, 200), Entry(3, 3, kHat, 300)};
        return r;
    }
    // An answer arrives in two steps: SetFromRecord takes the record in and SetCharacterInfo draws
    // it. If the movie is not loaded the fill stays pending after both.
    void Fill(const STOtherCharacterInfo& r) {
        window->SetFromRecord(r);
        window->SetCharacterInfo(r);
    }

    InGamePanel_cl* panel = nullptr;
    VScaleformMovieInstance* movie = nullptr;
    Value root;
    AnotherInfoDialog_cl* window = nullptr;
};

// ---- Slots -------------------------------------------------------------------------

TEST_F(AnotherInfoTest, ACoveringCostumeFillsThreeWidgetsTheCoveredOnesLimitedAndNotShown) {
    // The robe at costume position 0 also covers positions 1 and 2. Those two hold a widget of the
    // same item, limited and not shown, that points back to position 0.
    Fill(Record());
    const auto& costume = window->GetArray(2);
    ASSERT_EQ(costume.size(), 14u);
    ASSERT_FALSE(costume[0].IsSlotEmpty());
    EXPECT_EQ(costume[0].GetShown(), 1);
    for (int covered : {1, 2}) {
        const VUserInterfaceItem& w = costume[static_cast<std::size_t>(covered)];
        ASSERT_FALSE(w.IsSlotEmpty()) << covered;
        EXPECT_EQ(w.GetItemId(), kRobe);
        EXPECT_EQ(w.GetShown(), 0);
        EXPECT_EQ(w.GetLimitState(), AnotherInfoDialog_cl::kCoveredLimitState);
        EXPECT_EQ(w.GetSlotIndex(), 20 + covered);
        EXPECT_EQ(w.GetOwnerIndex(), 0);  // the robe's own position
        // 40 is the dye of position 0. Entries of the covered positions would have had 41 and 42,
        // so the widgets copied the robe's data.
        EXPECT_EQ(w.GetItemData().dyeId, 40u);
    }
    EXPECT_TRUE(costume[3].IsSlotEmpty());
    // The covered widgets drawn with their code's place in the script row + 1.
    const auto limits = AllArgs("SetLimitEffect", "IconManager");
    // Movie slots 21 and 22 are costume positions 1 and 2, since the costume starts at 20.
    EXPECT_NE(std::find(limits.begin(), limits.end(), "42,21,5"), limits.end());
    EXPECT_NE(std::find(limits.begin(), limits.end(), "42,22,5"), limits.end());
    // Each widget's slot-info object: list, slot, shown and the icon of its
    // part (the covered widgets: their code's place in the script row + 1).
    std::vector<std::string> draws;
    // This call passes one object and not plain arguments, so the members are read by name and
    // joined into a text for each draw.
    for (const auto& e : Calls("UpdateSlotInfo", "IconManager")) {
        Value m[4];
        const char* names[4] = {"nType", "nIndex", "bShow", "strUrl"};
        for (int i = 0; i < 4; ++i) e.Arg(0).GetMember(names[i], &m[i]);
        draws.push_back(std::to_string(m[0].GetInt()) + "," + std::to_string(m[1].GetInt()) + "," +
                        (m[2].GetBool() ? "true," : "false,") + m[3].GetString());
    }
    // Position 1 is covered by place 0 of the script row and takes the first extra icon; position
    // 2 is covered by place 2 and takes the third.
    EXPECT_NE(std::find(draws.begin(), draws.end(), "42,21,true,RobeA.png"), draws.end());
    EXPECT_NE(std::find(draws.begin(), draws.end(), "42,22,true,RobeC.png"), draws.end());
    EXPECT_NE(std::find(draws.begin(), draws.end(), "42,20,true,Robe.png"), draws.end());
    // The sword in equipment position 2 is drawn in movie slot 6; the hat in 37.
    EXPECT_NE(std::find(draws.begin(), draws.end(), "42,6,true,.png"), draws.end());
    // The hat sits at appearance position 3, and 34 + 3 is 37. Its script row has no icon name,
    // which leaves the bare extension.
    EXPECT_NE(std::find(draws.begin(), draws.end(), "42,37,true,.png"), draws.end());
    // The argument is a bag number as in the record; the result is the array behind it. Bag 2 has
    // none.
    EXPECT_EQ(window->GetSlotArray(1), &window->GetArray(0));
    EXPECT_EQ(window->GetSlotArray(0), &window->GetArray(2));
    EXPECT_EQ(window->GetSlotArray(3), &window->GetArray(3));
    EXPECT_EQ(window->GetSlotArray(2), nullptr);
}

// Three entries must be dropped without harm to the rest: a position past the array, a position of
// -1 and an item with no row. Records without a serial are dropped as well.
TEST_F(AnotherInfoTest, OutsidePositionsUnknownItemsAndEmptySerialsAreLeftOut) {
    STOtherCharacterInfo r = Record();
    // The costume has positions 0 to 13, so 14 is the first one outside.
    r.items.items.push_back(Entry(0, 14, kRobe, 201));      // outside the costume array
    r.items.items.push_back(Entry(1, 0xFFFF, kSword, 101));  // position -1
    // Position 5 is valid, so it is the missing item row that keeps the slot empty; the log line
    // checked at the end names the id.
    r.items.items.push_back(Entry(1, 5, 9999, 102));         // no item row
    STItemSocketInfo none;  // serial -1
    STItemSocketInfo kept;
    kept.serial = 100;
    kept.socketValue = 0;
    kept.socketCount = 1;
    r.sockets.sockets = {none, kept};
    Fill(r);
    EXPECT_TRUE(window->GetArray(0)[5].IsSlotEmpty());
    EXPECT_EQ(window->GetSocketMapSize(), 1u);
    EXPECT_NE(window->FindItemSockets(100), nullptr);
    // Were the empty serial kept, any item without a serial would find these sockets.
    EXPECT_EQ(window->FindItemSockets(-1), nullptr);
    EXPECT_TRUE(uitest::LogHas("VUserInterfaceItem::Init>> Wrong Item ID:9999"));
}

TEST_F(AnotherInfoTest, LimitFlagsOpenSlotTenAndLockTheOthers) {
    STOtherCharacterInfo r = Record();
    // Bit 0 alone is set: it opens slot 10, while slots 11 to 19 get effect 7.
    r.limitFlags = 1;
    Fill(r);
    std::vector<std::string> expected = {"42,10,0"};
    for (int slot = 11; slot <= 19; ++slot) expected.push_back("42," + std::to_string(slot) + ",7");
    auto limits = AllArgs("SetLimitEffect", "IconManager");
    // The first ten calls are the ones for slots 10 to 19; the robe's covered slots come later.
    // The minimum keeps resize from growing a shorter list with empty texts, which would hide how
    // many calls there were.
    limits.resize(std::min<std::size_t>(limits.size(), 10));
    EXPECT_EQ(limits, expected);
}

// Brooch sockets: one table of the set cases.
struct BroochCase {
    const char* name;
    std::uint8_t bag;
    std::uint16_t position;
    // Pairs of brooch slot and brooch id. Each socket has three slots, so socket 1 uses 0 to 2,
    // socket 2 uses 3 to 5 and socket 4 uses 9 to 11.
    std::vector<std::pair<int, std::uint32_t>> brooches;
    std::string slotCall;  // "SetBroochSlot" arguments of that widget
    bool button;
};

// A set is found by a key built from decimal digits: group, socket and the three grades. Group 1
// in socket 4 with grades 3, 3 and 3 gives 14333. The group is the use value of the brooch items,
// and the socket follows from the costume position.
TEST_F(AnotherInfoTest, BroochSlotsDrawGradesSetLevelsAndTheButtonFromOneTable) {
    TB_BROACH_SET set{};
    set.key = 11333;  // group 1, socket 1, grades 3 3 3
    set.f2 = L"SetNameSetA";  // the first text is not the icon
    set.iconName = L"Icon/SetA";
    set.effectTextId = 61000;
    TB_BROACH_SET setSocket4{};
    setSocket4.key = 14333;
    setSocket4.f2 = L"SetNameSetD";  // the first text is not the icon
    setSocket4.iconName = L"Icon/SetD";
    setSocket4.effectTextId = 61000;
    TB_BROACH_SET setGrade1{};
    setGrade1.key = 11111;
    setGrade1.f2 = L"SetNameSetLow";  // the first text is not the icon
    setGrade1.iconName = L"Icon/SetLow";
    setGrade1.effectTextId = 61000;
    TB_BROACH_SET wrapped{};
    // 71333 - 65536 is 5797. The row is placed exactly there, so a lookup that cuts its key to 16
    // bits would find it and show the wrong icon.
    wrapped.key = static_cast<std::uint16_t>(71333 & 0xFFFF);  // where a 16-bit key would wrap to
    wrapped.f2 = L"SetNameWrong";  // the first text is not the icon
    wrapped.iconName = L"Icon/Wrong";
    // Listed in key order: 5797, 11111, 11333, 14333.
    qmtest::LoadTableRows<TB_BROACH_SET>({wrapped, setGrade1, set, setSocket4});
    // The expected call lists the movie slot, three grades, the set's level, its icon and the
    // three groups. Mixed grades 3, 1, 3 have no set row and leave the icon empty. The button
    // appears for grade 3 sets on the costume, not for the same set on an appearance costume.
    const BroochCase cases[] = {
        {"grade 3 set on a costume", 0, 1, {{0, kBrooch3}, {1, kBrooch3}, {2, kBrooch3}},
         "21,3,3,3,2,Icon/SetA.png,1,1,1", true},
        {"the same on an appearance costume", 3, 1, {{0, kBrooch3}, {1, kBrooch3}, {2, kBrooch3}},
         "35,3,3,3,2,Icon/SetA.png,1,1,1", false},
        {"first brooch grade 1", 0, 1, {{0, kBrooch1}, {1, kBrooch1}, {2, kBrooch1}},
         "21,1,1,1,0,Icon/SetLow.png,1,1,1", false},
        {"position 4 reads socket 4", 0, 4, {{9, kBrooch3}, {10, kBrooch3}, {11, kBrooch3}},
         "24,3,3,3,2,Icon/SetD.png,1,1,1", true},
        {"position 6 reads socket 2", 0, 6, {{3, kBrooch3}, {4, kBrooch1}, {5, kBrooch3}}, "26,3,1,3,0,,1,1,1",
         false},
        {"a key above 65535 is no set", 0, 1, {{0, kBigGroup}, {1, kBigGroup}, {2, kBigGroup}},
         "21,3,3,3,0,,7,7,7", false},
    };
    for (const BroochCase& c : cases) {
        SCOPED_TRACE(c.name);
        UiMovie::ClearJournal();
        STOtherCharacterInfo r;
        r.level = 10;
        r.charClass = 2;
        // The same hat is used in all cases, so just the place and the brooches differ. Serial 500
        // ties the brooch record to it.
        r.items.items = {Entry(c.bag, c.position, kHat, 500)};
        r.broaches.broaches = {Brooches(500, c.brooches)};
        Fill(r);
        // Costume slots start at 20 and appearance slots at 34.
        const int slot = (c.bag == 0 ? 20 : 34) + c.position;
        // Stays empty if no call names the slot, so a missing draw fails the comparison too.
        std::string drawn;
        for (const auto& e : Calls("SetBroochSlot"))
            if (static_cast<int>(e.Arg(0).GetNumber()) == slot) drawn = Args(e);
        EXPECT_EQ(drawn, c.slotCall);
        const auto button = AllArgs("SetVisibleSetEffectBtn");
        // Compared as a whole list: the button is set exactly once for each fill, not once for
        // each slot.
        EXPECT_EQ(button, std::vector<std::string>{c.button ? "true" : "false"});
    }
}

TEST_F(AnotherInfoTest, EmptyCostumeSlotsShowTheGreyTextAndAppearanceSlotsNone) {
    Fill(Record());
    // Keyed by movie slot, so a later text for the same slot replaces an earlier one, as it would
    // on screen.
    std::map<int, std::string> texts;
    for (const auto& e : Calls("SetBroochSetEffectText"))
        texts[static_cast<int>(e.Arg(0).GetNumber())] = Show(e.Arg(1));
    EXPECT_EQ(texts[23], "<font color='#BDBDBD'>T18913</font>");  // costume 3, empty
    EXPECT_EQ(texts[35], "");                                      // appearance 1, empty
    EXPECT_EQ(texts[20], "");                                      // costume 0, no sockets there
    // 14 costume and 14 appearance slots, 20 to 47, have each been given a text, if only an empty
    // one.
    EXPECT_EQ(texts.size(), 28u);
}

// ---- Item tooltips -------------------------------------------------------------------

TEST_F(AnotherInfoTest, HoveringAFilledSlotShowsItsTooltipWithTheOtherCharacterFlag) {
    // Sockets belong to the sword through serial 100 and the brooch to the robe through serial
    // 200, so the two hovers need different extra records.
    STOtherCharacterInfo r = Record();
    STItemSocketInfo socket;
    socket.serial = 100;
    socket.socketValue = 0;
    r.sockets.sockets = {socket};
    r.broaches.broaches = {Brooches(200, {{0, kBrooch3}})};
    Fill(r);
    window->Open(nullptr);
    ToolTip_cl* tooltip = window->GetToolTip();
    ASSERT_NE(tooltip, nullptr);
    UiMovie::ClearJournal();
    EXPECT_TRUE(window->OnOverSlot(6));  // the sword
    // The tooltip is shared, so it is told that the item belongs to someone else. The flag must be
    // gone once the mouse leaves, or the player's own items would be treated the same way.
    EXPECT_TRUE(tooltip->IsOtherCharacter());
    EXPECT_EQ(tooltip->GetState(), ToolTip_cl::eTooltipState_Item);
    EXPECT_EQ(tooltip->GetShownItemSerial(), 100u);
    EXPECT_TRUE(window->OnOutSlot(6));
    EXPECT_FALSE(tooltip->IsOtherCharacter());
    EXPECT_TRUE(window->OnOverSlot(20));  // the robe, with its brooch record
    EXPECT_EQ(tooltip->GetShownItemSerial(), 200u);
    // Slot 48 is refused by the slot numbering and slot 23 is a valid but empty costume slot; both
    // report that nothing was shown.
    EXPECT_FALSE(window->OnOverSlot(48));
    EXPECT_FALSE(window->OnOverSlot(23));  // empty
    EXPECT_FALSE(window->OnOutSlot(23));
    window->Close();
    // Slot 20 was hovered and never left, so it falls to Close to take the flag off. Close also
    // drops the brooch records.
    EXPECT_FALSE(tooltip->IsOtherCharacter());
    EXPECT_EQ(window->GetBroochMapSize(), 0u);
}

// ---- Status pages --------------------------------------------------------------------

struct StatusCase {
    const char* name;
    // The arrow beside a value compares shown with reference; the printed number comes from shown.
    std::vector<STStatValueInfo> reference, shown;
    // Extra values are numbered apart from the stats: number 13 takes its name from option row
    // 313.
    std::vector<STValueIdPair> extra;
    int level;
    const char* function;
    std::string expected;  // one call's arguments that must be there
};

// Each case fills the window with a few values and looks for one exact row among all the calls.
// The cases sit at places where two formats or two comparisons would give different results.
TEST_F(AnotherInfoTest, StatusPagesShowTheListedEdgeCases) {
    // The last argument is the option's kind: rows of kind 1 are printed as a percentage. Stats 28
    // and 38 share a name text with 24, so their rows are told apart by page and number.
    qmtest::LoadTableRows<TB_OPTION_STRING>({Option(10, 60100, 0), Option(20, 0, 0), Option(21, 0, 0),
                                             Option(24, 60024, 0), Option(28, 60024, 1), Option(38, 60024, 1),
                                             Option(303, 60303, 1), Option(313, 60313, 1)});
    // 12.35 is rounded to 12.4 when it is a stat and cut to 12.3 when it is an extra value. The
    // rise from 100 to 100.004 shows no arrow in the attack row but does in the main-page row, and
    // 600 at level 60 prints as 16.67%.
    const StatusCase cases[] = {
        {"percentage stat 12.35 against 12.30 on the main page", {Stat(38, 12.30f)}, {Stat(38, 12.35f)}, {}, 10,
         "AddStatus", "1,38,T60024,12.4%,1,true"},
        {"the same stat in the detailed list", {Stat(28, 12.30f)}, {Stat(28, 12.35f)}, {}, 10, "SetSubStatus",
         "0,T60024,12.4%,1"},
        {"an extra value of 12.35 is cut", {}, {}, {{13, 12.35f}}, 10, "SetSubStatus", "false,T60313,12.3%,1"},
        {"attack within 0.01 shows no arrow", {Stat(20, 100.0f), Stat(21, 5.0f)},
         {Stat(20, 100.004f), Stat(21, 5.0f)}, {}, 10, "AddAtkStatus", "21,T30203,100,0,5,0"},
        {"the main-page row compares exactly", {Stat(10, 100.0f)}, {Stat(10, 100.004f)}, {}, 10, "AddStatus",
         "0,10,T60100,100,1,false"},
        {"level 60 with stat 24 = 600", {}, {Stat(24, 600.0f)}, {}, 60, "SetSubStatus", "false,T26205,16.67%"},
        {"level 0 with stat 24 = 0", {}, {}, {}, 0, "SetSubStatus", "false,T26205,0.00%"},
        {"extra 103 on the main page", {}, {}, {{3, 2.5f}}, 10, "AddStatus", "0,103,T60303,2.5%,1,true"},
    };
    for (const StatusCase& c : cases) {
        SCOPED_TRACE(c.name);
        // All cases use one window, so without this a row drawn for an earlier case could satisfy
        // a later one.
        UiMovie::ClearJournal();
        STOtherCharacterInfo r;
        r.level = static_cast<std::int16_t>(c.level);
        r.charClass = 2;
        r.referenceStats.stats = c.reference;
        r.shownStats.stats = c.shown;
        r.extraValues.pairs = c.extra;
        Fill(r);
        // The calls are printed on failure, because the row that differs is seldom clear from the
        // expected text alone.
        const auto calls = AllArgs(c.function);
        EXPECT_NE(std::find(calls.begin(), calls.end(), c.expected), calls.end()) << ::testing::PrintToString(calls);
    }
}

TEST_F(AnotherInfoTest, WithoutOptionsTheDetailedListIsHeadersRatioAndTheClosingRow) {
    Fill(Record());
    // No option names are loaded, so no stat can be listed; what remains is fixed. The ratio is
    // 0.00% because the record has no stat 24.
    EXPECT_EQ(AllArgs("SetSubStatus"), (std::vector<std::string>{"true,T49631", "true,T49632", "false,T26205,0.00%",
                                                                  "true,T49633", "false,,,0,true"}));
    EXPECT_EQ(AllArgs("StatusAllClear").size(), 1u);
    // The main page is cleared but gets no rows.
    EXPECT_TRUE(AllArgs("AddStatus").empty());
}

// How equal options on several items are joined depends on the kind of the option: kind 2 adds the
// values into one, while kind 0 keeps one value for each item.
TEST_F(AnotherInfoTest, SummedKindsAddIntoOneRowAndOtherKindsGiveARowEach) {
    // Option 500 (kind 2) and 501 (kind 0) on three worn items each.
    std::vector<TB_ITEM> worn;
    for (std::uint32_t id : {1101u, 1102u, 1103u}) {
        TB_ITEM row = ItemRow(id, 1);
        // ItemRow cleared the option kinds, so an option is in use only where a test sets its kind
        // again.
        row.optionKind[0] = 1;
        row.optionId[0] = 500;
        row.optionValue[0] = 4;
        row.optionKind[1] = 1;
        row.optionId[1] = 501;
        row.optionValue[1] = 7;
        worn.push_back(row);
    }
    LoadItems(worn);
    qmtest::LoadTableRows<TB_OPTION_STRING>({Option(500, 60500, 2), Option(501, 60501, 0)});
    TB_CREATEOPTION summed{};
    summed.key = 500;
    summed.section = 1;
    // A whole option prints without decimals, "12"; the other one prints as "7.00".
    summed.whole = 1;
    TB_CREATEOPTION each{};
    each.key = 501;
    each.section = 2;
    each.whole = 0;
    qmtest::LoadTableRows<TB_CREATEOPTION>({summed, each});
    STOtherCharacterInfo r = Record();
    // Replaces the record's own items, so the three worn pieces are the only source of options.
    r.items.items = {Entry(1, 0, 1101, 1), Entry(1, 1, 1102, 2), Entry(1, 2, 1103, 3)};
    Fill(r);
    AnotherInfoDialog_cl::OptionEffects effects;
    window->CollectOptionEffects(effects);
    // Three times 4 in one entry, against three separate entries of 7.
    EXPECT_EQ(effects[500], std::vector<float>{12.0f});
    EXPECT_EQ(effects[501], (std::vector<float>{7.0f, 7.0f, 7.0f}));
    const auto rows = AllArgs("SetSubStatus");
    EXPECT_EQ(std::count(rows.begin(), rows.end(), "false,Might +12"), 1);
    EXPECT_EQ(std::count(rows.begin(), rows.end(), "false,Guard +7.00"), 3);
}

// Set bonuses build up: wearing four pieces reaches the steps that need two and four, and both
// apply. The step of six is not reached.
TEST_F(AnotherInfoTest, ASetWithFourPiecesGivesTheStepsOfTwoAndFour) {
    std::vector<TB_ITEM> worn;
    for (std::uint32_t id : {1201u, 1202u, 1203u, 1204u}) {
        worn.push_back(ItemRow(id, 1));
        worn.back().setItemId = 77;
    }
    LoadItems(worn);
    TB_ITEM_SETITEM set{};
    set.key = 77;
    // Steps and effects share an index: step 1 needs four pieces and gives stat 601 with 2.5.
    set.tierPieces[0] = 2, set.tierPieces[1] = 4, set.tierPieces[2] = 6;  // pieces per step
    set.effect1Present[0] = 1, set.effect1Present[1] = 1, set.effect1Present[2] = 1;
    set.effect1Stat[0] = 600, set.effect1Stat[1] = 601, set.effect1Stat[2] = 602;
    set.effect1Value[0] = 1.5f, set.effect1Value[1] = 2.5f, set.effect1Value[2] = 3.5f;
    qmtest::LoadTableRows<TB_ITEM_SETITEM>({set});
    qmtest::LoadTableRows<TB_OPTION_STRING>({Option(600, 0, 0), Option(601, 0, 0), Option(602, 0, 0)});
    STOtherCharacterInfo r = Record();
    r.items.items = {Entry(1, 0, 1201, 1), Entry(1, 1, 1202, 2), Entry(1, 2, 1203, 3), Entry(1, 3, 1204, 4)};
    Fill(r);
    AnotherInfoDialog_cl::OptionEffects effects;
    window->CollectOptionEffects(effects);
    EXPECT_EQ(effects[600], std::vector<float>{1.5f});
    EXPECT_EQ(effects[601], std::vector<float>{2.5f});
    // count is used because reading a missing key with brackets would add it.
    EXPECT_EQ(effects.count(602), 0u);
}

// ---- Fill, emblems and hovers --------------------------------------------------------

TEST_F(AnotherInfoTest, AnAnswerBeforeTheMovieLoadsIsFilledByTheReservedToggle) {
    // Takes back the clip that SetUp loaded, so the window is in the state of a movie that is
    // still loading.
    window->OnUnload();
    window->ReleaseMovieValues();
    window->SetState(0);
    UiMovie::ClearJournal();
    panel->Toggle(kWindow, nullptr);  // reserved: the movie is not loaded
    Fill(Record());
    // The record is kept and the fill is owed; no call may go to a movie that is not there.
    EXPECT_TRUE(window->IsFillPending());
    EXPECT_TRUE(Calls("SetMyCharacter").empty());
    // Registered before the clip loads, or the load event would not reach the window.
    window->RegisterCallbacks();
    LoadWindowMovie();
    // The reserved toggle is carried out on an update after loading, and that is when the owed
    // fill runs.
    window->Update(0.1f);
    ASSERT_TRUE(window->IsOpen());
    EXPECT_FALSE(window->IsFillPending());
    std::vector<std::string> order;
    // Collects the functions called on the window's clip in order, with repeats in a row joined
    // into one entry, so that many slot draws count as a single step.
    for (const auto& e : UiMovie::Find(UiMovie::EntryKind::Invoke, movie, ""))
        if (e.path.find("InfoClip") != std::string::npos &&
            (order.empty() || order.back() != e.function))
            order.push_back(e.function);
    const std::vector<std::string> expected = {"SetProfileNoticeText", "SetText", "SetMyCharacter", "SetPVPInfo",
                                               "SetBroochSlot"};
    auto at = order.begin();
    // Each search starts where the last one ended. Other calls may stand between the expected
    // ones, but the expected ones must keep their order.
    for (const std::string& f : expected) {
        at = std::find(at, order.end(), f);
        EXPECT_NE(at, order.end()) << f << " in " << ::testing::PrintToString(order);
    }
    // Name, class and level from the record, three empty texts and the missing ranking tier.
    EXPECT_EQ(AllArgs("SetMyCharacter"), std::vector<std::string>{"Wren,2,60,,,,-1"});
    // The record has no points, so the text with the placeholder is filled with 0.
    EXPECT_EQ(AllArgs("SetPVPInfo"), std::vector<std::string>{"0,,0 pts"});
    EXPECT_EQ(AllArgs("SetEquipSelectTab"), std::vector<std::string>{"1"});
}

TEST_F(AnotherInfoTest, AFriendAnswerOfLevelZeroLeavesTheWindowUnfilled) {
    // Opening from the friend list gives a name but no level, so the window waits; a fill is owed
    // only when the answer brings a level above 0.
    window->SetFromFriend(L"Wren", 2, 1);
    EXPECT_FALSE(window->IsFillPending());
    window->SetFriendInfo(0, 0, 0);
    // Without an owed fill this call draws nothing, even though the record passed in is complete.
    window->SetCharacterInfo(Record());
    EXPECT_TRUE(Calls("SetMyCharacter").empty());
    window->SetFriendInfo(30, 0, 0);
    EXPECT_TRUE(window->IsFillPending());
    window->SetCharacterInfo(Record());
    // One fill for the one accepted answer.
    EXPECT_EQ(Calls("SetMyCharacter").size(), 1u);
    // A level alone is not enough: without a name from the friend list the same answer owes no
    // fill.
    window->SetFromFriend(L"", 2, 1);  // no name: nothing owed
    window->SetFriendInfo(30, 0, 0);
    EXPECT_FALSE(window->IsFillPending());
}

// Reset empties the name, the class and the slots but leaves these two values standing until the
// next record writes them. Code that reads them after a Reset sees the previous character.
TEST_F(AnotherInfoTest, ResetKeepsTheEchelonAndTheUnreadWord) {
    STOtherCharacterInfo r = Record();
    r.echelon = 4;
    r.unreadWord = 99;
    Fill(r);
    window->Reset();
    EXPECT_EQ(window->GetEchelon(), 4);
    EXPECT_EQ(window->GetUnreadWord(), 99u);
    EXPECT_EQ(window->GetClassId(), -1);
    EXPECT_TRUE(window->GetName().empty());
    EXPECT_TRUE(window->GetArray(0)[2].IsSlotEmpty());
}

// Three ways to end without an icon: a value of 0 gives an empty text, a value with an emblem row
// but too little progress gives an empty text, and a value without a row leaves the argument
// undefined.
TEST_F(AnotherInfoTest, EmblemsAreEmptyForZeroUnsetWithoutARowAndEmptyBelowTheLowestGrade) {
    TB_ACHIEVEMENT_EMBLEM emblem{};
    emblem.key = 4001;
    // All grades have an icon, so an empty result cannot come from the row itself.
    for (auto& icon : emblem.icons) icon = L"Icon/Emblem";
    qmtest::LoadTableRows<TB_ACHIEVEMENT_EMBLEM>({emblem});
    // Indexed by category: 1 has the row 4001 and 2 has none, though both hold 5.
    const std::int16_t values[7] = {0, 5, 5, 0, 0, 0, 0};
    window->SetProfileGameProgressIcon(values);
    EXPECT_EQ(window->GetProgress()[1], 5);
    EXPECT_EQ(AllArgs("SetProfileGameProgressIcon"), std::vector<std::string>{",,undefined,,,,"});
}

// Three kinds of hover: stat 24 shows a ratio worked out from the level, the echelon shows a rank
// name, and other stats show their tooltip row unchanged.
TEST_F(AnotherInfoTest, StatusHoversRemoveShowThePercentageOrTheValueTooltip) {
    TB_TOOLTIP_STRING ratio{};
    ratio.key = 24;
    ratio.title = L"Ratio";
    ratio.body = L"{0} %";
    TB_TOOLTIP_STRING echelon{};
    echelon.key = 1002;
    echelon.title = L"Rank";
    echelon.body = L"Rank {0}";
    TB_TOOLTIP_STRING value{};
    value.key = 31;
    value.title = L"Thirty-one";
    value.body = L"body";
    qmtest::LoadTableRows<TB_TOOLTIP_STRING>({ratio, value, echelon});
    TB_ECHELON first{};
    first.key = 1;
    // Text 55 is "T55", the rank name expected in the tooltip.
    first.nameTextId = 55;
    qmtest::LoadTableRows<TB_ECHELON>({first});
    STOtherCharacterInfo r = Record();
    r.shownStats.stats = {Stat(24, 600.0f)};
    Fill(r);
    window->Open(nullptr);
    UiMovie::ClearJournal();
    Fire(movie, "onOverAnotherInfoStatus", {Value(24)});
    // The tooltip cuts the ratio to 16.66, where the status page rounds the same value to 16.67.
    EXPECT_EQ(AllArgs("SetInfoToolTip", "GameContainer"), std::vector<std::string>{"Ratio,16.66 %"});
    EXPECT_NE(window->GetState() & eDialogState_ToolTipShown, 0u);
    // Stat 0 is how the movie says that nothing is hovered; it takes the tooltip away.
    Fire(movie, "onOverAnotherInfoStatus", {Value(0)});
    EXPECT_EQ(window->GetState() & eDialogState_ToolTipShown, 0u);
    Fire(movie, "onOverAnotherInfoStatus", {Value(31)});
    EXPECT_EQ(AllArgs("SetInfoToolTip", "GameContainer").back(), "Thirty-one,body");
    Fire(movie, "onOverAnotherInfoStatus", {Value(31), Value(1)});  // two arguments: refused
    // Still the two tooltips from stats 24 and 31, so the call with an extra argument was ignored.
    EXPECT_EQ(AllArgs("SetInfoToolTip", "GameContainer").size(), 2u);
    Fire(movie, "onOverAnotherInfoEchelon");  // echelon 0 shown as 1
    EXPECT_EQ(AllArgs("SetInfoToolTip", "GameContainer").back(), "Rank,Rank T55");
    Fire(movie, "onOutAnotherInfoStatus");
    // Leaving clears both the tooltip flag and the hover flag.
    EXPECT_EQ(window->GetState() & (eDialogState_ToolTipShown | eDialogState_SlotHover), 0u);

    // Level 0 and stat 24 = 0: 0 %, not a division by zero.
    STOtherCharacterInfo zero = Record();
    // A new record without stat 24, so both parts of the ratio are 0.
    zero.level = 0;
    Fill(zero);
    Fire(movie, "onOverAnotherInfoStatus", {Value(24)});
    EXPECT_EQ(AllArgs("SetInfoToolTip", "GameContainer").back(), "Ratio,0.00 %");
}

// Categories run from 0 to 6, so 7 is the first one refused. Category 2 has no totals, and its
// tooltip must still appear.
TEST_F(AnotherInfoTest, EmblemHoversNeedACategoryZeroToSix) {
    window->Open(nullptr);
    UiMovie::ClearJournal();
    Fire(movie, "onAnotherEmblemOver", {Value(7)});
    EXPECT_EQ(window->GetState() & eDialogState_ToolTipShown, 0u);
    Fire(movie, "onAnotherEmblemOver", {Value(2)});  // no totals: 0 %
    EXPECT_NE(window->GetState() & eDialogState_ToolTipShown, 0u);
    Fire(movie, "onAnotherEmblemOut");
    EXPECT_EQ(window->GetState() & eDialogState_ToolTipShown, 0u);
}


// ---- The preview ---------------------------------------------------------------------

class AnotherInfoPreviewTest : public AnotherInfoTest {
protected:
    // The preview needs a local player and the registered plugin types. Its journal and the mouse
    // are shared between tests, so both are cleared here.
    void SetUp() override {
        AnotherInfoTest::SetUp();
        RunLoadTimeList();
        RegisterGamePluginTypes();
        me.emplace();
        (*me)->SetID(77);
        MoverPreviewComponent::ClearJournal();
        VInputManagerPC::GetMouse().Reset();
    }
    // The preview is closed while the local player still exists, before the base class takes down
    // the window and the tables.
    void TearDown() override {
        if (window) window->ClosePreview();
        me.reset();
        AnotherInfoTest::TearDown();
    }
    // Copies the preview's own journal, which is separate from the movie journal, into a vector
    // that can be compared as a whole.
    static std::vector<std::string> Preview() {
        const auto& j = MoverPreviewComponent::Journal();
        return {j.begin(), j.end()};
    }
    // Hands a mouse event straight to the window. The address of the callback tells whether it is
    // a press or a release; button 0 is the left one and 1 the right.
    void Mouse(VCallback& which, int button) {
        VInputMouseButtonDataObject data(&which, button);
        window->OnHandleCallback(&data);
    }
    // The model's id is a base plus the class, here 2 as in Record, so one class always leads to
    // the same model id.
    static constexpr std::uint32_t kModel = AnotherInfoDialog_cl::kPreviewObjectBase + 2;
    // Optional so that a test can remove the player before the window opens.
    std::optional<qmtest::ScopedLocalPlayer> me;
};

TEST_F(AnotherInfoPreviewTest, TheFillSetsThePreviewUpWithBothPrefabsAndTheModelOfTheClass) {
    // The flag is shared by all movers, so it is set to a known start and put back at the end of
    // the test.
    CMover::m_bOutlineForcedRendering = false;
    window->Open(nullptr);
    Fill(Record());
    EXPECT_TRUE(CMover::m_bOutlineForcedRendering) << "outlines are forced while a preview is up";
    // The complete setup in order: the render target, two backdrop prefabs, the first entry, the
    // model and then the light. The comparison is exact, so an added or moved step shows here.
    const std::vector<std::string> expected = {
        "Init anotherinfo_preview 438x424 screen " + std::to_string(Vision::Video::GetXRes()) + "x" +
            std::to_string(Vision::Video::GetYRes()) + " 1",
        "SpawnPrefab World/Prefabs/Mistvalen/Cashshop/Cashshop.vprefab -10000,-10000,-10000",
        "SpawnPrefab World/Prefabs/Mistvalen/Cashshop/CashShop_BG2.vprefab -10000,-10000,-10000",
        "SelectEntry 0",
        "SetPreviewMover " + std::to_string(kModel),
        "BeginLightGrid"};
    EXPECT_EQ(Preview(), expected);
    CPlayer* model = window->GetPreviewPlayer();
    ASSERT_NE(model, nullptr);
    EXPECT_EQ(model->GetID(), kModel);
    EXPECT_TRUE(model->IsVisible());
    // Marked as a preview model, which tells it apart from the players of the world.
    EXPECT_TRUE(model->IsPreviewModel());
    EXPECT_EQ(MoverPreviewComponent::GetLiveCount(), 1);
    // The bitmap is registered on the in-game panel at the first open.
    EXPECT_EQ(AllArgs("RegisterBitmapResToDialog", "GameContainer"),
              std::vector<std::string>{"42,anotherinfo_preview,438,424"});
    window->ClosePreview();
    // Closing destroys the component, but the outline flag stays set; the test has to clear it
    // itself.
    EXPECT_EQ(MoverPreviewComponent::GetLiveCount(), 0);
    EXPECT_TRUE(CMover::m_bOutlineForcedRendering) << "the release leaves the flag";
    CMover::m_bOutlineForcedRendering = false;
}

// The model is kept between two characters of one class, so whatever the first one wore must be
// taken off when the second one is shown.
TEST_F(AnotherInfoPreviewTest, TwoWindowsInARowForOneClassReuseOneModelAndRedressIt) {
    window->Open(nullptr);
    Fill(Record());
    CPlayer* first = window->GetPreviewPlayer();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(window->GetPreviewSet().count(GetEquipSlotIndex(2, 0)), 1u);  // the robe
    STOtherCharacterInfo second = Record();
    second.items.items = {Entry(3, 5, kHat, 301)};
    Fill(second);
    // The same pointer as before: no second model was made for the second record.
    EXPECT_EQ(window->GetPreviewPlayer(), first);
    EXPECT_EQ(window->GetPreviewPlayer()->GetID(), kModel);
    // The robe is gone from the set and from the model; the hat is on.
    EXPECT_EQ(window->GetPreviewSet().count(GetEquipSlotIndex(2, 0)), 0u);
    // Checked on the model as well as in the set, because removing an entry from the set does not
    // by itself undress the model.
    EXPECT_EQ(first->FindEquipItem(GetEquipSlotIndex(2, 0)), nullptr);
    ASSERT_EQ(window->GetPreviewSet().count(GetEquipSlotIndex(3, 5)), 1u);
    EXPECT_EQ(window->GetPreviewSet().at(GetEquipSlotIndex(3, 5)).itemId, kHat);
}

// Each piece of the preview set is an item of the slot its classify row's
// equip part code is worn in (part 11: slot 2), not of the row's item kind.
TEST_F(AnotherInfoPreviewTest, ThePreviewSetsItemsTakeTheSlotOfTheirEquipPartCode) {
    TB_ITEM_CLASSIFY classify{};
    classify.key = kClassify;
    // The item kind is given a value that differs from the expected slot, so reading the wrong
    // column cannot pass.
    classify.itemKind = 19;
    classify.equipSlot = 11;
    qmtest::LoadTableRows<TB_ITEM_CLASSIFY>({classify});
    window->Open(nullptr);
    Fill(Record());
    const auto& set = window->GetPreviewSet();
    const int robeSlot = GetEquipSlotIndex(2, 0);
    ASSERT_EQ(robeSlot, 2);
    ASSERT_EQ(set.count(robeSlot), 1u);
    // Part code 11 is costume position 0, and its slot index is 2.
    EXPECT_EQ(set.at(robeSlot).type, 2);
    CPlayer* model = window->GetPreviewPlayer();
    ASSERT_NE(model, nullptr);
    const CItem* robe = model->FindEquipItem(robeSlot);
    ASSERT_NE(robe, nullptr);
    EXPECT_EQ(robe->GetType(), 2);
}

TEST_F(AnotherInfoPreviewTest, TheModelWearsTheDyesAndKeepsTheRecordsLooks) {
    window->Open(nullptr);
    STOtherCharacterInfo r = Record();
    // Each word holds two looks, the low 16 bits one and the high 16 bits the other: 0x00020001 is
    // hair style 1 and colour 2.
    r.baseAppearance[0] = 0x00020001u;     // hair style 1, colour 2
    r.baseAppearance[1] = 0x00040003u;     // eyes 3, skin 4
    r.currentAppearance[0] = 0x00060005u;  // hair style 5, colour 6
    r.currentAppearance[1] = 0x00080007u;  // eyes 7, skin 8
    r.faceId = 9;
    Fill(r);
    CPlayer* model = window->GetPreviewPlayer();
    ASSERT_NE(model, nullptr);
    // Costume 0 (the robe) came with dye 40, appearance 3 (the hat) with 43.
    const CItem* robe = model->FindEquipItem(GetEquipSlotIndex(2, 0));
    ASSERT_NE(robe, nullptr);
    // Dye 40 belongs to position 0 and 43 to position 3, so the two cannot be mixed up.
    EXPECT_EQ(robe->GetDyeID(), 40u);
    const CItem* hat = model->FindEquipItem(GetEquipSlotIndex(3, 3));
    ASSERT_NE(hat, nullptr);
    EXPECT_EQ(hat->GetDyeID(), 43u);
    // The model has four words in a row: the two base looks first, then the two current ones.
    EXPECT_EQ(model->GetAppearance(0), 0x00020001u);
    EXPECT_EQ(model->GetAppearance(1), 0x00040003u);
    EXPECT_EQ(model->GetAppearance(2), 0x00060005u);
    EXPECT_EQ(model->GetAppearance(3), 0x00080007u);
    EXPECT_EQ(model->GetAppearanceFace(), 9u);
}

// An appearance costume takes the place of the costume beneath it, and of the costumes at
// positions its script row covers. Costume pieces elsewhere stay.
TEST_F(AnotherInfoPreviewTest, AppearanceCostumesHideTheCostumesOfTheirPositionsAndCoveredParts) {
    TB_ITEM_SCRIPT plain{};
    plain.key = 1;
    TB_ITEM_SCRIPT robe{};
    robe.key = 2;
    robe.coveredParts[0] = 12;
    robe.coveredParts[2] = 13;
    TB_ITEM_SCRIPT hat{};
    hat.key = 3;
    hat.coveredParts[0] = 16;  // also covers position 5
    // Replaces the script rows of SetUp, because the hat there covers nothing.
    qmtest::LoadTableRows<TB_ITEM_SCRIPT>({plain, robe, hat});
    window->Open(nullptr);
    STOtherCharacterInfo r;
    r.level = 20;
    r.charClass = 2;
    // Plain swords stand in the costume positions. Their script row covers no parts, so a missing
    // piece can only be the hat's doing.
    r.items.items = {Entry(0, 3, kSword, 1), Entry(0, 5, kSword, 2), Entry(0, 7, kSword, 3), Entry(3, 3, kHat, 4)};
    Fill(r);
    const auto& set = window->GetPreviewSet();
    ASSERT_EQ(set.count(GetEquipSlotIndex(3, 3)), 1u);
    EXPECT_EQ(set.at(GetEquipSlotIndex(3, 3)).itemId, kHat);        // the appearance item, not costume 3
    EXPECT_EQ(set.count(GetEquipSlotIndex(2, 5)), 0u);              // covered by the hat's part code
    // Position 7 is neither the hat's own nor covered by it, so it keeps its sword.
    ASSERT_EQ(set.count(GetEquipSlotIndex(2, 7)), 1u);
    EXPECT_EQ(set.at(GetEquipSlotIndex(2, 7)).itemId, kSword);
}

// The model turns by the distance the mouse moved since the last frame, with at most 18 for one
// frame. The part above the limit is lost and not saved for the next frame.
TEST_F(AnotherInfoPreviewTest, ALeftDragOfFortyPixelsInOneFrameTurnsEighteen) {
    window->Open(nullptr);
    Fill(Record());
    // A press starts a drag only while the mouse is reported over the preview area.
    Fire(movie, "onOverAnotherInfoPreviewArea", {Value(true)});
    // Set before the press, since the drag measures from where it began.
    VInputManagerPC::GetMouse().SetPosition(100.0f, 50.0f);
    Mouse(VInputCallbacks::OnMouseButtonDown, 0);
    ASSERT_TRUE(window->IsDragging());
    VInputManagerPC::GetMouse().SetPosition(140.0f, 50.0f);
    MoverPreviewComponent::ClearJournal();
    window->Update(0.016f);
    // 40 pixels of movement, held to 18.
    EXPECT_EQ(Preview(), std::vector<std::string>{"Rotate 18"});
    EXPECT_FLOAT_EQ(window->GetPreviewPlayer()->GetOrientation().x, 18.0f);
    // The entry stands at the model with 500 more on the second coordinate.
    const hkvVec3 at = window->GetPreviewPlayer()->GetPosition();
    EXPECT_FLOAT_EQ(window->GetPreviewComponent()->GetCurrentEntry()->m_vInstancePos.y, at.y + 500.0f);
    VInputManagerPC::GetMouse().SetPosition(145.0f, 50.0f);
    window->Update(0.016f);
    // From 140 to 145 is 5. Were the 22 left over from the last frame added, this would be 18
    // again.
    EXPECT_EQ(Preview().back(), "Rotate 5");
    Mouse(VInputCallbacks::OnMouseButtonUp, 0);
    EXPECT_FALSE(window->IsDragging());
    // A right press over the preview starts no drag.
    Mouse(VInputCallbacks::OnMouseButtonDown, 1);
    EXPECT_FALSE(window->IsDragging());
}

// Releasing drops the component but keeps the model and its set, so restoring can bring back the
// same view. Closing hides the model too, but also empties the set.
TEST_F(AnotherInfoPreviewTest, ReleaseAndRestoreBringTheDressedModelBackAndCloseHidesIt) {
    window->Open(nullptr);
    Fill(Record());
    CPlayer* model = window->GetPreviewPlayer();
    ASSERT_NE(model, nullptr);
    // A copy, because the window's own set may change before the comparison.
    const auto set = window->GetPreviewSet();
    window->ReleasePreview();
    EXPECT_EQ(window->GetPreviewComponent(), nullptr);
    // The model is hidden and marked, not destroyed, so the pointer stays good for the checks that
    // follow.
    EXPECT_FALSE(model->IsVisible());
    EXPECT_TRUE(model->IsStatus(0x2000));
    MoverPreviewComponent::ClearJournal();
    window->RestorePreview();
    ASSERT_NE(window->GetPreviewComponent(), nullptr);
    EXPECT_TRUE(model->IsVisible());
    EXPECT_EQ(window->GetPreviewSet(), set);
    // The same six steps as the first setup, since the new component starts with nothing.
    EXPECT_EQ(Preview().size(), 6u);  // set up again with both prefabs
    window->Close();
    EXPECT_FALSE(model->IsVisible());
    EXPECT_TRUE(model->IsStatus(0x2000));
    EXPECT_EQ(window->GetPreviewComponent(), nullptr);
    EXPECT_EQ(MoverPreviewComponent::GetLiveCount(), 0);
    EXPECT_TRUE(window->GetPreviewSet().empty());
}

// The scene is given no window: its two hooks have to find the open preview themselves and do what
// ReleasePreview and RestorePreview do.
TEST_F(AnotherInfoPreviewTest, ThePlaySceneRenderHooksReleaseAndRestoreThePreview) {
    window->Open(nullptr);
    Fill(Record());
    PlayScene scene;
    scene.ReleaseRenderTargets();
    EXPECT_EQ(window->GetPreviewComponent(), nullptr);
    EXPECT_FALSE(window->GetPreviewPlayer()->IsVisible());
    scene.RestoreRenderTargets();
    ASSERT_NE(window->GetPreviewComponent(), nullptr);
    EXPECT_TRUE(window->GetPreviewPlayer()->IsVisible());
}

TEST_F(AnotherInfoPreviewTest, WithoutALocalPlayerThePreviewShowsOnlyTheBackdrop) {
    // Removed before the window opens, so the preview is set up without a player to build a model
    // from.
    me.reset();
    window->Open(nullptr);
    Fill(Record());
    const auto lines = Preview();
    // Finding the prefix at position 0 tests for lines that start with it. The two backdrop
    // prefabs are still spawned, but no model is placed.
    EXPECT_EQ(std::count_if(lines.begin(), lines.end(), [](const std::string& l) { return l.rfind("SpawnPrefab", 0) == 0; }),
              2);
    EXPECT_EQ(std::count_if(lines.begin(), lines.end(), [](const std::string& l) { return l.rfind("SetPreviewMover", 0) == 0; }),
              0);
    EXPECT_EQ(window->GetPreviewPlayer(), nullptr);
}

// ---- The two answers -----------------------------------------------------------------

class AnotherInfoAnswerTest : public AnotherInfoTest {
protected:
    // Sends a record through the whole receive path: written into a packet, turned into bytes,
    // read back as a packet and given to the handler registered for the two command numbers. A
    // mismatch between the record's layout and the handler fails here.
    template <class Body>
    void Deliver(std::uint8_t main, std::uint8_t sub, const Body& body) {
        XPacket packet(main, sub);
        ASSERT_TRUE(Wire::WriteRecord(packet, body));
        const nettest::Bytes frame = nettest::Serialized(packet);
        XPacket view{std::span<const std::uint8_t>(frame)};
        const auto handler = PlayScene::FindReceiveFunction(MakeReceiveKey(main, sub));
        // A failed ASSERT leaves this helper but not the calling test, which goes on to its own
        // checks.
        ASSERT_NE(handler, nullptr);
        (scene.*handler)(view);
    }
    PlayScene scene;
};

TEST_F(AnotherInfoAnswerTest, TheCharacterAnswerOpensTheWindowAndFillsIt) {
    STOtherCharacterInfoAnswer answer;
    answer.info = Record();
    // A value the record itself does not have: it sits beside the record in the answer and must
    // end up as the progress of category 1.
    answer.values[1] = 3;
    Deliver(3, 117, answer);
    // Nothing opened the window in this test, so the answer did.
    ASSERT_TRUE(window->IsOpen());
    EXPECT_EQ(window->GetName(), L"Wren");
    EXPECT_EQ(window->GetProgress()[1], 3);
    // The clip is loaded already, so the fill is done at once and nothing stays owed.
    EXPECT_FALSE(window->IsFillPending());
    EXPECT_EQ(AllArgs("SetMyCharacter"), std::vector<std::string>{"Wren,2,60,,,,-1"});
    EXPECT_TRUE(uitest::LogHas("receive_eSUB_CMD_OTHER_CHARACTER_INFO"));
}

TEST_F(AnotherInfoAnswerTest, TheFriendAnswerFillsOnlyAPrimedWindowWithALevel) {
    STFriendCard card;
    card.character = Record();
    card.character.level = 0;
    // Primes the window as the friend list does; the answer alone does not supply what the fill
    // waits for.
    window->SetFromFriend(L"Wren", 2, 0);
    Deliver(25, 50, card);
    // An answer of level 0 still opens the window, but leaves it unfilled.
    ASSERT_TRUE(window->IsOpen());
    EXPECT_TRUE(Calls("SetMyCharacter").empty());
    // The same card again with a level: now the fill runs, exactly once, and the card's first
    // value becomes title 0.
    card.character.level = 44;
    card.values[0] = 7;
    Deliver(25, 50, card);
    EXPECT_EQ(window->GetTitle(0), 7u);
    EXPECT_EQ(Calls("SetMyCharacter").size(), 1u);
}

TEST_F(AnotherInfoAnswerTest, ADeadLocalPlayerIgnoresTheCharacterAnswer) {
    qmtest::ScopedLocalPlayer me;
    // Status 2 makes the player dead. The handler must then stop before it touches the window, so
    // the name stays empty as well.
    me->SetStatus(2);
    STOtherCharacterInfoAnswer answer;
    answer.info = Record();
    Deliver(3, 117, answer);
    EXPECT_FALSE(window->IsOpen());
    EXPECT_TRUE(window->GetName().empty());
}

}  // namespace
}  // namespace anotherinfotest

}  // namespace another_info_dialog_test
