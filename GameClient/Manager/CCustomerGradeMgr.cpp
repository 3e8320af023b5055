/*
 * Keeps a credit record and a set of benefit rates per affinity group, and answers grade and price
 * questions from them. Init builds the records from the tables; SetNpcCredit then overwrites a
 * record, copies the level's benefits into the rates and may report the change in chat.
 * GetBenefitRate and ApplyDiscount read those rates. Init has to come before the credits arrive,
 * because it first releases everything and fills in the NPC ids that the chat lines need.
 */
#include "Manager/CCustomerGradeMgr.h"

#include <algorithm>

#include <string>

#include "Manager/CHelperManager.h"
#include "Manager/CLeagueManager.h"
#include "Table/Rows/TB_CUSTOMER_BENEFIT.h"
#include "Table/Rows/TB_CUSTOMER_GRADE.h"
#include "Table/Rows/TB_NPC.h"
#include "Table/CTableManager.h"
#include "UI/Dialog/Community/ChattingDialog_cl.h"
#include "UI/Framework/UIPanelLookup.h"
#include "UI/Framework/UIText.h"

namespace {
}  // namespace

const TB_CUSTOMER_GRADE* CCustomerGradeMgr::FindGradeRow(std::uint16_t group, int grade) const {
    const GradeInfo* info = FindGradeInfo(group);
    if (!info) return nullptr;
    // For group 3 at grade 2, -1 becomes grade 3 and key 33. At grade 5 it becomes 6, which the
    // clamp brings back to 5, so the top grade gets its own row and not null.
    if (grade == -1) grade = info->grade + 1;
    grade = std::clamp(grade, 0, kTopGrade);
    const int key = group * kCustomerGradeKeyFactor + grade;
    return CTableManager::FindCustomerGrade(key);
}

bool CCustomerGradeMgr::CanAdvanceGrade(std::uint16_t group) const {
    const GradeInfo* info = FindGradeInfo(group);
    const TB_CUSTOMER_GRADE* next = FindGradeRow(group, -1);
    if (!info || !next) return false;
    // The league skill value is added to the requirement, so a positive value raises the threshold
    // and a negative one lowers it.
    const int needed = next->requirement +
                       CLeagueManager::GetInstance().GetLeagueSkillValue(kRequirementLeagueSkill);
    return info->counter >= needed;
}

void CCustomerGradeMgr::Init() {
    Release();
    bool any = false;
    std::uint16_t previous = 0;
    for (const TB_CUSTOMER_GRADE& row : CTableManager::GetTable<TB_CUSTOMER_GRADE>()) {
        const std::uint16_t group = static_cast<std::uint16_t>(row.key / kCustomerGradeKeyFactor);
        // Skips only neighbouring rows of the same group. The flag any is needed because previous
        // starts at 0, and a first group numbered 0 would otherwise be skipped.
        if (any && group == previous) continue;
        any = true;
        previous = group;
        GradeInfo info;
        // The first match in table order wins; without one npcId stays 0.
        for (const TB_NPC& npc : CTableManager::GetTable<TB_NPC>())
            if (npc.affinityGroup == group) {
                info.npcId = npc.key;
                break;
            }
        m_GradeInfos[group] = info;
    }
}

float CCustomerGradeMgr::GetBenefitRate(std::uint16_t group, int kind) const {
    const CustomerBenefitRates* rates = FindBenefitRates(group);
    if (kind < 1 || kind > kBenefitKinds || !rates) return 0.0f;
    return static_cast<float>(rates->values[kind - 1]) / 10000.0f;
}

int CCustomerGradeMgr::ApplyDiscount(std::uint16_t group, int kind, int price) const {
    const CustomerBenefitRates* rates = FindBenefitRates(group);
    if (kind < 1 || kind > kBenefitKinds || !rates) return price;
    // With price 999 and rate 500 the product is 49.95, cut to 49, so the result is 950.
    // Truncating the discount rounds the final price in the shop's favour.
    const float off = static_cast<float>(price) * static_cast<float>(rates->values[kind - 1]) / 10000.0f;
    return price - static_cast<int>(off);
}

void CCustomerGradeMgr::SetNpcCredit(std::uint16_t group, std::uint8_t level, std::int32_t points, std::int16_t daily,
                                     bool notify) {
    GradeInfo& info = m_GradeInfos[group];
    // This copy must be taken before the fields are overwritten, since the growth and level lines
    // below compare against it.
    const GradeInfo old = info;
    info.grade = level;
    info.progress = points;
    info.counter = daily;
    if (const TB_CUSTOMER_GRADE* row =
            CTableManager::FindCustomerGrade(group * kCustomerGradeKeyFactor + level)) {
        for (const std::uint32_t id : row->benefits) {
            if (id == 0) continue;
            const TB_CUSTOMER_BENEFIT* benefit = CTableManager::FindCustomerBenefit(id);
            if (!benefit) continue;
            const int kind = benefit->kind;
            if (kind >= 1 && kind <= kBenefitKinds) {
                m_Benefits[group].values[kind - 1] = benefit->value;
            } else if (kind == kCustomerBenefitUnlockKind) {
                // The group number serves as the shop id here. An item without an entry gets one
                // with count 0; an existing count is kept.
                for (std::uint32_t item : benefit->itemIds)
                    if (item != 0) m_FirstShopBuyCounts[group][item].second = 1;
            }
        }
    }
    // The record, rates and unlocks are already stored at this point, so a silent call differs
    // only in showing nothing.
    if (!notify) return;
    ChattingDialog_cl* chat = FindInGameDialog<ChattingDialog_cl>();
    const TB_NPC* npc = CTableManager::FindNpc(info.npcId);
    if (!chat || !npc) return;
    const std::wstring name = GetUITextW(npc->nameTextId);
    if (name.empty()) return;
    auto line = [chat](const std::wstring& text) {
        chat->AddMessage(text, 0, nullptr, ChattingDialog_cl::kSystemLineType, ChattingDialog_cl::kSystemChannel,
                         nullptr, std::wstring(), 0, std::wstring());
    };
    // A counter going from 20 to 35 reports 15. A drop or an equal value gives no line, and a
    // change in points alone gives none either.
    if (info.counter > old.counter) {
        const std::wstring growth = std::to_wstring(info.counter - old.counter);
        line(FormatUITextW(kDailyGrowthText, {name.c_str(), growth.c_str()}));
    }
    if (info.grade > old.grade) {
        const std::wstring shown = std::to_wstring(info.grade);
        line(FormatUITextW(kLevelUpText, {name.c_str(), shown.c_str()}));
        CHelperManager::GetInstance().ShowHelpPopup(kLevelUpHelp);
    }
    const int next = std::min(info.grade + 1, kTopGrade);
    if (const TB_CUSTOMER_GRADE* nextRow =
            CTableManager::FindCustomerGrade(group * kCustomerGradeKeyFactor + next)) {
        const int needed = nextRow->requirement +
                           CLeagueManager::GetInstance().GetLeagueSkillValue(kRequirementLeagueSkill);
        // This tests the current counter and not its growth, so the line comes again with each
        // notified update while the threshold is met.
        if (info.counter >= needed) line(FormatUITextW(kNextLevelReadyText, {name.c_str()}));
    }
}

// Zeroes the records in place because Init is what fills npcId. Groups with rates stay in the map,
// so FindBenefitRates still returns a pointer and ApplyDiscount subtracts 0.
void CCustomerGradeMgr::ClearNpcCredits() {
    for (auto& [group, info] : m_GradeInfos) {
        info.grade = 0;
        info.progress = 0;
        info.counter = 0;
    }
    m_FirstShopBuyCounts.clear();
    for (auto& [group, rates] : m_Benefits) rates = CustomerBenefitRates{};
}
