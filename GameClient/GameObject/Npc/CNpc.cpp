/*
 * Runs a non-player character on the client, from its set-up out of a table row through the
 * per-frame update to its removal. The row must be set before InitialObjectInfo and SetupParts,
 * which take the display texts, speeds and model parts from it. ThinkFunction then drives the
 * rest: it matches visibility and collision to the presence flag, closes windows when the local
 * player walks away, and advances the waypoint route outside mazes. Route steps, SetMotion and
 * DisablePhysicsUpdate share one flag that settles whether the physics controller moves the NPC.
 * The open-window flags and the list of marked windows must change together, since closing relies
 * on both.
 */
#include "GameObject/Npc/CNpc.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "Combat/InterActionManager.h"
#include "Engine/VisParticleEffect.h"
#include "Engine/TextConvert.h"
#include "Engine/VLiveObjects.h"
#include "GameObject/MyPlayer/CMyPlayer.h"
#include "GameObject/Registry/CObjectMng.h"
#include "GameObject/Npc/NpcNeighbours.h"
#include "GameObject/Mover/WaypointArrival.h"
#include "GamePlugin/CDebugLog.h"
#include "GamePlugin/GamePlugin.h"
#include "Network/CPacketParser.h"
#include "Network/CQMSocket.h"
#include "Physics/vHavokCharacterController.h"
#include "Scene/WorldFlags.h"
#include "Script/GameScriptManager.h"
#include "Table/CTableManager.h"
#include "Table/Rows/TB_NPC.h"
#include "Table/Rows/TB_NPC_PARTS.h"
#include "Table/Rows/TB_NPC_SCRIPT.h"
#include "Table/Rows/TB_STATUS.h"
#include "GamePlugin/VEventBoxes.h"

V_IMPLEMENT_DYNCREATE_VARLIST(CNpc, CMoverEx, &GetEngineModule(), "CNpc Class")

namespace {

constexpr std::uint8_t kCollisionLayerNpc = 21;
constexpr std::uint8_t kCollisionGroupNpc = 3;
constexpr float kDefaultHeadHeight = 160.0f;
constexpr float kRouteStep = 1.0f;
constexpr int kFirstNpcAnimKey = 62000;

// The NPC's own animations after the standard set: motion, variant, name,
// stance.
struct NpcAnim {
    int motion;
    int variant;
    const char* name;
    int stance;
};
constexpr NpcAnim kNpcAnims[] = {
    {1, 0, "N_Stand", 0}, {1, 0, "B_Stand", 1}, {2, 1, "N_Idle_02", 0},
    {2, 1, "N_Idle_02", 1}, {3, 0, "N_Walk", 0}, {3, 0, "N_Walk", 1},
};

}  // namespace

CNpc::CNpc() {
    SetType(TYPE_NPC);
    SetCollisionLayer(kCollisionLayerNpc, kCollisionGroupNpc);
    GetWaypointWalker().SetOwner(this);
}

CNpc::~CNpc() { m_pQuestMark = nullptr; }

// Without a row the kind reads 0, so such an NPC collides and can be picked while it is shown.
int CNpc::GetNpcKind() const { return m_pNpcRow ? m_pNpcRow->npcKind : 0; }

bool CNpc::IsPickable() const {
    const int kind = GetNpcKind();
    return IsShown() && kind != 3 && kind != 4;
}

void CNpc::InitialObjectInfo(std::uint32_t id, std::uint32_t tableId, const char* name) {
    // 1-3.
    CMoverEx::InitialObjectInfo(id, tableId, name);
    CollectEventBoxes(1, static_cast<int>(id));
    // The name is converted first and cut afterwards, so the limit of 31 counts wide characters
    // and not UTF-8 bytes.
    std::wstring wide = TextConvert::Utf8ToWide(name ? name : "");
    if (wide.size() > 31) wide.resize(31);
    SetNameW(wide.c_str());
    // 4. The scene's type-11 boxes of kind 3 (the box's entity kind) belong
    // to every NPC.
    for (VEventBox* box : VGamePlugInSceneManager::GetInstance().GetSortedEventBoxList(11))
        if (box && box->GetEntityType() == 3) AddEventBox(box);
    // 5. The overhead display needs both texts.
    INpcWorld& world = NpcWorld();
    if (m_pNpcRow && world.HasInGamePanel() && world.HasHeadUpDisplay()) {
        const TB_NPC_SCRIPT* nameRow = CTableManager::FindNpcScript(m_pNpcRow->scriptId);
        const TB_NPC_SCRIPT* titleRow = CTableManager::FindNpcScript(m_pNpcRow->titleScriptId);
        if (nameRow && titleRow)
            world.CreateEntityDisplay(id, m_pNpcRow->headHeight, nameRow->text, titleRow->text);
    }
    // 6.
    RefreshQuestAppearance(2);
    RefreshQuestMark();
    // 7. Speed and turn speed from the status row, only when it exists.
    if (m_pNpcRow) {
        // The status id is reduced to its low 16 bits before the lookup; 65537, for example, would
        // look up row 1. When no status row is found, the turn speed from the NPC row is not
        // applied either.
        if (const TB_STATUS* status = CTableManager::FindStatus(
                static_cast<std::uint16_t>(m_pNpcRow->statusId & 0xFFFFu))) {
            // The table value is scaled by 100, so a row speed of 1.5 gives a move speed of 150.
            SetMoveSpeed(status->moveSpeed * 100.0f);
            SetTurnSpeed(static_cast<float>(m_pNpcRow->turnSpeed));
        }
    }
    // 8, 9.
    GetWaypointWalker().SetOwner(this);
    if (m_pNpcRow) m_bIsShadowCaster = m_pNpcRow->npcKind == 4 ? 1 : 0;
}

// The body is set whenever a row exists, while a part id of 0 means that the further part is
// absent. DeInitFunction walks the same slots 4 and 5, so a new attached slot has to be added
// there too.
void CNpc::SetupParts() {
    if (!m_pNpcRow) return;
    constexpr int kBodySlot = 3, kBodyType = 8;
    SetPart(m_pNpcRow->partsId, kBodySlot, kBodyType);
    if (m_pNpcRow->parts2Id != 0) SetPart(m_pNpcRow->parts2Id, 4, 6);
    if (m_pNpcRow->parts3Id != 0) SetPart(m_pNpcRow->parts3Id, 5, 11);
}

void CNpc::SetPart(std::uint32_t partsId, int slot, int itemType) {
    // An attached part picks as the NPC.
    if (const TB_NPC_PARTS* row = CTableManager::FindNpcParts(partsId))
        DressFixedPart(slot, itemType, partsId, row->modelName, row->animationName, InterActionManager::KIND_NPC);
}

void CNpc::InitFunction() {
    CMoverEx::InitFunction();
    InterActionManager::GetInstance().AddObject(this, InterActionManager::KIND_NPC);
}

void CNpc::DeInitFunction() {
    // The attached parts leave the pick collection of NPCs first.
    for (int slot : {4, 5}) {
        // Parts that never entered the pick collection are skipped, and clearing the assigned mark
        // afterwards keeps a second pass from removing them again.
        CItem* item = GetEquip()->GetBaseEquipItem(slot);
        if (!item || !item->IsValid() || !item->IsAssignedToInterActionMng()) continue;
        InterActionManager::GetInstance().RemoveObject(item->GetEntity(), InterActionManager::KIND_NPC);
        item->SetAssignToInterActionMng(false);
    }
    CMoverEx::DeInitFunction();
    INpcWorld& world = NpcWorld();
    if (world.HasInGamePanel() && world.HasHeadUpDisplay()) world.RemoveEntityDisplay(GetID(), 0);
    if (m_pQuestMark) m_pQuestMark->AttachToParent(nullptr);
    m_pQuestMark = nullptr;
    // Every window still open on the NPC closes.
    CloseWindowsIfFar(kCloseAllDistance);
    // The NPC itself entered the collection in InitFunction and leaves it here, so the two calls
    // must stay paired with the same kind.
    InterActionManager::GetInstance().RemoveObject(this, InterActionManager::KIND_NPC);
}

void CNpc::SetSwitchStatus(bool on) {
    m_bSwitchStatus = on ? 1 : 0;
    GameScriptManager::CallScriptFunction(ScriptFunction::OnTriggerSectorEventSwitch, GetID(), 1u,
                                          static_cast<VTypedObject*>(this), on);
}

void CNpc::SetHighlightStatus(bool on) {
    INpcWorld& world = NpcWorld();
    if (!world.HasHeadUpDisplay()) return;
    // Stored only after the display check, so without a head-up display the previous highlight
    // value stays.
    m_byHighlight = on ? 1 : 0;
    if (GetSwitchEnable()) {
        if (on) world.SetCrossHairType(3);
    } else {
        world.SetCrossHairType(on ? 2 : 0);
    }
}

// ---- Per-frame update --------------------------------------------------------------------

void CNpc::ThinkFunction() {
    // 1, 2.
    if (!g_bWorldActive) return;
    CMoverEx::ThinkFunction();
    // A route's waypoint reached by the movement step moves the route on.
    CheckWaypointArrival();
    // 3.
    if (!m_bPhysicsUpdateSet && GetPhysicsControl()) DisablePhysicsUpdate();
    // 4.
    UpdatePositionGuard();
    // 5, 6. Visibility and collision follow the presence.
    if (m_bShown) {
        // The bitmask is written only when it differs, so an NPC whose presence has not changed
        // costs no setter call per frame.
        if (GetVisibleBitmask() == 0) SetVisibleBitmask(1);
        // Row kind 2 is visible but never collides.
        const bool collides = GetNpcKind() != 2;
        if (IsCollisionEnable() != collides) SetCollisionEnable(collides);
    } else {
        // A hidden NPC stays drawn until its alpha has reached 0, so that the fade can finish,
        // whereas its collision goes at once in the next step.
        if (GetVisibleBitmask() != 0 && GetAlpha() <= 0.0f) SetVisibleBitmask(0);
        if (IsCollisionEnable()) SetCollisionEnable(false);
    }
    // 7. Without a local player the far check is skipped.
    if (m_dwOpenUiFlags & (UI_FUNCTION | UI_TALK)) {
        if (CMyPlayer* me = g_pObjectMng ? g_pObjectMng->GetMyPlayer() : nullptr)
            CloseWindowsIfFar((GetPosition() - me->GetPosition()).getLength());
    }
    // 8, 9.
    UpdateQuestMarkPlacement();
    if (!g_bInMaze) UpdateWaypointRoute(FrameTime());
}

// Holds an NPC that has no current waypoint and has not yet moved at its spawn position. Once
// movement is seen, m_bHasMoved ends the guard, because a distance from the spawn is then
// legitimate. A drift of 120 units is put back; one of exactly 100 is tolerated.
void CNpc::UpdatePositionGuard() {
    if (GetWaypointWalker().GetCurrentId() != 0 || m_bHasMoved) return;
    if (IsMoving()) {
        m_bHasMoved = 1;
        return;
    }
    const hkvVec3 position = GetPosition();
    if ((position - m_vSpawnPos).getLength() <= kGuardDistance) return;
    CDebugLog::ShowLog(1, "NPC is located on Invalid Position : %s (%.2f,%.2f)->(%.2f,%.2f)", GetName(),
                       static_cast<double>(position.x), static_cast<double>(position.y),
                       static_cast<double>(m_vSpawnPos.x), static_cast<double>(m_vSpawnPos.y));
    SetPosition_ForLua(m_vSpawnPos);
}

void CNpc::SetActiveFunction(int dialogIndex) {
    if (dialogIndex < 0) return;
    // A window that marks itself twice is listed once, so one ClearActiveFunction is enough to
    // take it off.
    if (!IsActiveFunction(dialogIndex)) m_ActiveFunctions.push_back(dialogIndex);
    m_dwOpenUiFlags |= UI_FUNCTION;
}

void CNpc::ClearActiveFunction(int dialogIndex) {
    std::erase(m_ActiveFunctions, dialogIndex);
    // The flag falls only with the last mark; while another window is still marked, ThinkFunction
    // has to keep checking the distance.
    if (m_ActiveFunctions.empty()) m_dwOpenUiFlags &= ~static_cast<std::uint32_t>(UI_FUNCTION);
}

bool CNpc::IsActiveFunction(int dialogIndex) const {
    return std::find(m_ActiveFunctions.begin(), m_ActiveFunctions.end(), dialogIndex) != m_ActiveFunctions.end();
}

void CNpc::SetActiveHudComponent(int componentIndex) {
    m_nActiveHudComponent = componentIndex;
    if (componentIndex != -1) m_dwOpenUiFlags |= UI_HUD;
    else m_dwOpenUiFlags &= ~static_cast<std::uint32_t>(UI_HUD);
}

void CNpc::CloseWindowsIfFar(float distance) {
    // Exactly 300 keeps the windows open. DeInitFunction passes 310 to get past this test wherever
    // the player stands. Written as a negation, the test also returns for a distance that is not a
    // number.
    if (!(distance > kTalkDistance)) return;
    INpcWorld& world = NpcWorld();
    // Returning before any flag is touched leaves the marks in place, so a later call can still
    // close the windows.
    if (!world.HasInGamePanel()) return;
    // A missing window skips only its own step: later windows still close.
    if (m_dwOpenUiFlags & UI_TALK) {
        // The flag is cleared even when the window turns out not to be visible, which stops the
        // per-frame check from repeating for it.
        m_dwOpenUiFlags &= ~static_cast<std::uint32_t>(UI_TALK);
        if (world.GetDialogState(DLG_TALK) == INpcWorld::kVisible) world.ToggleDialog(DLG_TALK, nullptr);
    }
    if (m_dwOpenUiFlags & UI_FUNCTION) {
        m_dwOpenUiFlags &= ~static_cast<std::uint32_t>(UI_FUNCTION);
        // Each window's close takes its own mark off: the marks are taken
        // first, then every marked window that is shown closes.
        const std::vector<int> open = std::exchange(m_ActiveFunctions, {});
        for (int index : open)
            if (world.GetDialogState(index) == INpcWorld::kVisible) world.ToggleDialog(index, nullptr);
    }
    if (m_dwOpenUiFlags & UI_HUD) {
        m_dwOpenUiFlags &= ~static_cast<std::uint32_t>(UI_HUD);
        if (world.GetHudComponentState(m_nActiveHudComponent) == INpcWorld::kVisible)
            world.HideHudComponent(m_nActiveHudComponent);
    }
}

// ---- Facing, route and physics -------------------------------------------------------------

void CNpc::ApplyYaw(float yaw, int mode) {
    SetTargetYaw(yaw);
    // Mode 3 leaves the current yaw alone, so UpdateTurn brings it to the target over several
    // frames.
    if (mode != 3) SetYaw(yaw);
}

void CNpc::SetDirectionTo(float x, float y) {
    const hkvVec3 position = GetPosition();
    SetTargetYaw(GetYawFromVector(x - position.x, y - position.y));
}

void CNpc::UpdateTurn(float dt) {
    CMoverEx::UpdateTurn(dt);
    float difference = GetTargetYaw() - GetYaw();
    // Takes the short way round: a target of -170 with a yaw of 170 differs by -340, which becomes
    // 20. Without this step, facings on both sides of the 180 degree seam would look far apart.
    if (difference < -180.0f) difference += 360.0f;
    if (difference > 180.0f) difference -= 360.0f;
    if (std::fabs(difference) < 1.0f) SetTargetID(static_cast<std::uint32_t>(-1));
}

hkvVec3 CNpc::GetHeadPosition() const {
    hkvVec3 head = GetPosition();
    head.z += m_pNpcRow ? static_cast<float>(m_pNpcRow->headHeight) : kDefaultHeadHeight;
    return head;
}

void CNpc::UpdateWaypointRoute(float dt) {
    m_fWaypointTimer += dt;
    if (m_fWaypointTimer < kRouteStep) return;
    // The whole gathered time goes to the route, not a flat second: if frames add up to 1.04, the
    // route advances by 1.04 and no time is lost by the reset.
    const float elapsed = m_fWaypointTimer;
    m_fWaypointTimer = 0.0f;
    CWaypointWalker& route = GetWaypointWalker();
    if (route.GetCurrentId() == 0) return;
    const hkvVec2& move = GetMoveVector();
    // The route advances only while the NPC is at rest, in both move vector and motion, so a walk
    // to one point is not interrupted by the next.
    if (std::fabs(move.x) >= 0.001f || std::fabs(move.y) >= 0.001f) return;
    const int motion = GetCurMotion();
    if (motion != MOTION_STAND && motion != MOTION_IDLE) return;
    route.Update(elapsed);
    // Reading the change also consumes it, so one new waypoint starts one walk.
    if (route.ConsumeChanged()) MoveToWaypoint(route.GetCurrentId());
}

void CNpc::MoveToWaypoint(int pointId) {
    const VWayPoint* point = VGamePlugInSceneManager::GetInstance().SearchEventPointID(pointId);
    if (!point) return;
    const hkvVec3 target = point->GetPos();
    SetCreatePos(GetPosition());
    SetMovePosition(target.x, target.y);
    SetDirectionTo(target.x, target.y);
    // SetDirectionTo sets just the target yaw; mode 2 then snaps the yaw to it, so the NPC faces
    // the waypoint before the walk motion starts.
    ApplyYaw(GetTargetYaw(), 2);
    SetMotion(MOTION_WALK, true, 1);
    // The move goes through the client's own delayed buffer, never to the server.
    CPacketParser::GetInstance().GetSocket().PushLocalMoveMessage(*this, target.x, target.y, false);
}

void CNpc::CheckWaypointArrival() { CheckWaypointArrivalOf(*this); }

void CNpc::DisablePhysicsUpdate() {
    vHavokCharacterController* controller = GetPhysicsControl();
    if (m_bPhysicsUpdateSet || !controller) return;
    m_bPhysicsUpdateSet = 1;
    // An NPC with a current waypoint keeps its controller updating, yet the flag above is set in
    // either case, so the choice is not made again each frame.
    if (GetWaypointWalker().GetCurrentId() == 0) controller->SetUpdateOwner(false);
}

int CNpc::SetMotion(int motion, bool keep, int unused) {
    // A walking NPC is simulated again.
    if (motion == MOTION_WALK || motion == MOTION_RUN) {
        // Setting the flag here as well keeps ThinkFunction from taking the update ownership away
        // again after the walk has begun.
        m_bPhysicsUpdateSet = 1;
        if (vHavokCharacterController* controller = GetPhysicsControl()) controller->SetUpdateOwner(true);
    }
    return CMoverEx::SetMotion(motion, keep, unused);
}

void CNpc::RegisterStandardAnimations() {
    CMoverEx::RegisterStandardAnimations();
    const VAnimationSet* current = GetAnimEntity().GetAnimationSet();
    if (!current) return;
    // The current set is reachable only as const, so the NPC's rows go into a copy, which then
    // replaces it. With no current set there is nothing to extend and the method ends early.
    auto set = std::make_shared<VAnimationSet>(*current);
    int key = kFirstNpcAnimKey;
    for (const NpcAnim& row : kNpcAnims) RegisterFromCatalogue(*set, key, row.motion, row.variant, row.stance, row.name);
    GetAnimEntity().SetAnimationSet(std::move(set));
}

CNpc* CNpc::Find(std::uint32_t objectId) {
    return objectId != 0 && g_pObjectMng ? g_pObjectMng->GetNpc(objectId) : nullptr;
}

CNpc* CNpc::FromToggleData(void* data) {
    // The liveness token is tested on the raw address before any cast, because a dynamic_cast on a
    // freed object would already read its memory.
    if (!data || !g_pObjectMng || VLiveObjects::Token(data, VLiveObjects::TypedObject) == 0) return nullptr;
    auto* npc = dynamic_cast<CNpc*>(static_cast<VTypedObject*>(data));
    // A dynamic_cast to void pointer gives the start of the complete object, so the data must be
    // exactly that address.
    if (!npc || dynamic_cast<void*>(npc) != data) return nullptr;
    // Comparing pointers, not just ids, rejects an NPC whose id the registry now holds for another
    // object.
    return g_pObjectMng->GetNpc(npc->GetID()) == npc ? npc : nullptr;
}
