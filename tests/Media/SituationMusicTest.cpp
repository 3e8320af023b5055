// The situation music over the sound kit's journal and the socket's request
// journal: boss music after its delay and held through cutscenes, the
// "sector" parameter, the combat intensity with its decay and floors, and
// the cutscene reports.
#include <gtest/gtest.h>

#include <vector>

#include "Camera/CutSceneManager_cl.h"
#include "Camera/GameDirector.h"
#include "GameObject/MyPlayer/CMyPlayer.h"
#include "GamePlugin/CDebugLog.h"
#include "GamePlugin/VEventBoxes.h"
#include "Media/MediaTestSupport.h"
#include "Network/CPacketParser.h"
#include "Network/CQMSocket.h"
#include "Network/Commands/CommandTable.h"
#include "Scene/CircumstancesHandler.h"
#include "Scene/GameWorldManager.h"
#include "Scene/ReceiveTable.h"
#include "Scene/SectorHandler.h"
#include "Sound/VFmodManager.h"
#include "Support/LocalPlayer.h"
#include "Support/PlayingCut.h"
#include "System/GameSoundSystem.h"

namespace {

using mediatest::MediaTest;
using Op = VFmodJournalEntry::Op;

// Drives CircumstancesHandler with hand-made cutscene, sector and safe-area events and with fixed
// time steps, then reads the results from two records. The sound kit's journal shows which events
// started and which music parameters were set, and the socket's request list shows what was
// reported. Tests clear the journal after their own setup, so that only the calls under test are
// counted. The fixture's objects are reached through globals, which are set before the handler
// registers and reset after it deregisters.
VFmodManager& Fmod() { return VFmodManager::GlobalManager(); }
GameSoundSystem& Sound() { return GameSoundSystem::GetInstance(); }

// Returns the intensity values in the order they were sent. An update that sends nothing adds no
// entry, so the size of the list also shows that an unchanged value is not sent again.
std::vector<float> IntensityValues() {
    std::vector<float> values;
    for (const VFmodJournalEntry& e : Fmod().GetJournal(Op::MusicParameter))
        if (e.param == CircumstancesHandler::kIntensityParameter) values.push_back(e.value);
    return values;
}

std::vector<std::string> StartedEvents() {
    std::vector<std::string> names;
    for (const VFmodJournalEntry& e : Fmod().GetJournal(Op::Start)) names.push_back(e.name);
    return names;
}

class SituationMusicTest : public MediaTest {
protected:
    void SetUp() override {
        MediaTest::SetUp();
        // The globals point at members of this fixture, so they hold only for one test; TearDown
        // deregisters the callbacks first and then sets them back to null.
        g_pSectorHandler = &sectors;
        g_pCutSceneManager = &cutscenes;
        g_pGameDirector = &director;
        music.RegisterCallbacks();
        // The socket belongs to a singleton that outlives the test, so its requests are cleared
        // both here and in TearDown.
        CPacketParser::GetInstance().GetSocket().m_SentRequests.clear();
    }
    void TearDown() override {
        music.DeregisterCallbacks();
        g_pSectorHandler = nullptr;
        g_pCutSceneManager = nullptr;
        g_pGameDirector = nullptr;
        CPacketParser::GetInstance().GetSocket().m_SentRequests.clear();
        MediaTest::TearDown();
    }
    // Kind 0 is the start of a cutscene and kind 1 its end. Only the event is raised: whether a
    // cut is really playing is set separately with StartTestCut and Clear.
    void Cutscene(int kind) {
        VCutsceneEventDataObject_cl data(&cutscenes.OnCutsceneEvent, kind);
        cutscenes.OnCutsceneEvent.TriggerCallbacks(&data);
    }
    void SectorEvent(VSectorBox& box, int kind, bool boss) {
        VSectorEventDataObject_cl data(&sectors.OnSectorEvent, &box, kind, boss ? 1 : 0);
        sectors.OnSectorEvent.TriggerCallbacks(&data);
    }
    void SafeArea(bool inside) {
        VSafeAreaInOutDataObject_cl data(&g_SafeAreaInOutCallback, inside);
        g_SafeAreaInOutCallback.TriggerCallbacks(&data);
    }
    // Runs the update for `seconds` in steps of 0.1 s.
    void Run(float seconds) {
        // The small margin absorbs the rounding of the summed 0.1f steps: Run(2.9f) makes 29
        // updates, and a sum that lands just under 2.9 does not add a 30th.
        for (float t = 0.0f; t < seconds - 1e-4f; t += 0.1f) music.Update(0.1f);
    }

    SectorHandler sectors;
    CutSceneManager_cl cutscenes;
    GameDirector director;
    CircumstancesHandler music;
};

TEST_F(SituationMusicTest, BossMusicStartsAfterItsDelay) {
    ASSERT_TRUE(Sound().ChangeBGM("BGM/Town", -1.0f));
    music.SetBossBGMInfo("BGM/Town", "BGM/Boss");
    Fmod().ClearJournal();
    music.OnBossEnter();
    // After 2.9 s the delay still runs, and 0.2 s more makes 3.1 s, which is past it. Both checks
    // keep a step away from the limit, so rounding cannot decide them.
    Run(2.9f);
    EXPECT_FALSE(music.IsBossMusicActive());
    Run(0.2f);
    EXPECT_TRUE(music.IsBossMusicActive());
    EXPECT_EQ(StartedEvents(), std::vector<std::string>{"BGM/Boss"});
    // A second boss while the music plays changes nothing.
    music.OnBossEnter();
    // A timer of 0 shows that no new countdown was started.
    EXPECT_EQ(music.GetBossTimer(), 0.0f);
}

TEST_F(SituationMusicTest, BossDuringACutsceneStartsItsMusicWhenTheCutsceneEnds) {
    ASSERT_TRUE(Sound().ChangeBGM("BGM/Town", -1.0f));
    music.SetBossBGMInfo("BGM/Town", "BGM/Boss");
    qmtest::StartTestCut(cutscenes);  // its start is event 0
    music.OnBossEnter();
    // Four seconds are longer than the delay, so it is the playing cut that keeps the music back.
    Run(4.0f);
    EXPECT_EQ(music.GetBossTimer(), CircumstancesHandler::kBossHeld);
    EXPECT_FALSE(music.IsBossMusicActive());
    Fmod().ClearJournal();
    // The cut is cleared before the end event goes out, so no cut is playing any more when the
    // handler reacts.
    cutscenes.Clear();
    Cutscene(1);
    EXPECT_TRUE(music.IsBossMusicActive());
    EXPECT_EQ(StartedEvents(), std::vector<std::string>{"BGM/Boss"});
}

TEST_F(SituationMusicTest, ACutsceneStartHoldsAPendingBoss) {
    music.SetBossBGMInfo("BGM/Town", "BGM/Boss");
    music.OnBossEnter();
    // No cut is playing here; the start event alone must turn the running countdown into the held
    // state.
    Cutscene(0);
    EXPECT_EQ(music.GetBossTimer(), CircumstancesHandler::kBossHeld);
    Run(5.0f);  // held: the timer does not run
    EXPECT_FALSE(music.IsBossMusicActive());
}

TEST_F(SituationMusicTest, ShortBossNamesNeverSwitch) {
    // An empty name and a name of one character both count as no boss music. The flag, the delayed
    // start and the direct ChangeBossBGM call must all agree on that.
    for (const char* name : {"", "B"}) {
        ASSERT_TRUE(Sound().ChangeBGM("BGM/Town", -1.0f));
        music.SetBossBGMInfo("BGM/Town", name);
        EXPECT_FALSE(music.IsBossAvailable()) << name;
        // Cleared inside the loop because the ChangeBGM above starts an event of its own.
        Fmod().ClearJournal();
        music.OnBossEnter();
        Run(4.0f);
        music.ChangeBossBGM();
        EXPECT_FALSE(music.IsBossMusicActive()) << name;
        EXPECT_TRUE(StartedEvents().empty()) << name;
    }
}

TEST_F(SituationMusicTest, BossSectorEnteredAndClearedSwitchesThereAndBack) {
    ASSERT_TRUE(Sound().ChangeBGM("BGM/Town", -1.0f));
    music.SetBossBGMInfo("BGM/Town", "BGM/Boss");
    VSectorBox boss(1205, {}, {});
    SectorEvent(boss, VSectorEventDataObject_cl::kEntered, true);
    // No update has run yet, so the timer still holds the full delay.
    EXPECT_EQ(music.GetBossTimer(), CircumstancesHandler::kBossDelay);
    Run(3.1f);
    ASSERT_TRUE(music.IsBossMusicActive());
    SectorEvent(boss, VSectorEventDataObject_cl::kLeft, true);  // leaving changes nothing
    EXPECT_TRUE(music.IsBossMusicActive());
    Fmod().ClearJournal();
    SectorEvent(boss, VSectorEventDataObject_cl::kCleared, true);
    EXPECT_FALSE(music.IsBossMusicActive());
    // Clearing the sector starts the normal music given first to SetBossBGMInfo, and starts it
    // once.
    EXPECT_EQ(StartedEvents(), std::vector<std::string>{"BGM/Town"});
    EXPECT_FALSE(mediatest::MediaTest::LogLinesWith("BGM::RestoreMazeBGM>> BGM/Town").empty());
}

TEST_F(SituationMusicTest, EnteringASectorSetsTheSectorParameter) {
    ASSERT_TRUE(Sound().ChangeBGM("BGM/Town", -1.0f));
    VSectorBox box(1203, {}, {});
    SectorEvent(box, VSectorEventDataObject_cl::kEntered, false);
    float sector = 0.0f;
    Sound().FindBGMEvent()->GetParameter("sector")->getValue(&sector);
    // Sector ID 1203 gives the value 3.
    EXPECT_EQ(sector, 3.0f);
    EXPECT_FALSE(LogLinesWith("BGM::Sector Event>> ID:1203 / Status:1").empty());
    // Leaving sets nothing.
    VSectorBox other(1207, {}, {});
    SectorEvent(other, VSectorEventDataObject_cl::kLeft, false);
    Sound().FindBGMEvent()->GetParameter("sector")->getValue(&sector);
    EXPECT_EQ(sector, 3.0f);
}

TEST_F(SituationMusicTest, CombatIntensityDecaysToItsFloor) {
    ASSERT_TRUE(Sound().ChangeBGM("BGM/Town", -1.0f));
    Sound().PlayMusicCue("District6_Cue");
    // Cue mode must be on for hits to count; the next test leaves out just this call and gets no
    // values.
    music.SetCueMode(1);
    Fmod().ClearJournal();
    // Outside a safe area: a hit sets 6, then 0.3 per second down to 3.
    music.OnCombat(nullptr, 1);
    music.Update(1.0f);
    music.Update(5.0f);
    music.Update(5.0f);
    music.Update(1.0f);
    const std::vector<float> outside = IntensityValues();
    // Four updates give three values, since the last one finds the intensity already at its floor
    // and sends nothing.
    ASSERT_EQ(outside.size(), 3u);
    EXPECT_EQ(outside[0], 6.0f);
    // 6 - 0.3 x 6 s = 4.2, the six seconds being the first two updates. Five more seconds would
    // give 2.7, which the floor lifts to 3.
    EXPECT_NEAR(outside[1], 4.2f, 1e-5f);
    EXPECT_NEAR(outside[2], 3.0f, 1e-5f);
    EXPECT_FLOAT_EQ(music.GetIntensity1(), 3.0f);

    // Inside: at most 3, then 0.6 per second down to 0.
    Fmod().ClearJournal();
    SafeArea(true);
    music.Update(1.0f);
    music.Update(4.0f);
    music.Update(1.0f);
    const std::vector<float> inside = IntensityValues();
    ASSERT_EQ(inside.size(), 2u);
    // 3 - 0.6 x 1 s = 2.4, then 2.4 - 0.6 x 4 s = 0. Entering at 3 sends nothing by itself, and
    // neither does the last update at 0.
    EXPECT_NEAR(inside[0], 2.4f, 1e-5f);
    EXPECT_NEAR(inside[1], 0.0f, 1e-5f);
    EXPECT_EQ(music.GetState(), CircumstancesHandler::kStateSafeArea);

    // Hits in a safe area count for nothing; leaving raises both to 3.
    music.OnCombat(nullptr, 2);
    EXPECT_EQ(music.GetIntensity2(), 0.0f);
    Fmod().ClearJournal();
    SafeArea(false);
    EXPECT_EQ(IntensityValues(), std::vector<float>{3.0f});
}

TEST_F(SituationMusicTest, WithoutCueModeHitsSetNothing) {
    ASSERT_TRUE(Sound().ChangeBGM("BGM/Town", -1.0f));
    Sound().PlayMusicCue("District6_Cue");
    Fmod().ClearJournal();
    music.OnCombat(nullptr, 1);
    music.Update(1.0f);
    EXPECT_TRUE(IntensityValues().empty());
}

TEST_F(SituationMusicTest, CutscenesAreReportedAtStartAndEnd) {
    qmtest::ScopedLocalPlayer player;
    int ran = 0;
    // Only the third callback counts its runs; by the end of the cutscene it must have run exactly
    // once.
    director.QueueEntry(
        GameDirector::kNoTimeOut, [](GameDirector::StatusOfDirect_t&) { return false; },
        [](GameDirector::StatusOfDirect_t&) { return false; },
        [&ran](GameDirector::StatusOfDirect_t&) {
            ++ran;
            return true;
        });
    // A reference to the live list, so the later size check sees requests added after this line.
    std::vector<std::pair<std::uint8_t, std::uint8_t>>& sent = CPacketParser::GetInstance().GetSocket().m_SentRequests;
    qmtest::StartTestCut(cutscenes, "Intro");  // its start is event 0
    cutscenes.SetReportedGroupName("Chapter");
    Cutscene(1);
    const std::uint16_t key = MakeReceiveKey(eSUB_CMD_CHARACTER_UPDATE_CUTSCENE);
    // The receive key holds two bytes, high and low: 3 x 256 + 25 = 793 splits into the pair 3 and
    // 25, the form in which the socket records a request.
    const std::pair<std::uint8_t, std::uint8_t> cutscene{static_cast<std::uint8_t>(key >> 8),
                                                         static_cast<std::uint8_t>(key & 0xFF)};
    EXPECT_EQ(cutscene, (std::pair<std::uint8_t, std::uint8_t>{3, 25}));
    // Start and end send the same command, so the pair appears twice; the log lines ending in 1
    // and 0 tell the two reports apart.
    EXPECT_EQ(sent, (std::vector<std::pair<std::uint8_t, std::uint8_t>>{cutscene, cutscene}));
    EXPECT_FALSE(LogLinesWith("send_eSUB_CMD_CHARACTER_UPDATE_CUTSCENE1").empty());
    EXPECT_FALSE(LogLinesWith("send_eSUB_CMD_CHARACTER_UPDATE_CUTSCENE0").empty());
    EXPECT_EQ(ran, 1);
    EXPECT_TRUE(cutscenes.IsSkipRequested());
    EXPECT_EQ(cutscenes.GetReportedGroupName(), "");
    // A skip after the end went out ends the group without a second report.
    cutscenes.Skip();
    EXPECT_TRUE(cutscenes.IsSkipAccepted());
    EXPECT_EQ(sent.size(), 2u);
}

}  // namespace
