// The game plug-in listener's sound requests reach the sound service: a
// directed sound (3-D event or voice, its directing component keeps the
// event), a stop by name and a BGM change at the option volume.
#include <gtest/gtest.h>

#include "GamePlugin/GamePluginCallbacks.h"
#include "GamePlugin/VDirectingOfEntityComponent.h"
#include "Manager/COptionManager.h"
#include "Media/MediaTestSupport.h"
#include "Scene/VGamePlugInListener_cl.h"
#include "Sound/VFmodManager.h"
#include "System/GameSoundSystem.h"

namespace {

using mediatest::MediaTest;
using Op = VFmodJournalEntry::Op;

// Raises the plug-in's callbacks by hand and checks what the sound service then plays. A test
// fills a data object, Fire sends it through one of the shared GamePluginCallbacks, and the
// listener registered in SetUp passes the request on to GameSoundSystem. A directed sound is
// checked through the event its directing component holds, a stop or BGM change through the
// service itself.
class PlugInSound : public MediaTest {
protected:
    void SetUp() override {
        MediaTest::SetUp();
        listener.RegisterCallbacks();
        VFmodManager::GlobalManager().ClearJournal();
    }
    template <class Data>
    void Fire(VCallback& callback, Data& data) {
        // The sender is filled in before the trigger, as the data objects here are built with a
        // null one.
        data.m_pSender = &callback;
        callback.TriggerCallbacks(&data);
    }
    GamePluginCallbacks& callbacks = GamePluginCallbacks::Callbacks();
    VGamePlugInListener_cl listener;
};

TEST_F(PlugInSound, DirectedSoundsPlayAtTheirPlace) {
    VDirectingOfEntityComponent directing;
    VDirectedSoundDataObject_cl sound(nullptr);
    sound.m_pszEventName = GameSoundSystem::kMainProject;
    sound.m_pszSecondText = "Effect/Hit";
    sound.m_vPosition = hkvVec3(1, 2, 3);
    sound.m_pDirecting = &directing;
    Fire(callbacks.OnPlayDirectedSound, sound);
    // ASSERT, not EXPECT: the next lines dereference the event.
    ASSERT_NE(directing.GetSoundEvent(), nullptr);
    EXPECT_STREQ(directing.GetSoundEvent()->GetName(), "Effect/Hit");
    EXPECT_TRUE(directing.GetSoundEvent()->GetPosition().isIdentical(hkvVec3(1, 2, 3)));

    // With the flag: the voice play.
    sound.m_byFlag = 1;
    sound.m_pszSecondText = "Voice/Npc";
    sound.m_vPosition = hkvVec3(4, 5, 6);
    Fire(callbacks.OnPlayDirectedSound, sound);
    // The same component now holds the voice, so the second play has replaced the first event.
    ASSERT_NE(directing.GetSoundEvent(), nullptr);
    EXPECT_STREQ(directing.GetSoundEvent()->GetName(), "Voice/Npc");
    EXPECT_TRUE(directing.GetSoundEvent()->GetPosition().isIdentical(hkvVec3(4, 5, 6)));

    // Missing texts are empty: nothing plays, nothing breaks.
    VDirectingOfEntityComponent other;
    VDirectedSoundDataObject_cl empty(nullptr);
    empty.m_pDirecting = &other;
    Fire(callbacks.OnPlayDirectedSound, empty);
    EXPECT_EQ(other.GetSoundEvent(), nullptr);
}

TEST_F(PlugInSound, StopByNameAndBgmChange) {
    // The volume -1 asks for the option volume. The stop request below carries only the event's
    // name.
    VFmodEvent* loop = GameSoundSystem::GetInstance().PlaySound(GameSoundSystem::kMainProject, "Effect/Loop", nullptr,
                                                                0, -1.0f, true, false);
    ASSERT_NE(loop, nullptr);
    VSoundEventDataObject_cl stop(nullptr);
    stop.m_pszEventName = "Effect/Loop";
    Fire(callbacks.OnStopSound, stop);
    EXPECT_FALSE(loop->IsPlaying());

    // With the master volume at 100 the BGM should start at 1.0 x 0.5 = 0.5.
    COptionManager::GetInstance().m_Sound.bgVolume = 50;
    VSoundEventDataObject_cl bgm(nullptr);
    bgm.m_pszEventName = "BGM/Town";
    Fire(callbacks.OnChangeBGM, bgm);
    VFmodEvent* music = GameSoundSystem::GetInstance().FindBGMEvent();
    ASSERT_NE(music, nullptr);
    EXPECT_STREQ(music->GetName(), "BGM/Town");
    EXPECT_FLOAT_EQ(music->GetProgramVolume(), 0.5f);
}

}  // namespace
