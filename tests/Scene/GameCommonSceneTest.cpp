// The common game scene: timed fades with their callbacks, the zone delay
// after a warp, the screen cover, the per-visit test suite, and the event
// directions the scene polls.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Camera/CLogicCamera_cl.h"
#include "Camera/CameraEffectModifiers.h"
#include "Camera/CameraModifierBase_cl.h"
#include "Camera/CutSceneManager_cl.h"
#include "Engine/VisFile.h"
#include "Engine/VisVideo.h"
#include "Engine/VisZoneResource.h"
#include "Engine/Vision.h"
#include "GameObject/MyPlayer/CMyPlayer.h"
#include "GamePlugin/CDebugLog.h"
#include "GamePlugin/GamePluginCallbacks.h"
#include "Scene/EventDirectionManager.h"
#include "Scene/GameCommonScene.h"
#include "Scene/VObjectPickingTestListener_cl.h"
#include "Scene/WorldResourceHandler.h"
#include "Support/LocalPlayer.h"
#include "Support/TestSupport.h"
#include "System/GameVideoSystem.h"
#include "Video/BandiVideo.h"

namespace game_common_scene_test {

namespace {

// Counts lines of the debug log that contain the text, so a line holding it twice still counts
// once. A short text also matches every longer message around it: "WarpFunction" counts
// "WarpFunction - SCREENFADEOUT" too. The count runs over the whole history, which SetUp clears
// before each test.
int CountLog(const std::string& text) {
    int count = 0;
    for (const std::string& line : CDebugLog::GetHistory())
        if (line.find(text) != std::string::npos) ++count;
    return count;
}

// Adds only the name, so the tests drive the behaviour of GameCommonScene itself.
class TestGameScene : public GameCommonScene {
public:
    TestGameScene() : GameCommonScene("TestGameScene") {}
};

// Gives each test a new scene and main camera. The camera pointer, the direction manager, the zone
// manager and the debug log are global, so SetUp and TearDown bring them back to a known state, or
// one test's fade, direction or zones would show up in the next.
class GameCommonSceneTest : public ::testing::Test {
protected:
    void SetUp() override {
        CDebugLog::ClearAll();
        g_spMainCamera = new CLogicCamera_cl();
        // Modifiers are created only if the camera doesn't have its fade modifier yet, so they
        // aren't made twice.
        if (!g_spMainCamera->GetModifier(GameCommonScene::kFadeModifierType)) g_spMainCamera->CreateModifiers();
        // A fatal failure here makes gtest skip the test body, which would otherwise dereference a
        // null fade.
        ASSERT_NE(Fade(), nullptr);
        EventDirectionManager::GetInstance().Reset();
    }
    void TearDown() override {
        // Directions work on the main camera's modifiers, so they are reset while that camera is
        // still set.
        EventDirectionManager::GetInstance().Reset();
        g_spMainCamera = nullptr;
        VisZoneResourceManager_cl::GlobalManager().UnloadAll();
    }
    // Looks the modifier up on every call, so it follows whichever camera is current. The result
    // is null if the modifier is missing or of another type. The main camera must be set, so it
    // can't be used after a test has cleared the pointer.
    static ScreenFadeInOut* Fade() {
        return dynamic_cast<ScreenFadeInOut*>(g_spMainCamera->GetModifier(GameCommonScene::kFadeModifierType));
    }
    // Steps the fade in frames of dt for the given time.
    void Run(float seconds, float dt = 0.1f) {
        // Calls the fade step directly, without the rest of the scene's frame. Each step is a full
        // dt, so a time between frames rounds up: 0.25 s at 0.1 s makes three steps. The small
        // margin keeps float rounding in the summed t from adding a frame: 0.5 s has to give five
        // steps, not six.
        for (float t = 0.0f; t < seconds - 1e-4f; t += dt) scene.WarpFunction(dt);
    }

    TestGameScene scene;
    // Raised by the callbacks that capture the fixture. gtest builds a new fixture for each test,
    // so it starts at 0.
    int calls = 0;
};

// An out-and-in fade of 1 s spends 0.5 s on each half and swaps its timer id in the middle. Four
// frames leave it in the first half, the fifth reaches 0.5 s and fires the callback, and five more
// end it.
TEST_F(GameCommonSceneTest, OutAndInFadeRunsItsCallbackAtTheDarkestPointOnce) {
    scene.DoScreenFadeInOut(1.0f, GameCommonScene::eFade_OutIn, VColorRef(255, 255, 255), false, [this] { ++calls; },
                            false);
    EXPECT_EQ(scene.GetFadeTimer().GetID(), GameCommonScene::kFadeOutTimerId);
    EXPECT_EQ(scene.GetFadeMode(), 2);
    Run(0.4f);
    EXPECT_EQ(calls, 0);
    Run(0.1f);  // 0.5 s: the way back starts, the callback runs
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(scene.GetFadeTimer().GetID(), GameCommonScene::kFadeInTimerId);
    EXPECT_EQ(CountLog("WarpFunction - SCREENFADEOUT"), 1);
    EXPECT_EQ(CountLog("UpdateScreenFadeInOut Complete"), 0);
    Run(0.5f);  // 1 s: done, no second call
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(CountLog("UpdateScreenFadeInOut Complete"), 1);
    // A finished fade leaves no running timer and no duration behind.
    EXPECT_FALSE(scene.GetFadeTimer().IsEnable());
    EXPECT_EQ(scene.GetFadeDuration(), 0.0f);
}

// A pending callback is run when another fade replaces its own, not dropped. Code that waits on a
// fade therefore still gets its call, though earlier than the fade would have given it.
TEST_F(GameCommonSceneTest, ASecondFadeFiresTheFirstCallbackAtOnce) {
    std::vector<int> order;
    scene.DoScreenFadeInOut(1.0f, GameCommonScene::eFade_Out, VColorRef(), false, [&] { order.push_back(1); }, false);
    // Three frames put the first fade at 0.3 s of 1 s, so its callback is still pending when the
    // second one starts.
    Run(0.3f);
    scene.DoScreenFadeInOut(1.0f, GameCommonScene::eFade_In, VColorRef(), false, [&] { order.push_back(2); }, false);
    // Checked before any further step, so the first callback can only have come from the second
    // DoScreenFadeInOut call.
    EXPECT_EQ(order, std::vector<int>{1});
    Run(1.0f);
    EXPECT_EQ(order, (std::vector<int>{1, 2}));
    EXPECT_EQ(CountLog("WarpFunction"), 1);  // only the second ran from the fade step
}

struct KeepCase {
    bool keep;
    bool enabledAfter;
};
// WithParamInterface adds the parameter to the existing fixture. TestWithParam would bring in a
// second ::testing::Test base.
class FadeKeep : public GameCommonSceneTest, public ::testing::WithParamInterface<KeepCase> {};

TEST_P(FadeKeep, KeepLeavesTheOverlayAfterTheFade) {
    scene.DoScreenFadeInOut(1.0f, GameCommonScene::eFade_Out, VColorRef(0, 0, 0), GetParam().keep, nullptr, false);
    // One frame more than the fade needs, so the overlay is checked after the end and not on its
    // last step.
    Run(1.1f);
    EXPECT_FALSE(scene.GetFadeTimer().IsEnable());
    EXPECT_EQ(Fade()->IsEnabled(), GetParam().enabledAfter);
    EXPECT_EQ(CountLog("WarpFunction missing"), 0);  // no callback was pending
}
// With keep the overlay stays enabled over the picture once the timer has stopped; without it the
// overlay is switched off.
INSTANTIATE_TEST_SUITE_P(Cases, FadeKeep, ::testing::Values(KeepCase{true, true}, KeepCase{false, false}));

TEST_F(GameCommonSceneTest, FadeWithInputLockReleasesItAtTheEnd) {
    qmtest::ScopedLocalPlayer player;
    scene.DoScreenFadeInOut(0.5f, GameCommonScene::eFade_In, VColorRef(), false, nullptr, true);
    // The lock is a bit mask, so only the UI bit is tested. It is already set when the call
    // returns, before the first fade step.
    EXPECT_TRUE(player->GetInputLock() & CMyPlayer::kUIInputLock);
    Run(0.6f);
    EXPECT_FALSE(player->GetInputLock() & CMyPlayer::kUIInputLock);
}

TEST_F(GameCommonSceneTest, WithoutMainCameraTheCallbackRunsAtOnce) {
    // The fade modifier belongs to the camera, so without one there is nothing to fade. Both calls
    // then run their callback immediately, because a warp waiting for it would otherwise never go
    // on.
    g_spMainCamera = nullptr;
    scene.DoScreenFadeInOut(1.0f, GameCommonScene::eFade_OutIn, VColorRef(), false, [this] { ++calls; }, false);
    EXPECT_EQ(calls, 1);
    scene.DoZoneLoadingScreenDelay(VColorRef(), hkvVec3(0, 0, 0), [this] { ++calls; });
    EXPECT_EQ(calls, 2);
    EXPECT_FALSE(scene.IsZoneDelayActive());
    // Neither call leaves anything half started: -1 is the mode with no fade recorded, and the
    // state stays 0.
    EXPECT_EQ(scene.GetFadeMode(), -1);
    EXPECT_EQ(scene.GetFadeState(), 0);
    // One message from each of the two calls.
    EXPECT_EQ(CountLog("without main camera"), 2);
}

TEST_F(GameCommonSceneTest, ZoneDelayEndsWhenItsZoneLoads) {
    qmtest::ScopedLocalPlayer player;
    WorldResourceHandler handler;
    // The global points at a local handler, so it is set back to null before the handler goes out
    // of scope.
    g_pWorldResourceHandler = &handler;
    std::vector<std::unique_ptr<VisZoneResource_cl>> zones;
    hkvAlignedBBox box;
    // The box spans 0 to 1000 in x and y and -100 to 100 in z, so the target at (500, 500, 0) lies
    // well inside this one zone.
    box.m_vMin = hkvVec3(0, 0, -100);
    box.m_vMax = hkvVec3(1000, 1000, 100);
    zones.push_back(std::make_unique<VisZoneResource_cl>("World/Zones/Town_01.vzone", box, 0.0f, 1));
    VisZoneResourceManager_cl& manager = VisZoneResourceManager_cl::GlobalManager();
    // The manager takes the zones over and the local vector gives them up, so the zone is reached
    // by index from here on.
    manager.SetZones(std::move(zones));
    const hkvVec3 target(500, 500, 0);

    EXPECT_FALSE(scene.IsZoneLoadedAt(target));
    scene.DoZoneLoadingScreenDelay(VColorRef(0, 0, 0), target, [this] { ++calls; });
    EXPECT_TRUE(scene.IsZoneDelayActive());
    EXPECT_TRUE(player->GetInputLock() & CMyPlayer::kUIInputLock);
    // The zone has been asked to load by now, but no streaming tick has run, so it can't count as
    // loaded yet.
    EXPECT_TRUE(manager.GetResourceByIndex(0)->IsReloadRequested());

    scene.DoZoneLoadingScreenDelayFinish();  // not loaded yet: keeps waiting
    EXPECT_TRUE(scene.IsZoneDelayActive());
    EXPECT_EQ(calls, 0);

    // Streaming advances only through these ticks. The limit of four turns a zone that never loads
    // into a failed assertion below instead of an endless loop.
    for (int i = 0; i < 4 && !scene.IsZoneLoadedAt(target); ++i) manager.TickStreaming();
    ASSERT_TRUE(scene.IsZoneLoadedAt(target));
    // The text must match the log exactly, including the space before the full stop. Its zone name
    // is the file name without folder and extension.
    EXPECT_GE(CountLog("[Town_01] This zone has already been loaded ."), 1);
    // The same call that kept waiting above now ends the delay: it runs the callback, starts the
    // fade back in and releases the UI lock.
    scene.DoZoneLoadingScreenDelayFinish();
    EXPECT_FALSE(scene.IsZoneDelayActive());
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(CountLog("DoZoneLoadingScreenDelayFinish - WarpFunction"), 1);
    EXPECT_EQ(scene.GetFadeTimer().GetID(), GameCommonScene::kFadeInTimerId);
    EXPECT_FALSE(player->GetInputLock() & CMyPlayer::kUIInputLock);
    g_pWorldResourceHandler = nullptr;
}

TEST_F(GameCommonSceneTest, ScreenCoverLocksTheUserUntilItEnds) {
    qmtest::ScopedLocalPlayer player;
    CutSceneManager_cl cutscenes;
    g_pCutSceneManager = &cutscenes;
    scene.BeginScreenCover(2.0f, VColorRef(0, 0, 0));
    EXPECT_TRUE(scene.IsScreenCoverActive());
    // The cover holds two locks, the user lock of the cutscene manager and the cutscene bit of the
    // player's input lock. EndScreenCover has to release both, or the player stays unable to act.
    EXPECT_TRUE(cutscenes.IsUserLock());
    EXPECT_TRUE(player->GetInputLock() & CMyPlayer::eInputLock_CutScene);
    EXPECT_TRUE(Fade()->IsEnabled());
    scene.EndScreenCover();
    EXPECT_FALSE(scene.IsScreenCoverActive());
    EXPECT_FALSE(cutscenes.IsUserLock());
    EXPECT_FALSE(player->GetInputLock() & CMyPlayer::eInputLock_CutScene);
    // No time has been stepped since the cover of 2 s began, so the zero comes from ending it
    // early and not from the timer running out.
    EXPECT_EQ(scene.GetFadeTimer().GetRemaining(), 0.0f);
    g_pCutSceneManager = nullptr;
}

TEST_F(GameCommonSceneTest, ActivationMakesTheTestSuiteAndDeactivationDeletesIt) {
    // Shows that no suite is left from elsewhere; otherwise the check after activation would prove
    // nothing.
    ASSERT_EQ(g_pGameTestingSuit, nullptr);
    EXPECT_EQ(scene.ActivateScene(), 0);
    ASSERT_NE(g_pGameTestingSuit, nullptr);
    // The suite works on the scene's own input map, not on one of its own.
    EXPECT_EQ(g_pGameTestingSuit->GetInputMap(), scene.GetInputMap());
    EXPECT_TRUE(scene.GetPickingListener()->IsEnabled());
    EXPECT_EQ(scene.GetPickedId(), -1);
    EXPECT_EQ(scene.DeactivateScene(), 0);
    EXPECT_EQ(g_pGameTestingSuit, nullptr);
    EXPECT_FALSE(scene.GetPickingListener()->IsEnabled());
    // The messages in the order they must appear. The logged size is part of the match, so a
    // different size in that message fails the test.
    const std::vector<std::string> expected = {
        "GameCommon Scene ActivateScene >> begin",
        "GameCommon Scene ActivateScene >> AbstractScene::ActivateScene",
        "GameCommon Scene ActivateScene >> RunGameScript",
        "Memory allocation<GameTestingSuit, size(72)> within 'GameCommonScene::ActivateScene' function.",
        "GameCommon Scene ActivateScene >> End",
        "GameCommon Scene DeactivateScene >> begin",
        "GameCommon Scene DeactivateScene >> AbstractScene::DeactivateScene",
        "GameCommon Scene DeactivateScene >> end",
    };
    std::size_t next = 0;
    // Walks the log once and moves on only when the next expected message turns up. Other lines
    // may stand between them, but a missing or misplaced one stops the count: without the
    // allocation message, next would stay at 3.
    for (const std::string& line : CDebugLog::GetHistory())
        if (next < expected.size() && line.find(expected[next]) != std::string::npos) ++next;
    EXPECT_EQ(next, expected.size());
}

// ---- event directions ----

TEST_F(GameCommonSceneTest, DirectionsStopByKind) {
    EventDirectionManager& directions = EventDirectionManager::GetInstance();
    CameraModifierBase_cl* path = g_spMainCamera->GetModifier(EventDirectionManager::kPathModifier);
    ASSERT_NE(path, nullptr);
    // Enabled here so that the check after StopDirection(2) shows the stop switching it off.
    path->SetEnable(true);
    EXPECT_TRUE(directions.SetPathDirection(7));
    directions.StopDirection(2);  // stops the path camera, kind 4 stays recorded
    EXPECT_FALSE(path->IsEnabled());
    EXPECT_EQ(directions.GetKind(), EventDirectionManager::eKind_PathByCaller);
    directions.Update();  // a caller's path ends only by StopDirection(4)
    EXPECT_EQ(directions.GetKind(), EventDirectionManager::eKind_PathByCaller);
    directions.StopDirection(4);
    EXPECT_EQ(directions.GetKind(), EventDirectionManager::eKind_None);
}

TEST_F(GameCommonSceneTest, CameraDirectionEndsWhenItsModifierStops) {
    EventDirectionManager& directions = EventDirectionManager::GetInstance();
    directions.StartDirection("Intro.cam", hkvVec3(0, 0, 0), 0.0f, 1.0f, 0, 1);
    EXPECT_EQ(directions.GetKind(), EventDirectionManager::eKind_CameraAnimation);
    CameraModifierBase_cl* animation = g_spMainCamera->GetModifier(EventDirectionManager::kAnimationModifier);
    ASSERT_NE(animation, nullptr);
    // Disabling the modifier stands for the animation reaching its end. The direction isn't told
    // of it and still has to notice.
    animation->SetEnable(false);
    scene.DoUpdateScene(0.1f);  // the scene's frame polls the directions
    EXPECT_EQ(directions.GetKind(), EventDirectionManager::eKind_None);
}

TEST_F(GameCommonSceneTest, VideoDirectionTakesTheCornerAndANewOneStopsIt) {
    qmtest::TempDir root;
    qmtest::WriteFile(root / "Movie/Guide.avi", BandiVideoHeader::Make(64, 36, 10, 1000));
    qmtest::WriteFile(root / "Movie/Second.avi", BandiVideoHeader::Make(64, 36, 10, 1000));
    // Leaves the temporary folder as the only place where movie files are looked up.
    VisFile_cl::RemoveAllDataDirectories();
    ASSERT_TRUE(VisFile_cl::AddDataDirectory(root.path().c_str()));
    Vision::NoteEngineStarted("Quillmarch");
    // The default corner depends on the screen size, so the mode is fixed before the rectangle is
    // checked.
    Vision::Video::SetVideoMode(1920, 1080);
    EventDirectionManager& directions = EventDirectionManager::GetInstance();
    GameVideoSystem& videos = GameVideoSystem::GetInstance();
    // The video system is shared by the whole process, so the counts below are taken relative to
    // this one.
    const int before = videos.GetVideoCount();
    // The name has no extension, yet Guide.avi is found. Without a rectangle the video goes to the
    // corner.
    EXPECT_TRUE(directions.StartVideo("Movie/Guide", 0, nullptr, false));
    EXPECT_EQ(directions.GetKind(), EventDirectionManager::eKind_Video);
    GameVideo* video = directions.GetVideo();
    ASSERT_NE(video, nullptr);
    EXPECT_EQ(videos.GetVideoCount(), before + 1);
    int rect[4] = {};
    video->GetRect(rect[0], rect[1], rect[2], rect[3]);
    // Left, top, right and bottom: 320 by 180 pixels in the upper right corner, a sixth of 1920 by
    // 1080 each way, which keeps the 16:9 shape of the 64 by 36 movie.
    EXPECT_EQ(std::vector<int>(rect, rect + 4), (std::vector<int>{1600, 0, 1920, 180}));
    directions.StopDirection(1);  // a camera stop leaves the video running
    EXPECT_EQ(directions.GetVideo(), video);
    EXPECT_EQ(directions.GetKind(), EventDirectionManager::eKind_Video);
    const int chosen[4] = {0, 0, 100, 100};
    EXPECT_TRUE(directions.StartVideo("Movie/Second", 1, chosen, false));
    EXPECT_EQ(videos.GetVideoCount(), before + 1);  // the first one was stopped
    directions.StopDirection(3);
    EXPECT_EQ(directions.GetVideo(), nullptr);
    EXPECT_EQ(directions.GetKind(), EventDirectionManager::eKind_None);
    EXPECT_EQ(videos.GetVideoCount(), before);
    // The videos go before the data directory and the engine state, and the temporary folder is
    // deleted last, when root leaves scope.
    videos.Shutdown();
    VisFile_cl::RemoveAllDataDirectories();
    Vision::NoteEngineEnded();
}

// A cutscene's video clip runs as the video direction: its file as it
// stands (it names its extension) over the rectangle the clip gives.
TEST_F(GameCommonSceneTest, ACutscenesVideoClipPlaysAsTheVideoDirection) {
    qmtest::TempDir root;
    qmtest::WriteFile(root / "Movie/Cut.avi", BandiVideoHeader::Make(64, 36, 10, 1000));
    VisFile_cl::RemoveAllDataDirectories();
    ASSERT_TRUE(VisFile_cl::AddDataDirectory(root.path().c_str()));
    Vision::NoteEngineStarted("Quillmarch");
    Vision::Video::SetVideoMode(1920, 1080);
    BandiVideoLibrary::Reset();
    EventDirectionManager& directions = EventDirectionManager::GetInstance();
    GameVideoSystem& videos = GameVideoSystem::GetInstance();
    const int before = videos.GetVideoCount();
    CutSceneManager_cl cutscenes;
    // Connects the manager to the plugin's video callback. Without it the trigger below would
    // reach no handler and no direction would start.
    cutscenes.RegisterCallbacks();
    GamePluginCallbacks& plugin = GamePluginCallbacks::Callbacks();
    VCutsceneVideoDataObject_cl clip(&plugin.OnCutsceneVideoPlay);
    clip.m_pszVideo = "Movie/Cut.avi";
    plugin.OnCutsceneVideoPlay.TriggerCallbacks(&clip);
    EXPECT_EQ(directions.GetKind(), EventDirectionManager::eKind_Video);
    EXPECT_EQ(directions.GetValue(), 2);
    GameVideo* video = directions.GetVideo();
    ASSERT_NE(video, nullptr);
    EXPECT_EQ(videos.GetVideoCount(), before + 1);
    // Filled with -1 because the expected rectangle is all zeros: a GetRect that wrote nothing
    // would otherwise pass.
    int rect[4] = {-1, -1, -1, -1};
    video->GetRect(rect[0], rect[1], rect[2], rect[3]);
    EXPECT_EQ(std::vector<int>(rect, rect + 4), (std::vector<int>{0, 0, 0, 0}));
    // A clip naming no video plays none and ends the one before.
    VCutsceneVideoDataObject_cl empty(&plugin.OnCutsceneVideoPlay);
    plugin.OnCutsceneVideoPlay.TriggerCallbacks(&empty);
    EXPECT_EQ(directions.GetVideo(), nullptr);
    EXPECT_EQ(videos.GetVideoCount(), before);
    directions.StopDirection(EventDirectionManager::eKind_Video);
    // Must come before cutscenes goes out of scope, so the plugin's callback list doesn't keep a
    // pointer to a destroyed manager.
    cutscenes.DeregisterCallbacks();
    videos.Shutdown();
    VisFile_cl::RemoveAllDataDirectories();
    Vision::NoteEngineEnded();
}

// Every scene load deletes the videos. A direction that keeps playing across
// one finds its video gone: nothing it does afterwards reaches the freed
// video (the sanitizer build would stop on that) or the video that the next
// scene plays with the same list id.
TEST_F(GameCommonSceneTest, ADirectionsVideoHeldAcrossASceneLoadIsGoneAndTouchesNoOtherVideo) {
    qmtest::TempDir root;
    qmtest::WriteFile(root / "Movie/Guide.avi", BandiVideoHeader::Make(64, 36, 10, 1000));
    qmtest::WriteFile(root / "Movie/Next.avi", BandiVideoHeader::Make(64, 36, 10, 1000));
    VisFile_cl::RemoveAllDataDirectories();
    ASSERT_TRUE(VisFile_cl::AddDataDirectory(root.path().c_str()));
    Vision::NoteEngineStarted("Quillmarch");
    Vision::Video::SetVideoMode(1920, 1080);
    BandiVideoLibrary::Reset();
    EventDirectionManager& directions = EventDirectionManager::GetInstance();
    GameVideoSystem& videos = GameVideoSystem::GetInstance();
    ASSERT_TRUE(directions.StartVideo("Movie/Guide", 0, nullptr, false));
    ASSERT_NE(directions.GetVideo(), nullptr);
    // Read while the video still exists, to compare with the id of the next scene's video.
    const int guideId = directions.GetVideo()->GetId();

    Vision::Callbacks().OnBeforeSceneLoaded.TriggerCallbacks();
    EXPECT_EQ(videos.GetVideoCount(), 0);
    EXPECT_EQ(directions.GetVideo(), nullptr);
    // The kind outlives the video: the direction still counts as a video direction until it is
    // stopped, so callers must check GetVideo for null even then.
    EXPECT_EQ(directions.GetKind(), EventDirectionManager::eKind_Video);

    // The next scene's video takes the list id the direction's had.
    GameVideo* next = videos.PlayVideoA("Movie/Next.avi", 0, 0, 0, 0, false);
    ASSERT_NE(next, nullptr);
    // The rest of the test depends on this reuse. If the ids differed, a direction that looked its
    // video up by the old id would find nothing and the mistake would stay hidden.
    EXPECT_EQ(next->GetId(), guideId);
    // Emptied here so that Pause or Close entries found later can only come from the calls on the
    // direction.
    BandiVideoLibrary::ClearJournal();

    directions.SetVideoState(false);  // pauses nothing
    EXPECT_TRUE(BandiVideoLibrary::GetJournal("Pause").empty());
    directions.StopDirection(EventDirectionManager::eKind_Video);  // removes nothing
    EXPECT_EQ(directions.GetKind(), EventDirectionManager::eKind_None);
    // Fatal on failure, because the next line reads the video at index 0.
    ASSERT_EQ(videos.GetVideoCount(), 1);
    EXPECT_EQ(videos.GetVideo(0), next);
    EXPECT_TRUE(next->IsPlaying());
    EXPECT_TRUE(BandiVideoLibrary::GetJournal("Close").empty());

    // A new direction video after the load is a video of its own.
    ASSERT_TRUE(directions.StartVideo("Movie/Guide", 0, nullptr, false));
    // The next scene's video and the direction's new one play side by side; starting a direction
    // video replaces only the direction's own.
    EXPECT_EQ(videos.GetVideoCount(), 2);
    EXPECT_NE(directions.GetVideo(), next);
    // Reset removes the video the direction holds now and leaves the other as the only one in the
    // list.
    directions.Reset();
    ASSERT_EQ(videos.GetVideoCount(), 1);
    EXPECT_EQ(videos.GetVideo(0), next);

    videos.Shutdown();
    VisFile_cl::RemoveAllDataDirectories();
    Vision::NoteEngineEnded();
}

}  // namespace

}  // namespace game_common_scene_test
