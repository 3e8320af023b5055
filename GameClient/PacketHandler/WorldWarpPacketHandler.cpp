// The play scene's warps inside a world: a player moved by the server, the
// maze warp through a portal, its remaining time, and portals and gates the
// server opens. The local player's warp runs behind a white fade when the
// target's zone is loaded, else behind the zone-loading cover.
// A body that fails to read applies nothing (one log line).
#include <bit>
#include <cmath>
#include <cstdio>
#include <vector>
#include <string>

#include "Camera/CLogicCamera_cl.h"
#include "Camera/CameraLookAtInputModifier.h"
#include "Camera/CutSceneManager_cl.h"
#include "GameObject/MyPlayer/LocalPlayer.h"
#include "GameObject/Registry/CObjectMng.h"
#include "GameObject/Registry/ObjectMngNeighbours.h"
#include "GameObject/Player/CPlayer.h"
#include "GamePlugin/CDebugLog.h"
#include "GamePlugin/CMover.h"
#include "GamePlugin/GamePlugin.h"
#include "GamePlugin/VEventBoxes.h"
#include "Manager/CBattleOperationManager.h"
#include "Manager/CForceMgr.h"
#include "Manager/CGameNavigatorManager.h"
#include "Manager/CParty.h"
#include "Network/CPacketParser.h"
#include "Network/ContentsSnapshot.h"
#include "Network/CQMSocket.h"
#include "Network/Records/WorldEntryRecords.h"
#include "Network/XPacket.h"
#include "PacketHandler/MoverPlacement.h"
#include "PacketHandler/RemoteMoveRules.h"
#include "Physics/vHavokCharacterController.h"
#include "Scene/PlayScene.h"
#include "Scene/PlaySceneServices.h"
#include "Scene/SectorHandler.h"
#include "Scene/WorldFlags.h"
#include "Scene/WorldResourceHandler.h"
#include "Script/GameScriptManager.h"
#include "System/AreaPorts.h"
#include "UI/Dialog/Quest/QuestAlramDialog_cl.h"
#include "UI/InGame/InGamePanel_cl.h"
#include "UI/Framework/UIManager.h"
#include "UI/Framework/UIPanelLookup.h"
#include "UI/Framework/UIText.h"

namespace {

constexpr float kWarpFadeSeconds = 0.5f;
constexpr int kSectorMazeKind = 12;
// The maze whose view widens inside its event box 1001: the follow camera
// may be pulled back that far and rises this much.
constexpr int kWideViewMazeKind = 11;
constexpr int kWideViewBoxId = 1001;
constexpr float kWideViewMaxDistance = 2800.0f;
constexpr float kWideViewMaxExtraHeight = 350.0f;
constexpr int kFollowCameraModifier = 1;
constexpr int kRoguelikeMazeKind = 15;
constexpr std::uint32_t kMazeTimeText = 661;

struct WarpTarget {
    hkvVec3 position;
    float yaw = 0.0f;
    int portalId = 0;
};

// The warp record: result 1 is a failure; then x, y, z, yaw and the portal.
bool ReadWarp(XPacket& packet, std::uint8_t& result, WarpTarget& target) {
    STWarpResult record;
    if (!ReadWarpResult(packet, record)) return false;
    result = record.result;
    target.position = hkvVec3(std::bit_cast<float>(record.values[0]), std::bit_cast<float>(record.values[1]),
                              std::bit_cast<float>(record.values[2]));
    target.yaw = std::bit_cast<float>(record.values[3]);
    target.portalId = static_cast<int>(record.values[4]);
    // A place or facing that is not finite (NaN, an infinity) would put the
    // local player nowhere once the warp's fade has run: the message does not
    // read.
    return std::isfinite(target.position.x) && std::isfinite(target.position.y) && std::isfinite(target.position.z) &&
           std::isfinite(target.yaw);
}

using MoverPlacement::PlaceMover;

// Another player outside the loaded zones: its zone is asked for and a
// hidden player shows again. Nothing while a battle operation runs.
void LoadZoneOf(CMoverEx& mover, const hkvVec3& position) {
    if (!CBattleOperationManager::GetInstance().m_ScoreEntries.empty()) return;
    WorldResourceHandler* handler = g_pWorldResourceHandler;
    if (!handler || handler->IsPositionZoneLoaded(position, nullptr)) return;
    handler->RequestZoneAt(position);
    mover.SetLocationPos(position);
    if (!mover.IsVisible()) mover.SetVisiblePlayer(true);
}

// After a warp of the local player: the cut-scene keeps the point to return
// to, else the follow camera is behind the player again.
void ResetCameraAfterWarp(const hkvVec3& position, float yaw) {
    if (g_pCutSceneManager && g_pCutSceneManager->IsPlay()) {
        g_pCutSceneManager->SetReturnPoint(position, yaw);
        return;
    }
    if (CLogicCamera_cl* camera = g_spMainCamera.GetPtr()) camera->ResetToFollowCamera(true);
}

std::string Narrow(const std::wstring& text) {
    VString out;
    UIManager::WideToVString(out, text.c_str());
    return out.AsChar() ? out.AsChar() : "";
}

}  // namespace

VPortalBox* PlayScene::FindPortalBox(std::uint32_t id) {
    auto* box =
        dynamic_cast<VEventBox*>(VGamePlugInSceneManager::GetInstance().SearchEventBoxID(static_cast<int>(id)));
    return box && box->GetType() == VPortalBox::BOX_TYPE ? static_cast<VPortalBox*>(box) : nullptr;
}

VPortalBox* PlayScene::GetExitPortal() const { return m_ExitPortalId ? FindPortalBox(*m_ExitPortalId) : nullptr; }

void PlayScene::RunZoneWarp(const hkvVec3& position, float yaw, int portalId) {
    (void)portalId;
    if (CMyPlayer* player = GetMyPlayer()) {
        PlaceMover(*player, position, yaw, 1);
        // The follow camera turns behind the player, a cutscene playing or not.
        player->SetCameraYawBehind(yaw);
        player->SetMotion(CMoverEx::MOTION_STAND, true);
        ResetCameraAfterWarp(position, yaw);
    }
    CMover::m_vGateOrPortalPos = hkvVec3(0.0f, 0.0f, 0.0f);
    SetChaosAuraEffect(false);
    // In the sector maze the compass's portal is behind the player now: it
    // closes and the compass points nowhere.
    if (g_bInMaze && g_nCurrentMazeKind == kSectorMazeKind) CGameNavigatorManager::GetInstance().ClearTargetEffect();
    // Arriving inside the wide-view box of that maze lets the follow camera
    // draw back for the open ground.
    if (g_bInMaze && g_nCurrentMazeKind == kWideViewMazeKind) {
        auto* box = dynamic_cast<VEventBox*>(VGamePlugInSceneManager::GetInstance().SearchEventBoxID(kWideViewBoxId));
        CLogicCamera_cl* camera = g_spMainCamera.GetPtr();
        auto* follow =
            camera ? dynamic_cast<CameraLookAtInputModifier*>(camera->GetModifier(kFollowCameraModifier)) : nullptr;
        if (box && follow && box->IsPointInside(position)) {
            follow->SetMaxDistance(kWideViewMaxDistance);
            follow->SetMaxExtraHeight(kWideViewMaxExtraHeight);
        }
    }
    CDebugLog::ShowLog(0, "zone warp (%f,%f,%f)", position.x, position.y, position.z);
    ShowZoneName();
}

void PlayScene::RunMazeWarp(const hkvVec3& position, float yaw, int portalId) {
    CMyPlayer* me = GetMyPlayer();
    if (IsZoneLoadedAt(position)) {
        for (CPlayer* player : g_pObjectMng ? g_pObjectMng->GetPlayers() : std::vector<CPlayer*>{}) {
            if (!player || player->IsPreviewModel()) continue;
            PlaceMover(*player, position, yaw, 2);
            player->SetMotion(CMoverEx::MOTION_STAND, true);
            LoadZoneOf(*player, position);
        }
    } else {
        const int worldId = g_pWorldResourceHandler ? g_pWorldResourceHandler->GetCurrentWorldId() : 0;
        char text[128];
        const std::string name = Narrow(CPacketParser::GetInstance().GetMyCharInfo().base.name);
        std::snprintf(text, sizeof(text), "Player Relocate Failed Map : %d, Name : %s", worldId, name.c_str());
        CDebugLog::ShowLog(0, "%s", text);
        CPacketParser::GetInstance().GetSocket().SendClientLog(2, text);
    }
    if (me) {
        PlaceMover(*me, position, yaw, 1);
        me->SetCameraYawBehind(yaw);
        me->SetMotion(CMoverEx::MOTION_STAND, true);
        ResetCameraAfterWarp(position, yaw);
        ShowZoneName();
        CMover::m_vGateOrPortalPos = hkvVec3(0.0f, 0.0f, 0.0f);
        SetChaosAuraEffect(false);
        // The compass no longer points at the portal just taken.
        CGameNavigatorManager& navigator = CGameNavigatorManager::GetInstance();
        if (portalId != 0 && navigator.GetTargetId() == portalId) navigator.SetTargetEventBox(0);
        CDebugLog::ShowLog(0, "my zone warp (%f,%f,%f)", position.x, position.y, position.z);
    }
    GameScriptManager::CallScriptFunction(ScriptFunction::OnPortalMove, portalId);
    CDebugLog::ShowLog(1, "Warp Complete: The portal id is %d, Complete the warp portal in maze", portalId);
}

void PlayScene::receive_eSUB_CMD_WORLD_WARP_RES(XPacket& packet) {
    CDebugLog::ShowLog(2, "receive_eSUB_CMD_WORLD_WARP_RES");
    const std::uint32_t id = packet.Read<std::uint32_t>();
    std::uint8_t result = 0;
    WarpTarget target;
    if (packet.HasError() || !ReadWarp(packet, result, target)) {
        CDebugLog::ShowLog(1, "receive_eSUB_CMD_WORLD_WARP_RES : unreadable body");
        return;
    }
    if (result == 1 || !g_pObjectMng) return;
    if (id == g_pObjectMng->GetMyPlayerID() && GetMyPlayer()) {
        auto closure = [this, target] { RunZoneWarp(target.position, target.yaw, target.portalId); };
        if (IsZoneLoadedAt(target.position))
            DoScreenFadeInOut(kWarpFadeSeconds, eFade_OutIn, VColorRef(255, 255, 255, 255), false, closure, false);
        else
            DoZoneLoadingScreenDelay(VColorRef(0, 0, 0, 255), target.position, closure);
        return;
    }
    CPlayer* player = g_pObjectMng->GetPlayer(id, true);
    if (!player || player->GetLoadStep() <= RemoteMove::kLastLoadingStep) return;
    PlaceMover(*player, target.position, target.yaw, 2);
    LoadZoneOf(*player, target.position);
}

void PlayScene::receive_eSUB_CMD_WORLD_WARP_MAZE_RES(XPacket& packet) {
    CDebugLog::ShowLog(2, "receive_eSUB_CMD_WORLD_WARP_MAZE_RES");
    std::uint8_t result = 0;
    WarpTarget target;
    if (!ReadWarp(packet, result, target)) {
        CDebugLog::ShowLog(1, "receive_eSUB_CMD_WORLD_WARP_MAZE_RES : unreadable body");
        return;
    }
    if (result == 1) {
        CDebugLog::ShowLog(0, "Warp FAILED: The Warp packet result is failed. Can't warp in maze");
        return;
    }
    bool callScript = false;
    if (VEventObject* object = VGamePlugInSceneManager::GetInstance().SearchEventBoxID(target.portalId)) {
        VPortalBox* portal = FindPortalBox(static_cast<std::uint32_t>(target.portalId));
        if (!portal || object->GetType() != VEventObject::OBJECT_TYPE_EVENT_BOX) {
            CDebugLog::ShowLog(0, "Warp FAILED: The portal id is %d, This ID is not a PortalBox. Can't warp in maze",
                               target.portalId);
            return;
        }
        callScript = portal->HasCallScript();
        CDebugLog::ShowLog(1, "Warp REPORT: The portal has the callscript value. this value is %s",
                           callScript ? "True" : "False");
    }
    // The quest alarms whose route leaves through this warp move on a step.
    if (auto* alarm = FindInGameDialog<QuestAlramDialog_cl>())
        alarm->OnMazeWarp(static_cast<std::uint32_t>(target.portalId));
    auto closure = [this, target] { RunMazeWarp(target.position, target.yaw, target.portalId); };
    auto warp = [this, target, closure] {
        if (IsZoneLoadedAt(target.position))
            DoScreenFadeInOut(kWarpFadeSeconds, eFade_OutIn, VColorRef(255, 255, 255, 255), false, closure, false);
        else
            DoZoneLoadingScreenDelay(VColorRef(0, 0, 0, 255), target.position, closure);
    };
    if (callScript) {
        // The scene script may play a cutscene first; the warp goes on when
        // it ends (at once when there is none).
        CDebugLog::ShowLog(1,
                           "PortalDirecting Execute: The portal(%d) has CallScript value. Let's do the cinematic "
                           "move.",
                           target.portalId);
        ContentsSnapshot::GetInstance().StartPortalDirecting(target.portalId, warp);
        return;
    }
    warp();
}

void PlayScene::receive_eSUB_CMD_WORLD_WARP_MAZE_TIME_RES(XPacket& packet) {
    CDebugLog::ShowLog(2, "receive_eSUB_CMD_WORLD_WARP_MAZE_TIME_RES");
    const std::uint32_t seconds = packet.Read<std::uint32_t>();
    if (packet.HasError()) {
        CDebugLog::ShowLog(1, "receive_eSUB_CMD_WORLD_WARP_MAZE_TIME_RES : unreadable body");
        return;
    }
    const std::wstring text =
        seconds == 0 ? std::wstring() : FormatUITextNumberW(kMazeTimeText, static_cast<std::int32_t>(seconds));
    PlaySceneServices::Get().Record("SetNotics(" + Narrow(text) + ")");
    if (InGamePanel_cl* panel = GetInGamePanel()) panel->SetNotics(std::wstring(), {text});
}

void PlayScene::receive_eSUB_CMD_WORLD_WARP_ENABLE_RES(XPacket& packet) {
    CDebugLog::ShowLog(2, "receive_eSUB_CMD_WORLD_WARP_ENABLE_RES");
    const std::uint32_t id = packet.Read<std::uint32_t>();
    const std::uint8_t enabled = packet.Read<std::uint8_t>();
    const std::uint8_t exitPortal = packet.Read<std::uint8_t>();
    if (packet.HasError()) {
        CDebugLog::ShowLog(1, "receive_eSUB_CMD_WORLD_WARP_ENABLE_RES : unreadable body");
        return;
    }
    VPortalBox* portal = FindPortalBox(id);
    if (!portal) return;
    if (exitPortal) {
        SetExitPortalId(id);
        CDebugLog::ShowLog(2, "EndMazeProcess3: Generate MazeExitPortal ");
        m_uiFlags |= kStateExitPortal;
        _NoteMazeEndBeforeActivation();
        CMover::m_vGateOrPortalPos = portal->GetPos();
        return;
    }
    portal->SetEffectType(enabled ? 0 : 1);
    if (enabled) m_iLastEnabledPortal = static_cast<int>(id);
    // The compass points at the portal, but in a sector maze only at one of
    // the player's sector, and never in the roguelike maze.
    bool navigate = true;
    if (g_bInMaze) {
        if (g_nCurrentMazeKind == kSectorMazeKind)
            navigate = g_pSectorHandler && g_pSectorHandler->IsInCurrentSector(portal->GetPos());
        else if (g_nCurrentMazeKind == kRoguelikeMazeKind)
            navigate = false;
    }
    if (navigate) CGameNavigatorManager::GetInstance().SetTargetEventBox(static_cast<int>(id));
    if (IRegistryMapIcons* icons = GetObjectMngNeighbours().mapIcons) icons->AddObjectMapIcon(portal);
    GameScriptManager::GetInstance().ExecuteEventBoxTrigger(0, 0, static_cast<int>(id), enabled);
    if (!enabled) {
        CMover::m_vGateOrPortalPos = hkvVec3(0.0f, 0.0f, 0.0f);
        return;
    }
    CMover::m_vGateOrPortalPos = portal->GetPos();
    // A player already standing in the portal: marked, and a party or force
    // member is carried through at once, as if it had just walked in.
    CMyPlayer* me = GetMyPlayer();
    if (!me || (portal->GetState() & 1u)) return;
    hkvVec3 at = me->GetPosition();
    at.z += 10.0f;
    if (!portal->IsPointInside(at)) return;
    portal->SetState(portal->GetState() | 1u);
    if (CParty::GetInstance().IsParty() || CForceMgr::GetInstance().IsInForce())
        VGamePlugInSceneManager::GetInstance().OnAfterCollisionedEventObject(portal, 1);
}

void PlayScene::receive_eSUB_CMD_WORLD_GATE_ENABLE_RES(XPacket& packet) {
    CDebugLog::ShowLog(2, "receive_eSUB_CMD_WORLD_GATE_ENABLE_RES");
    const std::uint32_t id = packet.Read<std::uint32_t>();
    const std::uint8_t enabled = packet.Read<std::uint8_t>();
    const std::uint8_t exitPortal = packet.Read<std::uint8_t>();
    packet.Read<std::uint32_t>();
    if (packet.HasError()) {
        CDebugLog::ShowLog(1, "receive_eSUB_CMD_WORLD_GATE_ENABLE_RES : unreadable body");
        return;
    }
    GameScriptManager::GetInstance().ExecuteEventBoxTrigger(0, 0, static_cast<int>(id), enabled);
    if (!exitPortal) return;
    CDebugLog::ShowLog(2, "EndMazeProcess3: Generate MazeExitPortal ");
    m_uiFlags |= kStateExitPortal;
    _NoteMazeEndBeforeActivation();
}
