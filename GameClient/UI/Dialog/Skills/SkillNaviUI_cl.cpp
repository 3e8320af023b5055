/*
 * Passes the chain's entries to the movie and keeps one combat-type mark for each group row, so
 * that a mark is sent only when it changes. Entries arrive through AddNaviEntry, which sets the
 * first marks. Update then compares the marks with the player's current value every frame and
 * sends the differences through SetChangeCombatType. The group and its skills are read afresh from
 * CMySkillList on each call and are not stored here. When the movie reports that its time has run
 * out, control goes back to that list.
 */
#include "UI/Dialog/Skills/SkillNaviUI_cl.h"

#include <cwctype>

#include "Combat/CMySkillList.h"
#include "Combat/SkillLookups.h"
#include "GameObject/MyPlayer/CMyPlayer.h"
#include "Manager/COptionManager.h"
#include "Table/CTableManager.h"
#include "Table/Rows/TB_SKILL.h"
#include "UI/Framework/UIManager.h"
#include "UI/Framework/UIRegistry.h"

QM_REGISTER_INGAME_UI(SkillNaviUI_cl);

namespace {

// Compares character by character after lowering both sides, so "Slash" equals "slash". The length
// test comes first and keeps the index valid for b.
bool SkillNaviSameName(const std::wstring& a, const std::wstring& b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (std::towlower(static_cast<wint_t>(a[i])) != std::towlower(static_cast<wint_t>(b[i]))) return false;
    return true;
}

}  // namespace

std::span<const UICallbackEntry> SkillNaviUI_cl::CallbackTable() {
    static constexpr UICallbackEntry kTable[] = {
        UILoadCallback("onLoadSkillNavikey"),
        UICallback<&SkillNaviUI_cl::RunTimeSkillNaviComplete>("RunTimeSkillNaviComplete", "*"),
    };
    return kTable;
}

void SkillNaviUI_cl::Create() {
    InGameWindow_cl::Create();
    m_dwWindowRuleFlags |= 1;
}

void SkillNaviUI_cl::Update(float seconds) {
    InGameWindow_cl::Update(seconds);
    RefreshCombatTypeMarks();
}

void SkillNaviUI_cl::OnUnload() {
    _SetLoadedFlags(false);
    UnregisterCallbacks();
}

bool SkillNaviUI_cl::_ChangesCombatType(float value, std::int32_t skill) {
    // Written as a negated comparison so that a NaN value is refused along with zero and negative
    // ones. The skill test must precede the cast below, which would turn a negative id into a
    // large unsigned one.
    if (!(value > 0.0f) || skill <= 0) return false;
    const TB_SKILL* row = CTableManager::FindSkill(static_cast<std::uint32_t>(skill));
    return row && row->combatTypeFlag != 0;
}

void SkillNaviUI_cl::AddNaviEntry(const std::wstring& name, const std::wstring& iconPath, std::uint32_t ms,
                                  std::int32_t previousSkill) {
    const std::wstring key = COptionManager::GetInstance().GetKeyText(CKeyOption::NaviSkill);
    InvokeMovieValue(kValueName, "SetKeyText", {key.c_str()});
    const CMyPlayer* player = GetMyPlayer();
    // Without a player the entry still goes out, just unmarked.
    const bool changes = player && _ChangesCombatType(player->GetCombatTypeValue(), previousSkill);
    InvokeMovieValue(kValueName, "AddSkillNavi", {name.c_str(), iconPath.c_str(), static_cast<double>(ms), changes});
    const CMySkillList& list = CMySkillList::GetInstance();
    const int group = list.GetSkillNaviGroup();
    // The entry has already been sent by now; without a running group there is simply no row to
    // mark.
    if (group < 0) return;
    for (int p = 0; p < kRows; ++p)
        if (list.GetActiveGroupSkill(group, p) == previousSkill) m_CombatTypeMark[p] = changes ? 1 : 0;
}

void SkillNaviUI_cl::NextSkillNavi() { InvokeMovieValue(kValueName, "NaxtSkillNavi"); }

void SkillNaviUI_cl::ClearSkillNavi() { InvokeMovieValue(kValueName, "AllClearSkillNavi"); }

void SkillNaviUI_cl::RefreshCombatTypeMarks() {
    const CMyPlayer* player = GetMyPlayer();
    const CMySkillList& list = CMySkillList::GetInstance();
    const int group = list.GetSkillNaviGroup();
    if (!player || group < 0) return;
    const float value = player->GetCombatTypeValue();
    for (int p = 0; p < kRows; ++p) {
        const std::int32_t skill = list.GetActiveGroupSkill(group, p);
        if (skill <= 0) continue;
        const bool changes = _ChangesCombatType(value, skill);
        // This test keeps the per-frame call quiet. When the value rises from 0 to 5, a flagged
        // skill with mark 0 is sent once and its mark becomes 1; on the next frame both sides
        // agree and nothing is sent.
        if (changes == (m_CombatTypeMark[p] != 0)) continue;
        SetChangeCombatType(GetSkillNameText(static_cast<std::uint32_t>(skill)), changes);
        // The name search marks only the first row of a name; a second row of
        // the same skill keeps its own mark here, or it would be sent again
        // every frame.
        m_CombatTypeMark[p] = changes ? 1 : 0;
    }
}

void SkillNaviUI_cl::SetChangeCombatType(const std::wstring& name, bool changes) {
    InvokeMovieValue(kValueName, "SetChangeCombatType", {name.c_str(), changes});
    const CMySkillList& list = CMySkillList::GetInstance();
    const int group = list.GetSkillNaviGroup();
    if (group < 0) return;
    for (int p = 0; p < kRows; ++p) {
        const std::int32_t skill = list.GetActiveGroupSkill(group, p);
        // Empty rows and skills without a table row are passed over before their name is looked
        // up.
        if (skill <= 0 || !CTableManager::FindSkill(static_cast<std::uint32_t>(skill))) continue;
        if (!SkillNaviSameName(GetSkillNameText(static_cast<std::uint32_t>(skill)), name)) continue;
        m_CombatTypeMark[p] = changes ? 1 : 0;
        return;
    }
}

void SkillNaviUI_cl::UseAutoSkill(const std::wstring& name, const char* iconPath, float seconds) {
    // The whole path goes out, however long.
    const std::wstring icon = UIManager::MultiByteToWString(iconPath);
    InvokeMovieValue(kValueName, "UseAutoSkill", {name.c_str(), icon.c_str(), static_cast<double>(seconds)});
}

ScaleformListenerResult_t* SkillNaviUI_cl::RunTimeSkillNaviComplete(VOnExternalInterfaceCall*) {
    // The movie owns the timer, so its end is only reported here; the skill list decides whether
    // the chain is over.
    CMySkillList::GetInstance().CheckSkillNaviEnd();
    return nullptr;
}
