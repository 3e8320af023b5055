#pragma once
// A chained hash map from a 32-bit key to a pointer, as the quest,
// achievement and mission managers keep their records: 17 buckets (a key's
// bucket is key % 17), associations taken from blocks of 10 and recycled
// through a free list. Iteration goes bucket by bucket, and inside a bucket
// the association inserted last comes first. The map owns nothing: removing
// an association leaves the value alone.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

template <class T>
class IntToPtrMap {
public:
    static constexpr std::uint32_t kBucketCount = 17;
    static constexpr std::size_t kBlockSize = 10;

    struct Assoc {
        Assoc* next = nullptr;
        std::uint32_t key = 0;
        T* value = nullptr;
    };

    IntToPtrMap() = default;
    IntToPtrMap(const IntToPtrMap& other) { *this = other; }
    IntToPtrMap& operator=(const IntToPtrMap& other) {
        if (this == &other) return *this;
        RemoveAll();
        // Bucket order is kept by inserting each bucket's chain oldest first.
        for (std::uint32_t b = 0; b < kBucketCount; ++b) {
            std::vector<const Assoc*> chain;
            for (const Assoc* a = other.m_apBuckets[b]; a; a = a->next) chain.push_back(a);
            for (auto it = chain.rbegin(); it != chain.rend(); ++it) SetAt((*it)->key, (*it)->value);
        }
        return *this;
    }
    ~IntToPtrMap() = default;

    static std::uint32_t BucketOf(std::uint32_t key) { return key % kBucketCount; }

    // The value of the key, or null.
    T* Lookup(std::uint32_t key) const {
        const Assoc* a = _Find(key);
        return a ? a->value : nullptr;
    }
    bool Contains(std::uint32_t key) const { return _Find(key) != nullptr; }
    // Enters the key with the value when it is absent; true when it entered
    // it (a present key keeps its value).
    bool InsertIfAbsent(std::uint32_t key, T* value) {
        if (_Find(key)) return false;
        _Insert(key, value);
        return true;
    }
    // Enters or replaces the value of the key.
    void SetAt(std::uint32_t key, T* value) {
        if (Assoc* a = _Find(key)) {
            a->value = value;
            return;
        }
        _Insert(key, value);
    }
    // Removes the key's association; true when there was one.
    bool RemoveKey(std::uint32_t key) {
        Assoc** link = &m_apBuckets[BucketOf(key)];
        for (Assoc* a = *link; a; link = &a->next, a = a->next) {
            if (a->key != key) continue;
            *link = a->next;
            _Free(a);
            return true;
        }
        return false;
    }
    // Every association goes to the free list (the blocks stay for reuse).
    void RemoveAll() {
        for (Assoc*& head : m_apBuckets) {
            while (Assoc* a = head) {
                head = a->next;
                _Free(a);
            }
        }
    }
    std::size_t GetCount() const { return m_nCount; }
    bool IsEmpty() const { return m_nCount == 0; }
    // The blocks of 10 taken so far (freed associations are reused first).
    std::size_t GetBlockCount() const { return m_Blocks.size(); }

    // Calls f(key, value) bucket by bucket, newest first in a bucket. f may
    // not change this map.
    template <class F>
    void ForEach(F&& f) const {
        for (const Assoc* head : m_apBuckets)
            for (const Assoc* a = head; a; a = a->next) f(a->key, a->value);
    }
    // The value met first by ForEach that satisfies the test, or null.
    template <class P>
    T* FindFirst(P&& test) const {
        for (const Assoc* head : m_apBuckets)
            for (const Assoc* a = head; a; a = a->next)
                if (test(a->key, a->value)) return a->value;
        return nullptr;
    }
    // The keys in iteration order (for walks that change the map).
    std::vector<std::uint32_t> Keys() const {
        std::vector<std::uint32_t> keys;
        keys.reserve(m_nCount);
        ForEach([&](std::uint32_t key, T*) { keys.push_back(key); });
        return keys;
    }

private:
    const Assoc* _Find(std::uint32_t key) const {
        for (const Assoc* a = m_apBuckets[BucketOf(key)]; a; a = a->next)
            if (a->key == key) return a;
        return nullptr;
    }
    Assoc* _Find(std::uint32_t key) {
        return const_cast<Assoc*>(static_cast<const IntToPtrMap*>(this)->_Find(key));
    }
    void _Insert(std::uint32_t key, T* value) {
        if (!m_pFree) {
            auto block = std::make_unique<Assoc[]>(kBlockSize);
            for (std::size_t i = 0; i < kBlockSize; ++i) {
                block[i].next = m_pFree;
                m_pFree = &block[i];
            }
            m_Blocks.push_back(std::move(block));
        }
        Assoc* a = m_pFree;
        m_pFree = a->next;
        Assoc*& head = m_apBuckets[BucketOf(key)];
        a->key = key;
        a->value = value;
        a->next = head;
        head = a;
        ++m_nCount;
    }
    void _Free(Assoc* a) {
        a->value = nullptr;
        a->next = m_pFree;
        m_pFree = a;
        --m_nCount;
    }

    Assoc* m_apBuckets[kBucketCount] = {};
    Assoc* m_pFree = nullptr;
    std::size_t m_nCount = 0;
    std::vector<std::unique_ptr<Assoc[]>> m_Blocks;
};
