// The roguelike mode's display flags and coins, which reach the pocket
// window and the run's log.
#include "Manager/CRoguelikeGameModeManager.h"

#include <set>

#include "Combat/CMySkillList.h"
#include "GameObject/MyPlayer/LocalPlayer.h"
#include "GamePlugin/CDebugLog.h"
#include "Network/Records/ContentRecords.h"
#include "Network/Records/ModeBodyRecords.h"
#include "Table/CTableManager.h"
#include "Table/Rows/AllRows.h"
#include "Table/Rows/TB_DIVERGENCE.h"
#include "Table/Rows/TB_SKILL.h"
#include "UI/Dialog/System/MessageBoxDialog_cl.h"
#include "UI/Framework/UIManager.h"
#include "UI/Dialog/Skills/QuickSlotDialog_cl.h"
#include "UI/Dialog/Events/RoguelikePocketSelectHistory_cl.h"
#include "UI/Dialog/Events/RoguelikePocketSelect_cl.h"
#include "UI/Dialog/Events/RoguelikeUpgradeTexts.h"
#include "UI/InGame/InGamePanel_cl.h"
#include "UI/Framework/UIPanelLookup.h"
#include "UI/Framework/UIText.h"
#include "UI/InGame/InGameWindows.h"

void CRoguelikeGameModeManager::ProcessDisplayFlags() {
    // Later tests overwrite earlier ones, so with several flags raised the shop wins over the
    // result, and the result over the pockets. The progress flag is independent of the three and
    // only updates the log's text.
    int mode = RoguelikePocketSelect_cl::kNone;
    if (m_nDisplayFlags & kShowPockets) mode = RoguelikePocketSelect_cl::kPockets;
    if (m_nDisplayFlags & kShowResult) mode = RoguelikePocketSelect_cl::kResult;
    if (m_nDisplayFlags & kShowShop) mode = RoguelikePocketSelect_cl::kShop;
    InGamePanel_cl* panel = GetInGamePanel();
    if ((m_nDisplayFlags & kShowProgress) && panel)
        if (auto* log = panel->GetDialogAs<RoguelikePocketSelectHistory_cl>(RoguelikePocketSelectHistory_cl::kWindowIndex))
            log->SetProgressText(m_nProgressFirst, m_nProgressSecond);
    // The flags are dropped before the checks that can leave early, so a request is handled once
    // and does not come back on a later call, even if no window could be shown.
    m_nDisplayFlags = 0;
    if (mode == RoguelikePocketSelect_cl::kNone || !panel) return;
    auto* window = panel->GetDialogAs<RoguelikePocketSelect_cl>(RoguelikePocketSelect_cl::kWindowIndex);
    // A window already visible in the wanted mode is left alone, so repeated requests do not open
    // it again.
    if (!window || (window->GetMode() == mode && window->IsShown())) return;
    window->SetMode(mode);
    window->ShowUI(true);
}

// Counts are kept by skill-divide id, so skills whose rows share that id draw on one count. The
// map is updated first and holds the count even when no bar exists to display it.
void CRoguelikeGameModeManager::SetSkillUseCount(std::uint32_t divideId, int uses) {
    m_SkillEntries[divideId] = uses;
    // The bar of the panel the skill list draws on.
    if (InGamePanel_cl* panel = CMySkillList::GetInstance().GetInGamePanel())
        if (auto* bar = panel->GetDialogAs<QuickSlotDialog_cl>(QuickSlotDialog_cl::kWindowIndex))
            bar->SetSkillUseCount(divideId, uses);
}

bool CRoguelikeGameModeManager::UseSkill(std::uint32_t skillId) {
    // The signed test turns away 0 and ids with the top bit set before the table is asked.
    const TB_SKILL* row = static_cast<std::int32_t>(skillId) > 0 ? CTableManager::FindSkill(skillId) : nullptr;
    if (!row) return false;
    const std::uint32_t divideId = row->divideId;
    const auto it = m_SkillEntries.find(divideId);
    // A skill without a count is refused just like one that has run out; a count of 3 becomes 2
    // and the call returns true.
    if (it == m_SkillEntries.end() || it->second <= 0) return false;
    SetSkillUseCount(divideId, it->second - 1);
    return true;
}

namespace {

constexpr int kOfferedSlots = CRoguelikeGameModeManager::kStatusSlots;
// The upgrade kinds a purchase can apply. Kind 0, which BuildSkillUpgrades handles as well, sets
// the starting number of uses and is not applied by ApplyPurchase.
constexpr std::uint8_t kLevelUpgradeKind = 1, kUsesUpgradeKind = 2;

// The skill-divide id the use counts are kept by; 0 without a tb_Skill row.
std::uint32_t UseCountKey(std::uint32_t skillId) {
    // Since 0 stands for no key, callers skip the skill, and a row whose divide id is itself 0 is
    // treated the same way.
    const TB_SKILL* row = static_cast<std::int32_t>(skillId) > 0 ? CTableManager::FindSkill(skillId) : nullptr;
    return row ? row->divideId : 0u;
}

}  // namespace

void CRoguelikeGameModeManager::OnPocketGroups(const std::vector<STRoguelikeValue>& entries) {
    m_Pockets.clear();
    std::map<std::uint32_t, int> indexOf;
    for (const STRoguelikeValue& entry : entries) {
        const std::uint32_t key = entry.values[0];
        // Pockets are numbered in the order their ids first appear, and a repeated id returns to
        // its own pocket. The pairs (7,101), (9,102), (7,103) give pocket 0 with id 7 and entries
        // 101 and 103, and pocket 1 with id 9 and entry 102.
        auto [it, added] = indexOf.emplace(key, static_cast<int>(indexOf.size()));
        RoguelikePocket& pocket = m_Pockets[it->second];
        if (added) pocket.pocketId = key;
        pocket.entries.push_back(entry.values[1]);
    }
    RaiseDisplayFlags(kShowPockets);
}

void CRoguelikeGameModeManager::OnPocketSelected() {
    // Choosing a pocket refills each skill in the catalogue to its current maximum, bought uses
    // included, whatever was left of its count.
    for (const RoguelikeSkillUpgrade& r : m_SkillUpgrades)
        if (const std::uint32_t key = UseCountKey(r.skillId)) SetSkillUseCount(key, r.maxUses);
    if (RoguelikePocketSelect_cl* window = InGameWindows::Dialog<RoguelikePocketSelect_cl>(); window && window->IsShown()) window->ShowUI(false);
}

void CRoguelikeGameModeManager::OnStageInfo(const STRoguelikeFlags& record) {
    // The record replaces the former sector results as a whole, while the result window is
    // requested only when the record's byte is set.
    m_SectorResults.clear();
    for (const STRoguelikeFlag& entry : record.flags)
        m_SectorResults.push_back({static_cast<std::uint16_t>(entry.values[0]), entry.values[1], entry.valueByte != 0,
                                   entry.lastValue});
    m_nHistoryA = record.values[0];
    m_nHistoryB = record.values[1];
    if (record.valueByte != 0) RaiseDisplayFlags(kShowResult);
}

void CRoguelikeGameModeManager::OnCounters(std::int32_t first, std::int32_t second) {
    // The values are stored before the flag goes up because ProcessDisplayFlags reads the stored
    // ones when it writes the progress text.
    SetProgress(first, second);
    RaiseDisplayFlags(kShowProgress);
}

void CRoguelikeGameModeManager::OnShopOffer(const STRoguelikeShopState& record) {
    // Slots the record does not fill are set to 0, so no id of the previous offer stays behind for
    // ApplyPurchase to match; values beyond the last slot are ignored.
    for (int slot = 0; slot < kOfferedSlots; ++slot)
        m_aStatusSlotShopIds[slot] =
            slot < static_cast<int>(record.values.size()) ? record.values[static_cast<std::size_t>(slot)] : 0u;
    SetCoin(static_cast<int>(record.shop.value));
    RaiseDisplayFlags(kShowShop);
}

void CRoguelikeGameModeManager::OnShopAnswer(std::int32_t result, std::uint32_t rowId, std::uint32_t coins) {
    // A negative result is dropped silently, a positive one is shown in the message box and
    // changes nothing, and only 0 goes on to apply the purchase.
    if (result < 0) return;
    if (result > 0) {
        if (MessageBoxDialog_cl* box = UIManager::GetInstance().GetMessageBox())
            box->ShowMessageBox(result, result, [](int) {});
        return;
    }
    ApplyPurchase(rowId);
    // The answer carries the new coin total, so it is set as it is and no price is subtracted
    // here.
    SetCoin(static_cast<int>(coins));
    if (InGamePanel_cl* panel = GetInGamePanel())
        if (auto* log = panel->GetDialogAs<RoguelikePocketSelectHistory_cl>(RoguelikePocketSelectHistory_cl::kWindowIndex))
            log->AddLogEntry(static_cast<int>(rowId));
}

void CRoguelikeGameModeManager::ApplyPurchase(std::uint32_t rowId) {
    namespace C = RoguelikeUpgradeTexts;
    const TB_MODE_BI_UPGRADE* row = CTableManager::FindModeBIUpgrade(rowId);
    if (!row) return;
    RoguelikePocketSelect_cl* window = InGameWindows::Dialog<RoguelikePocketSelect_cl>();
    // Class 0 marks a status upgrade, found by the row's own id. A row with a class belongs to a
    // skill and is matched through its target id below.
    if (!(row->characterClass != 0)) {
        const auto it = m_StatusUpgrades.find(rowId);
        if (it == m_StatusUpgrades.end()) return;
        ++it->second.level;
        // The same upgrade may stand in more than one offered slot, so the loop goes on after a
        // match and redraws all of them.
        for (int slot = 0; slot < kOfferedSlots; ++slot)
            if (m_aStatusSlotShopIds[slot] == rowId && window) window->SetStatusUpgradeSlot(slot, &it->second);
        return;
    }
    for (std::size_t i = 0; i < m_SkillUpgrades.size(); ++i) {
        RoguelikeSkillUpgrade& r = m_SkillUpgrades[i];
        if (r.skillId != row->targetId) continue;
        if (row->upgradeKind == kLevelUpgradeKind) {
            ++r.level;
        } else if (row->upgradeKind == kUsesUpgradeKind) {
            // Buying uses raises the maximum and also refills the count: with a maximum of 5, 2
            // uses per purchase and 1 use left, both the maximum and the count become 7.
            r.maxUses += r.usesPerPurchase;
            if (const std::uint32_t key = UseCountKey(r.skillId)) SetSkillUseCount(key, r.maxUses);
        } else {
            // Another kind changes nothing, so the slot is not redrawn.
            return;
        }
        // The position in m_SkillUpgrades serves as the window's slot number, so the order made by
        // BuildSkillUpgrades must stay fixed during a run.
        if (window) window->SetSkillUpgradeSlot(static_cast<int>(i), &r);
        return;
    }
}

void CRoguelikeGameModeManager::SetCoin(int coins) {
    // The total is kept in 16 bits and the window is given the kept value, so the two agree.
    m_nCoins = static_cast<std::uint16_t>(coins);
    if (InGamePanel_cl* panel = GetInGamePanel())
        if (auto* window = panel->GetDialogAs<RoguelikePocketSelect_cl>(RoguelikePocketSelect_cl::kWindowIndex))
            window->SetRoguelikeCoin(m_nCoins);
}

bool CRoguelikeGameModeManager::OnWorldKindChange(int previousMazeKind, int mazeKind) {
    // Only the step from another maze kind into the roguelike one starts a run. Moving between two
    // roguelike mazes returns false and keeps coins, levels and pockets.
    if (mazeKind != kRoguelikeMazeKind || previousMazeKind == kRoguelikeMazeKind) return false;
    // A new run: nothing of the last one's pockets, coins and flags carries.
    ClearRun();
    // This has to follow ClearRun, which empties both catalogues as well.
    BuildCatalogs();
    return true;
}

void CRoguelikeGameModeManager::BuildCatalogs() {
    BuildSkillUpgrades();
    BuildStatusUpgrades();
    CDebugLog::ShowLog(2, "Roguelike>> upgrade catalogues built: %zu skill, %zu status", m_SkillUpgrades.size(),
                       m_StatusUpgrades.size());
}

namespace {

std::wstring RoguelikeIconPath(const TB_MODE_BI_UPGRADE& row) {
    return row.iconName + L".png";
}

// The level byte of a tb_Skill row, 0 without the row.
std::int32_t RoguelikeSkillLevel(std::uint32_t skillId) {
    const TB_SKILL* row = static_cast<std::int32_t>(skillId) > 0 ? CTableManager::FindSkill(skillId) : nullptr;
    return row ? row->level : 0;
}

}  // namespace

// Follows the next-skill ids to the end of the chain and takes the level of the last row, plus
// that of a branch skill if there is one. For 10 -> 11 -> 12 with level 3 on skill 12, the result
// is 3; a branch skill of level 2 makes it 5.
std::int32_t CRoguelikeGameModeManager::MaxSkillLevel(std::uint32_t skillId) {
    const TB_SKILL* row = static_cast<std::int32_t>(skillId) > 0 ? CTableManager::FindSkill(skillId) : nullptr;
    if (!row) return 0;
    // The starting skill counts as visited, so a chain leading back to it is caught too.
    std::set<std::uint32_t> visited{skillId};
    bool looped = false;
    while (row->nextSkillId != 0) {
        const std::uint32_t next = row->nextSkillId;
        // A chain that comes back to a skill it passed would never end: it
        // ends at the last row reached before the repeat, told once per skill.
        if (!visited.insert(next).second) {
            static std::set<std::uint32_t> s_LoggedLoops;
            if (s_LoggedLoops.insert(skillId).second)
                CDebugLog::ShowLog(0, "Roguelike skill %u: next-skill chain loops at %u", skillId, next);
            looped = true;
            break;
        }
        row = static_cast<std::int32_t>(next) > 0 ? CTableManager::FindSkill(next) : nullptr;
        // A next id without a row makes the whole chain count as 0 rather than ending at the last
        // good row.
        if (!row) return 0;
    }
    // The skill's own next-skill id 0: no levels to buy.
    if (!looped && visited.size() == 1) return 0;
    std::int32_t level = row->level;
    // The first divergence key has priority and the second is used only when the first is 0. The
    // branch's effect value is read as a skill id, and a missing divergence or skill row adds
    // nothing.
    const std::uint32_t divergenceId = row->divergenceKeyA != 0 ? row->divergenceKeyA : row->divergenceKeyB;
    if (divergenceId != 0)
        if (const TB_DIVERGENCE* branch = CTableManager::FindDivergence(divergenceId))
            level += RoguelikeSkillLevel(branch->effectValue);
    return level;
}

void CRoguelikeGameModeManager::BuildSkillUpgrades() {
    namespace C = RoguelikeUpgradeTexts;
    const bool me = LocalPlayer::Exists();
    // The class is needed to pick the rows. Leaving before the clear keeps the present catalogue
    // when there is no local player.
    if (!me) return;
    m_SkillUpgrades.clear();
    const int characterClass = LocalPlayer::GetClass();
    for (const TB_MODE_BI_UPGRADE& row : CTableManager::GetTable<TB_MODE_BI_UPGRADE>()) {
        // Rows of class 0 are status upgrades and go to BuildStatusUpgrades instead.
        if (row.characterClass == 0 || row.characterClass != characterClass) continue;
        const std::uint32_t skillId = row.targetId;
        RoguelikeSkillUpgrade* record = nullptr;
        // Several rows describe one skill, one for each upgrade kind, and are merged into a single
        // record. The pointer is looked up again for each row because push_back may move the
        // records.
        for (RoguelikeSkillUpgrade& r : m_SkillUpgrades)
            if (r.skillId == skillId) record = &r;
        if (!record) {
            RoguelikeSkillUpgrade added;
            added.skillId = skillId;
            added.iconPath = RoguelikeIconPath(row);
            // The chain is walked once per skill, when its first row is met.
            added.maxLevel = MaxSkillLevel(skillId);
            m_SkillUpgrades.push_back(std::move(added));
            record = &m_SkillUpgrades.back();
        }
        const std::int32_t amount = static_cast<std::int32_t>(row.amount);
        const std::int32_t price = static_cast<std::int32_t>(row.price);
        switch (row.upgradeKind) {
            case 0:
                // Both maxima start equal; purchases later raise maxUses alone, so baseMaxUses
                // keeps the starting number. The current count is filled at the same time.
                record->maxUses = record->baseMaxUses = amount;
                if (const std::uint32_t key = UseCountKey(skillId)) SetSkillUseCount(key, amount);
                break;
            case kLevelUpgradeKind:
                // The row's key is kept as the shop id; ApplyPurchase finds the same row by it
                // when the purchase is confirmed.
                record->levelUpShopId = row.key;
                record->levelUpPrice = price;
                break;
            case kUsesUpgradeKind:
                record->addUsesShopId = row.key;
                record->usesPerPurchase = amount;
                record->addUsesPrice = price;
                break;
            default: break;
        }
    }
}

void CRoguelikeGameModeManager::BuildStatusUpgrades() {
    namespace C = RoguelikeUpgradeTexts;
    m_StatusUpgrades.clear();
    for (const TB_MODE_BI_UPGRADE& row : CTableManager::GetTable<TB_MODE_BI_UPGRADE>()) {
        // For a repeated key the first row stands, and the later one does not overwrite it.
        if (row.characterClass != 0 || m_StatusUpgrades.count(row.key)) continue;
        RoguelikeStatusUpgrade& record = m_StatusUpgrades[row.key];
        record.shopId = row.key;
        record.price = static_cast<std::int32_t>(row.price);
        record.iconPath = RoguelikeIconPath(row);
        // Without an option row the upgrade is still listed with its price and icon, but its name
        // and value text are not set.
        if (const TB_OPTION_STRING* option = C::OptionOf(row)) {
            record.name = GetUITextW(static_cast<std::uint32_t>(option->nameTextId));
            record.valueText = C::ValueText(row.amount, option->valueFormat);
        }
    }
}

void CRoguelikeGameModeManager::ClearRun() {
    m_Pockets.clear();
    m_SectorResults.clear();
    m_SkillUpgrades.clear();
    m_StatusUpgrades.clear();
    // 0 is also what OnShopOffer writes into an unused slot, so after this no slot refers to an
    // upgrade of the old run.
    for (std::uint32_t& id : m_aStatusSlotShopIds) id = 0;
    m_nRewardItemId = 0;
    m_nRewardCount = 0;
    m_nCoins = 0;
    m_nDisplayFlags = 0;
}
