#pragma once
// The roguelike mode: what it keeps per skill (by skill-divide id), the
// offered pockets, the run's result, the upgrade shop's records and coins,
// and the display flags that open the pocket window (HUD part 25) on the
// next frame.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

struct STRoguelikeValue;
struct STRoguelikeFlags;
struct STRoguelikeShopState;

// One offered pocket: its id and its entries (tb_Mode_BI_Upgrade keys).
struct RoguelikePocket {
    std::uint32_t pocketId = 0;
    std::vector<std::uint32_t> entries;
};

struct RoguelikeSectorResult {
    std::uint16_t mazeId = 0;
    std::uint32_t clearedSector = 0;
    bool bossCleared = false;
    std::uint32_t timeMs = 0;
};

struct RoguelikeSkillUpgrade {
    std::uint32_t levelUpShopId = 0;
    std::uint32_t addUsesShopId = 0;
    std::uint32_t skillId = 0;
    std::wstring iconPath;
    std::int32_t level = 1;
    std::int32_t maxLevel = 0;
    std::int32_t levelUpPrice = 0;
    std::int32_t maxUses = 0;
    std::int32_t usesPerPurchase = 0;
    std::int32_t addUsesPrice = 0;
    std::int32_t baseMaxUses = 0;
    // Level 1 with its first maximum of uses: nothing bought yet.
    bool IsUntouched() const { return level == 1 && maxUses == baseMaxUses; }
};

struct RoguelikeStatusUpgrade {
    std::wstring iconPath;
    std::int32_t level = 0;
    std::wstring name;
    std::wstring valueText;
    std::int32_t price = 0;
    std::uint32_t shopId = 0;
};

class CRoguelikeGameModeManager {
public:
    static CRoguelikeGameModeManager& GetInstance() {
        static CRoguelikeGameModeManager instance;
        return instance;
    }
    void Init() {}
    void Release() {
        m_SkillEntries.clear();
        ClearRun();
    }
    // The uses a skill has left (by its skill-divide id), -1 when the skill
    // is not in the mode; 0 blocks the skill in the roguelike maze.
    int GetSkillUseCount(std::uint32_t divideId) const {
        const auto it = m_SkillEntries.find(divideId);
        return it == m_SkillEntries.end() ? -1 : it->second;
    }
    // Stores the uses (the skill joins the mode when new) and shows them on
    // the quick-slot bar.
    void SetSkillUseCount(std::uint32_t divideId, int uses);
    // The own skill result (6, 9): a skill of the mode with uses above 0
    // loses one, shown on the bar. Skills at 0 or not in the mode (or
    // without a tb_Skill row) stay as they are. True when a use was taken.
    bool UseSkill(std::uint32_t skillId);
    void ClearSkillEntries() { m_SkillEntries.clear(); }

    // The run's two progress numbers, as the server's progress message
    // sets them.
    std::int32_t GetProgressFirst() const { return m_nProgressFirst; }
    std::int32_t GetProgressSecond() const { return m_nProgressSecond; }
    void SetProgress(std::int32_t first, std::int32_t second) {
        m_nProgressFirst = first;
        m_nProgressSecond = second;
    }

    // ---- The pocket window's data
    static constexpr int kStatusSlots = 5;
    static constexpr int kSkillSlots = 8;
    enum DisplayFlag : std::uint32_t {
        kShowPockets = 1,
        kShowResult = 2,
        kShowProgress = 4,
        kShowShop = 8,
    };
    void RaiseDisplayFlags(std::uint32_t flags) { m_nDisplayFlags |= flags; }
    std::uint32_t GetDisplayFlags() const { return m_nDisplayFlags; }
    // Per frame: the raised flags become one show of the pocket window (the
    // shop wins over the result, the result over the pockets) and the
    // progress numbers go to the run's log; every flag is cleared.
    void ProcessDisplayFlags();

    void SetPocket(int index, RoguelikePocket pocket) { m_Pockets[index] = std::move(pocket); }
    const RoguelikePocket* GetPocket(int index) const {
        const auto it = m_Pockets.find(index);
        return it == m_Pockets.end() ? nullptr : &it->second;
    }
    void ClearPockets() { m_Pockets.clear(); }
    std::vector<RoguelikeSectorResult>& SectorResults() { return m_SectorResults; }
    const RoguelikeSectorResult* GetSectorResult(int index) const {
        return index >= 0 && index < static_cast<int>(m_SectorResults.size()) ? &m_SectorResults[index] : nullptr;
    }
    void SetRunReward(std::uint32_t itemId, std::int32_t count) {
        m_nRewardItemId = itemId;
        m_nRewardCount = count;
    }
    std::uint32_t GetRewardItemId() const { return m_nRewardItemId; }
    std::int32_t GetRewardCount() const { return m_nRewardCount; }
    const RoguelikeSkillUpgrade* GetSkillUpgrade(int position) const {
        return position >= 0 && position < static_cast<int>(m_SkillUpgrades.size()) ? &m_SkillUpgrades[position]
                                                                                     : nullptr;
    }
    const RoguelikeSkillUpgrade* FindSkillUpgrade(std::uint32_t skillId) const {
        for (const RoguelikeSkillUpgrade& r : m_SkillUpgrades)
            if (r.skillId == skillId) return &r;
        return nullptr;
    }
    int GetSkillMaxUses(std::uint32_t skillId) const {
        const RoguelikeSkillUpgrade* r = FindSkillUpgrade(skillId);
        return r ? r->maxUses : 0;
    }
    std::map<std::uint32_t, RoguelikeStatusUpgrade>& StatusUpgrades() { return m_StatusUpgrades; }
    const std::map<std::uint32_t, RoguelikeStatusUpgrade>& StatusUpgrades() const { return m_StatusUpgrades; }
    void SetStatusSlotShopId(int slot, std::uint32_t shopId) {
        if (slot >= 0 && slot < kStatusSlots) m_aStatusSlotShopIds[slot] = shopId;
    }
    // The status record shown in a slot (0 to 4), or null.
    const RoguelikeStatusUpgrade* GetStatusUpgradeSlot(int slot) const {
        if (slot < 0 || slot >= kStatusSlots) return nullptr;
        const auto it = m_StatusUpgrades.find(m_aStatusSlotShopIds[slot]);
        return it == m_StatusUpgrades.end() ? nullptr : &it->second;
    }
    // Stores the coins and shows them in the pocket window when it exists.
    void SetCoin(int coins);

    // ---- The upgrade catalogues
    static constexpr int kRoguelikeMazeKind = 15;
    // A world change from a world of one maze kind to another: entering a
    // roguelike maze from any other kind builds the catalogues; roguelike
    // to roguelike keeps them. True when they were built.
    bool OnWorldKindChange(int previousMazeKind, int mazeKind);
    // The skill upgrades of the local player's class, then the status
    // upgrades for every class.
    void BuildCatalogs();
    // One record per skill of the class's tb_Mode_BI_Upgrade rows (kind 0
    // base uses, given to the quick slots; 1 level upgrade; 2 use upgrade).
    // Nothing without the local player.
    void BuildSkillUpgrades();
    // One record per class-0 row: price, icon and the tb_Option_String
    // name and value of its target.
    void BuildStatusUpgrades();
    // The highest level a skill reaches: the level of the last skill of its
    // next-skill chain plus the level of that skill's divergence skill; 0
    // for a skill without a next skill, a chain with a missing row or a
    // chain that comes back to a skill it passed.
    static std::int32_t MaxSkillLevel(std::uint32_t skillId);

    // ---- The server's roguelike messages (main 51)
    // 33: the pockets on offer, grouped by each entry's first value (a
    // pocket per group, in the order the groups first come; the entry's
    // second value is the tb_Mode_BI_Upgrade key shown); shows the pockets.
    void OnPocketGroups(const std::vector<STRoguelikeValue>& entries);
    // 34: the choice taken: every skill record's uses go to the quick slots
    // again and a shown pocket window is hidden.
    void OnPocketSelected();
    // 35: the run's history replaced (entries: maze, cleared sector, boss
    // flag, time); the result shows when the show byte is set.
    void OnStageInfo(const STRoguelikeFlags& record);
    // 36: the progress numbers; the run's log shows them.
    void OnCounters(std::int32_t first, std::int32_t second);
    // 38: the five offered status upgrades (missing ones 0) and the coins;
    // the shop shows.
    void OnShopOffer(const STRoguelikeShopState& record);
    // 39: result 0 applies the purchase, stores the coins and logs the row;
    // a positive result is a message box of that text id; a negative one
    // changes nothing.
    void OnShopAnswer(std::int32_t result, std::uint32_t rowId, std::uint32_t coins);
    // A bought tb_Mode_BI_Upgrade row: a skill's level or uses, or a status
    // upgrade's count; its shown slot is refreshed. Rows without a record
    // change nothing.
    void ApplyPurchase(std::uint32_t rowId);
    std::uint32_t GetHistoryA() const { return m_nHistoryA; }
    std::uint32_t GetHistoryB() const { return m_nHistoryB; }
    std::uint16_t GetCoin() const { return m_nCoins; }
    // Every run value dropped (the skill entries stay).
    void ClearRun();

private:
    std::map<std::uint32_t, int> m_SkillEntries;
    std::map<int, RoguelikePocket> m_Pockets;
    std::vector<RoguelikeSectorResult> m_SectorResults;
    std::vector<RoguelikeSkillUpgrade> m_SkillUpgrades;
    std::map<std::uint32_t, RoguelikeStatusUpgrade> m_StatusUpgrades;
    std::uint32_t m_aStatusSlotShopIds[kStatusSlots] = {};
    std::uint32_t m_nRewardItemId = 0;
    std::int32_t m_nRewardCount = 0;
    std::uint16_t m_nCoins = 0;
    std::uint32_t m_nDisplayFlags = 0;
    std::int32_t m_nProgressFirst = 0;
    std::int32_t m_nProgressSecond = 0;
    std::uint32_t m_nHistoryA = 0;
    std::uint32_t m_nHistoryB = 0;
};
