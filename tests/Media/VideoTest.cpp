// Screen videos and in-world displays over the video library's journal, the
// engine's mesh buffers and textures, and the sound system's pending BGM.
#include <gtest/gtest.h>

#include <filesystem>

#include "Camera/CutSceneManager_cl.h"
#include "Engine/VSceneLoader.h"
#include "Engine/VisGame.h"
#include "Engine/VisMeshBuffer.h"
#include "Engine/VisTextureManager.h"
#include "Engine/Vision.h"
#include "GameObject/MyPlayer/CMyPlayer.h"
#include "Support/LocalPlayer.h"
#include "GamePlugin/CDebugLog.h"
#include "GamePlugin/GamePlugin.h"
#include "GamePlugin/VElectronicDisplay.h"
#include "Manager/COptionManager.h"
#include "Media/MediaTestSupport.h"
#include "Sound/VFmodManager.h"
#include "Support/PlayingCut.h"
#include "System/CBandiVideoFileReader.h"
#include "System/GameSoundSystem.h"
#include "System/GameVideoSystem.h"
#include "System/VGamePluginBandiVideoReceiverManager.h"
#include "Video/BandiVideo.h"

namespace {

using mediatest::MediaTest;

GameVideoSystem& Videos() { return GameVideoSystem::GetInstance(); }

// The fixture is itself the callback handler: SetUp registers it with g_GameVideoCallback, and
// each message the video system sends there is copied into events for the test to inspect.
class VideoTest : public MediaTest, public IVisCallbackHandler_cl {
protected:
    void SetUp() override {
        MediaTest::SetUp();
        BandiVideoLibrary::Reset();
        VisShaders_cl::Reset();
        // Screen coordinates and coverage are worked out against this size, so the expected
        // numbers in the quad cases hold only for 1920 x 1080.
        VisRenderContext_cl::GetMainRenderContext()->SetSize(1920, 1080);
        // The arguments are width, height, frames a second and length in milliseconds. Logo at 10
        // frames a second and 1000 ms therefore has ten frames, numbered 0 to 9.
        WriteRootFile("Movie/Full.avi", BandiVideoHeader::Make(1920, 1080, 30, 2000) + "frames");
        WriteRootFile("Movie/Logo.avi", BandiVideoHeader::Make(64, 36, 10, 1000));
        WriteRootFile("Movie/Wide.avi", BandiVideoHeader::Make(32, 16, 10, 500));
        // Five bytes, while a whole header takes 16, so opening this file fails even though it
        // exists.
        WriteRootFile("Movie/Broken.avi", "QMVD\x01");
        g_GameVideoCallback.RegisterCallback(this);
        // Receivers number the displays that have no key of their own from a counter shared by the
        // whole process. Without the reset, a key such as BandiReceiver0 would depend on which
        // tests ran before.
        VGamePluginBandiVideoReceiverManager::ResetReceiverNumber();
    }
    void TearDown() override {
        // Taken off before Shutdown, so nothing sent while the videos go reaches this object.
        g_GameVideoCallback.DeregisterCallback(this);
        Videos().Shutdown();
        MediaTest::TearDown();
    }
    // The cast is unchecked and relies on the fixture registering only with g_GameVideoCallback.
    // The message is copied because tests read it long after the call has returned.
    void OnHandleCallback(IVisCallbackDataObject_cl* data) override {
        events.push_back(*static_cast<VGameVideoDataObject_cl*>(data));
    }
    // One engine frame of the video system.
    static void Frame() { Vision::Callbacks().OnFrameUpdatePreRender.TriggerCallbacks(); }

    // In order of arrival. Kind 1 is sent when a video starts and kind 2 when it stops.
    std::vector<VGameVideoDataObject_cl> events;
};

// --- Screen quad

struct QuadCase {
    const char* name;
    // In pixels. All zeros take the video's own size: Full fills the screen that way, while Logo
    // with the same arguments covers only 64 x 36.
    int left, top, right, bottom;
    // The expected edges in clip space, where x is 2 * pixel / width - 1 and y is 1 - 2 * pixel /
    // height, so the top of the screen is 1 and the bottom -1.
    float xLeft, xRight, yTop, yBottom;
    bool covers;
};
class QuadTest : public VideoTest, public ::testing::WithParamInterface<QuadCase> {};
TEST_P(QuadTest, RectangleGivesItsVerticesAndCoverage) {
    const QuadCase& c = GetParam();
    GameVideo* video = Videos().PlayVideoA("Movie/Full.avi", c.left, c.top, c.right, c.bottom, false);
    ASSERT_NE(video, nullptr);
    const VisMeshBuffer_cl* quad = video->GetMeshBuffer();
    ASSERT_NE(quad, nullptr);
    EXPECT_EQ(quad->GetVertexCount(), 4);
    // Four floats a vertex: x, y, u and v. The loop below reads them at byte offsets 0, 4, 8 and
    // 12.
    EXPECT_EQ(quad->GetVertexDescriptor().m_iStride, 16);
    EXPECT_EQ(quad->GetPrimitiveType(), VisMeshPrimitiveType::TriangleStrip);
    EXPECT_STREQ(quad->GetDefaultTechnique()->GetName(), "CopyScreenEffect");
    // Strip order: bottom left, bottom right, top left, top right. The texture coordinates span
    // the whole picture whatever the rectangle, so a clamped rectangle squeezes the picture and
    // does not crop it.
    const float expected[4][4] = {{c.xLeft, c.yBottom, 0, 1}, {c.xRight, c.yBottom, 1, 1}, {c.xLeft, c.yTop, 0, 0},
                                  {c.xRight, c.yTop, 1, 0}};
    for (int v = 0; v < 4; ++v)
        for (int f = 0; f < 4; ++f) EXPECT_NEAR(quad->GetVertexFloat(v, f * 4), expected[v][f], 1e-5f) << v << "," << f;
    for (int channel = 0; channel < 16; ++channel) EXPECT_EQ(quad->GetChannelTexture(channel), video->GetTexture());
    EXPECT_EQ(video->CoversScreen(), c.covers);
    // No frame has run yet, so this one message comes from PlayVideoA itself.
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].m_iKind, 1);
    EXPECT_EQ(events[0].m_bCoversScreen, c.covers);
    const VisMeshBufferObject_cl* object = video->GetMeshBufferObject();
    EXPECT_EQ(object->GetOrder(), 2097152u);
    // Starting at -1 shows that GetPrimitiveRange really writes both values, since the expected
    // result is 0 for each.
    int first = -1, count = -1;
    object->GetPrimitiveRange(first, count);
    EXPECT_EQ(first, 0);
    EXPECT_EQ(count, 0);
}
// Narrow ends at 2 * 1700 / 1920 - 1, about 0.77, and so leaves a strip of the screen free.
// ClampedRight starts at pixel 960, 540, which is the centre (0, 0), and its right edge of 4000 is
// cut to 1920, giving 1.
INSTANTIATE_TEST_SUITE_P(
    Rectangles, QuadTest,
    ::testing::Values(QuadCase{"Whole", 0, 0, 0, 0, -1, 1, 1, -1, true},
                      QuadCase{"FullWidth", 0, 0, 1920, 1080, -1, 1, 1, -1, true},
                      QuadCase{"Narrow", 0, 0, 1700, 1080, -1, 2.0f * 1700 / 1920 - 1, 1, -1, false},
                      QuadCase{"ClampedRight", 960, 540, 4000, 1080, 0, 1, 0, -1, false}),
    [](const auto& info) { return std::string(info.param.name); });

// --- Playback

TEST_F(VideoTest, NonLoopingVideoSendsStoppedOnceAndKeepsItsLastFrame) {
    GameVideo* video = Videos().PlayVideoA("Movie/Logo.avi", 0, 0, 0, 0, false);
    ASSERT_NE(video, nullptr);
    EXPECT_EQ(video->GetId(), 0);
    // Halfway between frame 3 at 0.3 s and frame 4 at 0.4 s, so rounding of the clock cannot
    // change which frame is due.
    Advance(0.35f);
    Frame();
    VTextureObject* texture = video->GetTexture();
    EXPECT_EQ(texture->GetUploadCount(), 1);
    EXPECT_EQ(texture->GetLastUploadPrefix() & 0xFF, 3u);  // frame 3 at 0.35 s and 10 frames a second
    EXPECT_EQ(video->GetMeshBufferObject()->GetDrawCallCount(), 1);
    EXPECT_EQ(video->GetMeshBufferObject()->GetLastDrawCall().flags, 0x10000u);
    // Two primitives, the two triangles that a strip of four vertices makes.
    EXPECT_EQ(video->GetMeshBufferObject()->GetLastDrawCall().count, 2);
    Frame();  // no new frame: nothing uploaded
    EXPECT_EQ(texture->GetUploadCount(), 1);
    // The clock now stands at 1.35 s, past the end of the 1 s video. The first frame ends it and
    // the second checks that the end is not reported again.
    Advance(1.0f);
    Frame();
    Frame();
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[1].m_iKind, 2);
    EXPECT_TRUE(events[1].m_bCoversScreen == false);  // 64 x 36 of 1920 x 1080
    EXPECT_FALSE(video->IsPlaying());
    EXPECT_TRUE(video->IsFinished());
    EXPECT_EQ(texture->GetLastUploadPrefix() & 0xFF, 9u);  // the last frame
    // The logged time is 1000, the length of the video, although the clock has moved 1350 ms since
    // the start.
    EXPECT_EQ(LogLinesWith("video end [time:1000][name:Movie/Logo.avi]").size(), 1u);
    Videos().RemoveVideoObject(video);
    // The stopped message went out at the end of playback, so removing the finished video sends no
    // other.
    EXPECT_EQ(events.size(), 2u);
    EXPECT_EQ(Videos().GetVideoCount(), 0);
    EXPECT_EQ(BandiVideoLibrary::GetLivePlayerCount(), 0);
}

TEST_F(VideoTest, LoopingVideoNeverSendsStopped) {
    GameVideo* video = Videos().PlayVideoA("Movie/Logo.avi", 0, 0, 0, 0, true);
    ASSERT_NE(video, nullptr);
    // Five steps of 0.6 s make 3 s of a 1 s video. Even if each restart counts from 0 again, the
    // end is passed at the second and fourth steps, hence at least two seeks below.
    for (int i = 0; i < 5; ++i) {
        Advance(0.6f);
        Frame();
    }
    // Only the started message; going back to the beginning sends nothing.
    ASSERT_EQ(events.size(), 1u);
    EXPECT_TRUE(video->IsPlaying());
    EXPECT_GE(BandiVideoLibrary::GetJournal("Seek").size(), 2u);
    EXPECT_EQ(BandiVideoLibrary::GetJournal("Seek")[0].value, 0);
}

// A video updated every frame for longer than the journal holds: the
// journal keeps the latest calls, oldest first.
TEST_F(VideoTest, TheJournalKeepsTheLatestCallsInOrderOnceFull) {
    GameVideo* video = Videos().PlayVideoA("Movie/Logo.avi", 0, 0, 0, 0, true);
    ASSERT_NE(video, nullptr);
    std::size_t frames = 0;
    // Each step lasts exactly one frame of a 10 frames a second video, so the steps alone bring
    // more new frames than the journal has room for.
    for (int i = 0; i < int(BandiVideoLibrary::kJournalSize) + 300; ++i) {
        Advance(0.1f);
        Frame();
    }
    const auto journal = BandiVideoLibrary::GetJournal();
    ASSERT_EQ(journal.size(), BandiVideoLibrary::kJournalSize);
    for (const auto& call : journal) frames += call.op == "Frame";
    EXPECT_GT(frames, 0u);
    // The frames of a looping video count up, restarting at 0 after each
    // seek to its start.
    for (std::size_t i = 1; i < journal.size(); ++i) {
        // Only neighbouring Frame entries can be compared. A pair with another call in it, such as
        // the seek at a restart, says nothing about the count.
        if (journal[i].op != "Frame" || journal[i - 1].op != "Frame") continue;
        EXPECT_TRUE(journal[i].value > journal[i - 1].value || journal[i].value == 0)
            << i << ": " << journal[i - 1].value << " then " << journal[i].value;
    }
    Videos().RemoveVideoObject(video);
    // The newest entry is at the back even after the journal has filled up and dropped older ones.
    EXPECT_EQ(BandiVideoLibrary::GetJournal().back().op, "Release");
}

TEST_F(VideoTest, StoppedEventDuringACutsceneDoesNotCoverTheScreen) {
    CutSceneManager_cl cutscenes;
    g_pCutSceneManager = &cutscenes;
    ASSERT_NE(Videos().PlayVideoA("Movie/Full.avi", 0, 0, 0, 0, false), nullptr);
    EXPECT_TRUE(events[0].m_bCoversScreen);
    // The started message was sent before the cut began and still reports a covered screen. The
    // video keeps its full size, so the cut alone makes the stopped message differ.
    qmtest::StartTestCut(cutscenes);
    // Past the 2000 ms of Full, so the next frame ends it.
    Advance(2.5f);
    Frame();
    ASSERT_EQ(events.size(), 2u);
    EXPECT_FALSE(events[1].m_bCoversScreen);
    g_pCutSceneManager = nullptr;
}

TEST_F(VideoTest, PausedVideoTakesNoFrame) {
    GameVideo* video = Videos().PlayVideoA("Movie/Logo.avi", 0, 0, 0, 0, false);
    video->Pause(true);
    Advance(0.5f);
    Frame();
    EXPECT_EQ(video->GetTexture()->GetUploadCount(), 0);
    // The length is known from the opened file and does not depend on a frame having been taken.
    EXPECT_EQ(video->GetTotalTime(), 1000);
    int w = 0, h = 0;
    Videos().GetVideoSize(L"Movie/Wide.avi", w, h);
    EXPECT_EQ(w, 32);
    EXPECT_EQ(h, 16);
    // The width still holds 32 from the call before, so reading 0 shows that a failed lookup
    // overwrites it and does not leave the old size behind.
    Videos().GetVideoSize(L"Movie/Missing.avi", w, h);
    EXPECT_EQ(w, 0);
}

// --- Failures

TEST_F(VideoTest, MissingLibraryOrFactoryLogsAndGivesNull) {
    BandiVideoLibrary::SetPresent(false);
    EXPECT_EQ(Videos().PlayVideoA("Movie/Logo.avi", 0, 0, 0, 0, false), nullptr);
    EXPECT_EQ(LogLinesWith("GameVideoSystem Init m_BandiModuleDLL NULL").size(), 1u);
    BandiVideoLibrary::SetPresent(true);
    // Now the library loads but its factory function cannot be found. Getting as far as this
    // second message also shows that the earlier failure is not remembered: loading is tried again
    // on the next request.
    BandiVideoLibrary::SetFactoryPresent(false);
    EXPECT_EQ(Videos().CreateVideoClip(L"Movie/Logo.avi"), nullptr);
    EXPECT_EQ(LogLinesWith("GameVideoSystem Init m_pCreateBandiVideoFunc NULL").size(), 1u);
    EXPECT_EQ(BandiVideoLibrary::GetLiveModuleCount(), 0);  // freed again
    EXPECT_FALSE(Videos().IsLibraryLoaded());
}

TEST_F(VideoTest, UnreadableFilesGiveNull) {
    EXPECT_EQ(Videos().CreateVideoObjectA("Movie/Missing.avi", 0, 0, 0, 0), nullptr);
    EXPECT_EQ(Videos().CreateVideoObjectA("Movie/Broken.avi", 0, 0, 0, 0), nullptr);
    // A narrow path of 260 bytes is refused even when the file is there; 259 opens.
    std::string dir = "Movie/";
    while (dir.size() < 240) dir += "d/";
    // The loop stops with dir at 240 characters (6 for "Movie/" and 117 times 2). Fifteen x's and
    // the extension bring this name to 259; the next one has sixteen and reaches 260.
    std::string ok = dir + std::string(259 - dir.size() - 4, 'x') + ".avi";
    std::string tooLong = dir + std::string(260 - dir.size() - 4, 'x') + ".avi";
    ASSERT_EQ(ok.size(), 259u);
    ASSERT_EQ(tooLong.size(), 260u);
    WriteRootFile(ok, BandiVideoHeader::Make(8, 8, 10, 100));
    WriteRootFile(tooLong, BandiVideoHeader::Make(8, 8, 10, 100));
    EXPECT_NE(Videos().CreateVideoObjectA(ok.c_str(), 0, 0, 0, 0), nullptr);
    EXPECT_EQ(Videos().CreateVideoObjectA(tooLong.c_str(), 0, 0, 0, 0), nullptr);
    // The one player belongs to the 259-character path; none of the refused files left a player
    // behind.
    EXPECT_EQ(BandiVideoLibrary::GetLivePlayerCount(), 1);
}

// List ids repeat once a video goes; handles never do, so a holder of a
// gone video's handle finds nothing, not the video now at its id.
TEST_F(VideoTest, AHandleFindsItsVideoUntilItGoesAndNeverAnother) {
    GameVideo* first = Videos().CreateVideoObjectA("Movie/Logo.avi", 0, 0, 0, 0);
    ASSERT_NE(first, nullptr);
    const std::uint32_t firstHandle = first->GetHandle();
    EXPECT_NE(firstHandle, 0u);
    EXPECT_EQ(Videos().FindVideo(firstHandle), first);
    EXPECT_EQ(Videos().FindVideo(0), nullptr);

    Videos().RemoveVideo(firstHandle);
    EXPECT_EQ(Videos().GetVideoCount(), 0);
    GameVideo* second = Videos().CreateVideoObjectA("Movie/Wide.avi", 0, 0, 0, 0);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->GetId(), 0);  // the first one's id again
    EXPECT_NE(second->GetHandle(), firstHandle);
    EXPECT_EQ(Videos().FindVideo(firstHandle), nullptr);
    Videos().RemoveVideo(firstHandle);  // a gone video's handle removes nothing
    EXPECT_EQ(Videos().GetVideoCount(), 1);

    // A scene load deletes every video; their handles find nothing after it.
    const std::uint32_t secondHandle = second->GetHandle();
    // This deletes second, which is why its handle was read beforehand. The pointer must not be
    // used from here on.
    Vision::Callbacks().OnBeforeSceneLoaded.TriggerCallbacks();
    EXPECT_EQ(Videos().FindVideo(secondHandle), nullptr);
    // A new video after the load could take over the id of the deleted one, so the old handle is
    // looked up once more with a video in the list.
    GameVideo* third = Videos().CreateVideoObjectA("Movie/Logo.avi", 0, 0, 0, 0);
    ASSERT_NE(third, nullptr);
    EXPECT_EQ(Videos().FindVideo(secondHandle), nullptr);
    EXPECT_EQ(Videos().FindVideo(third->GetHandle()), third);
}

// Only a video of the list is removed, and only by its address: a video the
// list does not hold (one a holder kept past the scene load that deleted
// it) is not matched by its id, which a video of the list may have now.
TEST_F(VideoTest, RemovingAVideoTheListDoesNotHoldRemovesNothing) {
    GameVideo* listed = Videos().CreateVideoObjectA("Movie/Logo.avi", 0, 0, 0, 0);
    ASSERT_NE(listed, nullptr);
    ASSERT_EQ(listed->GetId(), 0);
    // Built around a clip directly, so it never enters the list. With id 0 it looks like the
    // listed video to anything that compares ids, and a removal by id would take the wrong one.
    GameVideo outside(Videos().CreateVideoClip(L"Movie/Wide.avi"));
    outside.SetId(0);
    Videos().RemoveVideoObject(&outside);
    EXPECT_EQ(Videos().GetVideoCount(), 1);
    EXPECT_EQ(Videos().GetVideo(0), listed);
    Videos().RemoveVideoObject(listed);
    EXPECT_EQ(Videos().GetVideoCount(), 0);
}

TEST_F(VideoTest, VideoThatCannotStartIsRemoved) {
    // The video object is created first and fails only when it is started, so PlayVideoA has to
    // take it out of the list again. No started message may be sent for it.
    VisShaders_cl::SetLoadFailing(true);
    EXPECT_EQ(Videos().PlayVideoA("Movie/Logo.avi", 0, 0, 0, 0, false), nullptr);
    EXPECT_EQ(Videos().GetVideoCount(), 0);
    EXPECT_EQ(BandiVideoLibrary::GetLivePlayerCount(), 0);
    EXPECT_TRUE(events.empty());
    VisShaders_cl::SetLoadFailing(false);
    // Here the failure comes earlier, while the object is being created, and the player already
    // opened for it has to be released too.
    VisTextureManager_cl::SetCreateFailing(true);
    EXPECT_EQ(Videos().CreateVideoObjectA("Movie/Logo.avi", 0, 0, 0, 0), nullptr);
    VisTextureManager_cl::SetCreateFailing(false);
    EXPECT_EQ(BandiVideoLibrary::GetLivePlayerCount(), 0);
}

TEST_F(VideoTest, ReaderSeeksWithTheWholePosition) {
    CBandiVideoFileReader* reader = new CBandiVideoFileReader();
    // The count begins at 0, so this takes the first reference and the Release at the end brings
    // it back to 0.
    reader->AddRef();
    EXPECT_EQ(reader->SetPosition(0), -1);  // not open
    EXPECT_EQ(reader->GetFileSize(), -1);
    ASSERT_EQ(reader->Open(L"Movie/Logo.avi"), S_OK);
    // Logo.avi is a bare header with no frame data, which makes it 16 bytes long.
    EXPECT_EQ(reader->GetFileSize(), 16);
    EXPECT_EQ(reader->SetPosition(4), 4);
    // Cut to 32 bits this would be 4, a valid place in the 16-byte file. The position is 4
    // already, so only the return value tells a refused seek from a shortened one.
    EXPECT_EQ(reader->SetPosition((std::int64_t{1} << 32) + 4), -1);  // not the low 32 bits
    EXPECT_EQ(reader->GetPosition(), 4);
    std::uint8_t bytes[4];
    EXPECT_EQ(reader->Read(bytes, 4), 4);
    EXPECT_EQ(reader->GetPosition(), 8);
    EXPECT_EQ(reader->Open(L"Movie/Missing.avi"), E_FAIL);
    void* other = nullptr;
    EXPECT_EQ(reader->QueryInterface(IID_IUnknown, &other), E_NOTIMPL);
    EXPECT_EQ(reader->Release(), 0u);
}

// --- In-world displays

class DisplayTest : public VideoTest {
protected:
    void SetUp() override {
        VideoTest::SetUp();
        manager = std::make_unique<VGamePluginBandiVideoReceiverManager>();
        display = new VElectronicDisplay_cl();
        // The distance cases put the player on the x axis at 100 plus the distance, and the reach
        // of 50 set next is what those distances are measured against.
        display->SetPosition({100, 0, 0});
        display->SetVolumeDistance(50.0f);
        // Two surfaces, so the tests can check that a movie replaces the texture on every surface
        // and not just on the first.
        display->SetMesh(new VDynamicMesh(2));
        display->SetMeshBufferObject(new VisMeshBufferObject_cl(new VisMeshBuffer_cl()));
        local = std::make_unique<qmtest::ScopedLocalPlayer>();
        player = local->get();
        // Background music has to be playing, or there would be no event whose volume a display
        // could turn down.
        GameSoundSystem::GetInstance().ChangeBGM("BGM/Town", -1.0f);
    }
    void TearDown() override {
        // The receivers go first, while the player and the video system they work with are still
        // there; the base TearDown shuts the video system down.
        manager.reset();
        local.reset();
        VideoTest::TearDown();
    }
    // Gives the receiver added first, so a test calls it only after an AddReceiver has succeeded.
    VGamePluginBandiVideoReceiver* Receiver() { return manager->GetReceiver(0); }

    std::unique_ptr<VGamePluginBandiVideoReceiverManager> manager;
    VSmartPtr<VElectronicDisplay_cl> display;
    std::unique_ptr<qmtest::ScopedLocalPlayer> local;
    // Owned by local; valid only until local is reset.
    CMyPlayer* player = nullptr;
};

struct DistanceCase {
    const char* name;
    float distance;  // from the display
    int envVolume;   // ENV SOUND VOL
    int volume;
    // Share of the normal music volume that is left: 0 silences the music at the display, 1 leaves
    // it alone out of reach.
    float bgmFactor;
};
class DisplayVolumeTest : public DisplayTest, public ::testing::WithParamInterface<DistanceCase> {};
TEST_P(DisplayVolumeTest, VolumeAndBGMFollowTheDistance) {
    const DistanceCase& c = GetParam();
    COptionManager::GetInstance().m_Sound.envVolume = c.envVolume;
    ASSERT_TRUE(manager->AddReceiver(display.GetPtr()));
    ASSERT_TRUE(Receiver()->OpenMovie("Movie/Logo.avi"));
    player->SetPosition({100 + c.distance, 0, 0});
    Advance(0.2f);
    Receiver()->UpdateMovie();
    EXPECT_EQ(Receiver()->GetLastVolume(), c.volume);
    // Out of reach the volume is 0 and the journal may hold no Volume call at all; back() on an
    // empty list would be undefined.
    if (c.volume != 0) EXPECT_EQ(BandiVideoLibrary::GetJournal("Volume").back().value, c.volume);
    GameSoundSystem& sound = GameSoundSystem::GetInstance();
    // The music's volume without any display is 0.8, as the out of reach case with its factor of 1
    // shows.
    EXPECT_NEAR(sound.GetPendingBGMVolume(), 0.8f * c.bgmFactor, 1e-5f);
    EXPECT_FLOAT_EQ(sound.GetPendingBGMStamp(), Now() + 1.0f);
    // UpdateMovie only leaves a pending volume with the sound system. It reaches the music event
    // when the sound system itself is updated.
    sound.Update(0.016f);
    EXPECT_NEAR(sound.FindBGMEvent()->GetProgramVolume(), 0.8f * c.bgmFactor, 1e-5f);
    for (int channel = 0; channel < 16; ++channel)
        EXPECT_EQ(display->GetMeshBufferObject()->GetMeshBuffer()->GetChannelTexture(channel), Receiver()->GetTexture());
}
INSTANTIATE_TEST_SUITE_P(Distances, DisplayVolumeTest,
                         ::testing::Values(DistanceCase{"AtTheDisplay", 0.0f, 100, 256, 0.0f},
                                           DistanceCase{"AtSixtyPercent", 30.0f, 100, 102, 0.2f},
                                           DistanceCase{"AtTheDisplayHalfEnv", 0.0f, 50, 128, 0.0f},
                                           DistanceCase{"AtSixtyPercentHalfEnv", 30.0f, 50, 51, 0.2f},
                                           DistanceCase{"OutOfReach", 60.0f, 100, 0, 1.0f}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(DisplayTest, ReceiverKeysAndMessages) {
    VSmartPtr<VElectronicDisplay_cl> second = new VElectronicDisplay_cl();
    VSmartPtr<VElectronicDisplay_cl> named = new VElectronicDisplay_cl();
    named->SetObjectKey("LobbyScreen");
    VSmartPtr<VisObject3D_cl> plain = new VisObject3D_cl();
    // An object that is not a display is refused and gets no receiver.
    EXPECT_FALSE(manager->AddReceiver(plain.GetPtr()));
    ASSERT_TRUE(manager->AddReceiver(display.GetPtr()));
    ASSERT_TRUE(manager->AddReceiver(named.GetPtr()));
    ASSERT_TRUE(manager->AddReceiver(second.GetPtr()));
    EXPECT_STREQ(display->GetObjectKey(), "BandiReceiver0");
    EXPECT_STREQ(named->GetObjectKey(), "LobbyScreen");
    // Numbers are used up only by displays without a key. The named one was added in between, yet
    // this is 1 and not 2.
    EXPECT_STREQ(second->GetObjectKey(), "BandiReceiver1");
    EXPECT_EQ(display->GetReceiver(), manager->GetReceiver(0));
    EXPECT_EQ(LogLinesWith("BandiReceiver Add : [LobbyScreen] receiver").size(), 1u);
    EXPECT_TRUE(manager->RemoveReceiver(named.GetPtr()));
    EXPECT_EQ(named->GetReceiver(), nullptr);
    EXPECT_FALSE(manager->RemoveReceiver(named.GetPtr()));
    EXPECT_EQ(LogLinesWith("BandiReceiver Remove (RemoveReceiverEntity) : [LobbyScreen] receiver").size(), 1u);
    manager.reset();  // removes the rest
    EXPECT_EQ(display->GetReceiver(), nullptr);
    // One line for each display still registered, the first and the second; the named one was
    // removed before.
    EXPECT_EQ(LogLinesWith("(RemoveReceiverEntityAll)").size(), 2u);
}

TEST_F(DisplayTest, OpenMovieReplacesTheSurfacesAndChangeMovieSwitchesBack) {
    ASSERT_TRUE(manager->AddReceiver(display.GetPtr()));
    VGamePluginBandiVideoReceiver* receiver = Receiver();
    receiver->ChangeMovie(nullptr);  // no player yet: nothing
    EXPECT_FALSE(receiver->OpenMovie(""));
    ASSERT_TRUE(receiver->OpenMovie("Movie/Logo.avi"));
    EXPECT_EQ(display->GetScreenFrame(), -1);
    EXPECT_EQ(display->GetScreenPreparationCount(), 1);
    VisSurfaceTextureSet_cl* set = display->GetCustomTextureSet();
    ASSERT_NE(set, nullptr);
    ASSERT_EQ(set->GetSurfaceCount(), 2);
    // Surface 1 is checked here and surface 0 after the change below, so both are seen to carry
    // the movie.
    EXPECT_EQ(set->GetBaseTexture(1), receiver->GetTexture());
    EXPECT_STREQ(receiver->GetTexture()->GetFilename(), "<ElectronicDisplayTexture>");
    EXPECT_EQ(receiver->GetTexture()->GetFormat(), 3);

    // Emptied so that the opens counted further down leave out the first one of Logo.
    BandiVideoLibrary::ClearJournal();
    receiver->ChangeMovie(nullptr);  // without an earlier named change: nothing
    EXPECT_TRUE(BandiVideoLibrary::GetJournal().empty());
    manager->ChangeMovieAll("Movie/Wide.avi");
    // A named change remembers what to go back to. GetMovieName still gives the movie from
    // OpenMovie, even while Wide is the one playing.
    EXPECT_EQ(receiver->GetPreviousMovieName(), "Movie/Logo.avi");
    EXPECT_EQ(receiver->GetMovieName(), "Movie/Logo.avi");
    EXPECT_EQ(receiver->GetTexture()->GetTextureWidth(), 32);  // a new size: a new texture
    // The new size made a new texture, so the set has to be pointed at it again or the surfaces
    // would keep showing the old one.
    EXPECT_EQ(set->GetBaseTexture(0), receiver->GetTexture());
    // Null means back to the remembered movie. The memory is cleared in doing so, and the texture
    // returns to Logo's width of 64.
    manager->ChangeMovieAll(nullptr);
    EXPECT_EQ(receiver->GetPreviousMovieName(), "");
    EXPECT_EQ(receiver->GetTexture()->GetTextureWidth(), 64);
    const auto opens = BandiVideoLibrary::GetJournal("Open");
    ASSERT_EQ(opens.size(), 2u);
    EXPECT_EQ(opens[1].path, "Movie/Logo.avi");

    // Display movies always loop.
    Advance(1.5f);
    // Logo was opened afresh by the switch back, so 1.5 s passes its end once and gives one seek.
    receiver->UpdateMovie();
    EXPECT_EQ(BandiVideoLibrary::GetJournal("Seek").size(), 1u);
}

TEST_F(DisplayTest, SceneLoadRemovesReceiversAndUnloadsTheLibrary) {
    ASSERT_TRUE(manager->AddReceiver(display.GetPtr()));
    ASSERT_TRUE(Receiver()->OpenMovie("Movie/Logo.avi"));
    // A screen video plays beside the display's movie, so the library has users of both kinds when
    // the scene load comes. It can be unloaded only once both have let go.
    ASSERT_NE(Videos().PlayVideoA("Movie/Logo.avi", 0, 0, 0, 0, false), nullptr);
    EXPECT_TRUE(Videos().IsLibraryLoaded());
    Vision::Callbacks().OnBeforeSceneLoaded.TriggerCallbacks();
    EXPECT_EQ(manager->GetReceiverCount(), 0);
    EXPECT_EQ(display->GetReceiver(), nullptr);
    EXPECT_EQ(Videos().GetVideoCount(), 0);
    EXPECT_FALSE(Videos().IsLibraryLoaded());
    EXPECT_EQ(BandiVideoLibrary::GetLiveModuleCount(), 0);
    ASSERT_NE(Videos().CreateVideoObjectA("Movie/Logo.avi", 0, 0, 0, 0), nullptr);  // loaded again
    // Once for the movies before the scene load and once for the video created after it.
    EXPECT_EQ(BandiVideoLibrary::GetLoadCount(), 2);
}

}  // namespace

// A display the scene places asks the video receivers for its receiver once
// the scene is in, plays its movie, is updated by the engine's entity pass
// and gives the receiver back when the scene goes.
TEST_F(DisplayTest, ASceneDisplayTakesItsReceiverPlaysItsMovieAndGivesItBack) {
    // Set explicitly because the movie's volume is scaled by this option; the 256 expected below
    // needs it at 100.
    COptionManager::GetInstance().m_Sound.envVolume = 100;
    RegisterGamePluginTypes();  // as the plug-in's start does
    WriteRootFile("World/Scenes/Screen.vscene",
                  "<vscene>\n"
                  "  <entity name=\"Harbour_Screen\" class=\"VElectronicDisplay_cl\" pos=\"100 0 0\" "
                  "MovieName=\"Movie/Logo.avi\" VolumeDistance=\"50\"/>\n"
                  "</vscene>\n");
    VSceneLoader loader;
    ASSERT_TRUE(loader.LoadScene("World/Scenes/Screen.vscene", VSceneLoader::LF_None));
    // The entity is looked up by name, and the cast checks that the class attribute really
    // produced a display.
    auto* screen = dynamic_cast<VElectronicDisplay_cl*>(VisGame_cl::SearchEntity("Harbour_Screen"));
    ASSERT_NE(screen, nullptr);
    EXPECT_FLOAT_EQ(screen->GetVolumeDistance(), 50.0f);
    // The fixture's own display was never added in this test, so the one receiver, at index 0, can
    // only be the scene's.
    ASSERT_EQ(manager->GetReceiverCount(), 1);
    VGamePluginBandiVideoReceiver* receiver = Receiver();
    EXPECT_EQ(screen->GetReceiver(), receiver);
    EXPECT_EQ(receiver->GetMovieName(), "Movie/Logo.avi");
    ASSERT_NE(receiver->GetTexture(), nullptr);
    EXPECT_EQ(LogLinesWith("BandiReceiver Add : [Harbour_Screen] receiver").size(), 1u);
    // The player beside the screen hears it at full volume.
    player->SetPosition({100, 0, 0});
    Advance(0.2f);
    // UpdateMovie is not called directly here; the volume below is set only if the entity pass
    // reaches the display and the display updates its receiver.
    VisGame_cl::RunEntityPass(0.016f);
    EXPECT_EQ(receiver->GetLastVolume(), 256);
    // Ends the entity and its receiver, so screen and receiver must not be used after this.
    VSceneLoader::UnloadWorld();
    EXPECT_EQ(manager->GetReceiverCount(), 0);
    EXPECT_EQ(LogLinesWith("BandiReceiver Remove (RemoveReceiverEntity) : [Harbour_Screen] receiver").size(), 1u);
}

// A display of a UI movie asks the Flash receivers (type 16); a video the
// video receivers (32).
TEST(DisplayReceiverType, ByTheMoviesExtension) {
    EXPECT_EQ(VElectronicDisplay_cl::ReceiverTypeOf("GUI/PlayerProfile.gfx"), 16);
    // The extension is matched in capitals too.
    EXPECT_EQ(VElectronicDisplay_cl::ReceiverTypeOf("GUI/Board.SWF"), 16);
    EXPECT_EQ(VElectronicDisplay_cl::ReceiverTypeOf("Movie/Logo.avi"), 32);
    // Without a movie name the type falls back to the video receivers.
    EXPECT_EQ(VElectronicDisplay_cl::ReceiverTypeOf(nullptr), 32);
}
