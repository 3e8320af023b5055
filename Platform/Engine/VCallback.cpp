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
    // onto the stack, so a per-frame trigger allocates nothing.
    constexpr std::size_t kInlineEntries = 16;
    Entry inlineCopy[kInlineEntries];
    std::vector<Entry> heapCopy;
    const Entry* first = inlineCopy;
    const std::size_t count = m_handlers.size();
    if (count <= kInlineEntries) {
        std::copy(m_handlers.begin(), m_handlers.end(), inlineCopy);
    } else {
        heapCopy = m_handlers;
        first = heapCopy.data();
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
}
