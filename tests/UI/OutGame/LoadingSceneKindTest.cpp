// The loading screen's kind, chosen when the loading scene activates: plain
// for districts and the plain maze kinds, else party, force or solo.
#include <gtest/gtest.h>

#include <vector>

#include "Manager/CForceMgr.h"
#include "Manager/CParty.h"
#include "Scene/LoadingScene.h"
#include "Scene/WorldResourceHandler.h"
#include "Support/TableRows.h"
#include "Table/Rows/TB_MAZE_INFO.h"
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

}  // namespace
