// The upgrade window as the player and the server see it: its movie calls,
// the inventory slots it locks, the request bytes the server receives, the
// boxes and chat lines, and the result display.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <thread>
#include <array>
#include <functional>
#include <string>
#include <vector>

#include "GameObject/Npc/CNpc.h"
#include "LoopbackServer.h"
#include "ScriptedUpgrade.h"
#include "Network/CPacketParser.h"
#include "Manager/CCustomerGradeMgr.h"
#include "Manager/CMySocketManager.h"
#include "Manager/COptionManager.h"
#include "Network/NetworkTestUtil.h"
#include "Network/Records/ItemRecordLayouts.h"
#include "Network/Records/RecordCodec.h"
#include "PlayMessagesFixture.h"
#include "Scene/ServerErrorReplies.h"
#include "Sound/VFmodManager.h"
#include "System/GameSoundSystem.h"
#include "Support/ParserSocket.h"
#include "Table/Rows/TB_AKASHIC_RECORDS.h"
#include "Table/Rows/TB_COMMON.h"
#include "Table/Rows/TB_CUSTOMER_BENEFIT.h"
#include "Table/Rows/TB_CUSTOMER_GRADE.h"
#include "Table/Rows/TB_ITEM.h"
#include "Table/Rows/TB_ITEM_CLASSIFY.h"
#include "Table/Rows/TB_ITEM_EVOLUTION.h"
#include "Table/Rows/TB_ITEM_SCRIPT.h"
#include "Table/Rows/TB_ITEM_SIMILARGROUP.h"
#include "Table/Rows/TB_ITEM_TITLE_VALUE.h"
#include "Table/Rows/TB_NPC.h"
#include "Table/Rows/TB_RANDOM_OPTION.h"
#include "Table/Rows/TB_REINFORCE.h"
#include "Table/Rows/TB_REINFORCE_EXCHANGE.h"
#include "Table/Rows/TB_REINFORCE_OPTION.h"
#include "Table/Rows/TB_OPTION_STRING.h"
#include "Table/Rows/TB_TRANSFER.h"
#include "Table/Rows/TB_TRANSFER_GROUP.h"
#include "UI/Framework/UIText.h"
#include "Table/Rows/TB_UI_POPUP.h"
#include "UI/Dialog/Cards/AkashicRecordDialog_cl.h"
#include "UI/Dialog/Craft/UpgradeDialog_cl.h"
#include "UI/Dialog/Hud/UpgradeResultUI_cl.h"
#include "UI/Dialog/Items/InventoryDialog_cl.h"
#include "UI/Dialog/System/MessageBoxDialog_cl.h"
#include "UI/InGame/InGamePanel_cl.h"
#include "UI/Framework/VScaleformGamePadManager.h"
#include "UiMovie/UiMovieJournal.h"

namespace upgrade_window_test {

using nettest::Bytes;
using nettest::Hex;
using playmsgtest::PlayMessagesTest;
using Value = Scaleform::GFx::Value;

// Items: a sword that upgrades (reinforce row 10), a bow of class 120100,
// two materials, the protection item and its similar member, an evolving
// blade (grade 4), its result, a soul stone offer's material and result,
// transfer source and target.
constexpr std::uint32_t kSword = 1001;
constexpr std::uint32_t kSwordOptions = 77;  // tb_Reinforce_Option key (no row unless a test loads one)
constexpr std::uint32_t kBow = 1002;
constexpr std::uint32_t kOre = 2001;
constexpr std::uint32_t kDust = 2002;
constexpr std::uint32_t kShield = 800001001;
constexpr std::uint32_t kShieldCopy = 800001002;
constexpr std::uint32_t kBlade = 1003;
constexpr std::uint32_t kBladeEvolved = 1004;
constexpr std::uint32_t kShard = 2003;
constexpr std::uint32_t kStone = 2004;
constexpr std::uint32_t kSource = 1005;
constexpr std::uint32_t kTarget = 1006;
constexpr std::uint32_t kTargetNoLimit = 1007;  // a target whose transfer limit is 0
// As the requests carry it, low byte first, this id reads 07 00 50 00; the server's journal prints
// the same number in decimal, 5242887. Changing it means changing both kinds of expectation.
constexpr std::uint32_t kNpcObject = 0x00500007;
// Equal to kSwordOptions by value, but the two are keys of different tables and do not meet.
constexpr std::uint32_t kNpcRow = 77;

// The row starts zeroed, so an item has no reinforce, evolution, transfer or similar-group link
// until a test sets one on the returned copy.
TB_ITEM ItemRow(std::uint32_t id, std::uint32_t classify, std::uint8_t grade, std::uint32_t script) {
    TB_ITEM r{};
    r.key = id;
    r.classifyId = classify;
    r.grade = grade;
    r.scriptId = script;
    return r;
}
// The icon name has no extension here, while the movie calls are expected to carry one:
// ScriptRow(501, L"Sword") gives icon_Sword, and the result call shows icon_Sword.png.
TB_ITEM_SCRIPT ScriptRow(std::uint32_t id, const wchar_t* name) {
    TB_ITEM_SCRIPT r{};
    r.key = id;
    r.iconName = std::wstring(L"icon_") + name;
    r.markedText = name;
    return r;
}
// kind: the stat kind (the equip slot byte; 1 and 2 show the attack).
TB_ITEM_CLASSIFY ClassifyRow(std::uint32_t id, std::uint8_t kind) {
    TB_ITEM_CLASSIFY r{};
    r.key = id;
    r.equipSlot = kind;
    return r;
}
// The level goes into the upgrade field, and what is not passed in keeps the defaults of
// STItemInfo. Tests give items that are in the bag together different serials, because answers are
// matched to an item by its serial.
STItemInfo Item(std::uint32_t id, std::int64_t serial, std::uint8_t level, std::uint16_t count = 1) {
    STItemInfo item;
    item.itemId = static_cast<std::int32_t>(id);
    item.serial = serial;
    item.count = count;
    item.upgrade = level;
    return item;
}

// Reinforce row 10: warning level 1, maximum 5, no limit; step L costs
// ether 10, gold 1000, soul 20, one ore and two dust; increases 10 and 25.
TB_REINFORCE ReinforceRow() {
    // The five array places are the steps from level 0 to level 5. They cost the same, so a test
    // may place the sword at whichever level it needs without changing the amounts it expects.
    TB_REINFORCE r{};
    r.key = 10;
    r.warningLevel = 1;
    r.maxLevel = 5;
    r.upgradeLimit = 0;
    r.etherCost[0] = r.etherCost[1] = r.etherCost[2] = r.etherCost[3] = r.etherCost[4] = 10;
    r.goldCost[0] = r.goldCost[1] = r.goldCost[2] = r.goldCost[3] = r.goldCost[4] = 1000;
    r.soulCost[0] = r.soulCost[1] = r.soulCost[2] = r.soulCost[3] = r.soulCost[4] = 20;
    r.material1ItemId[0] = r.material1ItemId[1] = r.material1ItemId[2] = r.material1ItemId[3] = r.material1ItemId[4] = kOre;
    r.material1Count[0] = r.material1Count[1] = r.material1Count[2] = r.material1Count[3] = r.material1Count[4] = 1;
    r.material2ItemId[0] = r.material2ItemId[1] = r.material2ItemId[2] = r.material2ItemId[3] = r.material2ItemId[4] = kDust;
    r.material2Count[0] = r.material2Count[1] = r.material2Count[2] = r.material2Count[3] = r.material2Count[4] = 2;
    // These are totals above the base, not gains per step. With a base of 100, a level 1 item
    // shows 100 + 10 = 110 now and 100 + 25 = 125 next, and the gain in brackets is 25 - 10 = 15.
    // The later places stay 0.
    r.statIncrease[0] = 10.0f;
    r.statIncrease[1] = 25.0f;
    return r;
}

// A soul stone trade offer: its group, the material and its count a step,
// the result and its count a step.
TB_REINFORCE_EXCHANGE ExchangeRow(std::uint32_t key, std::uint8_t group, std::uint32_t material, std::uint8_t materialCount,
                                  std::uint32_t result, std::uint8_t resultCount) {
    // A count of 0 is a legal argument: the trade tests use it for an offer that yields nothing
    // per step and must stay off the list.
    TB_REINFORCE_EXCHANGE r{};
    r.key = key;
    r.exchangeGroup = group;
    r.materialItemId = material;
    r.materialCount = materialCount;
    r.resultItemId = result;
    r.resultCount = resultCount;
    return r;
}

// Fixture that plays both neighbours of the window. Fire() stands in for the movie's callbacks and
// the movie journal records what the window draws, while a loopback server collects the request
// frames and can answer them. The tables, the NPC and the player's amounts are set up so that a
// plain sword upgrade succeeds; a test then changes the one thing it is about.
class UpgradeWindow : public PlayMessagesTest {
public:
    // Public because the case tables call it through an UpgradeWindow reference from inside a test
    // class derived from this one, and C++ does not let a derived class reach a protected member
    // through a reference to its base.
    CMyPlayer& player() { return me(); }

protected:
    void SetUp() override {
        PlayMessagesTest::SetUp();
        // Installed before the server starts, so that no frame can arrive without a handler. The
        // lambda holds this, which is why TearDown stops the server while the fixture still
        // exists.
        server.SetOnFrame([this](const qmloop::ReceivedFrame& frame) { answers.OnRequest(frame); });
        ASSERT_TRUE(server.Start());
        ASSERT_TRUE(qmtest::ConnectParserSocket(server));
        panel = GetInGamePanel();
        ASSERT_NE(panel, nullptr);
        // The three dialogs belong to the panel, and the fixture keeps plain pointers to them.
        // They outlive a single test, so TearDown has to leave them shut.
        inventory = panel->GetDialogAs<InventoryDialog_cl>(InventoryDialog_cl::kWindowIndex);
        upgrade = panel->GetDialogAs<UpgradeDialog_cl>(UpgradeDialog_cl::kWindowIndex);
        display = panel->GetDialogAs<UpgradeResultUI_cl>(UpgradeResultUI_cl::kWindowIndex);
        ASSERT_TRUE(inventory && upgrade && display);
        movie = panel->GetMovieInstance();
        // Key 10 leads to ReinforceRow() and kSwordOptions to the option bonus table. The latter
        // has no row by default, so the preview then falls back to text 18193.
        TB_ITEM sword = ItemRow(kSword, 11, 3, 501);
        sword.reinforceId = 10;
        sword.reinforceOptionId = kSwordOptions;
        // Shares the sword's reinforce row, so that where the two behave differently the cause is
        // class 120100 and not the costs or the limits.
        TB_ITEM bow = ItemRow(kBow, 120100, 3, 502);
        bow.reinforceId = 10;
        // Group 7 names both this item and kShieldCopy. The copy's own row has no group id, so the
        // link runs one way: from the protection item to the group and on to its members.
        TB_ITEM shield = ItemRow(kShield, 90, 1, 505);
        shield.similarGroupId = 7;
        TB_ITEM blade = ItemRow(kBlade, 11, 4, 506);
        blade.evolutionId = 40;
        // Used as a trade result and also as the stone in a transfer source's socket, where its
        // grade of 4 makes the window refuse the source with box 28745.
        TB_ITEM stone = ItemRow(kStone, 91, 4, 509);
        stone.attachKind = 4;
        // Key 60 has no row in this fixture; TransferTab loads it. Tests of the other tabs
        // therefore run without transfer data.
        TB_ITEM source = ItemRow(kSource, 11, 4, 510);
        source.transferKey = 60;
        // An item that has already received 2 transfers is refused and one with 1 is taken. Pool
        // 70 decides which of the source's options may move to it.
        TB_ITEM target = ItemRow(kTarget, 11, 4, 511);
        target.transferLimit = 2;
        target.randomOptionId = 70;
        // Differs from the target in its key and its limit alone, so a refusal of this item can
        // come from nothing but the limit of 0.
        TB_ITEM unlimited = target;
        unlimited.key = kTargetNoLimit;
        unlimited.transferLimit = 0;
        qmtest::LoadTableRows<TB_ITEM>({sword, bow, ItemRow(kOre, 90, 1, 503), ItemRow(kDust, 90, 1, 504), shield,
                                        ItemRow(kShieldCopy, 90, 1, 505), blade, ItemRow(kBladeEvolved, 11, 5, 507),
                                        ItemRow(kShard, 90, 1, 508), stone, source, target, unlimited});
        qmtest::LoadTableRows<TB_ITEM_SCRIPT>({ScriptRow(501, L"Sword"), ScriptRow(502, L"Bow"), ScriptRow(503, L"Ore"),
                                               ScriptRow(504, L"Dust"), ScriptRow(505, L"Ward"), ScriptRow(506, L"Blade"),
                                               ScriptRow(507, L"Greatblade"), ScriptRow(508, L"Shard"),
                                               ScriptRow(509, L"Stone"), ScriptRow(510, L"Giver"),
                                               ScriptRow(511, L"Taker")});
        // The stone's class needs a category beside its stat kind. ClassifyRow leaves the category
        // at 0, so this row is finished by hand.
        TB_ITEM_CLASSIFY stoneKind = ClassifyRow(91, 51);
        stoneKind.category = 1;
        qmtest::LoadTableRows<TB_ITEM_CLASSIFY>(
            {ClassifyRow(11, 1), ClassifyRow(120100, 1), ClassifyRow(90, 7), stoneKind});
        qmtest::LoadTableRows<TB_REINFORCE>({ReinforceRow()});
        TB_ITEM_SIMILARGROUP group{};
        group.key = 7;
        group.itemIds[0] = kShield;
        group.itemIds[1] = kShieldCopy;
        qmtest::LoadTableRows<TB_ITEM_SIMILARGROUP>({group});
        // Most texts are a T and their own id, so an expected string tells which row the window
        // picked: T960 can only be text 960. The texts added below have placeholders, because
        // their tests check what is filled in, such as "short T3114" from text 993 with text 3114.
        std::vector<TB_UI_STRING> texts;
        for (std::uint32_t id : {966u, 976u, 18000u, 18193u, 18215u, 18700u, 26033u, 26037u, 52208u, 994u, 959u,
                                 960u, 992u, 969u, 3113u, 3114u, 3115u, 1u, 101011u, 6033u})
            texts.push_back(uitest::TextRow(id, L"T" + std::to_wstring(id)));
        texts.push_back(uitest::TextRow(993, L"short {0}"));
        texts.push_back(uitest::TextRow(996, L"evolve short {0}"));
        texts.push_back(uitest::TextRow(68, L"-{0}"));
        texts.push_back(uitest::TextRow(6056, L"{0}x{1} to {2}x{3}"));
        texts.push_back(uitest::TextRow(28748, L"{0}|{1}"));
        qmtest::LoadTableRows<TB_UI_STRING>(texts);
        std::vector<TB_UI_POPUP> boxes;
        for (std::uint16_t id : {960, 980, 18035, 6056, 28745, 28746, 28748, 28751, 28752, 28750}) {
            TB_UI_POPUP row{};
            row.key = id;
            row.titleTextId = 1;
            // Boxes 6056 and 28748 take a body text of their own id, since tests read the
            // filled-in body: "Shardx9 to Stonex6" comes from "{0}x{1} to {2}x{3}". The other
            // boxes are recognised by their id and share text 1.
            row.bodyTextId = id == 6056 || id == 28748 ? id : 1;
            row.buttonTextId[0] = 1;
            row.buttonTextId[1] = 1;
            row.buttonCount = 2;
            boxes.push_back(row);
        }
        qmtest::LoadTableRows<TB_UI_POPUP>(boxes);
        TB_NPC npcRow{};
        npcRow.key = kNpcRow;
        npcRow.nameTextId = 3;   // customer group
        npcRow.functionTypes[0] = 5;  // exchange groups
        npcRow.functionTypes[1] = 6;
        qmtest::LoadTableRows<TB_NPC>({npcRow});
        // Far above the cost of one step (1000 gold, 20 soul points, 10 ether), so a shortage
        // appears only where a test sets an amount down. Tests that do so in a loop put these same
        // numbers back.
        me().SetMoney(100000);
        me().SetSoulPoint(1000);
        me().SetEther(1000);
        // The socket manager is a singleton that outlives the fixture, so a stone set by an
        // earlier test would still be found under a reused serial.
        CMySocketManager::GetInstance().ClearAll();
        Bind(InventoryDialog_cl::kWindowIndex, "onLoadInven");
        Bind(UpgradeDialog_cl::kWindowIndex, "onLoadUpgrade");
        // Loading the windows may already have sent frames and drawn things. Both records start
        // empty here, so a test sees what it caused itself.
        server.ClearFrames();
        UiMovie::ClearJournal();
    }
    // Undoes the state that outlives a test, from the user interface down to the connection. The
    // window is shut while its tables and its socket still exist, because closing runs the tab's
    // reset code.
    void TearDown() override {
        // A question left open by a test would otherwise still be up in the next one, where
        // IsMessageBoxOpen would report it.
        if (MessageBoxDialog_cl* box = UIManager::GetInstance().GetMessageBox()) box->RemoveIfOpen(-1);
        if (upgrade->IsOpen()) panel->Toggle(UpgradeDialog_cl::kWindowIndex, nullptr);
        for (auto* table : {&CCustomerGradeMgr::GetInstance()}) table->Release();
        // Tables are shared by the whole test program. Empty lists are loaded so that later suites
        // do not find these items, costs and offers.
        qmtest::LoadTableRows<TB_ITEM>({});
        qmtest::LoadTableRows<TB_ITEM_SCRIPT>({});
        qmtest::LoadTableRows<TB_ITEM_CLASSIFY>({});
        qmtest::LoadTableRows<TB_REINFORCE>({});
        qmtest::LoadTableRows<TB_ITEM_SIMILARGROUP>({});
        qmtest::LoadTableRows<TB_NPC>({});
        qmtest::LoadTableRows<TB_REINFORCE_EXCHANGE>({});
        qmtest::LoadTableRows<TB_ITEM_EVOLUTION>({});
        qmtest::LoadTableRows<TB_TRANSFER>({});
        qmtest::LoadTableRows<TB_TRANSFER_GROUP>({});
        qmtest::LoadTableRows<TB_RANDOM_OPTION>({});
        // The client's end of the connection goes first, then the server stops, and the base
        // fixture is taken down last, in reverse order of SetUp.
        qmtest::ResetParserSocket();
        server.Stop();
        PlayMessagesTest::TearDown();
    }
    // Takes a dialog through both halves of loading: the client asks for the movie, then the movie
    // reports itself with its load call. The first condition also accepts a dialog that is loaded
    // already. A failed ASSERT here leaves this helper only, not the calling SetUp.
    void Bind(int index, const char* loadCall) {
        ASSERT_TRUE(panel->LoadDialogSubMovies(index) || panel->GetDialog(index)->IsLoaded());
        // The clip has to exist before the call is fired, because it is the call's argument and
        // the dialog binds to it. Without this call the dialog does not count as loaded.
        UiMovie::FireExternalInterface(movie, loadCall, {UiMovie::AddClip(UiMovie::Root(movie), loadCall)});
        ASSERT_TRUE(panel->GetDialog(index)->IsLoaded());
    }
    // The display is a HUD part: its movie is loaded as one.
    void BindDisplay() {
        (void)panel->LoadDialogUI(UpgradeResultUI_cl::kHudPosition);
        // One string serves as the name of the external call and as the name of the new clip.
        const char* call = "onLoadUpgradeResult";
        UiMovie::FireExternalInterface(movie, call, {UiMovie::AddClip(UiMovie::Root(movie), call)});
        ASSERT_TRUE(display->IsLoaded());
    }
    // Plays the movie's part: the call runs inside the client before this returns, so a test can
    // check the outcome on its next line. A wrong name or argument order would show up as nothing
    // happening, not as a compile error.
    void Fire(const char* name, std::initializer_list<Value> args = {}) {
        UiMovie::FireExternalInterface(movie, name, std::vector<Value>(args));
    }
    // The NPC is registered under the id it carries, the same one the window reports through
    // GetNpcObjectId and writes into its requests. The fixture keeps a plain pointer and does not
    // delete the entity.
    CNpc* MakeNpc() {
        auto* npc = static_cast<CNpc*>(VisGame_cl::CreateEntity("CNpc", hkvVec3(0.0f, 0.0f, 0.0f)));
        npc->SetID(kNpcObject);
        npc->SetNpcRow(CTableManager::FindNpc(kNpcRow));
        g_pObjectMng->AppendEntity(kNpcObject, npc);
        return npc;
    }
    // Opens the window on the NPC, on a tab.
    void OpenOn(int tab) {
        // Made once per test, so that reopening the window meets the same NPC and the same object
        // id.
        if (!npc) npc = MakeNpc();
        // Toggle works both ways: on an open window it would close it, hence the check.
        if (!upgrade->IsOpen()) panel->Toggle(UpgradeDialog_cl::kWindowIndex, npc);
        ASSERT_TRUE(upgrade->IsOpen());
        // The window remembers its tab over closing, so it may already show the wanted one. The
        // call is skipped then, because a switch to the shown tab still resets it and drops the
        // placed item.
        if (upgrade->GetCurrentTab() != tab) Fire("onChangeUpgradeTab", {Value(tab)});
        // The calls made by opening and by the tab switch are dropped here. A test that wants to
        // see a tab being built has to leave it and come back after this point.
        UiMovie::ClearJournal();
    }
    // Bag 2 is the one the whole suite works in. The returned slot is the inventory's own, and its
    // address appears in requests as the bag and a 16-bit position: slot 4 is 02 04 00.
    VUserInterfaceItem* Put(int position, const STItemInfo& item) {
        EXPECT_TRUE(inventory->SetSlotItem(2, position, item));
        return inventory->GetSlot(2, position);
    }
    // Hands over the frames received so far and empties the server's list, so two calls in one
    // test do not see the same frame twice. Frames beyond the expected number are returned as
    // well, and a comparison with a list of one then fails.
    std::vector<Bytes> Received(std::size_t expected) {
        if (expected == 0) {
            // Silence can only be shown by waiting: a frame sent later than 200 ms would be missed
            // here, but a longer wait would slow down each test that expects nothing.
            EXPECT_FALSE(server.WaitForFrames(1, 200));
        } else {
            EXPECT_TRUE(server.WaitForFrames(expected, 5000));
        }
        std::vector<Bytes> out;
        for (const auto& frame : server.GetFrames()) out.push_back(frame.body);
        server.ClearFrames();
        return out;
    }
    std::vector<UiMovie::JournalEntry> Calls(const char* function) const { return UiMovie::Calls(movie, function); }
    std::string Last(const char* function) const {
        const auto calls = Calls(function);
        if (calls.empty()) return "<none>";
        // "Invoke <path>.<function>(<arguments>)": the arguments.
        const std::string& text = calls.back().text;
        const std::size_t open = text.find('(');
        // The length takes off what lies before the bracket and the two brackets themselves. For
        // "Invoke a.F(4)" the size is 13 and the bracket stands at 10, so one character is taken
        // from 11 on: "4".
        return open == std::string::npos ? text : text.substr(open + 1, text.size() - open - 2);
    }
    // A slot that does not exist counts as not locked, so an EXPECT_FALSE on a wrong position
    // would pass. Tests that expect an unlocked slot mostly assert the lock first or check another
    // slot beside it.
    bool Locked(int position) {
        VUserInterfaceItem* slot = inventory->GetSlot(2, position);
        return slot && (slot->GetItemFlags() & VUserInterfaceItem::kItemLocked);
    }
    static MessageBoxDialog_cl* Box() { return UIManager::GetInstance().GetMessageBox(); }
    // The sound events the client asked the sound system for, made or not
    // (the sample project need not hold them), each once in the order first
    // asked: one play tries every loaded project.
    static std::vector<std::string> SoundsAsked() {
        std::vector<std::string> out;
        for (const VFmodJournalEntry& e : VFmodManager::GlobalManager().GetJournal())
            if ((e.op == VFmodJournalEntry::CreateEvent || e.op == VFmodJournalEntry::CreateEventFailed) &&
                std::find(out.begin(), out.end(), e.name) == out.end())
                out.push_back(e.name);
        return out;
    }

    // Runs the client's packet parser on the test's own thread until the condition holds. Answers
    // arrive over a socket from the server's side, so without these updates they would wait
    // unread.
    template <class Test>
    bool PumpUntil(Test test) {
        // 2500 rounds with a sleep of 2 ms give the server at least five seconds. The condition is
        // checked after each update, so a prompt answer costs a few rounds.
        for (int i = 0; i < 2500; ++i) {
            CPacketParser::GetInstance().Update(0.016f);
            if (test()) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return false;
    }

    qmloop::LoopbackServer server;
    // Declared after the server because it is built with a reference to it; members are destroyed
    // in reverse order, so the server outlives it.
    qmloop::ScriptedUpgrade answers{server, playmsgtest::kMe};
    InGamePanel_cl* panel = nullptr;
    InventoryDialog_cl* inventory = nullptr;
    UpgradeDialog_cl* upgrade = nullptr;
    UpgradeResultUI_cl* display = nullptr;
    VScaleformMovieInstance* movie = nullptr;
    CNpc* npc = nullptr;
};

// ---- Frame -----------------------------------------------------------------------

TEST_F(UpgradeWindow, OpeningOpensTheInventoryMarksTheNpcAndReopensOnTheLastTabReset) {
    ASSERT_FALSE(inventory->IsOpen());
    OpenOn(0);
    EXPECT_TRUE(inventory->IsOpen()) << "the window opens the inventory";
    EXPECT_EQ(upgrade->GetNpcObjectId(), kNpcObject);
    // The action mode tells the inventory what a click on an item is for: 1 on the upgrade tab, 2
    // on the evolution tab, 28 and 29 while a transfer waits for its source and target, 0 on the
    // trade tab or with the window shut.
    EXPECT_EQ(panel->GetItemActionMode(), 1);
    Fire("onChangeUpgradeTab", {Value(2)});
    EXPECT_EQ(panel->GetItemActionMode(), 2);
    panel->Toggle(UpgradeDialog_cl::kWindowIndex, nullptr);
    EXPECT_FALSE(upgrade->IsOpen());
    EXPECT_EQ(panel->GetItemActionMode(), 0);
    EXPECT_EQ(upgrade->GetNpcObjectId(), 0u);
    // Closing must also take the mark off the NPC, or the NPC would still count as having its
    // window open.
    EXPECT_EQ(npc->GetOpenUiFlags() & CNpc::UI_FUNCTION, 0u);
    UiMovie::ClearJournal();
    panel->Toggle(UpgradeDialog_cl::kWindowIndex, npc);
    EXPECT_EQ(upgrade->GetCurrentTab(), 2) << "the last tab";
    // Exactly one call: the reset belongs to the tab that is shown again, and it runs once for one
    // opening.
    EXPECT_EQ(Calls("SetEvolutionButtonEnabled").size(), 1u) << "reset on opening";
    EXPECT_EQ(panel->GetItemActionMode(), 2);
}

TEST_F(UpgradeWindow, EachTabSwitchResetsItsTabsSetsTheSlotStateAndUnlocksTheHeldItem) {
    // A forced refresh marks the inventory's slots for redrawing even while
    // the inventory is shut; the tab switch never forces one, closing from
    // tabs 0, 2 and 3 does. A "to" of -1 closes the window.
    constexpr int kClose = -1;
    // A null reset name means that no movie call can prove the reset: the transfer tab's draws
    // nothing, and an unknown tab or a closed window has none of its own. slotState is the panel's
    // action mode afterwards.
    struct Case {
        int from, to;
        const char* resetFrom;
        const char* resetTo;
        int slotState;
        bool unlocked;
        bool forced;
    };
    // Tab 7 does not exist, yet the window takes the number over: the old tab is reset and its
    // item unlocked, while the action mode stays at 1 because no tab sets a new one.
    const Case cases[] = {
        {0, 2, "SetUpgeadeButtonEnabled", "SetEvolutionButtonEnabled", 2, true, false},
        {0, 1, "SetUpgeadeButtonEnabled", "SetListClear", 0, true, false},
        {0, 3, "SetUpgeadeButtonEnabled", "SetEnableTransfer", 28, true, false},
        {0, 0, "SetUpgeadeButtonEnabled", "SetUpgeadeButtonEnabled", 1, true, false},
        {0, 7, "SetUpgeadeButtonEnabled", nullptr, 1, true, false},
        {0, kClose, "SetUpgeadeButtonEnabled", nullptr, 0, true, true},
        {1, kClose, "SetListClear", nullptr, 0, true, false},
        {2, kClose, "SetEvolutionButtonEnabled", nullptr, 0, true, true},
        {3, kClose, nullptr, nullptr, 0, true, true},  // the transfer reset draws nothing
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.from) + " -> " + std::to_string(c.to));
        OpenOn(0);
        VUserInterfaceItem* slot = Put(4, Item(kSword, 40, 1));
        ASSERT_TRUE(upgrade->SetUpgradeItem(*slot));
        ASSERT_TRUE(Locked(4));
        // Leaving tab 0 already unlocks the sword. In the rows that start on another tab the lock
        // check therefore shows that the slot stays free, not that this step freed it.
        if (c.from != 0) Fire("onChangeUpgradeTab", {Value(c.from)});
        // Shut on purpose: the check below is about a refresh that was asked for, and that mark
        // can be read while the inventory is not there to draw it away.
        if (inventory->IsOpen()) panel->Toggle(InventoryDialog_cl::kWindowIndex, nullptr);
        ASSERT_TRUE(upgrade->IsOpen());
        // Placing the item and shutting the inventory can leave the mark set, so it is cleared
        // right before the step under test.
        inventory->ResetSlotRefresh();
        UiMovie::ClearJournal();
        if (c.to == kClose) {
            panel->Toggle(UpgradeDialog_cl::kWindowIndex, nullptr);
            EXPECT_FALSE(upgrade->IsOpen());
            EXPECT_EQ(upgrade->GetCurrentTab(), c.from) << "the tab is kept for the next opening";
        } else {
            Fire("onChangeUpgradeTab", {Value(c.to)});
            EXPECT_EQ(upgrade->GetCurrentTab(), c.to);
        }
        if (c.resetFrom) EXPECT_FALSE(Calls(c.resetFrom).empty());
        if (c.resetTo && std::string(c.resetTo) != "SetEnableTransfer") EXPECT_FALSE(Calls(c.resetTo).empty());
        EXPECT_EQ(panel->GetItemActionMode(), c.slotState);
        EXPECT_EQ(!Locked(4), c.unlocked);
        EXPECT_EQ(inventory->IsRefreshPending(), c.forced) << "forced refresh";
        if (upgrade->IsOpen()) panel->Toggle(UpgradeDialog_cl::kWindowIndex, nullptr);
        // The tab is kept over closing, and the tab 7 row would hand its number to the next round;
        // this sets it back to 0.
        Fire("onChangeUpgradeTab", {Value(0)});
    }
}

TEST_F(UpgradeWindow, HoveringWhileAnIconIsDraggedShowsNoTooltip) {
    OpenOn(0);
    ASSERT_TRUE(upgrade->SetUpgradeItem(*Put(4, Item(kSword, 40, 1))));
    ASSERT_FALSE(upgrade->GetItemSlot().IsSlotEmpty());
    // Dragging draws through the panel's icon manager, which no movie provides in a test, so a
    // clip is bound in its place.
    ScaleformListener_cl::BindMovieValue(panel, "IconManager", UiMovie::AddClip(UiMovie::Root(movie), "IconManager"));
    Put(3, Item(kOre, 60, 0, 5));
    // The second number is the slot: 3, where the ore was just put.
    Fire("DragIcon", {Value(0.0), Value(3.0)});
    ASSERT_TRUE(panel->IsDragging(true));
    const std::size_t removedBefore = UiMovie::Calls(nullptr, "RemoveTooltip").size();
    UiMovie::ClearJournal();
    // The three hovers cover the window's own slot and the two material callbacks. Neither hover
    // flag may be set, since a flag without a tooltip would later make the window remove one it
    // had not shown.
    EXPECT_FALSE(upgrade->OnOverSlot(0));
    Fire("onOverUpgradeMaterial", {Value(1)});
    Fire("onOverSelectedMaterial", {Value(static_cast<double>(kOre))});
    EXPECT_EQ(upgrade->GetState() & (eDialogState_SlotHover | eDialogState_ToolTipShown), 0u);
    EXPECT_EQ(UiMovie::Calls(nullptr, "RemoveTooltip").size(), 0u) << removedBefore;
    EXPECT_TRUE(UiMovie::Calls(nullptr, "ShowItemTooltip").empty());
    // With the drag gone, the same hover on the same slot succeeds, which proves that the drag was
    // the reason for the refusals and not a missing item.
    panel->ClearDragIcon(true);
    // The same hover with no drag shows the item's tooltip.
    EXPECT_TRUE(upgrade->OnOverSlot(0));
    EXPECT_NE(upgrade->GetState() & eDialogState_ToolTipShown, 0u);
    Fire("onOutUpgradeMaterial");
    EXPECT_EQ(upgrade->GetState() & (eDialogState_SlotHover | eDialogState_ToolTipShown), 0u);
}

TEST_F(UpgradeWindow, ADropOnTheTradeTabIsUsedUpAndHoverWithNoItemShowsNothing) {
    OpenOn(1);
    VUserInterfaceItem* slot = Put(4, Item(kSword, 40, 1));
    // True means that the drop has been dealt with, not that the item was taken. The trade tab has
    // no item slot, so the window stays empty and the inventory slot stays free.
    EXPECT_TRUE(upgrade->OnMoveItemIcon(slot, 0));
    EXPECT_TRUE(upgrade->GetItemSlot().IsSlotEmpty());
    EXPECT_FALSE(Locked(4));
    EXPECT_FALSE(upgrade->OnOverSlot(2)) << "slot 2 with no main item";
    EXPECT_EQ(upgrade->GetState() & eDialogState_ToolTipShown, 0u);
}

TEST_F(UpgradeWindow, EachTabLaysOutItsGamePadRectangles) {
    COptionManager::GetInstance().m_Control.useGamePad = 0;
    // Groups 5 and 6 are the ones the NPC row names, so both offers are listed and the trade tab
    // gets two row rectangles.
    qmtest::LoadTableRows<TB_REINFORCE_EXCHANGE>({ExchangeRow(1, 5, kShard, 3, kStone, 2), ExchangeRow(2, 6, kShard, 1, kStone, 1)});
    using B = std::array<float, 4>;  // x, y, width, height
    struct Case {
        int tab;
        std::vector<B> group2, group3;
    };
    // Fixed screen rectangles by tab. The second trade row starts where the first ends: 319 + 57 =
    // 376. The empty lists matter too: they show that a switch removes the rectangles of the tab
    // before.
    const Case cases[] = {
        {0, {{1098, 486, 50, 50}}, {{1148, 723, 21, 21}}},
        {1, {{750, 319, 204, 57}, {750, 376, 204, 57}}, {{1223, 649, 18, 18}, {1242, 649, 18, 18}, {1261, 649, 58, 18}}},
        {2, {{948, 442, 50, 50}, {1246, 442, 50, 50}}, {}},
        {3, {}, {}},
    };
    VScaleformGamePadManager& pad = VScaleformGamePadManager::GetInstance();
    (void)pad.LoadLayout(VScaleformGamePadManager::kLayoutFile);
    // The manager stores edges while the table above holds sizes, so right and bottom are turned
    // into width and height. The values are whole numbers, which makes the exact comparison of
    // floats sound.
    const auto rects = [&pad](int group) {
        std::vector<B> out;
        for (const VScaleformGamePadManager::Button& b : pad.GetButtons("Upgrade", group))
            out.push_back({b.left, b.top, b.right - b.left, b.bottom - b.top});
        return out;
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tab);
        OpenOn(c.tab);
        EXPECT_EQ(rects(2), c.group2);
        EXPECT_EQ(rects(3), c.group3);
    }
    COptionManager::GetInstance().m_Control.useGamePad = 1;
    // The pad manager is a singleton, and rectangles left in it would be found by later tests.
    pad.Clear();
}

// ---- Upgrade ---------------------------------------------------------------------

TEST_F(UpgradeWindow, TheUpgradeTabShowsCostsLimitsProtectionAndThePreview) {
    // arrange may change the reinforce row and the item before either is put to use; expected is
    // the full argument text of the last such call, strings shown as L"...".
    struct Case {
        const char* name;
        std::function<void(UpgradeWindow&, TB_REINFORCE&, STItemInfo&)> arrange;
        std::uint32_t itemId;
        const char* call;
        std::string expected;
    };
    const std::vector<Case> cases = {
        {"only soul points short: 993 with 3114", [](UpgradeWindow& t, TB_REINFORCE&, STItemInfo&) {
             // Soul points fall below the step's 20 while gold and ether still suffice, so the
             // message can name nothing else.
             t.player().SetSoulPoint(0);
         }, kSword, "SetUpgradeGuideMessage", "L\"short T3114\", false"},
        {"all three short: the ether's text, compared last", [](UpgradeWindow& t, TB_REINFORCE&, STItemInfo&) {
             // The message has room for one shortage. The three checks overwrite each other, and
             // the ether's text 3115 remains.
             t.player().SetSoulPoint(0), t.player().SetEther(0), t.player().SetMoney(0);
         }, kSword, "SetUpgradeGuideMessage", "L\"short T3115\", false"},
        {"limit 0: 18700 beside the count, not blocking", nullptr, kSword, "SetUpText", "0, 0, L\"T18700\""},
        {"limit 5 with 5 received: 18000", [](UpgradeWindow&, TB_REINFORCE& r, STItemInfo& i) {
             // flagC holds what the item has received so far, and 5 reaches the limit of 5. A
             // limit of 0 does not work this way: it stands for no limit, as the case above shows.
             r.upgradeLimit = 5;
             i.flagC = 5;
         }, kSword, "SetUpgradeGuideMessage", "L\"T18000\", false"},
        {"warning level 0: protection unusable", [](UpgradeWindow&, TB_REINFORCE& r, STItemInfo&) { r.warningLevel = 0; },
         kSword, "SetSlotdisabled", "false, L\"T966\", false"},
        {"class 120100: 18215", nullptr, kBow, "SetSlotdisabled", "false, L\"T18215\", false"},
        {"base 100, increase 10 at level 0: 110(+10), current 100",
         [](UpgradeWindow&, TB_REINFORCE&, STItemInfo& i) {
             // Level 0 has no increase yet, so the current value is the plain base of 100, and the
             // next is 100 + 10 with the full 10 as its gain.
             i.upgrade = 0;
             i.valueA = 100;
         }, kSword, "SetUpgradeInfo", "0, 5, L\"T26033\", 100, L\"110(+10)\", false, L\"T18193\""},
        {"level 1 with 10 and 25: 125(+15), current 110",
         [](UpgradeWindow&, TB_REINFORCE&, STItemInfo& i) { i.valueA = 100; }, kSword, "SetUpgradeInfo",
         "1, 5, L\"T26033\", 110, L\"125(+15)\", false, L\"T18193\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TB_REINFORCE row = ReinforceRow();
        STItemInfo item = Item(c.itemId, 40, 1);
        // Rows that need no change pass nullptr, and calling an empty std::function would throw.
        if (c.arrange) c.arrange(*this, row, item);
        // Has to come before the item is placed, because placing it works out the costs, limits
        // and preview from this row.
        qmtest::LoadTableRows<TB_REINFORCE>({row});
        Put(6, Item(kOre, 60, 0, 5));
        Put(7, Item(kDust, 61, 0, 5));
        Put(8, Item(kShield, 62, 0, 1));
        OpenOn(0);
        ASSERT_TRUE(upgrade->SetUpgradeItem(*Put(4, item)));
        EXPECT_EQ(Last(c.call), c.expected);
        if (c.itemId == kBow) {
            // Class 120100: the choice is cleared on every refresh and no
            // confirmation is asked.
            Fire("onClickUpgradePossible", {Value(1)});
            upgrade->RefreshUpgradeInfo();
            EXPECT_FALSE(upgrade->IsShieldUsed());
            Fire("onClickUpgradeEvent", {Value(false)});
            EXPECT_FALSE(Box()->IsMessageBoxOpen(980));
            EXPECT_FALSE(Box()->IsMessageBoxOpen(18035));
            EXPECT_TRUE(upgrade->IsEffectPlaying());
        }
        // The sword is at level 1, above the warning level of 0, and still no question is asked. A
        // warning level of 0 switches the warning off along with the protection.
        if (c.name == std::string("warning level 0: protection unusable")) {
            Fire("onClickUpgradeEvent", {Value(false)});
            EXPECT_FALSE(Box()->IsMessageBoxOpen(980)) << "no confirmation";
            EXPECT_TRUE(upgrade->IsEffectPlaying());
        }
        panel->Toggle(UpgradeDialog_cl::kWindowIndex, nullptr);
        // Cases may have set the amounts to 0, and the next one expects to be short of nothing it
        // did not choose.
        me().SetMoney(100000), me().SetSoulPoint(1000), me().SetEther(1000);
    }
}

TEST_F(UpgradeWindow, TheNextLevelsOptionBonusIsTheLastEntryWhoseLevelIsThatLevel) {
    // Option ids below 1000 are kept under id + 200; their names are texts
    // the window's fixture has.
    qmtest::LoadTableRows<TB_OPTION_STRING>({playmsgtest::OptionRow(201, 1, 966, 0), playmsgtest::OptionRow(205, 1, 976, 1),
                                             playmsgtest::OptionRow(206, 1, 992, 0)});
    // The byte column beside the levels holds other numbers: a reader that
    // takes it for the level picks another entry.
    TB_REINFORCE_OPTION options{};
    options.key = kSwordOptions;
    const std::uint8_t levels[kReinforceOptionSteps] = {2, 1, 1, 3, 0};
    // Picked so that a mix-up cannot pass. For level 1 the right column ends at entry 2, option 5
    // with 33; this column would end at entry 3, option 6 with 44. Levels 2 and 3 differ in the
    // same way.
    const std::uint8_t neighbours[kReinforceOptionSteps] = {1, 3, 3, 1, 2};
    const std::uint16_t ids[kReinforceOptionSteps] = {1, 6, 5, 6, 1};
    const std::uint32_t values[kReinforceOptionSteps] = {11, 22, 33, 44, 55};
    for (int i = 0; i < kReinforceOptionSteps; ++i) {
        options.stepLevels[i] = levels[i];
        options.stepKinds[i] = neighbours[i];
        options.stepOptions[i] = ids[i];
        options.stepValues[i] = values[i];
    }
    qmtest::LoadTableRows<TB_REINFORCE_OPTION>({options});
    struct Case {
        std::uint8_t level;
        std::wstring text;  // the bonus shown for level + 1
    };
    // Built after the option strings are loaded, since the expected texts come from those rows.
    const Case cases[] = {
        {0, BuildItemOptionText(5, 33)},  // entries 1 and 2 are level 1: the last
        {1, BuildItemOptionText(1, 11)},
        {2, BuildItemOptionText(6, 44)},
    };
    Put(6, Item(kOre, 60, 0, 5));
    Put(7, Item(kDust, 61, 0, 5));
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.level));
        // Guards the comparison below: two empty texts would be equal and prove nothing.
        ASSERT_FALSE(c.text.empty());
        OpenOn(0);
        ASSERT_TRUE(upgrade->SetUpgradeItem(*Put(4, Item(kSword, 40 + c.level, c.level))));
        const auto calls = Calls("SetUpgradeInfo");
        ASSERT_FALSE(calls.empty());
        // Argument 5 tells the movie whether a bonus was found, and argument 6 is its text. Both
        // are checked, because the fallback 18193 also fills the text.
        EXPECT_TRUE(calls.back().Arg(5).GetBool());
        EXPECT_EQ(calls.back().Arg(6).GetStringW(), c.text);
        panel->Toggle(UpgradeDialog_cl::kWindowIndex, nullptr);
    }
    // Level 3 has no entry for level 4: text 18193, not found.
    OpenOn(0);
    ASSERT_TRUE(upgrade->SetUpgradeItem(*Put(4, Item(kSword, 50, 3))));
    EXPECT_FALSE(Calls("SetUpgradeInfo").back().Arg(5).GetBool());
    EXPECT_EQ(Calls("SetUpgradeInfo").back().Arg(6).GetStringW(), L"T18193");
    qmtest::LoadTableRows<TB_REINFORCE_OPTION>({});
}

// The price drops from 1000 to 950: a benefit value of 500 is counted in ten-thousandths, and 1000
// * 500 / 10000 = 50.
TEST_F(UpgradeWindow, TheGoldCostTakesTheNpcsCustomerDiscount) {
    TB_CUSTOMER_GRADE grade{};
    grade.key = 31;
    grade.benefits[0] = 900;
    TB_CUSTOMER_BENEFIT benefit{};
    benefit.key = 900;
    benefit.kind = 4;
    benefit.value = 500;
    qmtest::LoadTableRows<TB_CUSTOMER_GRADE>({grade});
    qmtest::LoadTableRows<TB_CUSTOMER_BENEFIT>({benefit});
    // The player's standing with customer group 3, the group in the fixture's NPC row, has to lead
    // to grade row 31 and from there to benefit 900. The manager keeps it after the test, so
    // TearDown releases it.
    CCustomerGradeMgr::GetInstance().SetNpcCredit(3, 1, 0, 0, false);
    OpenOn(0);
    ASSERT_TRUE(upgrade->SetUpgradeItem(*Put(4, Item(kSword, 40, 1))));
    EXPECT_EQ(Calls("SetUpgradeGold").back().Arg(2).GetNumber(), 950.0);
    qmtest::LoadTableRows<TB_CUSTOMER_GRADE>({});
    qmtest::LoadTableRows<TB_CUSTOMER_BENEFIT>({});
}

TEST_F(UpgradeWindow, TheMaximumMinusOneIsTakenAndTheMaximumRefusedWith960) {
    OpenOn(0);
    EXPECT_TRUE(upgrade->SetUpgradeItem(*Put(4, Item(kSword, 40, 4))));
    EXPECT_TRUE(Locked(4));
    // Emptied first, so that the last chat line can only come from the refusal below.
    chat()->ClearLines();
    EXPECT_FALSE(upgrade->SetUpgradeItem(*Put(5, Item(kSword, 41, 5))));
    ASSERT_FALSE(chat()->GetLines().empty());
    EXPECT_EQ(chat()->GetLines().back().text, L"T960");
    EXPECT_FALSE(Locked(5));
    EXPECT_TRUE(Locked(4)) << "the refused item leaves the placed one alone";
}

TEST_F(UpgradeWindow, TheUpgradeRequestCarriesTheProtectionWhenChosen) {
    struct Case {
        const char* name;
        bool shield;
        std::string bytes;
    };
    // The bytes in order: message 24, 2; the NPC's object id; whether protection is used; the bag
    // and position of the protection, zero without one; the bag and position of the item.
    // Positions are 16 bits, low byte first.
    const Case cases[] = {
        {"without protection", false, "18 02 | 07 00 50 00 | 00 | 00 00 00 | 02 04 00"},
        {"with the protection of slot 8", true, "18 02 | 07 00 50 00 | 01 | 02 08 00 | 02 04 00"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Put(6, Item(kOre, 60, 0, 5));
        Put(7, Item(kDust, 61, 0, 5));
        Put(8, Item(kShield, 62, 0, 1));
        OpenOn(0);
        ASSERT_TRUE(upgrade->SetUpgradeItem(*Put(4, Item(kSword, 40, 1))));
        Fire("onClickUpgradePossible", {Value(c.shield ? 1 : 0)});
        Fire("onClickUpgradeEvent", {Value(false)});
        // The two questions differ in what the player risks: 980 for an upgrade without
        // protection, 18035 for one with it.
        ASSERT_TRUE(Box()->IsMessageBoxOpen(c.shield ? 18035 : 980)) << "warning level 1 asks";
        Box()->AnswerCurrent(true);
        EXPECT_TRUE(upgrade->IsEffectPlaying());
        EXPECT_TRUE(panel->IsCursorModeLocked());
        // The request leaves when the movie reports the end of its animation, not when the
        // question is answered. The packet parser is not updated in this test, so the server's
        // answer does not interfere and the movie's last call ends the effect.
        Fire("EndUpgradeEffect");
        EXPECT_EQ(Received(1), std::vector<Bytes>{Hex(c.bytes)});
        Fire("EndUpgradeResultEffect");
        EXPECT_FALSE(upgrade->IsEffectPlaying());
        EXPECT_FALSE(panel->IsCursorModeLocked());
        panel->Toggle(UpgradeDialog_cl::kWindowIndex, nullptr);
    }
}

// Only the protection's similar member is held: the window offers it, and
// the request names its slot.
TEST_F(UpgradeWindow, AHeldSimilarProtectionIsOfferedAndSent) {
    Put(6, Item(kOre, 60, 0, 5));
    Put(7, Item(kDust, 61, 0, 5));
    Put(9, Item(kShieldCopy, 63, 0, 1));
    OpenOn(0);
    ASSERT_TRUE(upgrade->SetUpgradeItem(*Put(4, Item(kSword, 40, 1))));
    // The protection's own item is not held, so the window goes through similar group 7 and
    // settles on the member that is. The request then names slot 9, where that member lies.
    EXPECT_EQ(upgrade->GetOfferedProtectionItem(), kShieldCopy);
    EXPECT_EQ(Last("SetSlotdisabled"), "true, L\"T966\", true") << "the shield can be chosen";
    Fire("onClickUpgradePossible", {Value(1)});
    Fire("onClickUpgradeEvent", {Value(false)});
    ASSERT_TRUE(Box()->IsMessageBoxOpen(18035)) << "the protected upgrade's question";
    Box()->AnswerCurrent(true);
    Fire("EndUpgradeEffect");
    EXPECT_EQ(Received(1), std::vector<Bytes>{Hex("18 02 | 07 00 50 00 | 01 | 02 09 00 | 02 04 00")});
    Fire("EndUpgradeResultEffect");
}

TEST_F(UpgradeWindow, AChosenProtectionThatLeftTheInventorySendsNothingAndEndsTheEffect) {
    Put(8, Item(kShield, 62, 0, 1));
    OpenOn(0);
    ASSERT_TRUE(upgrade->SetUpgradeItem(*Put(4, Item(kSword, 40, 1))));
    Fire("onClickUpgradePossible", {Value(1)});
    // True starts automatic mode, which asks no question, so the effect begins at once.
    Fire("onClickUpgradeEvent", {Value(true)});
    ASSERT_TRUE(upgrade->IsEffectPlaying());
    // Emptied between the start of the effect and its end, the moment at which the window looks up
    // the protection's slot. Going on without it would risk the item against the player's choice,
    // so the whole request is dropped.
    inventory->EmptySlot(2, 8, false);
    Fire("EndUpgradeEffect");
    EXPECT_TRUE(Received(0).empty());
    EXPECT_FALSE(upgrade->IsEffectPlaying());
    EXPECT_FALSE(upgrade->IsAutoUpgrade());
    EXPECT_FALSE(panel->IsCursorModeLocked());
    EXPECT_TRUE(Locked(4)) << "the item is back in the window";
}

TEST_F(UpgradeWindow, EachResultPlaysItsSoundShowsItsIconAndReplacesTheItem) {
    struct Case {
        int result;
        std::uint8_t newLevel;
        bool backInWindow;
        const char* sound;
    };
    // Results 1 to 4 are success, failure, destruction and a protection used up. The last row is a
    // success that reaches the maximum of 5: nothing is left to upgrade, so the item does not
    // return to the window.
    const Case cases[] = {{1, 2, true, "UI/Act/Upgrade_Success"},
                          {2, 1, true, "UI/Act/Upgrade_Failed"},
                          {3, 1, false, "UI/Act/Upgrade_Break"},
                          {4, 1, true, "UI/Act/Item_Shield_Break"},
                          {1, 5, false, "UI/Act/Upgrade_Success"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.result);
        // A project lookup that failed in an earlier test is not kept.
        GameSoundSystem::GetInstance().ResetForTests();
        VFmodManager::GlobalManager().ResetForTests();
        OpenOn(0);
        ASSERT_TRUE(upgrade->SetUpgradeItem(*Put(4, Item(kSword, 40, 1))));
        Fire("onClickUpgradePossible", {Value(1)});
        UiMovie::ClearJournal();
        VFmodManager::GlobalManager().ClearJournal();
        STItemInfo answer = Item(kSword, 40, c.newLevel);
        // A mark that is not the level: finding it in the slot afterwards shows that the answer's
        // whole record was written, not just the new level.
        answer.flagC = 3;
        upgrade->ApplyUpgradeResult(c.result, answer);
        EXPECT_EQ(SoundsAsked(), std::vector<std::string>{c.sound});
        EXPECT_EQ(Last("SetUpgradeResult"), std::to_string(c.result) + ", L\"icon_Sword.png\"");
        // This holds for a destruction as well: the result overwrites the record in place and does
        // not empty the slot.
        EXPECT_EQ(inventory->GetSlotRecord(2, 4).upgrade, c.newLevel);
        EXPECT_EQ(inventory->GetSlotRecord(2, 4).flagC, 3);
        EXPECT_EQ(Last("SetSlotNewIcon"), "4") << "the open inventory draws the new mark";
        EXPECT_EQ(!upgrade->GetItemSlot().IsSlotEmpty(), c.backInWindow);
        EXPECT_EQ(Locked(4), c.backInWindow);
        // Once the window is empty the choice of protection goes too, so it cannot carry over to
        // the next item placed.
        if (!c.backInWindow) EXPECT_FALSE(upgrade->IsShieldUsed());
        panel->Toggle(UpgradeDialog_cl::kWindowIndex, nullptr);
    }
}

// An own answer for a serial neither in the bag nor in the window (another
// window's item) is refused: no reset, no result shown, the window keeps its
// item and its lock.
TEST_F(UpgradeWindow, AnAnswerForAnItemNeitherInTheBagNorInTheWindowIsRefused) {
    OpenOn(0);
    ASSERT_TRUE(upgrade->SetUpgradeItem(*Put(4, Item(kSword, 40, 1))));
    UiMovie::ClearJournal();
    // The same item id with a plausible new level; only the serial, 702 against 40, tells that
    // this answer is for something else.
    upgrade->ApplyUpgradeResult(1, Item(kSword, 702, 2));
    EXPECT_EQ(Last("SetUpgradeResult"), "<none>");
    EXPECT_EQ(Last("SetBackGroundAniReset"), "<none>");
    EXPECT_FALSE(upgrade->GetItemSlot().IsSlotEmpty());
    EXPECT_EQ(upgrade->GetItemSerial(), 40);
    EXPECT_TRUE(Locked(4));
    EXPECT_EQ(inventory->GetSlotRecord(2, 4).upgrade, 1);
}

// Starts one step below the maximum, so a single success brings the item to 5 and the next
// automatic round has to stop by itself.
TEST_F(UpgradeWindow, AutomaticModeEndsAtADestructionOrAtTheMaximumWithoutARequest) {
    OpenOn(0);
    ASSERT_TRUE(upgrade->SetUpgradeItem(*Put(4, Item(kSword, 40, 4))));
    Fire("onClickUpgradeEvent", {Value(true)});
    EXPECT_TRUE(upgrade->IsAutoUpgrade());
    EXPECT_FALSE(Box()->IsMessageBoxOpen(980)) << "no confirmation in automatic mode";
    Fire("EndUpgradeEffect");
    ASSERT_EQ(Received(1).size(), 1u);
    // The answer is applied by hand, so the test decides the outcome and does not have to wait for
    // the server.
    upgrade->ApplyUpgradeResult(1, Item(kSword, 40, 5));
    Fire("EndUpgradeResultEffect");
    Fire("onClickUpgradeEvent", {Value(true)});
    EXPECT_TRUE(Box()->IsMessageBoxOpen(960)) << "the maximum";
    EXPECT_FALSE(upgrade->IsEffectPlaying());
    Box()->RemoveIfOpen(960);
    // A destruction: the slot and the serial are gone.
    inventory->EmptySlot(2, 4, false);
    // No item is left to look up, so the round ends before an effect starts and nothing reaches
    // the server.
    Fire("onClickUpgradeEvent", {Value(true)});
    EXPECT_FALSE(upgrade->IsEffectPlaying());
    EXPECT_TRUE(Received(0).empty());
    // The movie ends its automatic run with this call.
    Fire("EndAutoUpgrade");
    EXPECT_FALSE(upgrade->IsAutoUpgrade());
}

TEST_F(UpgradeWindow, AnErrorReplyToTheUpgradeEndsTheEffectAndReleasesTheLock) {
    OpenOn(0);
    ASSERT_TRUE(upgrade->SetUpgradeItem(*Put(4, Item(kSword, 40, 1))));
    Fire("onClickUpgradeEvent", {Value(true)});
    ASSERT_TRUE(panel->IsCursorModeLocked());
    Fire("EndUpgradeEffect");
    ASSERT_EQ(Received(1).size(), 1u);
    ServerErrorReplies::Context refusal;
    // The reply is matched by the message it refuses: 24 and 2 are the 18 02 at the start of an
    // upgrade request. The code itself is an arbitrary one.
    refusal.main = 24;
    refusal.sub = 2;
    refusal.code = 1234;
    ServerErrorReplies::Handle(refusal);
    EXPECT_FALSE(upgrade->IsEffectPlaying());
    EXPECT_FALSE(upgrade->IsAutoUpgrade());
    EXPECT_FALSE(panel->IsCursorModeLocked());
    EXPECT_FALSE(Calls("SetUpgradeInfo").empty()) << "the tab is shown again";
}

// The cursor lock is normally released when the result animation ends. That call does not come
// once the window is shut, so closing has to release it, together with the item's slot.
TEST_F(UpgradeWindow, ClosingDuringAnEffectGivesTheCursorLockBack) {
    OpenOn(0);
    ASSERT_TRUE(upgrade->SetUpgradeItem(*Put(4, Item(kSword, 40, 1))));
    Fire("onClickUpgradeEvent", {Value(true)});
    ASSERT_TRUE(panel->IsCursorModeLocked());
    panel->Toggle(UpgradeDialog_cl::kWindowIndex, nullptr);
    EXPECT_FALSE(panel->IsCursorModeLocked());
    EXPECT_FALSE(Locked(4));
}

// ---- Round trips over the loopback server's upgrade answers -------------------------

TEST_F(UpgradeWindow, AnUpgradeGoesToTheServerAndItsAnswerShowsTheResultAndTheChatLine) {
    // The server needs its own copy of the item, under the same bag, position and serial, to work
    // out the new level it sends back.
    answers.SetItem(2, 1, Item(kSword, 12, 1));
    Put(6, Item(kOre, 60, 0, 5));
    Put(7, Item(kDust, 61, 0, 5));
    OpenOn(0);
    ASSERT_TRUE(upgrade->OnMoveItemIcon(Put(1, Item(kSword, 12, 1)), 0)) << "dropped on the window";
    Fire("onClickUpgradeEvent", {Value(false)});
    ASSERT_TRUE(Box()->IsMessageBoxOpen(980));
    // Answers through the movie's button callback, with button 0 as the yes, where other tests
    // call AnswerCurrent directly.
    Fire("onMessageBoxClick", {Value(980), Value(0)});
    ASSERT_TRUE(panel->IsCursorModeLocked());
    Fire("EndUpgradeEffect");
    ASSERT_TRUE(PumpUntil([&] { return !Calls("SetUpgradeResult").empty(); })) << "no answer reached the window";
    // The server notes its result after sending it.
    EXPECT_TRUE(PumpUntil([&] { return answers.GetJournal().size() >= 2; }));
    // The server's view of the request: item 2/1 is bag 2, position 1, and protection 0 0/0 means
    // none was named. Level 1 becomes 2.
    EXPECT_EQ(answers.GetJournal(), (std::vector<std::string>{"(24, 2) upgrade of 2/1 at npc 5242887 protection 0 0/0",
                                                              "(24, 2) result 1 level 2"}));
    EXPECT_EQ(Last("SetUpgradeResult"), "1, L\"icon_Sword.png\"");
    ASSERT_FALSE(chat()->GetLines().empty());
    EXPECT_EQ(chat()->GetLines().back().text, L"T976");
    EXPECT_EQ(inventory->GetSlotRecord(2, 1).upgrade, 2);
    EXPECT_TRUE(panel->IsCursorModeLocked()) << "until the result animation ends";
    Fire("EndUpgradeResultEffect");
    EXPECT_FALSE(panel->IsCursorModeLocked());
}

TEST_F(UpgradeWindow, ARefusedUpgradeReleasesTheLockAndEndsTheEffectAtOnce) {
    answers.SetRefusing(true);
    OpenOn(0);
    ASSERT_TRUE(upgrade->SetUpgradeItem(*Put(1, Item(kSword, 12, 1))));
    // Automatic mode is used so that the test also shows that a refusal stops the repetition.
    Fire("onClickUpgradeEvent", {Value(true)});
    ASSERT_TRUE(upgrade->IsEffectPlaying());
    Fire("EndUpgradeEffect");
    // EndUpgradeResultEffect is not fired here, because a refusal has no result animation to end.
    // The error reply alone must end the effect.
    ASSERT_TRUE(PumpUntil([&] { return !upgrade->IsEffectPlaying(); })) << "the error reply did not reach the window";
    EXPECT_FALSE(panel->IsCursorModeLocked());
    EXPECT_FALSE(upgrade->IsAutoUpgrade());
    // The server notes its refusal after sending it.
    EXPECT_TRUE(PumpUntil([&] {
        const auto journal = answers.GetJournal();
        return !journal.empty() && journal.back() == "(24, 2) refused 1006";
    }));
}

// ---- Evolution -------------------------------------------------------------------

TEST_F(UpgradeWindow, EvolutionTakesGradeFourAtLevelNineAndEnablesOnExactlyTheMaterialCount) {
    TB_ITEM_EVOLUTION evolution{};
    evolution.key = 40;
    evolution.resultCount = 1;
    evolution.materialItemId = kShard;
    evolution.materialCount = 3;
    evolution.etherCost = 7, evolution.goldCost = 8, evolution.soulCost = 9;
    evolution.resultItemIds[0] = kBladeEvolved;
    evolution.resultItemIds[1] = kShard;  // past the result count
    evolution.f3 = 4, evolution.f15 = 5;  // columns the window does not read
    qmtest::LoadTableRows<TB_ITEM_EVOLUTION>({evolution});
    TB_ITEM low = ItemRow(kBlade, 11, 3, 506);
    low.evolutionId = 40;
    struct Case {
        const char* name;
        int grade;
        std::uint8_t level;
        bool taken;
    };
    // The two refused rows differ from the accepted one in a single value, so grade and level are
    // shown to be required separately.
    const Case cases[] = {{"grade 4 at 9", 4, 9, true}, {"grade 3", 3, 9, false}, {"level 8", 4, 8, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TB_ITEM blade = ItemRow(kBlade, 11, static_cast<std::uint8_t>(c.grade), 506);
        blade.evolutionId = 40;
        // The grade belongs to the item's table row, not to the held item, so the table is loaded
        // again for each case.
        qmtest::LoadTableRows<TB_ITEM>({blade, ItemRow(kBladeEvolved, 11, 5, 507), ItemRow(kShard, 90, 1, 508)});
        OpenOn(2);
        chat()->ClearLines();
        EXPECT_EQ(upgrade->SetEvolutionItem(*Put(4, Item(kBlade, 50, c.level))), c.taken);
        EXPECT_TRUE(chat()->GetLines().empty()) << "refused silently";
        EXPECT_EQ(Locked(4), c.taken);
        panel->Toggle(UpgradeDialog_cl::kWindowIndex, nullptr);
    }
    // Relies on the last case above having left the blade at grade 4 in the item table. Three
    // shards are exactly what the evolution needs and must do; two must not.
    for (int owned : {3, 2}) {
        SCOPED_TRACE(owned);
        Put(6, Item(kShard, 60, 0, static_cast<std::uint16_t>(owned)));
        OpenOn(2);
        ASSERT_TRUE(upgrade->SetEvolutionItem(*Put(4, Item(kBlade, 50, 9))));
        EXPECT_EQ(Last("SetEvolutionButtonEnabled"), owned == 3 ? "true" : "false");
        // The first call names the blade and the second its result, and both show +9.
        EXPECT_EQ(Calls("SetEvolutionItemName")[0].Arg(1).GetStringW(), L"Blade +9");
        EXPECT_EQ(Calls("SetEvolutionItemName")[1].Arg(1).GetStringW(), L"Greatblade +9");
        // Ether, gold and soul points in this order, each followed by whether the player can pay
        // it.
        EXPECT_EQ(Last("SetEvolutionGold"), "7, true, 8, true, 9, true");
        panel->Toggle(UpgradeDialog_cl::kWindowIndex, nullptr);
    }
}

TEST_F(UpgradeWindow, TheEvolutionRequestCarriesTheItemRecordAndTheAnswerReachesTheDisplay) {
    TB_ITEM_EVOLUTION evolution{};
    evolution.key = 40;
    evolution.resultCount = 1;
    evolution.resultItemIds[0] = kBladeEvolved;
    qmtest::LoadTableRows<TB_ITEM_EVOLUTION>({evolution});
    OpenOn(2);
    STItemInfo blade = Item(kBlade, 50, 9);
    blade.valueC = 0;
    ASSERT_TRUE(upgrade->SetEvolutionItem(*Put(4, blade)));
    Fire("onClickEvolutionEvent");
    const std::vector<Bytes> bodies = Received(1);
    ASSERT_EQ(bodies.size(), 1u);
    // Two bytes of message, four of the NPC's id and three of the slot; the iterators below would
    // run past the end of a shorter body.
    ASSERT_GE(bodies[0].size(), 9u);
    EXPECT_EQ(Bytes(bodies[0].begin(), bodies[0].begin() + 9), Hex("18 13 | 07 00 50 00 | 02 04 00"));
    // Leaves out the first 6 bytes, the message and the NPC's id, so that the reader starts at the
    // slot address that opens the item record.
    const Bytes frame = nettest::FrameWithFields(Bytes(bodies[0].begin() + 6, bodies[0].end()), 24, 19);
    XPacket view{std::span<const std::uint8_t>(frame)};
    STItemSlotInfo decoded;
    ASSERT_TRUE(Wire::ReadRecord(view, decoded));
    // Compared as a whole record, so a field left out or written in the wrong order would be
    // noticed.
    EXPECT_EQ(decoded.item, inventory->GetSlotRecord(2, 4));
    // Kept: kind 1 with the own serial; evolved: kind 0 with the new one.
    Put(9, Item(kBladeEvolved, 99, 0));
    const std::size_t before = display->GetWaitingCount();
    upgrade->ApplyEvolutionResult(0, 0);
    upgrade->ApplyEvolutionResult(1, 99);
    // Counted against the number before, so the check does not depend on the list having been
    // empty.
    EXPECT_EQ(display->GetWaitingCount(), before + 2) << "both wait for the display's movie, in order";
    BindDisplay();
    UiMovie::ClearJournal();
    // Loading the movie does not draw the waiting results by itself; the next update does, in the
    // order they came.
    display->Update(0.0f);
    const auto shown = Calls("OpenUpgradeResult");
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_NE(shown[0].text.find("(1, L\"Blade +9\", \"icon_Blade.png\", 4)"), std::string::npos) << shown[0].text;
    EXPECT_NE(shown[1].text.find("(0, L\"Greatblade\", \"icon_Greatblade.png\", 5)"), std::string::npos)
        << shown[1].text;
}

TEST_F(UpgradeWindow, EvolutionResultsWaitingForAMovieThatNeverLoadsStayBounded) {
    OpenOn(2);
    STItemInfo blade = Item(kBlade, 50, 9);
    blade.valueC = 0;
    ASSERT_TRUE(upgrade->SetEvolutionItem(*Put(4, blade)));
    // The display's movie does not come: every answer asks to wait for it.
    const std::size_t before = display->GetWaitingCount();
    // With room left, the 40 answers below first fill the list and then run into its bound.
    ASSERT_LT(before, UpgradeResultUI_cl::kMaxWaiting);
    for (int i = 0; i < 40; ++i) upgrade->ApplyEvolutionResult(0, 0);
    EXPECT_EQ(display->GetWaitingCount(), UpgradeResultUI_cl::kMaxWaiting) << "the list stops growing";
    BindDisplay();
    UiMovie::ClearJournal();
    display->Update(0.0f);
    EXPECT_EQ(Calls("OpenUpgradeResult").size(), UpgradeResultUI_cl::kMaxWaiting) << "the first ones are drawn";
    EXPECT_EQ(display->GetWaitingCount(), 0u);
}

// ---- Soul stone trade ------------------------------------------------------------

TEST(UpgradeTradeMaximum, IsWholeStepsAndAtMost999) {
    struct Case {
        int owned, material, result, maximum;
    };
    // Whole steps first: 7 shards at 3 make 2 steps, at 2 stones each 4. The cap of 999 is rounded
    // down to whole steps too: 999 / 2 is 499 steps or 998, and 999 / 7 is 142 steps or 994. A
    // zero count gives 0 instead of a division by zero.
    const Case cases[] = {{7, 3, 2, 4}, {8, 3, 2, 4}, {3, 3, 2, 2}, {2, 3, 2, 0},
                          {3000, 1, 2, 998}, {5000, 1, 7, 994}, {10, 0, 2, 0}, {10, 2, 0, 0}};
    for (const Case& c : cases)
        EXPECT_EQ(UpgradeDialog_cl::TradeMaximum(c.owned, c.material, c.result), c.maximum)
            << c.owned << " at " << c.material << " to " << c.result;
}

TEST_F(UpgradeWindow, TheTradeListsTheNpcsOffersAndConfirmsWholeStepsOnly) {
    qmtest::LoadTableRows<TB_REINFORCE_EXCHANGE>({ExchangeRow(1, 5, kShard, 3, kStone, 2), ExchangeRow(2, 9, kShard, 1, kStone, 1),
                                                  ExchangeRow(3, 6, kShard, 0, kStone, 1)});
    Put(6, Item(kShard, 60, 0, 7));
    OpenOn(1);
    // The list was already built while OpenOn switched tabs, and its calls were cleared. Leaving
    // the tab and returning builds it again where the journal can see it.
    Fire("onChangeUpgradeTab", {Value(0)});
    UiMovie::ClearJournal();
    Fire("onChangeUpgradeTab", {Value(1)});
    EXPECT_EQ(Calls("SetList").size(), 1u) << "group 9 is not the NPC's; offer 3 gives nothing per step";
    EXPECT_EQ(upgrade->GetTradeListSize(), 1u);
    Fire("onClickUpgradeList", {Value(1)});
    // The size of a step, then the maximum: 7 shards pay for two steps of 3, which give 4 stones.
    EXPECT_EQ(Last("SetMaxNum"), "2, 4");
    // The first argument is the number of results wanted and the second the place in the list.
    // Place 5 does not exist in a list of one, so nothing may be looked up for it.
    Fire("onClickTradeEvent", {Value(6), Value(5)});
    EXPECT_FALSE(Box()->IsMessageBoxOpen(6056)) << "a bad list index does nothing";
    Fire("onClickTradeEvent", {Value(5), Value(0)});
    EXPECT_FALSE(Box()->IsMessageBoxOpen(6056)) << "5 is no whole number of steps of 2";
    // 6 stones are three steps of 2, which take 3 * 3 = 9 shards; both totals stand in the
    // question.
    Fire("onClickTradeEvent", {Value(6), Value(0)});
    ASSERT_TRUE(Box()->IsMessageBoxOpen(6056));
    const auto opened = UiMovie::Calls(uitest::MessageBoxHostMovie(), "OpenMessageBox");
    ASSERT_FALSE(opened.empty());
    EXPECT_NE(opened.back().text.find("Shardx9 to Stonex6"), std::string::npos) << opened.back().text;
    Box()->AnswerCurrent(true);
    // After the message and the NPC's id come the offer's key 1 and the count of results, 6, as
    // 32-bit numbers. The materials are not sent.
    EXPECT_EQ(Received(1), std::vector<Bytes>{Hex("18 03 | 07 00 50 00 | 01 00 00 00 | 06 00 00 00")});
    // The answer keeps the selection with its new maximum.
    inventory->SetSlotItem(2, 6, Item(kShard, 60, 0, 3));
    UiMovie::ClearJournal();
    // The answer has no body. The window works out the new maximum from the inventory, where 3
    // shards are one step and so 2 stones; the slot therefore has to be changed before this.
    Deliver(XPacket(24, 3));
    EXPECT_EQ(upgrade->GetSelectedTradeId(), 1);
    EXPECT_EQ(Last("SetMaxNum"), "2, 2");
    EXPECT_EQ(Last("SetListSelected"), "0");
}

// The count is the movie's: read as a count from 1 to INT_MAX, and the
// materials it needs counted in 64 bits (255 a step times INT_MAX steps).
TEST_F(UpgradeWindow, ATradeCountAtIntMaxAsksForAllItsMaterials) {
    qmtest::LoadTableRows<TB_REINFORCE_EXCHANGE>({ExchangeRow(1, 5, kShard, 255, kStone, 1)});
    Put(6, Item(kShard, 60, 0, 7));
    OpenOn(1);
    Fire("onChangeUpgradeTab", {Value(0)});
    Fire("onChangeUpgradeTab", {Value(1)});
    ASSERT_EQ(upgrade->GetTradeListSize(), 1u);
    Fire("onClickUpgradeList", {Value(1)});
    // Zero, a negative number, one more than INT_MAX and a far larger one. The movie passes
    // doubles, so the range has to be checked before the number is turned into an int.
    for (const double count : {0.0, -5.0, 2147483648.0, 1e12}) {
        Fire("onClickTradeEvent", {Value(count), Value(0)});
        EXPECT_FALSE(Box()->IsMessageBoxOpen(6056)) << count << " is no count of results";
    }
    Fire("onClickTradeEvent", {Value(2147483647.0), Value(0)});
    ASSERT_TRUE(Box()->IsMessageBoxOpen(6056));
    const auto opened = UiMovie::Calls(uitest::MessageBoxHostMovie(), "OpenMessageBox");
    ASSERT_FALSE(opened.empty());
    // 2147483647 steps of 255 shards are 547608329985, far beyond 32 bits; a narrower product
    // would wrap and show a small or negative amount.
    EXPECT_NE(opened.back().text.find("Shardx547608329985 to Stonex2147483647"), std::string::npos)
        << opened.back().text;
    Box()->AnswerCurrent(true);
    EXPECT_EQ(Received(1), std::vector<Bytes>{Hex("18 03 | 07 00 50 00 | 01 00 00 00 | ff ff ff 7f")});
}

// Opened without an NPC, the window has no exchange groups to match, so even an offer of group 5
// stays off the list. Opening and switching tabs must still work.
TEST_F(UpgradeWindow, WithoutAnNpcRowTheTradeListStaysEmpty) {
    qmtest::LoadTableRows<TB_REINFORCE_EXCHANGE>({ExchangeRow(1, 5, kShard, 3, kStone, 2)});
    panel->Toggle(UpgradeDialog_cl::kWindowIndex, nullptr);
    ASSERT_TRUE(upgrade->IsOpen());
    UiMovie::ClearJournal();
    Fire("onChangeUpgradeTab", {Value(1)});
    EXPECT_TRUE(Calls("SetList").empty());
    EXPECT_EQ(upgrade->GetTradeListSize(), 0u);
}

// ---- From the inventory -----------------------------------------------------------

TEST_F(UpgradeWindow, TheInventorysDoubleClickAndMenuHandTheItemToTheShownTab) {
    OpenOn(0);
    Put(4, Item(kSword, 40, 1));
    (void)inventory->OnDoubleClick(4);
    EXPECT_TRUE(Locked(4)) << "a double click places the item on the upgrade tab";
    EXPECT_FALSE(Calls("SetItemName").empty());
    panel->Toggle(UpgradeDialog_cl::kWindowIndex, nullptr);

    // Entry 12 belongs to the upgrade tab and entry 32 to the transfer tab; on another tab they
    // return false and leave the slot unlocked.
    struct Case {
        const char* name;
        int tab;
        int entry;
        bool taken;
    };
    const Case cases[] = {
        {"entry 12 on the upgrade tab", 0, 12, true},
        {"entry 12 on the evolution tab", 2, 12, false},
        {"entry 32 on the upgrade tab", 0, 32, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        OpenOn(c.tab);
        Put(4, Item(kSword, 40, 1));
        EXPECT_EQ(inventory->OnRightMenuClick(4, c.entry), c.taken);
        EXPECT_EQ(Locked(4), c.taken);
        EXPECT_EQ(Calls("SetItemName").empty(), !c.taken);
        panel->Toggle(UpgradeDialog_cl::kWindowIndex, nullptr);
    }
}

TEST_F(UpgradeWindow, MenuEntry13SwitchesToTheEvolutionTabAndPlacesTheItem) {
    TB_ITEM_EVOLUTION evolution{};
    evolution.key = 40;
    evolution.resultCount = 1;
    evolution.materialItemId = kShard;
    evolution.materialCount = 3;
    evolution.resultItemIds[0] = kBladeEvolved;
    qmtest::LoadTableRows<TB_ITEM_EVOLUTION>({evolution});
    OpenOn(0);
    // Level 9 and grade 4, the least the evolution tab accepts; a lower blade would be refused and
    // hide whether the tab had changed.
    Put(4, Item(kBlade, 50, 9));
    EXPECT_TRUE(inventory->OnRightMenuClick(4, 13));
    EXPECT_EQ(Last("SetChangeTab"), "2") << "the movie is asked to show the evolution tab";
    EXPECT_TRUE(Locked(4));
    EXPECT_EQ(Calls("SetEvolutionItemName").at(0).Arg(1).GetStringW(), L"Blade +9");
    panel->Toggle(UpgradeDialog_cl::kWindowIndex, nullptr);

    // With the window shut the menu still fills it; no tab change is asked
    // when it already shows the evolution tab.
    OpenOn(2);
    // Closing keeps tab 2 as the current one, which is why the menu call below needs no tab
    // change.
    panel->Toggle(UpgradeDialog_cl::kWindowIndex, nullptr);
    UiMovie::ClearJournal();
    EXPECT_TRUE(inventory->OnRightMenuClick(4, 13));
    EXPECT_TRUE(Calls("SetChangeTab").empty());
    EXPECT_TRUE(Locked(4));
}

// ---- Option transfer -------------------------------------------------------------

class TransferTab : public UpgradeWindow {
protected:
    // Adds the three tables a transfer runs through: the source's key 60 leads to the transfer
    // row, its group 61 lists the possible targets, and the target's pool 70 lists the options
    // that may move.
    void SetUp() override {
        UpgradeWindow::SetUp();
        TB_TRANSFER transfer{};
        transfer.key = 60;
        transfer.groupId = 61;
        // Levels lost in the move: 4 without the upgrade ticket and 2 with it, so a source at
        // level 10 gives 6 or 8.
        transfer.firstVariantValue = 4;
        transfer.secondVariantValue = 2;
        // Mode 2 lets one option move, or two with the option ticket.
        transfer.transferMode = 2;
        transfer.material3ItemId = kShard;
        transfer.material3Count = 1;
        qmtest::LoadTableRows<TB_TRANSFER>({transfer});
        TB_TRANSFER_GROUP group{};
        group.key = 61;
        group.itemId[0] = kTarget;
        qmtest::LoadTableRows<TB_TRANSFER_GROUP>({group});
        TB_RANDOM_OPTION pool{};
        pool.key = 70;
        pool.optionIds[0] = 1;
        pool.optionIds[1] = 4;
        pool.optionIds[2] = 300;
        qmtest::LoadTableRows<TB_RANDOM_OPTION>({pool});
    }
    // One option of each sort: 1 and 4 are in the target's pool, 9 is not, and 300 is but does not
    // fit the single byte an option has in the request. The fifth place stays empty.
    STItemInfo Source(std::uint8_t level) {
        STItemInfo s = Item(kSource, 80, level);
        s.options[0] = {1, 10};
        s.options[1] = {9, 5};
        s.options[2] = {4, 7};
        s.options[3] = {300, 2};
        return s;
    }
    // Shares no option with Source(), so whether an option may move depends on the pool and the
    // byte alone. The ids 5, 6, 7, 8 and 2 differ, which lets a test tell the places apart in the
    // request.
    STItemInfo Target() {
        STItemInfo t = Item(kTarget, 81, 0);
        t.options[0] = {5, 1};
        t.options[1] = {6, 2};
        t.options[2] = {7, 3};
        t.options[3] = {8, 4};
        t.options[4] = {2, 5};
        return t;
    }
};

TEST_F(TransferTab, PlacementFollowsTheLevelsSocketsAndTransferLimit) {
    // Kind 5 places a source and kind 6 a target, as in the calls to RegisterTransferItem. A box
    // of 0 means that none is checked for.
    struct Case {
        const char* name;
        std::function<void(TransferTab&, STItemInfo&)> arrange;
        int kind;
        bool taken;
        int box;
    };
    const std::vector<Case> cases = {
        {"a source at level 2", [](TransferTab&, STItemInfo& i) { i.upgrade = 2; }, 5, false, 0},
        {"a source at level 3", nullptr, 5, true, 0},
        {"a source with a grade-4 stone", [](TransferTab&, STItemInfo& i) {
             // Sockets are kept apart from the item and found by its serial, so the stone is
             // entered under the serial of the source about to be placed.
             STItemSocketInfo socket;
             socket.serial = i.serial;
             socket.socketCount = 0;
             socket.socketValue = kStone;
             CMySocketManager::GetInstance().SetItemSockets(&socket);
         }, 5, false, 28745},
        {"a target at level 1", [](TransferTab&, STItemInfo& i) {
             // The item handed in is a source, so the target rows replace it as a whole.
             i = upgrade_window_test::Item(kTarget, 81, 1);
         }, 6, false, 0},
        {"a target at its limit", [](TransferTab&, STItemInfo& i) {
             i = upgrade_window_test::Item(kTarget, 81, 0);
             i.flagI = 2;
         }, 6, false, 28746},
        {"a target one below its limit", [](TransferTab&, STItemInfo& i) {
             i = upgrade_window_test::Item(kTarget, 81, 0);
             i.flagI = 1;
         }, 6, true, 0},
        {"a target whose limit is 0", [](TransferTab&, STItemInfo& i) {
             // A fresh item that has received nothing is still refused. Unlike the reinforce row's
             // limit, where 0 means no limit, 0 here means that no transfer is allowed.
             i = upgrade_window_test::Item(kTargetNoLimit, 81, 0);
         }, 6, false, 28746},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        OpenOn(3);
        // A target is judged against the source already placed, so these rows need one first;
        // level 3 is the lowest that is accepted.
        if (c.kind == 6) ASSERT_TRUE(upgrade->RegisterTransferItem(*Put(3, Source(3)), 5));
        STItemInfo item = Source(3);
        if (c.arrange) c.arrange(*this, item);
        EXPECT_EQ(upgrade->RegisterTransferItem(*Put(4, item), c.kind), c.taken);
        if (c.box) EXPECT_TRUE(Box()->IsMessageBoxOpen(c.box));
        if (c.taken) EXPECT_EQ(panel->GetItemActionMode(), 29);
        Box()->RemoveIfOpen(-1);
        // The sources in this table share serial 80, so the stone of one row would otherwise block
        // the next.
        CMySocketManager::GetInstance().ClearAll();
        panel->Toggle(UpgradeDialog_cl::kWindowIndex, nullptr);
    }
}

TEST_F(TransferTab, MenuEntry32AndTheDoubleClickPlaceTheSourceThenTheTarget) {
    struct Case {
        const char* name;
        bool doubleClick;
    };
    for (const Case& c : {Case{"menu entry 32", false}, Case{"double click", true}}) {
        SCOPED_TRACE(c.name);
        OpenOn(3);
        Put(3, Source(3));
        Put(4, Target());
        // Both ways of handing over an item behind one call. The double click's result is dropped
        // and true returned, so for that case the locks and the action mode below are the real
        // checks.
        const auto hand = [&](int position) {
            if (c.doubleClick) {
                (void)inventory->OnDoubleClick(position);
                return true;
            }
            return inventory->OnRightMenuClick(position, 32);
        };
        ASSERT_EQ(panel->GetItemActionMode(), 28);
        EXPECT_TRUE(hand(3));
        EXPECT_TRUE(Locked(3)) << "placed as the source";
        EXPECT_EQ(panel->GetItemActionMode(), 29);
        EXPECT_TRUE(hand(4));
        EXPECT_TRUE(Locked(4)) << "placed as the target";
        panel->Toggle(UpgradeDialog_cl::kWindowIndex, nullptr);
    }
    // On another tab entry 32 does nothing.
    OpenOn(0);
    Put(3, Source(3));
    EXPECT_FALSE(inventory->OnRightMenuClick(3, 32));
    EXPECT_FALSE(Locked(3));
}

TEST_F(TransferTab, OptionsCountAndPoolFollowTheTicketAndTheTargetsPool) {
    OpenOn(3);
    ASSERT_TRUE(upgrade->RegisterTransferItem(*Put(3, Source(10)), 5));
    // Taken from the source's transfer group, which lists kTarget alone.
    EXPECT_TRUE(upgrade->IsTransferTargetItem(kTarget));
    EXPECT_FALSE(upgrade->IsTransferTargetItem(kSword));
    UiMovie::ClearJournal();
    ASSERT_TRUE(upgrade->RegisterTransferItem(*Put(4, Target()), 6));
    EXPECT_EQ(Last("SetTransferOptionNum"), "1");
    EXPECT_EQ(Last("SetTransferDowngradeNum"), "L\"-4\"");
    // Source options: 1 and 4 are in the pool and new to the target; 9 is
    // not in the pool; 300 does not fit the request's byte.
    const auto lists = Calls("SetTransferOptionList");
    ASSERT_EQ(lists.size(), 1u);
    std::vector<bool> enabled;
    for (std::uint32_t i = 0; i < 5; ++i) {
        Value element, flag;
        ASSERT_TRUE(lists[0].Arg(0).GetElement(i, &element));
        ASSERT_TRUE(element.GetMember("bEnabled", &flag));
        enabled.push_back(flag.GetBool());
    }
    // By place: option 1 may move, 9 is outside the pool, 4 may move, 300 is too large for a byte,
    // and the last place is empty.
    EXPECT_EQ(enabled, (std::vector<bool>{true, false, true, false, false}));
    Fire("onUseTransferOptionTicket", {Value(true)});
    // The ticket raises the number from one to two, as mode 2 allows.
    EXPECT_EQ(upgrade->GetTransferOptionMax(), 2);
    Fire("onUseTransferUpgradeTicket", {Value(true)});
    EXPECT_EQ(Last("SetTransferDowngradeNum"), "L\"-2\"");
    EXPECT_EQ(upgrade->TransferShownLevel(), 8);
}

TEST_F(TransferTab, TheOptionModeGivesTheNumberOfOptionsThatMayMove) {
    struct Case {
        std::uint16_t mode;
        bool ticket;
        int options;
        bool ticketUsable;
    };
    // Mode 0 moves nothing and mode 1 a single option, and in both the ticket changes nothing.
    // Only in mode 2 is it usable, where it raises the number from 1 to 2.
    const Case cases[] = {{0, false, 0, false}, {0, true, 0, false}, {1, false, 1, false},
                          {1, true, 1, false},  {2, false, 1, true}, {2, true, 2, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.mode) + (c.ticket ? " with the ticket" : " without"));
        TB_TRANSFER transfer{};
        transfer.key = 60;
        // The group still has to be named, or the target would not be accepted and the numbers
        // could not be read.
        transfer.groupId = 61;
        transfer.transferMode = c.mode;
        qmtest::LoadTableRows<TB_TRANSFER>({transfer});
        OpenOn(3);
        ASSERT_TRUE(upgrade->RegisterTransferItem(*Put(3, Source(10)), 5));
        ASSERT_TRUE(upgrade->RegisterTransferItem(*Put(4, Target()), 6));
        Fire("onUseTransferOptionTicket", {Value(c.ticket)});
        EXPECT_EQ(upgrade->GetTransferOptionMax(), c.options);
        EXPECT_EQ(Last("SetTransferOptionNum"), std::to_string(c.options));
        EXPECT_EQ(upgrade->IsOptionTicketUsable(), c.ticketUsable);
        panel->Toggle(UpgradeDialog_cl::kWindowIndex, nullptr);
    }
}

TEST_F(TransferTab, PlacingTheTargetShowsMaterialsCostsAndTheTargetsOptionPool) {
    TB_TRANSFER transfer{};
    transfer.key = 60;
    transfer.groupId = 61;
    // Money, ether and soul points. The inventory is given exactly 500 and 2000 but one soul point
    // too few, so one test covers the equal case and the short one.
    transfer.cost[0] = 500;
    transfer.cost[1] = 2000;
    transfer.cost[2] = 10;
    transfer.material1ItemId = kOre;
    transfer.material1Count = 2;
    transfer.material2ItemId = kDust;
    transfer.material2Count = 1;
    transfer.material3ItemId = kShard;
    transfer.material3Count = 1;
    transfer.firstVariantValue = 4;
    transfer.secondVariantValue = 2;
    transfer.transferMode = 1;
    qmtest::LoadTableRows<TB_TRANSFER>({transfer});
    // Pool ids 1 (a percentage), 4 (not listed) and 300 (no text row).
    qmtest::LoadTableRows<TB_OPTION_STRING>(
        {playmsgtest::OptionRow(201, 1, 966, 1), playmsgtest::OptionRow(204, 1, 976, 4)});
    TB_RANDOM_OPTION pool{};
    pool.key = 70;
    pool.optionIds[0] = 1;
    pool.minimums[0] = 3;
    pool.maximums[0] = 9;
    pool.optionIds[1] = 4;
    pool.optionIds[2] = 300;
    qmtest::LoadTableRows<TB_RANDOM_OPTION>({pool});
    OpenOn(3);
    Put(3, Source(10));
    Put(4, Target());
    STItemInfo second = Target();
    // A serial of its own makes this a different item from the first target, though the two are
    // otherwise alike.
    second.serial = 82;
    Put(5, second);
    Put(6, Item(kOre, 90, 0, 3));
    Put(7, Item(kShard, 91, 0, 1));
    // The costs are weighed against the amounts the inventory shows.
    inventory->SetMoney(500);
    inventory->SetEther(2000);
    inventory->SetSoulPoint(9);

    // The source, by menu entry 32: the group's one item is offered.
    ASSERT_TRUE(inventory->OnRightMenuClick(3, 32));
    const auto targets = Calls("SetTransferTargetItemList");
    ASSERT_EQ(targets.size(), 1u);
    ASSERT_EQ(targets[0].Arg(0).GetArraySize(), 1u) << "empty group places are not listed";
    Value offered, name;
    ASSERT_TRUE(targets[0].Arg(0).GetElement(0, &offered));
    ASSERT_TRUE(offered.GetMember("sItemName", &name));
    EXPECT_EQ(std::wstring(name.GetStringW()), L"Taker");
    EXPECT_TRUE(Calls("SetTransferMaterial").empty()) << "nothing about the target before it is placed";

    // The target: the base material, the upgrade ticket, then the option
    // ticket, still offered because the count of options comes after.
    UiMovie::ClearJournal();
    ASSERT_TRUE(inventory->OnRightMenuClick(4, 32));
    // Argument 0 is the kind of material: 0 the base one, 2 the upgrade ticket and 1 the option
    // ticket. Arguments 4 and 5 are the owned and needed counts, 6 the item and 7 whether it is
    // offered.
    auto materials = Calls("SetTransferMaterial");
    ASSERT_EQ(materials.size(), 3u);
    EXPECT_EQ(materials[0].Arg(0).GetNumber(), 0.0);
    EXPECT_EQ(materials[0].Arg(4).GetNumber(), 3.0) << "owned ore";
    EXPECT_EQ(materials[0].Arg(5).GetNumber(), 2.0) << "needed ore";
    EXPECT_EQ(materials[1].Arg(0).GetNumber(), 2.0);
    EXPECT_EQ(materials[1].Arg(6).GetNumber(), static_cast<double>(kDust));
    EXPECT_EQ(materials[2].Arg(0).GetNumber(), 1.0);
    EXPECT_EQ(materials[2].Arg(6).GetNumber(), static_cast<double>(kShard));
    EXPECT_TRUE(materials[2].Arg(7).GetBool()) << "the option ticket is offered on the first target";
    const auto costs = Calls("SetTransferCost");
    ASSERT_EQ(costs.size(), 1u);
    EXPECT_EQ(costs[0].Arg(0).GetNumber(), 500.0);
    EXPECT_TRUE(costs[0].Arg(1).GetBool()) << "equal money covers it";
    EXPECT_EQ(costs[0].Arg(2).GetNumber(), 2000.0);
    EXPECT_TRUE(costs[0].Arg(3).GetBool()) << "the inventory's 2000 ether, not the player's 1000";
    EXPECT_EQ(costs[0].Arg(4).GetNumber(), 10.0);
    EXPECT_FALSE(costs[0].Arg(5).GetBool()) << "9 soul points do not cover 10";
    const auto pools = Calls("SetTransferRandomOptionList");
    ASSERT_EQ(pools.size(), 1u);
    ASSERT_EQ(pools[0].Arg(0).GetArraySize(), 1u) << "an unlisted option and one without text are left out";
    Value entry, low, high, type;
    ASSERT_TRUE(pools[0].Arg(0).GetElement(0, &entry));
    ASSERT_TRUE(entry.GetMember("nOptionMin", &low));
    ASSERT_TRUE(entry.GetMember("nOptionMax", &high));
    ASSERT_TRUE(entry.GetMember("nValueType", &type));
    EXPECT_EQ(low.GetNumber(), 3.0);
    EXPECT_EQ(high.GetNumber(), 9.0);
    EXPECT_EQ(type.GetNumber(), 1.0) << "a percentage option";

    // One option may move without a ticket: the next target shows the
    // option ticket turned off.
    UiMovie::ClearJournal();
    // The source stays placed, so the menu entry fills the target again, and this time the number
    // of movable options is already known.
    ASSERT_TRUE(inventory->OnRightMenuClick(5, 32));
    materials = Calls("SetTransferMaterial");
    ASSERT_EQ(materials.size(), 3u);
    EXPECT_FALSE(materials[2].Arg(7).GetBool());
    EXPECT_TRUE(materials[0].Arg(7).GetBool());
}

TEST_F(TransferTab, TheBoxesLeadToTheEffectAndTheRequestListsTheResultOptionsInPlaceOrder) {
    OpenOn(3);
    ASSERT_TRUE(upgrade->RegisterTransferItem(*Put(3, Source(10)), 5));
    ASSERT_TRUE(upgrade->RegisterTransferItem(*Put(4, Target()), 6));
    Fire("onUseTransferOptionTicket", {Value(true)});
    Fire("onUseTransferUpgradeTicket", {Value(true)});
    // One chosen while two may move with the ticket: 28752.
    Fire("onClickUpgradeTransfer", {Value(true), Value(false), Value(false), Value(false), Value(false), Value(false),
                                    Value(true), Value(false), Value(false), Value(false)});
    EXPECT_TRUE(Box()->IsMessageBoxOpen(28752));
    Box()->RemoveIfOpen(-1);
    // None chosen: 28751, then 28748.
    Fire("onClickUpgradeTransfer", {Value(false), Value(false), Value(false), Value(false), Value(false),
                                    Value(false), Value(false), Value(false), Value(false), Value(false)});
    // Moving no option is allowed but warned about; a yes leads on to the usual final question,
    // 28748.
    ASSERT_TRUE(Box()->IsMessageBoxOpen(28751));
    Box()->AnswerCurrent(true);
    ASSERT_TRUE(Box()->IsMessageBoxOpen(28748));
    Box()->RemoveIfOpen(-1);
    // Choices 1,0,1,0,0 and replacements 0,1,0,1,0.
    Fire("onClickUpgradeTransfer", {Value(true), Value(false), Value(true), Value(false), Value(false), Value(false),
                                    Value(true), Value(false), Value(true), Value(false)});
    ASSERT_TRUE(Box()->IsMessageBoxOpen(28748));
    const auto opened = UiMovie::Calls(uitest::MessageBoxHostMovie(), "OpenMessageBox");
    ASSERT_FALSE(opened.empty());
    // The level in the question has the upgrade ticket counted in: 10 less 2, where without it 10
    // less 4 would be 6.
    EXPECT_NE(opened.back().text.find("Taker +8"), std::string::npos) << "10 less the table's downgrade 2";
    Box()->AnswerCurrent(true);
    EXPECT_TRUE(upgrade->IsEffectPlaying());
    EXPECT_TRUE(panel->IsCursorModeLocked());
    // As with an upgrade, the request waits for the end of the movie's animation, and the cursor
    // lock is released at that point.
    Fire("onEndTransferEffect");
    EXPECT_FALSE(panel->IsCursorModeLocked());
    // Target 0 (5), source 0 (1), target 2 (7), source 2 (4), target 4 (2).
    EXPECT_EQ(Received(1), std::vector<Bytes>{Hex("18 44 | 07 00 50 00 | 02 03 00 | 02 04 00 | 01 01 | 05 01 07 04 02")});
    // The answer writes the target's slot and starts the tab afresh.
    STItemInfo result = Target();
    result.upgrade = 8;
    result.flagI = 1;
    result.options[1] = {1, 10};
    // The result carries the target's serial, 81, and the record in its slot is replaced by it,
    // level and options included.
    upgrade->OnTransferResult(result);
    EXPECT_EQ(inventory->GetSlotRecord(2, 4).upgrade, 8);
    EXPECT_EQ(inventory->GetSlotRecord(2, 4).options[1], (STItemOption{1, 10}));
    EXPECT_TRUE(upgrade->GetItemSlot().IsSlotEmpty());
    EXPECT_TRUE(upgrade->GetTransferTargetSlot().IsSlotEmpty());
    EXPECT_EQ(panel->GetItemActionMode(), 28);
    EXPECT_FALSE(Locked(3));
    EXPECT_FALSE(Locked(4));
}

TEST_F(TransferTab, ATargetWithNothingNewWarnsAndStaysPlaced) {
    OpenOn(3);
    STItemInfo source = Source(3);
    ASSERT_TRUE(upgrade->RegisterTransferItem(*Put(3, source), 5));
    STItemInfo target = Target();
    // The target now has options 1 and 4 already, 9 is outside its pool and 300 does not fit the
    // request, so nothing is left to move.
    for (int i = 0; i < 4; ++i) target.options[i] = source.options[i];
    EXPECT_TRUE(upgrade->RegisterTransferItem(*Put(4, target), 6));
    EXPECT_TRUE(Box()->IsMessageBoxOpen(28751));
    EXPECT_FALSE(upgrade->GetTransferTargetSlot().IsSlotEmpty());
    EXPECT_EQ(upgrade->TransferShownLevel(), 0) << "3 less 4, held at 0";
}

// ---- Result display --------------------------------------------------------------

TEST_F(UpgradeWindow, TheDisplayNamesItemsByLevelAndTagAndSkipsUnknownCardTypes) {
    // Bound first, so that the results below are drawn at once and do not wait in the list.
    BindDisplay();
    TB_ITEM_SCRIPT script = ScriptRow(501, L"Sword");
    TB_ITEM_TITLE_VALUE tag{};
    // The tag's id leads to this row and its name to text 4402. A tag id without a row, 4499
    // below, must leave the name as it is and not fail.
    tag.key = 4401;
    tag.nameTextId = 4402;
    qmtest::LoadTableRows<TB_ITEM_TITLE_VALUE>({tag});
    qmtest::LoadTableRows<TB_UI_STRING>({uitest::TextRow(4402, L"Keen")});
    struct Case {
        std::uint8_t level;
        std::uint32_t tagId;
        const wchar_t* text;
    };
    const Case cases[] = {
        {7, 4401, L"Keen Sword +7"}, {7, 0, L"Sword +7"}, {0, 4401, L"Keen Sword"},
        {0, 0, L"Sword"},            {7, 4499, L"Sword +7"},  // a tag with no row shows no tag
    };
    UiMovie::ClearJournal();
    for (const Case& c : cases) display->ShowItemResult(1, &script, 40, c.level, 3, c.tagId);
    const auto shown = Calls("OpenUpgradeResult");
    // Fatal on purpose: the loop reads cases by the index of the shown calls, which is only valid
    // when the two numbers agree.
    ASSERT_EQ(shown.size(), std::size(cases));
    for (std::size_t i = 0; i < shown.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(shown[i].Arg(1).GetStringW(), cases[i].text);
        EXPECT_EQ(shown[i].Arg(2).GetString(), std::string("icon_Sword.png"));
        EXPECT_EQ(shown[i].Arg(3).GetNumber(), 3.0);
    }
    qmtest::LoadTableRows<TB_ITEM_TITLE_VALUE>({});
    // Two values just outside the known card types, at the low and the high end. The card exists
    // in the table, so the type alone keeps it from being shown.
    for (std::uint8_t type : {0, 8}) {
        TB_AKASHIC_RECORDS card{};
        card.key = 3001;
        card.kind = type;
        qmtest::LoadTableRows<TB_AKASHIC_RECORDS>({card});
        display->ShowResult(0, 3001, 0.0f, 0.0f);
        EXPECT_TRUE(Calls("OpenAkashicMakeResult").empty()) << int(type);
    }
    qmtest::LoadTableRows<TB_AKASHIC_RECORDS>({});
}

TEST_F(UpgradeWindow, ShowsWhileTheDisplayLoadsAppearInOrderOnceItIsThere) {
    ASSERT_FALSE(display->IsLoaded());
    TB_ITEM_SCRIPT sword = ScriptRow(501, L"Sword");
    TB_ITEM_SCRIPT blade = ScriptRow(506, L"Blade");
    // Two different items and kinds, so that swapped order or a lost first entry would show in the
    // texts below.
    display->ShowItemResult(1, &sword, 40, 7, 3, 0);
    display->ShowItemResult(0, &blade, 41, 0, 4, 0);
    EXPECT_TRUE(Calls("OpenUpgradeResult").empty()) << "no movie yet";
    EXPECT_NE(display->GetFlags() & UI_FLAG_TOGGLE_RESERVED, 0u) << "a show is waiting for the movie";
    const char* call = "onLoadUpgradeResult";
    UiMovie::FireExternalInterface(movie, call, {UiMovie::AddClip(UiMovie::Root(movie), call)});
    ASSERT_TRUE(display->IsLoaded());
    // The load call makes the display ready, and the update that follows draws what was waiting.
    display->Update(0.016f);
    const auto shown = Calls("OpenUpgradeResult");
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[0].Arg(1).GetStringW(), L"Sword +7");
    EXPECT_EQ(shown[1].Arg(1).GetStringW(), L"Blade");
    EXPECT_EQ(shown[1].Arg(0).GetNumber(), 0.0);
    // Loaded: the next show goes out at once, and nothing is replayed again.
    display->ShowItemResult(1, &sword, 40, 8, 3, 0);
    display->Update(0.016f);
    // Three calls in all: the two replayed ones and this one. A waiting list that was not emptied
    // would draw the first two again.
    ASSERT_EQ(Calls("OpenUpgradeResult").size(), 3u);
    EXPECT_EQ(Calls("OpenUpgradeResult")[2].Arg(1).GetStringW(), L"Sword +8");
}

TEST_F(UpgradeWindow, ACompositionShowsItsProgressCappedAndItsGain) {
    BindDisplay();
    TB_AKASHIC_RECORDS card{};
    card.key = 3001;
    card.nameTextId = 6033;
    card.kind = 2;
    // The amounts passed below go past this maximum of 50, so the shown progress has to stop at
    // 100.
    card.maxExp = 50;
    qmtest::LoadTableRows<TB_AKASHIC_RECORDS>({card});
    // The card's name, text 6033, is put into text 6048, which gives "Owl grew".
    qmtest::LoadTableRows<TB_UI_STRING>({uitest::TextRow(6048, L"{0} grew"), uitest::TextRow(6033, L"Owl")});
    UiMovie::ClearJournal();
    panel->GetDialogAs<AkashicRecordDialog_cl>(AkashicRecordDialog_cl::kWindowIndex)->ShowResultUI(3, 3001, 0, 30, 60);
    const auto shown = Calls("OpenAkashicMakeResult");
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].Arg(1).GetStringW(), L"Owl grew");
    EXPECT_EQ(shown[0].Arg(10).GetNumber(), 100.0);
    EXPECT_EQ(shown[0].Arg(11).GetNumber(), 60.0);
    qmtest::LoadTableRows<TB_AKASHIC_RECORDS>({});
}

}  // namespace upgrade_window_test
