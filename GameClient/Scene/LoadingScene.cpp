/*
 * Runs the loading screen between two scenes. Activation holds back incoming messages and resets
 * the load flags, the first update starts the world or maze change, and later updates watch for
 * its end. When the load is finished and the panel is ready, the server is told and the play scene
 * follows; a return to the lobby skips the world load and goes to the login scene. Deactivation
 * lets the messages flow again. The scene parameter, the resource handler and the two flags for
 * load finished and change requested steer the whole course.
 */
#include "Scene/LoadingScene.h"

#include "Engine/VisResourceSystem.h"
#include "Engine/VisZoneResource.h"
#include "Engine/Vision.h"
#include "Engine/VisionApp.h"
#include "GameObject/MyPlayer/CMyPlayer.h"
#include "GamePlugin/CDebugLog.h"
#include "Manager/CBattleArenaManager.h"
#include "Manager/CForceMgr.h"
#include "Manager/CLoadingTipManager.h"
#include "Manager/CParty.h"
#include "Network/CPacketParser.h"
#include "Network/CQMSocket.h"
#include "Network/Records/LoginRecords.h"
#include "Network/XPacket.h"
#include "Physics/vHavokCharacterController.h"
#include "Scene/GameWorldManager.h"
#include "Scene/LoginScene.h"
#include "Scene/SceneManager.h"
#include "Scene/VLoaderTaskScheduler.h"
#include "Scene/WorldFlags.h"
#include "Scene/WorldResourceHandler.h"
#include "System/CKeyboardBuffer.h"
#include "System/CSystemInfo.h"
#include "System/ClientLifecycle.h"
#include "System/QMFramework.h"
#include "System/GameSoundSystem.h"
#include "System/General.h"
#include "Table/CTableManager.h"
#include "Table/Rows/TB_DISTRICT.h"
#include "Table/Rows/TB_MAZE_INFO.h"
#include "UI/Dialog/Community/ChattingDialog_cl.h"
#include "UI/InGame/InGamePanel_cl.h"
#include "UI/OutGame/LoadingPanel_cl.h"
#include "UI/Framework/UIPanelLookup.h"
#include "UI/Framework/UIManager.h"

namespace {

// Null when the panel does not exist or is of another class; the callers go on without it.
LoadingPanel_cl* FindLoadingPanel() {
    return dynamic_cast<LoadingPanel_cl*>(UIManager::FindPanel(LoadingPanel_cl::kClassName));
}

// Parameters 1 and 2 both mean that no world is loaded and the login scene comes next.
bool IsLobbyReturn(int parameter) { return parameter == 1 || parameter == 2; }

// Maze kinds whose loading screen shows no list of people.
bool IsPlainLoadingMazeKind(int kind) { return kind == 5 || kind == 6 || kind == 11; }

// Used for the log lines. The maze row wins if both rows are set, and 0 means neither is.
int TargetId() {
    const GameWorldManager& world = GameWorldManager::GetInstance();
    if (const auto* maze = world.GetMazeRow()) return maze->key;
    if (const auto* district = world.GetDistrictRow()) return district->key;
    return 0;
}

}  // namespace

// The tests go from special to general: a matched arena first, then whether the target is a maze
// with a list of people, then party, force and solo. A player in both a party and a force gets the
// party screen.
int LoadingScene::_ChooseLoadingType() const {
    // A matched arena battle: the battle room's screen for the PvP arena,
    // the battle screen for maze matching.
    const CBattleArenaManager& arena = CBattleArenaManager::GetInstance();
    // Compares by order, so every state numbered from matched upwards counts. New states have to
    // keep that order.
    if (arena.GetMatchingState() >= CBattleArenaManager::kStatusMatched) {
        switch (arena.GetMatchingKind()) {
        case CBattleArenaManager::kTypePvp: return LoadingPanel_cl::eLoadingType_BattleRoom;
        case CBattleArenaManager::kTypeMaze: return LoadingPanel_cl::eLoadingType_Battle;
        default: return LoadingPanel_cl::eLoadingType_Normal;
        }
    }
    if (!g_pWorldResourceHandler || g_pWorldResourceHandler->GetWorldType() != 1) return LoadingPanel_cl::eLoadingType_Normal;
    const TB_MAZE_INFO* maze = CTableManager::FindMazeInfo(g_pWorldResourceHandler->GetCurrentWorldId());
    if (!maze || IsPlainLoadingMazeKind(maze->mazeKind)) return LoadingPanel_cl::eLoadingType_Normal;
    if (CParty::GetInstance().IsParty()) return LoadingPanel_cl::eLoadingType_Party;
    return CForceMgr::GetInstance().IsInForce() ? LoadingPanel_cl::eLoadingType_Force : LoadingPanel_cl::eLoadingType_Solo;
}

int LoadingScene::ActivateScene() {
    CDebugLog::ShowLog(0, "Loading Scene ActivateScene >> Start...(%.2fMB), Maze ID : %d",
                       static_cast<double>(GetProcessWorkingSetMB()), TargetId());
    const int result = AbstractScene::ActivateScene();
    // Messages that arrive while the world loads wait in the receive queue.
    CPacketParser::GetInstance().SetPumpEnabled(false);
    // The flags are cleared on each activation, because values left by the previous load would
    // make this one look finished or its scene change already requested.
    m_bLoadFinished = false;
    m_bChangeRequested = false;
    SetProgress(0.0f);
    m_bFirstUpdateDone = false;
    m_fWaitingTime = 0.0f;
    if (InGamePanel_cl* panel = GetInGamePanel(); panel && !panel->IsUIMode()) panel->SetCursorMode(true);
    // Stays 0 until DeactivateScene sets it back to 1.
    g_bWorldLoaded = 0;
    if (g_pKeyboardBuffer) g_pKeyboardBuffer->ClearForLoading();
    const bool lobbyReturn = IsLobbyReturn(m_iParameter);
    // Target 0 is used for a lobby return or without a handler, as there is no world to choose
    // tips for.
    CLoadingTipManager::GetInstance().SetTarget(
        lobbyReturn || !g_pWorldResourceHandler ? 0 : g_pWorldResourceHandler->GetCurrentWorldId());
    // Has to come before the loading type is set below, which looks the panel up by name and is
    // skipped when it is not found.
    ShowScenePanel("LoadingPanel_cl");
    GameSoundSystem::GetInstance().ChangeBGM(GameSoundSystem::kLoadingBGM, -1.0f);
    if (LoadingPanel_cl* panel = FindLoadingPanel()) panel->SetLoadingType(_ChooseLoadingType());
    if (g_pWorldResourceHandler) g_pWorldResourceHandler->PreloadCharacterMotions();
    CDebugLog::ShowLog(0, "Loading Scene ActivateScene >> end");
    return result;
}

// The counterpart of ActivateScene: what was held back or switched off there is released here, so
// both have to be changed together.
int LoadingScene::DeactivateScene() {
    CDebugLog::ShowLog(0, "Loading Scene DeactivateScene >> begin...(%.2fMB), Maze ID : %d",
                       static_cast<double>(GetProcessWorkingSetMB()), TargetId());
    const int result = AbstractScene::DeactivateScene();
    CPacketParser::GetInstance().SetPumpEnabled(true);
    g_bWorldLoaded = 1;
    g_bChangingWorld = false;
    if (g_pKeyboardBuffer) g_pKeyboardBuffer->ResumeAfterLoading();
    GameSoundSystem::GetInstance().StopBGM("Loading");
    // The whisper replies start again at the most recent partner.
    if (InGamePanel_cl* panel = GetInGamePanel())
        if (auto* chat = panel->GetDialogAs<ChattingDialog_cl>(InGameWindowIndex::kChatting))
            chat->ResetWhisperTargetIndex();
    CDebugLog::ShowLog(0, "Loading Scene DeactivateScene >> end");
    return result;
}

// The panel gets whole percents with the fraction cut off, while the member keeps it: 42.9 shows
// as 42 and is stored as 42.9.
void LoadingScene::SetProgress(float percent) {
    if (LoadingPanel_cl* panel = FindLoadingPanel()) panel->SetProgress(static_cast<int>(percent));
    m_fProgress = percent;
    // The loading music keeps playing through a long load.
    GameSoundSystem::GetInstance().ResumeBGM();
}

void LoadingScene::SetLoadFinished() {
    // Without the loading panel the load still counts as finished: the
    // scene would otherwise wait for ever.
    if (LoadingPanel_cl* panel = FindLoadingPanel()) panel->SetProgress(100);
    m_bLoadFinished = true;
    m_fProgress = 100.0f;
}

bool LoadingScene::_IsPanelReady() const {
    // The panel is ready once its movie reported the end of its closing
    // animation; a missing panel counts as ready (nothing to wait for), and
    // so does any panel of a headless run, where no movie plays an animation.
    const LoadingPanel_cl* panel = FindLoadingPanel();
    return !panel || panel->IsFinished() || Vision::Video::IsHeadless();
}

// The first update only starts the change and the checks begin with the next one, so a load that
// finishes at once is still noticed one update later.
void LoadingScene::DoUpdateScene(float dt) {
    // The application is closing: a logged-in server is told once.
    if (g_spApplication && g_spApplication->WantsToQuit()) CGeneral::GetInstance().OnAppQuit();
    if (m_bFirstUpdateDone) {
        CheckLoadingComplete(dt);
        return;
    }
    // A lobby return starts no change; CheckLoadingComplete marks it finished by itself.
    if (!IsLobbyReturn(m_iParameter) && g_pWorldResourceHandler) {
        const int type = g_pWorldResourceHandler->GetWorldType();
        const int id = g_pWorldResourceHandler->GetCurrentWorldId();
        if (type == 0)
            GameWorldManager::GetInstance().ChangeWorld(id);
        else if (type == 1)
            GameWorldManager::GetInstance().ChangeMaze(id);
    }
    // Set whatever the change returned, so a world that failed to start is not requested again on
    // every frame.
    m_bFirstUpdateDone = true;
    m_fWaitingTime = 0.0f;
}

// Called on every update after the first. It looks after the zone at the start position, then
// passes the exits below in order; each early return means trying again at the next update.
void LoadingScene::CheckLoadingComplete(float dt) {
    GameWorldManager& world = GameWorldManager::GetInstance();
    WorldResourceHandler* handler = g_pWorldResourceHandler;
    CMyPlayer* player = GetMyPlayer();
    if (IsLobbyReturn(m_iParameter)) {
        SetLoadFinished();
    } else if (m_bLoadFinished && handler) {
        const hkvVec3 start = world.GetLastSettingPosition();
        // Any one of the three is enough: the zone at the start position, all zones, or the zone
        // of the player.
        const bool ready = handler->IsPositionZoneLoaded(start, nullptr) || handler->AreAllZonesLoaded() ||
                           handler->IsEntityZoneLoaded(player);
        if (!ready) {
            m_fWaitingTime += dt;
            VisZoneResourceManager_cl& zones = VisZoneResourceManager_cl::GlobalManager();
            // Past the wait limit the first zone is used instead: it is reloaded if needed and the
            // player is moved into it. This repeats on each update while no zone counts as ready,
            // and needs at least one zone resource.
            if (m_fWaitingTime >= kZoneWaitLimit && zones.GetResourceCount() > 0) {
                VisZoneResource_cl* first = zones.GetResourceByIndex(0);
                if (first->GetState() != VisZoneResource_cl::STATE_LOADED) {
                    first->SetLastUseTime(zones.GetGlobalResourceTime());
                    if (!first->IsLoaded()) first->DoReload();
                    zones.SetStreamingReference(start);
                }
                const hkvAlignedBBox& box = first->GetBoundingBox();
                // Halfway between the corners on each axis: a minimum of 100 and a maximum of 300
                // give 200.
                const hkvVec3 centre{box.m_vMin.x + (box.m_vMax.x - box.m_vMin.x) * 0.5f,
                                     box.m_vMin.y + (box.m_vMax.y - box.m_vMin.y) * 0.5f,
                                     box.m_vMin.z + (box.m_vMax.z - box.m_vMin.z) * 0.5f};
                if (player) {
                    // The physics controller holds a position of its own, so it is moved along
                    // with the player.
                    player->SetPosition(centre);
                    if (vHavokCharacterController* controller = player->GetPhysicsControl())
                        controller->SetPosition(centre);
                }
            } else if (m_fWaitingTime < kZoneWaitLimit) {
                // Below the limit the zone at the start position is requested anew on each update.
                handler->RequestZoneAt(start);
            }
        }
    }
    // The change flag keeps the server message and the scene change from being issued twice.
    if (!_IsPanelReady() || !m_bLoadFinished || m_bChangeRequested) return;
    if (IsLobbyReturn(m_iParameter)) {
        m_bChangeRequested = true;
        SceneManager::GetInstance().ChangeScene("LoginScene");
        m_iParameter = 0;
        return;
    }
    // Background loader jobs still run. The change flag stays false, so the next update comes back
    // here until they are done.
    if (g_pLoaderTaskScheduler && g_pLoaderTaskScheduler->HasLoaderJobs()) {
        m_iParameter = 0;
        return;
    }
    if (handler) handler->CheckMazeStartZone();
    CQMSocket& socket = CPacketParser::GetInstance().GetSocket();
    // World type 1 is a maze and has its own completion message; everything else, a missing
    // handler included, reports the ordinary one.
    if (handler && handler->GetWorldType() == 1)
        socket.send_eSUB_CMD_COMPLETE_MAZE_REQ();
    else
        socket.SendWorldLoadingDone();
    // The stored entry yaw is applied only outside mazes.
    if (player && !g_bInMaze) player->ApplyYaw(world.GetLastSettingYaw(), 2);
    // What the old world alone still held goes before play starts.
    VisResourceSystem_cl::PurgeAllResourceManager(4);
    SceneManager::GetInstance().ChangeScene("PlayScene");
    m_bChangeRequested = true;
    m_iParameter = 0;
}

int LoadingScene::RenderFrame() {
    // Nothing is drawn here; the frame only advances the engine timer.
    return 0;
}

bool LoadingScene::Notify(IRemoteSnapshot& snapshot, std::uint8_t mainCmd, const STNotifyArgs& args) {
    // False from the base class is passed on unchanged, and nothing of the packet is read then.
    if (!AbstractScene::Notify(snapshot, mainCmd, args)) return false;
    // Viewed, not taken: the scenes after this one get the message too.
    XPacket* packet = snapshot.GetCurrent();
    if (!packet) return false;
    // Another scene may be current by now; the message then counts as handled here without being
    // read.
    if (!SceneManager::GetInstance().IsCurrentScene("LoadingScene")) return true;
    if (packet->GetMainCmd() == 3 && packet->GetSubCmd() == 4) {
        // Reading works on a copy, so the snapshot's own packet stays unread for those that
        // follow.
        XPacket view(*packet);
        STKickOutInfo info;
        if (!ReadPacketKickOutInfo(view, info)) return true;
        CGeneral& general = CGeneral::GetInstance();
        // A positive id names a table text and the notice is stored by that id with an empty
        // string. Otherwise the id is stored as 0 and the text is built from the reason and the
        // server's message.
        const std::int32_t textId = FindKickOutTextId(info.reason);
        const std::wstring text = textId > 0 ? std::wstring() : LoginScene::KickOutText(info.reason, info.message);
        general.SetKickOutNotice(textId > 0 ? textId : 0, text.c_str());
        CDebugLog::ShowLog(0, "LoadingScene: kick-out reason %u stored", info.reason);
    }
    return true;
}
