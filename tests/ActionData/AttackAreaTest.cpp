// The attack area test of a mover, its action records through its trigger
// detector, bone lookups and the attack-target blackboard.
#include <gtest/gtest.h>

#include <cmath>

#include "Engine/VisFile.h"
#include "Engine/VisResourceSystem.h"
#include "GamePlugin/AttackArea.h"
#include "GamePlugin/CMover.h"
#include "GamePlugin/GamePluginComponents.h"
#include "System/ResourceManagers.h"
#include "Support/TestPaths.h"

namespace {

// Makes an area with fixed sizes, so a case differs only in shape, yaw and the mover's position.
// The rest of the structure stays zero.
tagATTACK_AREA Area(std::uint8_t shape, float yawDegrees) {
    tagATTACK_AREA a{};
    a.shape = shape;
    a.yaw = yawDegrees;
    // Degrees to radians, as the factor is pi / 180.
    const float r = yawDegrees * 0.017453292f;
    // (0, -1) turned by the yaw.
    a.facing[0] = std::sin(r);
    // Yaw 0 faces (0, -1) and yaw 90 faces (1, 0), so "ahead" in the cases below means negative y.
    a.facing[1] = -std::cos(r);
    a.radius = 100.0f;
    a.halfAngle = 45.0f;
    a.topHeight = 50.0f;
    a.bottomHeight = -50.0f;
    a.width = 40.0f;
    a.length = 200.0f;
    a.hitPart = kNoHitPart;
    return a;
}

TEST(AttackArea, SectorBoxAndHeightBand) {
    struct Case {
        const char* what;
        std::uint8_t shape;
        hkvVec3 at;
        int result;
    };
    // A result of 0 is a hit and 1 a miss. The point (70, -20) is about 73 away, inside the radius
    // of 100, but about 74 degrees off the facing, so the angle alone rejects it; (30, -60) is
    // about 27 degrees off and passes. For the box, 30 to the side is beyond half the width of 40.
    const Case cases[] = {
        {"sector, straight ahead", 0, hkvVec3(0, -80, 0), 0},
        {"sector, too far", 0, hkvVec3(0, -120, 0), 1},
        {"sector, outside the angle", 0, hkvVec3(70, -20, 0), 1},
        {"sector, inside the angle", 0, hkvVec3(30, -60, 0), 0},
        {"sector, above the band", 0, hkvVec3(0, -80, 60), 1},
        {"box, far ahead", 1, hkvVec3(0, -190, 0), 0},
        {"box, behind", 1, hkvVec3(0, 10, 0), 1},
        {"box, beside", 1, hkvVec3(30, -50, 0), 1},
    };
    for (const Case& c : cases) {
        CMover mover;
        mover.SetPosition(c.at);
        mover.RegisterHitCollision("Bip01 Head", 10.0f, 3, hkvVec3(0, 0, 40));
        tagATTACK_AREA area = Area(c.shape, 0.0f);
        EXPECT_EQ(mover.IsAttackDecision(area), c.result) << c.what;
        // The test also writes to the area: a hit stores the part number of the volume registered
        // above, a miss leaves the value from Area.
        EXPECT_EQ(area.hitPart, c.result == 0 ? 3 : kNoHitPart) << c.what;
    }
}

TEST(AttackArea, BonesAreTheHitVolumes) {
    CMover mover;
    mover.SetPosition(hkvVec3(10, 20, 0));
    mover.RegisterHitCollision("Bip01 Head", 10.0f, 3, hkvVec3(0, 0, 40));
    EXPECT_EQ(mover.GetBoneIndex("Bip01 Head"), 0);
    EXPECT_EQ(mover.GetBoneIndex("Tail"), -1);
    hkvVec3 p;
    ASSERT_TRUE(mover.GetBoneWorldSpaceTransformation2("Bip01 Head", p));
    // The volume's offset of 40 is added to the mover's height of 0.
    EXPECT_EQ(p.z, 40.0f);
    EXPECT_FALSE(mover.GetBoneWorldSpaceTransformation2("Tail", p));
}

TEST(AttackArea, BlackboardSlotsAreBoundedAndClearedByTheirRule) {
    // Index 99 is the last valid one; on either side of the range the lookup gives null instead of
    // a pointer past the array.
    EXPECT_EQ(AttackTargetSlot(g_dwAttackTarget, 100), nullptr);
    EXPECT_EQ(AttackTargetSlot(g_dwAttackTarget, -1), nullptr);
    *AttackTargetSlot(g_dwAttackTarget, 99) = 77;
    *AttackTargetSlot(g_nAttackTargetDamage, 99) = 500;
    // Clearing resets the damage and the hit part only, so an old id can remain beside a damage of
    // 0 and is no sign of a current target.
    ClearAttackTargetBlackboard();
    EXPECT_EQ(g_dwAttackTarget[99], 77u) << "ids are not cleared";
    EXPECT_EQ(g_nAttackTargetDamage[99], 0);
    EXPECT_EQ(g_byAttackTargetHitPart[0], kNoHitPart);
}

TEST(AttackArea, AMoverFindsItsActionRecordsByName) {
    VisFile_cl::RemoveAllDataDirectories();
    ASSERT_TRUE(VisFile_cl::AddDataDirectory(QM_SAMPLE_ROOT));
    VisResourceSystem_cl::Reset();
    RegisterGameResourceManagers();
    {
        // The inner block destroys the mover and its detector before the managers are
        // unregistered.
        CMover mover;
        mover.AddComponent(new AnimationTriggerDetectorComponent("Character\\ActionData\\PC_Sentinel"));
        const VAnimationInfo* shout = mover.GetActionDesc("Skill_Shout");
        ASSERT_NE(shout, nullptr);
        EXPECT_EQ(shout->actionType, 1);
        EXPECT_FLOAT_EQ(shout->upperBodyLength, 0.5f);
        EXPECT_EQ(mover.GetActionDesc("NoSuchAction"), nullptr);
        EXPECT_EQ(mover.CheckReactionTarget(0, &mover, false), 1);
    }
    UnregisterGameResourceManagers();
    VisFile_cl::RemoveAllDataDirectories();
}

}  // namespace
