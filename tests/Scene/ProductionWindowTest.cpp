// The production window as the player and the server see it: the recipes
// of the NPC's group, the selected recipe's displays, the default material,
// the production motion, the request bytes and the answers.
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "GameObject/Npc/CNpc.h"
#include "LoopbackServer.h"
#include "Manager/CProductionLimitManager.h"
#include "Network/CPacketParser.h"
#include "Network/NetworkTestUtil.h"
#include "Network/Records/RecordCodec.h"
#include "PlayMessagesFixture.h"
#include "ScriptedProduction.h"
#include "Scene/ServerErrorReplies.h"
#include "Support/ParserSocket.h"
#include "Table/Rows/TB_ITEM.h"
#include "Table/Rows/TB_ITEM_CLASSIFY.h"
#include "Table/Rows/TB_ITEM_SCRIPT.h"
#include "Table/Rows/TB_MAKE.h"
#include "Table/Rows/TB_NPC.h"
#include "UI/Dialog/Craft/ProductionDialog_cl.h"
#include "UI/Dialog/Items/InventoryDialog_cl.h"
#include "UI/InGamePanel_cl.h"
#include "UiMovie/UiMovieJournal.h"

namespace production_window_test {

using nettest::Bytes;
using nettest::Hex;
using playmsgtest::PlayMessagesTest;
using Value = Scaleform::GFx::Value;

// NPC row 77 offers production group 3; recipes 10 (a cloak from 2 wool
// and 1 dye), 11 (limited to 5, no material 1), 12 (another group).
constexpr std::uint32_t kCloak = 5001, kWool = 5002, kDye = 5003;
constexpr std::uint32_t kNpcObject = 0x00500009;

TB_ITEM ItemRow(std::uint32_t id, std::uint16_t countLimit) {
    TB_ITEM r{};
    r.key = id;
    r.classifyId = 11;
    r.f4 = 2;
    r.f10 = countLimit;
    r.f14 = id;
    return r;
}
TB_ITEM_SCRIPT ScriptRow(std::uint32_t id, const wchar_t* name) {
    TB_ITEM_SCRIPT r{};
    r.key = id;
    r.f2 = std::wstring(L"icon_") + name;
    r.markedText = name;
    return r;
}
TB_MAKE Recipe(std::uint32_t id, std::uint32_t group, std::uint16_t woolCount, std::uint8_t limitType = 0,
               std::uint16_t limitCount = 0) {
    TB_MAKE r{};
    r.key = id;
    r.f2 = group;
    r.f5 = kCloak;
    r.f8 = kWool, r.f12 = woolCount;
    r.f9 = kDye, r.f13 = 1;
    r.f17 = 100;
    r.f19 = limitType;
    r.f20 = limitCount;
    return r;
}
STItemInfo Stack(std::uint32_t id, std::int64_t serial, std::uint16_t count) {
    STItemInfo item;
    item.itemId = static_cast<std::int32_t>(id);
    item.serial = serial;
    item.count = count;
    return item;
}

class ProductionWindow : public PlayMessagesTest {
public:
    void SetUp() override {
        PlayMessagesTest::SetUp();
        ASSERT_TRUE(server.Start());
        ASSERT_TRUE(qmtest::ConnectParserSocket(server));
        panel = GetInGamePanel();
        inventory = panel->GetDialogAs<InventoryDialog_cl>(InventoryDialog_cl::kWindowIndex);
        window = panel->GetDialogAs<ProductionDialog_cl>(ProductionDialog_cl::kWindowIndex);
        ASSERT_TRUE(inventory && window);
        movie = panel->GetMovieInstance();
        qmtest::LoadTableRows<TB_ITEM>({ItemRow(kCloak, 300), ItemRow(kWool, 0), ItemRow(kDye, 0)});
        qmtest::LoadTableRows<TB_ITEM_SCRIPT>(
            {ScriptRow(kCloak, L"Cloak"), ScriptRow(kWool, L"Wool"), ScriptRow(kDye, L"Dye")});
        TB_ITEM_CLASSIFY kind{};
        kind.key = 11;
        kind.itemKind = 1;
        qmtest::LoadTableRows<TB_ITEM_CLASSIFY>({kind});
        qmtest::LoadTableRows<TB_MAKE>({Recipe(10, 3, 2), Recipe(11, 3, 0, 1, 5), Recipe(12, 4, 2)});
        TB_NPC row{};
        row.key = 77;
        row.f23 = 6;
        row.f37 = 3;
        qmtest::LoadTableRows<TB_NPC>({row});
        qmtest::LoadTableRows<TB_UI_STRING>({uitest::TextRow(445, L"Made {0}"), uitest::TextRow(52254, L"Short"),
                                             uitest::TextRow(444, L"Gold")});
        Bind(InventoryDialog_cl::kWindowIndex, "onLoadInven");
        Bind(ProductionDialog_cl::kWindowIndex, "onLoadProduction");
        inventory->SetMoney(1000);
        auto* made = static_cast<CNpc*>(VisGame_cl::CreateEntity("CNpc", hkvVec3(0.0f, 0.0f, 0.0f)));
        made->SetID(kNpcObject);
        made->SetNpcRow(CTableManager::FindNpc(77));
        g_pObjectMng->AppendEntity(kNpcObject, made);
        npc = made;
        server.ClearFrames();
        UiMovie::ClearJournal();
    }
    void TearDown() override {
        if (window->IsOpen()) panel->Toggle(ProductionDialog_cl::kWindowIndex, nullptr);
        CProductionLimitManager::GetInstance().Clear();
        qmtest::LoadTableRows<TB_MAKE>({});
        qmtest::LoadTableRows<TB_NPC>({});
        qmtest::LoadTableRows<TB_ITEM>({});
        qmtest::LoadTableRows<TB_ITEM_SCRIPT>({});
        qmtest::LoadTableRows<TB_ITEM_CLASSIFY>({});
        qmtest::ResetParserSocket();
        server.Stop();
        PlayMessagesTest::TearDown();
    }
    void Bind(int index, const char* loadCall) {
        ASSERT_TRUE(panel->LoadDialogSubMovies(index) || panel->GetDialog(index)->IsLoaded());
        const Value clip = UiMovie::AddClip(UiMovie::Root(movie), loadCall);
        if (index == ProductionDialog_cl::kWindowIndex) {
            // The movie's list: the data array and the tile list component.
            const Value list = UiMovie::AddClip(clip, "productionList");
            UiMovie::AddArray(list, "dataArray");
            UiMovie::AddClip(list, "StileList");
        }
        UiMovie::FireExternalInterface(movie, loadCall, {clip});
        ASSERT_TRUE(panel->GetDialog(index)->IsLoaded());
    }
    void Fire(const char* name, std::initializer_list<Value> args = {}) {
        UiMovie::FireExternalInterface(movie, name, std::vector<Value>(args));
    }
    std::string Last(const char* function) const {
        const auto calls = UiMovie::Calls(movie, function);
        if (calls.empty()) return "<none>";
        const std::string& text = calls.back().text;
        const std::size_t open = text.find('(');
        return open == std::string::npos ? text : text.substr(open + 1, text.size() - open - 2);
    }
    std::vector<Bytes> Received(std::size_t expected) {
        if (expected == 0) {
            EXPECT_FALSE(server.WaitForFrames(1, 200));
        } else {
            EXPECT_TRUE(server.WaitForFrames(expected, 5000));
        }
        std::vector<Bytes> out;
        for (const auto& frame : server.GetFrames()) out.push_back(frame.body);
        server.ClearFrames();
        return out;
    }
    // Opens on the NPC with 4 wool and 1 dye in bag 2 and selects recipe 10.
    void OpenAndSelect() {
        inventory->SetSlotItem(2, 3, Stack(kWool, 30, 4));
        inventory->SetSlotItem(2, 4, Stack(kDye, 31, 1));
        panel->Toggle(ProductionDialog_cl::kWindowIndex, npc);
        ASSERT_TRUE(window->IsOpen());
        ASSERT_EQ(window->GetSortedRecipes().size(), 2u) << "recipes of group 3 only";
        Fire("onClickProductionList", {Value(0)});
        ASSERT_EQ(window->GetSelectedIndex(), 0);
    }

    qmloop::LoopbackServer server;
    InGamePanel_cl* panel = nullptr;
    InventoryDialog_cl* inventory = nullptr;
    ProductionDialog_cl* window = nullptr;
    VScaleformMovieInstance* movie = nullptr;
    CNpc* npc = nullptr;
};

TEST_F(ProductionWindow, SelectingARecipeShowsItAndRegistersTheDefaultMaterial) {
    ASSERT_NO_FATAL_FAILURE(OpenAndSelect());
    EXPECT_EQ(Last("SetMaterialOutputSlot"), "L\"icon_Cloak.png\", L\"Icon/Item/System/slot_mask_2.png\"");
    EXPECT_EQ(Last("SetVisibleNumBox"), "255") << "a count limit of 300 capped at one byte";
    EXPECT_EQ(Last("SetMaterialGold"), "L\"Gold :\", L\"100\", 1000");
    EXPECT_NE(Last("SetDefaultMaterial").find("L\"Wool\", \"icon_Wool.png\""), std::string::npos) << Last("SetDefaultMaterial");
    EXPECT_NE(Last("SetDefaultMaterial").find(", 4, 2, 1, 2"), std::string::npos) << Last("SetDefaultMaterial");
    EXPECT_NE(Last("SetMaterialList").find("L\"Dye\", \"icon_Dye.png\""), std::string::npos);
    EXPECT_EQ(window->GetDefaultMaterialSlot().GetItemData().serial, 30) << "the first stack of wool";
    EXPECT_EQ(window->GetDefaultMaterialSlot().GetItemData().count, 0);
    EXPECT_EQ(Last("SetMaterialEnabled"), "true");
    EXPECT_TRUE(window->CanProduceSelected());

    // Too little wool: the missing material's icon, the button off.
    inventory->SetSlotItem(2, 3, Stack(kWool, 30, 1));
    Fire("onClickProductionList", {Value(0)});
    EXPECT_EQ(Last("SetDefaultMaterialIcon"), "\"icon_Wool.png\"");
    EXPECT_EQ(Last("SetMaterialEnabled"), "false");
    // Another item dropped on the window is refused.
    EXPECT_FALSE(window->OnMoveItemIcon(inventory->GetSlot(2, 4), -1));
}

TEST_F(ProductionWindow, LimitedRecipesCountWhatIsLeftAndNeverGoBelowZero) {
    struct Case {
        int used;
        int largest;
        bool producible;
    };
    inventory->SetSlotItem(2, 4, Stack(kDye, 31, 1));
    for (const Case c : {Case{0, 5, true}, Case{3, 2, true}, Case{5, 0, false}, Case{7, 0, false}}) {
        SCOPED_TRACE(c.used);
        CProductionLimitManager::GetInstance().SetLimit({11, 0, static_cast<std::uint16_t>(c.used), 0});
        EXPECT_EQ(ProductionDialog_cl::LargestCount(*CTableManager::FindMake(11)), c.largest);
        EXPECT_EQ(window->CanProduceRecipe(11), c.producible) << "the dye held";
    }
    // Material 1 with a count of 0 counts as registered at once.
    ASSERT_NO_FATAL_FAILURE(OpenAndSelect());
    CProductionLimitManager::GetInstance().Clear();
    Fire("onClickProductionList", {Value(1)});
    EXPECT_TRUE(window->GetDefaultMaterialSlot().IsSlotEmpty());
    EXPECT_TRUE(window->CanProduceSelected());
    EXPECT_NE(Last("SetProductionLimitInfo").find(", 5, 5, "), std::string::npos) << Last("SetProductionLimitInfo");
}

TEST_F(ProductionWindow, TheMotionEndSendsTheCountOrEndsTheProduction) {
    ASSERT_NO_FATAL_FAILURE(OpenAndSelect());
    struct Case {
        const char* name;
        std::vector<Value> args;
        bool sent;
        bool ended;
    };
    const std::vector<Case> cases = {
        {"a count of 0", {Value(0)}, false, true},
        {"two arguments", {Value(2), Value(1)}, false, false},
        {"a count above one byte", {Value(256)}, false, true},
        {"three units", {Value(3)}, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Fire("onClickProductionEvent");
        ASSERT_TRUE(window->IsProducing());
        EXPECT_TRUE(window->OnEscKey()) << "Escape is consumed while producing";
        UiMovie::ClearJournal();
        UiMovie::FireExternalInterface(movie, "ProductionmotionEnd", c.args);
        const auto frames = Received(c.sent ? 1 : 0);
        if (c.sent) EXPECT_EQ(frames, std::vector<Bytes>{Hex("18 01 | 09 00 50 00 | 0a 00 00 00 | 03")});
        EXPECT_EQ(window->IsProducing(), !c.ended);
        EXPECT_EQ(UiMovie::Calls(movie, "EndProduction").size(), c.ended ? 1u : 0u);
        window->EndProduction();
    }
    // A material gone short: line 52254, nothing sent, the motion ended.
    inventory->SetSlotItem(2, 4, STItemInfo{});
    chat()->ClearLines();
    Fire("onClickProductionEvent");
    Fire("ProductionmotionEnd", {Value(1)});
    EXPECT_TRUE(Received(0).empty());
    ASSERT_FALSE(Lines().empty());
    EXPECT_EQ(Lines().back().text, L"Short");
    EXPECT_FALSE(window->IsProducing());
    EXPECT_FALSE(window->OnEscKey());
}

TEST_F(ProductionWindow, TheAnswerWritesTheLineAndAnErrorEndsOnlyARunningProduction) {
    ASSERT_NO_FATAL_FAILURE(OpenAndSelect());
    Fire("onClickProductionEvent");
    chat()->ClearLines();
    UiMovie::ClearJournal();
    window->OnProduceSucceeded();
    ASSERT_FALSE(Lines().empty());
    EXPECT_EQ(Lines().back().text, L"Made Cloak");
    EXPECT_FALSE(window->IsProducing());
    EXPECT_EQ(UiMovie::Calls(movie, "EndProduction").size(), 1u);

    ServerErrorReplies::Context refusal;
    refusal.main = 24;
    refusal.sub = 1;
    refusal.code = 9;
    UiMovie::ClearJournal();
    ServerErrorReplies::Handle(refusal);
    EXPECT_TRUE(UiMovie::Calls(movie, "EndProduction").empty()) << "idle: nothing changes";
    Fire("onClickProductionEvent");
    ServerErrorReplies::Handle(refusal);
    EXPECT_FALSE(window->IsProducing());
    EXPECT_EQ(UiMovie::Calls(movie, "EndProduction").size(), 1u);
}

TEST_F(ProductionWindow, TheTabFromTheMovieIsChecked) {
    ASSERT_NO_FATAL_FAILURE(OpenAndSelect());
    Fire("onChangeProductionTab", {Value(8)});
    EXPECT_EQ(window->GetTab(), 0);
    EXPECT_EQ(window->GetSelectedIndex(), 0) << "an ignored tab keeps the selection";
    Fire("onChangeProductionTab", {Value(7)});
    EXPECT_EQ(window->GetTab(), 7);
    EXPECT_EQ(window->GetSelectedIndex(), -1);
}

TEST_F(ProductionWindow, TheLoopbackAnswersTheProductionWithTheMakeNoticeAndTheLimits) {
    qmloop::ScriptedProduction answers(server, me().GetID());
    answers.SetRecipe(10, kCloak);
    server.SetOnFrame([&answers](const qmloop::ReceivedFrame& frame) { answers.OnRequest(frame); });
    ASSERT_NO_FATAL_FAILURE(OpenAndSelect());
    chat()->ClearLines();
    Fire("onClickProductionEvent");
    Fire("ProductionmotionEnd", {Value(2)});
    bool ended = false;
    for (int i = 0; i < 2500 && !ended; ++i) {
        CPacketParser::GetInstance().Update(0.016f);
        ended = !window->IsProducing() && answers.GetJournal().size() >= 3;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    ASSERT_TRUE(ended);
    for (int i = 0; i < 50; ++i) CPacketParser::GetInstance().Update(0.016f);
    ASSERT_FALSE(Lines().empty());
    EXPECT_EQ(Lines().back().text, L"Made Cloak");
    EXPECT_EQ(window->GetSelectedIndex(), 0) << "the limits' redraw shows the selected row again";
    EXPECT_EQ(answers.GetJournal(),
              (std::vector<std::string>{"(24, 1) production of recipe 10 x2 at npc 5242889", "(24, 1) made item 5001",
                                        "(8, 104) limits, flag 1"}));
}

}  // namespace production_window_test
