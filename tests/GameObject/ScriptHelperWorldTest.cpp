// The script helper's world operations over the registry and the scene's
// event boxes: spawning the monster of a spawn box, showing interaction boxes
// with their objects, and despawning NPCs with or without a death motion.
#include <cstdlib>
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "Engine/VisGame.h"
#include "GameObject/Objects/CInteractiveObject.h"
#include "GameObject/Monster/CMonster.h"
#include "GameObject/Npc/CNpc.h"
#include "GameObject/Registry/CObjectMng.h"
#include "GamePlugin/CDebugLog.h"
#include "GamePlugin/GameParticle.h"
#include "GamePlugin/GamePlugin.h"
#include "GamePlugin/GamePluginComponents.h"
#include "GamePlugin/VEventObject.h"
#include "RegistryFixture.h"
#include "Script/ScriptTestSupport.h"
#include "Script/VGameHelper.h"

namespace regtest {
namespace {

// The scene's event boxes and the log level live outside the fixture and outlast a test, so both
// are put back around each one.
class HelperWorld : public RegistryTest {
protected:
    void SetUp() override {
        RegistryTest::SetUp();
        // The level is read before it is changed, so that TearDown can restore it.
        m_level = CDebugLog::GetNormalLogLv();
        CDebugLog::SetNormalLogLv(0);
        V_REGISTER_CLASS(VisBaseEntity_cl);
        LoadSpawnRows();
        // Boxes are searched by ID and the first match wins, so a box left over from before would
        // hide one with the same ID added here.
        Scene().ClearEventObjects();
    }
    void TearDown() override {
        Scene().ClearEventObjects();
        CDebugLog::SetNormalLogLv(m_level);
        RegistryTest::TearDown();
    }
    static VGamePlugInSceneManager& Scene() { return VGamePlugInSceneManager::GetInstance(); }
    static VGameHelper& Helper() { return VGameHelper::GetInstance(); }
    // The scene manager takes ownership of the box. The default monster 300 has a spawn row, and
    // sector 6 is what the spawned monster must report later.
    void AddSpawnBox(int id, const hkvVec3& at, const char* action, const char* key, std::uint32_t monster = 300) {
        VMonsterSpawnBox::Spawn spawn;
        spawn.monsterBoxType = 0;
        spawn.monsterId = monster;
        spawn.waypoint = 0;
        spawn.sector = 6;
        spawn.spawnAction = action;
        spawn.monsterObjectKey = key;
        Scene().AddEventObject(std::make_unique<VMonsterSpawnBox>(id, at, hkvVec3(90.0f, 0.0f, 0.0f), spawn));
    }
    // The registry's monsters in ID order.
    std::vector<CMonster*> Monsters() const {
        // Scans the first ten IDs of the counter's range and skips those without a monster. It
        // finds spawned monsters only if the counter was set to 4210000000 beforehand, and the
        // ascending IDs give them in spawn order.
        std::vector<CMonster*> out;
        for (std::uint32_t id = 4210000000u; id < 4210000010u; ++id)
            if (CMonster* m = m_registry->GetMonster(id)) out.push_back(m);
        return out;
    }
    int m_level = 0;
};

TEST_F(HelperWorld, ASpawnBoxSpawnsItsMonsterOnceWithItsKeyTheFirstMatchingBoxOnly) {
    // The counter is static and shared by all movers, so it is saved here and put back at the end
    // of the test.
    const std::uint32_t savedId = CMover::m_sCreateMonsterID;
    CMover::m_sCreateMonsterID = 4210000000u;
    AddSpawnBox(5, hkvVec3(10, 20, 0), "S", "boar-a");
    AddSpawnBox(5, hkvVec3(99, 99, 0), "Spawn01", "boar-b");  // same ID, later in the list
    AddSpawnBox(6, hkvVec3(30, 40, 0), "Spawn01", "boar-c");
    Helper().ExecuteSpawnBox(5);
    auto monsters = Monsters();
    ASSERT_EQ(monsters.size(), 1u);
    // The position is that of the first box with ID 5; the second would have given (99, 99, 0).
    EXPECT_EQ(monsters[0]->GetPosition(), hkvVec3(10, 20, 0));
    EXPECT_STREQ(monsters[0]->GetObjectKey(), "boar-a");
    EXPECT_EQ(monsters[0]->GetSectorID(), 6);
    // Through the script binding, and a box ID no box has spawns nothing.
    ASSERT_EQ(qmtest::RunLua("local h = Quillmarch.GetHelper() h:ExecuteSpawnBox(6) h:ExecuteSpawnBox(77)"), "ok:");
    monsters = Monsters();
    ASSERT_EQ(monsters.size(), 2u);
    EXPECT_STREQ(monsters[1]->GetObjectKey(), "boar-c");
    // A box of a monster without a table row creates nothing.
    AddSpawnBox(8, hkvVec3(), "Spawn01", "none", 999);
    // ID 999 has no row, so the count must stay at 2.
    Helper().ExecuteSpawnBox(8);
    EXPECT_EQ(Monsters().size(), 2u);
    CMover::m_sCreateMonsterID = savedId;
}

TEST_F(HelperWorld, InteractionBoxesAndTheirObjectAreShownAndHiddenTogether) {
    auto box = std::make_unique<VInterActionBox>(21, hkvVec3(1, 2, 3));
    // The plain pointer is taken before the box is moved into the scene. It stays usable because
    // the scene keeps the box until TearDown clears the list.
    VInterActionBox* first = box.get();
    Scene().AddEventObject(std::move(box));
    auto other = std::make_unique<VInterActionBox>(22, hkvVec3());
    VInterActionBox* second = other.get();
    Scene().AddEventObject(std::move(other));
    // The object is tied to the first box by nothing but the shared ID 21.
    auto* object = Add<CInteractiveObject>("CInteractiveObject", 21);
    ASSERT_EQ(m_registry->GetInteractiveObject(21), object);

    Helper().ShowInteractionBox(21, false);
    EXPECT_FALSE(first->IsShown());
    // The second box was never touched, so this also shows that a new box starts out shown.
    EXPECT_TRUE(second->IsShown());
    EXPECT_EQ(object->GetVisibleBitmask(), 0u);
    Helper().ShowInteractionBox(21, true);
    EXPECT_TRUE(first->IsShown());
    EXPECT_NE(object->GetVisibleBitmask(), 0u);
    // A box without an object of its ID.
    Helper().ShowInteractionBox(22, false);
    EXPECT_FALSE(second->IsShown());
    EXPECT_NE(object->GetVisibleBitmask(), 0u);
}

TEST_F(HelperWorld, ANpcDespawnedWithALongMotionNameDiesWithMotion12WhenItHasNoSuchAnimation) {
    LoadSpawnRows(true);
    CNpc* guard = m_registry->CreateNpc(hkvVec3(), 60, 400, "Guard");
    ASSERT_NE(guard, nullptr);
    ASSERT_TRUE(guard->IsShown());
    CDebugLog::ClearAll();
    // The NPC is named by its table ID, 400, not by its own ID, 60. A name longer than one
    // character asks for a death motion, and with no such animation the number 12 is used.
    Helper().DespawnNPC(400, "Die_Special");
    ASSERT_EQ(m_registry->GetNpc(60), guard) << "a dying NPC stays until its death ends";
    EXPECT_TRUE(guard->IsStatus(CMoverEx::ST_DEAD));
    EXPECT_FALSE(guard->IsShown()) << "the dying NPC is no longer picked";
    EXPECT_EQ(LogLinesWith("RealDie>>> ID : 60 / Anim : 12").size(), 1u);
    // While the guard is dying its row is not yet marked as despawned, so another NPC of row 400
    // can still be created below.
    EXPECT_FALSE(m_registry->IsDespawnedNpc(400));
    // A one-character name destroys at once.
    ASSERT_NE(m_registry->CreateNpc(hkvVec3(), 61, 400, "Other"), nullptr);
    // The dying guard is taken away first, which leaves 61 as the NPC of row 400 that the next
    // call has to destroy.
    m_registry->DestroyNpc(60);
    Helper().DespawnNPC(400, "x");
    EXPECT_EQ(m_registry->GetNpc(61), nullptr);
}

// The row hands its converted arguments to the mover's link effect, the
// missing ones as 0, 0 and the zero offset (so the effect is raised by the
// link-effect height); the handle it answers removes it.
TEST_F(HelperWorld, ALinkEffectOfFiveArgumentsPassesZerosAndTheZeroOffset) {
    CNpc* lamp = m_registry->CreateNpc(hkvVec3(), 62, 400, "Lamp");
    ASSERT_NE(lamp, nullptr);
    auto* particles = static_cast<VCharacterParticleComponent*>(
        lamp->GetComponentOfType(V_RUNTIME_CLASS(VCharacterParticleComponent)));
    ASSERT_NE(particles, nullptr);
    const std::string made = qmtest::RunLua("local lamp = Quillmarch.ObjectManager():GetNpc(62) "
                                            "return lamp:CreateLinkEffect('fx', 'Bip01', 1, 7)");
    ASSERT_EQ(made.rfind("ok:", 0), 0u) << made;
    // Skips the three characters of "ok:". The prefix is checked first because atoi turns an error
    // text into 0, which would pass as a handle.
    const int handle = std::atoi(made.c_str() + 3);
    EXPECT_GE(handle, 0);
    ASSERT_EQ(particles->GetExtraParticles().size(), 1u);
    const VCharacterParticleComponent::ExtraParticle& extra = particles->GetExtraParticles().front();
    EXPECT_EQ(extra.handle, handle);
    EXPECT_EQ(extra.first, 0.0f);
    EXPECT_EQ(extra.second, 0.0f);
    const auto* particle = dynamic_cast<const GameParticle_cl*>(extra.entity);
    ASSERT_NE(particle, nullptr);
    // The script passed just 'fx'; the file extension is added on the way to the particle.
    EXPECT_EQ(particle->GetEffectFile(), "fx.xml");
    EXPECT_TRUE(particle->GetUpdateRot());
    const hkvVec3 offset = particle->GetAttachOffset();
    EXPECT_EQ(offset.x, 0.0f);
    EXPECT_EQ(offset.y, 0.0f);
    EXPECT_FLOAT_EQ(offset.z, lamp->GetLinkEffectHeightOfMover()) << "the zero offset is raised by the height";
    // The handle goes back to the script as text. After this call the list is empty, so the
    // references taken from it above must not be used any more.
    EXPECT_EQ(qmtest::RunLua("Quillmarch.ObjectManager():GetNpc(62):RemoveLinkEffect(" + std::to_string(handle) +
                             ") return 0"),
              "ok:0");
    EXPECT_TRUE(particles->GetExtraParticles().empty());
}

}  // namespace
}  // namespace regtest
