// Projectiles and chain lightnings by session ID: registration, their end
// reported to the caster, removal by caster and the clears.
#include <gtest/gtest.h>

#include "GameObject/Monster/CMonster.h"
#include "GameObject/MyPlayer/CMyPlayer.h"
#include "GamePlugin/GameProjectile.h"
#include "RegistryFixture.h"

namespace regtest {
namespace {

// Projectiles and chains share one pattern here: a test creates them, registers them by session
// id, then ends or removes them and looks at both the entity and the registry.
class SkillObjects : public RegistryTest {
protected:
    // Makes the object and ties it to its caster and session, but does not register it. The
    // registry's key is passed separately, so a test has to give the same number to both. The
    // caster may be null.
    template <class T>
    T* Cast(const char* className, CMover* caster, std::uint32_t session) {
        // The entity id can be 0 for all of them because they are looked up by session id.
        auto* object = Make<T>(className, 0);
        object->SetCaster(caster);
        object->SetSessionID(session);
        return object;
    }
};

TEST_F(SkillObjects, EveryProjectileClassIsCreatedByName) {
    for (const char* name : {"Bullet", "Missile", "GuidedMissile", "CurveMissile", "GroundMissile"}) {
        VisBaseEntity_cl* e = VisGame_cl::CreateEntity(name, hkvVec3());
        ASSERT_NE(e, nullptr) << name;
        // Creation by name returns the base entity type, so the runtime class is what shows that
        // the name led to a projectile.
        EXPECT_TRUE(e->IsOfType(V_RUNTIME_CLASS(GameProjectile))) << name;
    }
    EXPECT_TRUE(VisGame_cl::CreateEntity("ChainLightning", hkvVec3())->IsOfType(V_RUNTIME_CLASS(ChainLightning)));
}

// Adding returns the number of entries afterwards: 1 for the first, still 1 for the replacement
// under 7, and 2 once 8 is added.
TEST_F(SkillObjects, ASecondProjectileUnderAnIdReplacesTheFirst) {
    auto* first = Cast<GameProjectile>("Bullet", nullptr, 7);
    auto* second = Cast<GameProjectile>("Missile", nullptr, 7);
    EXPECT_EQ(m_registry->AddProjectile(7, first), 1);
    EXPECT_EQ(m_registry->AddProjectile(7, second), 1);
    EXPECT_EQ(m_registry->GetProjectile(7), second);
    EXPECT_FALSE(first->IsRemoved());  // the old entity is left alone
    EXPECT_EQ(m_registry->AddProjectile(8, Cast<GameProjectile>("Bullet", nullptr, 8)), 2);
    EXPECT_EQ(m_registry->GetProjectile(9), nullptr);
    EXPECT_TRUE(m_registry->RemoveProjectile(8));
    EXPECT_FALSE(m_registry->RemoveProjectile(8));
}

// Ending does not touch the registry directly; the projectile tells its caster, and the entry goes
// that way. The session id and the key are both 12, so the right entry is found.
TEST_F(SkillObjects, AnEndingProjectileLeavesTheRegistryThroughItsCaster) {
    CMonster* caster = Add<CMonster>("CMonster", 3);
    auto* projectile = Cast<GameProjectile>("GuidedMissile", caster, 12);
    m_registry->AddProjectile(12, projectile);
    projectile->End();
    EXPECT_TRUE(projectile->IsRemoved());
    EXPECT_EQ(m_registry->GetProjectile(12), nullptr);
    EXPECT_EQ(m_registry->GetProjectileCount(), 0);
}

TEST_F(SkillObjects, AProjectileWhoseCasterIsGoneReadsAsNullOnceEnded) {
    CMonster* caster = Add<CMonster>("CMonster", 3);
    auto* projectile = Cast<GameProjectile>("Bullet", caster, 12);
    m_registry->AddProjectile(12, projectile);
    // The caster goes before the projectile ends, which cuts the path by which the entry would
    // have been taken out.
    m_registry->DestroyMonster(3);
    EXPECT_EQ(projectile->GetCaster(), nullptr);
    projectile->End();  // nobody to tell
    // Deletes the ended projectile while its entry is still in the registry. The lookup that
    // follows must give null and not the freed object.
    VisGame_cl::FreeRemovedEntities();
    EXPECT_EQ(m_registry->GetProjectile(12), nullptr);
    EXPECT_EQ(m_registry->GetProjectileCount(), 1);  // the entry waits for a clear
    m_registry->ClearProjectiles();
    EXPECT_EQ(m_registry->GetProjectileCount(), 0);
}

// Unlike a replaced projectile, a replaced chain is ended, and the clash is logged once.
TEST_F(SkillObjects, ASecondChainUnderAnIdEndsTheFirstAndTakesItsPlace) {
    auto* first = Cast<ChainLightning>("ChainLightning", nullptr, 5);
    auto* second = Cast<ChainLightning>("ChainLightning", nullptr, 5);
    EXPECT_EQ(m_registry->AddChainLightning(5, first), 1);
    EXPECT_EQ(m_registry->AddChainLightning(5, second), 1);
    EXPECT_TRUE(first->IsRemoved());
    EXPECT_FALSE(second->IsRemoved());
    // Later messages reach the new chain by the id, and can end it.
    EXPECT_EQ(m_registry->GetChainLightning(5), second);
    // Removal by id also ends the chain, not just its entry.
    EXPECT_TRUE(m_registry->RemoveChainLightning(5));
    EXPECT_TRUE(second->IsRemoved());
    EXPECT_EQ(LogLinesWith("Chain got a same SessionID - 5.").size(), 1u);
}

// The first chain has no caster, so ending it leaves its entry behind. The next add under 5 takes
// that entry over: the count stays 1, and no clash is logged because the old chain was already
// over.
TEST_F(SkillObjects, AChainThatEndedByItselfMakesRoomForTheNextOfItsId) {
    auto* first = Cast<ChainLightning>("ChainLightning", nullptr, 5);
    m_registry->AddChainLightning(5, first);
    first->End();
    auto* second = Cast<ChainLightning>("ChainLightning", nullptr, 5);
    EXPECT_EQ(m_registry->AddChainLightning(5, second), 1);
    EXPECT_EQ(m_registry->GetChainLightning(5), second);
    EXPECT_TRUE(LogLinesWith("Chain got a same SessionID").empty());
}

TEST_F(SkillObjects, AnEndingChainLeavesTheRegistryThroughItsCaster) {
    CMyPlayer* me = AddMyPlayer(1);
    auto* chain = Cast<ChainLightning>("ChainLightning", me, 4);
    m_registry->AddChainLightning(4, chain);
    chain->End();
    EXPECT_EQ(m_registry->GetChainLightning(4), nullptr);
    // False here confirms that ending the chain had already taken the entry out.
    EXPECT_FALSE(m_registry->RemoveChainLightning(4));
}

TEST_F(SkillObjects, ACastersChainsGoTogetherAndOthersStay) {
    CMonster* a = Add<CMonster>("CMonster", 1);
    CMonster* b = Add<CMonster>("CMonster", 2);
    auto* a1 = Cast<ChainLightning>("ChainLightning", a, 10);
    auto* b1 = Cast<ChainLightning>("ChainLightning", b, 11);
    auto* a2 = Cast<ChainLightning>("ChainLightning", a, 12);
    // The chain of b sits between the two of a, so the removal has to go on past an entry that it
    // leaves in place.
    for (auto* chain : {a1, b1, a2}) m_registry->AddChainLightning(chain->GetSessionID(), chain);
    m_registry->RemoveChainLightningsOfOwner(a);
    EXPECT_TRUE(a1->IsRemoved());
    EXPECT_TRUE(a2->IsRemoved());
    EXPECT_EQ(m_registry->GetChainLightning(11), b1);
    EXPECT_EQ(m_registry->GetChainLightning(10), nullptr);
    // A null owner must not act as a wildcard: the chain of b survives the call.
    m_registry->RemoveChainLightningsOfOwner(nullptr);
    EXPECT_EQ(m_registry->GetChainLightning(11), b1);
}

// Both calls empty the registry. With false the chain lives on without an entry, and with true it
// is ended as well.
TEST_F(SkillObjects, ClearingChainsDisposesThemOnlyWhenAsked) {
    auto* kept = Cast<ChainLightning>("ChainLightning", nullptr, 1);
    m_registry->AddChainLightning(1, kept);
    m_registry->ClearChainLightnings(false);
    EXPECT_FALSE(kept->IsRemoved());
    EXPECT_EQ(m_registry->GetChainLightning(1), nullptr);
    auto* ended = Cast<ChainLightning>("ChainLightning", nullptr, 2);
    m_registry->AddChainLightning(2, ended);
    m_registry->ClearChainLightnings(true);
    EXPECT_TRUE(ended->IsRemoved());
}

}  // namespace
}  // namespace regtest
