// What the follow camera asks of the local player through its adapter: the
// object in use and the transparency while the camera stands close.
#include <gtest/gtest.h>

#include "Camera/CLogicCamera_cl.h"
#include "GameObject/MyPlayer/CMyPlayer.h"
#include "Support/LocalPlayer.h"

namespace {

// The adapter pointer is null until InitFunction sets it and null again after DeInitFunction, so
// the other tests here initialise the player and assert the pointer before calling through it.
TEST(MyPlayerCamera, TheCameraSeesTheLocalPlayerOnlyBetweenInitAndDeInit) {
    qmtest::ScopedLocalPlayer me;
    EXPECT_EQ(g_pCameraLocalPlayer, nullptr);
    me->InitFunction();
    ASSERT_NE(g_pCameraLocalPlayer, nullptr);
    me->DeInitFunction();
    EXPECT_EQ(g_pCameraLocalPlayer, nullptr);
}

TEST(MyPlayerCamera, TheFurnitureInUseIsTheUsedObject) {
    qmtest::ScopedLocalPlayer me;
    me->InitFunction();
    ASSERT_NE(g_pCameraLocalPlayer, nullptr);
    EXPECT_EQ(g_pCameraLocalPlayer->GetUsedObjectId(), -1) << "nothing in use";
    // Bit 32 is set and the low half is 2, so an id narrowed to 32 bits anywhere on the way would
    // come back as 2.
    me->SetFurnitureObjectID(0x100000002LL);
    EXPECT_EQ(g_pCameraLocalPlayer->GetUsedObjectId(), 0x100000002LL) << "all 64 bits";
    me->SetFurnitureObjectID(-1);
    EXPECT_EQ(g_pCameraLocalPlayer->GetUsedObjectId(), -1);
    me->DeInitFunction();
}

TEST(MyPlayerCamera, TheCameraSetsTheTransparencyUnlessThePlayerIsStealthed) {
    qmtest::ScopedLocalPlayer me;
    me->InitFunction();
    ASSERT_NE(g_pCameraLocalPlayer, nullptr);
    me->SetAlpha(0.3f);
    g_pCameraLocalPlayer->SetCameraAlpha(1.0f);
    EXPECT_FLOAT_EQ(me->GetAlpha(), 1.0f);

    // The first camera call left the alpha at 1.0, the value requested again below; starting from
    // 0.3 makes an ignored call distinguishable from an applied one.
    me->SetAlpha(0.3f);
    me->SetStatus(CMoverEx::ST_STEALTH);
    g_pCameraLocalPlayer->SetCameraAlpha(1.0f);
    EXPECT_FLOAT_EQ(me->GetAlpha(), 0.3f) << "a stealthed player keeps its own transparency";
    me->ClearStatus(CMoverEx::ST_STEALTH);
    me->DeInitFunction();
}

}  // namespace
