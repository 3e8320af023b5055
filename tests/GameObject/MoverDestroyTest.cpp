// Destroying a mover takes its summons with it, with or without a local
// player.
#include <gtest/gtest.h>

#include "GameObject/Monster/CMonster.h"
#include "GameObject/MyPlayer/CMyPlayer.h"
#include "GameObject/Npc/CNpc.h"
#include "GameObject/RegistryFixture.h"

namespace regtest {
namespace {

// The bool parameter tells whether a local player joins the registry before the movers do, so one
// test body covers both cases.
class MoverDestroy : public RegistryTest, public ::testing::WithParamInterface<bool> {};

TEST_P(MoverDestroy, SummonsGoWithTheirMover) {
    if (GetParam()) AddMyPlayer(1);
    // Checks the setup in both directions: a player left over from elsewhere would turn the case
    // without one into a second run of the other case.
    ASSERT_EQ(GetMyPlayer() != nullptr, GetParam());
    auto* master = Add<CNpc>("CNpc", 10);
    Add<CMonster>("CMonster", 11);
    Add<CMonster>("CMonster", 12);
    // Never passed to AddSummon, so it has to stay registered when 10 goes.
    auto* bystander = Add<CMonster>("CMonster", 13);
    master->AddSummon(1, 11);
    master->AddSummon(2, 12);
    master->AddSummon(3, 99);  // gone already: nothing to do

    ASSERT_TRUE(m_registry->DestroyNpc(10));
    EXPECT_EQ(m_registry->GetMoverObject(11), nullptr);
    EXPECT_EQ(m_registry->GetMoverObject(12), nullptr);
    EXPECT_EQ(m_registry->GetMoverObject(13), bystander);
    // Exactly one line for a summon means it was destroyed once, not twice.
    EXPECT_EQ(LogLinesWith("DestroyMonster Success( 11 )").size(), 1u);
    EXPECT_EQ(LogLinesWith("DestroyMonster Success( 12 )").size(), 1u);
    EXPECT_TRUE(master->GetSummons().empty());
}

INSTANTIATE_TEST_SUITE_P(LocalPlayer, MoverDestroy, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "WithLocalPlayer" : "WithoutLocalPlayer"; });

TEST_F(RegistryTest, SummonsOfSummonsGoToo) {
    auto* master = Add<CMonster>("CMonster", 20);
    auto* summon = Add<CMonster>("CMonster", 21);
    // The chain is 20, 21, 22. The test destroys 20 alone, so 22 can go only when the destruction
    // of 21 takes its summons along too.
    Add<CMonster>("CMonster", 22);
    master->AddSummon(1, 21);
    summon->AddSummon(1, 22);
    ASSERT_TRUE(m_registry->DestroyMonster(20));
    EXPECT_EQ(m_registry->GetMoverObject(21), nullptr);
    EXPECT_EQ(m_registry->GetMoverObject(22), nullptr);
}

}  // namespace
}  // namespace regtest
