// The sound system hands the cinema-talk volume to the in-game panel's window 11.
#include <gtest/gtest.h>

#include "System/GameSoundSystem.h"
#include "UI/Dialog/Quest/CinemaTalkDialog_cl.h"
#include "UI/Framework/UIPanelLookup.h"
#include "UI/UITestSupport.h"

namespace {

using uitest::UIManagerTest;

TEST_F(UIManagerTest, CinemaTalkVolumeReachesTheTalkWindow) {
    CinemaTalkDialog_cl* talk = FindInGameDialog<CinemaTalkDialog_cl>();
    ASSERT_NE(talk, nullptr);
    GameSoundSystem::GetInstance().SetCinemaTalkVolume(0.3f);
    EXPECT_FLOAT_EQ(talk->GetTalkVolume(), 0.3f);
}

}  // namespace
