/*
 * Starts sounds at a mover, keeps a record for each, and ends them when their stop rule holds.
 * PlayMoverSound copies the request into a record and settles its stop kind; Update then moves the
 * event, runs the fade or tests the rule. Events can also end on their own, which OnHandleCallback
 * learns from the sound manager, so the record list is shared between the frame update and the
 * callbacks. Because stopping an event can call back into this object, a record leaves the list
 * before its event is stopped.
 */
#include "Combat/CMoverEffectHandler_cl.h"

#include <strings.h>

#include <algorithm>

#include "Engine/Vision.h"
#include "GameObject/Mover/CMoverEx.h"
#include "GamePlugin/CDebugLog.h"
#include "Sound/VFmodManager.h"
#include "System/GameSoundSystem.h"

namespace {

// The compare is exact and case-sensitive. An unused, empty name matches an empty animation, which
// is what CurrentAnimation returns when the owner has no sequence.
bool IsOneOf(std::string_view name, const std::string* names, int count) {
    return std::any_of(names, names + count, [&](const std::string& n) { return n == name; });
}

}  // namespace

CMoverEffectHandler_cl::CMoverEffectHandler_cl(CMoverEx* owner) : m_pOwner(owner) {}

CMoverEffectHandler_cl::~CMoverEffectHandler_cl() {
    // Take the records out first: stopping raises the finished callback.
    auto records = std::move(m_Records);
    m_Records.clear();
    // At shutdown the sound system releases its events before the movers
    // go: only the events it still holds are stopped.
    const VFmodEventCollection& live = VFmodManager::GlobalManager().Events();
    // Compares addresses only and never reads through the pointer, so a record may still point at
    // an event that has already been released.
    auto held = [&live](const VFmodEvent* event) {
        for (int i = 0; i < live.Count(); ++i)
            if (live.GetAt(i) == event) return true;
        return false;
    };
    for (auto& record : records)
        if (record->event && held(record->event)) record->event->Stop(true);
}

// Both sources arrive at OnHandleCallback, which tells them apart by sender. UnregisterCallbacks
// must undo the same two registrations.
void CMoverEffectHandler_cl::RegisterCallbacks() {
    VFmodManager::GlobalManager().OnEventCallback.RegisterCallback(this);
    Vision::Callbacks().OnWorldDeInit.RegisterCallback(this);
}

void CMoverEffectHandler_cl::UnregisterCallbacks() {
    VFmodManager::GlobalManager().OnEventCallback.DeregisterCallback(this);
    Vision::Callbacks().OnWorldDeInit.DeregisterCallback(this);
}

// The view points into the owner's own string, so it must not be kept past a change of animation;
// PlayMoverSound makes a copy to store.
std::string_view CMoverEffectHandler_cl::CurrentAnimation() const {
    const char* sequence = m_pOwner ? m_pOwner->GetSequence() : nullptr;
    return sequence ? std::string_view(sequence) : std::string_view();
}

void CMoverEffectHandler_cl::PlayMoverSound(const MoverSoundRecord& request) {
    if (!m_pOwner || request.eventName.size() < 2) return;
    const std::string animation(CurrentAnimation());
    // A bound sound starts once per run of its animation. Any record started under the same
    // animation blocks the request, whatever its event name, including one whose event has already
    // finished.
    if (request.boundToAnimation) {
        for (const auto& record : m_Records)
            if (strcasecmp(record->startAnimation.c_str(), animation.c_str()) == 0) return;
    }
    // If the bone lookup fails, the position is read again, because the call was given that
    // variable to write to.
    hkvVec3 position = m_pOwner->GetPosition();
    if (!request.boneName.empty() && !m_pOwner->GetBoneWorldSpaceTransformation2(request.boneName.c_str(), position))
        position = m_pOwner->GetPosition();
    VFmodEvent* event = GameSoundSystem::GetInstance().PlaySound3D(
        request.soundProject.c_str(), request.eventName.c_str(), position, nullptr, 0.0f, -1.0f, false);
    if (!event) return;

    // The request is copied, then its run-time fields are overwritten, so values left in the
    // caller's event or fade fields have no effect.
    auto record = std::make_unique<MoverSoundRecord>(request);
    record->event = event;
    record->fadeTimer = 0.0f;
    record->fadeStartVolume = 0.0f;
    // Just the first three names are counted; the fourth serves kStopAnimAndStatus, which is
    // exempt from the check below.
    const int named = static_cast<int>(std::count_if(request.animNames, request.animNames + 3,
                                                     [](const std::string& n) { return !n.empty(); }));
    // Without names to compare, a skill-change rule remembers the skill row current at the start,
    // and the other rules become kNever.
    if (named == 0 && record->stopKind != kStopAnimAndStatus) {
        if (record->stopKind == kStopOnSkillChange)
            record->skillIndex = m_pOwner->GetCurSkillRow();
        else
            record->stopKind = kNever;
    }
    record->startAnimation = request.boundToAnimation ? animation : std::string();
    m_Records.push_back(std::move(record));
}

bool CMoverEffectHandler_cl::StopRuleHolds(const MoverSoundRecord& record, std::string_view animation) const {
    bool holds = false;
    switch (record.stopKind) {
        case kStopOffAnimations: holds = !IsOneOf(animation, record.animNames, 4); break;
        case kStopOnAnimations: holds = IsOneOf(animation, record.animNames, 3); break;
        case kStopHiddenOnly: break;
        case kStopAnimAndStatus: holds = animation != record.animNames[3] && m_pOwner->IsStatus(1); break;
        case kStopOnSkillChange: holds = m_pOwner->GetCurSkillRow() != record.skillIndex; break;
        default: return false;  // kNever and kinds outside the table
    }
    // The visibility test is added to whichever rule was evaluated, so a hidden mover ends its
    // sounds unless keepWhenHidden is set. Kinds that took the default branch have already
    // returned.
    return holds || (!record.keepWhenHidden && m_pOwner->GetVisibleBitmask() == 0);
}

void CMoverEffectHandler_cl::Update(float dt) {
    // Most movers keep no sound: their frame reads nothing of the owner.
    if (m_Records.empty() || !m_pOwner || !m_pOwner->HasAnimationControl()) return;
    // A view of the owner's sequence: nothing below changes the owner's animation.
    const std::string_view animation = CurrentAnimation();
    // The index advances only when a record stays; after an erase the next record has moved into
    // place i.
    for (std::size_t i = 0; i < m_Records.size();) {
        MoverSoundRecord& record = *m_Records[i];
        // A bound record without an event is a marker that its sound has already played. It goes
        // when the animation changes, which lets the sound start again next time.
        if (!record.event) {
            if (record.boundToAnimation && record.startAnimation != animation) {
                m_Records.erase(m_Records.begin() + static_cast<std::ptrdiff_t>(i));
                continue;
            }
            ++i;
            continue;
        }
        // The pointer is copied because the record reference is no longer valid once the element
        // is moved out and erased.
        VFmodEvent* event = record.event;
        event->SetPosition(m_pOwner->GetPosition());
        // A timer above 0 also means the fade has begun. From then on the stop rule is not tested,
        // so returning to the right animation does not bring the sound back.
        if (record.fadeTimer > 0.0f) {
            record.fadeTimer += dt;
            if (record.fadeTimer >= record.fadeOutTime) {
                // The record is off the list before Stop, whose finished callback searches the
                // list and would otherwise change it in the middle of this step.
                auto removed = std::move(m_Records[i]);
                m_Records.erase(m_Records.begin() + static_cast<std::ptrdiff_t>(i));
                event->Stop(true);
                continue;
            }
            // The volume falls in a straight line from where it stood. With a fade of 2 s, a start
            // volume of 0.8 and the timer at 0.5, it is 1.5 / 2 * 0.8 = 0.6.
            if (event->IsPlaying())
                event->SetProgramVolume((record.fadeOutTime - record.fadeTimer) / record.fadeOutTime *
                                        record.fadeStartVolume);
            ++i;
            continue;
        }
        if (record.stopKind == kNever) {
            ++i;
            continue;
        }
        if (StopRuleHolds(record, animation)) {
            if (record.fadeOutTime > 0.0f) {
                // The timer starts just above 0 because 0 means not fading.
                record.fadeTimer = 0.01f;
                record.fadeStartVolume = event->GetProgramVolume();
                ++i;
                continue;
            }
            // The moved-out record lives to the end of the block, so its event name can still be
            // logged after the erase.
            auto removed = std::move(m_Records[i]);
            m_Records.erase(m_Records.begin() + static_cast<std::ptrdiff_t>(i));
            if (event->IsPlaying() || event->IsReady())
                event->Stop(true);
            else
                CDebugLog::ShowLog(1, kNotPlayingLog, removed->eventName.c_str());
            continue;
        }
        // The window shrinks after the rule has been tested for this frame. When it runs out, the
        // sound plays to its end; a window of 0 from the start sets no limit.
        if (record.checkWindow > 0.0f) {
            record.checkWindow -= dt;
            if (record.checkWindow <= 0.0f) {
                record.checkWindow = 0.0f;
                record.stopKind = kNever;
            }
        }
        ++i;
    }
}

void CMoverEffectHandler_cl::OnHandleCallback(IVisCallbackDataObject_cl* data) {
    if (!data) return;
    // The sender decides the real type of the data, so the cast below is valid only after this
    // check.
    if (data->m_pSender == &VFmodManager::GlobalManager().OnEventCallback) {
        auto* eventData = static_cast<VFmodEventCallbackData*>(data);
        if (eventData->m_iCallbackType != VFMOD_EVENTCALLBACK_STOLEN &&
            eventData->m_iCallbackType != VFMOD_EVENTCALLBACK_FINISHED)
            return;
        for (std::size_t i = 0; i < m_Records.size(); ++i) {
            if (m_Records[i]->event != eventData->m_pEvent) continue;
            // Bound records stay as markers with a null event for PlayMoverSound and Update; the
            // others have no further use.
            if (m_Records[i]->boundToAnimation)
                m_Records[i]->event = nullptr;
            else
                m_Records.erase(m_Records.begin() + static_cast<std::ptrdiff_t>(i));
            return;
        }
    } else if (data->m_pSender == &Vision::Callbacks().OnWorldDeInit) {
        // Drops the records, markers included, without stopping any event.
        m_Records.clear();
    }
}
