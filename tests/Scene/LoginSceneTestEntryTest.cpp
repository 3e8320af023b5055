// The login scene's developer test entry: the test character built from the
// start-up configuration and the item tables, and the world, scene request,
// last setting position and flag the entry leaves (the built client's run
// through the loading scene to the play scene is in test_System).
#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "GamePlugin/CDebugLog.h"
#include "Manager/CQuestMgr.h"
#include "Network/CPacketParser.h"
#include "Network/Records/CharacterRecords.h"
#include "Scene/GameWorldManager.h"
#include "Scene/LoginScene.h"
#include "Scene/SceneManager.h"
#include "Scene/WorldResourceHandler.h"
#include "Support/TableRows.h"
#include "System/General.h"
#include "Table/Rows/TB_ITEM.h"
#include "Table/Rows/TB_ITEM_CLASSIFY.h"

namespace {

bool Logged(const std::string& text) {
    for (const std::string& line : CDebugLog::GetHistory())
        if (line.find(text) != std::string::npos) return true;
    return false;
}

// Restores the test values of the start-up configuration it changes.
class TestEntryTest : public ::testing::Test {
protected:
    void SetUp() override {
        CGeneral& g = CGeneral::GetInstance();
        saved = g;
        std::fill(&g.m_iClassItemId[0][0], &g.m_iClassItemId[0][0] + sizeof(g.m_iClassItemId) / sizeof(int), 0);
        g.m_iTestClient = 1;
        g.m_iTestSceneType = 1;
        g.m_iTestScene = 10001;
        g.m_iTestClass = 1;
        g.m_fTestScenePos[0] = -300.0f;
        g.m_fTestScenePos[1] = -310.0f;
        g.m_fTestScenePos[2] = 110.0f;
        CDebugLog::ClearAll();
    }
    void TearDown() override {
        CGeneral& g = CGeneral::GetInstance();
        g.m_iTestClient = saved.m_iTestClient;
        g.m_iTestSceneType = saved.m_iTestSceneType;
        g.m_iTestScene = saved.m_iTestScene;
        g.m_iTestClass = saved.m_iTestClass;
        for (int i = 0; i < 3; ++i) g.m_fTestScenePos[i] = saved.m_fTestScenePos[i];
        std::copy(&saved.m_iClassItemId[0][0], &saved.m_iClassItemId[0][0] + sizeof(g.m_iClassItemId) / sizeof(int),
                  &g.m_iClassItemId[0][0]);
        qmtest::LoadTableRows<TB_ITEM>({});
        qmtest::LoadTableRows<TB_ITEM_CLASSIFY>({});
    }
    // The parts of the configuration the test changes, kept to put back.
    struct Saved {
        int m_iTestClient, m_iTestSceneType, m_iTestScene, m_iTestClass;
        float m_fTestScenePos[3];
        int m_iClassItemId[CGeneral::kClassRows][CGeneral::kClassItemSlots];
        Saved& operator=(const CGeneral& g) {
            m_iTestClient = g.m_iTestClient, m_iTestSceneType = g.m_iTestSceneType, m_iTestScene = g.m_iTestScene;
            m_iTestClass = g.m_iTestClass;
            for (int i = 0; i < 3; ++i) m_fTestScenePos[i] = g.m_fTestScenePos[i];
            std::copy(&g.m_iClassItemId[0][0], &g.m_iClassItemId[0][0] + sizeof(m_iClassItemId) / sizeof(int),
                      &m_iClassItemId[0][0]);
            return *this;
        }
    } saved{};
};

TEST_F(TestEntryTest, TheTestCharacterTakesItsClassPositionAndWorldFromTheConfiguration) {
    struct Case {
        int testClass;
        std::uint32_t weapon;
    };
    // Classes 1 to 6 have a weapon of their own; any other takes class 1's.
    const Case cases[] = {{1, 111000001}, {4, 114000001}, {6, 116000001}, {7, 111000001}, {0, 111000001}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.testClass);
        CGeneral::GetInstance().m_iTestClass = c.testClass;
        STMyCharInfoEx record;
        record.money = 99;  // an earlier character's value is cleared
        LoginScene::BuildTestCharacter(CGeneral::GetInstance(), record);
        EXPECT_EQ(record.base.name, L"테스트용");
        EXPECT_EQ(record.objectId, 10001u);
        EXPECT_EQ(record.base.charClass, c.testClass);
        EXPECT_EQ(record.points.maximum[0], 1000);
        EXPECT_EQ(record.points.maximum[1], 100);
        EXPECT_EQ(record.header.mapId, 10001);
        EXPECT_FLOAT_EQ(record.header.x, -300.0f);
        EXPECT_FLOAT_EQ(record.header.y, -310.0f);
        EXPECT_FLOAT_EQ(record.header.z, 110.0f);
        EXPECT_EQ(record.slot0ItemId, c.weapon);
        EXPECT_EQ(record.spareItemId, STCharInfo::kNoItem);
        EXPECT_EQ(record.money, 0u);
    }
}

TEST_F(TestEntryTest, TheConfiguredItemsArePlacedByTheirClassification) {
    // Item id = 500 + kind; kinds 1 and 2 are the weapons, 11 to 20 the
    // equipment slots; 5 and 21 have no place.
    std::vector<TB_ITEM_CLASSIFY> kinds;
    std::vector<TB_ITEM> items;
    for (int kind : {1, 2, 5, 11, 15, 20, 21}) {
        TB_ITEM_CLASSIFY classify{};
        classify.key = static_cast<std::uint32_t>(900 + kind);
        classify.itemKind = static_cast<std::uint8_t>(kind);
        kinds.push_back(classify);
        TB_ITEM item{};
        item.key = static_cast<std::uint32_t>(500 + kind);
        item.classifyId = classify.key;
        items.push_back(item);
    }
    qmtest::LoadTableRows<TB_ITEM_CLASSIFY>(kinds);
    qmtest::LoadTableRows<TB_ITEM>(items);
    CGeneral& g = CGeneral::GetInstance();
    g.m_iTestClass = 2;
    const int configured[] = {505, 511, 0, 515, 520, 521, 777 /* not in the table */, 501, 502};
    for (int slot = 0; slot < static_cast<int>(std::size(configured)); ++slot) g.m_iClassItemId[1][slot] = configured[slot];
    g.m_iClassItemId[0][0] = 511;  // another class's items stay out

    STMyCharInfoEx record;
    LoginScene::BuildTestCharacter(g, record);
    EXPECT_EQ(record.slot0ItemId, 501u);
    EXPECT_EQ(record.spareItemId, 502u);
    std::vector<std::uint32_t> equipped;
    for (const STEquipSlotInfo& slot : record.equipment) equipped.push_back(slot.itemId);
    std::vector<std::uint32_t> expected(STCharInfo::kEquipSlots, STEquipSlotInfo::kEmptyItem);
    expected[0] = 511;
    expected[4] = 515;
    expected[9] = 520;
    EXPECT_EQ(equipped, expected);
}

TEST_F(TestEntryTest, TheEntrySetsTheWorldAndAsksForTheNextScene) {
    struct Case {
        int sceneType;
        int worldType;
        const char* scene;
    };
    const Case cases[] = {
        {0, 0, "PlayScene"},     // the district, straight into the play scene
        {1, 0, "LoadingScene"},  // the district through the loading scene
        {2, 1, "LoadingScene"},  // the maze
    };
    auto world = std::make_unique<WorldResourceHandler>();
    g_pWorldResourceHandler = world.get();
    SceneManager& scenes = SceneManager::GetInstance();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sceneType);
        CGeneral::GetInstance().m_iTestSceneType = c.sceneType;
        CGeneral::GetInstance().m_iTestScene = 20001;
        scenes.Init();
        CDebugLog::ClearAll();
        {
            LoginScene scene;
            scene.TestLoadScene();
            EXPECT_TRUE(scene.GetFlags() & LoginScene::kFlagTestEntry);
        }
        EXPECT_EQ(world->GetWorldType(), c.worldType);
        EXPECT_EQ(world->GetCurrentWorldId(), 20001);
        EXPECT_TRUE(scenes.IsPending());
        EXPECT_EQ(scenes.GetPendingSceneID(), scenes.GetScene(c.scene)->GetID());
        EXPECT_EQ(CPacketParser::GetInstance().GetMyCharInfo().header.mapId, 20001);
        const hkvVec3& last = GameWorldManager::GetInstance().GetLastSettingPosition();
        EXPECT_FLOAT_EQ(last.x, -300.0f);
        EXPECT_FLOAT_EQ(last.z, 110.0f);
        EXPECT_TRUE(Logged("SetLastSettingPosition( -300.00, -310.00, 110.00 )"));
        EXPECT_EQ(CQuestMgr::GetInstance().GetClass(), 1);
        EXPECT_EQ(CQuestMgr::GetInstance().GetPlayerLevel(), static_cast<std::uint32_t>(1));
        // Without an object registry there is no player to lock.
        EXPECT_FALSE(Logged("SetEnableInputProcess(FALSE)"));
        scenes.DeInit();
    }
    g_pWorldResourceHandler = nullptr;
}

}  // namespace
