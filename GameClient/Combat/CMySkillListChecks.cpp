// CMySkillList: whether the local player can use a skill now, and what it
// costs. The server has the final word; the check only avoids requests that
// would fail and names the reason as a message id.
#include "Combat/CMySkillList.h"
#include "GameObject/MyPlayer/CMyPlayer.h"
#include "GameObject/MyPlayer/MyPlayerNeighbours.h"
#include "GameObject/Player/PlayerNeighbours.h"
#include "Manager/CRoguelikeGameModeManager.h"
#include "Table/CTableManager.h"
#include "Table/Rows/TB_DECK_BONUS.h"
#include "Table/Rows/TB_PVP_REVISE.h"
#include "Table/Rows/TB_SKILL.h"

namespace {

constexpr int kRoguelikeMazeKind = 15;
constexpr int kVersusMapType = 10;
constexpr int kCostUnitPercent = 2;
constexpr int kSoulCostDownStat = 114;

bool IsVersusMaze() {
    IPlayerPanels* panels = GetPlayerNeighbours().panels;
    return panels && panels->IsVersusMaze();
}

// The resource a cost kind spends, and the message when it is short. HP
// (kind 1) is refused when the cost reaches it: a skill never spends the
// last HP.
struct CostKindRow {
    int kind;
    int valueIndex;  // current value of the local player; -1: HP
    int message;
};
constexpr CostKindRow kCostKinds[] = {
    {1, -1, CMySkillList::kUseNoHp},
    {2, 2, CMySkillList::kUseNoValue2},
    {3, 3, CMySkillList::kUseNoValue3},
    // The percentage base of kind 4 is not fixed by the rules; the value it
    // spends (16) is taken.
    {4, 16, CMySkillList::kUseNoValue16},
};

const CostKindRow* FindCostKind(int kind) {
    for (const CostKindRow& row : kCostKinds)
        if (row.kind == kind) return &row;
    return nullptr;
}

// The value a cost is compared with (truncated to an integer) or, as the base
// of a percentage cost, taken as it is.
double CurrentValue(const CMyPlayer& player, const CostKindRow& row, bool truncated = true) {
    if (row.valueIndex < 0) return static_cast<double>(player.GetHP());
    const float value = player.GetCurrentValue(row.valueIndex);
    return truncated ? static_cast<double>(static_cast<std::int64_t>(value)) : static_cast<double>(value);
}

// Level (56003) and class (56002).
int CheckRequirements(CMoverEx* mover, const TB_SKILL& row) {
    if (mover->GetLevel() < row.requiredLevel) return CMySkillList::kUseLowLevel;
    if (row.requiredClass != 0 && row.requiredClass != static_cast<std::uint8_t>(mover->GetClass()))
        return CMySkillList::kUseWrongClass;
    return 0;
}

}  // namespace

float CMySkillList::GetSkillCost(const TB_SKILL* row) const {
    if (!row) return 0.0f;
    float cost = static_cast<float>(row->baseCost);
    const CMyPlayer* player = GetMyPlayer();
    if (!player) return cost;
    const CostKindRow* kind = FindCostKind(row->costKind);
    if (row->costKind == 2) {
        const TB_DECK_BONUS* bonus = player->GetUsingDeckBonus();
        const float reduction = (bonus && bonus->bonusKind == 2 ? bonus->rate : 0.0f) +
                                player->GetStatValue(kSoulCostDownStat) * 0.01f + player->GetSoulCostDownRate();
        cost = cost - cost * reduction;
    } else if (row->costKind == 3 && IsVersusMaze()) {
        const TB_PVP_REVISE* revise = CTableManager::FindPVPRevise(static_cast<std::uint16_t>(player->GetClass()));
        if (revise && MyPlayerWorld().GetMapType() == kVersusMapType)
            cost = static_cast<float>(revise->costPercent) * 0.01f * cost;
        else if (row->type == 4 || row->type == 5 || row->type == 8)
            cost *= 2.0f;
    }
    if (row->costUnit == kCostUnitPercent && kind)
        cost = static_cast<float>(CurrentValue(*player, *kind, false) * cost * 0.01);
    if (cost > 0.0f && cost < 1.0f) cost = 1.0f;
    return cost;
}

int CMySkillList::CheckUseSkill(CMoverEx* mover, const TB_SKILL* row, const TB_SKILL* alternative, bool checkCoolTime,
                                bool checkCost) {
    if (!mover || !row) return 0;
    if (const int refused = CheckRequirements(mover, *row)) return refused;
    if (!mover->IsCanAttack()) return kUseBadState;
    if (m_iFreeSkill) return 0;
    const TB_SKILL& use = alternative ? *alternative : *row;
    const float cost = GetSkillCost(&use);
    const CMyPlayer* player = GetMyPlayer();
    if (cost > 0.0f && checkCost && player)
        if (const CostKindRow* kind = FindCostKind(use.costKind)) {
            const double have = CurrentValue(*player, *kind);
            if (kind->valueIndex < 0 ? cost >= have : cost > have) return kind->message;
        }
    if (checkCoolTime && GetRemainCoolTime(0, use.coolGroup, use.globalCoolTimeMs) > 0.0f) return kUseCoolingDown;
    if (MyPlayerWorld().GetMazeKind() == kRoguelikeMazeKind &&
        CRoguelikeGameModeManager::GetInstance().GetSkillUseCount(row->divideId) == 0)
        return kUseCoolingDown;
    return 0;
}

int CMySkillList::CheckUseSkillSimple(CMoverEx* mover, const TB_SKILL* row, bool checkCoolTime) {
    if (!mover || !row) return 0;
    if (const int refused = CheckRequirements(mover, *row)) return refused;
    const auto* player = dynamic_cast<const CMyPlayer*>(mover);
    if (!(player ? player->CanUseSkillStateSimple() : mover->IsCanAttack())) return kUseBadState;
    if (m_iFreeSkill) return 0;
    const float cost = GetSkillCost(row);
    const CMyPlayer* me = GetMyPlayer();
    if (cost > 0.0f && me)
        if (const CostKindRow* kind = FindCostKind(row->costKind))
            if (cost > CurrentValue(*me, *kind)) return kind->message;
    if (checkCoolTime && GetRemainCoolTime(0, row->coolGroup, row->globalCoolTimeMs) > 0.0f) return kUseCoolingDown;
    return 0;
}

bool CMySkillList::CheckBasicAttackUsable(bool skip) {
    CMyPlayer* player = GetMyPlayer();
    const ClassFormSkillSet* set = GetSkillSet(m_iCurSkillSet);
    if (!player || skip || !set) return false;
    std::uint32_t id = set->basicAttack[0].skillId;
    if (static_cast<std::int32_t>(id) <= 0) id = set->basicAttack[1].skillId;
    const TB_SKILL* row = static_cast<std::int32_t>(id) > 0 ? CTableManager::FindSkill(id) : nullptr;
    return row && CheckUseSkill(player, row, nullptr, true, true) == 0;
}

std::uint32_t CMySkillList::CheckBasicAttackCost(bool skip) {
    const CMyPlayer* player = GetMyPlayer();
    const ClassFormSkillSet* set = GetSkillSet(m_iCurSkillSet);
    if (!player || skip || !set) return 0;
    const std::uint32_t fallback = set->basicAttack[0].skillId;
    const auto filled = [](std::uint32_t id) { return static_cast<std::int32_t>(id) > 0; };
    // Slot 2 first; slot 1 only when slot 2 is empty.
    const std::uint32_t candidate = filled(set->basicAttack[2].skillId)   ? set->basicAttack[2].skillId
                                    : filled(set->basicAttack[1].skillId) ? set->basicAttack[1].skillId
                                                                          : 0;
    if (candidate == 0) return fallback;
    const TB_SKILL* row = CTableManager::FindSkill(candidate);
    return row && player->GetCurrentValue(16) >= GetSkillCost(row) ? candidate : fallback;
}
