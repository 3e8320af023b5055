// The landing marker of a charged skill whose execution type is 5: drawn by
// the local player's think ahead of the player along its facing, turned
// with it, and taken away once the charge ends.
#include <gtest/gtest.h>

#include <cmath>

#include "Engine/VisFile.h"
#include "Engine/VisParticleEffect.h"
#include "MyPlayerFixture.h"
#include "Support/TestPaths.h"
#include "Engine/VInputCallbacks.h"
#include "System/CKeyboardBuffer.h"
#include "System/ResourceManagers.h"
#include "Table/Rows/TB_SKILL.h"

namespace regtest {
namespace {

constexpr std::uint32_t kLeap = 2500;

class LandingMarker : public MyPlayerTest {
protected:
    void SetUp() override {
        MyPlayerTest::SetUp();
        ASSERT_TRUE(VisFile_cl::AddDataDirectory(QM_SAMPLE_ROOT));
        RegisterGameResourceManagers();
        TB_SKILL leap{};
        leap.key = kLeap;
        leap.executionType = 5;
        leap.chargeTimeMs = 2000;
        leap.chargeLevelTimesMs[0] = 2000;
        leap.phaseAnims[0] = L"Attack";
        leap.markerEffect = L"Common/EF_Hit_Slash.vpfx";
        TB_SKILL plain = leap;
        plain.key = kLeap + 1;
        plain.markerEffect = L"0";
        LoadRows<TB_SKILL>("tb_Skill", {leap, plain});
        me->SetPosition(hkvVec3(1200.0f, -2800.0f, 10.0f));
        Face(90.0f);
    }
    void Face(float yaw) {
        me->SetYaw(yaw);
        me->SetTargetYaw(yaw);
    }
    void TearDown() override {
        UnregisterGameResourceManagers();
        VisFile_cl::RemoveDataDirectory(QM_SAMPLE_ROOT);
        MyPlayerTest::TearDown();
    }
    void Charge(std::uint32_t skill) {
        me->SetStatus(CMoverEx::ST_ACTION);
        me->SetCurSkillRow(static_cast<int>(skill));
        me->StartSkillCharge();
        me->StartCharge(1.0f, 600.0f, 2.0f);
    }
    // The DefaultAttack key (the left mouse button) held or let go: the
    // hold gauge fills while it is held and gives the charge its value at
    // the release.
    void HoldDefaultAttack(bool down) {
        CKeyboardBuffer::SetDispatcher(nullptr);
        VInputMouseButtonDataObject data(down ? &VInputCallbacks::OnMouseButtonDown : &VInputCallbacks::OnMouseButtonUp,
                                         0);
        (down ? VInputCallbacks::OnMouseButtonDown : VInputCallbacks::OnMouseButtonUp).TriggerCallbacks(&data);
    }
    // Where the marker belongs: the charge's reach ahead along the facing.
    hkvVec3 Ahead() const {
        hkvVec3 point = me->GetPosition() + me->TransformDirectionByYaw() * me->GetChargeValue();
        return point;
    }
};

TEST_F(LandingMarker, ItFollowsTheChargingPlayerAndGoesWithTheCharge) {
    Charge(kLeap);
    HoldDefaultAttack(true);
    for (int i = 0; i < 60; ++i) Frame();
    HoldDefaultAttack(false);
    Frame();
    Frame();
    ASSERT_GT(me->GetChargeValue(), 0.0f);
    VSmartPtr<VisParticleEffect_cl> marker = me->GetSkillRangeMarker();
    ASSERT_NE(marker, nullptr) << "no landing marker while charging";
    const hkvVec3 first = Ahead();
    EXPECT_GT((first - me->GetPosition()).getLength(), 1.0f) << "the marker lies ahead of the player";
    EXPECT_NEAR(marker->GetPosition().x, first.x, 1.0f);
    EXPECT_NEAR(marker->GetPosition().y, first.y, 1.0f);
    EXPECT_NEAR(marker->GetOrientation().z, 270.0f, 0.01f);  // the yaw turned half round
    // The player turns and moves on while charging: the same marker follows.
    Face(170.0f);
    me->SetPosition(hkvVec3(1500.0f, -2600.0f, 10.0f));
    Frame();
    EXPECT_EQ(me->GetSkillRangeMarker(), marker.GetPtr());
    const hkvVec3 second = Ahead();
    EXPECT_NEAR(marker->GetPosition().x, second.x, 1.0f);
    EXPECT_NEAR(marker->GetPosition().y, second.y, 1.0f);
    EXPECT_NEAR(marker->GetOrientation().z, 350.0f, 0.01f);
    EXPECT_FALSE(marker->IsFinished());
    // The charge ends: the marker is finished and let go.
    me->EndSkillCharge(false);
    Frame();
    EXPECT_EQ(me->GetSkillRangeMarker(), nullptr);
    EXPECT_TRUE(marker->IsFinished());
}

TEST_F(LandingMarker, OnlyAChargingTypeFiveSkillWithAnEffectHasOne) {
    // A row whose marker is "0".
    Charge(kLeap + 1);
    Frame();
    EXPECT_EQ(me->GetSkillRangeMarker(), nullptr);
    // Not charging: the skill runs but shows none.
    me->SetCurSkillRow(static_cast<int>(kLeap));
    me->EndSkillCharge(true);
    Frame();
    EXPECT_EQ(me->GetSkillRangeMarker(), nullptr);
    // Another skill type.
    TB_SKILL other{};
    other.key = kLeap + 2;
    other.executionType = 2;
    other.markerEffect = L"Common/EF_Hit_Slash.vpfx";
    other.phaseAnims[0] = L"Attack";
    LoadRows<TB_SKILL>("tb_Skill", {other});
    Charge(kLeap + 2);
    Frame();
    EXPECT_EQ(me->GetSkillRangeMarker(), nullptr);
}

}  // namespace
}  // namespace regtest
