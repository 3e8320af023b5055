#pragma once
// The local player's helper companions as the helper data keeps them: one
// record per helper, in helper-id order, with the object the helper is out
// as (0 while it is not summoned), its name text, its level and its
// tb_Helper row. The party asks it which helpers are out.
#include <algorithm>
#include <array>
#include <cstdint>
#include <string>
#include <vector>

struct TB_HELPER;
struct STHelperInfo;
struct STHelperStat;
struct STHelperSummonResult;

class CHelperDatacontroller {
public:
    struct HelperRecord {
        std::uint32_t helperId = 0;  // the key of its tb_Helper and tb_Monster rows
        std::uint32_t objectId = 0;  // 0: not out
        std::wstring nameText;
        int level = 0;
        const TB_HELPER* row = nullptr;  // tb_Helper row of the helper id, or null
        // What the server's helper record carries.
        std::uint32_t lendingFriendId = 0;  // the friend whose support orb it carries, 0: none
        std::uint8_t lendingState = 0;
        std::uint8_t summoned = 0;
        std::uint8_t order = 0;
        std::array<float, 77> stats{};  // by stat index
    };

    // Adds a helper or replaces the record of its helper id; the records
    // stay in helper-id order.
    void AddHelper(const HelperRecord& record) {
        auto at = std::lower_bound(m_Records.begin(), m_Records.end(), record.helperId,
                                   [](const HelperRecord& r, std::uint32_t id) { return r.helperId < id; });
        if (at != m_Records.end() && at->helperId == record.helperId)
            *at = record;
        else
            m_Records.insert(at, record);
    }
    void Clear() {
        m_Records.clear();
        m_Supports.clear();
    }
    // The record of the helper out as this object, or null.
    const HelperRecord* FindHelper(std::uint32_t objectId) const {
        if (objectId == 0) return nullptr;
        for (const HelperRecord& r : m_Records)
            if (r.objectId == objectId) return &r;
        return nullptr;
    }
    const std::vector<HelperRecord>& GetHelpers() const { return m_Records; }

    // ---- The server's helper records
    // Every helper goes, then each listed one is added.
    void ReplaceHelpers(const std::vector<STHelperInfo>& helpers);
    // Adds the helper or updates the one of its id; the name, level, row and
    // object of a kept helper stay.
    void AddHelperInfo(const STHelperInfo& info);
    // The summon answer's helper record replaces the stored one; the helper
    // is out as the object of its id while the summon byte is not 0.
    void ApplySummon(const STHelperSummonResult& result);
    // All 77 stats of the helper are cleared, then the listed ones stored
    // (indexes past 76 are skipped). False for a helper not held.
    bool ApplyStats(std::uint32_t helperId, const std::vector<STHelperStat>& stats);
    HelperRecord* FindHelperById(std::uint32_t helperId);
    const HelperRecord* FindHelperById(std::uint32_t helperId) const;
    bool IsAutoSummon() const { return m_bAutoSummon; }
    void SetAutoSummon(bool on) { m_bAutoSummon = on; }

    // The support list: helpers lent to party members, one entry per
    // (member, helper).
    struct MemberSupport {
        std::uint32_t memberId = 0;
        std::uint32_t helperId = 0;
    };
    void AddMemberSupport(std::uint32_t memberId, std::uint32_t helperId) {
        m_Supports.push_back({memberId, helperId});
    }
    // Every entry of the member goes (a member who left the party).
    void RemoveMemberSupports(std::uint32_t memberId) {
        std::erase_if(m_Supports, [memberId](const MemberSupport& s) { return s.memberId == memberId; });
    }
    const std::vector<MemberSupport>& GetMemberSupports() const { return m_Supports; }
    // The party's helper list emptied (the local player leaves the party).
    void ClearPartyHelperList() { m_Supports.clear(); }

private:
    std::vector<HelperRecord> m_Records;
    std::vector<MemberSupport> m_Supports;
    bool m_bAutoSummon = false;

    // ---- The summon order (the quick-slot bar's helper slot)
public:
    struct SummonOrderEntry {
        const TB_HELPER* row = nullptr;
        bool summoned = false;
        std::uint32_t coolDown = 0;  // the value the bar's sweep starts from
    };
    void SetSummonOrder(std::vector<SummonOrderEntry> order) { m_SummonOrder = std::move(order); }
    const std::vector<SummonOrderEntry>& GetSummonOrder() const { return m_SummonOrder; }
    // The first entry not summoned yet, or null; none while the helper state
    // (GetHelperState) is 2, 3 or 4 (a summon or recall under way).
    const SummonOrderEntry* GetNextSummon(int helperState) const {
        if (helperState >= 2 && helperState <= 4) return nullptr;
        for (const SummonOrderEntry& entry : m_SummonOrder)
            if (!entry.summoned) return &entry;
        return nullptr;
    }

private:
    std::vector<SummonOrderEntry> m_SummonOrder;

    // ---- The helper records the server sent: each helper's owner, and the
    // helper state value (0 none, 1 summoned; above 1 busy).
public:
    void AddHelperRecord(std::uint32_t helperId, std::uint32_t ownerId) { m_OwnerRecords.push_back({helperId, ownerId}); }
    void ClearHelperRecords() { m_OwnerRecords.clear(); }
    bool HasHelperRecords() const { return !m_OwnerRecords.empty(); }
    bool IsOwner(std::uint32_t ownerId) const {
        for (const OwnerRecord& r : m_OwnerRecords)
            if (r.ownerId == ownerId) return true;
        return false;
    }
    int GetHelperState() const { return m_iHelperState; }
    void SetHelperState(int state) { m_iHelperState = state; }

private:
    struct OwnerRecord {
        std::uint32_t helperId = 0;
        std::uint32_t ownerId = 0;
    };
    std::vector<OwnerRecord> m_OwnerRecords;
    int m_iHelperState = 0;
};
