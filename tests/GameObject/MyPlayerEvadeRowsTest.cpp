// Whether the local player may evade: the evade skill of its state (kind 4,
// kind 5 in a hit-evade state) must have a level, a skill-action row and a
// skill row, and pass the skill use check (its cool-down among others).
#include <gtest/gtest.h>

#include <functional>

#include "Camera/CLogicCamera_cl.h"
#include "Camera/CameraLookAtInputModifier.h"
#include "EvadeSkillRows.h"
#include "MyPlayerFixture.h"
#include "Scene/WorldFlags.h"
#include "Table/CTableManager.h"

namespace regtest {
namespace {

// Checks when the evade is allowed and what an evade that starts does to the camera, a slow and
// the summons. Each table case begins from one working setup, changes it through its arrange
// function and names the answer CanUseEvade must then give. The fixture gives the evade skills
// before each case and removes them afterwards, so an arrange function may overwrite rows and
// levels. The two plain tests run on the base fixture and make and undo the same setup themselves.
struct EvadeCase {
    const char* name;
    std::function<void(CMyPlayer&)> arrange;
    bool canEvade;
};

class EvadeRows : public MyPlayerTest, public ::testing::WithParamInterface<EvadeCase> {
protected:
    void SetUp() override {
        // The base fixture runs first, because the next two lines already use me.
        MyPlayerTest::SetUp();
        GiveEvadeSkills(*me);
        me->SetStanceState(1);  // battle pose: the use check's attack test
    }
    void TearDown() override {
        RemoveEvadeSkills();
        MyPlayerTest::TearDown();
    }
};

TEST_P(EvadeRows, TheStatesEvadeSkillDecides) {
    GetParam().arrange(*me);
    EXPECT_EQ(me->CanUseEvade(), GetParam().canEvade);
}

TEST_F(MyPlayerTest, AnEvadeThatStartsHandsTheCameraBackToTheMouse) {
    GiveEvadeSkills(*me);
    me->SetStanceState(1);
    g_bInMaze = 1;
    g_spMainCamera = new CLogicCamera_cl();
    g_spMainCamera->CreateModifiers();
    // Switching the input off sets the modifier's lock. The ASSERT below proves it is set, so a
    // lock gone afterwards was lifted by the evade.
    g_spMainCamera->SetEnableInput(false);
    auto* follow = static_cast<CameraLookAtInputModifier*>(g_spMainCamera->GetModifier(1));
    ASSERT_NE(follow, nullptr);
    ASSERT_TRUE(follow->m_uiFlags & CameraLookAtInputModifier::kInputLocked);
    const bool started = me->ActionEvade(0);
    // Both results are copied before g_spMainCamera is cleared; follow is not read after that.
    const bool locked = (follow->m_uiFlags & CameraLookAtInputModifier::kInputLocked) != 0;
    g_spMainCamera = nullptr;
    g_bInMaze = 0;
    RemoveEvadeSkills();
    EXPECT_TRUE(started);
    EXPECT_FALSE(locked);
}

// An evade ends a slow the player was under and fades out its summons.
TEST_F(MyPlayerTest, AnEvadeEndsAPendingSlowAndFadesOutThePlayersSummons) {
    GiveEvadeSkills(*me);
    me->SetStanceState(1);
    g_bInMaze = 1;
    CMoverEx* summon = Add<CMoverEx>("CMonster", 30, hkvVec3(50.0f, 0.0f, 0.0f));
    me->AddSummon(1, summon->GetID());
    me->SetSlowTime(2.0f);
    me->SetAnimSpeed(0.25f);
    const bool started = me->ActionEvade(0);
    g_bInMaze = 0;
    RemoveEvadeSkills();
    // The asserts wait until the maze flag and the rows are put back, so leaving the test early
    // leaves neither behind.
    ASSERT_TRUE(started);
    EXPECT_FLOAT_EQ(me->GetSlowTime(), 0.0f);
    EXPECT_FLOAT_EQ(me->GetAnimSpeed(), me->GetNormalAnimationSpeed());
    // Guards the line above: were the normal speed itself 0.25, that line would pass without the
    // evade restoring anything.
    EXPECT_NE(me->GetAnimSpeed(), 0.25f);
    EXPECT_TRUE(summon->GetAlphaFade().active);
    EXPECT_EQ(summon->GetAlphaFade().kind, 4);
}

// Looks the skill up in the loaded table, so it must run after GiveEvadeSkills.
void CoolDown(std::uint32_t skill) {
    CMySkillList::GetInstance().StartCoolTimeMs(CTableManager::FindSkill(skill), 5000);
}

// Each name becomes the suffix of its test, so it must be unique and hold only letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(
    Cases, EvadeRows,
    ::testing::Values(
        EvadeCase{"all_rows", [](CMyPlayer&) {}, true},
        EvadeCase{"no_evade_level",
                  [](CMyPlayer&) { CMySkillList::GetInstance().GetSkillSet(0)->typeLevel[4] = 0; }, false},
        EvadeCase{"no_skill_action_row",
                  [](CMyPlayer&) { qmtest::LoadTableRows<TB_SKILL_ACTION>({EvadeActionRow(501, 5001)}); }, false},
        EvadeCase{"no_skill_row",
                  [](CMyPlayer&) { qmtest::LoadTableRows<TB_SKILL>({EvadeSkillRow(EvadeSkillIds::kHitEvade)}); },
                  false},
        EvadeCase{"evade_cooling_down", [](CMyPlayer&) { CoolDown(EvadeSkillIds::kEvade); }, false},
        EvadeCase{"hit_evade_uses_its_own_skill",
                  [](CMyPlayer& me) {
                      // Kind 4 cools down, but motion 17 makes the check use kind 5, which is
                      // ready.
                      CoolDown(EvadeSkillIds::kEvade);
                      me.SetCurMotion(17);
                  },
                  true},
        EvadeCase{"hit_evade_without_its_level",
                  [](CMyPlayer& me) {
                      // Kind 4 keeps its level, so a check that ignored the motion would answer
                      // true here.
                      CMySkillList::GetInstance().GetSkillSet(0)->typeLevel[5] = 0;
                      me.SetCurMotion(17);
                  },
                  false},
        EvadeCase{"hit_evade_cooling_down",
                  [](CMyPlayer& me) {
                      CoolDown(EvadeSkillIds::kHitEvade);
                      me.SetCurMotion(17);
                  },
                  false}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace regtest
