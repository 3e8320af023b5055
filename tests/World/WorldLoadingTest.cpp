// World loading as the player and the server see it: the loading scene
// through the sample district and maze to the play scene (log lines, the
// player's start, the scene script, the bytes the loopback server gets),
// failures back to the login scene, the loading waits, layer codes, zone
// questions, ground and material queries, and the event boxes on the wire.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "Engine/VSceneLoader.h"
#include "Engine/VisFile.h"
#include "Engine/VisWorldGeometry.h"
#include "Engine/VisZoneResource.h"
#include "Engine/Vision.h"
#include "GameObject/MyPlayer/CMyPlayer.h"
#include "GamePlugin/CDebugLog.h"
#include "GamePlugin/CItem.h"
#include "GamePlugin/GamePlugin.h"
#include "GamePlugin/VEventBoxes.h"
#include "LoopbackServer.h"
#include "Manager/CBattleArenaManager.h"
#include "Manager/CEntryStatusHolder.h"
#include "Manager/CParty.h"
#include "Network/Records/PartyRecords.h"
#include "System/InGamePorts.h"
#include "Table/Rows/TB_MAZE_INFO.h"
#include "Network/CPacketParser.h"
#include "Network/CQMSocket.h"
#include "Network/Records/LoginRecordLayouts.h"
#include "Network/Records/LoginRecords.h"
#include "Network/Records/RecordCodec.h"
#include "Network/RemoteSnapshot.h"
#include "Network/XPacket.h"
#include "Physics/vHavokAiNavMesh.h"
#include "Scene/GameWorldManager.h"
#include "Scene/LoadingScene.h"
#include "Scene/LoginScene.h"
#include "Scene/SceneManager.h"
#include "Scene/ScenePickPort.h"
#include "Scene/VLoaderTaskScheduler.h"
#include "Scene/WorldFlags.h"
#include "Scene/WorldResourceHandler.h"
#include "Support/ParserSocket.h"
#include "Script/ScriptTestSupport.h"
#include "Support/LocalPlayer.h"
#include "Support/TableRows.h"
#include "Support/TestSupport.h"
#include "System/General.h"
#include "Table/CTableManager.h"
#include "Table/Rows/TB_DISTRICT.h"
#include "Table/Rows/TB_MAZE_INFO.h"
#include "Table/Rows/TB_UI_STRING.h"
#include "World/WorldChangeFixture.h"
#include "Support/TestPaths.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

// Writes each byte as two uppercase digits and a space, then drops the last space, so the bytes 4
// and 6 become "04 06". An empty body gives an empty string.
std::string Hex(const Bytes& bytes) {
    std::string out;
    // Two digits, the space and the terminating zero fill the four characters exactly; a longer
    // format needs a larger buffer.
    char buf[4];
    for (std::uint8_t b : bytes) {
        std::snprintf(buf, sizeof(buf), "%02X ", b);
        out += buf;
    }
    // Calling pop_back on an empty string is undefined, so an empty body must skip it.
    if (!out.empty()) out.pop_back();
    return out;
}

// Gives the position of the first history line that begins with the text, or -1. Searching
// backwards from position 0 can match only at the start of a line. Tests compare two positions to
// prove order and compare with 0 to prove that a line is present or absent.
int LogIndex(const std::string& start) {
    const std::vector<std::string> lines = CDebugLog::GetHistory();
    for (std::size_t i = 0; i < lines.size(); ++i)
        if (lines[i].rfind(start, 0) == 0) return static_cast<int>(i);
    return -1;
}

// The sample root's world files and tables, a world resource handler, the
// world manager, the loader scheduler and the game socket connected to the
// loopback server.
class WorldTest : public qmtest::WorldChangeFixture {
protected:
    // The order matters: the server has to run before its port can be read, and the parser's
    // shared socket is shut down before it is initialised again for that port.
    void SetUp() override {
        WorldChangeFixture::SetUp();
        ASSERT_TRUE(server.Start());
        Socket().Shutdown(0);
        ASSERT_TRUE(Socket().Init(0, "127.0.0.1", server.GetPort(), 1536));
        ASSERT_TRUE(qmtest::ConnectParserSocket(server));
    }
    // Closes the client side before the server, then resets the zone change flag, the entry status
    // and the test client value. These live outside the fixture, so whatever a test leaves in them
    // would reach the next one.
    void TearDown() override {
        Socket().Shutdown(0);
        server.Stop();
        g_bZoneChange = false;
        CEntryStatusHolder::GetInstance().SetState(0);
        WorldChangeFixture::TearDown();
        CGeneral::GetInstance().m_iTestClient = 0;
    }
    static CQMSocket& Socket() { return CPacketParser::GetInstance().GetSocket(); }

    // The bodies the server got (main, sub, fields as hex), after a frame
    // signal that shows everything sent before it arrived.
    std::vector<std::string> Received() {
        // The frame signal (main 4, sub 25) goes out last and serves as an end mark: once the
        // server has it, the requests sent before it have arrived too. This lets a test claim that
        // nothing was sent without guessing a delay.
        Socket().SendFrameSignal();
        std::vector<std::string> out;
        const bool signalled = [&] {
            // Polls up to 5000 times with 2 ms between tries, so a lost signal costs at least ten
            // seconds before the check below fails.
            for (int i = 0; i < 5000; ++i) {
                for (const auto& frame : server.GetFrames())
                    if (frame.Main() == 4 && frame.Sub() == 25) return true;
                std::this_thread::sleep_for(std::chrono::milliseconds(2));
            }
            return false;
        }();
        // An EXPECT is used because the fatal ASSERT macros return without a value and cannot
        // stand in a function that returns a vector. After a timeout the caller still gets the
        // frames that did arrive.
        EXPECT_TRUE(signalled) << "locked " << Socket().IsPacketLocked() << " held " << Socket().GetHeldRequestCount()
                               << " frames " << server.GetFrames().size();
        for (const auto& frame : server.GetFrames())
            if (!(frame.Main() == 4 && frame.Sub() == 25)) out.push_back(Hex(frame.body));
        // Emptying the server's list makes each call report only what came since the previous one.
        // A test that wants to check one step alone must therefore call this before the step as
        // well as after it.
        server.ClearFrames();
        return out;
    }

    qmloop::LoopbackServer server;
};

// --- Through the loading scene

class LoadingSceneTest : public WorldTest {
protected:
    // Builds on the connected world of the base class. The test client value set here is put back
    // to 0 by WorldTest::TearDown.
    void SetUp() override {
        WorldTest::SetUp();
        CGeneral::GetInstance().m_iTestClient = 1;
        scenes.Init();
    }
    // Reverse order of SetUp: the scenes go down while the world objects and the socket of the
    // base fixture still exist.
    void TearDown() override {
        scenes.DeInit();
        WorldTest::TearDown();
    }
    // The scene change carries only the parameter, so the world id and type are put into the
    // resource handler beforehand. The tests use type 0 with 10001 for the district and type 1
    // with 20001 for the maze; parameter 2 is the lobby return. Frames must follow to carry the
    // change out.
    void Enter(int worldType, int worldId, int parameter = 0) {
        g_pWorldResourceHandler->SetCurrentWorldId(worldId);
        g_pWorldResourceHandler->SetWorldType(worldType);
        scenes.ChangeSceneEx("LoadingScene", parameter, 0.0f);
    }
    // One client frame: scenes, the world stage, the engine's streaming.
    void Frame(float dt = 0.1f) {
        scenes.Update(dt);
        g_pWorldResourceHandler->Update(dt, 0);
        // Zones stream in on this callback, so without it a requested zone would make no progress
        // however many frames run.
        Vision::Callbacks().OnUpdateSceneBegin.TriggerCallbacks();
    }
    // Frames until the scene is current or, for the play scene, until the
    // loading scene has asked for it (the play scene itself activates only
    // with a local player and the in-game panel, which these tests lack).
    bool FramesUntil(const char* scene, int limit = 60, float dt = 0.1f) {
        const bool play = std::string(scene) == "PlayScene";
        // Time here is simulated: the default 60 frames of 0.1 s are six seconds for the scenes
        // but no real waiting. A frame runs before the first check, so even a scene that is
        // already current costs one frame.
        for (int i = 0; i < limit; ++i) {
            Frame(dt);
            if (scenes.IsCurrentScene(scene)) return true;
            if (play && Loading() && Loading()->IsChangeRequested()) return true;
        }
        return false;
    }
    // The loading scene handed over to the play scene (its activation needs
    // the in-game panel, which these tests do not build; the play scene's own
    // tests cover it).
    bool FramesUntilPlayHandOver(int limit = 60, float dt = 0.1f) {
        // Looks for the hand-over line in the whole log history after each frame. It counts on a
        // history without an earlier hand-over, since an old line would end the wait after the
        // first frame.
        for (int i = 0; i < limit; ++i) {
            Frame(dt);
            for (const std::string& line : CDebugLog::GetHistory())
                if (line.find("SceneManager: changed to scene 'PlayScene'") != std::string::npos) return true;
        }
        return false;
    }
    // The cast is unchecked, so the name must stay registered to a LoadingScene. A null result
    // passes through as null, which FramesUntil tests before use.
    LoadingScene* Loading() { return static_cast<LoadingScene*>(scenes.GetScene("LoadingScene")); }

    // The manager is a singleton that outlives the fixture, which is why Init and DeInit are
    // paired around each test.
    SceneManager& scenes = SceneManager::GetInstance();
};

TEST_F(LoadingSceneTest, TheSampleDistrictLoadsIntoThePlaySceneAtTheStartBox) {
    qmtest::ScopedLocalPlayer me;
    qmtest::ScriptEnvironment scripts;
    Enter(0, 10001);
    ASSERT_TRUE(FramesUntilPlayHandOver());
    const int change = LogIndex("ChangeWorld>> Scene Index =  10001");
    const int loaded = LogIndex(
        "(WorldResourceHandler::EnsureLoadWorld) Completed : World/Scenes/District_1.vscene scene loaded. World has 2 "
        "Zones.");
    const int done = LogIndex("GameWorldManager::_OnDistrictLoadedComplete>> Done");
    const int leave = LogIndex("Loading Scene DeactivateScene >> begin");
    const int play = LogIndex("SceneManager: changed to scene 'PlayScene'");
    // A missing line has index -1. With the first index at least 0 and each later one strictly
    // greater, the chain proves both that all five lines were logged and that they came in this
    // order.
    EXPECT_GE(change, 0);
    EXPECT_LT(change, loaded);
    EXPECT_LT(loaded, done);
    EXPECT_LT(done, leave);
    EXPECT_LT(leave, play);
    const hkvVec3 at = me->GetPosition();
    EXPECT_EQ(at, hkvVec3(-300.0f, -310.0f, 110.0f));
    EXPECT_FLOAT_EQ(GameWorldManager::GetInstance().GetLastSettingYaw(), 90.0f);
    EXPECT_GE(LogIndex("Lua>> OnStartSceneScript: CMyPlayer *, CParty *"), 0);
    EXPECT_EQ(g_nCurrentWorldID, 10001);
    EXPECT_EQ(g_bInMaze, 0);
    EXPECT_EQ(g_bWorldLoaded, 1);
    EXPECT_FALSE(g_bChangingWorld);
    EXPECT_EQ(g_pWorldResourceHandler->GetWorldType(), 0);
    // Loading done, once.
    EXPECT_EQ(Received(), std::vector<std::string>{"04 06"});
    EXPECT_STREQ(GameWorldManager::GetInstance().GetCurrentSceneName(), L"BGM/BGM_Town/Town");
}

// A maze reports the end of loading with 11 22, where the district sends 04 06. One navigation
// mesh instance must exist afterwards and cover the origin.
TEST_F(LoadingSceneTest, TheSampleMazeLoadsItsNavigationMeshAndTellsTheServer) {
    qmtest::ScopedLocalPlayer me;
    Enter(1, 20001);
    ASSERT_TRUE(FramesUntilPlayHandOver());
    EXPECT_EQ(Received(), std::vector<std::string>{"11 22"});
    EXPECT_EQ(g_bInMaze, 1);
    EXPECT_EQ(g_nCurrentWorldID, 20001);
    EXPECT_EQ(GameWorldManager::GetInstance().GetCurrentMazeId(), 20001u);
    ASSERT_EQ(vHavokAiElementManager::GlobalManager().GetNavMeshInstanceCount(), 1);
    EXPECT_TRUE(vHavokAiElementManager::GlobalManager().GetNavMeshInstance(0)->IsPointOnMesh({0, 0, 0}));
    // The maze kind can be read from the handler and from a global; both have to show the 3 of the
    // sample row after a load.
    EXPECT_EQ(g_pWorldResourceHandler->GetCurrentMazeKind(), 3);
    EXPECT_EQ(g_nCurrentMazeKind, 3) << "the maze row's kind, which the player reads as its map type";
}

// Calls ChangeWorld directly and lets it fail in three ways: 10002 has a scene file whose zone
// gives only a minimum, 10003 names a scene that has no file, and 10099 is not among the rows
// loaded here. Each must end in the failed state with the login scene requested.
TEST_F(LoadingSceneTest, AWorldThatCannotLoadLeadsBackToTheLoginScene) {
    qmtest::TempDir dir;
    qmtest::WriteFile(dir / "World/Scenes/Broken.vscene", "<vscene><zone min='0 0 0'/></vscene>");
    // Adding the temporary directory as a data directory is what lets the relative path
    // World/Scenes/Broken.vscene be found.
    ASSERT_TRUE(VisFile_cl::AddDataDirectory(dir.path().c_str()));
    TB_DISTRICT broken{};
    broken.key = 10002;
    broken.sceneName = L"Broken";
    TB_DISTRICT missing{};
    missing.key = 10003;
    missing.sceneName = L"NoSuchScene";
    qmtest::LoadTableRows<TB_DISTRICT>({broken, missing});
    for (int id : {10002, 10003, 10099}) {
        // The check for a missing "Done" line looks at the whole history, so each pass starts with
        // an empty one.
        CDebugLog::ClearAll();
        EXPECT_FALSE(GameWorldManager::GetInstance().ChangeWorld(id)) << id;
        EXPECT_EQ(GameWorldManager::GetInstance().GetLoadState(), GameWorldManager::LOAD_FAILED);
        EXPECT_GE(LogIndex("ChangeWorld>> the world " + std::to_string(id) + " could not be loaded"), 0);
        EXPECT_LT(LogIndex("ChangeWorld>> Done"), 0);
        EXPECT_FALSE(g_bChangingWorld);
        // No frame runs in this test, so the login scene can only be pending here, not current.
        ASSERT_TRUE(scenes.IsPending());
        EXPECT_EQ(scenes.GetPendingSceneID(), scenes.GetScene("LoginScene")->GetID());
    }
    // The table manager is global; reloading the sample table takes the two faulty rows out again
    // for later tests.
    ASSERT_TRUE(g_TableManager.LoadTable(::qmtest::InSampleRoot("/Table"), "tb_district", 0));
}

// The job is scheduled before the loading scene is entered, so it is outstanding for the whole
// load. The world itself finishes, yet neither the hand-over nor the 04 06 message may happen
// until the job is released.
TEST_F(LoadingSceneTest, ALoaderJobLeftHoldsTheChangeAndTheMessage) {
    ASSERT_NE(g_pLoaderTaskScheduler->ScheduleLoaderJob("Animation/Sentinel.anim", IVLoaderJob::JOB_SEQUENCE), nullptr);
    Enter(0, 10001);
    // 40 frames of 0.1 s make four simulated seconds, which stays below the seven-second limit for
    // a waiting zone.
    EXPECT_FALSE(FramesUntil("PlayScene", 40));
    EXPECT_TRUE(Loading()->IsLoadFinished());
    EXPECT_EQ(Received(), std::vector<std::string>{});
    g_pLoaderTaskScheduler->ReleaseAllLoaderJobs();
    ASSERT_TRUE(FramesUntilPlayHandOver());
    EXPECT_EQ(Received(), std::vector<std::string>{"04 06"});
}

// Parameter 2 turns the loading scene into a mere passage: although a valid district is set, no
// ChangeWorld line may appear in the log and the server must hear nothing.
TEST_F(LoadingSceneTest, ALobbyReturnLoadsNothingAndGoesToTheLoginScene) {
    Enter(0, 10001, 2);
    ASSERT_TRUE(FramesUntil("LoginScene"));
    EXPECT_LT(LogIndex("ChangeWorld>>"), 0);
    EXPECT_EQ(Received(), std::vector<std::string>{});
}

TEST_F(LoadingSceneTest, AHeldStartZoneIsForcedAfterSevenSecondsAndThePlayerPutInIt) {
    qmtest::ScopedLocalPlayer me;
    // A loader job keeps the scene waiting (zones alone do not hold it).
    ASSERT_NE(g_pLoaderTaskScheduler->ScheduleLoaderJob("Animation/Sentinel.anim", IVLoaderJob::JOB_SEQUENCE), nullptr);
    Enter(0, 10001);
    // Until the scene is read, then hold the zone of the start box.
    for (int i = 0; i < 20 && VisZoneResourceManager_cl::GlobalManager().GetResourceCount() == 0; ++i) Frame(0.5f);
    // The loop above also ends after 20 frames without a zone, so the pointer has to be checked
    // before the zone is held.
    VisZoneResource_cl* west = VisZoneResourceManager_cl::GlobalManager().GetResourceByIndex(0);
    ASSERT_NE(west, nullptr);
    west->SetHeld(true);
    // 12 frames of 0.5 s are six seconds, one short of the limit, and the player must still stand
    // at the start box. The four frames further down bring it to eight, which leaves a margin on
    // both sides for frames that do not count as waiting.
    for (int i = 0; i < 12; ++i) Frame(0.5f);
    EXPECT_LT(Loading()->GetWaitingTime(), LoadingScene::kZoneWaitLimit);
    EXPECT_EQ(me->GetPosition(), hkvVec3(-300.0f, -310.0f, 110.0f));
    for (int i = 0; i < 4; ++i) Frame(0.5f);
    EXPECT_GE(Loading()->GetWaitingTime(), LoadingScene::kZoneWaitLimit);
    EXPECT_EQ(me->GetPosition(), hkvVec3(-1000.0f, 0.0f, 500.0f));
    EXPECT_TRUE(scenes.IsCurrentScene("LoadingScene"));
    // Forcing the zone cannot complete it while it is held, so it stays in the loading state. It
    // reaches loaded only after the hold is lifted and more frames have run.
    EXPECT_EQ(west->GetState(), VisZoneResource_cl::STATE_LOADING);
    west->SetHeld(false);
    g_pLoaderTaskScheduler->ReleaseAllLoaderJobs();
    ASSERT_TRUE(FramesUntilPlayHandOver());
    EXPECT_EQ(west->GetState(), VisZoneResource_cl::STATE_LOADED);
}

TEST_F(LoadingSceneTest, AKickOutWhileLoadingIsStoredAsTheShutdownMessage) {
    ASSERT_NE(g_pLoaderTaskScheduler->ScheduleLoaderJob("Animation/Sentinel.anim", IVLoaderJob::JOB_SEQUENCE), nullptr);
    Enter(0, 10001);
    ASSERT_TRUE(FramesUntil("LoadingScene"));
    struct Case {
        std::uint32_t reason;
        std::wstring server;
        int code;
        std::wstring text;
    };
    // Reason 0 without text gives only a code, reason 6 passes the server's text on, and reason 9
    // without text gets the text built by KickOutText. The order matters: the second case expects
    // code 0 after the first stored 49614, so a notice must overwrite both values.
    const Case cases[] = {
        {0, L"", 49614, L""},
        {6, L"Maintenance", 0, L"Maintenance"},
        {9, L"", 0, LoginScene::KickOutText(9, L"")},
    };
    for (const Case& c : cases) {
        XPacket packet(3, 4);
        ASSERT_TRUE(Wire::WriteRecord(packet, STKickOutInfo{c.reason, 0, 0, c.server}));
        // Moves reading to the start of the record, past the main and sub bytes that open a body.
        ASSERT_TRUE(packet.SetCursor(2));
        IRemoteSnapshot snapshot;
        snapshot.SetCurrent(&packet);
        EXPECT_TRUE(Loading()->Notify(snapshot, 3, STNotifyArgs{4}));
        // The handler must leave the snapshot pointing at the same packet.
        EXPECT_EQ(snapshot.GetCurrent(), &packet);
        EXPECT_EQ(CGeneral::GetInstance().m_iKickOutCode, c.code) << c.reason;
        EXPECT_EQ(CGeneral::GetInstance().m_wstrKickOutText, c.text) << c.reason;
    }
    EXPECT_NE(LoginScene::KickOutText(9, L"").find(L"-[9]"), std::wstring::npos);
    // The scene goes on loading.
    EXPECT_TRUE(scenes.IsCurrentScene("LoadingScene"));
    // Both values sit in a singleton, so a kick-out left here would still be stored when the next
    // test runs.
    CGeneral::GetInstance().m_iKickOutCode = 0;
    CGeneral::GetInstance().m_wstrKickOutText.clear();
}

// --- Layer codes and zone questions

TEST(LayerCodeTest, DecodesGroupsIntoALayerAndAMask) {
    struct Case {
        int code;
        bool valid;
        int layer;
        std::int32_t mask;
    };
    // In the valid rows bit 0 of the mask is set and layer n sets bit n + 1: code 5 gives 1 + 64 =
    // 65. Further groups can add bits: 1203 is layer 12 with 8192 + 16 + 2 + 1 = 8211. A refused
    // code gives mask -1, but its layer may be 28, 0 or -1, so callers must go by the return
    // value.
    const Case cases[] = {
        {100, true, 1, 7},  {5, true, 5, 65},   {1203, true, 12, 8211}, {303, true, 3, 17},
        {28, false, 28, -1}, {1285, false, 0, -1}, {-1, false, -1, -1},   {0, true, 0, 3},
    };
    for (const Case& c : cases) {
        // Both outputs start at 0 in each pass, so a mask of -1 proves that the function writes it
        // even when it refuses the code.
        int layer = 0;
        std::int32_t mask = 0;
        EXPECT_EQ(WorldResourceHandler::DecodeLayerCode(c.code, layer, mask), c.valid) << c.code;
        EXPECT_EQ(layer, c.layer) << c.code;
        EXPECT_EQ(mask, c.mask) << c.code;
    }
}

// With the world unloaded there is nothing to wait for: positions, a null entity and the maze
// start zone all count as loaded, and no zone counts as loading. Otherwise code waiting for a zone
// in a world without zones would never go on.
TEST_F(WorldTest, WithoutZonesEveryZoneQuestionAnswersReady) {
    VSceneLoader::UnloadWorld();
    WorldResourceHandler& world = *g_pWorldResourceHandler;
    const hkvVec3 p{1, 2, 3};
    EXPECT_TRUE(world.IsPositionZoneLoaded(p, nullptr));
    EXPECT_TRUE(world.AreAllZonesLoaded());
    EXPECT_TRUE(world.IsEntityZoneLoaded(nullptr));
    EXPECT_FALSE(world.IsZoneLoadingAt(p));
    // The start zone is asked about while the handler is set to a maze. Back at type 0 there is no
    // maze kind to report.
    world.SetWorldType(1);
    EXPECT_TRUE(world.CheckMazeStartZone());
    world.SetWorldType(0);
    EXPECT_EQ(world.GetCurrentMazeKind(), WorldResourceHandler::kNoMazeKind);
}

// Follows one zone through its states: the request alone changes nothing, the first scene update
// puts it into loading, and three more finish it.
TEST_F(WorldTest, ARequestedZoneStreamsInOverTheNextFrames) {
    ASSERT_TRUE(g_pWorldResourceHandler->LoadScene("World/Scenes/District_1.vscene", false));
    EXPECT_EQ(g_pWorldResourceHandler->GetZoneCount(), 2);
    const hkvVec3 east{1500, 0, 100};
    g_pWorldResourceHandler->RequestZoneAt(east);
    // Nothing runs inside the request.
    EXPECT_FALSE(g_pWorldResourceHandler->IsZoneLoadingAt(east));
    Vision::Callbacks().OnUpdateSceneBegin.TriggerCallbacks();
    EXPECT_TRUE(g_pWorldResourceHandler->IsZoneLoadingAt(east));
    for (int i = 0; i < 3; ++i) Vision::Callbacks().OnUpdateSceneBegin.TriggerCallbacks();
    // The optional second argument receives the position that was asked about; the test above
    // passes null when it does not need it.
    hkvVec3 copy;
    EXPECT_TRUE(g_pWorldResourceHandler->IsPositionZoneLoaded(east, &copy));
    EXPECT_EQ(copy, east);
}

// --- Ground and material

TEST_F(WorldTest, GroundHeightIsTheFirstHitPlusTwoOrNone) {
    ASSERT_TRUE(g_pWorldResourceHandler->LoadScene("World/Scenes/District_1.vscene", false));
    GameWorldManager& world = GameWorldManager::GetInstance();
    // The arguments are x, y, the starting height and how far down to look. From 100 over a length
    // of 200 the ray reaches -100 and meets the ground at 0, which gives 2. At the well it starts
    // at 300 and stops at the top at 120, giving 122. From 1000 over 100 it ends at 900 and hits
    // nothing.
    EXPECT_FLOAT_EQ(world.GetGroundHeight(0, 0, 100, 200), 2.0f);
    EXPECT_FLOAT_EQ(world.GetGroundHeight(550, 550, 300, 400), 122.0f);  // the well
    EXPECT_FLOAT_EQ(world.GetGroundHeight(0, 0, 1000, 100), GameWorldManager::kNoGround);
    // When no ground is found, the position must stay exactly as it was.
    hkvVec3 high{0, 0, 1000};
    EXPECT_FALSE(world.SnapToGround(high, 100));
    EXPECT_EQ(high, hkvVec3(0, 0, 1000));
    // A ground at exactly -999 still counts.
    VTerrainManager::GlobalManager().m_Terrains[0].m_fHeight = -1001.0f;
    // From -1000 the ray of length 50 crosses the lowered terrain at -1001, and the added 2 gives
    // -999. Success has to be read from the return value, not from how low the height is.
    hkvVec3 deep{0, 0, -1000};
    EXPECT_TRUE(world.SnapToGround(deep, 50));
    EXPECT_FLOAT_EQ(deep.z, -999.0f);
}

TEST_F(WorldTest, MaterialFromTheTerrainMapOrTheSurfaceText) {
    ASSERT_TRUE(g_pWorldResourceHandler->LoadScene("World/Scenes/District_1.vscene", false));
    GameWorldManager& world = GameWorldManager::GetInstance();
    struct Case {
        const char* name;
        hkvVec3 at;
        bool found;
        int material;
    };
    // The first two points read the terrain's own map, while at the well the surface text wins
    // over it. At the roof the answer is the terrain's 2. From a height of 900 no ground is within
    // reach, so the result is false with material -1.
    const Case terrainCases[] = {
        {"BaseMaterial", {100, 100, 50}, true, 1},
        {"MaterialArea", {-1500, 0, 50}, true, 2},
        {"WellText", {550, 550, 150}, true, 3},
        {"RoofIsNotGround", {-1300, 1300, 150}, true, 2},
        {"NoGround", {0, 0, 900}, false, -1},
    };
    for (const Case& c : terrainCases) {
        // GetMaterialID can change the position it is given, so each case works on a copy.
        hkvVec3 at = c.at;
        int material = 0;
        EXPECT_EQ(world.GetMaterialID(at, material), c.found) << c.name;
        EXPECT_EQ(material, c.material) << c.name;
    }
    struct TextCase {
        const char* text;
        bool found;
        int material;
    };
    // Letter case does not matter and a space inside the word is accepted. A value of 0 does not
    // count, so the search goes on and finds the 4 behind it. Empty brackets, other text or no
    // text give false and -1.
    const TextCase textCases[] = {
        {"Stone;MATERIALID(3)", true, 3},
        {"materialid(0);Material Id(4)", true, 4},
        {"materialid()", false, -1},
        {"Plain", false, -1},
        {"", false, -1},
    };
    for (const TextCase& c : textCases) {
        // Replaces all surfaces of the world with a single slab whose top is at 10. The probe
        // starts at its centre at height 50, where a failed text leaves no other source for a
        // material.
        VisWorldGeometry::Global().m_Surfaces = {{hkvAlignedBBox({5000, 5000, 0}, {5100, 5100, 10}), c.text, true}};
        hkvVec3 at{5050, 5050, 50};
        int material = 0;
        EXPECT_EQ(world.GetMaterialID(at, material), c.found) << c.text;
        EXPECT_EQ(material, c.material) << c.text;
        // On success the position is moved onto the surface itself, height 10, without the 2 units
        // that GetGroundHeight adds.
        if (c.found) EXPECT_NEAR(at.z, 10.0f, 1e-3f) << c.text;
    }
}

// --- Event boxes on the wire

class EventBoxTest : public WorldTest {
protected:
    // The position and extent stay empty because these tests report entering and leaving
    // themselves instead of moving a player through the box.
    static VPortalBox Portal(int id, int jumpType, int effectType = 0) {
        VPortalBox::Settings s;
        s.jumpType = jumpType;
        s.effectType = effectType;
        s.jumpMap = 0x4E21;  // 20001
        s.jumpEventObject = 3;
        return VPortalBox(id, {}, {}, s);
    }
    // Main and sub of each body the server got.
    std::vector<std::string> Commands() {
        // Five characters are two bytes in hex with the space between them, so "04 01 21 4E"
        // becomes "04 01". It goes through Received and so also empties the server's list.
        std::vector<std::string> out;
        for (const std::string& body : Received()) out.push_back(body.substr(0, 5));
        return out;
    }
};

TEST_F(EventBoxTest, PortalsByJumpTypeAndEffect) {
    struct Case {
        int jumpType;
        int effectType;
        bool enter;
        std::vector<std::string> sent;
    };
    // Without an own player, types 0 and 1 send 04 01 on entering, while types 5 and 6 send
    // nothing. Type 2 has a message for each direction, 04 07 in and 04 0D out. Effect type 1
    // silences the portal both ways.
    const Case cases[] = {
        {0, 0, true, {"04 01"}}, {1, 0, true, {"04 01"}}, {2, 0, true, {"04 07"}}, {5, 0, true, {}},
        {6, 0, true, {}},        {2, 0, false, {"04 0D"}}, {0, 1, true, {}},        {2, 1, false, {}},
    };
    for (const Case& c : cases) {
        VPortalBox box = Portal(20, c.jumpType, c.effectType);
        Report(box, c.enter);
        EXPECT_EQ(Commands(), c.sent) << c.jumpType << "/" << c.effectType << "/" << c.enter;
        if (c.effectType == 0) EXPECT_EQ(GameWorldManager::GetInstance().GetCurrentPortalBoxId(), 20);
    }
    // With the own player, type 5 enters the portal's map once it holds a
    // weapon.
    qmtest::ScopedLocalPlayer me;
    // The same portal is entered twice with no leave between: first without a weapon, which sends
    // nothing, then with one, which sends 04 01. A refused enter must not block the next.
    VPortalBox arena = Portal(21, 5);
    Report(arena, true);
    EXPECT_EQ(Commands(), std::vector<std::string>{});
    ASSERT_TRUE(me->GetEquip()->AdoptEquipItem(0, std::make_unique<CItem>(7, 0)));
    Report(arena, true);
    EXPECT_EQ(Commands(), std::vector<std::string>{"04 01"});
}

// With the world port start-up installs, an arena portal asks to leave a
// running matching first (the arena manager's kind) instead of entering.
TEST_F(EventBoxTest, AnArenaPortalWaitsForARunningMatchingToBeLeft) {
    // The port is installed globally and has to be removed at the end, or later portal tests would
    // run with it.
    ScenePickPort::Install();
    qmtest::ScopedLocalPlayer me;
    // The weapon is in place from the start, so the silence below comes from the matching and not
    // from empty hands.
    ASSERT_TRUE(me->GetEquip()->AdoptEquipItem(0, std::make_unique<CItem>(7, 0)));
    CBattleArenaManager& arena = CBattleArenaManager::GetInstance();
    arena.SetMatchingKind(CBattleArenaManager::kTypePvp);
    arena.SetMatchingState(1);
    VPortalBox portal = Portal(21, 5);
    Report(portal, true);
    EXPECT_EQ(Commands(), std::vector<std::string>{}) << "versus matching runs";
    arena.SetMatchingKind(CBattleArenaManager::kTypeMaze);
    Report(portal, true);
    EXPECT_EQ(Commands(), std::vector<std::string>{}) << "maze matching runs";
    // Only the state goes to 0; the kind stays at maze. A kind left over without a running
    // matching must not keep the portal shut.
    arena.SetMatchingState(0);
    Report(portal, true);
    EXPECT_EQ(Commands(), std::vector<std::string>{"04 01"});
    ScenePickPort::Remove();
}

// With the community port start-up installs, a maze portal stays shut while
// a party member online is inside a dungeon (the party's own answer).
TEST_F(EventBoxTest, AMazePortalStaysShutWhileAPartyMemberIsInADungeon) {
    InstallInGamePorts();
    qmtest::ScopedLocalPlayer me;
    // The player gets the same id that is made party leader below, while the member inside the
    // dungeon is character 9.
    me->SetID(1);
    ASSERT_TRUE(me->GetEquip()->AdoptEquipItem(0, std::make_unique<CItem>(7, 0)));
    TB_MAZE_INFO dungeon{};
    dungeon.key = 20002;
    dungeon.mazeKind = 2;
    qmtest::LoadTableRows<TB_MAZE_INFO>({dungeon});
    CParty& party = CParty::GetInstance();
    STPartyMemberInfo member;
    member.characterId = 9;
    member.name = L"Kai";
    member.byLevel = 20;
    member.byClass = 1;
    // The maze key fills the upper 32 bits and the 1 goes into bits 24 to 31. Both operands must
    // be 64 bits wide, because shifting a 32-bit int by 32 is undefined.
    member.location = std::uint64_t{20002} << 32 | std::uint64_t{1} << 24;
    member.mazeKey = 20002;
    member.memberChannel = 1;
    member.bLogin = 1;
    party.AddPartyUser(member);
    party.SetPartyLeaderID(1);
    VPortalBox portal = Portal(22, 1);
    Report(portal, true);
    EXPECT_EQ(Commands(), std::vector<std::string>{}) << "Kai is inside maze 20002";
    member.bLogin = 0;
    // Adding the same character again must update his entry. Only bLogin differs, so he is still
    // listed in maze 20002 and the portal opens purely because he is offline.
    party.AddPartyUser(member);
    Report(portal, true);
    EXPECT_EQ(Commands(), std::vector<std::string>{"04 01"}) << "offline he keeps nobody out";
    party.DeleteParty();
    qmtest::LoadTableRows<TB_MAZE_INFO>({});
    RemoveInGamePorts();
}

TEST_F(EventBoxTest, ServerRequestsOfThePlainBoxes) {
    struct Case {
        int type;
        std::string enter;
        std::string leave;
    };
    // Type 2 sends the box id as four bytes, lowest first, so id 7 reads 07 00 00 00. Type 8 sends
    // no fields that are checked. The expected text is compared as a prefix only.
    const Case cases[] = {
        {2, "11 31 07 00 00 00", ""},
        {8, "04 0B", ""},
        {13, "", ""},
        {0, "", ""},
        {1, "", ""},
        {99, "", ""},
    };
    for (const Case& c : cases) {
        VEventBox box(c.type, 7, {});
        Report(box, true);
        // Reading here also empties the server's list, so the check after leaving sees only what
        // leaving sent.
        const std::vector<std::string> entered = Received();
        // Type 13 is exempt from the check that entering sends nothing, but leaving it must still
        // be silent.
        if (c.enter.empty())
            EXPECT_TRUE(entered.empty() || c.type == 13) << c.type;
        else
            EXPECT_EQ(entered.at(0).substr(0, c.enter.size()), c.enter) << c.type;
        Report(box, false);
        EXPECT_EQ(Received(), std::vector<std::string>{}) << c.type;
    }
}

TEST_F(EventBoxTest, LuaFunctionModesSendOrDisarm) {
    struct Case {
        int mode;
        int sendsOnFirst;
        int sendsOnSecond;
    };
    // Modes 1 and 3 send on every enter. Mode 2 sends once and then disarms itself, and mode 5
    // sends nothing.
    const Case cases[] = {{1, 1, 1}, {2, 1, 0}, {3, 1, 1}, {5, 0, 0}};
    for (const Case& c : cases) {
        // A new box for each mode, since the armed state belongs to the box and would carry over.
        VLuaFunctionBox box(60, {}, {}, c.mode, "OnBox", 9);
        Report(box, true);
        EXPECT_EQ(static_cast<int>(Received().size()), c.sendsOnFirst) << c.mode;
        // The leave and the second enter are counted together, so a count of 1 also shows that
        // leaving sends nothing.
        Report(box, false);
        Report(box, true);
        EXPECT_EQ(static_cast<int>(Received().size()), c.sendsOnSecond) << c.mode;
    }
    VLuaFunctionBox withArgument(61, {}, {}, 2, "OnBox", 9);
    // The body carries two 32-bit numbers, lowest byte first: box id 61 is 3D 00 00 00 and the
    // argument is 09 00 00 00.
    Report(withArgument, true);
    EXPECT_EQ(Received(), std::vector<std::string>{"11 7E 3D 00 00 00 09 00 00 00"});
    // Mode 0 without a game script stops; the box stays armed.
    VLuaFunctionBox script(62, {}, {}, 0, "OnBox", 0);
    Report(script, true);
    EXPECT_EQ(script.m_byArmed, 1);
}

// Sets up a maze of kind 11 by table row and handler values alone, with no world loaded. Entering
// an area sends 04 62 01; 04 62 00 goes out only when the last area is left.
TEST_F(EventBoxTest, AreasSwitchTheWorldModeWhileOneHoldsThePlayer) {
    TB_MAZE_INFO maze{};
    maze.key = 30011;
    maze.mazeKind = 11;
    qmtest::LoadTableRows<TB_MAZE_INFO>({maze});
    g_pWorldResourceHandler->SetCurrentWorldId(30011);
    g_pWorldResourceHandler->SetWorldType(1);
    // Ids 1111 and 1118 count as areas and 1119 does not. Mode 5 sends nothing by itself, so the
    // messages below come from the area handling.
    VLuaFunctionBox a(1111, {}, {}, 5, "", 0), b(1118, {}, {}, 5, "", 0), outside(1119, {}, {}, 5, "", 0);
    Report(a, true);
    Report(b, true);
    Report(outside, true);
    EXPECT_EQ(Received(), (std::vector<std::string>{"04 62 01", "04 62 01"}));
    // The second area still holds the player, so leaving the first must not switch the mode off.
    Report(a, false);
    EXPECT_EQ(Received(), std::vector<std::string>{});
    Report(b, false);
    EXPECT_EQ(Received(), std::vector<std::string>{"04 62 00"});
    // A portal clears the list without a message.
    Report(a, true);
    VPortalBox portal = Portal(20, 3);
    Report(portal, true);
    EXPECT_TRUE(GameWorldManager::GetInstance().GetVisitedAreas().empty());
    EXPECT_EQ(Received(), std::vector<std::string>{"04 62 01"});
    ASSERT_TRUE(g_TableManager.LoadTable(::qmtest::InSampleRoot("/Table"), "tb_Maze_Info", 0));
}

TEST_F(EventBoxTest, OverlappingSafeAreasCountAsOneAndCutscenesPlayOnce) {
    qmtest::ScopedLocalPlayer me;
    TB_UI_STRING enterText{};
    enterText.key = 40120;
    enterText.text = L"You are safe";
    qmtest::LoadTableRows<TB_UI_STRING>({enterText});
    me->SetPosition({0, 0, 0});
    auto first = std::make_unique<VSafeAreaBox>(1, hkvVec3{0, 0, 0}, hkvVec3{});
    auto second = std::make_unique<VSafeAreaBox>(2, hkvVec3{10, 0, 0}, hkvVec3{});
    // Ownership moves to the plugin below, so plain pointers are kept for the reports. They are
    // usable only while the plugin holds the boxes.
    VSafeAreaBox* one = first.get();
    VSafeAreaBox* two = second.get();
    VGamePlugInSceneManager::GetInstance().AddEventObject(std::move(first));
    VGamePlugInSceneManager::GetInstance().AddEventObject(std::move(second));
    // Has to come after both boxes are added, as the player gathers the boxes present at this
    // moment.
    me->CollectEventBoxes();  // as after a world load
    struct Recorder : IVisCallbackHandler_cl {
        std::vector<bool> seen;
        void OnHandleCallback(IVisCallbackDataObject_cl* d) override {
            seen.push_back(static_cast<VSafeAreaInOutDataObject_cl*>(d)->m_bEnter);
        }
    } recorder;
    g_SafeAreaInOutCallback.RegisterCallback(&recorder);
    Report(*one, true);
    Report(*two, true);  // already inside
    Report(*one, false);  // the second still holds the player
    // Three reports lead to one callback: the second enter finds the player already inside, and
    // leaving the first box finds the second still around him.
    EXPECT_EQ(recorder.seen, std::vector<bool>{true});
    // The player's safe-area answer (what the recruit windows ask in mazes
    // of kinds 5 and 11) follows the boxes.
    EXPECT_TRUE(me->IsInAreaEventBox(false));
    EXPECT_TRUE(GameWorldManager::GetInstance().GetNoticeTimer().IsEnable());
    EXPECT_STREQ(GameWorldManager::GetInstance().GetNoticeTimer().GetUserString(), "You are safe");
    me->SetPosition({500, 0, 0});
    Report(*two, false);
    EXPECT_EQ(recorder.seen, (std::vector<bool>{true, false}));
    EXPECT_FALSE(me->IsInAreaEventBox(false));
    // The recorder lives on this function's stack, so it must be taken off the global callback
    // before the function ends.
    g_SafeAreaInOutCallback.DeregisterCallback(&recorder);

    VCutSceneBox cutscene(50, {}, {}, "Intro");
    Report(cutscene, true);
    Report(cutscene, false);
    Report(cutscene, true);
    int played = 0;
    // Each line that matches exactly adds 1. Two enters with a leave between may start the
    // cutscene only once.
    for (const auto& line : CDebugLog::GetHistory()) played += line == "PlayCutScene>> Intro";
    EXPECT_EQ(played, 1);
    ASSERT_TRUE(g_TableManager.LoadTable(::qmtest::InSampleRoot("/Table"), "tb_UI_String", 0));
}

TEST_F(EventBoxTest, TheBatchTickReportsEnterAndLeaveOfShownLayers) {
    VGamePlugInSceneManager& plugin = VGamePlugInSceneManager::GetInstance();
    ASSERT_TRUE(plugin.LoadBatch("World\\Table\\District_1.bat", 0, 0));
    EXPECT_EQ(plugin.GetSortedEventBoxList(1).size(), 2u);
    plugin.Tick(0.1f, {1200, 800, 0});  // the first spawn box: type 1, nothing sent
    // One tick at the new position handles both the leave of the spawn box and the enter of the
    // portal. Only the portal sends anything, hence the single command.
    plugin.Tick(0.1f, {1800, 0, 100});  // the portal to the maze (jump type 1, no window)
    EXPECT_EQ(Commands(), std::vector<std::string>{"04 01"});
    // The text has to match the log letter for letter, its spelling included. The last digit is 1
    // for entering and 0 for leaving.
    EXPECT_GE(LogIndex("EventBox collisoin occure! boxType : 1(10) (1200.00,800.00,0.00) 1"), 0);
    EXPECT_GE(LogIndex("EventBox collisoin occure! boxType : 1(10) (1200.00,800.00,0.00) 0"), 0);
    // A layer mask without the common layer hides every box of it.
    plugin.SetVisibleLayerBitmask(2);
    // The position is the same as before the mask changed, so the logged leave can only come from
    // the box being hidden.
    plugin.Tick(0.1f, {1800, 0, 100});
    plugin.Tick(0.1f, {1800, 0, 100});
    EXPECT_GE(LogIndex("EventBox collisoin occure! boxType : 5(20) (1800.00,0.00,100.00) 0"), 0);
    EXPECT_FALSE(plugin.LoadBatch("World\\Table\\NoSuch.bat", 0, 0));
    // A batch that cannot be read leaves the loaded boxes in place, and hidden boxes stay in the
    // sorted lists as well.
    EXPECT_EQ(plugin.GetSortedEventBoxList(5).size(), 2u) << "the maze portal and the tower portal";
}

}  // namespace
