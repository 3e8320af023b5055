// Hit-collision files and the action-trigger reload.
#include <gtest/gtest.h>

#include <filesystem>

#include "Engine/VisFile.h"
#include "GameObject/Objects/CAkashicObject.h"
#include "GameObject/Monster/CMonster.h"
#include "GameObject/MyPlayer/CMyPlayer.h"
#include "GameObject/Npc/CNpc.h"
#include "GamePlugin/GamePluginComponents.h"
#include "RegistryFixture.h"

namespace regtest {
namespace {

// The expected form of one collision sphere. The test compares these fields one by one with the
// entry at the same index of the mover's list, so the order of the spheres in a case is part of
// the check.
struct Sphere {
    std::string bone;
    float radius;
    int hitPart;
    hkvVec3 offset;
};

// One file and what the mover must hold after reading it. read is the loader's return value;
// cylinder says whether a hit cylinder is present, and radius and height count only when it is.
struct HitCase {
    const char* name;
    const char* xml;  // null: no file
    bool read;
    bool cylinder;
    float radius, height;
    std::vector<Sphere> spheres;
};

class HitCollision : public RegistryTest, public ::testing::WithParamInterface<HitCase> {
protected:
    void SetUp() override {
        RegistryTest::SetUp();
        // The data directories are shared by the whole engine, so the list is emptied before the
        // temporary directory is added. The path in the test can then be found in that directory
        // alone, and the NoFile case cannot pick up a file from elsewhere.
        VisFile_cl::RemoveAllDataDirectories();
        ASSERT_TRUE(VisFile_cl::AddDataDirectory(m_data.path().c_str()));
    }
    void TearDown() override {
        VisFile_cl::RemoveAllDataDirectories();
        RegistryTest::TearDown();
    }
    qmtest::TempDir m_data;
};

TEST_P(HitCollision, ReadIntoTheMover) {
    const HitCase& c = GetParam();
    if (c.xml) {
        std::filesystem::create_directories(m_data / "Character/ActionData");
        qmtest::WriteFile(m_data / "Character/ActionData/PC_Test.xml", c.xml);
    }
    auto* mover = Make<CMonster>("CMonster", 1);
    // The path uses backslashes while the file is written under forward slashes, so the loader
    // must find it through the engine's path handling. The result is checked even when reading
    // fails, because the mover must then hold neither cylinder nor spheres.
    EXPECT_EQ(m_registry->LoadHitCollision(mover, "Character\\ActionData\\PC_Test.xml"), c.read);
    EXPECT_EQ(mover->HasHitCylinder(), c.cylinder);
    if (c.cylinder) {
        EXPECT_FLOAT_EQ(mover->GetHitCylinderRadius(), c.radius);
        EXPECT_FLOAT_EQ(mover->GetHitCylinderHeight(), c.height);
    }
    const auto& got = mover->GetHitCollisions();
    // The sizes must match before the loop, which indexes both lists by the same i.
    ASSERT_EQ(got.size(), c.spheres.size());
    for (size_t i = 0; i < got.size(); ++i) {
        EXPECT_EQ(got[i].boneName, c.spheres[i].bone) << i;
        EXPECT_FLOAT_EQ(got[i].radius, c.spheres[i].radius) << i;
        EXPECT_EQ(got[i].hitPart, c.spheres[i].hitPart) << i;
        EXPECT_EQ(got[i].offset, c.spheres[i].offset) << i;
    }
}

// The cases fix the reading rules. A cylinder counts as the first child alone: in DataElementFirst
// it comes second and is passed over. The first child becomes a sphere under another name too,
// while later children need the name HitCollisionData. Absent or unreadable numbers read as 0, so
// the radius 'wide' gives 0 and, like the height 0 in FlatCylinderIgnored, leaves no cylinder and
// adds no sphere either. An empty root is a successful read of nothing, while bad XML, no root or
// no file return false.
INSTANTIATE_TEST_SUITE_P(
    Files, HitCollision,
    ::testing::Values(
        HitCase{"CylinderThenSpheres",
                "<HitCollision><HitCollisionCylinder CylinderRadius='30' CylinderHeight='180'/>"
                "<HitCollisionData BoneName='Bip01 Head' Radius='12.5' HitParts='1' BoneX='1' BoneY='-2' BoneZ='3.5'/>"
                "<Other BoneName='skipped'/>"
                "<HitCollisionData BoneName='Bip01 Spine' Radius='20' HitParts='2'/></HitCollision>",
                true, true, 30, 180,
                {{"Bip01 Head", 12.5f, 1, {1, -2, 3.5f}}, {"Bip01 Spine", 20, 2, {0, 0, 0}}}},
        HitCase{"DataElementFirst",
                "<Root><HitCollisionData BoneName='A' Radius='1' HitParts='3'/>"
                "<HitCollisionCylinder CylinderRadius='30' CylinderHeight='180'/>"
                "<HitCollisionData BoneName='B' Radius='2' HitParts='4'/></Root>",
                true, false, 0, 0, {{"A", 1, 3, {}}, {"B", 2, 4, {}}}},
        HitCase{"FirstChildTakenWhateverItsName",
                "<Root><Sphere BoneName='A' Radius='1' HitParts='3'/><HitCollisionData BoneName='B' Radius='2'/></Root>",
                true, false, 0, 0, {{"A", 1, 3, {}}, {"B", 2, 0, {}}}},
        HitCase{"FlatCylinderIgnored",
                "<Root><HitCollisionCylinder CylinderRadius='0.5' CylinderHeight='0'/>"
                "<HitCollisionData BoneName='A' Radius='1' HitParts='1'/></Root>",
                true, false, 0, 0, {{"A", 1, 1, {}}}},
        HitCase{"UnreadableValuesReadAsZero",
                "<Root><HitCollisionCylinder CylinderRadius='wide' CylinderHeight='10'/>"
                "<HitCollisionData Radius='nan' HitParts='x' BoneX='1e99'/></Root>",
                true, false, 0, 0, {{"", 0, 0, {}}}},
        HitCase{"EmptyRoot", "<Root/>", true, false, 0, 0, {}},
        HitCase{"Malformed", "<Root><HitCollisionData></Root>", false, false, 0, 0, {}},
        HitCase{"NoRootElement", "<?xml version='1.0'?><!-- nothing -->", false, false, 0, 0, {}},
        HitCase{"NoFile", nullptr, false, false, 0, 0, {}}),
    [](const auto& info) { return std::string(info.param.name); });

// Either argument being null makes the load return false before a file matters; no data directory
// is set up here.
TEST_F(RegistryTest, HitCollisionNeedsAMoverAndAPath) {
    auto* mover = Make<CMonster>("CMonster", 1);
    EXPECT_FALSE(m_registry->LoadHitCollision(nullptr, "a.xml"));
    EXPECT_FALSE(m_registry->LoadHitCollision(mover, nullptr));
}

// Gives the object's reload count, or -1 when it has no detector, so that a missing component can
// be told apart from one that was never reloaded.
int Reloads(const VisTypedEngineObject_cl* object) {
    auto* detector = static_cast<AnimationTriggerDetectorComponent*>(
        object->GetComponentOfType(V_RUNTIME_CLASS(AnimationTriggerDetectorComponent)));
    return detector ? detector->GetReloadCount() : -1;
}

TEST_F(RegistryTest, ReloadReachesTheTriggerDetectorsOfPlayersMonstersAndNpcs) {
    CMyPlayer* me = AddMyPlayer(1);
    CPlayer* player = Add<CPlayer>("CPlayer", 2);
    CMonster* monster = Add<CMonster>("CMonster", 3);
    CNpc* npc = Add<CNpc>("CNpc", 4);
    CAkashicObject* akashic = Add<CAkashicObject>("CAkashicObject", 5);
    CNpc* bare = Add<CNpc>("CNpc", 6);  // no detector: skipped
    // The list type is spelled out because the five pointers have different classes and a plain
    // braced list could not settle on one element type.
    for (VisTypedEngineObject_cl* o : std::initializer_list<VisTypedEngineObject_cl*>{me, player, monster, npc, akashic})
        o->AddComponent(new AnimationTriggerDetectorComponent("Character\\ActionData\\PC_Test"));
    m_registry->ReloadAllActionTriggerFiles();
    EXPECT_EQ(Reloads(me), 1);
    EXPECT_EQ(Reloads(player), 1);
    EXPECT_EQ(Reloads(monster), 1);
    EXPECT_EQ(Reloads(npc), 1);
    // The akashic object has a detector like the others, yet its count stays 0: the reload goes by
    // the kind of object and not by the presence of the component.
    EXPECT_EQ(Reloads(akashic), 0);
    EXPECT_EQ(Reloads(bare), -1);
    // Besides counting, a reload leaves the variable OnReload set to "True" on the detector.
    EXPECT_STREQ(static_cast<AnimationTriggerDetectorComponent*>(
                     monster->GetComponentOfType(V_RUNTIME_CLASS(AnimationTriggerDetectorComponent)))
                     ->GetVariable("OnReload"),
                 "True");
    // A null object is accepted; the test passes here by returning without a crash.
    m_registry->ReloadActionTriggers(nullptr);
}

}  // namespace
}  // namespace regtest
