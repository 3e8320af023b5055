// The main camera's collider fade with movers of a registry: a monster that
// stands between the camera and the local player turns half transparent and
// is drawn in front, and comes back once it has left the line; a monster
// whose row refuses the camera fade stays as it is.
#include <gtest/gtest.h>

#include "Camera/CLogicCamera_cl.h"
#include "Camera/CameraEffectModifiers.h"
#include "Combat/InterActionManager.h"
#include "Engine/hkvAlignedBBox.h"
#include "GameObject/Monster/CMonster.h"
#include "GameObject/MyPlayer/CMyPlayer.h"
#include "RegistryFixture.h"
#include "Table/Rows/TB_MONSTER.h"

namespace {

constexpr std::uint32_t kMeId = 5;
constexpr std::uint32_t kMonsterId = 77;
constexpr std::uint32_t kShyMonsterId = 78;

class ColliderFade : public regtest::RegistryTest {
protected:
    void SetUp() override {
        RegistryTest::SetUp();
        InterActionManager::GetInstance().Init();
        InterActionManager::GetInstance().Reset();
        TB_MONSTER plain{};
        plain.key = 300;
        TB_MONSTER shy{};
        shy.key = 301;
        shy.noCameraFade = 1;
        LoadRows<TB_MONSTER>("tb_Monster", {plain, shy});
        me = AddMyPlayer(kMeId);
        me->SetPosition(hkvVec3(0.0f, 0.0f, 0.0f));
        monster = AddMonster(kMonsterId, 300);
        m_camera = new CLogicCamera_cl();
        m_camera->InitFunction();
        fade = static_cast<ColliderFadeInOut*>(m_camera->GetModifier(6));
        ASSERT_NE(fade, nullptr);
        fade->SetEnable(true);
        // The camera stands behind and above the player.
        m_camera->m_vPosition = hkvVec3(0.0f, -600.0f, 300.0f);
    }
    void TearDown() override {
        m_camera->DeInitFunction();
        m_camera = nullptr;
        InterActionManager::GetInstance().DeInit();
        RegistryTest::TearDown();
    }
    CMonster* AddMonster(std::uint32_t id, std::uint32_t row) {
        CMonster* m = Add<CMonster>("CMonster", id, hkvVec3(0.0f, 1000.0f, 0.0f));
        m->InitialObjectInfo(id, row, "M");
        m->SetupFromMonsterTable();
        // The box the engine traces the monster by.
        m->SetCustomTraceBBox(hkvAlignedBBox(hkvVec3(-40.0f, -40.0f, 0.0f), hkvVec3(40.0f, 40.0f, 200.0f)));
        return m;
    }
    // One camera update, then the monsters' fades run for the time given.
    void Frame(float fadeSeconds) {
        fade->Update(0.016f);
        for (CMonster* m : {monster, shy})
            if (m) m->UpdateAlphaFades(fadeSeconds);
    }
    // On the line from the camera to the player's head (0, 0, 100).
    static hkvVec3 InTheWay() { return hkvVec3(0.0f, -300.0f, 100.0f); }

    CMyPlayer* me = nullptr;
    CMonster* monster = nullptr;
    CMonster* shy = nullptr;
    ColliderFadeInOut* fade = nullptr;
    VSmartPtr<CLogicCamera_cl> m_camera;
};

TEST_F(ColliderFade, AMonsterInTheWayFadesToHalfAndBackOnceItHasLeft) {
    monster->SetPosition(InTheWay());
    // The first update after the camera was made only starts the modifier.
    Frame(1.0f);
    EXPECT_FLOAT_EQ(monster->GetAlpha(), 1.0f);
    EXPECT_TRUE(fade->GetFadedIds().empty());
    // Then it fades over a second and is drawn in front meanwhile.
    Frame(0.5f);
    EXPECT_NEAR(monster->GetAlpha(), 0.75f, 1e-4);
    EXPECT_TRUE(monster->IsObjectAlwaysInForegroundEnabled());
    Frame(0.5f);
    EXPECT_FLOAT_EQ(monster->GetAlpha(), 0.5f);
    EXPECT_EQ(fade->GetFadedIds(), (std::vector<std::uint32_t>{kMonsterId}));
    // Still in the way: it is not faded again.
    Frame(1.0f);
    EXPECT_FLOAT_EQ(monster->GetAlpha(), 0.5f);
    // It walks off the line: back to 1 over a second (its own frame then
    // stops drawing it in front, once it is whole).
    monster->SetPosition(hkvVec3(500.0f, -300.0f, 0.0f));
    Frame(0.5f);
    EXPECT_NEAR(monster->GetAlpha(), 0.75f, 1e-4);
    EXPECT_TRUE(fade->GetFadedIds().empty());
    Frame(0.5f);
    EXPECT_FLOAT_EQ(monster->GetAlpha(), 1.0f);
    // Clear again: nothing more happens.
    Frame(1.0f);
    EXPECT_FLOAT_EQ(monster->GetAlpha(), 1.0f);
}

TEST_F(ColliderFade, AMonsterWhoseRowRefusesTheFadeAndAGoneOneAreLeftAlone) {
    shy = AddMonster(kShyMonsterId, 301);
    shy->SetPosition(InTheWay() + hkvVec3(0.0f, 50.0f, 0.0f));
    monster->SetPosition(InTheWay());
    Frame(0.0f);
    Frame(1.0f);
    EXPECT_FLOAT_EQ(monster->GetAlpha(), 0.5f);
    EXPECT_FLOAT_EQ(shy->GetAlpha(), 1.0f);
    EXPECT_FALSE(shy->IsObjectAlwaysInForegroundEnabled());
    EXPECT_EQ(fade->GetFadedIds(), (std::vector<std::uint32_t>{kMonsterId}));
    // The faded monster goes; the clear line forgets it without touching it.
    ASSERT_TRUE(m_registry->DestroyMonster(kMonsterId));
    monster = nullptr;
    shy->SetPosition(hkvVec3(500.0f, 0.0f, 0.0f));
    Frame(1.0f);
    EXPECT_TRUE(fade->GetFadedIds().empty());
    EXPECT_FLOAT_EQ(shy->GetAlpha(), 1.0f);
}

TEST_F(ColliderFade, WithoutALocalPlayerNothingIsTraced) {
    monster->SetPosition(InTheWay());
    m_registry->SetMyPlayer(nullptr);
    Frame(0.0f);
    Frame(1.0f);
    EXPECT_FLOAT_EQ(monster->GetAlpha(), 1.0f);
    EXPECT_TRUE(fade->GetFadedIds().empty());
    m_registry->SetMyPlayer(me);
}

}  // namespace
