#pragma once
// Engine callbacks: a VCallback holds handlers and triggers them in order of
// their sorting key (registration order among equal keys). Handlers may
// register or deregister (themselves or others) while a trigger runs: a
// handler removed during the dispatch is not called any more, and one added
// during it is first called on the next trigger.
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
    std::vector<VCallback*> m_registeredOn;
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
    int GetCallbackCount() const { return static_cast<int>(m_handlers.size()); }
    // Triggers with a plain data object naming this callback as the sender.
    void TriggerCallbacks();
    void TriggerCallbacks(IVisCallbackDataObject_cl* data);

private:
    struct Entry {
        IVisCallbackHandler_cl* handler;
        std::int64_t key;
        std::uint64_t serial;
    };
    std::vector<Entry> m_handlers;
    std::vector<Entry> m_walkBuffer;  // the copy a trigger walks (long lists)
    bool m_bWalkBufferInUse = false;
    std::uint64_t m_nextSerial = 0;
};
