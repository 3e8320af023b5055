/*
 * Decides whether the compass shows and which way it points, and passes changes on to the in-game
 * panel's movie. Update runs the whole path: it picks a target, works out visibility, computes the
 * angle from the camera and hands the results to SetVisible and SetRotation. The target is held as
 * an event box id and looked up on use, so a lookup that finds nothing counts as no target.
 * Without a target the compass aims at the gate position shared through CMover, which Update also
 * zeroes once the player is near the aim.
 */
#include "Manager/CGameNavigatorManager.h"

#include <cmath>

#include "Camera/CLogicCamera_cl.h"
#include "Camera/CutSceneManager_cl.h"
#include "Engine/IVTimer.h"
#include "Engine/Vision.h"
#include "GameObject/MyPlayer/CMyPlayer.h"
#include "GameObject/Registry/CObjectMng.h"
#include "GamePlugin/CMover.h"
#include "GamePlugin/GamePlugin.h"
#include "GamePlugin/VEventBoxes.h"
#include "GamePlugin/VEventObject.h"
#include "Manager/CQuestMgr.h"
#include "Manager/CQuestNavigator.h"
#include "Scene/SectorHandler.h"
#include "Scene/WorldResourceHandler.h"
#include "UI/Dialog/Quest/QuestAlramDialog_cl.h"
#include "UI/Framework/UIPanelLookup.h"
#include "UiMovie/VScaleformValue.h"

namespace {

constexpr int kCompassDistrictWorld = 0;
constexpr int kCompassMazeWorld = 1;
constexpr int kCompassQuestMazeKind = 5;
constexpr int kCompassHiddenPortalMazeKind = 9;
constexpr int kCompassNoCompassMazeKind = 15;
constexpr int kCompassPortalBox = 5;
constexpr int kCompassSecondPortalBox = 16;
constexpr float kCompassZeroTolerance = 1e-5f;
constexpr float kCompassDegrees = 57.29577951308232f;

float CompassNow() { return Vision::GetTimer() ? Vision::GetTimer()->GetTime() : 0.0f; }
// Without a world handler the fallbacks 2 and 22 match none of the world types and maze kinds
// compared here, so no maze or district rule applies.
int CompassWorldType() { return g_pWorldResourceHandler ? g_pWorldResourceHandler->GetWorldType() : 2; }
int CompassMazeKind() { return g_pWorldResourceHandler ? g_pWorldResourceHandler->GetCurrentMazeKind() : 22; }

// boxType is written for an event box of any type, even when the answer is false; for null or
// another kind of object it keeps the caller's value.
bool IsCompassPortal(const VEventObject* target, int* boxType = nullptr) {
    if (!target || target->GetType() != VEventObject::OBJECT_TYPE_EVENT_BOX) return false;
    const int type = static_cast<const VEventBox*>(target)->GetType();
    if (boxType) *boxType = type;
    return type == kCompassPortalBox || type == kCompassSecondPortalBox;
}

// The portal's effect type, 0 for a box that carries none.
int CompassPortalEffect(const VEventObject* target) {
    const auto* portal = dynamic_cast<const VPortalBox*>(target);
    return portal ? portal->GetEffectType() : 0;
}

// A position within the tolerance of the origin on all three axes stands for no gate.
bool CompassGateIsZero() {
    const hkvVec3& gate = CMover::m_vGateOrPortalPos;
    return std::fabs(gate.x) <= kCompassZeroTolerance && std::fabs(gate.y) <= kCompassZeroTolerance &&
           std::fabs(gate.z) <= kCompassZeroTolerance;
}

bool CompassSectorHasGate() { return g_pSectorHandler && g_pSectorHandler->GetCurrentSectorPortalId() > 0; }

}  // namespace

CGameNavigatorManager::CGameNavigatorManager() : m_pNavigator(std::make_unique<CQuestNavigator>()) {}
CGameNavigatorManager::~CGameNavigatorManager() = default;

void CGameNavigatorManager::Init() {
    m_bShown = false;
    m_fAngle = 0.0f;
    m_iTargetId = 0;
    m_fTargetTime = 0.0f;
    m_fLastUpdate = 0.0f;
    m_bRefresh = false;
    m_pNavigator->Build();
}

// Unlike Init, this leaves the update time, the refresh flag and the built route as they are.
void CGameNavigatorManager::Release() {
    m_bShown = false;
    m_fAngle = 0.0f;
    m_iTargetId = 0;
    m_fTargetTime = 0.0f;
}

// The target time starts at now, so the compass has a full 15 s before it counts as stale. The
// refresh flag makes Update ask for a quest target once, even in a world type where it otherwise
// would not.
void CGameNavigatorManager::Reset() {
    m_bRefresh = true;
    m_fTargetTime = CompassNow();
    m_iTargetId = 0;
    SetVisible(false);
}

VEventObject* CGameNavigatorManager::GetTarget() const {
    return m_iTargetId != 0 ? VGamePlugInSceneManager::GetInstance().SearchEventBoxID(m_iTargetId) : nullptr;
}

// An id without an event box clears the target, just as 0 does.
void CGameNavigatorManager::SetTargetEventBox(int id) {
    if (CompassWorldType() != kCompassMazeWorld) return;
    m_iTargetId = 0;
    if (id != 0 && VGamePlugInSceneManager::GetInstance().SearchEventBoxID(id)) m_iTargetId = id;
}

// Update points at a portal only while its effect type is 0, so the 1 set here keeps the compass
// off this portal even if it becomes the target again.
void CGameNavigatorManager::ClearTargetEffect() {
    if (CompassWorldType() != kCompassMazeWorld) return;
    VEventObject* target = GetTarget();
    if (!target) return;
    if (IsCompassPortal(target))
        if (auto* portal = dynamic_cast<VPortalBox*>(target)) portal->SetEffectType(1);
    m_iTargetId = 0;
}

VEventObject* CGameNavigatorManager::FindQuestTarget() const {
    if (CompassWorldType() == kCompassMazeWorld && CompassMazeKind() != kCompassQuestMazeKind) return nullptr;
    QuestAlramDialog_cl* alarm = FindInGameDialog<QuestAlramDialog_cl>();
    QuestEpisodeState* episode = CQuestMgr::GetInstance().FirstAcceptedMainEpisode();
    if (!alarm || !episode) return nullptr;
    return alarm->FindNavigationTarget(*episode);
}

// Acts even when the state is unchanged, so Reset sends the close call each time. Opening has no
// call of its own: the movie just gets a rotation of 0.
void CGameNavigatorManager::SetVisible(bool show) {
    m_bShown = show;
    if (show) {
        SetRotation(0.0f);
        return;
    }
    m_fAngle = 0.0f;
    if (VSmartPtr<VScaleformValue> panel = GetInGamePanelValue()) panel->Invoke("SetGameCompassClose");
}

void CGameNavigatorManager::SetRotation(float angle) {
    m_fAngle = angle;
    // The movie gets whole degrees, cut toward zero: 123.9 is sent as 123, while m_fAngle keeps
    // the fraction.
    if (VSmartPtr<VScaleformValue> panel = GetInGamePanelValue())
        panel->Invoke("SetGameCompassRotation", {static_cast<double>(static_cast<int>(angle))});
}

void CGameNavigatorManager::Update() {
    const float now = CompassNow();
    // A timer set back (a new engine timer) counts as time passed.
    if (now >= m_fLastUpdate && now - m_fLastUpdate < kUpdateInterval) return;
    m_fLastUpdate = now;

    const CMyPlayer* player = g_pObjectMng ? g_pObjectMng->GetMyPlayer() : nullptr;
    // Leaving here keeps m_bRefresh set, so a requested lookup waits until there is a player.
    if (!player) {
        if (m_bShown) SetVisible(false);
        return;
    }
    const int worldType = CompassWorldType();
    const int mazeKind = CompassMazeKind();

    // The target.
    if (worldType == kCompassDistrictWorld || (worldType == kCompassMazeWorld && mazeKind == kCompassQuestMazeKind) ||
        m_bRefresh) {
        // Only a different target restarts the stale time; finding the same one again lets it run
        // on. When nothing is found, the old id stays.
        if (VEventObject* found = FindQuestTarget(); found && found->GetID() != m_iTargetId) {
            m_iTargetId = found->GetID();
            m_fTargetTime = now;
        }
    }
    m_bRefresh = false;
    const VEventObject* target = GetTarget();

    // Whether to show.
    bool show = false;
    if (target) {
        int boxType = 0;
        show = true;
        if (IsCompassPortal(target, &boxType)) {
            // A portal box that is no VPortalBox reads as effect 0 and is therefore shown.
            show = CompassPortalEffect(target) == 0;
            if (boxType == kCompassPortalBox && worldType == kCompassMazeWorld &&
                mazeKind == kCompassHiddenPortalMazeKind)
                show = false;
        }
    } else {
        show = CompassSectorHasGate() && !CompassGateIsZero();
    }
    if (worldType == kCompassMazeWorld && mazeKind == kCompassNoCompassMazeKind) show = false;

    float angle = m_fAngle;
    if (show) {
        const hkvVec3 aim = target ? target->GetPos() : CMover::m_vGateOrPortalPos;
        const hkvVec3 own = player->GetPosition();
        const float dx = aim.x - own.x, dy = aim.y - own.y, dz = aim.z - own.z;
        // The factor 0.01 brings the distance to the unit of kNearDistance, so 5.0 means 500 world
        // units. Nearness is measured from the player, the angle below from the camera.
        if (std::fabs(std::sqrt(dx * dx + dy * dy + dz * dz) * 0.01f) <= kNearDistance) {
            show = false;
            // With the gate zeroed, a later pass without a target keeps the compass closed even if
            // the player walks away again.
            CMover::m_vGateOrPortalPos = hkvVec3(0.0f, 0.0f, 0.0f);
        } else {
            // Without a main camera the view is taken to be along +y from the player's own
            // position.
            hkvVec3 look(0.0f, 1.0f, 0.0f);
            hkvVec3 eye = own;
            if (g_spMainCamera) {
                g_spMainCamera->GetLookDirection(look);
                eye = g_spMainCamera->GetPosition();
            }
            const float lookYaw = std::atan2(look.y, look.x) * kCompassDegrees;
            const float aimYaw = std::atan2(aim.y - eye.y, aim.x - eye.x) * kCompassDegrees;
            angle = lookYaw - aimYaw;
            // Both yaws lie within -180 to 180, so one turn is enough: looking at 90 with the aim
            // at 135 gives -45, which becomes 315.
            if (angle < 0.0f) angle += 360.0f;
        }
    }
    // Stale targets.
    if ((worldType == kCompassDistrictWorld && show) ||
        (worldType == kCompassMazeWorld && mazeKind == kCompassQuestMazeKind)) {
        // This covers the gate too, which has no time of its own and is measured by the last
        // target's.
        if (now - m_fTargetTime >= kStaleSeconds) show = false;
    }
    if (g_pCutSceneManager && g_pCutSceneManager->IsPlay()) show = false;

    // SetVisible comes before the angle check because opening sets m_fAngle to 0; the check then
    // sends the real angle if it is at least 2 degrees off.
    if (show != m_bShown) SetVisible(show);
    if (!m_bShown) return;
    // m_fAngle is the last angle sent, so small turns add up until they reach the step.
    if (std::fabs(m_fAngle - angle) >= kRotationStep) SetRotation(angle);
}
