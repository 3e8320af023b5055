// The sound system hands the cinema-talk volume to the in-game panel's window
// 11, and the voice volume the option window sets reaches it the same way.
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
    GameSoundSystem::GetInstance().SetVoiceSoundsVolume(0.6f);
    EXPECT_FLOAT_EQ(talk->GetTalkVolume(), 0.6f);
}

}  // namespace
