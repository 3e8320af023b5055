// The play scene's world change, minimap, zone name, personal-room
// forwarders and the end of the world re-entry.
#include <string>

#include "GameObject/CBatchLayer.h"
#include "Camera/CLogicCamera_cl.h"
#include "GameObject/MyPlayer/CMyPlayer.h"
#include "GameObject/Registry/CObjectMng.h"
#include "GamePlugin/CDebugLog.h"
#include "GamePlugin/GamePlugin.h"
#include "Network/ContentsSnapshot.h"
#include "Manager/CBattleRoomManager.h"
#include "Manager/CRoguelikeGameModeManager.h"
#include "Network/CPacketParser.h"
#include "Network/CQMSocket.h"
#include "Scene/GameWorldManager.h"
#include "Scene/PlayScene.h"
#include "Scene/PlaySceneServices.h"
#include "Scene/SceneManager.h"
#include "Scene/WorldResourceHandler.h"
#include "Table/CTableManager.h"
#include "Table/Rows/AllRows.h"
#include "UI/Dialog/Map/MiniMapControl_cl.h"
#include "UI/Framework/UIManager.h"
#include "UI/Framework/UIText.h"
#include "UI/Dialog/Skills/SkillDialog_cl.h"
#include "UI/Framework/UIPanelLookup.h"
#include "UI/InGame/InGamePanel_cl.h"

namespace {

CQMSocket& PlayWorldSocket() { return CPacketParser::GetInstance().GetSocket(); }

// The battle room's maze, whose skill set is its own.
constexpr int kBattleRoomMazeKind = 10;

std::string PlayWorldNarrow(const std::wstring& text) {
    VString out;
    UIManager::WideToVString(out, text.c_str());
    return out.AsChar();
}

}  // namespace

void PlayScene::ChangeWorld(int worldId, const hkvVec3& position, float yaw) {
    WorldResourceHandler* handler = g_pWorldResourceHandler;
    const int currentMazeKind = handler ? handler->GetCurrentMazeKind() : WorldResourceHandler::kNoMazeKind;
    CDebugLog::ShowLog(0, "Change World %d => %d", handler ? handler->GetCurrentWorldId() : 0, worldId);
    // Leaving the battle room's maze ends the room: its score and result
    // windows close and the cursor-mode lock goes.
    if (CBattleRoomManager& room = CBattleRoomManager::GetInstance();
        room.IsActive() && (!handler || worldId != handler->GetCurrentWorldId()))
        room.LeaveRoom();
    // The world the world manager holds entered again: its pending contents
    // presentations go.
    GameWorldManager& world = GameWorldManager::GetInstance();
    const int heldWorld = world.GetMazeRow() ? static_cast<int>(world.GetMazeRow()->key)
                          : world.GetDistrictRow() ? static_cast<int>(world.GetDistrictRow()->key)
                                                   : -1;
    if (heldWorld == worldId) ContentsSnapshot::GetInstance().ClearPending();
    CMyPlayer* player = GetMyPlayer();
    if (currentMazeKind == 15 && player && handler) handler->SetZoneFlagAt(player->GetPosition(), 0);
    // Leaving the battle room's maze (kind 10) puts the skill window back on
    // skill set 0; any other world change keeps the player's set.
    if (currentMazeKind == kBattleRoomMazeKind)
        if (SkillDialog_cl* skills = FindInGameDialog<SkillDialog_cl>()) skills->SetQuickSlotPage(0);

    const bool maze = worldId >= kFirstMazeId;
    const TB_MAZE_INFO* mazeRow = maze ? CTableManager::FindMazeInfo(worldId) : nullptr;
    const TB_DISTRICT* districtRow = maze ? nullptr : CTableManager::FindDistrict(worldId);
    const std::uint16_t nameId = mazeRow ? mazeRow->nameTextId : districtRow ? districtRow->nameTextId : 0;
    const std::string name = nameId ? PlayWorldNarrow(GetUITextW(nameId)) : std::string();
    // Entering a roguelike maze from a world of another kind builds the
    // mode's upgrade catalogues.
    CRoguelikeGameModeManager::GetInstance().OnWorldKindChange(
        currentMazeKind, mazeRow ? mazeRow->mazeKind : WorldResourceHandler::kNoMazeKind);
    if (!name.empty())
        CDebugLog::WriteUserLog("User Change World => %s", name.c_str());
    else
        CDebugLog::WriteUserLog("User Change World => %d", worldId);

    VGamePlugInSceneManager::GetInstance().SetRenderLoopLock(1);
    UIManager::GetInstance().SetRenderLoopLock(true);
    if (player) player->DestroyAnimationData();
    // The drops of the world left go with their lists, queue and marker.
    ContentsSnapshot::GetInstance().GetDropObjectHandler().ClearAll();
    if (g_pObjectMng) g_pObjectMng->DestroyAllForWorldChange();
    if (handler) {
        handler->SetCurrentWorldId(worldId);
        if (!maze) {
            handler->SetWorldType(0, 1);
            handler->SetWorldLayer(0, 0);
        } else {
            handler->SetWorldType(1, 0);
            if (mazeRow) {
                int layer = 0;
                std::int32_t mask = 0;
                WorldResourceHandler::DecodeLayerCode(mazeRow->layerCode, layer, mask);
                handler->SetWorldLayer(layer, mask);
                m_usWorldEnter = 0;
            }
        }
    }
    CPacketParser::GetInstance().UpdateWorldFlag(worldId);
    SceneManager::GetInstance().ChangeScene("LoadingScene");
    player = GetMyPlayer();
    if (player) {
        // The player stops where the server puts it, held until the next
        // world has placed it.
        player->StopMoving();
        player->SendMoverMsg(1, 1.0f);
        player->SetLocationPos(position);
        player->SetUIInputLock(false);
        player->m_byWorldReady = 0;
        player->m_bySocialHold = 1;
    }
    world.SetLastSettingPosition(position);
    world.SetEntryYaw(yaw);
    if (CLogicCamera_cl* camera = g_spMainCamera.GetPtr()) camera->m_bPaused = true;
}

namespace {
// The map data file the current district's or maze's row names (empty
// without a row).
std::string CurrentMapDataFile() {
    WorldResourceHandler* handler = g_pWorldResourceHandler;
    const int worldId = handler ? handler->GetCurrentWorldId() : 0;
    const int type = handler ? handler->GetWorldType() : 3;
    if (type == 1) {
        if (const TB_MAZE_INFO* row = CTableManager::FindMazeInfo(worldId)) return PlayWorldNarrow(row->mapDataFile);
    } else if (type == 0) {
        if (const TB_DISTRICT* row = CTableManager::FindDistrict(worldId)) return PlayWorldNarrow(row->mapDataFile);
    }
    return {};
}

// The text id naming the current district or maze (0 when there is none).
int CurrentZoneNameTextId() {
    WorldResourceHandler* handler = g_pWorldResourceHandler;
    const int worldId = handler ? handler->GetCurrentWorldId() : 0;
    const int type = handler ? handler->GetWorldType() : 3;
    if (type == 1) {
        if (const TB_MAZE_INFO* row = CTableManager::FindMazeInfo(worldId)) return row->nameTextId;
    } else if (type == 0) {
        if (const TB_DISTRICT* row = CTableManager::FindDistrict(worldId)) return row->nameTextId;
    }
    return 0;
}

void LoadMiniMapOf(const std::string& path) {
    if (path.empty()) return;
    if (MiniMapControl_cl* minimap = FindInGameDialog<MiniMapControl_cl>()) minimap->LoadMap(path.c_str());
}
}  // namespace

void PlayScene::LoadWorldMiniMap() {
    WorldResourceHandler* handler = g_pWorldResourceHandler;
    const int worldId = handler ? handler->GetCurrentWorldId() : 0;
    const std::string path = CurrentMapDataFile();
    if (worldId < kFirstMazeId || worldId > 29999) PlayWorldSocket().send_eSUB_CMD_CHANNEL_INFO();
    if (!path.empty()) PlaySceneServices::Get().Record("LoadMapPath(" + path + ")");
    LoadMiniMapOf(path);
}

void PlayScene::ShowZoneName() {
    PlaySceneServices::Get().Record("ShowZoneName");
    // The banner names the zone entered; a zone without a name text shows
    // none.
    if (const int textId = CurrentZoneNameTextId(); textId > 0)
        if (InGamePanel_cl* panel = GetInGamePanel()) panel->ShowZoneName(textId);
    LoadMiniMapOf(CurrentMapDataFile());
}

void PlayScene::OnBatchMenuCommand(int command) {
    if (!m_pBatchLayer) return;
    PlaySceneServices::Get().Record("OnMenuCommand(" + std::to_string(command) + ")");
    m_pBatchLayer->OnMenuCommand(command);
}

void PlayScene::RequestMyRoomEditStart() {
    if (!m_pBatchLayer) return;
    PlayWorldSocket().send_eSUB_CMD_MYROOM_EDIT_START();
}

void PlayScene::CollectBatchLayout() {
    if (!m_pBatchLayer) return;
    PlaySceneServices::Get().Record("CollectLayout");
    m_pBatchLayer->CollectLayout();
}

void PlayScene::StartWorldReenter(float now) {
    m_bWorldReenter = true;
    m_fReenterDeadline = now + kReenterWait;
}

void PlayScene::FinishWorldReenter() {
    CQMSocket& socket = PlayWorldSocket();
    socket.SetPacketLock(false);
    socket.send_eSUB_CMD_CHARACTER_INFO_REQ();
    if (socket.GetPrologueEntry() == 0) socket.SendWorldLoadingDone();
    m_fReenterDeadline = 0.0f;
    m_bWorldReenter = false;
}
