// The AI's reserved conditions in its state machine: one object of the AI
// that every transition combining it reads, over a registry fixture with
// one monster (HP and max HP 100) and a seeded generator.
#include <gtest/gtest.h>

#include "GameObject/Monster/CAi.h"
#include "GameObject/Monster/CMonster.h"
#include "RegistryFixture.h"
#include "System/GeneralHelpers.h"
#include "Win32/CrtRandom.h"

namespace regtest {
namespace {

class MonsterAiReserved : public RegistryTest {
protected:
    void SetUp() override {
        RegistryTest::SetUp();
        QmSrand(7);
        monster = Add<CMonster>("CMonster", 100, hkvVec3(0, 0, 0));
        ASSERT_NE(monster, nullptr);
        monster->SetMaxHP(100);
        monster->SetHP(100);
        ai.Initialize(monster);
    }
    void TearDown() override {
        ai.Destroy();
        RegistryTest::TearDown();
    }

    CMonster* monster = nullptr;
    CAi ai;
};

// A reserved condition stays one object of the AI that every transition
// combining it reads: entering the state rolls it once for each of them
// (each roll starting from the last), both test the same roll, and so they
// do after more transitions were added and one was moved to the front.
TEST_F(MonsterAiReserved, StayOneObjectForTheTransitionsThatCombineThem) {
    ai.SetReservedCondition(0, 10, ">", 30, 60);  // HP percent over a threshold rolled 30..60
    AiStateMachine& sm = *ai.GetStateMachine();
    for (int state : {36, 37}) sm.RegisterState(state, nullptr, nullptr, nullptr);
    ai.CombineReservedConditions(35, 36, 0);
    ai.CombineReservedConditions(35, 37, 0);
    for (int to = 40; to <= 48; ++to) ai.RegisterConditions(35, to, 1, "=", 5);  // never passes
    AiState* s = sm.FindState(35);
    ASSERT_NE(s, nullptr);
    ASSERT_EQ(s->m_vecTransition.size(), 11u);
    const AiCondition* reserved = &ai.m_aReservedCondition[0];
    ASSERT_EQ(reserved->m_nMode, 3);
    for (int i : {0, 1}) {
        ASSERT_EQ(s->m_vecTransition[i].m_vecCondition.size(), 1u);
        EXPECT_EQ(s->m_vecTransition[i].m_vecCondition[0], reserved);
    }
    QmSrand(11);
    int expected = RandomIntInRange(30, 60);
    expected = RandomIntInRange(expected, 60);
    QmSrand(11);
    sm.Start(35);
    EXPECT_EQ(reserved->m_nA, expected);
    // At the threshold neither passes; one over it the first one does.
    monster->SetHP(reserved->m_nA);
    EXPECT_EQ(sm.Evaluate(1.0f), 0);
    monster->SetHP(reserved->m_nA + 1);
    EXPECT_EQ(sm.Evaluate(1.0f), 36);
    // The second one moved to the front reads the same (newly rolled) threshold.
    sm.Start(35);
    const int targets[5] = {37, 0, 0, 0, 0};
    sm.PrioritizeTransitions(targets);
    ASSERT_EQ(s->m_vecTransition[0].m_nTarget, 37);
    EXPECT_EQ(s->m_vecTransition[0].m_vecCondition[0], reserved);
    EXPECT_EQ(s->m_vecTransition[1].m_nTarget, 36);
    EXPECT_EQ(s->m_vecTransition[1].m_vecCondition[0], reserved);
    EXPECT_EQ(s->m_vecTransition[2].m_nTarget, 40);
    monster->SetHP(reserved->m_nA);
    EXPECT_EQ(sm.Evaluate(1.0f), 0);
    monster->SetHP(reserved->m_nA + 1);
    EXPECT_EQ(sm.Evaluate(1.0f), 37);
}

}  // namespace
}  // namespace regtest
