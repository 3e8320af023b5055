// The in-game panel's level, echelon and growth notices.
#include <set>
#include <string>

#include "Combat/SkillLookups.h"
#include "GameObject/MyPlayer/LocalPlayer.h"
#include "Table/CTableManager.h"
#include "Table/Rows/TB_SKILL.h"
#include "Table/Rows/TB_SKILL_SCRIPT.h"
#include "UI/InGame/InGamePanel_cl.h"
#include "UI/Framework/UIText.h"
#include "UiMovie/ScaleformMovie.h"
#include "UiMovie/VScaleformManager.h"
#include "UiMovie/VScaleformValue.h"

// Level and echelon changes go straight to the movie's root, while the growth notices first need a
// list of skills. The two rebuild methods scan the skill table for rows of the player's class and
// keep their keys in a list each. SetGradeUp and SetDesireUp only read those lists, so a list has
// to be rebuilt before its notice and again once the class changes. Both end in _ShowGrowthNotice,
// which turns the keys into an array of icons and names for the movie.
void InGamePanel_cl::SetLevel(int level) { InvokeRoot("SetLevel", {level}); }

void InGamePanel_cl::ShowEchelonUp(const std::wstring& oldIcon, const std::wstring& newIcon,
                                   const std::wstring& oldTitle, const std::wstring& oldText,
                                   const std::wstring& newTitle, const std::wstring& newText) {
    InvokeRoot("ShowEchelonUp", {oldIcon, newIcon, oldTitle, oldText, newTitle, newText});
}

namespace {

constexpr std::uint32_t kGradeUpTitleBaseText = 5060;
constexpr std::uint32_t kGradeUpTitleNoPlayerText = 5061;
constexpr std::uint32_t kGradeUpText = 5090;
constexpr std::uint32_t kDesireUpTitleText = 5054;
constexpr std::uint32_t kDesireUpText = 5091;
constexpr std::size_t kGrowthNoticeSkills = 6;
constexpr std::size_t kGrowthIconChars = 254;

// Without a local player the class is 0, so a rebuild then keeps only rows whose requiredClass is
// 0.
int GrowthClass() {
    const bool me = LocalPlayer::Exists();
    return me ? LocalPlayer::GetClass() : 0;
}

// A row the own class may grow into: of the class, without a charge time and
// not of type 1.
bool IsGrowthRow(const TB_SKILL& row, int classNumber) {
    return row.requiredClass == static_cast<std::uint8_t>(classNumber) &&
           row.chargeTimeMs == 0 && row.type != 1;
}

}  // namespace

// Keeps the skills of every promotion above 0; the grade is chosen later, when the notice is
// shown.
void InGamePanel_cl::RebuildGradeUpSkills() {
    m_GradeUpSkills.clear();
    const int classNumber = GrowthClass();
    for (const TB_SKILL& row : CTableManager::GetTable<TB_SKILL>())
        if (row.requiredPromotion > 0 && IsGrowthRow(row, classNumber))
            m_GradeUpSkills.push_back(row.key);
}

void InGamePanel_cl::RebuildDesireUpSkills() {
    m_DesireUpSkills.clear();
    const int classNumber = GrowthClass();
    std::set<std::uint32_t> groups;
    for (const TB_SKILL& row : CTableManager::GetTable<TB_SKILL>()) {
        if (!IsSkillTypeOne(&row) || !IsGrowthRow(row, classNumber)) continue;
        // insert reports true only for the first row of a divideId, so rows with the ids 7, 7 and
        // 9 add two keys, in table order.
        if (groups.insert(row.divideId).second) m_DesireUpSkills.push_back(row.key);
    }
}

void InGamePanel_cl::_ShowGrowthNotice(const char* function, const std::wstring& title, const std::wstring& text,
                                       const std::vector<std::uint32_t>& skills, int grade) {
    if (!GetRootValue()) return;
    VScaleformMovieInstance* instance = GetMovieInstance();
    Scaleform::GFx::Movie* movie = instance ? instance->GetGFxMovieInstance() : nullptr;
    if (!movie) return;
    Scaleform::GFx::Value list;
    movie->CreateArray(&list);
    std::size_t added = 0;
    for (std::uint32_t id : skills) {
        // The limit counts entries added, not ids tried, so skipped skills take no place from
        // later ones.
        if (added == kGrowthNoticeSkills) break;
        const TB_SKILL* row = CTableManager::FindSkill(id);
        const TB_SKILL_SCRIPT* script = row ? CTableManager::FindSkillScript(row->scriptId) : nullptr;
        if (!script) continue;
        // A negative grade turns this filter off.
        if (grade >= 0 && row->requiredPromotion != static_cast<std::uint8_t>(grade)) continue;
        Scaleform::GFx::Value item;
        movie->CreateObject(&item);
        item.SetMember("sSkillIcon", (script->iconName + L".png").substr(0, kGrowthIconChars));
        item.SetMember("sSkillName", script->markedText);
        list.PushBack(item);
        ++added;
    }
    InvokeRoot(function, {title, text, list});
}

void InGamePanel_cl::SetGradeUp(int grade) {
    const bool me = LocalPlayer::Exists();
    // Class 3 gives title 5060 + 3 = 5063.
    const std::uint32_t title =
        me ? kGradeUpTitleBaseText + static_cast<std::uint32_t>(LocalPlayer::GetClass()) : kGradeUpTitleNoPlayerText;
    // The mask keeps the grade within 0 to 255, so it is never negative and the promotion filter
    // applies.
    _ShowGrowthNotice("SetGradeUp", GetUITextW(title), GetUITextW(kGradeUpText), m_GradeUpSkills, grade & 0xFF);
}

void InGamePanel_cl::SetDesireUp() {
    _ShowGrowthNotice("SetDesireUp", GetUITextW(kDesireUpTitleText), GetUITextW(kDesireUpText), m_DesireUpSkills,
                      -1);
}
