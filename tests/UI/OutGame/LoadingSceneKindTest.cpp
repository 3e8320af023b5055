// The loading screen's kind, chosen when the loading scene activates: the
// battle screens of a matched arena battle, plain for districts and the plain
// maze kinds, else party, force or solo; the tip of the world being entered,
// and the in-game panel in cursor mode.
#include <gtest/gtest.h>

#include <vector>

#include "Manager/CBattleArenaManager.h"
#include "Manager/CForceMgr.h"
#include "Manager/CLoadingTipManager.h"
#include "Manager/CParty.h"
#include "Scene/LoadingScene.h"
#include "Scene/WorldResourceHandler.h"
#include "Support/TableRows.h"
#include "Table/Rows/TB_LOADING.h"
#include "Table/Rows/TB_LOADING_IMG.h"
#include "Table/Rows/TB_LOADING_STRING.h"
#include "Table/Rows/TB_MAZE_INFO.h"
#include "Table/Rows/TB_UI_STRING.h"
#include "UI/InGame/InGamePanel_cl.h"
#include "UI/OutGame/LoadingPanel_cl.h"
#include "UI/Framework/UIPanelLookup.h"
#include "UI/UITestSupport.h"

namespace {

class LoadingSceneKind : public uitest::UIManagerTest {
protected:
    void SetUp() override {
        UIManagerTest::SetUp();
        TB_MAZE_INFO party{}, plain{};
        party.key = 20001, party.mazeKind = 3;
        plain.key = 20002, plain.mazeKind = 5;
        qmtest::LoadTableRows<TB_MAZE_INFO>({party, plain});
        g_pWorldResourceHandler = new WorldResourceHandler();
        m_panel = FindUIPanel<LoadingPanel_cl>();
        ASSERT_NE(m_panel, nullptr);
    }
    void TearDown() override {
        CParty::GetInstance() = CParty();
        CForceMgr::GetInstance().SetForceId(0);
        CBattleArenaManager::GetInstance().Release();
        delete g_pWorldResourceHandler;
        g_pWorldResourceHandler = nullptr;
        qmtest::LoadTableRows<TB_MAZE_INFO>({});
        UIManagerTest::TearDown();
    }
    LoadingPanel_cl* m_panel = nullptr;
};

TEST_F(LoadingSceneKind, ByWorldMazeKindPartyAndForce) {
    struct Case {
        int worldType, worldId;
        bool party, force;
        int kind;
    };
    const Case cases[] = {
        {0, 10001, true, true, LoadingPanel_cl::eLoadingType_Normal},
        {1, 20001, false, false, LoadingPanel_cl::eLoadingType_Solo},
        {1, 20001, true, false, LoadingPanel_cl::eLoadingType_Party},
        {1, 20001, false, true, LoadingPanel_cl::eLoadingType_Force},
        {1, 20001, true, true, LoadingPanel_cl::eLoadingType_Party},
        {1, 20002, true, true, LoadingPanel_cl::eLoadingType_Normal},  // maze kind 5 lists nobody
        {1, 29999, false, true, LoadingPanel_cl::eLoadingType_Normal},  // no maze row
    };
    // A queued arena player (status 1) is not in an arena battle yet.
    CBattleArenaManager::GetInstance().SetMatchingState(CBattleArenaManager::kStatusQueued);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.worldType << " " << c.worldId << " " << c.party << " " << c.force);
        g_pWorldResourceHandler->SetCurrentWorldId(c.worldId);
        g_pWorldResourceHandler->SetWorldType(c.worldType);
        // A party: a roster of one other member.
        CParty::GetInstance().SetMemberList(c.party ? std::vector<SPartyInfo>(1) : std::vector<SPartyInfo>{});
        CForceMgr::GetInstance().SetForceId(c.force ? 1 : 0);
        m_panel->SetLoadingType(-1);
        LoadingScene scene;
        scene.ActivateScene();
        EXPECT_EQ(m_panel->GetLoadingType(), c.kind);
    }
}

// Matched or inside the battle zone, the arena's type picks the screen
// whatever the world: the battle room's for the PvP arena, the battle
// screen for maze matching.
TEST_F(LoadingSceneKind, AMatchedArenaBattleShowsItsBattleScreen) {
    struct Case {
        int status, type, worldType, worldId;
        int kind;
    };
    const Case cases[] = {
        {CBattleArenaManager::kStatusMatched, CBattleArenaManager::kTypePvp, 1, 20001, LoadingPanel_cl::eLoadingType_BattleRoom},
        {CBattleArenaManager::kStatusInZone, CBattleArenaManager::kTypePvp, 0, 10001, LoadingPanel_cl::eLoadingType_BattleRoom},
        {CBattleArenaManager::kStatusMatched, CBattleArenaManager::kTypeMaze, 1, 20001, LoadingPanel_cl::eLoadingType_Battle},
        {CBattleArenaManager::kStatusMatched, 0, 1, 20001, LoadingPanel_cl::eLoadingType_Normal},
        {CBattleArenaManager::kStatusQueued, CBattleArenaManager::kTypeMaze, 1, 20001, LoadingPanel_cl::eLoadingType_Solo},
    };
    CBattleArenaManager& arena = CBattleArenaManager::GetInstance();
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.status << " " << c.type << " " << c.worldId);
        arena.SetMatchingState(c.status);
        arena.SetMatchingKind(c.type);
        g_pWorldResourceHandler->SetCurrentWorldId(c.worldId);
        g_pWorldResourceHandler->SetWorldType(c.worldType);
        m_panel->SetLoadingType(-1);
        LoadingScene scene;
        scene.ActivateScene();
        EXPECT_EQ(m_panel->GetLoadingType(), c.kind);
    }
}

// The panel shows the tip of the world being entered; back to the lobby it
// shows the tip of loading key 0.
TEST_F(LoadingSceneKind, TheLoadingPanelShowsTheTipOfTheWorldBeingEntered) {
    auto loading = [](std::uint16_t key, std::uint16_t screen, std::uint16_t group) {
        TB_LOADING row{};
        row.key = key, row.tipGroup = group, row.screenKey = screen, row.imageGroup = group;
        return row;
    };
    auto tip = [](std::uint16_t key, std::uint16_t group, std::uint16_t text) {
        TB_LOADING_STRING row{};
        row.key = key, row.groupId = group, row.textId = text;
        return row;
    };
    auto image = [](std::uint16_t key, std::uint16_t group, const wchar_t* path) {
        TB_LOADING_IMG row{};
        row.key = key, row.groupId = group, row.image = path;
        return row;
    };
    qmtest::LoadTableRows<TB_LOADING>({loading(1, 20001, 1), loading(2, 0, 2)});
    qmtest::LoadTableRows<TB_LOADING_STRING>({tip(1, 1, 1640), tip(2, 2, 1641)});
    qmtest::LoadTableRows<TB_LOADING_IMG>({image(1, 1, L"GUI/Loading/Maze"), image(2, 2, L"GUI/Loading/Lobby")});
    qmtest::LoadTableRows<TB_UI_STRING>({uitest::TextRow(1640, L"Maze tip"), uitest::TextRow(1641, L"Lobby tip")});
    CLoadingTipManager::GetInstance().Init();
    const struct {
        int parameter;
        const wchar_t* tip;
        const char* image;
    } cases[] = {{0, L"Maze tip", "GUI/Loading/Maze.png"}, {2, L"Lobby tip", "GUI/Loading/Lobby.png"}};
    g_pWorldResourceHandler->SetCurrentWorldId(20001);
    g_pWorldResourceHandler->SetWorldType(1);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.parameter);
        // The parameter the scene manager hands over.
        struct Scene : LoadingScene {
            explicit Scene(int parameter) { m_iParameter = parameter; }
        } scene(c.parameter);
        scene.ActivateScene();
        m_panel->Hide();
        m_panel->UpdatePanel();
        EXPECT_EQ(m_panel->GetTipText(), c.tip);
        EXPECT_EQ(m_panel->GetLoadingImagePath(), c.image);
    }
    CLoadingTipManager::GetInstance().Release();
    qmtest::LoadTableRows<TB_LOADING>({});
    qmtest::LoadTableRows<TB_LOADING_STRING>({});
    qmtest::LoadTableRows<TB_LOADING_IMG>({});
}

// The in-game panel goes to cursor mode while the world loads.
TEST_F(LoadingSceneKind, ActivationPutsTheInGamePanelInCursorMode) {
    InGamePanel_cl* panel = GetInGamePanel();
    ASSERT_NE(panel, nullptr);
    panel->SetCursorMode(false);
    ASSERT_FALSE(panel->IsUIMode());
    LoadingScene scene;
    scene.ActivateScene();
    EXPECT_TRUE(panel->IsUIMode());
    scene.DeactivateScene();
}

}  // namespace
