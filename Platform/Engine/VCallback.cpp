#include "Engine/VCallback.h"

#include <algorithm>
#include <utility>

IVisCallbackHandler_cl::~IVisCallbackHandler_cl() {
    // A handler that goes away leaves no dangling registration behind.
    while (!m_registeredOn.empty()) m_registeredOn.back().callback->DeregisterCallback(this);
}

VCallback::~VCallback() {
    for (auto& e : m_handlers)
        if (e.handler) std::erase_if(e.handler->m_registeredOn, [&](const auto& r) { return r.callback == this; });
}

std::vector<VCallback::Entry>::iterator VCallback::Find(std::int64_t key, std::uint64_t serial) {
    auto it = std::lower_bound(m_handlers.begin(), m_handlers.end(), std::pair{key, serial},
                               [](const Entry& e, const std::pair<std::int64_t, std::uint64_t>& place) {
                                   return e.key < place.first || (e.key == place.first && e.serial < place.second);
                               });
    return it != m_handlers.end() && it->key == key && it->serial == serial ? it : m_handlers.end();
}

void VCallback::Compact() {
    if (m_nLeft == 0 || m_nWalks > 0) return;
    std::erase_if(m_handlers, [](const Entry& e) { return e.handler == nullptr; });
    m_nLeft = 0;
}

void VCallback::RegisterCallback(IVisCallbackHandler_cl* handler) {
    // The handler's own list says whether it is here already (a handler is on
    // few callbacks; a callback may have a handler for every mover).
    if (!handler || std::any_of(handler->m_registeredOn.begin(), handler->m_registeredOn.end(),
                                [&](const auto& r) { return r.callback == this; }))
        return;
    Entry e{handler, handler->GetCallbackSortingKey(this), m_nextSerial++};
    auto pos = std::upper_bound(m_handlers.begin(), m_handlers.end(), e, [](const Entry& a, const Entry& b) {
        return a.key < b.key;
    });
    m_handlers.insert(pos, e);
    handler->m_registeredOn.push_back({this, e.key, e.serial});
}

void VCallback::DeregisterCallback(IVisCallbackHandler_cl* handler) {
    if (!handler) return;
    auto& registrations = handler->m_registeredOn;
    auto reg = std::find_if(registrations.begin(), registrations.end(), [&](const auto& r) { return r.callback == this; });
    if (reg == registrations.end()) return;
    const auto it = Find(reg->key, reg->serial);
    registrations.erase(reg);
    if (it == m_handlers.end()) return;
    it->handler = nullptr;
    ++m_nLeft;
    // A list mostly of left places is compacted at once; otherwise at the
    // end of the next trigger.
    if (2 * m_nLeft > m_handlers.size()) Compact();
}

// The pointer is only compared: it may name a handler that is gone.
bool VCallback::IsRegistered(const IVisCallbackHandler_cl* handler) const {
    return handler &&
           std::any_of(m_handlers.begin(), m_handlers.end(), [&](const Entry& e) { return e.handler == handler; });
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
    ++m_nWalks;
    for (std::size_t i = 0; i < count; ++i) {
        const Entry& e = first[i];
        if (!e.handler) continue;
        // While nobody registers during the walk, the handler (same
        // registration) is still at its place, or its place is empty when it
        // left; only a shifted list is searched, by key and serial.
        const auto same = [&](const Entry& cur) { return cur.handler == e.handler && cur.serial == e.serial; };
        bool still = false;
        if (i < m_handlers.size() && m_handlers[i].serial == e.serial)
            still = same(m_handlers[i]);
        else if (const auto at = Find(e.key, e.serial); at != m_handlers.end())
            still = same(*at);
        if (still) e.handler->OnHandleCallback(data);
    }
    --m_nWalks;
    if (ownsWalkBuffer) m_bWalkBufferInUse = false;
    Compact();
}
