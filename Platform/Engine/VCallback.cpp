#include "Engine/VCallback.h"

#include <algorithm>

IVisCallbackHandler_cl::~IVisCallbackHandler_cl() {
    // A handler that goes away leaves no dangling registration behind.
    auto callbacks = m_registeredOn;
    for (VCallback* cb : callbacks) cb->DeregisterCallback(this);
}

VCallback::~VCallback() {
    for (auto& e : m_handlers) std::erase(e.handler->m_registeredOn, this);
}

void VCallback::RegisterCallback(IVisCallbackHandler_cl* handler) {
    if (!handler || IsRegistered(handler)) return;
    Entry e{handler, handler->GetCallbackSortingKey(this), m_nextSerial++};
    auto pos = std::upper_bound(m_handlers.begin(), m_handlers.end(), e, [](const Entry& a, const Entry& b) {
        return a.key < b.key;
    });
    m_handlers.insert(pos, e);
    handler->m_registeredOn.push_back(this);
}

void VCallback::DeregisterCallback(IVisCallbackHandler_cl* handler) {
    auto it = std::find_if(m_handlers.begin(), m_handlers.end(), [&](const Entry& e) { return e.handler == handler; });
    if (it == m_handlers.end()) return;
    m_handlers.erase(it);
    std::erase(handler->m_registeredOn, this);
}

bool VCallback::IsRegistered(const IVisCallbackHandler_cl* handler) const {
    return std::any_of(m_handlers.begin(), m_handlers.end(), [&](const Entry& e) { return e.handler == handler; });
}

void VCallback::TriggerCallbacks() {
    IVisCallbackDataObject_cl data(this);
    TriggerCallbacks(&data);
}

void VCallback::TriggerCallbacks(IVisCallbackDataObject_cl* data) {
    // Walk a copy of the list taken at the start; before each call, check that
    // the handler (same registration) is still there. A short list is copied
    // onto the stack; a longer one into the callback's own walk buffer, whose
    // room is kept for the next trigger, so a per-frame trigger allocates
    // nothing. A trigger from inside a handler of the same callback (the
    // buffer is in use) copies into a list of its own.
    constexpr std::size_t kInlineEntries = 16;
    Entry inlineCopy[kInlineEntries];
    std::vector<Entry> nestedCopy;
    const Entry* first = inlineCopy;
    const std::size_t count = m_handlers.size();
    bool ownsWalkBuffer = false;
    if (count <= kInlineEntries) {
        std::copy(m_handlers.begin(), m_handlers.end(), inlineCopy);
    } else if (!m_bWalkBufferInUse) {
        m_walkBuffer.assign(m_handlers.begin(), m_handlers.end());
        m_bWalkBufferInUse = true;
        ownsWalkBuffer = true;
        first = m_walkBuffer.data();
    } else {
        nestedCopy = m_handlers;
        first = nestedCopy.data();
    }
    for (std::size_t i = 0; i < count; ++i) {
        const Entry& e = first[i];
        // While nobody registers or leaves during the walk, the handler is
        // still at its place, and the list is searched only when it is not:
        // a walk over n handlers costs n tests, not n times n.
        const auto same = [&](const Entry& cur) { return cur.handler == e.handler && cur.serial == e.serial; };
        const bool still = (i < m_handlers.size() && same(m_handlers[i])) ||
                           std::any_of(m_handlers.begin(), m_handlers.end(), same);
        if (still) e.handler->OnHandleCallback(data);
    }
    if (ownsWalkBuffer) m_bWalkBufferInUse = false;
}
