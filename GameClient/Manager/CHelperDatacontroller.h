#pragma once
// The one model of the helper companions: the local player's own helpers
// (HelperData, in display order) and the helpers summoned into the party,
// the player's own and the other members' (SummonedHelperData, by object
// id). The party frames, the minimap, the HUD, the monster spawn and the
// helper handlers all read it through FindOwnedHelper, FindSummonedHelper
// and IsOwner.
#include <algorithm>
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "Engine/VCallback.h"
#include "Network/Records/ItemRecords.h"

struct TB_HELPER;
struct TB_MONSTER;
struct TB_MONSTER_SCRIPT;
struct STHelperInfo;
struct STHelperList;
struct STHelperStat;
struct STHelperStatUpdate;
struct STHelperSummonResult;
struct STHelperOrderChange;
struct STHelperSupportInfo;
struct STHelperSupportEntry;

// One owned helper as the helper window shows it.
struct HelperData {
    static constexpr int kStatSlots = 77;
    std::uint32_t id = 0;  // key of its tb_Helper and tb_Monster rows
    const TB_HELPER* helperRow = nullptr;
    const TB_MONSTER* monsterRow = nullptr;
    const TB_MONSTER_SCRIPT* scriptRow = nullptr;  // its wide name is the helper's name
    bool summoned = false;
    int order = 0;  // display order, 1 = first
    std::array<float, kStatSlots> bonusStats{};
    std::array<float, kStatSlots> userStats{};
    std::uint32_t supporterId = 0;  // the friend whose orb is on it, 0: none
    std::uint8_t supportKind = 0;   // 0 attack orb, 1 defence orb
    float supportValue = 0.0f;
    std::int64_t supportEndTime = 0;  // server clock
    STItemInfo equipment[3];
    int coolDown = 0;  // milliseconds until it may be summoned again
};

// A helper out in the party, the player's own or another member's.
struct SummonedHelperData {
    std::uint32_t objectId = 0;
    std::uint32_t ownerId = 0;
    std::uint32_t ownerLevel = 0;
    std::wstring ownerName;
    HelperData helper;
};

// A friend's support orb offered for the player's helpers.
struct HelperSupportData {
    std::uint32_t supporterId = 0;
    std::uint32_t portraitValue = 0;
    std::uint8_t portraitPage = 0;
    std::uint32_t photoItemId = 0;
    int kind = 0;  // 1 attack orb, 2 defence orb, 0 other
    std::wstring name;
    int level = 0;
    float secondValue = 0.0f;
    float value = 0.0f;
    bool usable = false;
};

// The player's own support-orb registration.
struct HelperSupportState {
    int kind = 0;  // 0 nothing, 1 attack orb, 2 defence orb
    std::int64_t endTime = 0;
    bool reward = false;
    float value = 0.0f;
};

class CHelperDatacontroller : public IVisCallbackHandler_cl {
public:
    CHelperDatacontroller();
    ~CHelperDatacontroller() override;
    CHelperDatacontroller(const CHelperDatacontroller&) = delete;
    CHelperDatacontroller& operator=(const CHelperDatacontroller&) = delete;

    bool IsAutoSummon() const { return m_bAutoSummon; }
    void SetAutoSummon(bool on) { m_bAutoSummon = on; }

    // ---- The helpers summoned into the party, in arrival order.
    void AddSummonedHelper(const SummonedHelperData& entry) { m_Summoned.push_back(entry); }
    // Every helper of the owner goes (a member who left the party).
    void RemoveOwnerHelpers(std::uint32_t ownerId) {
        std::erase_if(m_Summoned, [ownerId](const SummonedHelperData& s) { return s.ownerId == ownerId; });
    }
    // Every helper but the owner's goes (the local player left the party:
    // its own helpers stay out with it).
    void RemoveOtherOwnersHelpers(std::uint32_t ownerId) {
        std::erase_if(m_Summoned, [ownerId](const SummonedHelperData& s) { return s.ownerId != ownerId; });
    }
    const std::vector<SummonedHelperData>& GetSummonedHelpers() const { return m_Summoned; }
    // The party's helpers emptied (the local player leaves the party).
    void ClearSummonedHelpers() { m_Summoned.clear(); }
    // The first summoned helper out as this object, or null.
    const SummonedHelperData* FindSummonedHelper(std::uint32_t objectId) const;
    bool HasMySummonedHelper() const;

    // ---- The owned helpers, kept in display order.
    void Reset();
    void OnHandleCallback(IVisCallbackDataObject_cl* data) override;
    // One cool-down step to the tick count now (an unsigned difference to the
    // previous step, so the counter's wrap is harmless).
    void TickCooldowns(std::uint32_t now);
    void LoadHelperList(const STHelperList& list);
    void AddHelper(const STHelperInfo& info);
    static void FillHelperData(HelperData& target, const STHelperInfo& info);
    void UpdateHelper(const STHelperInfo& info);
    void UpdateHelperStats(const STHelperInfo& info);
    void OnSummonResult(const STHelperSummonResult& result);
    void SetAllCooldowns(int milliseconds);
    void ResetForWorldChange();
    int GetSummonedCount() const;
    // The party's helper members and the places left for helpers.
    void GetPartyHelperSlots(int& helpers, int& places) const;
    // 0 may summon; 1 already out, 2 banned in this maze, 3 not here,
    // 4 no place in the party, 5 cooling down, 6 not owned.
    int CanSummon(std::uint32_t helperId) const;
    const HelperData* FindFirstSummonable() const;
    HelperData* FindOwnedHelper(std::uint32_t helperId);
    const HelperData* FindOwnedHelper(std::uint32_t helperId) const;
    // For each listed helper id, every owned helper of it: user stats all 0,
    // then each pair's value at its key (keys past 76 skipped).
    void UpdateUserStats(const STHelperStatUpdate& update);
    const std::vector<HelperData>& GetOwnedHelpers() const { return m_Helpers; }
    // Every owned helper counts as not summoned (a maze entry sends them
    // back).
    void SwapHelperOrder(const STHelperOrderChange& change);
    void SortHelpers();
    void SetSupportState(const STHelperSupportInfo* info);
    const HelperSupportState& GetSupportState() const { return m_SupportState; }
    void LoadSupportList(const std::vector<STHelperSupportEntry>& rows);
    const std::vector<HelperSupportData>& GetSupports() const { return m_SupportList; }

private:
    std::vector<SummonedHelperData> m_Summoned;
    std::vector<HelperData> m_Helpers;
    std::vector<HelperSupportData> m_SupportList;
    HelperSupportState m_SupportState;
    std::uint32_t m_dwLastTick = 0;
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

    // ---- Owners of the helpers out in the party (the summoned list above),
    // and the helper state value (0 none, 1 summoned; above 1 busy).
public:
    // Whether a helper of this owner is out.
    bool IsOwner(std::uint32_t ownerId) const {
        return std::any_of(m_Summoned.begin(), m_Summoned.end(),
                           [ownerId](const SummonedHelperData& s) { return s.ownerId == ownerId; });
    }
    int GetHelperState() const { return m_iHelperState; }
    void SetHelperState(int state) { m_iHelperState = state; }

private:
    int m_iHelperState = 0;
};
