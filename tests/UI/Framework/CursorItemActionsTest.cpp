// The cursor-mode item actions of the in-game panel: the repair cost, the
// repair, disassembly and seal boxes with the bytes their answers send to a
// loopback server, the answer that finds its item gone, and the cursor
// switch over the inventory's slots.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "LoopbackServer.h"
#include "Network/CPacketParser.h"
#include "Network/CQMSocket.h"
#include "Network/NetworkTestUtil.h"
#include "Network/TransportFixture.h"
#include "Manager/CLeagueManager.h"
#include "Network/Records/LeagueRecords.h"
#include "Support/LocalPlayer.h"
#include "Support/ParserSocket.h"
#include "Support/TableRows.h"
#include "Table/Rows/TB_ITEM.h"
#include "Table/Rows/TB_ITEM_CLASSIFY.h"
#include "Table/Rows/TB_ITEM_REPAIR.h"
#include "Table/Rows/TB_ITEM_SCRIPT.h"
#include "Table/Rows/TB_LEAGUE_SKILL.h"
#include "Table/Rows/TB_UI_POPUP.h"
#include "UI/Dialog/Community/ChattingDialog_cl.h"
#include "UI/Dialog/Items/EquipmentDialog_cl.h"
#include "UI/Dialog/Items/InventoryDialog_cl.h"
#include "UI/Dialog/Items/RepairDiscount.h"
#include "UI/Dialog/System/MessageBoxDialog_cl.h"
#include "UI/Dialog/Shop/ShopDialog_cl.h"
#include "UI/InGame/InGamePanel_cl.h"
#include "UI/Framework/UIManager.h"
#include "UI/Framework/UIPanelLookup.h"
#include "UI/Framework/VUserInterfaceHandler.h"
#include "UI/Framework/VUserInterfaceSlot.h"
#include "UI/UITestSupport.h"
#include "UiMovie/UiMovieJournal.h"
#include "UiMovie/VScaleformManager.h"

namespace cursor_item_actions_test {

using Scaleform::GFx::Value;

// Drives the in-game panel's item cursors the way the movie does and checks the questions shown
// and the bytes sent. The fixture fills small item, repair, popup and string tables, puts a sword
// in bag slot 7 and connects the parser's socket to a loopback server. A test sets a cursor, fires
// a slot event, reads the box text from the movie journal, answers the box and compares the frames
// that reached the server. Tables, the input handler, the message box and the league manager are
// shared by the whole process, so whatever a test changes there has to be undone before the next
// one.
constexpr std::uint32_t kSword = 800, kTool = 801;

TB_ITEM_REPAIR RepairRow(std::uint32_t key, float value) {
    // Value-initialised, so whatever the factor loop does not write stays zero.
    TB_ITEM_REPAIR r{};
    r.key = key;
    // The order of this list carries the meaning of the index: six entries a group, the shop
    // triple before the tool triple. Index 10 is part2ToolFactors[1] and gets 20 + 3 + 1 = 24 on
    // top of value. Moving an entry changes the costs expected throughout the tests.
    float* f[18] = {&r.part1ShopFactors[0],  &r.part1ShopFactors[1],  &r.part1ShopFactors[2],  &r.part1ToolFactors[0],  &r.part1ToolFactors[1],  &r.part1ToolFactors[2],  &r.part2ShopFactors[0],  &r.part2ShopFactors[1],  &r.part2ShopFactors[2],
                    &r.part2ToolFactors[0], &r.part2ToolFactors[1], &r.part2ToolFactors[2], &r.accessoryShopFactors[0], &r.accessoryShopFactors[1], &r.accessoryShopFactors[2], &r.accessoryToolFactors[0], &r.accessoryToolFactors[1], &r.accessoryToolFactors[2]};
    // Group g, triple t (0 NPC, 1 tool), factor n: value + 10 g + 3 t + n.
    for (int i = 0; i < 18; ++i) *f[i] = value + static_cast<float>(10 * (i / 6 + 1) + 3 * ((i % 6) / 3) + i % 3);
    return r;
}

// Builds a two-button question whose body is a string-table id. Button 0 reads text 1 ("OK") and
// button 1 text 2 ("NO"), so in the tests answer 0 agrees and answer 1 declines.
TB_UI_POPUP Popup(std::uint16_t key, std::uint32_t body) {
    TB_UI_POPUP r{};
    r.key = key;
    r.buttonCount = 2;
    r.buttonTextId[0] = 1;
    r.buttonTextId[1] = 2;
    r.bodyTextId = body;
    return r;
}

class ItemActions : public uitest::UIManagerTest {
protected:
    // A failed ASSERT here skips the test body, but TearDown still runs. That is why TearDown uses
    // none of the dialog pointers set here.
    void SetUp() override {
        UIManagerTest::SetUp();
        // Created after the base set-up and dropped before the base tear-down, so the player lives
        // only while the UI does.
        m_player.emplace();
        m_panel = GetInGamePanel();
        ASSERT_NE(m_panel, nullptr);
        UIManager::SetCurrentPanel(m_panel);
        m_inventory = new InventoryDialog_cl;
        ASSERT_TRUE(m_panel->SetInGameUI(0, m_inventory));
        ASSERT_TRUE(m_panel->SetInGameUI(9, new ChattingDialog_cl));
        m_shop = new ShopDialog_cl;
        ASSERT_TRUE(m_panel->SetInGameUI(5, m_shop));
        m_movie = VScaleformManager::GlobalManager().GetMovie("GUI\\GameContainer.gfx");
        ASSERT_NE(m_movie, nullptr);
        // The windows are registered before the container reports itself loaded; keep this event
        // after the SetInGameUI calls.
        Fire(m_movie, "onLoadGameContainer", {UiMovie::Root(m_movie)});
        TB_ITEM_CLASSIFY weapon{};
        weapon.key = 1;
        // The cost test gives its own row the same kind and varies only equipSlot, so the part
        // alone has to explain the group.
        weapon.itemKind = 16;  // equipment, the main type
        weapon.equipSlot = 2;  // part 2: repair group 2
        TB_ITEM_CLASSIFY tool{};
        tool.key = 2;
        tool.itemKind = 57;
        qmtest::LoadTableRows<TB_ITEM_CLASSIFY>({weapon, tool});
        TB_ITEM sword{};
        sword.key = kSword;
        sword.classifyId = 1;
        sword.scriptId = 1;
        // Level 3, grade 2 and the current durability 40 are the three keys that find repair rows.
        // Changing one of them here without a matching row in the repair table turns the expected
        // costs into 0.
        sword.itemLevel = 3;    // repair row A
        sword.grade = 2;    // grade: repair row C
        sword.maxDurability = 100;  // maximum durability
        TB_ITEM toolRow{};
        toolRow.key = kTool;
        toolRow.classifyId = 2;
        toolRow.scriptId = 2;
        qmtest::LoadTableRows<TB_ITEM>({sword, toolRow});
        TB_ITEM_SCRIPT swordScript{};
        swordScript.key = 1;
        swordScript.markedText = L"Sword";
        TB_ITEM_SCRIPT toolScript{};
        toolScript.key = 2;
        toolScript.markedText = L"Kit";
        qmtest::LoadTableRows<TB_ITEM_SCRIPT>({swordScript, toolScript});
        // One row for each key the sword uses: grade 2, level 3 and durability 40. All three hold
        // the same factors, so a group 2 repair at the NPC costs 20 * 21 * 22 = 9240.
        qmtest::LoadTableRows<TB_ITEM_REPAIR>({RepairRow(2, 0.0f), RepairRow(3, 0.0f), RepairRow(40, 0.0f)});
        // Each key is also a box id that the tests answer and that TearDown removes, so a new
        // popup belongs in both lists. The two limit boxes, 18019 and 18078, share body 5004.
        qmtest::LoadTableRows<TB_UI_POPUP>({Popup(459, 5000), Popup(883, 5001), Popup(18023, 5002), Popup(18059, 5003),
                                            Popup(18019, 5004), Popup(18078, 5004)});
        qmtest::LoadTableRows<TB_UI_STRING>({uitest::TextRow(1, L"OK"), uitest::TextRow(2, L"NO"),
                                             uitest::TextRow(5000, L"Repair {0} for {1}?"),
                                             uitest::TextRow(5001, L"Break {0}?"), uitest::TextRow(5002, L"Sure?"),
                                             uitest::TextRow(5003, L"Seal {0} with {2}?"),
                                             uitest::TextRow(5004, L"At most {0}")});
        // Serial 70 in slot 7 is the item most tests click; the slot shows up as 07 00 in the
        // requests.
        Put(7, Sword(70, 40));
        ASSERT_TRUE(server.Start());
        ASSERT_TRUE(qmtest::ConnectParserSocket(server));
        // Comes last, so that entries made by the set-up are not counted as results of a test.
        UiMovie::ClearJournal();
    }
    void TearDown() override {
        // Closes the boxes a test left open, as the message box belongs to the UI manager and not
        // to this fixture.
        if (MessageBoxDialog_cl* box = UIManager::GetInstance().GetMessageBox())
            for (int id : {459, 883, 18023, 18059, 18019, 18078}) box->RemoveIfOpen(id);
        // The cursor lives in the shared input handler, and a leftover item cursor would change
        // what the next test's events do.
        UIManager::GetInstance().GetInputHandler().SetMouseCursorType(0, false);
        // The client's end is reset before the server stops, the reverse of the order in SetUp.
        qmtest::ResetParserSocket();
        server.Stop();
        // Each captureless lambda has its own type, so the unary plus turns them into plain
        // function pointers; without it the braced list has no common type and the loop does not
        // compile.
        for (auto clear : {+[] { qmtest::LoadTableRows<TB_ITEM>({}); }, +[] { qmtest::LoadTableRows<TB_ITEM_CLASSIFY>({}); },
                           +[] { qmtest::LoadTableRows<TB_ITEM_SCRIPT>({}); },
                           +[] { qmtest::LoadTableRows<TB_ITEM_REPAIR>({}); },
                           +[] { qmtest::LoadTableRows<TB_UI_POPUP>({}); },
                           +[] { qmtest::LoadTableRows<TB_UI_STRING>({}); }})
            clear();
        m_player.reset();
        UIManagerTest::TearDown();
    }
    // The serial tells two swords of the same item id apart, and the answers to the boxes use it
    // to find the item again. Durability is narrowed to one byte, so keep it within 0 to 255.
    static STItemInfo Sword(std::int64_t serial, int durability) {
        STItemInfo r;
        r.itemId = static_cast<std::int32_t>(kSword);
        r.serial = serial;
        r.count = 1;
        r.durability = static_cast<std::uint8_t>(durability);
        return r;
    }
    // Writes to container 2, the bag. The ASSERT leaves only this helper: the test is marked as
    // failed but runs on.
    void Put(int slot, const STItemInfo& item) { ASSERT_TRUE(m_inventory->SetSlotItem(2, slot, item)); }
    // Stands for a click made with a given item cursor. The cursor has to be set first, since it
    // decides what the DragIcon event means. The leading 0 names the inventory window; worn items
    // use window 1 and fire the event themselves.
    void Click(int cursor, int slot) {
        UIManager::GetInstance().GetInputHandler().SetMouseCursorType(cursor, false);
        Fire(m_movie, "DragIcon", {0, slot});
    }
    // Returns the body of the newest box in the journal, or an empty string if there is none. It
    // does not tell whether that box is still open, and an older text comes back if the last click
    // opened nothing.
    std::wstring LastBody() const {
        const auto shown = UiMovie::Find(UiMovie::EntryKind::Invoke, m_movie, "OpenMessageBox");
        return shown.empty() ? L"" : shown.back().Arg(1).GetStringW();
    }
    // The frames the server received since the last call, as "main sub | body".
    std::vector<std::string> Received() {
        // A target change with a recognisable id is sent as an end mark. Frames arrive in the
        // order they were sent, so once the mark is there, everything the test caused before it is
        // there too. This lets a test prove that nothing was sent without waiting for a fixed
        // time.
        CQMSocket& socket = CPacketParser::GetInstance().GetSocket();
        EXPECT_TRUE(socket.SendTargetChange(0x7E7E7E7E));
        // The body starts with the two command bytes, so the four id bytes are at 2 to 5. The size
        // is checked first because shorter frames would be read past their end.
        auto isMarker = [](const qmloop::ReceivedFrame& f) {
            return f.body.size() >= 6 && f.body[2] == 0x7E && f.body[5] == 0x7E;
        };
        EXPECT_TRUE(nettest::WaitUntil([&] {
            // Works on a fresh copy of the frames at each poll. Only those after m_seen count,
            // otherwise the mark of an earlier call would end the wait at once; the min keeps the
            // start iterator inside the copy.
            const auto frames = server.GetFrames();
            return std::any_of(frames.begin() + static_cast<std::ptrdiff_t>(std::min(m_seen, frames.size())),
                               frames.end(), isMarker);
        }));
        std::vector<std::string> out;
        const auto frames = server.GetFrames();
        for (std::size_t i = m_seen; i < frames.size(); ++i) {
            // The mark is the helper's own traffic, so it is left out of the result.
            if (isMarker(frames[i])) continue;
            const auto& body = frames[i].body;
            out.push_back(nettest::ToHex(std::span(body).first(2)) + " | " + nettest::ToHex(std::span(body).subspan(2)));
        }
        // Moves past the mark as well, so the next call starts with new frames and needs a mark of
        // its own.
        m_seen = frames.size();
        return out;
    }

    // Optional so that SetUp and TearDown can choose the moments of construction and destruction,
    // which a plain member would not allow.
    std::optional<qmtest::ScopedLocalPlayer> m_player;
    InGamePanel_cl* m_panel = nullptr;
    InventoryDialog_cl* m_inventory = nullptr;
    ShopDialog_cl* m_shop = nullptr;
    VScaleformMovieInstance* m_movie = nullptr;
    qmloop::LoopbackServer server;
    // Number of server frames already handed out by Received.
    std::size_t m_seen = 0;
};

// ---- The repair cost ---------------------------------------------------------------

struct CostCase {
    // Becomes part of the generated test name, so it may hold only letters, digits and
    // underscores.
    const char* name;
    std::uint8_t part;  // the equip part code
    bool tool;
    // Both a repair-row key and the wear itself: 40 has a row, 41 has none, and 100 equals the
    // sword's maximum.
    int durability;
    int expected;
};

class RepairCost : public ItemActions, public ::testing::WithParamInterface<CostCase> {};

// Rows A (3), B (durability 40) and C (grade 2) all hold value + 10 g + 3 t + n.
TEST_P(RepairCost, FromTheThreeRows) {
    const CostCase& c = GetParam();
    // Takes the place of the fixture's table under key 1, the sword's classifyId. It is loaded
    // before the item is initialised, so the item is set up with the part under test.
    TB_ITEM_CLASSIFY classify{};
    classify.key = 1;
    classify.itemKind = 16;  // the main type never chooses the group
    classify.equipSlot = c.part;
    qmtest::LoadTableRows<TB_ITEM_CLASSIFY>({classify});
    VUserInterfaceItem item;
    ASSERT_TRUE(item.Init(2, 7, 7, Sword(70, c.durability), 2, false));
    EXPECT_EQ(InGamePanel_cl::GetRepairCost(item, c.tool, 0.0f), c.expected);
}

// A cost is the product of the three factors of one triple, for example 13 * 14 * 15 = 2730 for
// group 1 with the tool. Parts 161 and 181 both lead to group 3. The three zero cases differ in
// their reason: a part without a group, an item with nothing to repair, and a durability without a
// row.
INSTANTIATE_TEST_SUITE_P(
    Groups, RepairCost,
    ::testing::Values(CostCase{"Group1Npc", 1, false, 40, 10 * 11 * 12}, CostCase{"Group1Tool", 1, true, 40, 13 * 14 * 15},
                      CostCase{"Group2Npc", 2, false, 40, 20 * 21 * 22}, CostCase{"Group3Npc", 161, false, 40, 30 * 31 * 32},
                      CostCase{"Group3Tool", 181, true, 40, 33 * 34 * 35}, CostCase{"OtherPart", 7, false, 40, 0},
                      CostCase{"FullDurability", 2, false, 100, 0}, CostCase{"NoRowForTheDurability", 2, false, 41, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ItemActions, ADiscountAboveTheCostGivesZero) {
    VUserInterfaceItem item;
    ASSERT_TRUE(item.Init(2, 7, 7, Sword(70, 40), 2, false));
    // Half of 9240 is 4620. The rate of 1.5 below would give -4620, and the result stops at zero
    // instead.
    EXPECT_EQ(InGamePanel_cl::GetRepairCost(item, false, 0.5f), 20 * 21 * 22 - 20 * 21 * 22 / 2);
    EXPECT_EQ(InGamePanel_cl::GetRepairCost(item, false, 1.5f), 0);
}

// The guild's repair discount, learned as the guild information brings it
// (group 7, the skill of kind 6), takes off the whole per cents its row
// names, alone and beside an NPC rate: 20 per cent of 9240 is 1848, not the
// 1847 a single-precision 0.19999999 would take.
TEST_F(ItemActions, AGuildDiscountOfWholePerCentsTakesWhatItNames) {
    // Equals 9240, the sword's group 2 cost at the NPC.
    constexpr int kCost = 20 * 21 * 22;
    struct Case {
        const char* name;
        std::uint32_t percent;  // the row's effect value
        std::uint8_t level;     // group 7's level in the information (0: not learned)
        float npcRate;
        int expected;
    };
    // The guild's and the NPC's rates are added, not applied one after the other: 20 and 25 per
    // cent take 45 per cent, 4158. Applied in turn they would take only 3696. Level 0 leaves the
    // NPC's 25 per cent alone, 2310.
    const Case cases[] = {
        {"10 %", 10, 1, 0.0f, kCost - 924},
        {"20 %", 20, 1, 0.0f, kCost - 1848},
        {"30 %", 30, 1, 0.0f, kCost - 2772},
        {"20 % and the NPC's 25 %", 20, 1, 0.25f, kCost - 4158},
        {"not learned", 20, 0, 0.25f, kCost - 2310},
    };
    CLeagueManager& league = CLeagueManager::GetInstance();
    VUserInterfaceItem item;
    ASSERT_TRUE(item.Init(2, 7, 7, Sword(70, 40), 2, false));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TB_LEAGUE_SKILL repair{};
        repair.key = 71;
        repair.kind = 1;
        repair.level = 1;
        // Groups count from 1 and the level array from 0, so slot 7 belongs to skillLevels[6]. The
        // row's level of 1 matches the learned level in the cases.
        repair.slot = 7;
        repair.effectValue = c.percent;
        // The row is in place before the guild information arrives, so the information can find
        // the effect it refers to.
        qmtest::LoadTableRows<TB_LEAGUE_SKILL>({repair});
        STLeagueInfo info;
        info.leagueLevel = 2;
        info.skillLevels[6] = c.level;
        league.SetMyLeagueInfo(info);
        EXPECT_EQ(InGamePanel_cl::GetRepairCost(item, false, c.npcRate), c.expected);
        // The manager is a singleton; releasing it keeps one case's discount out of the next.
        league.Release();
    }
    // The box at the NPC shows the discounted cost.
    TB_LEAGUE_SKILL repair{};
    repair.key = 71;
    repair.level = 1;
    repair.slot = 7;
    repair.effectValue = 20;
    qmtest::LoadTableRows<TB_LEAGUE_SKILL>({repair});
    STLeagueInfo info;
    info.skillLevels[6] = 1;
    league.SetMyLeagueInfo(info);
    // With an NPC set, the click goes through the whole path from cursor to box, so the text
    // proves that the box uses the same discounted cost: 9240 - 1848 = 7392.
    m_shop->SetNpcObjectId(42);
    Click(3, 7);
    EXPECT_EQ(LastBody(), L"Repair Sword for " + std::to_wstring(kCost - 1848) + L"?");
    // Answered with no: only the text matters here, and the box must not stay open.
    ASSERT_TRUE(uitest::AnswerBox(459, 1));
    league.Release();
    // The fixture's TearDown does not empty this table, so the test does it.
    qmtest::LoadTableRows<TB_LEAGUE_SKILL>({});
}

TEST(RepairDiscountRate, TheShareIsCutFromTheRateInMillionths) {
    struct Case {
        std::int64_t cost;
        float rate;
        std::int64_t expected;
    };
    // The share is cut to a whole number before it is taken off: 30 at 0.155 is 4.65, so 4 goes
    // and 26 stays. A rate a hair below 0.2 must still count as 200000 millionths, or 30 would
    // lose 5 instead of 6. The cost of 5'000'000'001 needs 64-bit arithmetic, rates of 1 and above
    // end at zero, and a negative rate raises the cost.
    const Case cases[] = {
        {30, 20 * 0.01f, 24},   {30, 10 * 0.01f, 27},  {30, 0.155f, 26},         {1001, 0.25f, 751},
        {1001, 0.0f, 1001},     {100, 1.5f, 0},        {100, 1.0f, 0},           {0, 0.5f, 0},
        {5'000'000'001, 0.2f, 4'000'000'001},           {100, -0.1f, 110},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.cost << " at " << c.rate);
        EXPECT_EQ(RepairDiscount::Apply(c.cost, c.rate), c.expected);
    }
}

// ---- Repair --------------------------------------------------------------------------

TEST_F(ItemActions, RepairAtTheNpcAndWithTheTool) {
    m_shop->SetNpcObjectId(42);
    Click(3, 7);
    EXPECT_EQ(LastBody(), L"Repair Sword for " + std::to_wstring(20 * 21 * 22) + L"?");
    ASSERT_TRUE(uitest::AnswerBox(459, 0));
    // After the command come the NPC's object id as four bytes, low byte first (42 is 2A), the
    // container 2 and the slot as two bytes.
    EXPECT_EQ(Received(), std::vector<std::string>{"18 09 | 2A 00 00 00 02 07 00"});

    ASSERT_TRUE(m_inventory->SetSlotItem(2, 9, STItemInfo{}));  // keeps the bag's slot 9 known
    STItemInfo kit;
    kit.itemId = static_cast<std::int32_t>(kTool);
    kit.serial = 90;
    kit.count = 3;
    Put(9, kit);
    Fire(m_movie, "onDoubleClick", {0, 9});  // remembers the repair tool
    // The repair with a tool needs three things set up here: the remembered kit, the self-repair
    // step and the cursor.
    m_inventory->SetSelfRepair(true);
    Click(4, 7);
    ASSERT_TRUE(uitest::AnswerBox(459, 0));
    // Instead of an NPC id the request names the tool's place, container 2 slot 9, followed by the
    // item's place, container 2 slot 7.
    EXPECT_EQ(Received(), std::vector<std::string>{"18 08 | 02 09 00 02 07 00"});
    Click(4, 7);
    ASSERT_TRUE(uitest::AnswerBox(459, 1));  // no
    EXPECT_TRUE(Received().empty());
}

// The repair cursor also takes a worn item: the answer finds it again in
// the equipment by its serial and sends its place there (container 1, its
// gear index); an item taken off before the answer sends nothing.
TEST_F(ItemActions, AWornItemIsRepairedAtItsEquipmentPlace) {
    auto* equipment = new EquipmentDialog_cl;
    ASSERT_TRUE(m_panel->SetInGameUI(1, equipment));
    // Part 1 moves the sword to repair group 1, so its cost of 1320 cannot be confused with the
    // bag sword's 9240.
    TB_ITEM_CLASSIFY weapon{};
    weapon.key = 1;
    weapon.itemKind = 16;
    weapon.equipSlot = 1;  // the weapon's part: repair group 1
    qmtest::LoadTableRows<TB_ITEM_CLASSIFY>({weapon});
    const int gear = EquipmentDialog_cl::GetGearIndexByPart(1);
    ASSERT_GE(gear, 0);
    ASSERT_TRUE(equipment->SetItem(1, gear, Sword(80, 40)));
    // The movie reports a click by position, while the request carries the gear index. The two are
    // looked up separately and should not be swapped.
    const int position = EquipmentDialog_cl::GetPositionByPart(1);
    ASSERT_GE(position, 0);
    m_shop->SetNpcObjectId(42);
    struct Case {
        const char* name;
        bool takenOff;
        std::vector<std::string> sent;
    };
    const Case cases[] = {
        {"still worn", false, {"18 09 | 2A 00 00 00 01 " + nettest::ToHex(std::vector<std::uint8_t>{
                                                              static_cast<std::uint8_t>(gear), 0})}},
        {"taken off before the answer", true, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Puts the sword back on if an earlier case took it off, so the cases do not depend on
        // their order.
        ASSERT_TRUE(equipment->GetSlotRecordOf(1, gear) || equipment->SetItem(1, gear, Sword(80, 40)));
        UIManager::GetInstance().GetInputHandler().SetMouseCursorType(3, false);
        Fire(m_movie, "DragIcon", {1, position});
        EXPECT_EQ(LastBody(), L"Repair Sword for " + std::to_wstring(10 * 11 * 12) + L"?");
        // Done while the box is open: the item was valid when asked about and is gone when
        // answered.
        if (c.takenOff) ASSERT_TRUE(equipment->RemoveItem(1, gear));
        ASSERT_TRUE(uitest::AnswerBox(459, 0));
        EXPECT_EQ(Received(), c.sent);
    }
}

TEST_F(ItemActions, AnAnswerWhoseItemIsGoneSendsNothingAndAMovedOneItsNewPlace) {
    Click(3, 7);
    // The slot is emptied between question and answer, so an answer that trusted the remembered
    // slot would still send a request.
    ASSERT_TRUE(m_inventory->ClearSlot(2, 7));
    ASSERT_TRUE(uitest::AnswerBox(459, 0));
    EXPECT_TRUE(Received().empty());
    // A new serial makes this a different item from the one just removed, so the second half
    // starts afresh.
    Put(7, Sword(71, 40));
    Click(3, 7);
    ASSERT_TRUE(m_inventory->ClearSlot(2, 7));
    Put(12, Sword(71, 40));  // the same item, moved
    ASSERT_TRUE(uitest::AnswerBox(459, 0));
    // The slot is 12 (0C), where the item lies now, not the clicked 7. This test sets no NPC, so
    // the four id bytes are zero.
    EXPECT_EQ(Received(), std::vector<std::string>{"18 09 | 00 00 00 00 02 0C 00"});
}

// ---- Disassembly -------------------------------------------------------------------

TEST_F(ItemActions, DisassemblyAsksOnceOrTwice) {
    Click(2, 7);  // grade 2, not upgraded: once
    EXPECT_EQ(LastBody(), L"Break Sword?");
    ASSERT_TRUE(uitest::AnswerBox(883, 0));
    EXPECT_EQ(Received(), std::vector<std::string>{"18 04 | 00 00 00 02 07 00"});

    // The upgrade alone separates this sword from the first; it brings the extra question before
    // the usual one.
    STItemInfo upgraded = Sword(72, 40);
    upgraded.upgrade = 2;
    Put(8, upgraded);
    Click(2, 8);
    EXPECT_EQ(LastBody(), L"Sure?");
    ASSERT_TRUE(uitest::AnswerBox(18023, 0));
    // The second question is only reserved by the first answer. It needs a pass of the panel and
    // then of the message box before it can be read or answered.
    m_panel->UpdatePanel();
    UIManager::GetInstance().GetMessageBox()->Update(0.0f);  // the reserved box opens
    EXPECT_EQ(LastBody(), L"Break Sword +2?");
    ASSERT_TRUE(uitest::AnswerBox(883, 0));
    EXPECT_EQ(Received(), std::vector<std::string>{"18 04 | 00 00 00 02 08 00"});
}

// ---- The shop's selections --------------------------------------------------------

// The movie's end of a sale or disassembly selection (or Escape) leaves the
// shop's select mode with its marks; outside a selection the inventory is
// redrawn and leaves self-repair.
TEST_F(ItemActions, EndingTheCursorModeLeavesTheShopsSelection) {
    const auto marked = [&](int slot) {
        const VUserInterfaceItem* item = m_inventory->GetBagSlotItem(2, slot);
        return item && (item->GetItemFlags() & VUserInterfaceItem::kItemLocked) != 0;
    };
    // Mode 1 is the sale, with cursor 5 and SellEnd; mode 2 is the disassembly, with cursor 1 and
    // DisassembleEnd.
    for (const int mode : {1, 2}) {
        SCOPED_TRACE(mode);
        if (!m_shop->IsOpen()) m_shop->Open(nullptr);
        ASSERT_TRUE(m_shop->IsOpen());
        m_shop->SetSelectMode(mode);
        m_shop->SetSelectCount(0);
        Click(mode == 1 ? 5 : 1, 7);
        ASSERT_TRUE(marked(7));
        // Set on purpose as a probe: it stays true if the shop handles the end and turns false if
        // the inventory does.
        m_inventory->SetSelfRepair(true);
        Fire(m_movie, mode == 1 ? "SellEnd" : "DisassembleEnd", {});
        EXPECT_EQ(m_shop->GetSelectMode(), 0);
        EXPECT_EQ(m_shop->GetSelectCount(), 0);
        EXPECT_FALSE(marked(7)) << "the marks go with the selection";
        EXPECT_TRUE(m_inventory->IsSelfRepair()) << "the shop's reset takes the inventory's step";
    }
    // The loop left the shop in mode 0, so this end event reaches the inventory.
    m_inventory->SetSelfRepair(true);
    Fire(m_movie, "RepairEnd", {});
    EXPECT_FALSE(m_inventory->IsSelfRepair());
}

// At a shop in its sale or disassembly selection a click marks or unmarks
// the item; the mark beyond the limit shows the limit's text and marks
// nothing.
TEST_F(ItemActions, TheShopSelectionsStopAtTheirLimits) {
    struct Case {
        int mode, cursor, limit, box;
    } cases[] = {{2, 1, 40, 18019}, {1, 5, 20, 18078}};
    // Disassembly stops at 40 marks and the sale at 20, each with its own box.
    MessageBoxDialog_cl* boxes = UIManager::GetInstance().GetMessageBox();
    const auto marked = [&](int slot) {
        const VUserInterfaceItem* item = m_inventory->GetBagSlotItem(2, slot);
        return item && (item->GetItemFlags() & VUserInterfaceItem::kItemLocked) != 0;
    };
    Put(8, Sword(81, 40));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        if (!m_shop->IsOpen()) m_shop->Open(nullptr);
        ASSERT_TRUE(m_shop->IsOpen());
        m_inventory->ClearSelectionMarks();
        m_shop->SetSelectMode(c.mode);
        // Starting one short of the limit saves filling the bag: the first click reaches 40 or 20,
        // and the second is the one refused.
        m_shop->SetSelectCount(c.limit - 1);
        Click(c.cursor, 7);
        EXPECT_TRUE(marked(7));
        EXPECT_EQ(m_shop->GetSelectCount(), c.limit);
        Click(c.cursor, 8);
        EXPECT_FALSE(marked(8)) << "one beyond the limit";
        EXPECT_TRUE(boxes->IsMessageBoxOpen(c.box));
        EXPECT_EQ(LastBody(), L"At most " + std::to_wstring(c.limit));
        EXPECT_EQ(m_shop->GetSelectCount(), c.limit);
        boxes->RemoveIfOpen(c.box);
        Click(c.cursor, 7);
        EXPECT_FALSE(marked(7)) << "unmarking always works";
        EXPECT_EQ(m_shop->GetSelectCount(), c.limit - 1);
        EXPECT_EQ(Received(), std::vector<std::string>{}) << "a selection sends nothing";
    }
    // A stack partly placed in another window is not offered for sale.
    m_inventory->GetBagSlotItem(2, 8)->IncrementUseCount();
    m_shop->SetSelectCount(0);
    UiMovie::ClearJournal();
    Click(5, 8);
    EXPECT_FALSE(marked(8));
    EXPECT_EQ(m_shop->GetSelectCount(), 0);
    // Outside the shop's disassembly selection the click asks for one item.
    m_shop->SetSelectMode(0);
    Click(1, 7);
    EXPECT_TRUE(boxes->IsMessageBoxOpen(883));
    EXPECT_FALSE(marked(7));
}

// ---- Seal ------------------------------------------------------------------------

TEST_F(ItemActions, TheLastSealToolLeavesTheModeAfterTheRequest) {
    STItemInfo kit;
    kit.itemId = static_cast<std::int32_t>(kTool);
    kit.serial = 91;
    // A single kit, so sealing once uses up the last one and the cursor has to return to 0.
    kit.count = 1;
    Put(9, kit);
    // The seal takes its tool from this remembered place, which becomes the first place in the
    // request; the item's slot 10 follows as 0A 00.
    m_panel->SetCursorToolPos(2, 9);
    STItemInfo used = Sword(73, 40);
    used.flagF = 1;  // used upgrades
    Put(10, used);
    Click(8, 10);
    EXPECT_EQ(LastBody(), L"Seal Sword with Kit?");
    ASSERT_TRUE(uitest::AnswerBox(18059, 0));
    EXPECT_EQ(Received(), std::vector<std::string>{"18 26 | 02 09 00 02 0A 00"});
    EXPECT_EQ(UIManager::GetInstance().GetInputHandler().GetCurrentCursor(), 0);
    // An item that does not qualify opens no box.
    Click(8, 7);
    EXPECT_FALSE(UIManager::GetInstance().GetMessageBox()->IsMessageBoxOpen(18059));
}

// ---- The cursor switch -------------------------------------------------------------

TEST_F(ItemActions, HoveringSwitchesTheCursorOnlyOverAFilledInventorySlot) {
    VUserInterfaceHandler& input = UIManager::GetInstance().GetInputHandler();
    // Cursor 3 is the resting form and 4 the one over an item. The empty slot is tried first, as
    // it must leave 3 in place; leaving the filled slot brings 3 back.
    input.SetMouseCursorType(3, false);
    Fire(m_movie, "onOverSlot", {0, 20});  // empty
    EXPECT_EQ(input.GetCurrentCursor(), 3);
    Fire(m_movie, "onOverSlot", {0, 7});
    EXPECT_EQ(input.GetCurrentCursor(), 4);
    Fire(m_movie, "onOutSlot", {0, 7});
    EXPECT_EQ(input.GetCurrentCursor(), 3);
}

}  // namespace cursor_item_actions_test
