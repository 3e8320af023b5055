// The mover's queue of delayed actions: the per-frame step, the flush of one
// kind and the rules a motion start applies to what is queued.
#include "GameObject/Mover/CMoverEx.h"
#include "GameObject/MyPlayer/CMyPlayer.h"
#include "GameObject/Registry/CObjectMng.h"
#include "GamePlugin/ActionTrigger.h"

namespace {

// The fade a summon that goes with its owner's motion change runs.
constexpr int kSummonFadeKind = 4;

// What a motion start does to the queued actions of one kind; any kind
// below 53 not listed is removed.
enum class MotionChangeRule : std::uint8_t { Remove, Keep, Flush, AlphaBlending, UserData, Death, Summon, Mesh, CameraFov };

struct KindRule {
    std::uint8_t kind;
    MotionChangeRule rule;
};

constexpr KindRule kMotionChangeRules[] = {
    {CMoverEx::ACT_BUFF, MotionChangeRule::Flush},
    {CMoverEx::ACT_TRAJECTORY_OFF, MotionChangeRule::Flush},
    {CMoverEx::ACT_ALPHA_BLENDING, MotionChangeRule::AlphaBlending},
    {CMoverEx::ACT_USER_DATA, MotionChangeRule::UserData},
    {CMoverEx::ACT_HIT_SOUND, MotionChangeRule::Keep},
    {CMoverEx::ACT_DEATH, MotionChangeRule::Death},
    {CMoverEx::ACT_SUMMON_MONSTER, MotionChangeRule::Summon},
    {CMoverEx::ACT_MESH_ATTACHMENT, MotionChangeRule::Mesh},
    {CMoverEx::ACT_CAMERA_FOV, MotionChangeRule::CameraFov},
};

constexpr MotionChangeRule RuleOf(std::uint8_t kind) {
    for (const KindRule& r : kMotionChangeRules)
        if (r.kind == kind) return r.rule;
    return MotionChangeRule::Remove;
}

// The trigger attached to the first queued action of the kind, or null.
const QueuedActionTrigger* FirstTrigger(CActionBufferQueue& queue, std::uint8_t kind) {
    const tagACTION_BUFFER* entry = queue.FindKind(kind);
    return entry ? ActionTriggerTable::GetInstance().Find(entry->dwTrigger) : nullptr;
}

// The zoom amount of the first queued camera-zoom action: its file
// trigger's, else the amount the queued record carries.
float FirstZoomAmount(CActionBufferQueue& queue, std::uint8_t kind) {
    const tagACTION_BUFFER* entry = queue.FindKind(kind);
    if (!entry) return -1.0f;
    const ActionTriggerTable& table = ActionTriggerTable::GetInstance();
    if (const auto* zoom = TriggerAs<CameraFOVTrigger>(table.FindSource(entry->dwTrigger))) return zoom->value2;
    const QueuedActionTrigger* trigger = table.Find(entry->dwTrigger);
    return trigger ? static_cast<float>(trigger->iValue) : -1.0f;
}

// The skill phases whose remaining events a cut-short skill still runs.
constexpr int kRequeuePhases[] = {0, 1, 3};
constexpr int kMaxPhaseTriggers = 32;

}  // namespace

void MoverExBase::ProcessActionBuffer(float frameTime) {
    CActionBufferQueue& queue = GetActionBuffer();
    queue.AdvanceTime(frameTime * GetAnimSpeed());
    for (;;) {
        const tagACTION_BUFFER* head = queue.Front();
        if (!head || !(head->fDelay < 0.0f)) break;
        // The slot Pop() frees is reused by the next push (or emptied by a
        // Clear() inside the handler): run a copy of the entry.
        tagACTION_BUFFER action = *queue.Pop();
        ActionBufferProcess(action);
    }
}

void MoverExBase::FlushActionBuffer(std::uint8_t kind) {
    CActionBufferQueue& queue = GetActionBuffer();
    int position = 0;
    while (tagACTION_BUFFER* entry = queue.FindKind(kind, &position)) {
        entry->wCursor = 0;
        // The handler may queue or remove actions: take the action out of
        // the ring first and run the copy.
        tagACTION_BUFFER action = *entry;
        queue.RemoveAt(position);
        ActionBufferProcess(action);
    }
}

void MoverExBase::_RunRemainingTriggers(int family, std::uint8_t kind) {
    if (m_iCurSkillRow == 0) {
        if (kind == ACT_MESH_ATTACHMENT) FlushActionBuffer(kind);
        return;
    }
    for (int phase : kRequeuePhases) {
        if (phase < m_nSkillPhase) continue;
        std::uint32_t handles[kMaxPhaseTriggers];
        const int count = GetPhaseTriggers(phase, family, handles, kMaxPhaseTriggers);
        for (int i = 0; i < count && i < kMaxPhaseTriggers; ++i) {
            const QueuedActionTrigger* trigger = ActionTriggerTable::GetInstance().Find(handles[i]);
            if (!trigger) continue;
            tagACTION_BUFFER action;
            action.Reset();
            action.byKind = kind;
            action.fDelay = trigger->fTime;
            action.dwTrigger = handles[i];
            AddActionBuffer(action);
        }
        FlushActionBuffer(kind);
    }
}

void MoverExBase::RunRemainingMeshAttachments() { _RunRemainingTriggers(TRIGGER_MESH_ATTACHMENT, ACT_MESH_ATTACHMENT); }

void MoverExBase::RunRemainingAlphaBlending() { _RunRemainingTriggers(TRIGGER_ALPHA_BLENDING, ACT_ALPHA_BLENDING); }

void MoverExBase::ClearActionBufferOnMotionChange() {
    CActionBufferQueue& queue = GetActionBuffer();
    if (!queue.IsEmpty()) {
        for (int k = 0; k < ACT_KIND_COUNT; ++k) {
            const auto kind = static_cast<std::uint8_t>(k);
            switch (RuleOf(kind)) {
            case MotionChangeRule::Keep:
                break;
            case MotionChangeRule::Flush:
                FlushActionBuffer(kind);
                break;
            case MotionChangeRule::AlphaBlending:
                if (IsStatus(STATUS_DEAD) || GetStealthKind() == 4) break;
                RunRemainingAlphaBlending();
                queue.RemoveKind(kind);
                break;
            case MotionChangeRule::UserData:
                queue.RemoveKind(kind);
                if (m_bTurnSpeedOverride) {
                    m_bTurnSpeedOverride = false;
                    m_fTurnSpeed = m_fSavedTurnSpeed;
                }
                break;
            case MotionChangeRule::Death: {
                const QueuedActionTrigger* trigger = FirstTrigger(queue, kind);
                if (!(trigger && trigger->bEnable && trigger->bPersist)) queue.RemoveKind(kind);
                break;
            }
            case MotionChangeRule::Summon: {
                const QueuedActionTrigger* trigger = FirstTrigger(queue, kind);
                if (!(trigger && trigger->bKeep && trigger->iStop == 0)) queue.RemoveKind(kind);
                break;
            }
            case MotionChangeRule::Mesh:
                RunRemainingMeshAttachments();
                break;
            case MotionChangeRule::CameraFov:
                // A zoom's give-back still waiting runs now: the skill that
                // zoomed is cut short.
                if (IsMyPlayer() && FirstZoomAmount(queue, kind) == 0.0f) Self().SetCameraZoom(0.0f, 0.0f);
                queue.RemoveKind(kind);
                break;
            case MotionChangeRule::Remove:
                queue.RemoveKind(kind);
                break;
            }
        }
    }
    m_bSkillEffect = false;
    if (g_pObjectMng) {
        for (const auto& [summonId, id] : m_Summons) {
            CMoverEx* summon = g_pObjectMng->GetMoverObject(id);
            if (!summon || summon == this || !summon->IsFadeWithOwner()) continue;
            summon->ClearActionBufferOnMotionChange();
            summon->SetVisible(false);
            summon->StartAlphaFade(summon->GetAlpha(), 0.0f, 0.001f, kSummonFadeKind);
        }
    }
    // Weapons a cut-short skill faded out come back once no skill runs.
    if (m_iCurSkillRow == 0 && !m_bWeaponsShown) {
        StartAlphaFade(m_fAlpha, 1.0f, 0.1f, FADE_WEAPON_MAIN);
        m_bWeaponsShown = true;
    }
}

void MoverExBase::OverrideTurnSpeed(float speed) {
    if (!m_bTurnSpeedOverride) m_fSavedTurnSpeed = m_fTurnSpeed;
    m_bTurnSpeedOverride = true;
    m_fTurnSpeed = speed;
}

