/*
 * Runs a real play scene inside a unit test, feeds it server messages and reads back what it did.
 * A test enters the world through Activate, passes packets built by WorldEnter or GameServerEntry
 * to Deliver, then checks the request log with CountSent or the service log with CountCalls. Those
 * logs, the world flags, the camera and the option port live outside the fixture, so SetUp and
 * TearDown put them into a known state around a test. Everything sits in an unnamed namespace, so
 * an including file gets its own copy, and helpers it leaves unused are marked to raise no
 * warning.
 */
#pragma once
// The play scene fixture of the scene tests: a local player, the parser's
// socket reset, the play scene's services reset, a main camera with its
// modifiers and server option 11 as a test sets it.
#include <cstdio>
#include <filesystem>
#include <gtest/gtest.h>

#include "UI/Dialog/Community/ChattingDialog_cl.h"

#include <algorithm>
#include <cstring>
#include <limits>
#include <ctime>
#include <string>
#include <utility>
#include <vector>

#include "Camera/CLogicCamera_cl.h"
#include "Camera/MaxCameraAnimationModifier.h"
#include "Camera/CutSceneManager_cl.h"
#include "Scene/CWorldModeManager.h"
#include "UI/Framework/VUserInterfaceHandler.h"
#include "UI/InGame/HeadUpDisplay_cl.h"
#include "UI/Dialog/System/MessageBoxDialog_cl.h"
#include "UI/Dialog/Party/PartyDialog_cl.h"
#include "Script/ScriptHookJournal.h"
#include "Manager/CAttendanceCheckManager.h"
#include "Manager/CParty.h"
#include "GamePlugin/CItem.h"
#include "Combat/CMySkillList.h"
#include "Engine/VisVideo.h"
#include "Engine/VisZoneResource.h"
#include "Engine/Vision.h"
#include "GameObject/MyPlayer/CMyPlayer.h"
#include "GameObject/Registry/CObjectMng.h"
#include "GamePlugin/CDebugLog.h"
#include "GamePlugin/CMover.h"
#include "GamePlugin/GamePlugin.h"
#include "GamePlugin/VEventBoxes.h"
#include "GamePlugin/VEventObject.h"
#include "Manager/COptionManager.h"
#include "Manager/CItemExchangeManager.h"
#include "Network/Records/ExchangeRecords.h"
#include "Manager/CQuestMgr.h"
#include "Manager/CWorldEventManager.h"
#include "Network/CPacketParser.h"
#include "Network/CQMSocket.h"
#include "Network/Commands/CommandTable.h"
#include "Network/NetworkTestUtil.h"
#include "Network/Records/EventRecords.h"
#include "Network/Records/MazeProgressRecordLayouts.h"
#include "Network/Records/MazeResultRecordLayouts.h"
#include "Network/Records/RecordCodec.h"
#include "Network/STWorldDate.h"
#include "Network/Records/WorldEntryRecordLayouts.h"
#include "Scene/PlayScene.h"
#include "Scene/PlaySceneServices.h"
#include "System/CGameServerTimeManager.h"
#include "Scene/ReceiveTable.h"
#include "Scene/SceneManager.h"
#include "Support/TestSupport.h"
#include "Engine/VInputManager.h"
#include "Scene/WorldFlags.h"
#include "Scene/WorldResourceHandler.h"
#include "Table/Rows/TB_CHECK_ATTENDANCE_INFO.h"
#include "Table/Rows/TB_CHECK_ATTENDANCE_REWARD.h"
#include "UI/Dialog/Events/AttendanceCheckDialog_cl.h"
#include "Support/CameraFileRoot.h"
#include "Support/LocalPlayer.h"
#include "Support/ManualTimer.h"
#include "Support/ParserSocket.h"
#include "Support/QuestRows.h"
#include "Support/TableRows.h"
#include "Table/Rows/TB_MAZE_INFO.h"
#include "Table/Rows/TB_NAVIGATION_WARPMAP.h"
#include "Scene/SectorHandler.h"
#include "UI/Dialog/Quest/QuestAlram.h"
#include "UI/Dialog/Quest/QuestAlramDialog_cl.h"
#include "UiMovie/UiMovieJournal.h"
#include "UiMovie/VScaleformManager.h"
#include "System/AreaPorts.h"
#include "System/CKeyboardBuffer.h"
#include "System/GeneralHelpers.h"
#include "System/LoadTimeObjects.h"
#include "Win32/CrtRandom.h"
#include "Scene/GameWorldManager.h"
#include "Support/PlayingCut.h"
#include "Table/Rows/AllRows.h"
#include "UI/InGame/InGamePanel_cl.h"
#include "UI/Framework/QuillmarchUIBase_cl.h"
#include "UI/Framework/ScaleformListener.h"
#include "UI/Dialog/Skills/QuickSlotDialog_cl.h"
#include "UI/Dialog/Skills/SkillGageUI_cl.h"
#include "UI/Framework/UIManager.h"
#include "UI/Framework/UIPanelLookup.h"
#include "UiMovie/UiMovieJournal.h"
#include "UiMovie/VScaleformManager.h"
#include "../UI/UITestSupport.h"

namespace play_scene_test {

namespace {

using Sent = std::pair<std::uint8_t, std::uint8_t>;

// Splits the 16-bit receive key into the byte pair used by the request log, high byte first:
// 0x0419 becomes {4, 25}.
[[maybe_unused]] Sent Key(eSUB_CMD command) {
    const std::uint16_t key = MakeReceiveKey(command);
    return {static_cast<std::uint8_t>(key >> 8), static_cast<std::uint8_t>(key & 0xFF)};
}

// Returns the socket's own vector, not a copy, so clear() on the result empties the log itself.
[[maybe_unused]] std::vector<Sent>& SentRequests() { return CPacketParser::GetInstance().GetSocket().m_SentRequests; }

// Compares the key pair alone; requests with the same key but different contents count together.
[[maybe_unused]] int CountSent(eSUB_CMD command) {
    return static_cast<int>(std::count(SentRequests().begin(), SentRequests().end(), Key(command)));
}

// An entry must equal the given text in full; a matching beginning does not count.
[[maybe_unused]] int CountCalls(const std::string& call) {
    const auto& calls = PlaySceneServices::Get().calls;
    return static_cast<int>(std::count(calls.begin(), calls.end(), call));
}

// Hands a built message to the play scene's handler of its key.
[[maybe_unused]] void Deliver(PlayScene& scene, const XPacket& built) {
    // The span does not own its bytes, so frame has to stay alive until the handler has returned.
    const nettest::Bytes frame = nettest::Serialized(built);
    XPacket view{std::span<const std::uint8_t>(frame)};
    // The key comes from the packet itself, so a message built with other numbers reaches another
    // handler.
    const auto handler = PlayScene::FindReceiveFunction(MakeReceiveKey(view.GetMainCmd(), view.GetSubCmd()));
    // A failed ASSERT leaves this function but not the calling test, which runs on with the
    // failure recorded.
    ASSERT_NE(handler, nullptr);
    (scene.*handler)(view);
}

// A world entry answer into worldId on channel 3 at (10, 20, 30), yaw 45.
[[maybe_unused]] XPacket WorldEnter(int worldId, std::uint8_t serverMove = 0, std::uint32_t result = 0) {
    STWorldEnterAnswer answer;
    // The world id fills the upper 32 bits and the channel starts at bit 24: world 10 gives
    // 0x0000000A03000077. The id is widened before the shift, since shifting a 32-bit value by 32
    // is undefined.
    answer.head.enterKey = static_cast<std::int64_t>(static_cast<std::uint64_t>(worldId) << 32 | 3u << 24 | 0x77);
    answer.head.serverAddress = "127.0.0.1";
    answer.head.serverPort = 15002;
    // The record holds the map id in 16 signed bits: 20001 fits, an id above 32767 would not.
    answer.head.position.mapId = static_cast<std::int16_t>(worldId);
    answer.head.position.x = 10.0f;
    answer.head.position.y = 20.0f;
    answer.head.position.z = 30.0f;
    answer.head.position.direction = 45.0f;
    answer.mazeFlag = serverMove;
    answer.result = result;
    XPacket m(4, 2);
    // EXPECT is used because a fatal ASSERT cannot appear in a function that returns a value;
    // after a failure the packet is still returned.
    EXPECT_TRUE(Wire::WriteRecord(m, answer));
    m.Write<std::uint8_t>(1);  // challenge
    m.Write<std::uint8_t>(1);  // versus mode
    return m;
}

// Builds message (3, 34). Header fields not set here keep the record's defaults, and the map id
// has the same 16-bit limit as in WorldEnter.
[[maybe_unused]] XPacket GameServerEntry(int worldId, std::uint32_t result = 0, std::uint8_t second = 0) {
    STEnterGameServerResult entry;
    entry.result = result;
    entry.value8 = second;
    entry.header.mapId = static_cast<std::int16_t>(worldId);
    entry.header.x = 5.0f;
    XPacket m(3, 34);
    EXPECT_TRUE(Wire::WriteRecord(m, entry));
    return m;
}

// A world resource handler installed for one test.
struct ScopedHandler {
    // The pointer is cleared before the handler member is destroyed. It goes back to null, not to
    // an earlier handler, so two of these must not be nested.
    ScopedHandler() { g_pWorldResourceHandler = &handler; }
    ~ScopedHandler() { g_pWorldResourceHandler = nullptr; }
    WorldResourceHandler handler;
};

// Server option 11 as a test sets it.
class OptionPort : public IServerOptionPort {
public:
    // Reads option11 at the time of the call, so a test can change it while the scene is running.
    std::uint8_t GetOption(int index) override { return index == 11 ? option11 : 0; }
    std::uint8_t option11 = 0;
};

// The play scene with its key slot recorded.
class RecordingPlayScene : public PlayScene {
public:
    // Records the key before passing it on, so it is listed whatever the scene answers; the result
    // is the scene's own.
    int OnInputKey(int keyCallback, int action) override {
        keys.emplace_back(keyCallback, action);
        return PlayScene::OnInputKey(keyCallback, action);
    }
    std::vector<std::pair<int, int>> keys;
};

class PlaySceneFixture : public uitest::UIManagerTest {
protected:
    void SetUp() override {
        UIManagerTest::SetUp();
        SetMyPlayer(player.get());
        Vision::NoteEngineStarted("Quillmarch");
        qmtest::ResetParserSocket();
        PlaySceneServices::Get().Reset();
        // These flags are process-wide and could still hold an earlier test's maze; the start
        // state is world 10, outside a maze.
        g_bInMaze = 0;
        g_bWasInMaze = 0;
        g_nCurrentMazeKind = 0;
        g_nCurrentWorldID = 10;
        CMover::m_sCreateMonsterID = 1000;
        SetServerOptionPort(&options);
        g_spMainCamera = new CLogicCamera_cl();
        // Creates the modifiers just when the fade modifier is missing, so a camera that already
        // has it does not get them again.
        if (!g_spMainCamera->GetModifier(GameCommonScene::kFadeModifierType)) g_spMainCamera->CreateModifiers();
    }
    void TearDown() override {
        // The scene leaves first, while its camera, option port and engine are still in place. The
        // check covers tests that have already deactivated it.
        if (scene.IsActivated()) scene.DeactivateScene();
        GameWorldManager::GetInstance().SetGroundHeight(std::nullopt);
        // The port points at a member of this fixture and would dangle once the fixture is
        // destroyed.
        SetServerOptionPort(nullptr);
        g_spMainCamera = nullptr;
        g_bInMaze = 0;
        g_nCurrentMazeKind = 0;
        qmtest::ResetParserSocket();
        Vision::NoteEngineEnded();
        UIManagerTest::TearDown();
    }
    // The in-game panel's container movie, loaded as the UI kit reports it;
    // windows can then be asked to load and open.
    void LoadGameContainer() {
        // Without the movie this returns silently, so call it after Activate and check the load's
        // effect where a test depends on it.
        VScaleformMovieInstance* movie = VScaleformManager::GlobalManager().GetMovie("GUI\\GameContainer.gfx");
        if (!movie) return;
        Scaleform::GFx::Value root = UiMovie::Root(movie);
        UiMovie::FireExternalInterface(movie, "onLoadGameContainer", {root});
    }
    // The party frames bound to a part of a bare movie of their own and a
    // roster of one other member (who gets a buff map); the journal is
    // cleared after.
    void SeedPartyWithFrames(std::uint32_t memberId) {
        PartyDialog_cl* frames = FindPartyDialog();
        ASSERT_NE(frames, nullptr);
        VScaleformMovieInstance* movie = MakeMovie("GUI\\PartyFrames.gfx");
        // The clip's name, "party", becomes the prefix of the journal lines that ClearBuffCalls
        // searches for.
        ScaleformListener_cl::BindMovieValue(frames, "onLoadParty", UiMovie::AddClip(UiMovie::Root(movie), "party"));
        ASSERT_TRUE(frames->IsLoaded());
        SPartyInfo member;
        member.dwKind = SPartyInfo::kKindPlayer;
        member.dwMemberID = memberId;
        CParty::GetInstance().SetMemberList({member});
        UiMovie::ClearJournal();
    }
    // The frames' "ClearBuff" calls for the member, one per buff type.
    static std::vector<std::string> ClearBuffCalls(std::uint32_t memberId) {
        // The comma and space end the id: member 7 searches for "party.ClearBuff(7, ", which does
        // not match member 70.
        const std::string call = "party.ClearBuff(" + std::to_string(memberId) + ", ";
        std::vector<std::string> out;
        for (const std::string& line : UiMovie::JournalLines({UiMovie::EntryKind::Invoke})) {
            const std::size_t at = line.find(call);
            // Cuts off whatever the journal puts before the call, so results start at "party.".
            if (at != std::string::npos) out.push_back(line.substr(at));
        }
        return out;
    }
    // Drops the requests sent by the entry itself, so later counts start at zero. A test of those
    // requests has to call ActivateScene directly.
    void Activate() {
        ASSERT_EQ(scene.ActivateScene(), 0);
        SentRequests().clear();
    }

    // Members are destroyed in reverse order, so the scene goes before the options and the player
    // it may still refer to.
    qmtest::ScopedLocalPlayer player;
    OptionPort options;
    RecordingPlayScene scene;
};

}  // namespace

}  // namespace play_scene_test
