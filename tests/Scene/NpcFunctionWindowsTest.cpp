// The NPC's function windows after the NPC has gone: every window opened on
// it closes when it leaves view (the server's (4, 20)), is removed or goes
// with the world, whatever other windows were opened and closed on it
// between; a later movie call to a closed window sends nothing; and each
// window's action that still finds its NPC gone ends as the window's close
// does (no request, the lock given back, a log line) without touching it.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "Engine/VisGame.h"
#include "GameObject/Npc/CNpc.h"
#include "GameObject/Registry/CObjectMng.h"
#include "Network/CPacketParser.h"
#include "Network/CQMSocket.h"
#include "Network/Records/NpcRecordLayouts.h"
#include "Network/Records/RecordCodec.h"
#include "PlayMessagesFixture.h"
#include "UI/Dialog/Craft/ExtractionDialog_cl.h"
#include "UI/Dialog/Craft/ProductionDialog_cl.h"
#include "UI/Dialog/Craft/RandomOptionChangeDlg_cl.h"
#include "UI/Dialog/Craft/SoulStoneManagementDialog_cl.h"
#include "UI/Dialog/Craft/UpgradeDialog_cl.h"
#include "UI/Dialog/Party/HelperRegisterDialog_cl.h"
#include "UI/Dialog/Items/InventoryDialog_cl.h"
#include "UI/Dialog/System/MessageBoxDialog_cl.h"
#include "UI/InGame/InGamePanel_cl.h"
#include "UI/Framework/UIManager.h"
#include "UiMovie/UiMovieJournal.h"
#include "UiMovie/VScaleformManager.h"

namespace npc_function_windows_test {

using playmsgtest::PlayMessagesTest;
using Value = Scaleform::GFx::Value;

constexpr std::uint32_t kNpcObject = 0x00E00001;
constexpr int kUpgrade = UpgradeDialog_cl::kWindowIndex;             // 7
constexpr int kSoulStones = SoulStoneManagementDialog_cl::kWindowIndex;  // 89
constexpr int kOptionChange = RandomOptionChangeDlg_cl::kWindowIndex;  // 84
constexpr int kProduction = ProductionDialog_cl::kWindowIndex;         // 21
constexpr int kExtraction = ExtractionDialog_cl::kWindowIndex;         // 105
constexpr int kHelper = HelperRegisterDialog_cl::kWindowIndex;         // 54

// A movie call of a window that sends a request at the NPC (or opens the
// box that would), the class and action its log line names.
struct Action {
    int window;
    const char* callback;
    std::vector<Value> args;
    const char* logged;  // "<class>>> <action>"
};

std::vector<Action> Actions() {
    return {
        {kUpgrade, "EndUpgradeEffect", {}, "UpgradeDialog_cl>> upgrade request"},
        {kUpgrade, "onClickEvolutionEvent", {}, "UpgradeDialog_cl>> evolution request"},
        {kUpgrade, "onClickTradeEvent", {Value(2), Value(0)}, "UpgradeDialog_cl>> soul stone trade"},
        {kUpgrade, "onEndTransferEffect", {}, "UpgradeDialog_cl>> option transfer request"},
        {kSoulStones, "EndSoulStoneUpgradeEffect", {}, "SoulStoneManagementDialog_cl>> upgrade request"},
        {kSoulStones, "EndSoulStoneExtractionEffect", {}, "SoulStoneManagementDialog_cl>> extraction request"},
        {kSoulStones, "onClickSoulStoneExchange", {Value(3), Value(0), Value(1)},
         "SoulStoneManagementDialog_cl>> exchange"},
        {kOptionChange, "EndItemOptionChangeEffect",
         {Value(true), Value(false), Value(false), Value(false), Value(false)},
         "RandomOptionChangeDlg_cl>> re-roll request"},
        {kOptionChange, "EndItemOptionChangeExEffect", {Value(0)}, "RandomOptionChangeDlg_cl>> re-roll request"},
        {kOptionChange, "EndItemRankChangeEffect", {Value(true), Value(0), Value(0)},
         "RandomOptionChangeDlg_cl>> rank change request"},
        {kOptionChange, "onClickItemTagChangeBtn", {}, "RandomOptionChangeDlg_cl>> tag change"},
        {kOptionChange, "onEndItemTagChangeEffect", {}, "RandomOptionChangeDlg_cl>> tag change request"},
        {kProduction, "ProductionmotionEnd", {Value(1)}, "ProductionDialog_cl>> production request"},
        {kExtraction, "onClickCostumeExtraction", {}, "ExtractionDialog_cl>> extraction"},
        {kHelper, "onClickRegisterAttackOrb", {}, "HelperRegisterDialog_cl>> registration"},
        {kHelper, "onClickHelperRegisterReward", {}, "HelperRegisterDialog_cl>> reward claim"},
    };
}

// The windows' movie parts and the call each answers its load with.
const std::vector<std::pair<int, const char*>> kLoads = {
    {InventoryDialog_cl::kWindowIndex, "onLoadInven"}, {kUpgrade, "onLoadUpgrade"},
    {kSoulStones, "onLoadSoulStone"},                  {kOptionChange, "onLoadItemOptionChange"},
    {kProduction, "onLoadProduction"},                 {kExtraction, "onLoadCostumeExtraction"},
    {kHelper, "onLoadRegisterHelper"}};

class NpcFunctionWindows : public PlayMessagesTest {
protected:
    void SetUp() override {
        PlayMessagesTest::SetUp();
        panel = GetInGamePanel();
        ASSERT_NE(panel, nullptr);
        movie = VScaleformManager::GlobalManager().GetMovie("GUI\\GameContainer.gfx");
        ASSERT_NE(movie, nullptr);
        for (const auto& [index, load] : kLoads) Bind(index);
        npc = MakeNpc();
        Clean();
    }
    void TearDown() override {
        if (MessageBoxDialog_cl* box = UIManager::GetInstance().GetMessageBox()) box->RemoveIfOpen(-1);
        for (int index : {kUpgrade, kSoulStones, kOptionChange, kProduction, kExtraction, kHelper,
                          InventoryDialog_cl::kWindowIndex})
            if (IsOpen(index)) panel->Toggle(index, nullptr);
        if (CNpc::Find(kNpcObject)) g_pObjectMng->DestroyNpc(kNpcObject);
        PlayMessagesTest::TearDown();
    }
    static CNpc* MakeNpc() {
        auto* made = static_cast<CNpc*>(VisGame_cl::CreateEntity("CNpc", hkvVec3(0.0f, 0.0f, 0.0f)));
        made->SetID(kNpcObject);
        g_pObjectMng->AppendEntity(kNpcObject, made);
        return made;
    }
    static void Clean() {
        UiMovie::ClearJournal();
        CPacketParser::GetInstance().GetSocket().m_SentRequests.clear();
        CDebugLog::ClearAll();
    }
    static std::vector<std::pair<std::uint8_t, std::uint8_t>> Sent() {
        return CPacketParser::GetInstance().GetSocket().m_SentRequests;
    }
    bool IsOpen(int index) const {
        auto* window = static_cast<QuillmarchDialogBase_cl*>(panel->GetDialog(index));
        return window && window->IsOpen();
    }
    // The window's movie part loaded (a closed window may unload it).
    void Bind(int index) {
        if (panel->GetDialog(index)->IsLoaded()) return;
        const char* load = std::find_if(kLoads.begin(), kLoads.end(), [index](const auto& l) { return l.first == index; })->second;
        ASSERT_TRUE(panel->LoadDialogSubMovies(index));
        UiMovie::FireExternalInterface(movie, load, {UiMovie::AddClip(UiMovie::Root(movie), load)});
        ASSERT_TRUE(panel->GetDialog(index)->IsLoaded()) << index;
    }
    // Opens the window at the NPC, as the talk window's function button does.
    void OpenAtNpc(int index) {
        Bind(index);
        ASSERT_TRUE(panel->ToggleForNpc(index, npc));
        ASSERT_TRUE(IsOpen(index)) << index;
        ASSERT_TRUE(npc->IsActiveFunction(index)) << index;
    }
    void Fire(const Action& action) { UiMovie::FireExternalInterface(movie, action.callback, action.args); }
    // The server's NPC-out for the NPC, through the play scene's handler.
    void NpcLeavesView() {
        XPacket out(4, 20);
        ASSERT_TRUE(Wire::WriteRecord(out, STObjectIdList{{kNpcObject}}));
        Deliver(out);
        npc = nullptr;
    }
    std::string Gone(const char* logged) const { return std::string(logged) + ": NPC " + std::to_string(kNpcObject) + " has gone"; }

    InGamePanel_cl* panel = nullptr;
    VScaleformMovieInstance* movie = nullptr;
    CNpc* npc = nullptr;
};

// ---- Every window closes when its NPC goes ------------------------------------------------

TEST_F(NpcFunctionWindows, EveryWindowOpenOnTheNpcClosesWhenItGoesAndLaterCallsSendNothing) {
    enum class Departure { LeavesView, Removed, WorldChange };
    struct Case {
        const char* name;
        std::vector<int> opened;
        std::vector<int> closedBefore;  // closed again before the NPC goes
        Departure departure;
    };
    const Case cases[] = {
        {"upgrade and soul stones, NPC out", {kUpgrade, kSoulStones}, {}, Departure::LeavesView},
        {"with the helper registration among them", {kUpgrade, kHelper, kSoulStones}, {}, Departure::LeavesView},
        {"the helper registration closed between", {kUpgrade, kHelper, kSoulStones}, {kHelper}, Departure::LeavesView},
        {"the last opened closed between", {kSoulStones, kUpgrade}, {kUpgrade}, Departure::LeavesView},
        {"option change and production, removed", {kOptionChange, kProduction}, {}, Departure::Removed},
        {"extraction and helper, world change", {kExtraction, kHelper}, {}, Departure::WorldChange},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (!npc) npc = MakeNpc();
        for (int index : c.opened) OpenAtNpc(index);
        for (int index : c.closedBefore) {
            panel->Toggle(index, nullptr);
            EXPECT_FALSE(npc->IsActiveFunction(index));
        }
        for (int index : c.opened)
            if (std::find(c.closedBefore.begin(), c.closedBefore.end(), index) == c.closedBefore.end())
                EXPECT_TRUE(npc->IsActiveFunction(index)) << index << ": another window's close took its mark";
        Clean();
        switch (c.departure) {
            case Departure::LeavesView: NpcLeavesView(); break;
            case Departure::Removed:
                ASSERT_TRUE(g_pObjectMng->DestroyNpc(kNpcObject));
                npc = nullptr;
                break;
            case Departure::WorldChange:
                g_pObjectMng->DestroyAllNpc();
                npc = nullptr;
                break;
        }
        EXPECT_EQ(CNpc::Find(kNpcObject), nullptr);
        for (int index : c.opened) EXPECT_FALSE(IsOpen(index)) << index << " stays open";
        EXPECT_FALSE(panel->IsCursorModeLocked());
        // A movie call the closed windows still get sends nothing and opens
        // no box; nothing reads the gone NPC (the sanitizers watch).
        Clean();
        for (const Action& action : Actions())
            if (std::find(c.opened.begin(), c.opened.end(), action.window) != c.opened.end()) Fire(action);
        EXPECT_TRUE(Sent().empty()) << Sent().size() << " requests, the first (" << int(Sent()[0].first) << ", "
                                    << int(Sent()[0].second) << ")";
        EXPECT_TRUE(UIManager::GetInstance().GetMessageBox()->GetOpenBoxIds().empty());
        for (int index : c.opened) EXPECT_FALSE(IsOpen(index)) << index << " opened again";
    }
}

// ---- An action that still finds its NPC gone ----------------------------------------------

TEST_F(NpcFunctionWindows, AnActionAfterItsNpcHasGoneEndsAsTheCloseDoesAndSendsNothing) {
    // The NPC goes without this window's mark (so its departure does not
    // close it): the window's own check at the action is all that is left.
    for (const Action& action : Actions()) {
        SCOPED_TRACE(action.callback);
        if (!npc) npc = MakeNpc();
        OpenAtNpc(action.window);
        const bool effect = action.window == kUpgrade && std::string(action.callback) == "EndUpgradeEffect";
        auto* upgrade = panel->GetDialogAs<UpgradeDialog_cl>(kUpgrade);
        if (effect) {
            upgrade->StartUpgradeEffect();  // the effect holds the cursor-mode lock
            ASSERT_TRUE(panel->IsCursorModeLocked());
        }
        npc->ClearActiveFunction(action.window);
        ASSERT_TRUE(g_pObjectMng->DestroyNpc(kNpcObject));
        npc = nullptr;
        ASSERT_TRUE(IsOpen(action.window));
        Clean();
        Fire(action);
        EXPECT_TRUE(Sent().empty());
        EXPECT_TRUE(UIManager::GetInstance().GetMessageBox()->GetOpenBoxIds().empty());
        EXPECT_FALSE(IsOpen(action.window)) << "the window closes as its close button would";
        EXPECT_FALSE(panel->IsCursorModeLocked());
        if (effect) EXPECT_FALSE(upgrade->HoldsCursorLock());
        EXPECT_EQ(LogCount(Gone(action.logged)), 1);
        // Fired again on the closed window: nothing more.
        Fire(action);
        EXPECT_TRUE(Sent().empty());
        EXPECT_EQ(LogCount(Gone(action.logged)), 1);
    }
}

TEST_F(NpcFunctionWindows, AnActionWhileItsNpcStandsStillGoesOut) {
    // The check lets the action through while the NPC is there: the upgrade
    // effect's end sends (24, 2), the helper's click shows its box.
    OpenAtNpc(kUpgrade);
    OpenAtNpc(kHelper);
    Clean();
    Fire({kUpgrade, "EndUpgradeEffect", {}, ""});
    EXPECT_EQ(Sent(), (std::vector<std::pair<std::uint8_t, std::uint8_t>>{{24, 2}}));
    Fire({kHelper, "onClickRegisterAttackOrb", {}, ""});
    EXPECT_TRUE(UIManager::GetInstance().GetMessageBox()->IsMessageBoxOpen(21521));
    EXPECT_TRUE(IsOpen(kUpgrade));
    EXPECT_TRUE(IsOpen(kHelper));
}

TEST_F(NpcFunctionWindows, ABoxAnsweredAfterTheNpcLeftSendsNothing) {
    // The helper's box opened while the NPC stood; the NPC leaves (the
    // window closes with it) and the box is confirmed afterwards.
    OpenAtNpc(kHelper);
    Fire({kHelper, "onClickRegisterAttackOrb", {}, ""});
    MessageBoxDialog_cl* box = UIManager::GetInstance().GetMessageBox();
    ASSERT_TRUE(box->IsMessageBoxOpen(21521));
    NpcLeavesView();
    EXPECT_FALSE(IsOpen(kHelper));
    Clean();
    ASSERT_TRUE(uitest::AnswerBox(21521, 0));
    EXPECT_TRUE(Sent().empty());
    EXPECT_EQ(LogCount(Gone("HelperRegisterDialog_cl>> registration")), 1);
}

}  // namespace npc_function_windows_test
