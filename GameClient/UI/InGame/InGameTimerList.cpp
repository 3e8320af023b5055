/*
 * Keeps a list of countdown timers and, when one runs out, sends its id to the player, runs its
 * attached behaviour and calls a script function. UpdateTimers drives this, and since what it
 * fires may call back into the list, adds, removals and clears made during a pass are held until
 * the loop ends. Callers refer to a timer by handle, where 0 means none, or remove it by id.
 */
#include "UI/InGame/InGameTimerList.h"

#include <algorithm>

#include "Engine/VHashString.h"
#include "Engine/VisGame.h"
#include "GameObject/MyPlayer/CMyPlayer.h"
#include "GamePlugin/CDebugLog.h"
#include "Script/GameScriptManager.h"

InGameTimerList::InGameTimerList() = default;
InGameTimerList::~InGameTimerList() = default;

InGameTimerList::Handle InGameTimerList::_Add(LogicTimer timer) {
    Entry entry;
    // Handles skip 0 when they wrap.
    if (++m_nextHandle == 0) ++m_nextHandle;
    entry.handle = m_nextHandle;
    entry.timer = std::move(timer);
    (m_bUpdating ? m_pendingAdd : m_active).push_back(std::move(entry));
    return m_nextHandle;
}

InGameTimerList::Handle InGameTimerList::AddTimer(int id, float seconds) {
    LogicTimer timer;
    timer.SetID(id);
    timer.SetTimer(seconds, true);
    return _Add(std::move(timer));
}

InGameTimerList::Handle InGameTimerList::AddTimerEx(const char* functionName, float seconds) {
    // The counter gives repeated uses of one name different ids: with a name hash of 1000 and the
    // counter going from 4 to 5, the id is 1005.
    m_nameCounter = m_nameCounter <= kNameCounterLimit ? m_nameCounter + 1 : 0;
    LogicTimer timer;
    timer.SetID(static_cast<int>(static_cast<std::uint32_t>(VHashString::GetHash(functionName)) + m_nameCounter));
    timer.SetTimer(seconds, true);
    timer.SetUserString(functionName);
    const bool deferred = m_bUpdating;
    const Handle handle = _Add(std::move(timer));
    // A timer added during a pass is still queued, but the caller gets 0 and so cannot look it up
    // by handle.
    return deferred ? 0 : handle;
}

InGameTimerList::Entry* InGameTimerList::_FindEntry(Handle handle) {
    if (handle == 0) return nullptr;
    // Searching the queue as well lets a timer from AddTimer be configured before the pass that
    // created it ends.
    for (auto* list : {&m_active, &m_pendingAdd})
        for (Entry& e : *list)
            if (e.handle == handle) return &e;
    return nullptr;
}

// The pointer refers into a vector, so use it at once: a later add, removal or clear can
// invalidate it.
LogicTimer* InGameTimerList::Find(Handle handle) {
    Entry* e = _FindEntry(handle);
    return e ? &e->timer : nullptr;
}

bool InGameTimerList::SetParameterFlag(Handle handle, std::uint32_t bits) {
    Entry* e = _FindEntry(handle);
    if (!e) return false;
    e->timer.SetParameterFlag(bits);
    return true;
}

bool InGameTimerList::AttachBehavior(Handle handle, std::unique_ptr<VObjectBehavior_t> behavior) {
    Entry* e = _FindEntry(handle);
    if (!e || !behavior) return false;
    e->behavior = std::move(behavior);
    // _Fire needs both this flag and the pointer, while _RemoveById looks at the pointer alone.
    e->timer.SetParameterFlag(kFlagBehavior);
    return true;
}

void InGameTimerList::RemoveTimer(int id) {
    if (m_bUpdating) {
        m_pendingRemove.push_back({false, static_cast<std::uint32_t>(id)});
        return;
    }
    _RemoveById(id);
}

// Takes out the first match only; others sharing the id stay.
void InGameTimerList::_RemoveById(int id) {
    auto it = std::find_if(m_active.begin(), m_active.end(), [id](const Entry& e) { return e.timer.GetID() == id; });
    if (it == m_active.end()) return;
    // Moved out and erased before it runs, so a behaviour that changes the list cannot invalidate
    // the iterator.
    std::unique_ptr<VObjectBehavior_t> behavior = std::move(it->behavior);
    m_active.erase(it);
    // A behaviour removed before its time still happens, once.
    if (behavior) {
        CDebugLog::ShowLog(1, "RemoveTimer CustomData Not Release");
        VGameHelper::ExecuteObjectBehavior(std::move(behavior));
    }
}

void InGameTimerList::_RemoveByHandle(Handle handle) {
    std::erase_if(m_active, [handle](const Entry& e) { return e.handle == handle; });
}

// Unlike RemoveTimer, this drops attached behaviours without running them.
void InGameTimerList::ClearAllTimers() {
    m_pendingAdd.clear();
    m_pendingRemove.clear();
    if (m_bUpdating) {
        m_bClearAtEnd = true;
        return;
    }
    m_active.clear();
}

void InGameTimerList::_Fire(Entry& entry) {
    const LogicTimer& timer = entry.timer;
    const int id = timer.GetID();
    if (timer.IsParameterFlagSet(kFlagSendMessage))
        if (CMyPlayer* player = GetMyPlayer()) VisGame_cl::SendMsg(player, id, 0, 0);
    if (timer.IsParameterFlagSet(kFlagBehavior) && entry.behavior)
        VGameHelper::ExecuteObjectBehavior(std::move(entry.behavior));
    // The text is copied: the script may change the list.
    const std::string name = timer.GetUserString();
    if (!name.empty())
        GameScriptManager::CallScriptFunctionNamed(ScriptFunction::TimerNamed, name.c_str());
    else
        GameScriptManager::CallScriptFunction(ScriptFunction::OnTimerComplete, id);
}

void InGameTimerList::UpdateTimers(float dt) {
    if (m_bUpdating) return;  // a pass never nests
    m_bUpdating = true;
    const std::size_t count = m_active.size();
    for (std::size_t i = 0; i < count && i < m_active.size(); ++i) {
        if (m_bClearAtEnd) break;
        if (m_active[i].timer.Update(dt) != 1) continue;
        const Handle handle = m_active[i].handle;
        _Fire(m_active[i]);
        // Removal goes by handle because ids may repeat.
        m_pendingRemove.push_back({true, handle});
    }
    m_bUpdating = false;
    if (m_bClearAtEnd) {
        m_bClearAtEnd = false;
        m_active.clear();
    }
    std::vector<Removal> removals;
    // Swapped into a local because a removed behaviour may call back and queue more while this
    // loop runs.
    removals.swap(m_pendingRemove);
    for (const Removal& r : removals) {
        if (r.byHandle)
            _RemoveByHandle(r.value);
        else
            _RemoveById(static_cast<int>(r.value));
    }
    // Additions follow removals, so a callback that removes id 7 and adds a new 7 keeps the new
    // one, which first counts down in the next pass.
    std::vector<Entry> additions;
    additions.swap(m_pendingAdd);
    for (Entry& e : additions) m_active.push_back(std::move(e));
}
