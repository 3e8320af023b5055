#include "Manager/CCustomerGradeMgr.h"

#include <algorithm>

#include "Manager/CLeagueManager.h"
#include "Manager/CustomerGradeColumns.h"
#include "Table/CTableManager.h"

const TB_CUSTOMER_GRADE* CCustomerGradeMgr::FindGradeRow(std::uint16_t group, int grade) const {
    const GradeInfo* info = FindGradeInfo(group);
    if (!info) return nullptr;
    if (grade == -1) grade = info->grade + 1;
    grade = std::clamp(grade, 0, kTopGrade);
    const int key = group * CustomerGradeColumns::kGradeKeyFactor + grade;
    return CTableManager::FindCustomerGrade(key);
}

bool CCustomerGradeMgr::CanAdvanceGrade(std::uint16_t group) const {
    const GradeInfo* info = FindGradeInfo(group);
    const TB_CUSTOMER_GRADE* next = FindGradeRow(group, -1);
    if (!info || !next) return false;
    const int needed = CustomerGradeColumns::Requirement(*next) +
                       CLeagueManager::GetInstance().GetLeagueSkillValue(kRequirementLeagueSkill);
    return info->counter >= needed;
}
