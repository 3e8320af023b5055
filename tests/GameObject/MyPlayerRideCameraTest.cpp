// The local player on a public transport as the main camera shows it: the
// ride's table row starts the riding camera behind the player on the ride's
// path with the row's values; getting off gives the follow camera back.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "Camera/CLogicCamera_cl.h"
#include "Camera/CameraRidingModifier.h"
#include "GameObject/MyPlayer/CMyPlayer.h"
#include "MyPlayerFixture.h"
#include "Support/CameraFileRoot.h"
#include "Support/TableRows.h"
#include "Table/Rows/TB_TRANSPORT_INFO.h"

namespace regtest {
namespace {

class MyPlayerRideCamera : public MyPlayerTest {
protected:
    void SetUp() override {
        MyPlayerTest::SetUp();
        // A ride along +y from (100, 100, 0), 20 s long.
        m_files.AddBytes("RideAlongY.xml", "[Path0]\n100 100 0\n100 2100 0\n");
        TB_TRANSPORT_INFO row{};
        row.key = 46;
        row.pathName = L"RideAlongY";
        row.travelTime = 20;
        row.rideCameraFirst = 0;  // behind
        const std::int16_t values[6] = {120, 300, 50, -20, 10, 40};
        for (int i = 0; i < 6; ++i) row.rideCamera[i] = values[i];
        row.rideCameraLast = 15;
        LoadRows<TB_TRANSPORT_INFO>("tb_Transport_Info", {row});
        g_spMainCamera = new CLogicCamera_cl();
        g_spMainCamera->InitFunction();
        g_spMainCamera->ResetToFollowCamera(false);
    }
    void TearDown() override {
        g_spMainCamera->DeInitFunction();
        g_spMainCamera = nullptr;
        MyPlayerTest::TearDown();
    }
    CameraRidingModifier* Ride() const { return static_cast<CameraRidingModifier*>(g_spMainCamera->GetModifier(12)); }
    qmtest::ScopedCameraFiles m_files;
};

TEST_F(MyPlayerRideCamera, BoardingStartsTheRidingCameraWithTheRowsValuesAndLeavingEndsIt) {
    me->TakeTransport(46, 0.0f);
    ASSERT_TRUE(me->IsRidingTransport());
    EXPECT_EQ(g_spMainCamera->m_iCameraMode, eCameraMode_Riding);
    ASSERT_TRUE(Ride()->IsEnabled());
    EXPECT_FALSE(g_spMainCamera->GetModifier(1)->IsEnabled());
    // The row's byte before the values, the six values, the byte after.
    EXPECT_FALSE(Ride()->m_bInFront);
    EXPECT_FLOAT_EQ(Ride()->m_fHeight, 120.0f);
    EXPECT_FLOAT_EQ(Ride()->m_fDistance, 300.0f);
    EXPECT_FLOAT_EQ(Ride()->m_fMinDistance, 300.0f);
    EXPECT_FLOAT_EQ(Ride()->m_fMaxDistance, 300.0f);
    EXPECT_FLOAT_EQ(Ride()->m_fSideOffset, 50.0f);
    EXPECT_FLOAT_EQ(Ride()->m_fPitch, -20.0f);
    EXPECT_FLOAT_EQ(Ride()->m_fPitchMin, 10.0f);
    EXPECT_FLOAT_EQ(Ride()->m_fPitchMax, 40.0f);
    EXPECT_FLOAT_EQ(Ride()->m_fTurnSpeed, 15.0f);
    EXPECT_EQ(Ride()->GetTargetId(), me->GetID());

    Frame(0.016f);
    g_spMainCamera->ThinkFunction();
    // Pitched down by 20: the camera's direction from the ride is the half
    // way between the ride's forward (+y) and the pitched view.
    const float half = 10.0f * 3.14159265f / 180.0f;
    const hkvVec3 ride(100.0f, 100.0f, 0.0f);
    const hkvVec3 d(0.0f, std::cos(half), std::sin(half));
    const hkvVec3 offset(-50.0f, 0.0f, 120.0f);  // sideways (-x) and up
    EXPECT_TRUE(g_spMainCamera->m_vPosition.isEqual(ride - d * 300.0f + offset, 0.05f));
    EXPECT_TRUE(g_spMainCamera->m_vTarget.isEqual(ride + offset, 0.05f));

    me->LeaveTransport();
    EXPECT_EQ(g_spMainCamera->m_iCameraMode, eCameraMode_Follow);
    EXPECT_FALSE(Ride()->IsEnabled());
    EXPECT_TRUE(g_spMainCamera->GetModifier(1)->IsEnabled());
}

TEST_F(MyPlayerRideCamera, WithoutARowTheCameraStaysOnTheFollowCamera) {
    me->TakeTransport(99, 0.0f);
    EXPECT_EQ(g_spMainCamera->m_iCameraMode, eCameraMode_Follow);
    EXPECT_FALSE(Ride()->IsEnabled());
}

}  // namespace
}  // namespace regtest
