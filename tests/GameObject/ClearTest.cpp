// The whole-registry clears: which kinds each one removes, and what the
// neighbouring areas hear, in order.
#include <gtest/gtest.h>

#include <functional>

#include "GameObject/Objects/CAkashicObject.h"
#include "GameObject/Objects/CDropObject.h"
#include "GameObject/Objects/CGachaEffectObject.h"
#include "GameObject/Objects/CInteractiveObject.h"
#include "GameObject/Monster/CMonster.h"
#include "GameObject/MyPlayer/CMyPlayer.h"
#include "GameObject/Npc/CNpc.h"
#include "GameObject/Objects/CPersonalShopObject.h"
#include "GameObject/Objects/CSocialItemObject.h"
#include "GamePlugin/GamePlugin.h"
#include "GamePlugin/GamePluginComponents.h"
#include "GamePlugin/GameProjectile.h"
#include "GamePlugin/VEventObject.h"
#include "RegistryFixture.h"
#include "Scene/WorldFlags.h"

namespace regtest::clear_test {
namespace {

// One object of every kind, IDs by kind.
enum Id : std::uint32_t {
    // kReserved belongs to no object that Fill adds; it is the monster ID a reserved motion is
    // filed under until a monster with that ID appears. kSession keys both the projectile and the
    // chain lightning, which are looked up through separate calls.
    kMe = 1, kPlayer = 2, kMonster = 3, kNpc = 4, kAkashic = 5, kShop = 6, kSocial = 7, kGacha = 8, kDrop = 9,
    kInteractive = 10, kSession = 11, kReserved = 12
};

// One flag per kind, true where the kind must still be found after the clear. The cases fill it by
// position, so the order of the fields here is the order of the values in every case below. The
// last flag stands for a waiting reservation, not an object.
struct Survivors {
    bool player, monster, npc, akashic, shop, social, gacha, drop, interactive, projectile, chain, reservedMotion;
};

struct ClearCase {
    const char* name;
    std::function<void(CObjectMng&)> clear;
    // Copied into g_bInMaze before the clear runs. The two channel-change cases make the same call
    // and differ only in this flag.
    bool inMaze;
    Survivors survivors;
};

class Clears : public RegistryTest, public ::testing::WithParamInterface<ClearCase> {
protected:
    // Puts one entry of every kind into the registry. The journal is emptied last, so the lines
    // written while adding are not mistaken for those of a clear.
    void Fill() {
        AddMyPlayer(kMe);
        Add<CPlayer>("CPlayer", kPlayer)->m_nCreateStep = 36;
        Add<CMonster>("CMonster", kMonster);
        Add<CNpc>("CNpc", kNpc);
        Add<CAkashicObject>("CAkashicObject", kAkashic);
        Add<CPersonalShopObject>("CPersonalShopObject", kShop);
        Add<CSocialItemObject>("CSocialItemObject", kSocial);
        Add<CGachaEffectObject>("CGachaEffectObject", kGacha);
        // Drops, projectiles and chains are made with ID 0 and registered through their own calls,
        // so the key passed there is the one the lookups use.
        m_registry->AddDropObject(kDrop, Make<CDropObject>("CDropObject", 0));
        Add<CInteractiveObject>("CInteractiveObject", kInteractive);
        m_registry->AddProjectile(kSession, Make<GameProjectile>("Bullet", 0));
        m_chain = Make<ChainLightning>("ChainLightning", 0);
        m_registry->AddChainLightning(kSession, m_chain);
        // No monster with this ID exists yet, so the motion stays reserved in the registry.
        m_registry->AddReservedMonsterMotion(kReserved, 3, 4);
        m_journal.clear();
    }
    // Kept so the test can question the chain itself once the registry no longer returns it.
    ChainLightning* m_chain = nullptr;
};

TEST_P(Clears, RemoveTheirKindsOnly) {
    const ClearCase& c = GetParam();
    // Written in both directions, so a value left by an earlier case cannot decide this one.
    g_bInMaze = c.inMaze ? 1 : 0;
    Fill();
    c.clear(*m_registry);
    const Survivors& s = c.survivors;
    // Checked without a flag because every clear listed below keeps the local player.
    EXPECT_NE(m_registry->GetMyPlayer(), nullptr);
    EXPECT_EQ(m_registry->GetPlayer(kPlayer) != nullptr, s.player);
    EXPECT_EQ(m_registry->GetMonster(kMonster) != nullptr, s.monster);
    EXPECT_EQ(m_registry->GetNpc(kNpc) != nullptr, s.npc);
    EXPECT_EQ(m_registry->GetAkashicObject(kAkashic) != nullptr, s.akashic);
    EXPECT_EQ(m_registry->GetPersonalShopObject(kShop) != nullptr, s.shop);
    EXPECT_EQ(m_registry->GetSocialItemObject(kSocial) != nullptr, s.social);
    EXPECT_EQ(m_registry->GetGachaEffectObject(kGacha) != nullptr, s.gacha);
    EXPECT_EQ(m_registry->GetDropObject(kDrop) != nullptr, s.drop);
    EXPECT_EQ(m_registry->GetInteractiveObject(kInteractive) != nullptr, s.interactive);
    EXPECT_EQ(m_registry->GetProjectile(kSession) != nullptr, s.projectile);
    EXPECT_EQ(m_registry->GetChainLightning(kSession) != nullptr, s.chain);
    // A cleared chain is disposed: it has left the engine.
    EXPECT_EQ(m_chain->IsRemoved(), !s.chain);
    // A reservation shows itself only when its monster arrives: a late monster with the reserved
    // ID picks up one motion if the reservation outlived the clear, and none if it was dropped.
    auto* late = Add<CMonster>("CMonster", kReserved);
    EXPECT_EQ(late->GetReservedMotions().size(), s.reservedMotion ? 1u : 0u);
}

// Only the fourth flag is true: the Akashic object alone outlasts a full clear, and waiting
// reservations go too.
constexpr Survivors kWorldCleared{false, false, false, true, false, false, false, false, false, false, false, false};

// A channel change keeps Akashic and interactive objects, and monsters as well outside a maze.
// BeforeSceneChange removes only interactive objects. ResetForNewWorld keeps Akashic, shop, social
// and drop objects and the reserved motion.
INSTANTIATE_TEST_SUITE_P(
    Registry, Clears,
    ::testing::Values(
        ClearCase{"DeleteAll", [](CObjectMng& r) { r.DeleteAll(); }, false, kWorldCleared},
        ClearCase{"WorldChange", [](CObjectMng& r) { r.DestroyAllForWorldChange(); }, true, kWorldCleared},
        ClearCase{"ChannelChangeInDistrict", [](CObjectMng& r) { r.DestroyAllForChannelChange(); }, false,
                  {false, true, false, true, false, false, false, false, true, false, false, false}},
        ClearCase{"ChannelChangeInMaze", [](CObjectMng& r) { r.DestroyAllForChannelChange(); }, true,
                  {false, false, false, true, false, false, false, false, true, false, false, false}},
        ClearCase{"BeforeSceneChange", [](CObjectMng& r) { r.BeforeSceneChange(); }, false,
                  {true, true, true, true, true, true, true, true, false, true, true, true}},
        ClearCase{"ResetForNewWorld", [](CObjectMng& r) { r.ResetForNewWorld(); }, false,
                  {false, false, false, true, true, true, false, true, false, false, false, true}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(RegistryTest, DeleteAllTellsTheNeighboursInOrder) {
    AddMyPlayer(kMe);
    Add<CPlayer>("CPlayer", kPlayer);
    Add<CMonster>("CMonster", kMonster);
    Add<CNpc>("CNpc", kNpc);
    Add<CInteractiveObject>("CInteractiveObject", kInteractive);
    m_journal.clear();
    m_registry->DeleteAll();
    // Pending loads are completed before anything is removed, then the player (2) goes before the
    // monster (3). The NPC and the interactive object add no line with their ID.
    EXPECT_EQ(m_journal, (Journal{"CompleteAllLoads", "OnTargetRemoved 2", "RemoveTargetObject 2", "OnTargetRemoved 3",
                                  "RemoveTargetObject 3", "Feralogue Clear"}));
    // Nothing left to clear: the per-kind clears of empty maps stay silent.
    m_journal.clear();
    m_registry->DeleteAll();
    EXPECT_EQ(m_journal, Journal{"CompleteAllLoads"});
}

TEST_F(RegistryTest, ResetForNewWorldTellsTheNeighboursInOrder) {
    auto& scene = VGamePlugInSceneManager::GetInstance();
    // Box 30 is added after 31 yet its icon is expected first, so insertion order must not show
    // through. Box 32, built with 7 instead of 5, gets no icon.
    scene.AddEventObject(std::make_unique<VEventBox>(5, 31, hkvVec3()));
    scene.AddEventObject(std::make_unique<VEventBox>(7, 32, hkvVec3()));
    scene.AddEventObject(std::make_unique<VEventBox>(5, 30, hkvVec3()));
    AddMyPlayer(kMe);
    Add<CPlayer>("CPlayer", kPlayer);
    Add<CMonster>("CMonster", kMonster);
    Add<CInteractiveObject>("CInteractiveObject", kInteractive);
    m_journal.clear();
    m_registry->ResetForNewWorld();
    Journal expected{"ResetModifiers", "OnTargetRemoved 3", "RemoveTargetObject 3", "Feralogue Clear"};
    // The journals are compared entry by entry, so the categories stand in the order they are
    // cleared, not sorted. They come before the portal icons are added.
    for (int category : {5, 4, 11, 12, 17, 21, 14, 13, 15, 6, 8, 22, 23})
        expected.push_back("ClearMapIconCategory " + std::to_string(category));
    // Players leave without a target-window notice; portal boxes in id order.
    for (const char* line : {"CancelLoad 2", "RemoveTargetObject 2", "AddObjectMapIcon 30", "AddObjectMapIcon 31"})
        expected.push_back(line);
    EXPECT_EQ(m_journal, expected);
}

TEST_F(RegistryTest, BeforeSceneChangeTellsTheTriggerDetectors) {
    // The counter is static and may already have risen in earlier tests, so only the difference
    // counts.
    const int before = AnimationTriggerDetectorComponent::GetBeforeSceneChangeCount();
    m_registry->BeforeSceneChange();
    EXPECT_EQ(AnimationTriggerDetectorComponent::GetBeforeSceneChangeCount(), before + 1);
}

TEST_F(RegistryTest, WithoutNeighboursTheClearsStillClear) {
    // With the neighbours emptied, both clears must skip their notices and still remove the
    // objects.
    GetObjectMngNeighbours() = {};
    Add<CPlayer>("CPlayer", kPlayer);
    Add<CMonster>("CMonster", kMonster);
    Add<CInteractiveObject>("CInteractiveObject", kInteractive);
    m_registry->ResetForNewWorld();
    m_registry->DeleteAll();
    EXPECT_EQ(m_registry->GetMoverObject(kPlayer, true), nullptr);
    EXPECT_EQ(m_registry->GetMoverObject(kMonster), nullptr);
    EXPECT_EQ(m_registry->GetMoverObject(kInteractive), nullptr);
}

TEST_F(RegistryTest, RemovedObjectsLeaveTheEngineAndTheCollection) {
    auto* player = Add<CPlayer>("CPlayer", kPlayer);
    CMyPlayer* me = AddMyPlayer(kMe);
    // Takes the other players only; the local player needs the separate DestroyMyPlayer call
    // below.
    m_registry->DestroyAllPlayer(true);
    EXPECT_TRUE(player->IsRemoved());
    EXPECT_FALSE(m_registry->HasEntity(player));
    m_registry->DestroyMyPlayer();
    EXPECT_TRUE(me->IsRemoved());
    EXPECT_EQ(m_registry->GetMyPlayer(), nullptr);
    // Counts the engine's entities, not the registry's, so an object dropped from the registry but
    // left in the engine would fail here.
    EXPECT_EQ(VisGame_cl::GetEntityCount(), 0);
}

}  // namespace
}  // namespace regtest::clear_test
