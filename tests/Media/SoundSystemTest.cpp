// The sound service observed on the sound kit's journal: volumes by category,
// ducking, focus muting, the BGM slot, the interactive music, the console
// actions and the device listener.
#include <gtest/gtest.h>

#include <cmath>
#include <thread>

#include "Camera/CLogicCamera_cl.h"
#include "Camera/CutSceneManager_cl.h"
#include "Engine/VAction.h"
#include "Engine/VInputCallbacks.h"
#include "Engine/VisError.h"
#include "Engine/VisMessage.h"
#include "Engine/VisProfiling.h"
#include "Engine/Vision.h"
#include "GameObject/MyPlayer/CMyPlayer.h"
#include "Support/LocalPlayer.h"
#include "GamePlugin/CDebugLog.h"
#include "GamePlugin/VDirectingOfEntityComponent.h"
#include "Manager/COptionManager.h"
#include "Media/MediaTestSupport.h"
#include "Scene/GameWorldManager.h"
#include "Scene/SceneManager.h"
#include "Scene/WorldResourceHandler.h"
#include "Script/VGameHelper.h"
#include "Sound/MMDeviceApi.h"
#include "Sound/VFmodManager.h"
#include "Support/PlayingCut.h"
#include "System/GameSoundSystem.h"
#include "System/General.h"
#include "System/LoadTimeObjects.h"
#include "Support/TableRows.h"
#include "Table/Rows/TB_VOICERING.h"
#include "Win32/Profile.h"

namespace sound_system_test {

namespace {

using mediatest::MediaTest;
using Op = VFmodJournalEntry::Op;

// Plays sounds through GameSoundSystem and checks the outcome on the events it returns, on the
// journal of VFmodManager and on the log. Time does not pass by itself: Advance moves the clock,
// Fmod().Update() lets events end, and Sound().Update() runs fades and delayed work, so a test
// must call the one whose effect it checks. Options, manager and service are shared singletons
// that the tests change directly. A volume of -1 asks for the option volume of the event's
// category, while 0 or more is taken as given.
constexpr const char* kMain = GameSoundSystem::kMainProject;

GameSoundSystem& Sound() { return GameSoundSystem::GetInstance(); }
VFmodManager& Fmod() { return VFmodManager::GlobalManager(); }
// Returns a reference into the option singleton, so a test's change is what the service reads
// next.
CSoundOption& Options() { return COptionManager::GetInstance().m_Sound; }

// Effect volume of the default options: 100 % x 80 %.
constexpr float kEffect = 0.8f;

class SoundTest : public MediaTest {
protected:
    // Starts an effect at its option volume. The result is null when the service refuses the
    // sound, which several tests use as their check.
    VFmodEvent* Loop(const char* name = "Effect/Loop") {
        return Sound().PlaySound(kMain, name, nullptr, 0, -1.0f, true, false);
    }
    // Hands the message straight to the engine's input callback, the way the service hears of
    // focus and size changes, so no window is needed.
    static void SendMessage(UINT message, WPARAM wParam) {
        VWindowsMessageDataObject data(&VInputCallbacks::OnPostTranslateMessage, nullptr, message, wParam, 0);
        VInputCallbacks::OnPostTranslateMessage.TriggerCallbacks(&data);
    }
};

// --- Volumes by category and option

TEST_F(SoundTest, OptionVolumesFollowBothSwitches) {
    auto& o = Options();
    COptionManager& m = COptionManager::GetInstance();
    EXPECT_FLOAT_EQ(m.GetEffectSoundVolume(), 0.8f);
    EXPECT_FLOAT_EQ(m.GetVoiceSoundVolume(), 1.0f);
    o.soundVolume = 50;
    // Master times category: 0.5 x 0.8 = 0.4.
    EXPECT_FLOAT_EQ(m.GetBGSoundVolume(), 0.4f);
    o.envOn = false;
    EXPECT_FLOAT_EQ(m.GetEnvSoundVolume(), 0.0f);
    o.soundOn = false;
    // The master switch wins over every category, even over the voice at 100 %.
    for (float v : {m.GetEffectSoundVolume(), m.GetVoiceSoundVolume(), m.GetBGSoundVolume()}) EXPECT_EQ(v, 0.0f);
}

TEST_F(SoundTest, SoundOptionGroupLoadsAndSavesItsKeys) {
    const std::string file = m_root / "GameCommonOption.ini";
    // Only two keys are written, so every other option has to come from its default.
    WritePrivateProfileStringA("Sound Option", "EFF SOUND VOL", "35", file.c_str());
    WritePrivateProfileStringA("Sound Option", "BG SOUND ON", "0", file.c_str());
    COptionManager& m = COptionManager::GetInstance();
    m.m_Sound.Load(COptionManager::kFileVersion, file.c_str());
    EXPECT_EQ(Options().effVolume, 35);
    EXPECT_FALSE(Options().bgOn);
    EXPECT_EQ(Options().voiceVolume, 100);  // missing keys take their defaults
    EXPECT_EQ(Options().muteWhenKillFocus, 1);
    Options().envVolume = 12;
    m.m_Sound.Save();  // into the common option file
    const std::string saved = COptionManager::GetCommonOptionPath();
    EXPECT_EQ(saved, m_root / "UserData/GameCommonOption.ini");
    // Goes through the whole key table, so an option that is loaded but not saved shows up as
    // "missing" under its own name.
    for (const auto& k : CSoundOption::Keys()) {
        char text[16];
        GetPrivateProfileStringA("Sound Option", k.ini, "missing", text, sizeof(text), saved.c_str());
        EXPECT_STRNE(text, "missing") << k.ini;
    }
    EXPECT_EQ(GetPrivateProfileIntA("Sound Option", "ENV SOUND VOL", 0, saved.c_str()), 12u);
}

TEST_F(SoundTest, SoundOnOffSilencesEverything) {
    Options().soundOn = false;
    // With the sound off, a 2-D sound is refused, while a 3-D sound starts at volume 0 and the BGM
    // starts muted. The last two exist and can become audible later.
    EXPECT_EQ(Sound().PlaySound(kMain, "UI/Button/Click", nullptr, 0, -1.0f, true, false), nullptr);
    VFmodEvent* hit = Sound().PlaySound3D(kMain, "Effect/Hit", {1, 2, 3}, nullptr, 0, -1.0f, false);
    ASSERT_NE(hit, nullptr);
    EXPECT_TRUE(hit->IsPlaying());
    EXPECT_EQ(hit->GetProgramVolume(), 0.0f);
    ASSERT_TRUE(Sound().ChangeBGM("BGM/Town", -1.0f));
    EXPECT_TRUE(Sound().FindBGMEvent()->IsMuted());
}

struct CountryCase {
    int language;
    float country;
};
class CountryTest : public SoundTest, public ::testing::WithParamInterface<CountryCase> {};
TEST_P(CountryTest, LanguageIndexGivesTheCountryValue) {
    // The language is set before RegisterCallbacks, and the manager's country value is read right
    // after it. A voice started later must carry the same value in its "Country" parameter.
    CGeneral::GetInstance().m_iLanguageIndex = GetParam().language;
    Sound().RegisterCallbacks();
    EXPECT_EQ(Fmod().GetCountryValue(), GetParam().country);
    VFmodEvent* voice = Sound().PlayVoiceAt(kMain, "Voice/Npc", {}, -1.0f);
    ASSERT_NE(voice, nullptr);
    float value = 0;
    voice->GetParameter("Country")->getValue(&value);
    EXPECT_EQ(value, GetParam().country);
}
// Languages 2 and 3 share the value 3, and 4 and 9 share the value 4. Indexes outside the range,
// such as 10 and -1, fall back to 1, the value of language 0.
INSTANTIATE_TEST_SUITE_P(Languages, CountryTest,
                         ::testing::Values(CountryCase{0, 1.0f}, CountryCase{1, 2.0f}, CountryCase{2, 3.0f},
                                           CountryCase{3, 3.0f}, CountryCase{4, 4.0f}, CountryCase{9, 4.0f},
                                           CountryCase{10, 1.0f}, CountryCase{-1, 1.0f}));

struct CategoryCase {
    const char* event;
    int category;
    float volume;  // with voice 100 %, effect 80 %, environment 80 %, BGM 80 %
};
// Checks that the volume follows the event's category and not its path: Effect/Hit_Vox has the
// voice category 3 and plays at 1.0, while Effect/Hit beside it plays at 0.8. An event without a
// category gets 0 and the effect volume.
class CategoryTest : public SoundTest, public ::testing::WithParamInterface<CategoryCase> {};
TEST_P(CategoryTest, EventCategoryChoosesItsVolume) {
    VFmodEvent* e = Sound().PlaySound3D(kMain, GetParam().event, {}, nullptr, 0, -1.0f, false);
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(Sound().GetEventCategory(e), GetParam().category);
    EXPECT_FLOAT_EQ(e->GetProgramVolume(), GetParam().volume);
}
INSTANTIATE_TEST_SUITE_P(Categories, CategoryTest,
                         ::testing::Values(CategoryCase{"Effect/Hit_Vox", 3, 1.0f}, CategoryCase{"Effect/Hit", 5, kEffect},
                                           CategoryCase{"Effect/Step", 4, kEffect}, CategoryCase{"Env/Wind", 6, 0.8f},
                                           CategoryCase{"Voice/Npc", 3, 1.0f}, CategoryCase{"Plain/NoCategory", 0, kEffect},
                                           CategoryCase{"BGM/Town", 8, 0.8f}));

TEST_F(SoundTest, CategoryIsReadFromTheKitOnceAndAFailedReadIsReported) {
    VFmodEvent* e = Loop();
    // Counted after the loop has started, so its own first read is included. Five more queries and
    // a change of the duck mode, which sets volumes anew, must not read again.
    const int reads = Fmod().GetCategoryReadCount();
    for (int i = 0; i < 5; ++i) Sound().GetEventCategory(e);
    Sound().SetDuckMode(GameSoundSystem::eDuck_CinemaTalk);
    EXPECT_EQ(Fmod().GetCategoryReadCount(), reads);

    Fmod().SetCategoryInfoFailing(true);
    VFmodEvent* other = Sound().PlaySound3D(kMain, "Effect/Hit", {}, nullptr, 0, -1.0f, false);
    EXPECT_EQ(Sound().GetEventCategory(other), 0);
    // One line for the play and the query together: a failed read is not repeated for the same
    // event.
    EXPECT_EQ(LogLinesWith("Fmod Error").size(), 1u);
    EXPECT_NE(LogLinesWith("GameSoundSystem in line 1922:").size(), 0u);
}

// --- Refusals and fallbacks

TEST_F(SoundTest, CinemaTalkModeCapsNewSoundsAtThirtyPlayingEvents) {
    ASSERT_NE(Sound().PlaySound3D(kMain, "Cinema/Talk", {}, nullptr, 0, -1.0f, false), nullptr);
    // Playing the talk is enough to enter the mode. It counts towards the limit itself: one talk
    // and 28 loops make 29, the next loop makes 30, and the one after that is refused.
    EXPECT_EQ(Sound().GetDuckMode(), GameSoundSystem::eDuck_CinemaTalk);
    while (Sound().GetPlayingEventCount() < 29) ASSERT_NE(Loop(), nullptr);
    EXPECT_NE(Loop(), nullptr);  // 29 playing: plays
    EXPECT_EQ(Sound().GetPlayingEventCount(), 30u);
    EXPECT_EQ(Loop(), nullptr);  // 30 playing: refused
    EXPECT_EQ(Sound().PlaySound3D(kMain, "Effect/Hit", {}, nullptr, 0, -1.0f, false), nullptr);
    EXPECT_NE(Sound().PlayVoiceAt(kMain, "Voice/Npc", {}, -1.0f), nullptr);  // voices are not capped
}

TEST_F(SoundTest, BlockPlayRefusesEffectsButNotVoices) {
    // The block covers effects and object events. Voices and the BGM pass it.
    Sound().m_iBlockPlay = 1;
    EXPECT_EQ(Loop(), nullptr);
    EXPECT_EQ(Sound().PlayObjectEvent(kMain, "Effect/Step", 1, {}, -1.0f), nullptr);
    EXPECT_NE(Sound().PlayVoiceAt(kMain, "Voice/Npc", {}, -1.0f), nullptr);
    EXPECT_TRUE(Sound().ChangeBGM("BGM/Town", -1.0f));
}

TEST_F(SoundTest, ProjectsFallBackInOrder) {
    // A one-character project goes straight to the fallbacks.
    VFmodEvent* e = Sound().CreateGameEvent("X", "Mob/Roar", 4, false);
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->GetProject(), GameSoundSystem::kMobProject);
    const auto failed = Fmod().GetJournal(Op::CreateEventFailed);
    // If "X" had been tried as a project there would be two failures, one for it and one for the
    // main project.
    EXPECT_EQ(failed.size(), 1u);  // only the main project was tried before
    EXPECT_EQ(failed[0].param, kMain);
    // With the dialog fallback: the district dialog project (no world).
    e = Sound().CreateGameEvent("", "Dialog/Hello", 4, true);
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->GetProject(), GameSoundSystem::kDistrictDialogProject);
    // Null once every project has been tried without a match.
    EXPECT_EQ(Sound().CreateGameEvent(kMain, "Unknown/Event", 4, false), nullptr);
    // PlaySound tries the dialog fallback once more.
    EXPECT_NE(Sound().PlaySound("Sounds/Nothing", "Dialog/Hello", nullptr, 0, -1.0f, true, false), nullptr);
}

TEST_F(SoundTest, ZeroVolumeRules) {
    // An explicit volume of 0 refuses 2-D sounds, object events and waves, but 3-D sounds and
    // voices still start, silently.
    EXPECT_EQ(Sound().PlaySound(kMain, "UI/Button/Click", nullptr, 0, 0.0f, true, false), nullptr);
    EXPECT_EQ(Sound().PlayObjectEvent(kMain, "Effect/Step", 1, {}, 0.0f), nullptr);
    EXPECT_EQ(Sound().PlayWave("Sounds/Ping.wav", 0.0f), nullptr);
    EXPECT_NE(Sound().PlaySound3D(kMain, "Effect/Hit", {}, nullptr, 0, 0.0f, false), nullptr);
    EXPECT_NE(Sound().PlayVoiceAt(kMain, "Voice/Npc", {}, 0.0f), nullptr);
    EXPECT_EQ(Sound().PlayVoiceOnPlayer(kMain, "Voice/Npc", -1.0f), nullptr);  // no local player
}

TEST_F(SoundTest, AVoiceRingPlaysItsSoundEventOnTheLocalPlayer) {
    TB_VOICERING ring{};
    ring.key = 70;
    // The table holds a wide string, yet the event is found under the same name as a narrow key.
    ring.soundEvent = L"Voice/Npc";
    qmtest::LoadTableRows<TB_VOICERING>({ring});
    qmtest::ScopedLocalPlayer player;
    player->PlayVoiceRing(71);  // no row: nothing
    // Checked before key 70 is played, so an event found here could only come from the unknown key
    // 71.
    EXPECT_EQ(Sound().FindEventByKey("Voice/Npc"), nullptr);
    player->PlayVoiceRing(70);
    VFmodEvent* voice = Sound().FindEventByKey("Voice/Npc");
    ASSERT_NE(voice, nullptr);
    EXPECT_EQ(voice->GetParent(), player.get());
    EXPECT_TRUE(voice->IsPlaying());
    // The table manager is global; the row must not stay behind for later tests.
    g_TableManager.Release();
}

// --- Placement and parameters

TEST_F(SoundTest, TheJournalFileGetsEveryCallAsALine) {
    qmtest::TempDir dir;
    const std::string path = dir / "SoundJournal.txt";
    ASSERT_TRUE(Fmod().SetJournalFile(path.c_str()));
    ASSERT_NE(Sound().PlaySound(kMain, "UI/Button/Click", "Mat_Act", 3.0f, -1.0f, true, true), nullptr);
    // The failed play is wanted here: it must leave a CreateEventFailed line.
    EXPECT_EQ(Sound().PlaySound(kMain, "UI/Button/Nothing", "Mat_Act", 2.0f, -1.0f, true, true), nullptr);
    // Null closes the journal file, so the play below must not reach it and the text can be read
    // back complete.
    ASSERT_TRUE(Fmod().SetJournalFile(nullptr));
    Sound().PlaySound(kMain, "UI/Button/Click", "Mat_Act", 4.0f, -1.0f, true, true);
    const std::string text = qmtest::ReadFile(dir / "SoundJournal.txt");
    // The blanks around the words are part of the match: " CreateEvent " cannot be satisfied by a
    // CreateEventFailed line.
    EXPECT_NE(text.find(" CreateEvent UI/Button/Click "), std::string::npos) << text;
    EXPECT_NE(text.find(" Parameter UI/Button/Click Mat_Act 3 "), std::string::npos) << text;
    EXPECT_NE(text.find(" Start UI/Button/Click "), std::string::npos) << text;
    EXPECT_NE(text.find(" CreateEventFailed UI/Button/Nothing "), std::string::npos) << text;
    EXPECT_EQ(text.find("Mat_Act 4"), std::string::npos) << "nothing written once the file is closed";
    // A place that cannot be written.
    EXPECT_FALSE(Fmod().SetJournalFile((dir / "missing/SoundJournal.txt").c_str()));
    EXPECT_STREQ(VFmodManager::GetOpName(Op::MusicReset), "MusicReset");
}

TEST_F(SoundTest, TwoDimensionalSoundsFollowThePlayerOrTheListenerOrTheCamera) {
    g_spMainCamera = new CLogicCamera_cl();
    g_spMainCamera->SetPosition({5, 5, 5});
    VFmodEvent* e = Sound().PlaySound(kMain, "UI/Button/Click", "Mat_Act", 3.0f, -1.0f, false, false);
    ASSERT_NE(e, nullptr);
    // There is no local player yet, so the camera is the parent.
    EXPECT_EQ(e->GetParent(), g_spMainCamera.GetPtr());
    EXPECT_EQ(e->GetCreationFlags(), 0x14);
    EXPECT_EQ(std::string(e->GetObjectKey()), "UI/Button/Click");
    float act = 0;
    e->GetParameter("Mat_Act")->getValue(&act);
    EXPECT_EQ(act, 3.0f);

    qmtest::ScopedLocalPlayer player;
    player->SetPosition({1, 2, 3});
    e = Sound().PlaySound(kMain, "UI/Button/Click", nullptr, 0, -1.0f, true, false);
    EXPECT_EQ(e->GetParent(), player.get());
    EXPECT_EQ(e->GetPosition(), (hkvVec3{1, 2, 3}));
    player->SetPosition({4, 4, 4});
    // The event was not touched in between; it moves because its parent moved.
    EXPECT_EQ(e->GetPosition(), (hkvVec3{4, 4, 4}));
    // Only the last argument differs from the call before: it picks the camera even though a
    // player exists.
    e = Sound().PlaySound(kMain, "UI/Button/Click", nullptr, 0, -1.0f, true, true);
    EXPECT_EQ(e->GetParent(), g_spMainCamera.GetPtr());

    // The distance parameter of positioned sounds; a failed set is warned.
    Fmod().SetParameterFailing("Mat_Floor", true);
    VFmodEvent* step = Sound().PlayObjectEvent(kMain, "Effect/Step", 2, {4, 4, 10}, -1.0f);
    ASSERT_NE(step, nullptr);
    float distance = 0;
    step->GetParameter("(distance)")->getValue(&distance);
    // The player stands at (4,4,4) and the step is at (4,4,10), so the distance is 6. From the
    // camera at (5,5,5) it would be about 5.2.
    EXPECT_FLOAT_EQ(distance, 6.0f);
    ASSERT_EQ(VisError_cl::Journal().size(), 1u);
    // The failed floor parameter only gives a warning with the material 2 and the kit's result 37;
    // the step plays all the same.
    EXPECT_EQ(VisError_cl::Journal()[0].text, "pEventObj->GetParameter(Material:2) = 37");
    EXPECT_TRUE(step->IsPlaying());
    VFmodEvent* armor = Sound().PlayObjectEvent(kMain, "Effect/Armor", 7, {}, -1.0f);
    float material = 0;
    // The material goes to the parameter the event has: Mat_Floor for the step, Mat_Armor here.
    armor->GetParameter("Mat_Armor")->getValue(&material);
    EXPECT_EQ(material, 7.0f);

    VFmodEvent* carried = Sound().PlayVoiceOnPlayer(kMain, "Voice/Npc", -1.0f);
    ASSERT_NE(carried, nullptr);
    EXPECT_EQ(carried->GetParent(), player.get());
    // The events are attached to the camera and the player, so they are dropped while both still
    // exist.
    Fmod().Events().Clear();
    g_spMainCamera = nullptr;
}

TEST_F(SoundTest, ListenerIsThePlayersAnchorOrThePlayer) {
    qmtest::ScopedLocalPlayer player;
    Sound().AttachListenerToPlayer();
    EXPECT_EQ(Fmod().GetListenerObject(), player.get());
    VSmartPtr<VisObject3D_cl> anchor = new VisObject3D_cl();
    player->SetListenerAnchor(anchor.GetPtr());
    // The listener does not follow a new anchor by itself; it has to be attached again.
    Sound().AttachListenerToPlayer();
    EXPECT_EQ(Fmod().GetListenerObject(), anchor.GetPtr());
    Sound().DetachListener();
    EXPECT_EQ(Fmod().GetListenerObject(), nullptr);
}

TEST_F(SoundTest, PlayWavePlaysASoundObjectThatDetachesAtItsEnd) {
    VFmodSoundObject* wave = Sound().PlayWave("Sounds/Ping.wav", -1.0f);
    ASSERT_NE(wave, nullptr);
    EXPECT_FLOAT_EQ(wave->GetVolume(), kEffect);
    EXPECT_EQ(wave->GetFadeNear(), 50.0f);
    EXPECT_EQ(wave->GetFadeFar(), 1000.0f);
    EXPECT_EQ(wave->GetConeInner(), -1.0f);
    EXPECT_EQ(wave->GetObjectFlags(), 3);
    VSmartPtr<VisObject3D_cl> parent = new VisObject3D_cl();
    wave->AttachToParent(parent.GetPtr());
    // The clock passes the sound's length, but the end is only noticed in Update. The instance is
    // gone after that, so `wave` must not be used any more.
    Advance(VFmodSoundObject::kNominalLength);
    Fmod().Update();
    EXPECT_EQ(Fmod().GetJournal(Op::SoundEnded).size(), 1u);
    EXPECT_EQ(Fmod().GetSoundInstanceCount(), 0);  // released by the kit
    // A file that does not exist gives null, whatever the volume.
    EXPECT_EQ(Sound().PlayWave("Sounds/Missing.wav", 1.0f), nullptr);
}

// --- Ducking

TEST_F(SoundTest, CutsceneSilencesEffectsAtOnceAndRestoresThemOverOneSecond) {
    CutSceneManager_cl cutscenes;
    g_pCutSceneManager = &cutscenes;
    VFmodEvent* effect = Loop();
    VFmodEvent* talk = Sound().PlaySound3D(kMain, "Cinema/Talk", {}, nullptr, 0, -1.0f, false);
    // Starting the talk has switched the mode to cinema talk; this puts it back to normal so that
    // the cutscene makes the change.
    Sound().SetDuckMode(0);
    qmtest::StartTestCut(cutscenes);
    // Returns true because the mode has changed.
    EXPECT_TRUE(Sound().UpdateDuckMode());
    EXPECT_EQ(effect->GetProgramVolume(), 0.0f);
    EXPECT_FLOAT_EQ(talk->GetProgramVolume(), 0.75f);  // cinema talk keeps 75 % of the voice volume
    cutscenes.Clear();
    // Both causes of ducking have to go, the cut and the talk, before the mode falls back to 0.
    talk->Stop(true);
    EXPECT_EQ(Sound().GetDuckMode(), 0);
    // The previous mode is kept while the fade back runs, as the rise from silence depends on it.
    // It returns to 0 once the second is over.
    EXPECT_EQ(Sound().GetPrevDuckMode(), GameSoundSystem::eDuck_Cinematic);
    // Four updates of 0.25 s lift the effect to 0.2, 0.4, 0.6 and 0.8.
    for (float expected : {0.25f, 0.5f, 0.75f, 1.0f}) {
        Sound().Update(0.25f);
        EXPECT_NEAR(effect->GetProgramVolume(), kEffect * expected, 1e-5f);
    }
    EXPECT_EQ(Sound().GetPrevDuckMode(), 0);
    g_pCutSceneManager = nullptr;
}

TEST_F(SoundTest, CinemaTalkLowersOthersToAQuarterInOneSecondAndBack) {
    VFmodEvent* effect = Loop();
    VFmodEvent* talk = Sound().PlaySound3D(kMain, "Cinema/Talk", {}, nullptr, 0, -1.0f, false);
    EXPECT_EQ(Sound().GetDuckMode(), GameSoundSystem::eDuck_CinemaTalk);
    EXPECT_FLOAT_EQ(talk->GetProgramVolume(), 1.0f);
    // The talk does not lower the others at once; the fade starts with the next update.
    EXPECT_FLOAT_EQ(effect->GetProgramVolume(), kEffect);
    // The factor falls from 1 to 0.25 in one second, so by 0.75 x 0.25 = 0.1875 per step: 0.8125,
    // 0.625, 0.4375, 0.25. With the effect volume 0.8 that gives 0.65, 0.5, 0.35 and 0.2.
    for (float expected : {0.8125f, 0.625f, 0.4375f, 0.25f}) {
        Sound().Update(0.25f);
        EXPECT_NEAR(effect->GetProgramVolume(), kEffect * expected, 1e-5f);
    }
    Sound().Update(0.25f);  // stays at a quarter
    EXPECT_NEAR(effect->GetProgramVolume(), kEffect * 0.25f, 1e-5f);
    Advance(4.0f);  // the talk ends
    Fmod().Update();
    EXPECT_EQ(Sound().GetDuckMode(), 0);
    // The end of the talk changes only the mode. The volume stays at a quarter until updates raise
    // it by the same steps.
    EXPECT_NEAR(effect->GetProgramVolume(), kEffect * 0.25f, 1e-5f);
    for (float expected : {0.4375f, 0.625f, 0.8125f, 1.0f}) {
        Sound().Update(0.25f);
        EXPECT_NEAR(effect->GetProgramVolume(), kEffect * expected, 1e-5f);
    }
}

TEST_F(SoundTest, CinematicEventDucksLikeACutscene) {
    VFmodEvent* effect = Loop();
    Sound().PlaySound3D(kMain, "Cinema/Scene", {}, nullptr, 0, -1.0f, false);
    EXPECT_EQ(Sound().GetDuckMode(), GameSoundSystem::eDuck_Cinematic);
    // The event's category alone brings the cinematic mode, without a cutscene, and silences the
    // others at once instead of fading them.
    EXPECT_EQ(effect->GetProgramVolume(), 0.0f);
}

// --- Focus and minimise

struct FocusCase {
    const char* name;
    // With 0 the loss of focus mutes everything; with 1 the sound goes on.
    int muteWhenKillFocus;
    UINT lose;
    WPARAM loseParam;
    UINT regain;
    WPARAM regainParam;
    bool mutes;
};
class FocusTest : public SoundTest, public ::testing::WithParamInterface<FocusCase> {};
TEST_P(FocusTest, InactiveWindowMutesEverything) {
    const FocusCase& c = GetParam();
    Options().muteWhenKillFocus = c.muteWhenKillFocus;
    ASSERT_TRUE(Sound().ChangeBGM("BGM/Town", -1.0f));
    SendMessage(c.lose, c.loseParam);
    // The kit's mute and the service's own flag must agree, both after the loss and after the
    // return.
    EXPECT_EQ(Fmod().IsMutedAll(), c.mutes);
    EXPECT_EQ(Sound().IsFocusMuted(), c.mutes);
    EXPECT_TRUE(Options().soundOn);  // the user's switch is never touched
    SendMessage(c.regain, c.regainParam);
    EXPECT_FALSE(Fmod().IsMutedAll());
    EXPECT_FALSE(Sound().IsFocusMuted());
}
// Each row gives the message that takes the window away and the one that brings it back.
// Maximising uses the same WM_SIZE as minimising, so the service has to look at the parameter.
INSTANTIATE_TEST_SUITE_P(
    Messages, FocusTest,
    ::testing::Values(FocusCase{"ActivateApp", 0, WM_ACTIVATEAPP, 0, WM_ACTIVATEAPP, 1, true},
                      FocusCase{"ActivateAppOptionOn", 1, WM_ACTIVATEAPP, 0, WM_ACTIVATEAPP, 1, false},
                      FocusCase{"MinimiseRestore", 0, WM_SIZE, SIZE_MINIMIZED, WM_SIZE, SIZE_RESTORED, true},
                      FocusCase{"MaximiseChangesNothing", 0, WM_SIZE, SIZE_MAXIMIZED, WM_SIZE, SIZE_RESTORED, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SoundTest, BGMChangedWhileInactiveStartsAgainOnReturn) {
    Options().muteWhenKillFocus = 0;
    ASSERT_TRUE(Sound().ChangeBGM("BGM/Town", -1.0f));
    SendMessage(WM_ACTIVATEAPP, 0);
    EXPECT_EQ(Loop(), nullptr);  // option volumes read 0 while inactive
    VFmodEvent* effect = Sound().PlaySound3D(kMain, "Effect/Loop", {}, nullptr, 0, -1.0f, false);
    ASSERT_NE(effect, nullptr);
    EXPECT_EQ(effect->GetProgramVolume(), 0.0f);  // started silent
    // A BGM change is accepted while inactive, but the new music starts muted.
    ASSERT_TRUE(Sound().ChangeBGM("BGM/Boss", -1.0f));
    EXPECT_TRUE(Sound().FindBGMEvent()->IsMuted());

    // Options saved while inactive keep the user's choice.
    COptionManager::GetInstance().SaveOptionGroup(eOptionGroup_Sound);
    const std::string file = COptionManager::GetCommonOptionPath();
    // The default 7 is neither on nor off, so a key that was never written fails here too.
    EXPECT_EQ(GetPrivateProfileIntA("Sound Option", "SOUND ON", 7, file.c_str()), 1u);

    // The world's music differs from the BGM/Boss in the slot, which shows that the return takes
    // the name from the world and not from the slot.
    GameWorldManager::GetInstance().SetCurrentWorld(7, L"BGM/Town");
    Fmod().ClearJournal();
    SendMessage(WM_ACTIVATEAPP, 1);
    EXPECT_FLOAT_EQ(effect->GetProgramVolume(), kEffect);
    VFmodEvent* bgm = Sound().FindBGMEvent();
    ASSERT_NE(bgm, nullptr);
    EXPECT_STREQ(bgm->GetName(), "BGM/Town");  // the world's music again
    EXPECT_FALSE(bgm->IsMuted());
    // One start only, the BGM's. The silent effect kept playing and merely got its volume back.
    EXPECT_EQ(Fmod().GetJournal(Op::Start).size(), 1u);
    GameWorldManager::GetInstance().SetCurrentWorld(0, nullptr);
}

// --- BGM slot and music

TEST_F(SoundTest, StopBGMOnlyForItsNameOrNull) {
    ASSERT_TRUE(Sound().ChangeBGM("BGM/Town", -1.0f));
    // Another name leaves the current BGM alone; null stops whichever is in the slot and empties
    // it.
    Sound().StopBGM("BGM/Boss");
    ASSERT_NE(Sound().FindBGMEvent(), nullptr);
    EXPECT_TRUE(Sound().FindBGMEvent()->IsPlaying());
    Sound().StopBGM(nullptr);
    EXPECT_EQ(Sound().FindBGMEvent(), nullptr);
    // A single line also shows that the call with the wrong name logged no stop.
    EXPECT_EQ(LogLinesWith("FMOD BGM : BGM/Town Sound Event is stop.").size(), 1u);
}

TEST_F(SoundTest, ChangeBGMKeepsOneBGMEventAndLogsTheSwitch) {
    ASSERT_TRUE(Sound().ChangeBGM("BGM/Town", -1.0f));
    ASSERT_TRUE(Sound().ChangeBGM("BGM/Boss", -1.0f));
    int keyed = 0;
    // Counts the events that carry the key "BGM"; each match adds 1. Two were started, but only
    // the newer may still hold the key.
    for (int i = 0; i < Fmod().Events().Count(); ++i) keyed += Fmod().Events().GetAt(i)->HasObjectKey("BGM");
    EXPECT_EQ(keyed, 1);
    EXPECT_EQ(Sound().GetBGMName(), "BGM/Boss");
    const auto created = Fmod().GetJournal(Op::CreateEvent);
    EXPECT_EQ(created.back().flags, 0x75);
    const auto stops = Fmod().GetJournal(Op::Stop);
    ASSERT_EQ(stops.size(), 1u);
    EXPECT_EQ(stops[0].flags, 0);  // not immediate
    // A name the kit does not know returns false with a warning, and the current BGM keeps its
    // place.
    EXPECT_FALSE(Sound().ChangeBGM("BGM/Unknown", -1.0f));
    EXPECT_EQ(LogLinesWith("FMOD Warning : BGM/Unknown Sound Event is not Group.").size(), 1u);
    EXPECT_EQ(Sound().GetBGMName(), "BGM/Boss");
}

TEST_F(SoundTest, ResumeBGMRestartsOrRecreatesTheBGM) {
    ASSERT_TRUE(Sound().StartBGM("BGM/Town", -1.0f, false));
    VFmodEvent* bgm = Sound().FindBGMEvent();
    // The result tells whether the BGM was already playing, not whether it plays now: the two
    // calls below return false although each of them gets the music going again.
    EXPECT_TRUE(Sound().ResumeBGM());
    bgm->Stop(true);
    EXPECT_FALSE(Sound().ResumeBGM());
    // The stopped event is started again itself. After StopBGM the slot is empty, so ResumeBGM has
    // to create a new event instead.
    EXPECT_TRUE(bgm->IsPlaying());
    Sound().StopBGM(nullptr);
    EXPECT_FALSE(Sound().ResumeBGM());
    ASSERT_NE(Sound().FindBGMEvent(), nullptr);
    EXPECT_EQ(Fmod().GetJournal(Op::CreateEvent).back().flags, 0x74);
}

// The script helper's background-music switch mutes and unmutes the BGM.
TEST_F(SoundTest, TheScriptHelperMutesTheBGM) {
    ASSERT_TRUE(Sound().ChangeBGM("BGM/Town", -1.0f));
    VFmodEvent* bgm = Sound().FindBGMEvent();
    ASSERT_NE(bgm, nullptr);
    VGameHelper::GetInstance().SetMuteBGSound(true);
    EXPECT_TRUE(bgm->IsMuted());
    VGameHelper::GetInstance().SetMuteBGSound(false);
    EXPECT_FALSE(bgm->IsMuted());
}

TEST_F(SoundTest, MusicCueStopsTheBGMButKeepsIt) {
    ASSERT_TRUE(Sound().ChangeBGM("BGM/Town", -1.0f));
    Sound().PlayMusicCue("District6_Cue");
    VFmodEvent* bgm = Sound().FindBGMEvent();
    ASSERT_NE(bgm, nullptr);
    // The cue takes over from the BGM, but its event stays in the slot, stopped.
    EXPECT_FALSE(bgm->IsPlaying());
    EXPECT_EQ(Fmod().GetJournal(Op::Stop).back().flags, 1);  // immediate
    EXPECT_EQ(Fmod().GetJournal(Op::MusicBegin).size(), 1u);
    // The interactive music uses the BGM option volume, 1.0 x 0.8.
    EXPECT_FLOAT_EQ(Fmod().GetJournal(Op::MusicVolume).back().volume, 0.8f);
    Sound().SetMusicParameter("District6_Parameters", 0.0f);
    EXPECT_EQ(Fmod().GetJournal(Op::MusicParameter).size(), 1u);
    Sound().SetMuteBGM(true);
    // Muting the BGM reaches the interactive music as well as the event in the slot.
    EXPECT_TRUE(Fmod().GetMusicSystemIfAny()->IsMuted());

    Fmod().ClearJournal();
    Sound().PlayMusicCue(nullptr);  // only releases the music
    EXPECT_EQ(Fmod().GetJournal(Op::MusicEnd).size(), 1u);
    EXPECT_EQ(Fmod().GetJournal(Op::MusicReset).size(), 1u);
    // Releasing the music must not touch the BGM event, so the cleared journal shows no stop.
    EXPECT_EQ(Fmod().GetJournal(Op::Stop).size(), 0u);
    EXPECT_EQ(Fmod().GetMusicSystemIfAny()->GetLivePromptCount(), 0);
}

TEST_F(SoundTest, SectorParameterAndItsWarning) {
    ASSERT_TRUE(Sound().ChangeBGM("BGM/Town", -1.0f));
    Sound().SetBGMSectorParameter(3);
    float sector = 0;
    Sound().FindBGMEvent()->GetParameter("sector")->getValue(&sector);
    EXPECT_EQ(sector, 3.0f);
    // From here on the kit refuses the parameter. The service must report that with the name, the
    // value and the result 37.
    Fmod().SetParameterFailing("sector", true);
    Sound().SetBGMSectorParameter(4);
    ASSERT_EQ(VisError_cl::Journal().size(), 1u);
    EXPECT_EQ(VisError_cl::Journal()[0].text, "pEventObj->GetParameter(Arg0:sector / Arg1:4.000000) = 37");
}

TEST_F(SoundTest, PendingBGMVolumeIsAppliedOnce) {
    ASSERT_TRUE(Sound().ChangeBGM("BGM/Town", -1.0f));
    // The first update applies the volume although the stamp lies a second ahead, and then sets
    // the stamp to -1.
    Sound().SetPendingBGMVolume(0.2f, Now() + 1.0f);
    Sound().Update(0.016f);
    EXPECT_FLOAT_EQ(Sound().FindBGMEvent()->GetProgramVolume(), 0.2f);
    EXPECT_EQ(Sound().GetPendingBGMStamp(), -1.0f);
    // A different volume set by hand must survive the next update; a pending value still held
    // would bring back 0.2.
    Sound().FindBGMEvent()->SetProgramVolume(0.5f);
    Sound().Update(0.016f);
    EXPECT_FLOAT_EQ(Sound().FindBGMEvent()->GetProgramVolume(), 0.5f);
}

// --- Console actions

TEST_F(SoundTest, ConsoleActionsChangeTheOptionsInMemory) {
    RunLoadTimeRegistrations();  // the actions are registered while the program loads
    VActionManager& actions = Vision::GetActionManager();
    // The master is set low on purpose: the console volume of 50 must give 0.5 on the BGM, not 0.2
    // x 0.5 = 0.1.
    Options().soundVolume = 20;
    ASSERT_TRUE(Sound().ChangeBGM("BGM/Town", -1.0f));
    // Without a number the action fails and leaves the option as it was.
    EXPECT_FALSE(actions.Execute("BSoundVolume"));
    EXPECT_EQ(Options().bgVolume, 80);
    EXPECT_TRUE(actions.Execute("BSoundVolume 50"));
    EXPECT_EQ(Options().bgVolume, 50);
    EXPECT_FLOAT_EQ(Sound().FindBGMEvent()->GetProgramVolume(), 0.5f);  // whatever the master volume
    EXPECT_FALSE(actions.Execute("EventSoundVolume"));
    EXPECT_TRUE(actions.Execute("EventSoundVolume 30"));
    // EventSoundVolume changes the master volume, and OperationSoundVolume below changes the
    // effect volume.
    EXPECT_EQ(Options().soundVolume, 30);
    EXPECT_TRUE(actions.Execute("OperationSoundVolume 40"));
    EXPECT_EQ(Options().effVolume, 40);
    EXPECT_TRUE(actions.Execute("SoundList"));
    EXPECT_TRUE(Sound().IsShowingSoundList());
}

TEST_F(SoundTest, SoundListOverlayLines) {
    ASSERT_TRUE(Sound().ChangeBGM("BGM/Town", -1.0f));
    // Puts the BGM at 1500 ms, while the hit started afterwards stands at 0 of 1000.
    Advance(1.5f);
    Sound().PlaySound3D(kMain, "Effect/Hit", {1, 2, 3}, nullptr, 0, -1.0f, false);
    Sound().ToggleSoundList();
    // The lines are printed by Update, so a step of 0 s is enough to get them without moving any
    // fade.
    Sound().Update(0.0f);
    const auto printed = VisMessage_cl::GetPrinted();
    ASSERT_EQ(printed.size(), 6u);
    EXPECT_EQ(printed[0].text, "Sound Play List: ActiveCount(2/2) ExistingCount(2) Memory(0M/64M) (11.500)");
    EXPECT_EQ(printed[1].text, "BGM(BGM/Town) DesignerVolume(100/  80) Pos(1500/120000) Mute: 0 Playing: 1");
    EXPECT_EQ(printed[2].text, "ListenerPos(0.000000 0.000000 0.000000)");
    EXPECT_EQ(printed[4].text, "EventPlay(Effect/Hit) DesignerVolume(100/ 80) Pos(0/1000) (1.00,2.00,3.00)");
    EXPECT_EQ(printed[5].text, "EndEventList--------------------------------");
    for (size_t i = 0; i < printed.size(); ++i) {
        EXPECT_EQ(printed[i].x, 10);
        // Six lines, 20 apart: from 200 down to 300.
        EXPECT_EQ(printed[i].y, 200 + 20 * static_cast<int>(i));
        EXPECT_EQ(printed[i].color, 0x00FF00FFu);
    }
    // The overlay must put the text colour back for whatever is printed next.
    EXPECT_EQ(VisMessage_cl::GetTextColor(), 0xFFFFFFFFu);
}

// --- Events finishing, devices, scenes, shutdown

TEST_F(SoundTest, FinishedEventClearsItsComponentAndLeavesTheKit) {
    VSmartPtr<VDirectingOfEntityComponent> component = new VDirectingOfEntityComponent();
    // This smart pointer keeps the event alive after it has ended, so the test can still look at
    // it.
    VSmartPtr<VFmodEvent> e = Sound().PlaySound3D(kMain, "Effect/Hit", {}, nullptr, 0, -1.0f, false);
    component->SetSoundEvent(e.GetPtr());
    // Component and event point at each other, and both links must be cleared when the event ends.
    e->SetOwner(component.GetPtr());
    VSmartPtr<VisObject3D_cl> parent = new VisObject3D_cl();
    e->AttachToParent(parent.GetPtr());
    Advance(0.5f);
    Fmod().Update();
    EXPECT_TRUE(e->IsPlaying());
    // Together with the half second before, this reaches the event's length of one second.
    Advance(0.5f);
    Fmod().Update();
    EXPECT_EQ(component->GetSoundEvent(), nullptr);
    EXPECT_EQ(e->GetOwner(), nullptr);
    EXPECT_EQ(e->GetParent(), nullptr);
    EXPECT_EQ(Sound().GetPlayingEventCount(), 0u);
    EXPECT_EQ(Fmod().Events().Count(), 1);  // still held here
    // Ending is not enough for a release: the kit lets go of the event only in an update that
    // finds it both finished and unheld.
    e = nullptr;
    Fmod().Update();
    EXPECT_EQ(Fmod().Events().Count(), 0);  // released once finished and unheld
    EXPECT_EQ(Fmod().GetJournal(Op::Release).size(), 1u);
}

TEST_F(SoundTest, DeviceChangeFromAnotherThreadIsRestoredOnTheNextFrame) {
    ASSERT_TRUE(Sound().IsDeviceListenerRegistered());
    // The join makes sure that both notices have arrived before the count is read. It is still 0,
    // so the other thread only leaves a mark and the work waits for Update.
    std::thread([] {
        MMDeviceStandIn::RaiseDefaultDeviceChanged(eCapture, eConsole);  // not the render console: ignored
        MMDeviceStandIn::RaiseDefaultDeviceChanged(eRender, eConsole);
    }).join();
    EXPECT_EQ(Fmod().GetRestoreCount(), 0);
    Sound().Update(0.016f);
    EXPECT_EQ(Fmod().GetRestoreCount(), 1);
    Sound().Update(0.016f);
    // The mark is used up by the first update, so one change gives one restore.
    EXPECT_EQ(Fmod().GetRestoreCount(), 1);
    Sound().Shutdown();
    EXPECT_EQ(MMDeviceStandIn::GetRegisteredClientCount(), 0);
}

TEST_F(SoundTest, FailedEnumeratorLeavesTheListenerUnregistered) {
    // The listener is already registered when a test begins, so it has to be taken down before a
    // failing registration can be tried.
    Sound().Shutdown();
    MMDeviceStandIn::SetEnumeratorFailing(true);
    Sound().RegisterCallbacks();
    EXPECT_FALSE(Sound().IsDeviceListenerRegistered());
    EXPECT_TRUE(LogLinesWith("Fmod").empty());
    // The switch is static and would make later registrations fail as well.
    MMDeviceStandIn::SetEnumeratorFailing(false);
}

TEST_F(SoundTest, LoadingSceneStartsItsBGMAndShutdownStopsItAtOnce) {
    SceneManager& scenes = SceneManager::GetInstance();
    scenes.Init();
    ASSERT_TRUE(scenes.ChangeSceneEx("LoadingScene", 0, 0.0f));
    // The scene change takes effect in the update, and the music starts with it.
    scenes.Update(0.0f);
    VFmodEvent* bgm = Sound().FindBGMEvent();
    ASSERT_NE(bgm, nullptr);
    EXPECT_STREQ(bgm->GetName(), GameSoundSystem::kLoadingBGM);
    EXPECT_TRUE(bgm->IsPlaying());
    // A second event beside the BGM: Shutdown stops only the BGM, with the immediate flag 1, but
    // releases both.
    Loop();
    Sound().Shutdown();
    const auto stops = Fmod().GetJournal(Op::Stop);
    ASSERT_EQ(stops.size(), 1u);
    EXPECT_EQ(stops[0].name, GameSoundSystem::kLoadingBGM);
    EXPECT_EQ(stops[0].flags, 1);
    EXPECT_EQ(Fmod().Events().Count(), 0);
    EXPECT_EQ(Fmod().GetJournal(Op::Release).size(), 2u);
    scenes.DeInit();
}

// A long load reports its progress; each report starts the loading music
// again when it has stopped in between.
TEST_F(SoundTest, TheLoadingsProgressKeepsTheLoadingMusicPlaying) {
    SceneManager& scenes = SceneManager::GetInstance();
    scenes.Init();
    ASSERT_TRUE(scenes.ChangeSceneEx("LoadingScene", 0, 0.0f));
    scenes.Update(0.0f);
    VFmodEvent* bgm = Sound().FindBGMEvent();
    ASSERT_NE(bgm, nullptr);
    // Stands for music that ended during a long load; the event itself stays in the slot.
    bgm->Stop(false);
    ASSERT_FALSE(bgm->IsPlaying());
    // Counted first, so that the check below sees exactly the one start the progress report
    // causes.
    const std::size_t startsBefore = Fmod().GetJournal(Op::Start).size();
    VSceneStreamingDataObject_cl progress(&g_SceneLoadProgressCallback, 40.0f);
    g_SceneLoadProgressCallback.TriggerCallbacks(&progress);
    // Looked up anew, as the restart need not use the same event object.
    VFmodEvent* after = Sound().FindBGMEvent();
    ASSERT_NE(after, nullptr);
    EXPECT_STREQ(after->GetName(), GameSoundSystem::kLoadingBGM);
    EXPECT_TRUE(after->IsPlaying());
    const auto starts = Fmod().GetJournal(Op::Start);
    ASSERT_EQ(starts.size(), startsBefore + 1);
    EXPECT_EQ(starts.back().name, GameSoundSystem::kLoadingBGM);
    Sound().Shutdown();
    scenes.DeInit();
}

TEST_F(SoundTest, PluginConfigurationAndProfilingEntries) {
    // The flag is set before InitFmodSystem, which fills the configuration checked below.
    CGeneral::GetInstance().m_bFMODDesigner = true;
    Fmod().InitFmodSystem();
    const VFmodConfig& c = Fmod().GetConfig();
    EXPECT_TRUE(c.bUseDesignerProjects);
    EXPECT_EQ(c.iMaxChannels, 256);
    EXPECT_EQ(c.iSpeakerMode, 2);
    EXPECT_EQ(c.iMaxStreams, 12);
    EXPECT_FALSE(c.bAsyncEventLoading);
    EXPECT_TRUE(c.bFixedMemoryPool);
    // 160 x 1024 x 1024.
    EXPECT_EQ(c.iMemoryPoolSize, 167772160);
    std::vector<std::string> names;
    for (const auto& e : VisProfiling_cl::GetElements()) {
        EXPECT_EQ(e.group, "Fmod");
        names.push_back(e.name);
    }
    // The two leading blanks belong to the names, and the order of registration is checked too.
    EXPECT_EQ(names, (std::vector<std::string>{"  Play BGM", "  Play Wave", "  Play 2D", "  Play 3D"}));
    Fmod().DeInitFmodSystem();
    CGeneral::GetInstance().m_bFMODDesigner = false;
}

TEST_F(SoundTest, ExhaustionLoopAndCategoryMutes) {
    Sound().SetExhaustionSound(true);
    VFmodEvent* loop = Sound().GetExhaustionEvent();
    ASSERT_NE(loop, nullptr);
    // Switching it on twice must not start a second loop; the event stays the same one.
    Sound().SetExhaustionSound(true);
    EXPECT_EQ(Sound().GetExhaustionEvent(), loop);
    VFmodEvent* wind = Sound().PlaySound3D(kMain, "Env/Wind", {}, nullptr, 0, -1.0f, false);
    VFmodEvent* voice = Sound().PlayVoiceAt(kMain, "Voice/Npc", {}, -1.0f);
    ASSERT_TRUE(Sound().ChangeBGM("BGM/Town", -1.0f));
    // Only the effect category is muted; environment, voice and BGM keep sounding.
    Sound().SetMuteEffectSounds(true);
    EXPECT_TRUE(loop->IsMuted());
    EXPECT_FALSE(wind->IsMuted());
    EXPECT_FALSE(voice->IsMuted());
    EXPECT_FALSE(Sound().FindBGMEvent()->IsMuted());
    Sound().SetEnvSoundsVolume(0.3f);
    EXPECT_FLOAT_EQ(wind->GetProgramVolume(), 0.3f);
    EXPECT_EQ(Sound().FindPlayingEventByHandle(voice->GetHandle()), voice);
    Sound().StopEventByHandle(voice->GetHandle());
    // The handle reaches exactly this event, so the wind can still be found below.
    EXPECT_FALSE(voice->IsPlaying());
    EXPECT_EQ(Sound().FindEventByKey("Env/Wind"), wind);
    // An empty key matches nothing, not even events without a key.
    EXPECT_EQ(Sound().FindEventByKey(""), nullptr);
    Sound().SetExhaustionSound(false);
    EXPECT_EQ(Sound().GetExhaustionEvent(), nullptr);
    EXPECT_FALSE(loop->IsPlaying());
}

// The project decides whether the exhaustion sound loops. One that does not
// ends and is released by the kit on its own: the sound system then holds
// nothing of it, turning the sound off touches nothing, and turning it on
// plays it anew.
TEST_F(SoundTest, AnExhaustionSoundThatEndsByItselfIsNoLongerHeld) {
    std::string project = mediatest::kMainProjectText;
    const std::string looping = "event Common/PC_HP_Exhaustion category=SFX length=2 loop=1\n";
    const std::size_t at = project.find(looping);
    // If the shared project text ever changes, the test fails here instead of quietly running with
    // the looping event.
    ASSERT_NE(at, std::string::npos);
    project.replace(at, looping.size(), "event Common/PC_HP_Exhaustion category=SFX length=2\n");
    // Written before the exhaustion sound is first played, so that the play finds the version
    // without a loop.
    WriteRootFile("Sounds/QM_Project.sndproj", project);

    Sound().SetExhaustionSound(true);
    ASSERT_NE(Sound().GetExhaustionEvent(), nullptr);
    EXPECT_EQ(Fmod().GetJournal(Op::Start).size(), 1u);
    // Half a second past the event's length of 2 s.
    Advance(2.5f);
    Fmod().Update();  // it ends, and nothing else holds it: released
    EXPECT_EQ(Fmod().GetJournal(Op::Release).size(), 1u);
    // The service must have dropped its pointer when the kit released the event, or this would
    // return an object that is gone.
    EXPECT_EQ(Sound().GetExhaustionEvent(), nullptr);
    const std::size_t stopsBefore = Fmod().GetJournal(Op::Stop).size();
    Sound().SetExhaustionSound(false);  // nothing to stop
    EXPECT_EQ(Fmod().GetJournal(Op::Stop).size(), stopsBefore);

    Sound().SetExhaustionSound(true);
    ASSERT_NE(Sound().GetExhaustionEvent(), nullptr);
    // A new start, not a leftover: the second play creates the sound again.
    EXPECT_EQ(Fmod().GetJournal(Op::Start).size(), 2u);
    Sound().SetExhaustionSound(false);
    EXPECT_EQ(Sound().GetExhaustionEvent(), nullptr);
    // This time the event is still playing when it is switched off, so there is one stop more.
    EXPECT_EQ(Fmod().GetJournal(Op::Stop).size(), stopsBefore + 1);
}

}  // namespace

}  // namespace sound_system_test
