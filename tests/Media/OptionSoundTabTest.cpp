// The option window's sound channels over the sound kit's events: the master
// and category switches mute and unmute the playing events of their category,
// the volumes reach them as clamped factors, and the background music is
// muted, set and restarted (the situation track when one plays) by its own
// rules.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Manager/COptionManager.h"
#include "MediaTestSupport.h"
#include "Scene/CircumstancesHandler.h"
#include "Scene/GameWorldManager.h"
#include "Sound/VFmodManager.h"
#include "System/GameSoundSystem.h"
#include "UI/Dialog/System/OptionDialog_cl.h"

namespace option_sound_tab_test {
namespace {

using mediatest::MediaTest;
using Op = VFmodJournalEntry::Op;

// Drives the option window's sound setters while a music track and one event each for effects,
// voice and environment are playing, then reads the result from those events. The fixture starts
// the sounds with known options and clears the sound kit's journal, so each test sees only what
// its own calls caused. Mute state and volume are read from the events themselves, restarts and
// parameters from the journal, and stored values from the live options.
constexpr const char* kMain = GameSoundSystem::kMainProject;
GameSoundSystem& Sound() { return GameSoundSystem::GetInstance(); }
VFmodManager& Fmod() { return VFmodManager::GlobalManager(); }
CSoundOption& Live() { return COptionManager::GetInstance().m_Sound; }

// Lists event names in starting order since the journal was last cleared. An empty result
// therefore means that nothing was started or restarted in that time.
std::vector<std::string> Started() {
    std::vector<std::string> names;
    for (const VFmodJournalEntry& e : Fmod().GetJournal(Op::Start)) names.push_back(e.name);
    return names;
}

class OptionSoundTab : public MediaTest {
protected:
    // The base fixture runs first, as it creates the root and resets the options and sound
    // services. The main project is then written again with one more event before any sound is
    // started.
    void SetUp() override {
        MediaTest::SetUp();
        // The window's own sound with the project's events.
        WriteRootFile("Sounds/QM_Project.sndproj", std::string(mediatest::kMainProjectText) +
                                                       "event UI/Button/Window_Normal category=SFX length=1 params=Mat_Act\n");
        CSoundOption& s = Live();
        s.soundOn = s.effOn = s.voiceOn = s.envOn = s.bgOn = true;
        s.soundVolume = 100;
        s.effVolume = s.voiceVolume = s.envVolume = s.bgVolume = 50;
        ASSERT_TRUE(Sound().ChangeBGM("BGM/Town", -1.0f));
        effect = Sound().PlaySound3D(kMain, "Effect/Hit", {}, nullptr, 0, -1.0f, false);
        voice = Sound().PlaySound3D(kMain, "Voice/Npc", {}, nullptr, 0, -1.0f, false);
        env = Sound().PlaySound3D(kMain, "Env/Wind", {}, nullptr, 0, -1.0f, false);
        ASSERT_NE(effect, nullptr);
        ASSERT_NE(voice, nullptr);
        ASSERT_NE(env, nullptr);
        ASSERT_NE(Sound().FindBGMEvent(), nullptr);
        // Drops the starts made above, which would otherwise show up in Started() and break the
        // checks that no music was restarted.
        Fmod().ClearJournal();
    }
    void TearDown() override {
        MediaTest::TearDown();
    }
    // Looked up afresh on each call, because a restart may put a different event in place of the
    // old one. The pointers below stay fixed for the whole test.
    VFmodEvent* Bgm() const { return Sound().FindBGMEvent(); }

    OptionDialog_cl window;
    VFmodEvent* effect = nullptr;
    VFmodEvent* voice = nullptr;
    VFmodEvent* env = nullptr;
};

// The channel numbers are 0 for the master, 1 for effects, 2 for voice, 3 for environment and 4
// for background music.
TEST_F(OptionSoundTab, TheMasterSwitchMutesEveryCategoryAndACategorySwitchOnlyItsOwn) {
    window.SetSoundEnabled(0, false);
    EXPECT_TRUE(effect->IsMuted());
    EXPECT_TRUE(voice->IsMuted());
    EXPECT_TRUE(env->IsMuted());
    EXPECT_TRUE(Bgm()->IsMuted());
    // Master on with the effect switch off: effects stay muted.
    Live().effOn = false;
    // The effect switch was changed directly in the options, so no event has heard of it. Turning
    // the master on clears the mute of the effects as well, even though effOn is false.
    window.SetSoundEnabled(0, true);
    EXPECT_FALSE(voice->IsMuted());
    EXPECT_FALSE(env->IsMuted());
    EXPECT_FALSE(effect->IsMuted()) << "the master unmutes the category; its switch keeps the volume at 0";
    window.SetSoundEnabled(1, false);
    EXPECT_TRUE(effect->IsMuted());
    EXPECT_FALSE(voice->IsMuted());
    window.SetSoundEnabled(2, false);
    EXPECT_TRUE(voice->IsMuted());
    EXPECT_FALSE(env->IsMuted());
}

TEST_F(OptionSoundTab, MasterVolumeZeroMutesTheMusicAndStillSendsEffectVolumeZero) {
    window.SetSoundVolume(0, 0);
    EXPECT_TRUE(Bgm()->IsMuted());
    EXPECT_EQ(effect->GetProgramVolume(), 0.0f);
    EXPECT_EQ(voice->GetProgramVolume(), 0.0f);
    EXPECT_EQ(env->GetProgramVolume(), 0.0f);
    // Category volumes are still stored as 50 while the master is at 0, so raising the master to
    // 100 brings back the factor 50 / 100 = 0.5.
    window.SetSoundVolume(0, 100);
    EXPECT_FALSE(Bgm()->IsMuted());
    EXPECT_FLOAT_EQ(effect->GetProgramVolume(), 0.5f);
    EXPECT_FLOAT_EQ(Bgm()->GetProgramVolume(), 0.5f);
    window.SetSoundVolume(3, 20);
    EXPECT_FLOAT_EQ(env->GetProgramVolume(), 0.2f);
    EXPECT_FLOAT_EQ(effect->GetProgramVolume(), 0.5f) << "another category keeps its volume";
    // Out-of-range stored volumes give factors clamped to 0..1.
    window.SetSoundVolume(1, 400);
    // A stored 400 would give a factor of 4.0, which is limited to 1.
    EXPECT_EQ(effect->GetProgramVolume(), 1.0f);
    EXPECT_TRUE(Started().empty()) << "a volume slider never restarts the music";
}

TEST_F(OptionSoundTab, TheBackgroundSwitchRestartsTheSituationTrackWhenOnePlays) {
    GameWorldManager::GetInstance();  // owns the situation music
    window.SetSoundEnabled(4, false);
    EXPECT_TRUE(Bgm()->IsMuted());
    EXPECT_TRUE(Started().empty());
    // A situation track plays: switching on starts it again.
    ASSERT_NE(g_pCircumstancesHandler, nullptr);
    CircumstancesHandler& situation = *g_pCircumstancesHandler;
    // Names the normal track and the boss track; ChangeBossBGM then makes the second one the
    // situation track.
    situation.SetBossBGMInfo("BGM/Town", "BGM/Boss");
    situation.ChangeBossBGM();
    ASSERT_TRUE(situation.IsBossMusicActive());
    window.SetSoundEnabled(4, false);
    // Cleared between switching off and on, so the single expected start belongs to switching on.
    // It must be the boss track and not "BGM/Town".
    Fmod().ClearJournal();
    window.SetSoundEnabled(4, true);
    EXPECT_EQ(Started(), std::vector<std::string>{"BGM/Boss"});
    ASSERT_NE(Bgm(), nullptr);
    EXPECT_FALSE(Bgm()->IsMuted());
    // The handler is global and outlives the fixture, so the boss music is ended here and does not
    // reach later tests.
    situation.RestoreMazeBGM();
}

// Open remembers the options, and changes made afterwards are heard at once: 10 gives 0.1. Close
// must restore the stored values and also send them to the playing events, which is why both are
// checked.
TEST_F(OptionSoundTab, ClosingWithoutApplyLetsTheSoundSystemHearTheOpeningValuesAgain) {
    window.SetSoundVolume(1, 50);
    window.Open(nullptr);
    window.SetSoundVolume(1, 10);
    window.SetSoundEnabled(3, false);
    EXPECT_FLOAT_EQ(effect->GetProgramVolume(), 0.1f);
    EXPECT_TRUE(env->IsMuted());
    window.Close();
    EXPECT_EQ(Live().effVolume, 50);
    EXPECT_TRUE(Live().envOn);
    EXPECT_FLOAT_EQ(effect->GetProgramVolume(), 0.5f);
    EXPECT_FALSE(env->IsMuted());
}

// The mode travels as the "Mat_Act" parameter of the event that this fixture adds to the project.
// Opening sends 2 and closing sends 3, and the journal keeps that order.
TEST_F(OptionSoundTab, OpeningAndClosingPlayTheWindowSoundInModesTwoAndThree) {
    window.Open(nullptr);
    window.Close();
    std::vector<float> modes;
    for (const VFmodJournalEntry& e : Fmod().GetJournal(Op::Parameter))
        if (e.param == "Mat_Act") modes.push_back(e.value);
    EXPECT_EQ(modes, (std::vector<float>{2.0f, 3.0f}));
}

// Tries the values just outside each end of the range, -1 and 5. The empty journal shows that the
// calls did not reach the sound kit at all, beyond leaving the options equal to the copy.
TEST_F(OptionSoundTab, ChannelsOutsideZeroToFourChangeNothing) {
    const CSoundOption before = Live();
    window.SetSoundEnabled(5, false);
    window.SetSoundVolume(5, 0);
    window.SetSoundEnabled(-1, false);
    window.SetSoundVolume(-1, 0);
    EXPECT_FALSE(Live().IsChanged(&before));
    EXPECT_FALSE(effect->IsMuted());
    EXPECT_TRUE(Fmod().GetJournal().empty());
}

}  // namespace
}  // namespace option_sound_tab_test
