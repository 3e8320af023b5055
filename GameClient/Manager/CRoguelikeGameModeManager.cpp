// The roguelike mode's display flags and coins, which reach the pocket
// window and the run's log.
#include "Manager/CRoguelikeGameModeManager.h"

#include "Combat/CMySkillList.h"
#include "Combat/SkillColumns.h"
#include "Table/CTableManager.h"
#include "UI/Dialog/QuickSlotDialog_cl.h"
#include "UI/Dialog/Roguelike/RoguelikePocketSelectHistory_cl.h"
#include "UI/Dialog/Roguelike/RoguelikePocketSelect_cl.h"
#include "UI/InGamePanel_cl.h"
#include "UI/UIPanelLookup.h"

void CRoguelikeGameModeManager::ProcessDisplayFlags() {
    int mode = RoguelikePocketSelect_cl::kNone;
    if (m_nDisplayFlags & kShowPockets) mode = RoguelikePocketSelect_cl::kPockets;
    if (m_nDisplayFlags & kShowResult) mode = RoguelikePocketSelect_cl::kResult;
    if (m_nDisplayFlags & kShowShop) mode = RoguelikePocketSelect_cl::kShop;
    InGamePanel_cl* panel = GetInGamePanel();
    if ((m_nDisplayFlags & kShowProgress) && panel)
        if (auto* log = panel->GetDialogAs<RoguelikePocketSelectHistory_cl>(RoguelikePocketSelectHistory_cl::kWindowIndex))
            log->SetProgressText(m_nProgressFirst, m_nProgressSecond);
    m_nDisplayFlags = 0;
    if (mode == RoguelikePocketSelect_cl::kNone || !panel) return;
    auto* window = panel->GetDialogAs<RoguelikePocketSelect_cl>(RoguelikePocketSelect_cl::kWindowIndex);
    if (!window || (window->GetMode() == mode && window->IsShown())) return;
    window->SetMode(mode);
    window->ShowUI(true);
}

void CRoguelikeGameModeManager::SetSkillUseCount(std::uint32_t divideId, int uses) {
    m_SkillEntries[divideId] = uses;
    // The bar of the panel the skill list draws on.
    if (InGamePanel_cl* panel = CMySkillList::GetInstance().GetInGamePanel())
        if (auto* bar = panel->GetDialogAs<QuickSlotDialog_cl>(QuickSlotDialog_cl::kWindowIndex))
            bar->SetSkillUseCount(divideId, uses);
}

bool CRoguelikeGameModeManager::UseSkill(std::uint32_t skillId) {
    const TB_SKILL* row = static_cast<std::int32_t>(skillId) > 0 ? CTableManager::FindSkill(skillId) : nullptr;
    if (!row) return false;
    const std::uint32_t divideId = SkillColumns::DivideId(*row);
    const auto it = m_SkillEntries.find(divideId);
    if (it == m_SkillEntries.end() || it->second <= 0) return false;
    SetSkillUseCount(divideId, it->second - 1);
    return true;
}

void CRoguelikeGameModeManager::SetCoin(int coins) {
    m_nCoins = static_cast<std::uint16_t>(coins);
    if (InGamePanel_cl* panel = GetInGamePanel())
        if (auto* window = panel->GetDialogAs<RoguelikePocketSelect_cl>(RoguelikePocketSelect_cl::kWindowIndex))
            window->SetRoguelikeCoin(m_nCoins);
}

void CRoguelikeGameModeManager::ClearRun() {
    m_Pockets.clear();
    m_SectorResults.clear();
    m_SkillUpgrades.clear();
    m_StatusUpgrades.clear();
    for (std::uint32_t& id : m_aStatusSlotShopIds) id = 0;
    m_nRewardItemId = 0;
    m_nRewardCount = 0;
    m_nCoins = 0;
    m_nDisplayFlags = 0;
}
