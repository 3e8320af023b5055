#pragma once
// Queued action events that carry a timeline trigger: a loose trigger of a
// class with its times and fields, and an entry whose handle names it.
#include <functional>

#include "Engine/VRefCounter.h"
#include "GamePlugin/ActionBuffer.h"
#include "GamePlugin/ActionTrigger.h"

namespace qmtest {

// A new trigger of the class with its start and end times; `fill` sets its
// own fields.
template <class T>
VSmartPtr<ActionTrigger> MakeTrigger(float start, float end, const std::function<void(T&)>& fill) {
    ActionTrigger* raw = NewActionTrigger(T::KIND);
    VSmartPtr<ActionTrigger> held(raw);
    raw->Release();  // the smart pointer keeps the one reference
    raw->m_fStartTime = start;
    raw->m_fEndTime = end;
    fill(*TriggerAs<T>(raw));
    return held;
}

// An entry of the kind whose handle names the trigger (none: no handle).
inline tagACTION_BUFFER EntryWith(std::uint8_t kind, ActionTrigger* trigger) {
    tagACTION_BUFFER entry;
    entry.Reset();
    entry.byKind = kind;
    if (trigger) {
        QueuedActionTrigger queued;
        queued.iKind = trigger->m_byKind;
        entry.dwTrigger = ActionTriggerTable::GetInstance().Register(queued, ActionTriggerHandle::Hold(trigger));
    }
    return entry;
}

}  // namespace qmtest
