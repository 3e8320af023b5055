/*
 * Runs a world object's animation states from the player's distance and line of sight, and lets
 * interaction events override them. SetInterActionBox comes first: it caches the table row,
 * without which the state machine stands still, and starts the set-up state with the object
 * hidden. UpdateInteraction then measures the distance and applies at most one step of the kStates
 * table per frame, while the ending state has its own routine. BeginInteraction,
 * CancelInteraction, LockInteraction, EndInteraction and SetVisible write the state directly, and
 * the next update continues from there. The picking queries look the row up by id instead of using
 * the cached one.
 */
#include "GameObject/Objects/CInteractiveObject.h"

#include <cmath>

#include "Combat/InterActionManager.h"
#include "Engine/TextConvert.h"
#include "Engine/VisBaseEntity.h"
#include "Engine/VisMeshBuffer.h"
#include "GameObject/MyPlayer/CMyPlayer.h"
#include "GameObject/Registry/CObjectMng.h"
#include "GamePlugin/CDebugLog.h"
#include "GamePlugin/GamePlugin.h"
#include "GamePlugin/GamePluginComponents.h"
#include "GamePlugin/VEventObject.h"
#include "Manager/COptionManager.h"
#include "Manager/CQuestMgr.h"
#include "Scene/WorldResourceHandler.h"
#include "Table/CTableManager.h"
#include "Table/Rows/TB_INTERACTION_OBJECT.h"

V_IMPLEMENT_DYNCREATE_VARLIST(CInteractiveObject, CMoverEx, &GetEngineModule(), "CInteractiveObject Class")

namespace {
// The interaction row's columns this object reads.
constexpr int kContinuousRowType = 2;
constexpr int kBoxUsedUpState = 2;
constexpr int kObjectFlagsKeepBox = 0x80;
constexpr int kLocationFlagInteraction = 8;
// Highlight colour in VColorRef member order (r, g, b, a).
constexpr std::uint32_t kFocusColour = (0u << 24) | (255u << 16) | (255u << 8) | 255u;
constexpr float kFocusTime = 0.75f;
constexpr int kHighlightPostEffect = 2;

// What a state does: an animation to play (0: none), whether it loops, the
// next state (-1: stay).
struct Step {
    int anim;
    bool loops;
    int next;
};
// The per-frame states: whether the step waits for the current animation,
// and what happens with the player in reach and away. ANIM_ACTIVE stands for
// the active loop or, without one, the idle loop.
struct StateRow {
    int state;
    bool waitForAnimation;
    Step inReach;
    Step away;
};
using IO = CInteractiveObject;
// A player who walks up to an idle object and stays takes it from idle to reacting with the react
// clip, and once that clip is over to active with the active loop. If the player has left by then,
// the leave clip plays instead. Inactive and ending have no row, because UpdateInteraction deals
// with them before it searches the table. Interacting and locked have no next state, so only an
// event or a visibility change ends them.
constexpr StateRow kStates[] = {
    {IO::STATE_SET_UP, false, {IO::ANIM_INITIAL, true, IO::STATE_IDLE}, {IO::ANIM_INITIAL, true, IO::STATE_IDLE}},
    {IO::STATE_IDLE, false, {IO::ANIM_REACT, false, IO::STATE_REACTING}, {IO::ANIM_IDLE, true, -1}},
    {IO::STATE_REACTING, true, {IO::ANIM_ACTIVE, true, IO::STATE_ACTIVE}, {IO::ANIM_LEAVE, false, IO::STATE_LEAVING}},
    {IO::STATE_ACTIVE, true, {IO::ANIM_ACTIVE, true, -1}, {IO::ANIM_LEAVE, false, IO::STATE_LEAVING}},
    {IO::STATE_LEAVING, true, {IO::ANIM_REACT, false, IO::STATE_REACTING}, {IO::ANIM_IDLE, true, IO::STATE_IDLE}},
    {IO::STATE_INTERACTING, true, {IO::ANIM_INTERACTING, true, -1}, {IO::ANIM_INTERACTING, true, -1}},
    {IO::STATE_LOCKED, false, {0, false, -1}, {0, false, -1}},
};

// The box's model file as a mesh name: one leading separator dropped (not
// the first of a "\\" pair) and ".model" removed.
std::string BoxMeshName(std::string name) {
    // "\Props\Chest.model" becomes "Props\Chest", while a name that begins with two backslashes
    // keeps both.
    if (!name.empty() && (name[0] == '\\' || name[0] == '/') && !(name.size() > 1 && name[1] == '\\'))
        name.erase(0, 1);
    if (const std::size_t at = name.find(".model"); at != std::string::npos) name.erase(at, 6);
    return name;
}
}  // namespace

bool CInteractiveObject::IsInMaze() { return g_pWorldResourceHandler && g_pWorldResourceHandler->GetWorldType() == 1; }

CInteractiveObject::~CInteractiveObject() {
    // DeInitFunction makes the same removal; repeating it here covers an object destroyed without
    // that call.
    InterActionManager::GetInstance().RemoveObject(this, InterActionManager::KIND_INTERACTIVE);
    // A set-up object may have had the scene's focusing, whether or not its box is still there.
    if (!m_hBox.IsNull()) VGamePlugInSceneManager::GetInstance().DeleteScreenFocusing(this);
}

int CInteractiveObject::GetRowType() const {
    const TB_INTERACTION_OBJECT* row = CTableManager::FindInteractionObject(m_dwInteractionId);
    // An id without a row gives 0, which matches neither the sight-bound type 1 nor the continuous
    // type 2.
    return row ? row->type : 0;
}

bool CInteractiveObject::HasEventInfo() const {
    return CTableManager::FindInteractionObject(m_dwInteractionId) != nullptr;
}

std::uint32_t CInteractiveObject::GetEventTimeMs() const {
    const TB_INTERACTION_OBJECT* row = CTableManager::FindInteractionObject(m_dwInteractionId);
    return row ? row->timeMs : 0;
}

std::uint8_t CInteractiveObject::GetEventMotion() const {
    const TB_INTERACTION_OBJECT* row = CTableManager::FindInteractionObject(m_dwInteractionId);
    return row ? row->motionByte : 0;
}

std::uint32_t CInteractiveObject::GetInteractionRange() const {
    const TB_INTERACTION_OBJECT* row = CTableManager::FindInteractionObject(m_dwInteractionId);
    return row ? row->range : 0;
}

bool CInteractiveObject::IsPickable(const CMyPlayer& me) const {
    const TB_INTERACTION_OBJECT* row = CTableManager::FindInteractionObject(m_dwInteractionId);
    if (!row || GetVisibleBitmask() == 0) return false;
    // Only type 1 needs a clear line of sight to be picked; the other types can be picked through
    // an obstacle.
    if (row->type == 1 && !IsVisibleFromMyPlayer()) return false;
    const VInterActionBox* box = GetInterActionBox();
    if (box && box->CheckState(kBoxUsedUpState)) return false;
    // The remaining runs count only when the row sets a limit: with a limit of 3 and a count of 0
    // the object is refused, with a limit of 0 the count is ignored.
    if (box && row->runLimit > 0 && box->GetCurrentRunCount() <= 0) return false;
    // An object of a quest is picked only while the player holds its episode.
    if (row->requiredEpisode != 0 && !CQuestMgr::GetInstance().HasEpisode(row->requiredEpisode)) return false;
    // Measured from the object itself, with the limit included. The state machine measures from
    // the box instead, so the two distances can differ when box and object stand apart.
    return (GetPosition() - me.GetPosition()).getLength() <= static_cast<float>(row->range);
}

// Range, remaining runs and the quest episode are not tested here, unlike in IsPickable.
bool CInteractiveObject::IsOfferedToNearestSearch() const {
    const TB_INTERACTION_OBJECT* row = CTableManager::FindInteractionObject(m_dwInteractionId);
    if (!row || GetVisibleBitmask() == 0 || row->type == 1) return false;
    const VInterActionBox* box = GetInterActionBox();
    return !box || !box->CheckState(kBoxUsedUpState);
}

void CInteractiveObject::InitFunction() { CMoverEx::InitFunction(); }

void CInteractiveObject::DeInitFunction() {
    CMoverEx::DeInitFunction();
    InterActionManager::GetInstance().RemoveObject(this, InterActionManager::KIND_INTERACTIVE);
}

// Returns a reference into the row, or to a static empty string, so callers can hold it without a
// copy. The enum values run in column order from 32: ANIM_ACTIVE, 35, reads anims[3].
const std::wstring& CInteractiveObject::AnimName(Anim anim) const {
    static const std::wstring kNone;
    if (!m_pRow) return kNone;
    switch (anim) {
    case ANIM_INITIAL: return m_pRow->anims[0];
    case ANIM_IDLE: return m_pRow->anims[1];
    case ANIM_REACT: return m_pRow->anims[2];
    case ANIM_ACTIVE: return m_pRow->anims[3];
    case ANIM_LEAVE: return m_pRow->anims[4];
    case ANIM_START: return m_pRow->anims[5];
    case ANIM_INTERACTING: return m_pRow->anims[6];
    case ANIM_END: return m_pRow->anims[7];
    }
    return kNone;
}

const std::wstring& CInteractiveObject::ActiveOrIdle() const {
    const std::wstring& active = AnimName(ANIM_ACTIVE);
    return IsSet(active) ? active : AnimName(ANIM_IDLE);
}

void CInteractiveObject::SetInterActionBox(VInterActionBox* box) {
    m_hBox = VEventObjectHandle<VInterActionBox>(box);
    m_iState = STATE_SET_UP;
    m_dwInteractionId = box ? box->GetInterActionID() : 0;
    // The row has to be cached before the mesh name and the initial animation are read from it
    // below.
    m_pRow = CTableManager::FindInteractionObject(m_dwInteractionId);
    m_fDistance = 0.0f;
    SetLocationFlag(kLocationFlagInteraction);
    if (box) {
        // The box's yaw as a direction; the object faces a quarter turn off it.
        const float yaw = hkvMath::Deg2Rad(box->GetRotate().x);
        SetTargetYaw(GetYawFromVector(std::cos(yaw), std::sin(yaw)) - 90.0f);
    }
    std::string mesh;
    if (box && !box->GetMeshFileName().empty())
        mesh = BoxMeshName(box->GetMeshFileName());
    else if (m_pRow)
        mesh = TextConvert::WideToUtf8(m_pRow->meshName);
    // With no name from the box or the row, the current mesh stays as it is.
    if (!mesh.empty()) {
        SetMeshData(mesh.c_str(), nullptr, 1);
        ResetMeshPartEntries(GetMesh());
    }
    // The mask is written directly because SetVisible(false) on a shown object would replace the
    // set-up state with inactive and could hide the box as well.
    SetVisibleBitmask(0);
    const float visibility = COptionManager::GetInstance().GetObjectVisibility();
    // A distance of 0 counts as not set and takes the player's visibility option; a distance set
    // earlier is kept, for the object and the box alike.
    if (GetFarClipDistance() == 0.0f) SetFarClipDistance(visibility);
    if (box && box->GetFarClipDistance() == 0.0f) box->SetFarClipDistance(visibility);
    // Clip distances switch the object's clip test on.
    SetClipTestEnabled(GetNearClipDistance() > 0.0f || GetFarClipDistance() > 0.0f);
    PlayAnimation(AnimName(ANIM_INITIAL), true);
}

void CInteractiveObject::PlayAnimation(const std::wstring& name, bool loops) {
    // The name is compared with the last one started, so a state may ask for its loop every frame
    // without restarting it. For the same reason a finished one-shot does not replay until another
    // animation has been started in between.
    if (!IsSet(name) || name == m_wsCurAnim) return;
    m_wsCurAnim = name;
    m_bCurAnimLoops = loops;
    m_fCurAnimStart = Now();
    ChangeMotion(TextConvert::WideToUtf8(name).c_str(), true);
}

bool CInteractiveObject::IsAnimationReady() const {
    // A loop has no end to wait for, so a waiting state may leave it at once. A one-shot of 2
    // seconds started at time 10 is ready at 12, or earlier if nothing is playing any more.
    if (m_bCurAnimLoops) return true;
    const VAnimationEntity_cl& anim = GetAnimEntity();
    if (!anim.IsPlaying()) return true;
    return Now() - m_fCurAnimStart >= anim.GetSequenceLength();
}

bool CInteractiveObject::IsVisibleFromMyPlayer() const {
    const CMyPlayer* me = g_pObjectMng ? g_pObjectMng->GetMyPlayer() : nullptr;
    // Without a local player nothing is visible, so type 1 objects cannot be picked and the state
    // machine sees no one in reach.
    if (!me) return false;
    const hkvVec3 eye = me->GetPosition() + hkvVec3(0.0f, 0.0f, me->GetHavokCapsuleHeight());
    const hkvVec3 target = GetPosition() + hkvVec3(0.0f, 0.0f, kSightTargetHeight);
    return VGamePlugInSceneManager::GetInstance().CheckMoverVisibleLastFrame(eye, target);
}

bool CInteractiveObject::IsInReach() const {
    // Uses the distance stored by UpdateInteraction, which therefore has to refresh it before
    // asking. The cheap tests come first, so the sight check runs only for objects within range.
    return m_pRow && m_fDistance <= static_cast<float>(m_pRow->range) && IsVisibleFromMyPlayer();
}

void CInteractiveObject::UpdateInteraction() {
    const CMyPlayer* me = g_pObjectMng ? g_pObjectMng->GetMyPlayer() : nullptr;
    const VInterActionBox* box = GetInterActionBox();
    // Without a player, box or row the state freezes where it is; the trace box below is still
    // updated.
    if (me && box && m_iState != STATE_INACTIVE && m_pRow) {
        m_fDistance = (me->GetPosition() - box->GetPos()).getLength();
        if (m_iState == STATE_ENDING) {
            UpdateEnding();
        } else {
            for (const StateRow& row : kStates) {
                if (row.state != m_iState) continue;
                // While a one-shot runs, the player's movement has no effect; reach is judged when
                // the clip is over.
                if (row.waitForAnimation && !IsAnimationReady()) break;
                const Step& step = IsInReach() ? row.inReach : row.away;
                if (step.anim == ANIM_ACTIVE)
                    PlayAnimation(ActiveOrIdle(), step.loops);
                else if (step.anim != 0)
                    PlayAnimation(AnimName(static_cast<Anim>(step.anim)), step.loops);
                // The state advances even when the row names no animation for the step. Without a
                // react clip the idle loop keeps playing, and since loops count as ready, reacting
                // passes to active on the next frame.
                if (step.next >= 0) m_iState = step.next;
                // Leaving the loop here keeps it to one step per frame; otherwise the new state's
                // row, further down the table, could match as well.
                break;
            }
        }
    }
    UpdateTraceBox();
}

void CInteractiveObject::UpdateEnding() {
    // Under a motion lock the result is shown at once, without waiting for the end clip.
    if (IsMotionLock()) {
        SetVisible(m_bEndResult);
        return;
    }
    if (!IsAnimationReady()) return;
    const std::wstring& end = AnimName(ANIM_END);
    // EndInteraction has already asked for this clip, so usually the test fails and the code below
    // runs once the clip is over.
    if (IsSet(end) && end != m_wsCurAnim) {
        PlayAnimation(end, false);
        return;
    }
    // For a failed result this hides the object and makes it inactive, which stops further state
    // steps. For a good result on a shown object the state does not change here.
    SetVisible(m_bEndResult);
    const VInterActionBox* box = GetInterActionBox();
    // A used-up box keeps the object visible in the ending state, where BeginInteraction refuses
    // it.
    if (m_bEndResult && box && !box->CheckState(kBoxUsedUpState)) {
        m_iState = STATE_ACTIVE;
        PlayAnimation(ActiveOrIdle(), true);
    }
}

void CInteractiveObject::UpdateTraceBox() {
    const VInterActionBox* box = GetInterActionBox();
    // A row with source 1 takes the box's trace volume; otherwise the mesh supplies it, and an
    // invalid mesh box leaves the last one in place.
    if (m_pRow && box && static_cast<int>(m_pRow->traceBoxSource) == 1) {
        SetCustomTraceBBox(box->GetCustomTraceBBox());
    } else if (const VDynamicMesh* mesh = GetMesh()) {
        // The mesh's world box less the position is its object-space box.
        if (mesh->GetBoundingBox().isValid()) SetCustomTraceBBox(mesh->GetBoundingBox());
    }
}

void CInteractiveObject::BeginInteraction() {
    if (!m_pRow || m_iState == STATE_INTERACTING || m_iState == STATE_LOCKED || m_iState == STATE_ENDING) return;
    const std::wstring& active = AnimName(ANIM_ACTIVE);
    // An object that has an active animation must be playing it, so a start during the react or
    // leave clip is ignored. A row without one skips this test.
    if (IsSet(active) && active != m_wsCurAnim) return;
    m_iState = STATE_INTERACTING;
    // Played once; when it is over, the interacting row of kStates changes to the interacting
    // loop.
    PlayAnimation(AnimName(ANIM_START), false);
    _LogInteractionState("BeginInteraction");
}

void CInteractiveObject::CancelInteraction() {
    // A cancel that arrives after a lock or an end is dropped, so it cannot pull the object back
    // to active.
    if (m_iState != STATE_INTERACTING) return;
    m_iState = STATE_ACTIVE;
    PlayAnimation(ActiveOrIdle(), true);
    _LogInteractionState("CancelInteraction");
}

void CInteractiveObject::_LogInteractionState(const char* step) const {
    const VInterActionBox* box = GetInterActionBox();
    CDebugLog::ShowLog(2, "CInteractiveObject::%s>> box %u: state %d, animation \"%s\"", step,
                       box ? static_cast<unsigned>(box->GetID()) : 0u, m_iState,
                       TextConvert::WideToUtf8(m_wsCurAnim).c_str());
}

// The current animation plays on, and the table step for this state changes nothing, so the object
// waits for an event such as EndInteraction.
void CInteractiveObject::LockInteraction() { m_iState = STATE_LOCKED; }

void CInteractiveObject::EndInteraction(bool result) {
    // A successful round on a continuous object does not end it: it stays interacting, ready for
    // the next round. With a false result the same object takes the ending path below and is
    // hidden.
    if (result && m_pRow && m_pRow->type == kContinuousRowType) {
        m_iState = STATE_INTERACTING;
        if (IsSet(AnimName(ANIM_INTERACTING)))
            PlayAnimation(AnimName(ANIM_INTERACTING), true);
        else
            PlayAnimation(AnimName(ANIM_START), false);
        return;
    }
    m_iState = STATE_ENDING;
    // Kept for UpdateEnding, which shows the object for true and hides it for false when the end
    // clip is over.
    m_bEndResult = result;
    PlayAnimation(AnimName(ANIM_END), false);
}

void CInteractiveObject::SetFocus(bool on) {
    if (on) VGamePlugInSceneManager::GetInstance().AddScreenFocusing(this, kFocusTime, kFocusColour);
    // An object without this component gets the screen focusing but no highlight.
    if (auto* particles = static_cast<VCharacterParticleComponent*>(
            GetComponentOfType(V_RUNTIME_CLASS(VCharacterParticleComponent)))) {
        if (on)
            particles->SetPostProcessEffect(kHighlightPostEffect);
        else
            particles->RemovePostProcessEffect(kHighlightPostEffect);
    }
}

void CInteractiveObject::SetVisible(bool visible) {
    // The state changes only on a real switch between hidden and shown, so a repeated call does
    // not disturb a running interaction.
    const bool hidden = GetVisibleBitmask() == 0;
    if (visible && hidden) {
        m_iState = STATE_ACTIVE;
        PlayAnimation(AnimName(ANIM_IDLE), true);
    } else if (!visible && !hidden) {
        m_iState = STATE_INACTIVE;
    }
    VInterActionBox* box = GetInterActionBox();
    // The box follows the object's visibility, except when the object's flags equal 0x80; then it
    // stays as it is.
    if (box && GetObjectFlags() != kObjectFlagsKeepBox) box->Show(visible);
    CMoverEx::SetVisible(visible);
    // This mask is what the next call, IsPickable and the nearest search read as shown or hidden.
    SetVisibleBitmask(visible ? 0xFFFFFFFFu : 0u);
}
