#pragma once
// Engine callbacks: a VCallback holds handlers and triggers them in order of
// their sorting key (registration order among equal keys). Handlers may
// register or deregister (themselves or others) while a trigger runs: a
// handler removed during the dispatch is not called any more, and one added
// during it is first called on the next trigger. Registering and leaving
// cost no walk over the list: a callback with a handler per mover keeps the
// creation and removal of a mover as cheap in a large crowd as in a small one.
#include <cstdint>
#include <vector>

class VCallback;

class IVisCallbackDataObject_cl {
public:
    explicit IVisCallbackDataObject_cl(VCallback* sender) : m_pSender(sender) {}
    virtual ~IVisCallbackDataObject_cl() = default;
    VCallback* m_pSender;
};

class IVisCallbackHandler_cl {
public:
    virtual ~IVisCallbackHandler_cl();
    virtual void OnHandleCallback(IVisCallbackDataObject_cl* data) = 0;
    virtual std::int64_t GetCallbackSortingKey(VCallback* callback) { return 0; }

private:
    friend class VCallback;
    // Where the handler is registered, with its place in each list.
    struct Registration {
        VCallback* callback;
        std::int64_t key;
        std::uint64_t serial;
    };
    std::vector<Registration> m_registeredOn;
};

class VCallback {
public:
    VCallback() = default;
    VCallback(const VCallback&) = delete;
    VCallback& operator=(const VCallback&) = delete;
    ~VCallback();

    void RegisterCallback(IVisCallbackHandler_cl* handler);
    void DeregisterCallback(IVisCallbackHandler_cl* handler);
    bool IsRegistered(const IVisCallbackHandler_cl* handler) const;
    int GetCallbackCount() const { return static_cast<int>(m_handlers.size() - m_nLeft); }
    // Triggers with a plain data object naming this callback as the sender.
    void TriggerCallbacks();
    void TriggerCallbacks(IVisCallbackDataObject_cl* data);

private:
    // Ordered by key, then serial (registration order): a handler's entry is
    // found by a binary search. A handler that leaves keeps its place with
    // no handler (m_nLeft of them) until the list is compacted, outside any
    // trigger's walk.
    struct Entry {
        IVisCallbackHandler_cl* handler;
        std::int64_t key;
        std::uint64_t serial;
    };
    std::vector<Entry>::iterator Find(std::int64_t key, std::uint64_t serial);
    void Compact();
    std::vector<Entry> m_handlers;
    std::vector<Entry> m_walkBuffer;  // the copy a trigger walks (long lists)
    bool m_bWalkBufferInUse = false;
    int m_nWalks = 0;         // triggers of this callback under way
    std::size_t m_nLeft = 0;  // entries whose handler left
    std::uint64_t m_nextSerial = 0;
};
