/*
 * Counts references inside the object and deletes it when the last one is released. A new object
 * starts at 0, so it is owned by nobody until the first VSmartPtr or AddRef; from then on each
 * AddRef needs one Release.
 */
#pragma once
// Reference-counted engine objects and the engine's smart pointer.
#include <atomic>
#include <utility>

class VBaseObject {
public:
    virtual ~VBaseObject() = default;
};

class VRefCounter : public VBaseObject {
public:
    VRefCounter() = default;
    // The count belongs to the object and not to its value, so a copy starts at 0 and assignment
    // leaves both counts alone.
    VRefCounter(const VRefCounter&) : VBaseObject() {}
    VRefCounter& operator=(const VRefCounter&) { return *this; }

    void AddRef() { m_iRefCount.fetch_add(1, std::memory_order_relaxed); }
    // Deletes the object (through DeleteThis) when the last reference goes.
    void Release() {
        // The acq_rel order makes other threads' earlier writes to the object visible before it is
        // deleted.
        if (m_iRefCount.fetch_sub(1, std::memory_order_acq_rel) == 1) DeleteThis();
    }
    int GetRefCount() const { return m_iRefCount.load(std::memory_order_relaxed); }

protected:
    virtual void DeleteThis() { delete this; }

private:
    std::atomic<int> m_iRefCount{0};
};

template <class T>
class VSmartPtr {
public:
    VSmartPtr() = default;
    VSmartPtr(T* p) : m_p(p) {
        if (m_p) m_p->AddRef();
    }
    VSmartPtr(const VSmartPtr& o) : VSmartPtr(o.m_p) {}
    VSmartPtr(VSmartPtr&& o) noexcept : m_p(std::exchange(o.m_p, nullptr)) {}
    ~VSmartPtr() {
        if (m_p) m_p->Release();
    }
    VSmartPtr& operator=(T* p) {
        // AddRef comes first: when the pointer already held is assigned again, releasing first
        // could delete it.
        if (p) p->AddRef();
        T* old = std::exchange(m_p, p);
        if (old) old->Release();
        return *this;
    }
    VSmartPtr& operator=(const VSmartPtr& o) { return *this = o.m_p; }
    VSmartPtr& operator=(VSmartPtr&& o) noexcept {
        if (this != &o) {
            T* old = std::exchange(m_p, std::exchange(o.m_p, nullptr));
            if (old) old->Release();
        }
        return *this;
    }
    T* GetPtr() const { return m_p; }
    T* operator->() const { return m_p; }
    T& operator*() const { return *m_p; }
    explicit operator bool() const { return m_p != nullptr; }
    bool operator==(const T* p) const { return m_p == p; }

private:
    T* m_p = nullptr;
};
