#pragma once
// Help pop-ups and helper records.
#include <cstdint>
#include <vector>

class CHelperManager {
public:
    static CHelperManager& GetInstance() {
        static CHelperManager instance;
        return instance;
    }
    void Init() {}

    // The helper records the server sent: each helper's owner.
    void AddHelperRecord(std::uint32_t helperId, std::uint32_t ownerId) { m_Records.push_back({helperId, ownerId}); }
    void ClearHelperRecords() { m_Records.clear(); }
    bool HasHelperRecords() const { return !m_Records.empty(); }
    bool IsOwner(std::uint32_t ownerId) const {
        for (const Record& r : m_Records)
            if (r.ownerId == ownerId) return true;
        return false;
    }
    // The helper state value (0 none, 1 summoned; above 1 busy).
    int GetHelperState() const { return m_iHelperState; }
    void SetHelperState(int state) { m_iHelperState = state; }

private:
    struct Record {
        std::uint32_t helperId = 0;
        std::uint32_t ownerId = 0;
    };
    std::vector<Record> m_Records;
    int m_iHelperState = 0;
};
