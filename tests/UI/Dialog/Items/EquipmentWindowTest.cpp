// The equipment window over its slot model, the movie journal, the bytes a
// loopback server receives and the appearance journal of the local player:
// the part maps and positions, the sums, the usability checks, the first and
// later openings, the context menu, the limit effects, the drop and unequip
// requests with their refusals, covered costume copies, durability and the
// equalizer window.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "GameObject/MyPlayer/CMyPlayer.h"
#include "GamePlugin/AppearanceJournal.h"
#include "GamePlugin/CDebugLog.h"
#include "LoopbackServer.h"
#include "Manager/CHelperManager.h"
#include "Table/Rows/ItemRules.h"
#include "Table/Rows/TB_BROACH_SET.h"
#include "Manager/CMyBroachManager.h"
#include "Manager/CSharePointManager.h"
#include "Network/CPacketParser.h"
#include "Network/NetworkTestUtil.h"
#include "Network/XPacket.h"
#include "Network/Commands/CommandIds.h"
#include "Support/LocalPlayer.h"
#include "Support/ParserSocket.h"
#include "Support/ScopedWorldType.h"
#include "Support/TableRows.h"
#include "Engine/VInputCallbacks.h"
#include "Engine/VInputManager.h"
#include "Engine/VLiveObjects.h"
#include "GamePlugin/GamePlugin.h"
#include "Scene/PlayScene.h"
#include "Scene/WorldResourceHandler.h"
#include "System/LoadTimeObjects.h"
#include "Table/Rows/TB_APPEARANCE.h"
#include "Table/Rows/TB_CHARACTER_INFO.h"
#include "Table/Rows/TB_BUFF.h"
#include "Table/Rows/TB_DISTRICT.h"
#include "Table/Rows/TB_EQUALIZER_INFO.h"
#include "Table/Rows/TB_ITEM.h"
#include "GamePlugin/CItem.h"
#include "Table/Rows/TB_ITEM_CLASSIFY.h"
#include "Table/Rows/TB_ITEM_COSTUMESET.h"
#include "Table/Rows/TB_ITEM_SCRIPT.h"
#include "Table/Rows/TB_ITEM_SETITEM.h"
#include "Table/Rows/TB_WIN_POSE.h"
#include "Table/Rows/TB_ITEM_REPAIR.h"
#include "Table/Rows/TB_UI_POPUP.h"
#include "Table/Rows/TB_UI_STRING.h"
#include "Table/Rows/TB_VOICERING.h"
#include "Support/CardBookRows.h"
#include "UI/Dialog/Cards/AkashicRecordBookDialog_cl.h"
#include "UI/Dialog/Community/ChattingDialog_cl.h"
#include "UI/Dialog/Items/EqualizerDialog_cl.h"
#include "UI/Dialog/Items/EquipmentDialog_cl.h"
#include "UI/Dialog/Items/InventoryDialog_cl.h"
#include "UI/Dialog/System/MessageBoxDialog_cl.h"
#include "UI/Framework/MoverPreviewComponent.h"
#include "UI/Framework/UIManager.h"
#include "UI/InGame/InGamePanel_cl.h"
#include "UI/Framework/UIPanelLookup.h"
#include "UI/UITestSupport.h"
#include "UiMovie/UiMovieJournal.h"
#include "UiMovie/VScaleformManager.h"
#include "Scene/WorldFlags.h"

namespace equipment_window_test {

using Bytes = std::vector<std::uint8_t>;
using Scaleform::GFx::Value;

// Item ids of the fixture's rows: the classify row has the same key.
constexpr std::int32_t kSword = 5001;      // part 1, classify type 1
// Each of these ids is used as the key in the item, classify and script tables, so a test that
// reloads one table for an id must keep that key. The tests name slots by list and index, and the
// part decides the index: costume parts 12, 13 and 14 sit at indices 1, 2 and 3, the ring of part
// 141 at gear index 4, the bracelet of part 151 at gear index 6.
constexpr std::int32_t kRing = 5002;       // part 141
constexpr std::int32_t kTop = 5003;        // part 12 (costume index 1)
constexpr std::int32_t kLayerOnly = 5004;  // part 13, costume kind 3
constexpr std::int32_t kTwoPart = 5005;    // part 14, covers part 15
constexpr std::int32_t kBracelet = 5006;   // part 151, durability 100

// Gives the record the same durability of 100 that ItemRow sets as the maximum, so a fresh piece
// counts as undamaged. The serial is what the durability, brooch and owner lookups go by, which is
// why the tests give two pieces of one id different serials.
STItemInfo Item(std::int32_t id, std::int64_t serial) {
    STItemInfo item;
    item.itemId = id;
    item.serial = serial;
    item.count = 1;
    item.durability = 100;
    return item;
}

// Points the classify and script links back at the item's own key, so one id resolves through all
// three tables. Fields not named here stay zero: no level, no class, no set and no bind rule, and
// a test sets just the one it checks.
TB_ITEM ItemRow(std::uint32_t key, std::uint8_t costumeKind = 0) {
    TB_ITEM r{};
    r.key = key;
    r.classifyId = key;
    r.scriptId = key;  // the script row
    r.serviceKind = costumeKind;
    r.maxDurability = 100;  // maximum durability
    return r;
}

// Type 1 is the default because CheckEquipRequirement lets it through. The flags hold two groups
// of bits that both have to be met: the usability test shows 0x04 alone refused without a box and
// 0x01 alone refused with box 18302, so 0x0F keeps the place out of the way of the other tests.
TB_ITEM_CLASSIFY ClassifyRow(std::uint32_t key, std::uint8_t part, std::uint8_t type = 1) {
    TB_ITEM_CLASSIFY r{};
    r.key = key;
    r.equipSlot = part;
    r.useType = type;
    r.placeFlags = 0x0F;  // every place and status
    return r;
}

TB_ITEM_SCRIPT ScriptRow(std::uint32_t key, std::uint8_t covered = 0) {
    TB_ITEM_SCRIPT r{};
    r.key = key;
    r.iconName = L"icon" + std::to_wstring(key);
    // Only the first code is set. The others stay 0 from the initialisation, and 0 ends the list,
    // so the default argument describes a costume that covers nothing and 15 one that fills a
    // single further slot.
    r.coveredParts[0] = covered;
    return r;
}

// Turns a movie argument into text so that a whole call can be compared as one string. A number
// loses its fraction on the way, so 438.0 reads "438". Text is narrowed character by character,
// which keeps ASCII only, and so the fixture's texts and icon names stay within it.
std::string Show(const Value& v) {
    if (v.IsBool()) return v.GetBool() ? "true" : "false";
    if (v.IsNumeric()) return std::to_string(static_cast<long long>(v.GetNumber()));
    std::string out;
    for (wchar_t c : v.GetStringW()) out += static_cast<char>(c);
    return out;
}

class EquipmentWindow : public uitest::UIManagerTest {
protected:
    // Runs in a fixed order: tables, the local player, the panel and its movie, the dialogs, the
    // connection, and last the clearing of the journals, so that no call made while loading turns
    // up in a test's expectations. A fatal assertion here leaves the later pointers null and skips
    // the test body, but TearDown still runs.
    void SetUp() override {
        UIManagerTest::SetUp();
        std::vector<TB_ITEM> items{ItemRow(kSword), ItemRow(kRing), ItemRow(kTop), ItemRow(kLayerOnly, 3),
                                   ItemRow(kTwoPart), ItemRow(kBracelet)};
        qmtest::LoadTableRows<TB_ITEM>(items);
        qmtest::LoadTableRows<TB_ITEM_CLASSIFY>({ClassifyRow(kSword, 1), ClassifyRow(kRing, 141),
                                                 ClassifyRow(kTop, 12), ClassifyRow(kLayerOnly, 13),
                                                 ClassifyRow(kTwoPart, 14), ClassifyRow(kBracelet, 151)});
        qmtest::LoadTableRows<TB_ITEM_SCRIPT>({ScriptRow(kSword), ScriptRow(kRing), ScriptRow(kTop),
                                               ScriptRow(kLayerOnly), ScriptRow(kTwoPart, 15),
                                               ScriptRow(kBracelet)});
        std::vector<TB_UI_STRING> texts;
        // A text is its own row number behind a T, so an expected value such as "T409" names the
        // row that was read. A text row missing from this list cannot be mistaken for a present
        // one.
        for (std::uint32_t id : {409u, 414u, 418u, 419u, 49501u, 18264u, 406u, 52042u, 52030u, 55018u,
                                 1538u, 1539u, 7001u, 7002u, 7003u, 21052u})
            texts.push_back(uitest::TextRow(id, L"T" + std::to_wstring(id)));
        // The one text here with a placeholder, so it does not follow the T pattern of the loop
        // above.
        texts.push_back(uitest::TextRow(1530, L"rating {0}"));
        std::vector<TB_UI_POPUP> popups;
        for (std::uint16_t id : {52601, 21042, 18302, 2160, 29117, 18080, 52095}) {
            TB_UI_POPUP popup{};
            popup.key = id;
            popups.push_back(popup);
        }
        // The ids above are listed without regard to their order, and the rows go into the table
        // by ascending key: here 2160 comes first and 52601 last. The text rows below are sorted
        // the same way, since 55018 stands in front of 1538 and 7001.
        std::sort(popups.begin(), popups.end(), [](const auto& a, const auto& b) { return a.key < b.key; });
        qmtest::LoadTableRows<TB_UI_POPUP>(popups);
        std::sort(texts.begin(), texts.end(), [](const auto& a, const auto& b) { return a.key < b.key; });
        qmtest::LoadTableRows<TB_UI_STRING>(texts);
        // The player has to exist before the panel and the dialogs are fetched. The values set
        // next are what later numbers refer to: id 77 opens every "EquipChange 77" line, level 30
        // is the border of the level checks, and class 2 selects win motions and appearances.
        me.emplace();
        (*me)->SetID(77);
        (*me)->SetLevel(30);
        (*me)->SetClass(2);
        panel = GetInGamePanel();
        ASSERT_NE(panel, nullptr);
        UIManager::SetCurrentPanel(panel);
        movie = VScaleformManager::GlobalManager().GetMovie("GUI\\GameContainer.gfx");
        ASSERT_NE(movie, nullptr);
        root = UiMovie::Root(movie);
        // The container clip is reported first because the other clips hang below the same root.
        // Each load call carries exactly one clip; a further argument makes the equipment window
        // ignore the call, as a test below shows.
        Fire(movie, "onLoadGameContainer", {root});
        Fire(movie, "onLoadIconManager", {UiMovie::AddClip(root, "IconManager")});
        Fire(movie, "onLoadChatting", {UiMovie::AddClip(root, "chatting")});
        Fire(movie, "onLoadEquip", {UiMovie::AddClip(root, "EquipRoot")});
        equipment = panel->GetDialogAs<EquipmentDialog_cl>(EquipmentDialog_cl::kWindowIndex);
        inventory = panel->GetDialogAs<InventoryDialog_cl>(InventoryDialog_cl::kWindowIndex);
        ASSERT_TRUE(equipment && inventory);
        // The server must be listening before the parser's socket connects to it. From here on
        // every request a dialog sends ends up as a frame the Take helpers can read.
        ASSERT_TRUE(server.Start());
        ASSERT_TRUE(qmtest::ConnectParserSocket(server));
        // Both globals describe the map the player is on and outlive a test. The tests below set
        // the first to 1 and tell a dungeon from a town by the second, with 1 for the dungeon and
        // 6 for the town.
        g_bInMaze = 0, g_nCurrentMazeKind = 0;
        UiMovie::ClearJournal();
        AppearanceJournal::Enable(true);
        AppearanceJournal::Clear();
        CHelperManager::GetInstance().ClearAskedHelpPopups();
    }
    void TearDown() override {
        // The pointer is null when SetUp stopped early, and also after the tests that destroy the
        // panel themselves. The window is closed before its slots are emptied, while the tables
        // and the player it may still read are there.
        if (equipment) {
            if (equipment->IsOpen()) equipment->Close();
            equipment->ResetSlots();
        }
        g_bInMaze = 0, g_nCurrentMazeKind = 0;
        CPacketParser::GetInstance().m_iWorldEntered = 0;
        // A box left open would stay in the list of open ids, which the usability tests compare as
        // a whole.
        if (MessageBoxDialog_cl* box = UIManager::GetInstance().GetMessageBox())
            for (int id : box->GetOpenBoxIds()) box->RemoveIfOpen(id);
        qmtest::ResetParserSocket();
        server.Stop();
        // Empties not only the tables SetUp filled but also those that single tests load, such as
        // the win poses, set items, buffs and equalizers, so a test that ends at a failed
        // assertion leaves no rows behind. Districts, repair factors, costume sets and brooch sets
        // are not in this list: the tests that load them empty them at their own end.
        qmtest::LoadTableRows<TB_ITEM>({});
        qmtest::LoadTableRows<TB_WIN_POSE>({});
        qmtest::LoadTableRows<TB_ITEM_CLASSIFY>({});
        qmtest::LoadTableRows<TB_ITEM_SCRIPT>({});
        qmtest::LoadTableRows<TB_ITEM_SETITEM>({});
        qmtest::LoadTableRows<TB_BUFF>({});
        qmtest::LoadTableRows<TB_VOICERING>({});
        qmtest::LoadTableRows<TB_EQUALIZER_INFO>({});
        qmtest::LoadTableRows<TB_UI_STRING>({});
        qmtest::LoadTableRows<TB_UI_POPUP>({});
        AppearanceJournal::Enable(false);
        // The player goes before the base fixture is torn down, the reverse of the order in SetUp.
        me.reset();
        UIManagerTest::TearDown();
    }
    // The item-move requests (8, 2) the server got since the last call: the
    // two places as (container, item id, index) each.
    struct MoveSeen {
        int fromType, fromId, fromSlot, toType, toId, toSlot;
        // Lets EXPECT_EQ compare whole vectors of moves, so the number of requests and their order
        // are checked together with the fields.
        bool operator==(const MoveSeen&) const = default;
    };
    // Waits until the server holds the expected number of new frames, then decodes those that are
    // item moves. With 0 it does the opposite and waits a short while for a frame that must not
    // come, so every "nothing was sent" check costs that time. Frames are counted whatever their
    // command is: with 2 frames seen and 1 expected, it waits for the third.
    std::vector<MoveSeen> TakeMoves(std::size_t expected) {
        if (expected > 0) EXPECT_TRUE(server.WaitForFrames(seen + expected, 5000));
        else EXPECT_FALSE(server.WaitForFrames(seen + 1, 200));
        std::vector<MoveSeen> out;
        const auto frames = server.GetFrames();
        // Reads four bytes with the lowest first, so the sword's id 5001 arrives as 0x89, 0x13, 0,
        // 0. Each place takes seven bytes: one for the container, four for the item id and two for
        // the index. Two places behind the two command bytes make 16, the size the loop demands
        // before it reads up to byte 15.
        auto u32 = [](const Bytes& b, std::size_t at) {
            return static_cast<int>(b[at] | b[at + 1] << 8 | b[at + 2] << 16 | b[at + 3] << 24);
        };
        for (std::size_t i = seen; i < frames.size(); ++i) {
            const Bytes& b = frames[i].body;
            if (b.size() >= 16 && b[0] == 8 && b[1] == 2)
                out.push_back({b[2], u32(b, 3), b[7] | b[8] << 8, b[9], u32(b, 10), b[14] | b[15] << 8});
        }
        // Moves past every frame received, including those of other commands. A request that one
        // Take call skipped is therefore gone for the next, and a test has to ask for its requests
        // in the order they were sent.
        seen = frames.size();
        return out;
    }
    // Works like TakeMoves for any other command pair and shares its counter. The two command
    // bytes are cut off, so the result starts with the first byte of the payload and can be
    // compared as it stands.
    std::vector<Bytes> TakeBodies(std::uint8_t main, std::uint8_t sub, std::size_t expected) {
        if (expected > 0) EXPECT_TRUE(server.WaitForFrames(seen + expected, 5000));
        else EXPECT_FALSE(server.WaitForFrames(seen + 1, 200));
        std::vector<Bytes> out;
        const auto frames = server.GetFrames();
        for (std::size_t i = seen; i < frames.size(); ++i)
            if (frames[i].body.size() >= 2 && frames[i].body[0] == main && frames[i].body[1] == sub)
                out.push_back(Bytes(frames[i].body.begin() + 2, frames[i].body.end()));
        seen = frames.size();
        return out;
    }
    // Gives one line per call of the movie function, with the arguments joined by commas, so
    // "T409,3,false" is a call with three arguments. An empty text leaves two commas side by side
    // or a trailing one. Nothing is removed from the journal, so a test clears it before the step
    // whose calls it wants to see alone.
    static std::vector<std::string> Args(const char* function) {
        std::vector<std::string> out;
        for (const UiMovie::JournalEntry& e : UiMovie::Find(UiMovie::EntryKind::Invoke, nullptr, function)) {
            std::string line;
            for (std::size_t i = 0; i < e.args.size(); ++i) line += (i ? "," : "") + Show(e.args[i]);
            out.push_back(line);
        }
        return out;
    }
    // Answers an empty list when the chat dialog is not found. Lines stay in the chat over a whole
    // test, so a check after several refusals compares everything written so far or the growth of
    // the list.
    std::vector<std::wstring> ChatTexts() const {
        std::vector<std::wstring> out;
        if (auto* chat = FindInGameDialog<ChattingDialog_cl>())
            for (const auto& line : chat->GetLines()) out.push_back(line.text);
        return out;
    }
    // An inventory slot widget holding the item, in container `bag`.
    static VUserInterfaceItem Dragged(const STItemInfo& item, int bag, int index) {
        // The container and index given here become the source of the move request the server
        // receives. The check on Init is a non-fatal one, since the fatal kind returns without a
        // value and would not compile in a function that returns the widget.
        VUserInterfaceItem slot;
        EXPECT_TRUE(slot.Init(0, index, index, item, bag, true));
        return slot;
    }

    // Held as an optional so that the player begins after the tables are loaded and ends before
    // the base fixture's tear-down, not with the fixture object.
    std::optional<qmtest::ScopedLocalPlayer> me;
    InGamePanel_cl* panel = nullptr;
    VScaleformMovieInstance* movie = nullptr;
    Value root;
    // Belongs to the panel, as does the inventory below. A test that destroys the panel must set
    // both to null first, or TearDown would call into a deleted dialog.
    EquipmentDialog_cl* equipment = nullptr;
    InventoryDialog_cl* inventory = nullptr;
    qmloop::LoopbackServer server;
    // The number of server frames the two Take functions have gone through already; both read from
    // here and move it on.
    std::size_t seen = 0;
};

// ---- slot model --------------------------------------------------------------------------

TEST(EquipmentSlotModel, TheNumberingsAndPartMapsAnswerByTable) {
    struct SlotCase {
        int list, index, character;
    };
    // An answer of 255 stands for no slot on the character. Lists 2 and 3 are the two costume
    // layers and lead to the same character slots, which is why only one of two pieces at the same
    // index can be worn. The cases fit index + 2 up to index 9 and index + 4 from index 10: 9
    // gives 11, 10 gives 14 and 13 gives 17, so 12 and 13 are left free.
    for (const SlotCase& c : {SlotCase{0, 2, 255}, {3, 13, 17}, {1, 0, 255}, {0, 0, 0}, {0, 1, 1}, {2, 0, 2},
                              {2, 9, 11}, {2, 10, 14}, {3, 14, 255}})
        EXPECT_EQ(GetEquipSlotIndex(c.list, c.index), c.character) << c.list << "," << c.index;
    struct PositionCase {
        int position;
        bool valid;
        int list, index, part;
    };
    // Positions are the numbers the movie uses. 0 to 19 are gear, 20 to 33 the first costume layer
    // and 34 to 47 the second, so 24 is index 4 of list 2 and 36 is index 2 of list 3. Gear does
    // not run straight through: position 6 is index 2 and position 2 is index 6. At 48 the call
    // fails and both outputs still hold -1.
    for (const PositionCase& c : {PositionCase{6, true, 0, 2, 131}, {2, true, 0, 6, 151}, {19, true, 0, 19, 0},
                                  {20, true, 2, 0, 11}, {47, true, 3, 13, 24}, {48, false, -1, -1, 0}}) {
        int list = -1, index = -1;
        EXPECT_EQ(EquipmentDialog_cl::PositionToSlot(c.position, list, index), c.valid) << c.position;
        EXPECT_EQ(list, c.list) << c.position;
        EXPECT_EQ(index, c.index) << c.position;
        if (c.valid) EXPECT_EQ(EquipmentDialog_cl::GetPartByIndex(list, index), c.part) << c.position;
    }
    struct PartCase {
        int part;
        bool second;
        int costume, gear;
    };
    // Parts 11 to 24 lead to costume indices 0 to 13 in either layer, and gear parts have a
    // numbering of their own, with -1 for a part the asked side does not have. Part 25 has
    // neither. When the second layer is asked, the gear lookup is left out and both sides of the
    // comparison get -1, so only the costume index counts.
    for (const PartCase& c : {PartCase{24, true, 13, -1}, {1, false, -1, 0}, {141, false, -1, 4}, {11, false, 0, -1},
                              {11, true, 0, -1}, {109, false, -1, 18}, {25, false, -1, -1}})
        EXPECT_EQ(std::pair(EquipmentDialog_cl::GetCostumeIndexByPart(c.part, c.second),
                            c.second ? -1 : EquipmentDialog_cl::GetGearIndexByPart(c.part)),
                  std::pair(c.costume, c.second ? -1 : c.gear))
            << c.part;
    EXPECT_EQ(EquipmentDialog_cl::ContainerToList(0), 2);
    EXPECT_EQ(EquipmentDialog_cl::ContainerToList(1), 0);
    EXPECT_EQ(EquipmentDialog_cl::ContainerToList(3), 3);
    // The two conversions do not mirror each other for gear: container 1 gives list 0, while list
    // 1 also answers container 1. Only the costume layers go back and forth without loss, with
    // container 0 as list 2 and container 3 as list 3.
    EXPECT_EQ(EquipmentDialog_cl::ListToContainer(2), 0);
    EXPECT_EQ(EquipmentDialog_cl::ListToContainer(1), 1);
    EXPECT_TRUE(EquipmentDialog_cl::IsSecondCostumePart(15));
    EXPECT_FALSE(EquipmentDialog_cl::IsSecondCostumePart(1));
}

TEST_F(EquipmentWindow, FindItemSlotTakesTheSecondRingSlotAndTheSumsSkipAnIndex) {
    // Part 141 maps to gear index 4, which stays empty here. The ring at index 5 must still be
    // found, so the lookup cannot end at the first slot of the part.
    ASSERT_TRUE(equipment->SetItem(1, 5, Item(kRing, 905)));
    ASSERT_NE(equipment->FindItemSlot(141, false), nullptr);
    EXPECT_EQ(equipment->FindItemSlot(141, false)->serial, 905);
    EXPECT_EQ(equipment->FindItemSlot(141, true), nullptr);

    // Set thresholds 2, 4, 0, 0, 0: three pieces give tier 0 only, four tier 1.
    TB_ITEM_SETITEM set{};
    set.key = 80;
    set.tierPieces[0] = 2, set.tierPieces[1] = 4;
    set.effect1Present[0] = 1, set.effect1Stat[0] = 33, set.effect1Value[0] = 5.0f;   // tier 0: stat 33 +5
    set.effect1Present[1] = 1, set.effect1Stat[1] = 33, set.effect1Value[1] = 11.0f;  // tier 1: stat 33 +11
    qmtest::LoadTableRows<TB_ITEM_SETITEM>({set});
    std::vector<TB_ITEM> rows{ItemRow(kSword), ItemRow(kRing), ItemRow(kTop), ItemRow(kLayerOnly, 3),
                              ItemRow(kTwoPart), ItemRow(kBracelet)};
    // Every row joins set 80 and carries the same option, so the sums depend only on how many
    // slots are filled.
    for (TB_ITEM& row : rows) {
        row.setItemId = 80;  // the set
        row.optionKind[0] = 1, row.optionId[0] = 33, row.optionValue[0] = 2;  // own option: stat 33 +2
    }
    qmtest::LoadTableRows<TB_ITEM>(rows);
    equipment->SetItem(1, 0, Item(kSword, 900));
    equipment->SetItem(1, 6, Item(kBracelet, 906));
    // Counted are the ring at index 5, the sword at 0 and the bracelet at 6. Three reaches the
    // threshold of 2 but not that of 4. The second ring below makes four although its id is worn
    // already, and the answer becomes 11, not 16: the higher tier replaces the lower one.
    EXPECT_FLOAT_EQ(equipment->SumSetBonus(33), 5.0f);  // three pieces
    equipment->SetItem(1, 4, Item(kRing, 904));
    EXPECT_FLOAT_EQ(equipment->SumSetBonus(33), 11.0f);  // four pieces
    EXPECT_FLOAT_EQ(equipment->SumSetBonus(34), 0.0f);

    // A second sword at index 1 brings the filled gear slots to five: 0, 1, 4, 5 and 6. The total
    // is 5 * 2 from the rows plus 7 from this record, 17; leaving out index 1 takes away its 2 and
    // its 7 and leaves 8.
    STItemInfo withOption = Item(kSword, 901);
    withOption.options[0] = {33, 7};
    equipment->SetItem(1, 1, withOption);
    // Five records with the row option 2, one with its own 7.
    EXPECT_EQ(equipment->SumOptionStat(33, -1), 5 * 2 + 7);
    // Skipping gear index 1 skips its row option and its own option.
    EXPECT_EQ(equipment->SumOptionStat(33, 1), 4 * 2);

    // Full durability costs nothing even with factors set.
    TB_ITEM_REPAIR repair{};
    repair.key = 0;
    repair.part1ShopFactors[0] = repair.part1ShopFactors[1] = repair.part1ShopFactors[2] = repair.part1ToolFactors[0] = repair.part1ToolFactors[1] = repair.part1ToolFactors[2] = 3.0f;
    qmtest::LoadTableRows<TB_ITEM_REPAIR>({repair});
    EXPECT_EQ(equipment->ComputeRepairCost(true), 0);
    qmtest::LoadTableRows<TB_ITEM_REPAIR>({});
}

// ---- usability checks ----------------------------------------------------------------------

TEST_F(EquipmentWindow, ThePanelsResetPassEmptiesTheLists) {
    equipment->Open(nullptr);
    equipment->SetItem(1, 0, Item(kSword, 900));
    ASSERT_NE(equipment->GetListRecord(0, 0), nullptr);
    // The reset goes through the panel, not through the window's own ResetSlots, to show that the
    // equipment window takes part in the pass over all dialogs. Container 1 is read back as list
    // 0.
    panel->ResetDialogContents();
    EXPECT_EQ(equipment->GetListRecord(0, 0), nullptr);
}

TEST_F(EquipmentWindow, TheUsabilityChecksRefuseInTheirOrder) {
    struct CheckCase {
        const char* name;
        std::uint8_t type;      // classify type
        std::uint16_t level;    // required level
        std::uint8_t place;     // allowed-place bits
        std::uint16_t linkKind;
        std::uint32_t linkId;
        std::uint8_t useClass;
        bool passes;
        std::vector<int> boxes;  // message boxes shown
    };
    TB_BUFF potion{};
    potion.key = 300;
    // Linked to the items by its key through the row's use value. Both gauges are filled to their
    // maximum below, since a potion is refused only when neither of its two stats has anything
    // left to restore.
    potion.statId1 = 13, potion.statId2 = 17;  // health and second gauge
    qmtest::LoadTableRows<TB_BUFF>({potion});
    (*me)->SetGauge(0, 100, 100);
    (*me)->SetGauge(1, 50, 50);
    (*me)->AddOwned(CMyPlayer::eOwned_SocialMotion, 44);
    // Win motions 71 and 72 of the player's class, 71 owned.
    TB_WIN_POSE pose71{}, pose72{};
    pose71.key = 71, pose72.key = 72;
    pose71.classNumber = pose72.classNumber = static_cast<std::uint8_t>((*me)->GetClass());
    qmtest::LoadTableRows<TB_WIN_POSE>({pose71, pose72});
    (*me)->SetWinMotionList({{71u, 0u}});
    // The player is level 30, and type 126 turns the level rule round: it is refused at 30 and
    // passes while the required 31 is not reached, where type 50 is refused at 31. For the motion
    // items, type 129 needs link kind 27 and refuses the owned 44 with a box, but any other link
    // kind without one. Type 138 gives the same box for an owned pose and for an id that is no
    // pose of the class.
    const std::vector<CheckCase> cases = {
        {"type 126 at the level", 126, 30, 0x0F, 0, 0, 0, false, {52601}},
        {"type 126 below it", 126, 31, 0x0F, 0, 0, 0, true, {}},
        {"other type below", 50, 31, 0x0F, 0, 0, 0, false, {21042}},
        {"status bits only", 50, 1, 0x04, 0, 0, 0, false, {}},
        {"a place bit without status", 50, 1, 0x01, 0, 0, 0, false, {18302}},
        {"use class 2 without buff row", 11, 1, 0x0F, 0, 999, 2, true, {}},
        {"type 137 without its row", 137, 1, 0x0F, 33, 5, 0, true, {}},
        {"type 129 without link kind 27", 129, 1, 0x0F, 26, 44, 0, false, {}},
        {"type 129 owned", 129, 1, 0x0F, 27, 44, 0, false, {2160}},
        {"type 129 new", 129, 1, 0x0F, 27, 45, 0, true, {}},
        {"type 138 owned", 138, 1, 0x0F, 34, 71, 0, false, {52095}},
        {"type 138 not owned", 138, 1, 0x0F, 34, 72, 0, true, {}},
        {"type 138 of no win motion of the class", 138, 1, 0x0F, 34, 99, 0, false, {52095}},
    };
    for (const CheckCase& c : cases) {
        TB_ITEM row = ItemRow(7000);
        row.requiredLevel = c.level, row.restriction = c.useClass, row.useKind = c.linkKind, row.useValue = c.linkId;
        TB_ITEM_CLASSIFY classify = ClassifyRow(7000, 0, c.type);
        classify.placeFlags = c.place;
        // The tables are replaced before the slot is built, so the widget and the check both work
        // on the rows of this case. One id serves for all cases, because each load takes the place
        // of the last.
        qmtest::LoadTableRows<TB_ITEM>({row});
        qmtest::LoadTableRows<TB_ITEM_CLASSIFY>({classify});
        qmtest::LoadTableRows<TB_ITEM_SCRIPT>({ScriptRow(7000)});
        VUserInterfaceItem slot = Dragged(Item(7000, 1), 2, 0);
        MessageBoxDialog_cl* box = UIManager::GetInstance().GetMessageBox();
        ASSERT_NE(box, nullptr);
        // The open boxes are compared as a complete list, so the box of the case before has to go
        // first. Without this the second case would still find 52601.
        for (int id : box->GetOpenBoxIds()) box->RemoveIfOpen(id);
        EXPECT_EQ(inventory->CheckItemUsable(slot, true), c.passes) << c.name;
        EXPECT_EQ(box->GetOpenBoxIds(), c.boxes) << c.name;
    }
    // The potion at full health and full second gauge: the chat line of
    // 21052, written with show false as well; at full health only it passes.
    TB_ITEM row = ItemRow(7000);
    // Use value 300 is the key of the potion row. With health at 100 of 100 and the second gauge
    // at 50 of 50 the item is refused; lowering the second gauge to 10 alone is enough to let it
    // pass.
    row.useValue = 300;
    qmtest::LoadTableRows<TB_ITEM>({row});
    qmtest::LoadTableRows<TB_ITEM_CLASSIFY>({ClassifyRow(7000, 0, 11)});
    VUserInterfaceItem slot = Dragged(Item(7000, 1), 2, 0);
    // The cases above may have written chat lines of their own, so the check is on one line more
    // than before and on the text of the last one.
    const std::size_t before = ChatTexts().size();
    EXPECT_FALSE(inventory->CheckItemUsable(slot, false));
    ASSERT_EQ(ChatTexts().size(), before + 1);
    EXPECT_EQ(ChatTexts().back(), L"T21052");
    (*me)->SetGauge(1, 10, 50);
    EXPECT_TRUE(inventory->CheckItemUsable(slot, false));
    // A missing buff row without use class 2 refuses with its log line.
    qmtest::LoadTableRows<TB_BUFF>({});
    CDebugLog::ClearAll();
    // The item row still points at buff 300, and its use class is 0, unlike the case above that
    // passed with class 2 and the unknown buff 999.
    EXPECT_FALSE(inventory->CheckItemUsable(slot, true));
}

TEST_F(EquipmentWindow, ShareAndPlaceItemsFollowThePointsThePlaceAndTheDistrict) {
    qmtest::ScopedWorldType world(0);
    constexpr std::int16_t kHere = 30007;
    // This id is used in three ways below: as the map the player is on, as the link id of the item
    // that leads to that very map, and as the key of the district row.
    g_pWorldResourceHandler->SetCurrentWorldId(kHere);
    CSharePointManager& points = CSharePointManager::GetInstance();
    struct PlaceCase {
        const char* name;
        std::uint8_t type;
        std::uint16_t linkKind;
        std::uint32_t linkId;
        std::int32_t sharePoint;  // the count of share point 21013
        std::int64_t furniture;   // the used furniture's serial, -1 none
        bool furnitureFlag;
        int restriction;  // the district row's place-item byte, -1 no row
        bool passes;
        std::vector<int> boxes;
    };
    // Type 97 looks only at the share points. Type 110 is refused for the map the player stands on
    // and while furniture is in use, where serial 0 counts as a piece of furniture and only -1
    // means none. After that the link kind matters: kind 12 passes without a district row, kinds
    // 11 and 23 need one. A missing row refuses without a box, a restriction of 2 with box 18302,
    // and a restriction of 1 lets the item pass.
    const std::vector<PlaceCase> cases = {
        {"97, every share point at 0", 97, 0, 0, 0, -1, false, 0, false, {18080}},
        {"97, one share point above 0", 97, 0, 0, 2, -1, false, 0, true, {}},
        {"110 for the map the player is on", 110, 12, kHere, 0, -1, false, 0, false, {18302}},
        {"110 on furniture of serial 0", 110, 12, 5, 0, 0, false, 0, false, {18302}},
        {"110 with the furniture-use flag", 110, 12, 5, 0, -1, true, 0, false, {18302}},
        {"110 of a district link needs no district row", 110, 12, 5, 0, -1, false, -1, true, {}},
        {"110 of a maze link without a district row", 110, 11, 5, 0, -1, false, -1, false, {}},
        {"110 in a district refusing place items", 110, 23, 5, 0, -1, false, 2, false, {18302}},
        {"110 in a district allowing them", 110, 11, 5, 0, -1, false, 1, true, {}},
    };
    for (const PlaceCase& c : cases) {
        // The share points live in a singleton, so the 2 of one case would still be there in the
        // next. The first entry has a count of 0 and an extra count of 4 in every case, and the
        // case with share point 0 is refused all the same.
        points.ClearEnterLimits();
        points.UpsertEnterLimit({21011, 0, 4});  // the extra count does not count
        points.UpsertEnterLimit({21013, c.sharePoint, 0});
        (*me)->SetFurnitureObjectID(c.furniture);
        (*me)->SetFurnitureInUse(c.furnitureFlag);
        std::vector<TB_DISTRICT> districts;
        // A negative value leaves the list empty, and the load below then removes the row of the
        // case before. That is how a map without a district row is made.
        if (c.restriction >= 0) {
            TB_DISTRICT district{};
            district.key = kHere;
            district.placeItemRestriction = static_cast<std::uint8_t>(c.restriction);
            districts.push_back(district);
        }
        qmtest::LoadTableRows<TB_DISTRICT>(districts);
        TB_ITEM row = ItemRow(7000);
        row.useKind = c.linkKind, row.useValue = c.linkId;
        TB_ITEM_CLASSIFY classify = ClassifyRow(7000, 0, c.type);
        classify.placeFlags = 0x0F;
        qmtest::LoadTableRows<TB_ITEM>({row});
        qmtest::LoadTableRows<TB_ITEM_CLASSIFY>({classify});
        qmtest::LoadTableRows<TB_ITEM_SCRIPT>({ScriptRow(7000)});
        VUserInterfaceItem slot = Dragged(Item(7000, 1), 2, 0);
        MessageBoxDialog_cl* box = UIManager::GetInstance().GetMessageBox();
        ASSERT_NE(box, nullptr);
        for (int id : box->GetOpenBoxIds()) box->RemoveIfOpen(id);
        EXPECT_EQ(inventory->CheckItemUsable(slot, true), c.passes) << c.name;
        EXPECT_EQ(box->GetOpenBoxIds(), c.boxes) << c.name;
    }
    // The points and the district table are not covered by TearDown, so they are put back here,
    // along with the player's furniture state.
    points.ClearEnterLimits();
    (*me)->SetFurnitureObjectID(-1);
    (*me)->SetFurnitureInUse(false);
    qmtest::LoadTableRows<TB_DISTRICT>({});
}

TEST_F(EquipmentWindow, TheEquipRequirementRefusesInItsOrder) {
    struct EquipCase {
        std::uint8_t type, requiredClass, condition;
        std::uint16_t level;
        bool passes;
    };
    // type first, then the broken condition, the class, the level.
    for (const EquipCase& c : {EquipCase{7, 9, 2, 99, false}, {1, 9, 2, 99, false}, {1, 9, 0, 99, false},
                               {1, 0, 0, 99, false}, {1, 2, 0, 30, true}, {5, 0, 0, 1, true}}) {
        // Each refused case differs from the next by the condition that stops it: type 7 is no
        // equipment type, condition 2 is broken, class 9 is not the player's 2, and level 99 is
        // above 30. A required class of 0 asks for no class, so the fourth case gets as far as the
        // level. A required level equal to the player's passes.
        TB_ITEM row = ItemRow(7100);
        row.itemClass = c.requiredClass, row.requiredLevel = c.level;
        qmtest::LoadTableRows<TB_ITEM>({row});
        qmtest::LoadTableRows<TB_ITEM_CLASSIFY>({ClassifyRow(7100, 1, c.type)});
        qmtest::LoadTableRows<TB_ITEM_SCRIPT>({ScriptRow(7100)});
        STItemInfo item = Item(7100, 2);
        item.flagA = c.condition;
        VUserInterfaceItem slot = Dragged(item, 2, 0);
        EXPECT_EQ(inventory->CheckEquipRequirement(slot, false), c.passes) << int(c.type) << "," << int(c.condition);
    }
    // A card the book holds already: refused last.
    auto* book = FindInGameDialog<AkashicRecordBookDialog_cl>();
    ASSERT_NE(book, nullptr);
    // The rows of the last case, type 5 at level 1, are still loaded, so the card meets every
    // other requirement and only the book can refuse it. The book is given the item id alone, and
    // the card's own serial 3 plays no part. Once the book is emptied, the same card passes.
    qmtest::AddBookCard(*book, 7100);
    VUserInterfaceItem card = Dragged(Item(7100, 3), 2, 0);
    EXPECT_FALSE(inventory->CheckEquipRequirement(card, false));
    book->ClearCards();
    EXPECT_TRUE(inventory->CheckEquipRequirement(card, false));
}

// ---- the window ------------------------------------------------------------------------------

TEST_F(EquipmentWindow, TheFirstOpeningSelectsTheGearTabAndRegistersThePreviewOnce) {
    equipment->Open(nullptr);
    EXPECT_EQ(Args("setEquipSelectTab"), std::vector<std::string>{"1"});
    // One call with the bitmap's name and its size of 438 by 424 pixels. The preview test that
    // restores the render targets expects a component of the same size.
    EXPECT_EQ(Args("RegisterBitmapResToDialog"), std::vector<std::string>{"1,equip_preview,438,424"});
    // A missing menu text leaves its label empty and the opening goes on.
    EXPECT_EQ(equipment->GetMenuLabel(3), L"T409");
    EXPECT_EQ(equipment->GetMenuLabel(1), L"T18264");
    equipment->Close();
    // Cleared between the openings so that only the calls of the second are counted. The tab
    // choice and the registration belong to the window's lifetime, and closing it does not make
    // them due again.
    UiMovie::ClearJournal();
    equipment->Open(nullptr);
    EXPECT_TRUE(Args("setEquipSelectTab").empty());
    EXPECT_TRUE(Args("RegisterBitmapResToDialog").empty());
}

TEST_F(EquipmentWindow, TheContextMenuShowsItsEntriesByTheSlot) {
    equipment->Open(nullptr);
    equipment->SetItem(1, 0, Item(kSword, 900));
    UiMovie::ClearJournal();
    // The weapon in a dungeon map: 409 shown disabled.
    g_bInMaze = 1, g_nCurrentMazeKind = 1;
    // The answer tells how far the click got: 2 when a menu was shown, 1 when the slot holds a
    // record but no entry applies, and 0 for an empty slot or a position outside the range. The
    // menu call carries the label, the number of the entry and whether it can be chosen.
    EXPECT_EQ(equipment->RightClickMenu(0), 2);
    EXPECT_EQ(Args("RightMenuOpen"), std::vector<std::string>{"T409,3,false"});
    g_bInMaze = 0, g_nCurrentMazeKind = 0;
    UiMovie::ClearJournal();
    EXPECT_EQ(equipment->RightClickMenu(0), 2);
    EXPECT_EQ(Args("RightMenuOpen"), std::vector<std::string>{"T409,3,true"});

    // A covered copy whose owner is gone: no 409, nothing shown, answer 1.
    equipment->SetItem(0, 3, Item(kTwoPart, 930));
    ASSERT_FALSE(equipment->IsOwnerSlot(2, 4));
    equipment->ClearSlot(0, 3);
    ASSERT_NE(equipment->GetListRecord(2, 4), nullptr);
    UiMovie::ClearJournal();
    EXPECT_EQ(equipment->RightClickMenu(24), 1);
    EXPECT_TRUE(Args("RightMenuOpen").empty());
    EXPECT_EQ(equipment->RightClickMenu(48), 0);
    EXPECT_EQ(equipment->RightClickMenu(10), 0);  // empty slot
}

TEST_F(EquipmentWindow, TheMenuOfEntriesOneThreeAndFiveGetsNineArguments) {
    TB_ITEM_CLASSIFY classify = ClassifyRow(kTop, 12);
    classify.helpEntry = 3;  // a help entry
    // The table now holds this one row, so the top is the only fixture item with classify data in
    // this test.
    qmtest::LoadTableRows<TB_ITEM_CLASSIFY>({classify});
    equipment->Open(nullptr);
    equipment->SetItem(0, 1, Item(kTop, 910));
    UiMovie::ClearJournal();
    EXPECT_EQ(equipment->RightClickMenu(21), 2);
    const auto menus = UiMovie::Find(UiMovie::EntryKind::Invoke, nullptr, "RightMenuOpen");
    ASSERT_EQ(menus.size(), 1u);
    // Three arguments belong to each entry, and a menu of three has nine. They are grouped by
    // kind, not by entry: first the labels, then the numbers 1, 3 and 5, then the flags, so the
    // single false belongs to entry 1 with text 18264.
    ASSERT_EQ(menus[0].args.size(), 9u);
    EXPECT_EQ(Args("RightMenuOpen"), std::vector<std::string>{"T18264,T409,T49501,1,3,5,false,true,true"});
    EXPECT_EQ(Args("RightMenuType"), std::vector<std::string>{"1"});
}

TEST_F(EquipmentWindow, TheLimitMaskDrawsTheTenMaskedPositions) {
    struct MaskCase {
        std::uint32_t mask;
        int effect;
    };
    // 1023 has its ten lowest bits set, one for each position from 10 to 19, and gives effect 0
    // everywhere, while a clear bit gives effect 7. The calls must come for all ten positions in
    // either case, in ascending order.
    for (const MaskCase& c : {MaskCase{0, 7}, {1023, 0}}) {
        UiMovie::ClearJournal();
        equipment->SetLimitEffects(c.mask);
        std::vector<std::string> want;
        for (int p = 10; p < 20; ++p) want.push_back("1," + std::to_string(p) + "," + std::to_string(c.effect));
        EXPECT_EQ(Args("SetLimitEffect"), want) << c.mask;
    }
}

TEST_F(EquipmentWindow, TheLoadCallWithTwoArgumentsDoesNothing) {
    UiMovie::ClearJournal();
    // The clip itself is valid; the extra argument alone makes the call void. The second call,
    // with one argument, shows that the window still answers a proper load afterwards and writes
    // its texts once.
    Fire(movie, "onLoadEquip", {UiMovie::AddClip(root, "Other"), Value(1.0)});
    EXPECT_TRUE(Args("SetEquipText").empty());
    Fire(movie, "onLoadEquip", {UiMovie::AddClip(root, "EquipRoot2")});
    const auto texts = UiMovie::Find(UiMovie::EntryKind::Invoke, nullptr, "SetEquipText");
    ASSERT_EQ(texts.size(), 1u);
}

// ---- equipping ---------------------------------------------------------------------------

TEST_F(EquipmentWindow, ADropSendsTheMoveOnlyWhereThePartFits) {
    VUserInterfaceItem layerOnly = Dragged(Item(kLayerOnly, 940), 4, 6);
    // A kind-3 costume on list 2 is refused silently; on list 3 it goes.
    EXPECT_FALSE(equipment->OnMoveItemIcon(&layerOnly, 22));
    EXPECT_TRUE(TakeMoves(0).empty());
    EXPECT_TRUE(ChatTexts().empty());
    EXPECT_TRUE(equipment->OnMoveItemIcon(&layerOnly, 36));
    EXPECT_EQ(TakeMoves(1), (std::vector<MoveSeen>{{4, kLayerOnly, 6, 3, kLayerOnly, 2}}));
    // A wrong gear part: 52042 in the chat.
    VUserInterfaceItem sword = Dragged(Item(kSword, 900), 2, 3);
    EXPECT_FALSE(equipment->OnMoveItemIcon(&sword, 1));
    // This is the whole chat of the test so far, so it also proves that the costume's refusal
    // wrote nothing. The sword's part 1 belongs at gear index 0, and position 1 is the wrong slot
    // for it.
    EXPECT_EQ(ChatTexts(), std::vector<std::wstring>{L"T52042"});
    EXPECT_TRUE(equipment->OnMoveItemIcon(&sword, 0));
    EXPECT_EQ(TakeMoves(1), (std::vector<MoveSeen>{{2, kSword, 3, 1, kSword, 0}}));
    // A drop on the slot the item occupies sends nothing.
    VUserInterfaceItem worn = Dragged(Item(kSword, 900), 1, 0);
    EXPECT_FALSE(equipment->OnMoveItemIcon(&worn, 0));
    EXPECT_TRUE(TakeMoves(0).empty());
}

// A piece that binds when it is equipped asks box 891 first, as the
// inventory's move request does; the first button sends the move.
TEST_F(EquipmentWindow, ADropOfAnUnboundPieceThatBindsAsksFirst) {
    TB_ITEM binding = ItemRow(kSword);
    binding.tradeKind = 1;  // binds when equipped
    // The whole item table is written again, because a load replaces all rows. Only the sword gets
    // the bind rule.
    qmtest::LoadTableRows<TB_ITEM>({binding, ItemRow(kRing), ItemRow(kTop), ItemRow(kLayerOnly, 3),
                                    ItemRow(kTwoPart), ItemRow(kBracelet)});
    TB_UI_POPUP question{};
    question.key = 891;
    qmtest::LoadTableRows<TB_UI_POPUP>({question});
    MessageBoxDialog_cl* box = UIManager::GetInstance().GetMessageBox();
    ASSERT_NE(box, nullptr);
    // Buttons count from 0, so 0 agrees and 1 declines. States 0 and 2 both lead to the question,
    // and only state 1 counts as bound. A case with button -1 must send its move without any
    // answer.
    const struct {
        const char* name;
        std::uint8_t bound;
        int button;  // -1: no question
        bool sent;
    } cases[] = {
        {"not bound, second button: nothing sent", 0, 1, false},
        {"not bound, first button: the move", 0, 0, true},
        {"the further unbound state asks as well", 2, 0, true},
        {"bound already: the move at once", 1, -1, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        STItemInfo item = Item(kSword, 900);
        item.state = c.bound;
        VUserInterfaceItem sword = Dragged(item, 2, 3);
        // True in every case, also when only the question was opened and the move may never go
        // out. The result therefore says that the drop was accepted, not that a request was sent.
        EXPECT_TRUE(equipment->OnMoveItemIcon(&sword, 0));
        EXPECT_EQ(box->IsMessageBoxOpen(891), c.button >= 0);
        if (c.button >= 0) {
            EXPECT_TRUE(TakeMoves(0).empty()) << "nothing before the answer";
            ASSERT_TRUE(uitest::AnswerBox(891, c.button));
        }
        if (c.sent) EXPECT_EQ(TakeMoves(1), (std::vector<MoveSeen>{{2, kSword, 3, 1, kSword, 0}}));
        else EXPECT_TRUE(TakeMoves(0).empty());
    }
}

TEST_F(EquipmentWindow, UnequippingTakesTheOwnerAndRefusesTheWeaponInADungeon) {
    equipment->SetItem(0, 3, Item(kTwoPart, 930));  // index 3 owner, index 4 its copy
    ASSERT_TRUE(equipment->IsOwnerSlot(2, 3));
    ASSERT_FALSE(equipment->IsOwnerSlot(2, 4));
    // The target is asked for before the double-click, since the request has to name the first
    // free slot of container 4 as it was then. The click lands on the copy at index 4, but the
    // request must name the owner at index 3: the copy is no item of its own.
    const int empty = inventory->FindEmptySlot(4, 1);
    ASSERT_GE(empty, 0);
    EXPECT_TRUE(equipment->OnDoubleClickIcon(24));  // the copy's position
    EXPECT_EQ(TakeMoves(1), (std::vector<MoveSeen>{{0, kTwoPart, 3, 4, kTwoPart, empty}}));

    equipment->SetItem(1, 0, Item(kSword, 900));
    g_bInMaze = 1, g_nCurrentMazeKind = 1;
    EXPECT_FALSE(equipment->OnDoubleClickIcon(0));
    EXPECT_EQ(ChatTexts(), std::vector<std::wstring>{L"T55018"});
    EXPECT_TRUE(TakeMoves(0).empty());
    // The maze flag stays set, and the kind alone decides. With kind 1 the weapon stays on and
    // text 55018 goes to the chat; with kind 6 the same click sends the request.
    g_bInMaze = 1, g_nCurrentMazeKind = 6;  // a town map
    EXPECT_TRUE(equipment->OnDoubleClickIcon(0));
    EXPECT_EQ(TakeMoves(1).size(), 1u);
}

TEST_F(EquipmentWindow, ATwoPartCostumeFillsItsCopyAndItsRemovalClearsBoth) {
    equipment->Open(nullptr);
    // The move only writes the records and notes what changed; applying the log then brings the
    // look up to date. Clearing it first keeps older entries out of this step, so exactly one
    // costume change is journaled afterwards.
    equipment->ClearChangeLog();
    equipment->ApplyMoveIn(0, 3, Item(kTwoPart, 930));
    equipment->ApplyChangeLog();
    ASSERT_NE(equipment->GetListRecord(2, 4), nullptr);
    EXPECT_FALSE(equipment->IsOwnerSlot(2, 4));
    EXPECT_EQ(equipment->GetCoveredMark(2, 4), 1);
    EXPECT_TRUE(equipment->IsOwnerSlot(2, 3));
    // The costume was put on the character in slot GetEquipSlotIndex(2, 3).
    EXPECT_EQ(AppearanceJournal::LinesStartingWith("EquipChange 77 slot 5 item 5005").size(), 1u);
    equipment->ClearChangeLog();
    STItemInfo leaving;
    // The record that leaves is handed back through the last argument, and the serial checked
    // below shows that it is the owner's. The call names index 3 only, and the copy at index 4
    // goes with it.
    equipment->ApplyMoveOut(0, 3, -1, 4, 0, kTwoPart, leaving);
    equipment->ApplyChangeLog();
    EXPECT_EQ(leaving.serial, 930);
    EXPECT_EQ(equipment->GetListRecord(2, 3), nullptr);
    EXPECT_EQ(equipment->GetListRecord(2, 4), nullptr);
}

// An equipped costume that covers further parts: the owner sits at its own
// part's index; each covered part code (0 ends the list, a part without a
// costume slot of that layer is passed over) gets a copy of the same record
// in the same layer, its owner flag clear, covered mark k + 1 for the code's
// number k and the covered usable state 5. A lookup by serial finds the
// owner; the item's removal through the change log empties every copy.
TEST_F(EquipmentWindow, ACostumeThatCoversPartsFillsACopyPerCoveredPartInItsOwnLayer) {
    constexpr std::int32_t kCoat = 5010;  // part 14
    struct Copy {
        int index, mark;
    };
    struct Case {
        const char* name;
        std::uint8_t covered[5];
        int container;  // 0 the first layer (list 2), 3 the second (list 3)
        std::vector<Copy> copies;
    };
    // Part 14 puts the owner at index 3, and a covered part p goes to index p - 11. The mark
    // follows the place in the code list, not the number of copies made: in {25, 16} the first
    // code has no slot, so part 16 still gets mark 2 at index 5. In {15, 0, 16} the walk stops at
    // the second code and part 16 is never reached.
    const Case cases[] = {
        {"one covered part, first layer", {15, 0, 0, 0, 0}, 0, {{4, 1}}},
        {"one covered part, second layer", {15, 0, 0, 0, 0}, 3, {{4, 1}}},
        {"two covered parts", {15, 16, 0, 0, 0}, 0, {{4, 1}, {5, 2}}},
        {"a part without a costume slot is passed over", {25, 16, 0, 0, 0}, 0, {{5, 2}}},
        {"0 ends the list", {15, 0, 16, 0, 0}, 3, {{4, 1}}},
        {"five covered parts", {11, 12, 13, 15, 24}, 0, {{0, 1}, {1, 2}, {2, 3}, {4, 4}, {13, 5}}},
    };
    equipment->Open(nullptr);
    std::int64_t serial = 960;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TB_ITEM_SCRIPT script = ScriptRow(kCoat);
        std::copy(std::begin(c.covered), std::end(c.covered), script.coveredParts);
        qmtest::LoadTableRows<TB_ITEM>({ItemRow(kCoat)});
        qmtest::LoadTableRows<TB_ITEM_CLASSIFY>({ClassifyRow(kCoat, 14)});
        qmtest::LoadTableRows<TB_ITEM_SCRIPT>({script});
        const int list = EquipmentDialog_cl::ContainerToList(c.container);
        const int other = list == 2 ? 3 : 2;
        // A new serial per case tells this case's records from any that an earlier one might have
        // left in the same slots.
        const std::int64_t coat = ++serial;
        equipment->ClearChangeLog();
        equipment->ApplyMoveIn(c.container, 3, Item(kCoat, coat));
        equipment->ApplyChangeLog();
        ASSERT_NE(equipment->GetListRecord(list, 3), nullptr);
        EXPECT_TRUE(equipment->IsOwnerSlot(list, 3));
        EXPECT_EQ(equipment->GetCoveredMark(list, 3), 0);
        std::vector<int> filled;
        for (int index = 0; index < 14; ++index) {
            if (const STItemInfo* record = equipment->GetListRecord(list, index)) {
                filled.push_back(index);
                EXPECT_EQ(record->serial, coat) << index;
            }
            EXPECT_EQ(equipment->GetListRecord(other, index), nullptr) << "the other layer, " << index;
        }
        // The owner is put in first and the copies after it, so the list is sorted before the
        // comparison; the filled indices come out ascending from the loop above. Comparing both as
        // a whole also catches a copy in a slot nobody expected.
        std::vector<int> expected{3};
        for (const Copy& copy : c.copies) {
            expected.push_back(copy.index);
            EXPECT_FALSE(equipment->IsOwnerSlot(list, copy.index)) << copy.index;
            EXPECT_EQ(equipment->GetCoveredMark(list, copy.index), copy.mark) << copy.index;
            // Widgets are asked for by container and records by list, so the same slot is named by
            // c.container here and by list two lines above.
            const VUserInterfaceItem* widget = equipment->GetSlot(c.container, copy.index);
            ASSERT_NE(widget, nullptr) << copy.index;
            EXPECT_EQ(widget->GetLimitState(), 5) << copy.index;
        }
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(filled, expected);
        int foundList = -1, foundIndex = -1;
        // In the last case copies with the same serial stand at indices 0, 1 and 2, in front of
        // the owner at 3. The search must go by the owner flag, as the first match would give a
        // copy.
        ASSERT_TRUE(equipment->FindOwnerOf(coat, foundList, foundIndex));
        EXPECT_EQ(std::pair(foundList, foundIndex), std::pair(list, 3));
        equipment->ClearChangeLog();
        STItemInfo leaving;
        equipment->ApplyMoveOut(c.container, 3, -1, 4, 0, kCoat, leaving);
        equipment->ApplyChangeLog();
        EXPECT_EQ(leaving.serial, coat);
        for (int index = 0; index < 14; ++index) EXPECT_EQ(equipment->GetListRecord(list, index), nullptr) << index;
    }
}

TEST_F(EquipmentWindow, ACostumeUnderTheSecondLayerIsNotWorn) {
    equipment->SetItem(0, 1, Item(kTop, 910));
    equipment->SetItem(3, 1, Item(kTop, 911));
    // Index 1 is filled in list 3, index 5 is not. Both layers lead to character slot 3 for index
    // 1, so the first layer's top must give way to the second's.
    EXPECT_TRUE(equipment->IsPartCovered(3, kTop, 1));
    EXPECT_FALSE(equipment->IsPartCovered(3, kTop, 5));
    AppearanceJournal::Clear();
    equipment->EquipCostumeList(2);
    EXPECT_TRUE(AppearanceJournal::LinesStartingWith("EquipChange 77 slot 3").empty());
    equipment->EquipCostumeList(3);
    EXPECT_EQ(AppearanceJournal::LinesStartingWith("EquipChange 77 slot 3 item 5003").size(), 1u);
}

TEST_F(EquipmentWindow, ACostumeOnAPartTheSecondLayerCoversIsNotWorn) {
    constexpr std::int32_t kCuff = 5007;  // part 15 (costume index 4)
    std::vector<TB_ITEM> items{ItemRow(kTop), ItemRow(kTwoPart), ItemRow(kCuff)};
    qmtest::LoadTableRows<TB_ITEM>(items);
    qmtest::LoadTableRows<TB_ITEM_CLASSIFY>({ClassifyRow(kTop, 12), ClassifyRow(kTwoPart, 14), ClassifyRow(kCuff, 15)});
    qmtest::LoadTableRows<TB_ITEM_SCRIPT>({ScriptRow(kTop), ScriptRow(kTwoPart, 15), ScriptRow(kCuff)});
    struct CoverCase {
        const char* name;
        // (list, index, item) of each piece; the covered copy comes with it.
        std::vector<std::tuple<int, int, std::int32_t>> pieces;
        std::vector<std::string> worn, notWorn;
    };
    // In the first case the copy at index 4 of list 3 is enough to keep the cuff of list 2 off,
    // while the top at index 1 is not touched. In the last case the layers change places: the
    // two-part costume sits at index 3 of list 2, and the second layer fills only its covered
    // index 4, yet the whole costume stays off, since it cannot be worn in part.
    const std::vector<CoverCase> cases = {
        {"the second layer's two-part piece covers the first layer's part 15",
         {{2, 1, kTop}, {2, 4, kCuff}, {3, 3, kTwoPart}},
         {"EquipChange 77 slot 3 item 5003"},
         {"EquipChange 77 slot 6 item 5007"}},
        {"nothing covers part 15", {{2, 4, kCuff}, {3, 1, kTop}}, {"EquipChange 77 slot 6 item 5007"}, {}},
        {"the first layer's two-part piece covers part 15, which the second layer fills",
         {{2, 1, kTop}, {2, 3, kTwoPart}, {3, 4, kCuff}},
         {"EquipChange 77 slot 3 item 5003"},
         {"EquipChange 77 slot 5 item 5005"}},
    };
    std::int64_t serial = 950;
    for (const CoverCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Every slot of both layers is emptied first, so a piece or copy of the case before cannot
        // cover anything in this one.
        for (int list : {2, 3})
            for (int index = 0; index < 14; ++index)
                (void)equipment->RemoveItem(EquipmentDialog_cl::ListToContainer(list), index);
        for (const auto& [list, index, id] : c.pieces)
            ASSERT_TRUE(equipment->SetItem(EquipmentDialog_cl::ListToContainer(list), index, Item(id, ++serial)));
        // Cleared after the pieces are set, so the lines counted below come from equipping the
        // list alone.
        AppearanceJournal::Clear();
        equipment->EquipCostumeList(2);
        for (const std::string& line : c.worn) EXPECT_EQ(AppearanceJournal::LinesStartingWith(line).size(), 1u) << line;
        for (const std::string& line : c.notWorn) EXPECT_TRUE(AppearanceJournal::LinesStartingWith(line).empty()) << line;
    }
}

TEST_F(EquipmentWindow, AGearOnlyMoveRecomputesNeitherLookNorMarks) {
    equipment->Open(nullptr);
    const int looks = equipment->GetCostumeLookRefreshCount();
    UiMovie::ClearJournal();
    equipment->ClearChangeLog();
    // Container 1 is the gear. The move leaves the change log empty, so applying the log has
    // nothing to do: the refresh counter keeps the value read before and no view mark is sent.
    equipment->ApplyMoveIn(1, 6, Item(kBracelet, 906));
    EXPECT_TRUE(equipment->GetChangeLog().empty());
    equipment->ApplyChangeLog();
    EXPECT_EQ(equipment->GetCostumeLookRefreshCount(), looks);
    EXPECT_TRUE(Args("SetCostumeViewMark").empty());
}

TEST_F(EquipmentWindow, ADurabilityOfFiftyAsksForTheWearHint) {
    equipment->SetItem(1, 6, Item(kBracelet, 906));
    struct DurabilityCase {
        std::uint8_t value;
        std::vector<int> popups;
    };
    // The border lies between the two values: 51 asks for nothing, 50 asks for popup 400. The
    // asked popups are cleared in each round, and the change finds its piece by serial 906, not by
    // slot.
    for (const DurabilityCase& c : {DurabilityCase{51, {}}, {50, {400}}}) {
        CHelperManager::GetInstance().ClearAskedHelpPopups();
        const ItemEnduranceChange change{906, c.value};
        EXPECT_TRUE(equipment->UpdateDurability(std::span(&change, 1)));
        EXPECT_EQ(equipment->GetListRecord(0, 6)->durability, c.value);
        EXPECT_EQ(CHelperManager::GetInstance().GetAskedHelpPopups(), c.popups) << int(c.value);
    }
}

// ---- brooches and set equalizers ------------------------------------------------------------

TEST_F(EquipmentWindow, ABroochGroupShowsItsOpenSubSlotsAndTheFillerTexts) {
    qmtest::LoadTableRows<TB_UI_STRING>({uitest::TextRow(18913, L"no set")});
    qmtest::LoadTableRows<TB_ITEM_CLASSIFY>({ClassifyRow(kTop, 15)});
    STItemInfo top = Item(kTop, 915);
    // One character per sub-slot, counted from 0, fifteen in all. The top is placed on part 15 for
    // this test, so it sits at costume index 4, whose group starts at sub-slot 9; index 5 has no
    // group.
    top.SetBroachState("000000000110000");  // sub-slots 9 and 10 open
    equipment->SetItem(0, 4, top);
    EXPECT_EQ(EquipmentDialog_cl::GetBroochFirstSubSlot(4), 9);
    EXPECT_EQ(EquipmentDialog_cl::GetBroochFirstSubSlot(5), -1);
    EXPECT_EQ(equipment->GetBroochSubSlotValue(915, 9), 1);
    EXPECT_EQ(equipment->GetBroochSubSlotValue(915, 10), 1);
    EXPECT_EQ(equipment->GetBroochSubSlotValue(915, 11), 0);
    EXPECT_EQ(equipment->GetBroochSetGrade(915, 9), 0);
    UiMovie::ClearJournal();
    EXPECT_FALSE(equipment->RefreshBroochSlots(2));
    const auto slots = Args("SetBroochSlot");
    ASSERT_EQ(slots.size(), 14u);
    // Position 24 is 20 + 4, and the next three values are the states of sub-slots 9, 10 and 11,
    // of which the last is closed. All 14 indices of the layer are sent, filled or not.
    EXPECT_EQ(slots[4], "24,1,1,0,0,,0,0,0");
    const auto texts = Args("SetBroochSetEffectText");
    ASSERT_EQ(texts.size(), 14u);
    EXPECT_EQ(texts[0], "20,<font color='#BDBDBD'>no set</font>");
    UiMovie::ClearJournal();
    equipment->RefreshBroochSlots(3);
    // Position 34 is the first of the second layer. It gets an empty text where the first layer
    // shows the grey filler, so the filler belongs to list 2 only.
    EXPECT_EQ(Args("SetBroochSetEffectText")[0], "34,");
}

TEST_F(EquipmentWindow, ABroochSetShowsTheSetRowsIconAndEffectText) {
    // Three grade-3 brooches of group 1 in the top's fourth socket (sub-slots
    // 9 to 11): set key 14333. The set row's first text is no icon name.
    constexpr std::uint32_t kBrooch = 930;
    TB_ITEM brooch = ItemRow(kBrooch);
    brooch.useKind = ItemRules::kUseKindSetBrooch;
    brooch.useValue = 1;
    brooch.grade = 3;
    qmtest::LoadTableRows<TB_ITEM>({ItemRow(kTop), brooch});
    qmtest::LoadTableRows<TB_ITEM_CLASSIFY>({ClassifyRow(kTop, 15)});
    TB_BROACH_SET set{};
    set.key = 14333;
    // Set to a different path than the icon name so that reading the wrong column shows up in the
    // comparison below.
    set.f2 = L"Icon/NotTheIcon";
    set.effectTextId = 61000;
    set.setNameTextId = 61001;
    set.iconName = L"Icon/SetD";
    qmtest::LoadTableRows<TB_BROACH_SET>({set});
    qmtest::LoadTableRows<TB_UI_STRING>({uitest::TextRow(18913, L"no set"), uitest::TextRow(61000, L"set effect"),
                                         uitest::TextRow(61001, L"set name")});
    STItemBroachInfo record;
    record.serial = 915;
    // The values are stored in rows of five, so sub-slot n is at [n / 5][n % 5]: 9 is [1][4], 10
    // is [2][0] and 11 is [2][1]. All three sub-slots of the group must hold a brooch for the set
    // to count.
    record.values[1][4] = kBrooch;  // sub-slot 9
    record.values[2][0] = kBrooch;
    record.values[2][1] = kBrooch;
    // The brooch record is tied to the costume by the shared serial 915. The manager is a
    // singleton, so the record is taken out again at the end of the test.
    CMyBroachManager::GetInstance().AddBroach(&record);
    STItemInfo top = Item(kTop, 915);
    top.SetBroachState("000000000111000");
    equipment->SetItem(0, 4, top);
    UiMovie::ClearJournal();
    equipment->RefreshBroochSlots(2);
    // Both stay empty when no call for position 24 is found, and the two checks then fail with a
    // readable message.
    std::string slot, text;
    for (const std::string& args : Args("SetBroochSlot"))
        if (args.rfind("24,", 0) == 0) slot = args;
    for (const std::string& args : Args("SetBroochSetEffectText"))
        if (args.rfind("24,", 0) == 0) text = args;
    EXPECT_NE(slot.find(",Icon/SetD.png,"), std::string::npos) << slot;
    EXPECT_EQ(text, "24,set effect");
    CMyBroachManager::GetInstance().RemoveBroach(915);
    qmtest::LoadTableRows<TB_BROACH_SET>({});
}

TEST_F(EquipmentWindow, ASetCountsDistinctItemsOverBothCostumeLists) {
    TB_ITEM_COSTUMESET set{};
    set.key = 12;
    set.equalizerCount1 = 2, set.equalizerId1 = 501;  // two pieces grant equalizer 501
    // The gesture rewards come before the equalizers in the row: a gesture
    // is never offered as an equalizer.
    set.gestureCount1 = 1, set.gestureId1 = 3001;
    set.gestureCount2 = 2, set.gestureId2 = 3002;
    qmtest::LoadTableRows<TB_ITEM_COSTUMESET>({set});
    std::vector<TB_ITEM> rows{ItemRow(kSword), ItemRow(kRing), ItemRow(kTop), ItemRow(kLayerOnly, 3),
                              ItemRow(kTwoPart), ItemRow(kBracelet)};
    for (TB_ITEM& row : rows) row.costumeSetId = 12;
    qmtest::LoadTableRows<TB_ITEM>(rows);
    // One item in both lists counts once.
    equipment->SetItem(0, 1, Item(kTop, 910));
    equipment->SetItem(3, 1, Item(kTop, 911));
    std::vector<EqualizerEntry> list;
    equipment->CollectEqualizers(list);
    EXPECT_TRUE(list.empty());
    // Another piece of the set in list 3 at another index: two pieces.
    equipment->SetItem(3, 2, Item(kLayerOnly, 940));
    list.clear();
    equipment->CollectEqualizers(list);
    EXPECT_EQ(list, (std::vector<EqualizerEntry>{{501, 0}}));
    EXPECT_TRUE(equipment->IsEqualizerAvailable(501));
    qmtest::LoadTableRows<TB_ITEM_COSTUMESET>({});
}

TEST_F(EquipmentWindow, ASecondSetEffectChoiceWaitsForTheAnswer) {
    Fire(movie, "onChangeSetEffect", {Value(27001.0)});
    Fire(movie, "onChangeSetEffect", {Value(27002.0)});
    const auto sent = TakeBodies(6, 25, 1);
    ASSERT_EQ(sent.size(), 1u);
    // The id goes out as four bytes with the lowest first: 0x6979 is 27001. The second choice was
    // made before the server answered and is not sent; only after the answer does the window send
    // a choice again.
    EXPECT_EQ(sent[0], (Bytes{0x79, 0x69, 0, 0}));  // 27001
    EXPECT_TRUE(TakeBodies(6, 25, 0).empty());
    equipment->OnSetEffectAnswer();
    Fire(movie, "onChangeSetEffect", {Value(27002.0)});
    EXPECT_EQ(TakeBodies(6, 25, 1).size(), 1u);
}

// ---- equalizers --------------------------------------------------------------------------

class EqualizerWindow : public EquipmentWindow {
protected:
    // Needs the panel and the movie of the base fixture, so that one is set up first. The window's
    // pending toggle is worked off here, and the journal is cleared last, so a test sees only the
    // calls of its own refreshes.
    void SetUp() override {
        EquipmentWindow::SetUp();
        window = panel->GetDialogAs<EqualizerDialog_cl>(EqualizerDialog_cl::kWindowIndex);
        ASSERT_NE(window, nullptr);
        Fire(movie, "onLoadEqualizer", {UiMovie::AddClip(root, "EqualizerRoot")});
        window->ProcessToggleReservation();
        // A town map of an entered world: the confirm is allowed.
        CPacketParser::GetInstance().m_iWorldEntered = 1;
        g_bInMaze = 1, g_nCurrentMazeKind = 6;
        UiMovie::ClearJournal();
    }
    // A voice or effect of "0" means that the row has none. Such a row appears in the one list it
    // has something for, and a row with both appears in both.
    static TB_EQUALIZER_INFO Row(std::uint32_t key, std::uint16_t sort, std::uint32_t name, const wchar_t* voice,
                                 const wchar_t* effect) {
        TB_EQUALIZER_INFO r{};
        r.key = key;
        r.sortKey = sort;
        r.nameTextId = name;
        r.voice = voice;
        r.effect = effect;
        return r;
    }
    // "SetEqualizerList" per kind: the labels with their ids, then the index.
    static std::vector<std::string> Lists() {
        // The call carries the entries as an array of objects in its first argument, the selected
        // index in its second and the kind in its third. Each entry is written as label/id, so
        // "T7002/62" is equalizer 62 under the text of row 7002.
        std::vector<std::string> out;
        for (const UiMovie::JournalEntry& e : UiMovie::Find(UiMovie::EntryKind::Invoke, nullptr, "SetEqualizerList")) {
            std::string line = "kind " + Show(e.Arg(2)) + ":";
            const Value& list = e.Arg(0);
            for (unsigned i = 0; i < list.GetArraySize(); ++i) {
                Value element;
                list.GetElement(i, &element);
                Value label, id;
                element.GetMember("label", &label);
                element.GetMember("nId", &id);
                line += " " + Show(label) + "/" + Show(id);
            }
            out.push_back(line + " selected " + Show(e.Arg(1)));
        }
        return out;
    }
    EqualizerDialog_cl* window = nullptr;
};

TEST_F(EqualizerWindow, EmptyListsShowTheDefaultNames) {
    // The player owns no equalizer here. The lists stay quite empty, without the default entry
    // that heads a filled list, but the two default names are still sent.
    window->RefreshLists();
    EXPECT_EQ(Lists(), (std::vector<std::string>{"kind 0: selected 0", "kind 1: selected 0"}));
    EXPECT_EQ(Args("SetCurrentEqualizerName"), (std::vector<std::string>{"T1538,0", "T1539,1"}));
}

TEST_F(EqualizerWindow, AVoicelessEntryIsOnlyAnEffectAndTheDefaultCountsInTheIndex) {
    // Row 61 has no voice and goes to kind 1 only, row 62 has no effect and goes to kind 0 only,
    // and row 63 is in both. The default stands at index 0 of each list, so effect 63 is selected
    // at index 2 of kind 1, behind the default and 61.
    qmtest::LoadTableRows<TB_EQUALIZER_INFO>(
        {Row(61, 2, 7001, L"0", L"fx"), Row(62, 1, 7002, L"v", L"0"), Row(63, 3, 7003, L"v", L"fx")});
    (*me)->SetOwnedEqualizers({61, 62, 63});
    (*me)->LoadActionEffectData(0, 63);
    window->RefreshLists();
    EXPECT_EQ(Lists(), (std::vector<std::string>{"kind 0: T1538/0 T7002/62 T7003/63 selected 0",
                                                 "kind 1: T1539/0 T7001/61 T7003/63 selected 2"}));
    // The first table entry shown takes index 1.
    (*me)->LoadActionEffectData(62, 61);
    UiMovie::ClearJournal();
    window->RefreshLists();
    EXPECT_EQ(Lists(), (std::vector<std::string>{"kind 0: T1538/0 T7002/62 T7003/63 selected 1",
                                                 "kind 1: T1539/0 T7001/61 T7003/63 selected 1"}));
}

TEST_F(EqualizerWindow, TheConfirmSendsOnlyAChangedUsablePairInTown) {
    qmtest::LoadTableRows<TB_EQUALIZER_INFO>({Row(62, 1, 7002, L"v", L"0")});
    (*me)->SetOwnedEqualizers({62});
    (*me)->LoadActionEffectData(62, 0);
    Fire(movie, "onClickEqualizerConfirm", {Value(62.0), Value(0.0)});  // unchanged
    EXPECT_TRUE(TakeBodies(3, 122, 0).empty());
    // Going back to the defaults is a change from the pair 62 and 0, so it is sent, and both ids
    // being 0 leaves twelve zero bytes. The same pair is refused at the end of the test because
    // the map kind has become 1.
    Fire(movie, "onClickEqualizerConfirm", {Value(0.0), Value(0.0)});
    const auto bodies = TakeBodies(3, 122, 1);
    ASSERT_EQ(bodies.size(), 1u);
    EXPECT_EQ(bodies[0], (Bytes{0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}));
    // Not owned: nothing; in a maze nothing.
    Fire(movie, "onClickEqualizerConfirm", {Value(99.0), Value(0.0)});
    g_bInMaze = 1, g_nCurrentMazeKind = 1;
    Fire(movie, "onClickEqualizerConfirm", {Value(0.0), Value(0.0)});
    EXPECT_TRUE(TakeBodies(3, 122, 0).empty());
}


// ---- preview and appearances -----------------------------------------------------------------

TB_APPEARANCE AppearanceRow(std::uint32_t key, std::uint8_t characterClass, std::uint8_t category,
                            const wchar_t* icon) {
    TB_APPEARANCE r{};
    r.key = key;
    r.classNumber = characterClass;
    // The table counts the kinds from 1 and the window from 0, so the tests can pass the category
    // number the movie calls show: category 2 is stored as 3.
    r.kindByte = static_cast<std::uint8_t>(category + 1);  // the look kind + 1
    r.icon = icon;
    return r;
}

class EquipmentPreview : public EquipmentWindow {
protected:
    void SetUp() override {
        EquipmentWindow::SetUp();
        RunLoadTimeList();
        RegisterGamePluginTypes();
        // Some rows are there to be sorted out or shown without an icon: 302 belongs to class 3
        // and must not be listed for a player of class 2, 40 has an empty icon and 305 one of a
        // single character.
        qmtest::LoadTableRows<TB_APPEARANCE>({AppearanceRow(10, 2, 0, L"hair10"), AppearanceRow(20, 2, 1, L"c20"),
                                              AppearanceRow(30, 2, 2, L"eye30"), AppearanceRow(40, 2, 3, L""),
                                              AppearanceRow(50, 2, 4, L"face50"), AppearanceRow(201, 2, 1, L"c201"),
                                              AppearanceRow(301, 2, 2, L"eye301"), AppearanceRow(302, 3, 2, L"x"),
                                              AppearanceRow(305, 2, 2, L"a")});
        // Bases 10, 20, 30, 40; worn looks 11, 21, 31, 41; face 50.
        for (int i = 0; i < 4; ++i) {
            (*me)->SetAppearanceKey(i, static_cast<std::uint16_t>(10 * (i + 1)));
            (*me)->SetAppearanceKey(4 + i, static_cast<std::uint16_t>(10 * (i + 1) + 1));
        }
        (*me)->SetAppearanceKey(8, 50);
        // The class row the owned looks are read with (its face the default),
        // for the load only.
        TB_CHARACTER_INFO classRow{};
        classRow.key = 2000;
        classRow.facePart = 50;
        qmtest::LoadTableRows<TB_CHARACTER_INFO>({classRow});
        const CashShopAppearance owned[] = {{201, -1}, {301, 0}, {302, 0}, {305, 0}};
        // Has to run while the class row is loaded, which is why that table is filled just before
        // and emptied right after. Each owned look is an id with its end time; the entries with -1
        // and with 0 are both kept.
        equipment->OnAppearanceLoad(owned);
        qmtest::LoadTableRows<TB_CHARACTER_INFO>({});
        MoverPreviewComponent::ClearJournal();
        VInputManagerPC::GetMouse().Reset();
    }
    // Closes the window while the appearance rows are still there. The base tear-down then finds
    // it closed and only empties the slots.
    void TearDown() override {
        if (equipment && equipment->IsOpen()) equipment->Close();
        qmtest::LoadTableRows<TB_APPEARANCE>({});
        EquipmentWindow::TearDown();
    }
    // Hands the event to the window directly instead of triggering the callback, so only this
    // window reacts to it.
    void Mouse(VCallback& which, int button) {
        VInputMouseButtonDataObject data(&which, button);
        equipment->OnHandleCallback(&data);
    }
    // Copies the journal, so the result stays as it is when the journal is cleared afterwards.
    static std::vector<std::string> Preview() {
        const auto& j = MoverPreviewComponent::Journal();
        return {j.begin(), j.end()};
    }
    static constexpr std::uint32_t kModel = EquipmentDialog_cl::kPreviewObjectBase + 2;
};

TEST_F(EquipmentPreview, TheOpeningBuildsThePreviewOfTheOwnClassAndListsItsLooks) {
    equipment->Open(nullptr);
    ASSERT_NE(equipment->GetPreviewComponent(), nullptr);
    CPlayer* model = equipment->GetPreviewMover();
    ASSERT_NE(model, nullptr);
    EXPECT_EQ(model->GetID(), kModel);
    EXPECT_TRUE(model->IsPreviewModel());
    const std::vector<std::string> setUp = Preview();
    // Guards the fixed indices below. The background prefabs must be spawned before the model's
    // entry is selected, and comparing by index checks that order.
    ASSERT_GE(setUp.size(), 4u);
    EXPECT_EQ(setUp[1], "SpawnPrefab World/Prefabs/Mistvalen/Cashshop/Cashshop.vprefab -10000,-10250,-10000");
    EXPECT_EQ(setUp[2], "SpawnPrefab World/Prefabs/Mistvalen/Cashshop/CashShop_BG2.vprefab -10000,-10000,-10000");
    EXPECT_EQ(setUp[3], "SelectEntry 0");
    // Categories 0, 1, 4, 2, 3; the base look first, then the owned looks of
    // the class; a one-character icon path gives no icon.
    EXPECT_EQ(Args("AddFashionCategory"), (std::vector<std::string>{"0,", "1,", "4,", "2,", "3,"}));
    // Owned looks follow the base look of their own category: 201 behind 20, and 301 and 305
    // behind 30. Look 302 is missing because of its class. The icons get ".png" added, while 305
    // and 40 end in an empty field.
    EXPECT_EQ(Args("AddFashionItem"),
              (std::vector<std::string>{"0,10,hair10.png", "1,20,c20.png", "1,201,c201.png", "4,50,face50.png",
                                        "2,30,eye30.png", "2,301,eye301.png", "2,305,", "3,40,"}));
}

TEST_F(EquipmentPreview, APickSendsTheLooksOrOnlyChangesTheTryOn) {
    equipment->Open(nullptr);
    Value eyes[] = {Value(2.0), Value(L"301")};
    Fire(movie, "onClickEquipFashionItemSelect", {eyes[0], eyes[1]});
    // Four looks, the third replaced, then the face.
    EXPECT_EQ(TakeBodies(8, 82, 1), (std::vector<Bytes>{{11, 0, 21, 0, 45, 1, 41, 0, 50, 0}}));
    Fire(movie, "onClickEquipFashionItemSelect", {Value(1.0), Value(L"201")});
    EXPECT_EQ(TakeBodies(8, 82, 1), (std::vector<Bytes>{{11, 0, 0, 0, 31, 0, 41, 0, 50, 0}})) << "the default";
    Fire(movie, "onClickEquipFashionItemSelect", {Value(4.0), Value(L"52")});
    EXPECT_EQ(TakeBodies(8, 82, 1), (std::vector<Bytes>{{11, 0, 21, 0, 31, 0, 41, 0, 52, 0}}));
    // The character's class changed under the preview: only the try-on.
    (*me)->SetClass(3);
    // The preview was built for class 2 and the player is now class 3, so the pick may not go to
    // the server. It is still remembered for the preview's class, as the check two lines on shows.
    Fire(movie, "onClickEquipFashionItemSelect", {Value(2.0), Value(L"301")});
    EXPECT_TRUE(TakeBodies(8, 82, 0).empty());
    EXPECT_EQ(equipment->GetCatalog().GetTryOnState(2).pickedLook.at(2), 301u);
    (*me)->SetClass(2);
    // A costume part toggles the item tried on; 24 is no costume part.
    ASSERT_TRUE(equipment->SetItem(0, 1, Item(kTop, 950)));
    Fire(movie, "onClickEquipFashionItemSelect", {Value(24.0), Value(L"950")});
    EXPECT_TRUE(equipment->GetCatalog().GetTryOnState(2).costumes.empty());
    // For costumes the text is the serial of a worn piece, not an item id. The first click adds
    // the piece to the try-on and the same click again takes it off.
    Fire(movie, "onClickEquipFashionItemSelect", {Value(23.0), Value(L"950")});
    ASSERT_EQ(equipment->GetCatalog().GetTryOnState(2).costumes.size(), 1u);
    EXPECT_EQ(equipment->GetCatalog().GetTryOnState(2).costumes[0].serial, 950);
    Fire(movie, "onClickEquipFashionItemSelect", {Value(23.0), Value(L"950")});
    EXPECT_TRUE(equipment->GetCatalog().GetTryOnState(2).costumes.empty());
    // Unreadable ids and unknown serials change nothing.
    Fire(movie, "onClickEquipFashionItemSelect", {Value(2.0), Value(L"3x")});
    Fire(movie, "onClickEquipFashionItemSelect", {Value(23.0), Value(L"77777")});
    EXPECT_TRUE(TakeBodies(8, 82, 0).empty());
    EXPECT_TRUE(equipment->GetCatalog().GetTryOnState(2).costumes.empty());
}

TEST_F(EquipmentPreview, AHundredPixelJumpTurnsEighteenAndTheButtonsSetTheControls) {
    equipment->Open(nullptr);
    Fire(movie, "onOverEquipPreviewArea", {Value(true)});
    // The turn is measured from the position at the button press. A move from 100 to 200 gives 18,
    // so one pixel turns the model by 0.18. The journal is cleared before the update, which then
    // has to add exactly one line.
    VInputManagerPC::GetMouse().SetPosition(100.0f, 50.0f);
    Mouse(VInputCallbacks::OnMouseButtonDown, 0);
    ASSERT_TRUE(equipment->IsTurningPreview());
    VInputManagerPC::GetMouse().SetPosition(200.0f, 50.0f);
    MoverPreviewComponent::ClearJournal();
    equipment->Update(0.016f);
    EXPECT_EQ(Preview(), std::vector<std::string>{"Rotate 18"});
    const hkvVec3 at = equipment->GetPreviewMover()->GetPosition();
    // The entry's stored position lies 500 units along y from where the model stands, and the turn
    // must leave that distance unchanged.
    EXPECT_FLOAT_EQ(equipment->GetPreviewComponent()->GetCurrentEntry()->m_vInstancePos.y, at.y + 500.0f);
    Mouse(VInputCallbacks::OnMouseButtonUp, 0);
    EXPECT_FALSE(equipment->IsTurningPreview());
    MoverPreviewComponent::ClearJournal();
    // Four button numbers give just two control changes, first 5 and then 4. The last two numbers,
    // 7 and 0, must pass without an entry.
    for (double button : {5.0, 6.0, 7.0, 0.0}) Fire(movie, "onClickEquipPreviewTurn", {Value(button), Value(true)});
    EXPECT_EQ(Preview(), (std::vector<std::string>{"ControlState 5 1", "ControlState 4 1"}));
}

// The outfit copied from what the player wears keeps each piece's item slot
// (its equip part code turned into a slot): the sword of part 1 in slot 0, the
// top of part 12 in slot 3; the preview model wears the top, not the sword.
TEST_F(EquipmentPreview, TheCopiedOutfitKeepsTheItemSlotOfEachPiecesPartCode) {
    (*me)->EquipChange(std::make_unique<CItem>(kSword, 0), 0, 0);
    (*me)->EquipChange(std::make_unique<CItem>(kTop, 3), 0, 3);
    // The pieces are put on before the opening, because the outfit is copied from the player when
    // the preview is built.
    equipment->Open(nullptr);
    const auto& outfit = equipment->GetOutfit();
    // Fatal, since at() below would throw for a slot that is missing from the outfit.
    ASSERT_EQ(outfit.count(0), 1u);
    EXPECT_EQ(outfit.at(0).itemId, static_cast<std::uint32_t>(kSword));
    EXPECT_EQ(outfit.at(0).type, 0);
    ASSERT_EQ(outfit.count(3), 1u);
    EXPECT_EQ(outfit.at(3).itemId, static_cast<std::uint32_t>(kTop));
    EXPECT_EQ(outfit.at(3).type, 3);
    CPlayer* model = equipment->GetPreviewMover();
    ASSERT_NE(model, nullptr);
    const CItem* top = model->GetEquip()->GetEquipItem(3);
    ASSERT_NE(top, nullptr);
    EXPECT_EQ(top->GetID(), static_cast<std::uint32_t>(kTop));
    const CItem* weapon = model->GetEquip()->GetEquipItem(0);
    // An empty slot may be reported as a null pointer or as an item that is not valid; the check
    // accepts both.
    EXPECT_FALSE(weapon && weapon->IsValid());
}

TEST_F(EquipmentPreview, ReleaseAndRestoreRebuildThePreviewOnlyWhileOpen) {
    equipment->Open(nullptr);
    CPlayer* model = equipment->GetPreviewMover();
    ASSERT_NE(model, nullptr);
    PlayScene scene;
    // Only the component depends on the render targets and is dropped. The model is kept and
    // hidden, so the restore can show the same object in a new component, which the comparison of
    // the two pointers confirms.
    scene.ReleaseRenderTargets();
    EXPECT_EQ(equipment->GetPreviewComponent(), nullptr);
    EXPECT_FALSE(model->IsVisible());
    MoverPreviewComponent::ClearJournal();
    scene.RestoreRenderTargets();
    ASSERT_NE(equipment->GetPreviewComponent(), nullptr);
    EXPECT_EQ(Preview().front().rfind("Init equip_preview 438x424", 0), 0u) << "a new component";
    EXPECT_EQ(equipment->GetPreviewMover(), model);
    EXPECT_TRUE(model->IsVisible());
    equipment->Close();
    EXPECT_EQ(equipment->GetPreviewComponent(), nullptr);
    EXPECT_TRUE(model->IsStatus(0x2000));
    MoverPreviewComponent::ClearJournal();
    // With the window closed the restore must not build a component again, as nothing would delete
    // it at a later close. The empty journal shows that none was even started.
    scene.ReleaseRenderTargets();
    scene.RestoreRenderTargets();
    EXPECT_EQ(equipment->GetPreviewComponent(), nullptr);
    EXPECT_TRUE(Preview().empty());
    EXPECT_FALSE(model->IsVisible());
}

TEST_F(EquipmentPreview, DestroyingThePanelWithThePreviewShownDeletesItOnce) {
    // Other components may be alive already, so the checks compare with this count and not with
    // fixed numbers.
    const int before = MoverPreviewComponent::GetLiveCount();
    equipment->Open(nullptr);
    ASSERT_NE(equipment->GetPreviewComponent(), nullptr);
    EXPECT_EQ(MoverPreviewComponent::GetLiveCount(), before + 1);
    // The address is taken while the window still lives and is used afterwards only as a key for
    // the lookup, never followed. A token of 0 shows that no live UI object is known under it any
    // more.
    const void* window = static_cast<QuillmarchUIBase_cl*>(equipment);
    equipment = nullptr;  // the fixture's tear-down must not reach it
    inventory = nullptr;
    panel->Destroy();
    EXPECT_EQ(MoverPreviewComponent::GetLiveCount(), before);
    EXPECT_EQ(VLiveObjects::Token(window, VLiveObjects::UIObject), 0u);
}

TEST_F(EquipmentPreview, ClosingFirstDeletesThePreviewAtTheCloseAndTheTeardownNoMore) {
    const int before = MoverPreviewComponent::GetLiveCount();
    equipment->Open(nullptr);
    equipment->Close();
    EXPECT_EQ(MoverPreviewComponent::GetLiveCount(), before);
    equipment = nullptr;
    inventory = nullptr;
    // The component is gone since the close. The count must stay the same here; a second deletion
    // would bring it below the starting value.
    panel->Destroy();
    EXPECT_EQ(MoverPreviewComponent::GetLiveCount(), before);
}

TEST_F(EquipmentPreview, TheAnswersRedrawTheListAndTheEquipAnswerSelects) {
    equipment->Open(nullptr);
    UiMovie::ClearJournal();
    const CashShopAppearance none[] = {{0, 0}};
    // An array cannot have length 0 in C++, so the empty purchase is a span of length 0 over an
    // array of one.
    equipment->OnAppearanceBought(std::span<const CashShopAppearance>(none, 0));
    EXPECT_TRUE(Args("ClearFashionList").empty()) << "an empty purchase changes nothing";
    equipment->OnAppearanceUpdate(302, 0);
    EXPECT_EQ(Args("ClearFashionList").size(), 1u);
    UiMovie::ClearJournal();
    // The place in the list is the category, and 0 means that the category did not change. So 301
    // at place 2 and 52 at place 4 are the only two selections sent. After the close the same call
    // must not reach the movie at all.
    equipment->OnAppearanceEquip({0, 0, 301, 0, 52});
    EXPECT_EQ(Args("SetSelectFashionItem"), (std::vector<std::string>{"2,301", "4,52"}));
    equipment->Close();
    UiMovie::ClearJournal();
    equipment->OnAppearanceEquip({10, 0, 0, 0, 0});
    EXPECT_TRUE(Args("SetSelectFashionItem").empty()) << "closed";
}

// The equip answer as the play scene hands it on: the window gets the
// change record, so a part shown as before is no new pick.
TEST_F(EquipmentPreview, TheEquipAnswerPicksOnlyWhatItChanged) {
    equipment->Open(nullptr);
    UiMovie::ClearJournal();
    // Laid out like the server's answer: the player's id in four bytes, then five looks in two
    // bytes each in the order of the categories. Four of them equal what the player wears, so only
    // 301 in category 2 is a change.
    XPacket built(8, 82);
    built.Write<std::uint32_t>((*me)->GetID());
    // Hair style, hair colour and skin as shown now (the worn looks), a new
    // eye texture, the face as it is.
    for (std::uint16_t value : {11, 21, 301, 41, 50}) built.Write<std::uint16_t>(value);
    const nettest::Bytes frame = nettest::Serialized(built);
    // Reads from the bytes held in frame, which therefore has to stay alive until the handler is
    // done.
    XPacket view{std::span<const std::uint8_t>(frame)};
    PlayScene scene;
    // Looked up by the command pair, so the test also covers that the play scene has a receiver
    // registered for it. The result is a pointer to a member function and needs the scene object
    // for the call.
    const auto handler = PlayScene::FindReceiveFunction(MakeReceiveKey(8, 82));
    ASSERT_NE(handler, nullptr);
    (scene.*handler)(view);
    EXPECT_EQ(Args("SetSelectFashionItem"), (std::vector<std::string>{"2,301"}));
}

TEST(EquipmentCatalogue, TimeLimitedLooksDropOnTheServerClock) {
    qmtest::LoadTableRows<TB_APPEARANCE>({AppearanceRow(301, 2, 2, L"a"), AppearanceRow(302, 2, 2, L"b"),
                                          AppearanceRow(303, 2, 9, L"c")});
    TB_CHARACTER_INFO classRow{};
    classRow.key = 2000;
    qmtest::LoadTableRows<TB_CHARACTER_INFO>({classRow});
    // Stands in for the game world and gives the test control over the time, which moves only when
    // a check sets it. It is declared before the catalogue that keeps reading from it, and so it
    // also outlives it.
    struct Clock : ICashShopWorld {
        std::int64_t now = 0;
        bool HasPlayer() const override { return true; }
        int PlayerClass() const override { return 2; }
        std::int64_t Now() const override { return now; }
    } clock;
    CCashShopCatalog catalog;
    catalog.SetWorld(&clock);
    // Four looks go in and two remain: 303 has category 9, which the catalogue does not know, and
    // 304 has no row. The end time is 1000 for 301 and 0, meaning no limit, for 302.
    const CashShopAppearance owned[] = {{301, 1000}, {302, 0}, {303, 0}, {304, 0}};
    catalog.LoadAppearances(owned);
    qmtest::LoadTableRows<TB_CHARACTER_INFO>({});
    ASSERT_EQ(catalog.GetOwnedAppearances(2).size(), 2u) << "unknown rows and categories are left out";
    EXPECT_EQ(catalog.GetOwnedAppearances(9).size(), 0u);
    clock.now = 999;
    EXPECT_FALSE(catalog.ExpireAppearances());
    // A look is dropped as soon as the clock reaches its end time, not one tick later: 999 keeps
    // it and 1000 removes it. The answer tells whether anything was removed, so at 5000 it is
    // false again, since the look without a limit stays.
    clock.now = 1000;
    EXPECT_TRUE(catalog.ExpireAppearances());
    ASSERT_EQ(catalog.GetOwnedAppearances(2).size(), 1u);
    EXPECT_EQ(catalog.GetOwnedAppearances(2)[0].id, 302);
    clock.now = 5000;
    EXPECT_FALSE(catalog.ExpireAppearances());
    qmtest::LoadTableRows<TB_APPEARANCE>({});
}

}  // namespace equipment_window_test
