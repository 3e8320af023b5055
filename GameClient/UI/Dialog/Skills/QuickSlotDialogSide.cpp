// QuickSlotDialog_cl: the displays beside the slots — the break slot with its
// gauge, stage, sweep and unlock hint, the posture display of class 5, the key
// names, the hot-key toggle, the battle look and the extra skill rows.
#include <string>

#include "Combat/CMySkillList.h"
#include "Combat/SkillLookups.h"
#include "GameObject/MyPlayer/CMyPlayer.h"
#include "GameObject/MyPlayer/MyPlayerNeighbours.h"
#include "GamePlugin/CDebugLog.h"
#include "Manager/CCommunityManager.h"
#include "Manager/CHelperManager.h"
#include "Manager/CKeyOption.h"
#include "Manager/COptionManager.h"
#include "Scene/WorldFlags.h"
#include "Table/CTableManager.h"
#include "Table/Rows/TB_BUFF.h"
#include "Table/Rows/TB_HELPER.h"
#include "Table/Rows/TB_SKILL.h"
#include "UI/Dialog/Skills/QuickSlotDialog_cl.h"
#include "UI/InGame/InGamePanel_cl.h"
#include "UI/Framework/UIText.h"

namespace {

CMySkillList& SideSkillList() { return CMySkillList::GetInstance(); }

// The kind byte of a break skill (the skill of a basic-attack slot).
constexpr std::uint8_t kSideBreakSkillKind = 5;
constexpr int kPostureClass = 5;
constexpr int kOptionWindow = 41;
constexpr int kBreakUnlockText = 5050;
constexpr int kTownMapType = 6;
constexpr int kNoPostureMapType = 7;

const TB_SKILL* SideSkillRowOf(std::int32_t id) {
    return id > 0 ? CTableManager::FindSkill(static_cast<std::uint32_t>(id)) : nullptr;
}

// The break slot is off in these map types (battle arenas and their kind).
bool BreakSkillOffInMap(int mapType, bool withType10) {
    return mapType == 5 || mapType == 11 || (withType10 && mapType == 10);
}

// The stage (1-3) of a break skill: its basic-attack slot in the current set.
int BreakStage(std::int32_t skill) {
    const ClassFormSkillSet* set = SideSkillList().GetSkillSet(SideSkillList().GetCurrentSkillSet());
    if (!set || skill <= 0) return 0;
    for (int i = ClassFormSkillSet::kBasicSlots - 1; i >= 0; --i)
        if (set->basicAttack[i].skillId == static_cast<std::uint32_t>(skill)) return i + 1;
    return 0;
}

// Whether the skill has a tb_Skill row whose posture-conversion flag is set.
bool HasPostureConversion(std::int32_t skill) {
    const TB_SKILL* row = SideSkillRowOf(skill);
    return row && row->postureConversion != 0;
}

std::int32_t BreakSkillOfStage(int stage) {
    const ClassFormSkillSet* set = SideSkillList().GetSkillSet(SideSkillList().GetCurrentSkillSet());
    return set && stage >= 1 && stage <= ClassFormSkillSet::kBasicSlots
               ? static_cast<std::int32_t>(set->basicAttack[stage - 1].skillId)
               : 0;
}

// The break skill the gauge pays (stage 3, else stage 2 when stage 3 is empty,
// else stage 1) and whether the first break skill can be used now: the skill
// list answers both through its basic-attack checks.
std::int32_t BreakSkillByGauge() { return SideSkillList().CheckBasicAttackCost(false); }
bool IsBreakSkillUsable() { return SideSkillList().CheckBasicAttackUsable(false); }

}  // namespace

void QuickSlotDialog_cl::SetExSkillState(const TB_BUFF* buff) {
    int state = 0;
    double duration = 0.0;
    std::wstring name, icon;
    const CMyPlayer* player = GetMyPlayer();
    CMoverEx::BuffRowView view;
    if (buff && player && player->LookupBuffRow(buff->key, view) && SideSkillList().IsExSkill(view.ownerSkill)) {
        const TB_SKILL* row = CTableManager::FindSkill(view.ownerSkill);
        const SkillSlotRecord* owned = row ? SideSkillList().FindSlotByDivide(row->divideId) : nullptr;
        if (owned && owned->level > 0) {
            state = player->IsClassExSkillAvailable() ? 2 : 1;
            duration = static_cast<double>(view.durationMs);
            name = GetSkillNameText(view.ownerSkill);
            icon = MakeSkillIconPathW(view.ownerSkill);
        }
    }
    InvokeMovieValue(kValueName, "SetExSkillState",
                     {static_cast<double>(state), duration, name.c_str(), icon.c_str()});
}

void QuickSlotDialog_cl::UpdateBreakSkill(int gauge) {
    InvokeMovieValue(kValueName, "SetBreakGage", {static_cast<double>(gauge)});
    CMyPlayer* player = GetMyPlayer();
    if (BreakSkillOffInMap(MyPlayerWorld().GetMapType(), true) || (player && player->IsBreakSkillLocked())) return;
    if (IsBreakSkillUsable()) {
        if (player && player->IsExSkillState()) return;
        const std::int32_t skill = BreakSkillByGauge();
        if (m_iBreakSkillState == 1 && skill == m_iBreakSkillId) return;
        m_iBreakSkillState = 1;
        m_iBreakSkillId = skill;
        InvokeMovieValue(kValueName, "SetBreakSkillIcon", {MakeSkillIconPathW(static_cast<std::uint32_t>(skill)).c_str()});
        InvokeMovieValue(kValueName, "BreakSkillEnabled", {true});
        const int stage = BreakStage(skill);
        InvokeMovieValue(kValueName, "SetBreakSkillState", {static_cast<double>(stage >= 2 ? stage : 1)});
        return;
    }
    if (m_iBreakSkillState == 0) return;
    HideBreakUnlock();
    m_iBreakSkillState = 0;
    m_iBreakSkillId = 0;
    InvokeMovieValue(kValueName, "SetBreakSkillState", {0.0});
    if (const std::int32_t first = BreakSkillOfStage(1); first > 0)
        InvokeMovieValue(kValueName, "SetBreakSkillIcon", {MakeSkillIconPathW(static_cast<std::uint32_t>(first)).c_str()});
    else
        InvokeMovieValue(kValueName, "BreakSkillEnabled", {false});
}

void QuickSlotDialog_cl::PollBreakSkill() {
    // The state starts unknown: polling begins after the first gauge value.
    if (m_iBreakSkillState != 0) return;
    CMyPlayer* player = GetMyPlayer();
    if (!player || player->IsExSkillState()) return;
    if (IsBreakSkillUsable()) UpdateBreakSkill(static_cast<int>(player->GetCurrentValue(16)));
}

void QuickSlotDialog_cl::RefreshBreakSkillCoolTime(std::int32_t skillId) {
    const TB_SKILL* row = SideSkillRowOf(skillId);
    if (!row || row->kind != kSideBreakSkillKind) return;
    if (row->coolTimeMs > 0) {
        const float left = SideSkillList().GetRemainCoolTime(0, row->coolGroup, row->globalCoolTimeMs) * 1000.0f;
        if (left >= 1.0f) {
            InvokeMovieValue(kValueName, "BreakSkillCoolStart", {static_cast<double>(static_cast<std::uint32_t>(left)), 0.0});
            return;
        }
    }
    InvokeMovieValue(kValueName, "BreakSkillCoolReset", {});
}

void QuickSlotDialog_cl::ShowBreakUnlock(std::int32_t skillId) {
    InGamePanel_cl* panel = SideSkillList().GetInGamePanel();
    if (!panel || !panel->GetDialog(kOptionWindow)) return;
    const std::wstring key = COptionManager::GetInstance().GetKeyText(CKeyOption::BreakSkill);
    int textId = kBreakUnlockText;
    if (const TB_SKILL* row = SideSkillRowOf(skillId); row && row->kind == kSideBreakSkillKind) {
        switch (row->level) {
            case 1: textId = 5051; break;
            case 2: textId = 5053; break;
            case 3: textId = 5054; break;
            default: break;
        }
    }
    InvokeMovieValue(kValueName, "SetBreakSkillIcon", {MakeSkillIconPathW(static_cast<std::uint32_t>(skillId)).c_str()});
    const std::wstring text = GetUITextW(static_cast<std::uint32_t>(textId));
    InvokeMovieValue(kValueName, "OpenBreakUnlock", {0.0, key.c_str(), text.c_str()});
    InvokeMovieValue(kValueName, "BreakSkillEnabled", {true});
    m_bBreakUnlockShown = true;
}

void QuickSlotDialog_cl::HideBreakUnlock() {
    if (!m_bBreakUnlockShown) return;
    m_bBreakUnlockShown = false;
    InvokeMovieValue(kValueName, "CloseBreakUnlock", {0.0});
}

void QuickSlotDialog_cl::SetPostureVisible(bool visible) {
    const CMyPlayer* player = GetMyPlayer();
    if (!player || (visible && player->GetClass() != kPostureClass)) return;
    InvokeMovieValue(kValueName, "SetPostureVisible", {visible});
}

void QuickSlotDialog_cl::_RefreshAttitudeConversion(int slot, std::int32_t skillId) {
    if (slot < 0 || slot >= kGroups) return;
    const CMyPlayer* player = GetMyPlayer();
    double mark = 0.0;
    if (player && HasPostureConversion(skillId)) mark = player->GetPostureState() == 1 ? 2.0 : 1.0;
    InvokeMovieValue(kValueName, "SetChangeAttitudeConversion", {static_cast<double>(slot), mark});
}

void QuickSlotDialog_cl::SetPosture(int posture) {
    const CMyPlayer* player = GetMyPlayer();
    if (player && player->GetClass() == kPostureClass)
        InvokeMovieValue(kValueName, "SetPostureType", {static_cast<double>(posture)});
    for (int g = 0; g < kGroups; ++g)
        InvokeMovieValue(kValueName, "SetChangeAttitudeConversion",
                         {static_cast<double>(g), HasPostureConversion(SideSkillList().m_ActiveGroups[g][0]) ? posture + 1.0 : 0.0});
}

void QuickSlotDialog_cl::SetHotKeyName() {
    const COptionManager& options = COptionManager::GetInstance();
    std::wstring names[19];
    int n = 0;
    for (int i = 0; i < 6; ++i) names[n++] = options.GetKeyText(CKeyOption::UseSkill1 + i);
    for (int i = 0; i < 4; ++i) names[n++] = options.GetKeyText(CKeyOption::UseItem1 + i);
    for (int i = 0; i < 5; ++i) names[n++] = options.GetKeyText(CKeyOption::UseAkashic1 + i);
    names[n++] = GetUITextW(7007);
    names[n++] = GetUITextW(7018);
    names[n++] = options.GetKeyText(CKeyOption::BreakSkill);
    names[n++] = GetUITextW(7020);
    InvokeMovieValue(kValueName, "SetHotKeyName",
                     {names[0].c_str(), names[1].c_str(), names[2].c_str(), names[3].c_str(), names[4].c_str(),
                      names[5].c_str(), names[6].c_str(), names[7].c_str(), names[8].c_str(), names[9].c_str(),
                      names[10].c_str(), names[11].c_str(), names[12].c_str(), names[13].c_str(), names[14].c_str(),
                      names[15].c_str(), names[16].c_str(), names[17].c_str(), names[18].c_str()});
}

void QuickSlotDialog_cl::SetHotKeyUseToggle(bool on) {
    InvokeMovieValue(kValueName, "SetHotKeyToggleUI", {on});
    UpdateBattleMode();
}

void QuickSlotDialog_cl::UpdateBattleMode() {
    const CMyPlayer* player = GetMyPlayer();
    if (!player) {
        CDebugLog::ShowLog(0, "QuickSlotDialog_cl::UpdateBattleMode() - MyPlayer NULL!!");
        return;
    }
    const bool battle = g_bInMaze && MyPlayerWorld().GetMapType() != kTownMapType && player->IsBattleStance();
    InvokeMovieValue(kValueName, "SetMode", {battle});
}

void QuickSlotDialog_cl::SetDecCount(int rows) {
    InvokeMovieValue(kValueName, "SetDecDisabled", {static_cast<double>(rows) - 2.0});
}

// Full-redraw steps beside the slots: the break slot, the battle look, the key
// names and, in a maze outside towns, the posture display. False when the
// redraw stops (no local player there).
bool QuickSlotDialog_cl::_RefreshSideDisplays() {
    CMyPlayer* player = GetMyPlayer();
    const int mapType = MyPlayerWorld().GetMapType();
    if ((player && player->IsBreakSkillLocked()) || BreakSkillOffInMap(mapType, false)) {
        InvokeMovieValue(kValueName, "BreakSkillEnabled", {false});
    } else if (const std::int32_t skill = BreakSkillByGauge(); skill > 0) {
        InvokeMovieValue(kValueName, "SetBreakSkillIcon", {MakeSkillIconPathW(static_cast<std::uint32_t>(skill)).c_str()});
        InvokeMovieValue(kValueName, "BreakSkillEnabled", {true});
    } else {
        InvokeMovieValue(kValueName, "BreakSkillEnabled", {false});
    }
    if (const ClassFormSkillSet* set = SideSkillList().GetSkillSet(SideSkillList().GetCurrentSkillSet())) SetDecCount(set->extensionCount);
    UpdateBattleMode();
    HideBreakUnlock();
    SetHotKeyName();
    if (g_bInMaze && mapType != kTownMapType) {
        if (!player) return false;
        SetPostureVisible(mapType != kNoPostureMapType);
        SetPosture(player->GetPostureState());
    }
    return true;
}

// ---- The helper slot

void QuickSlotDialog_cl::ShowHelperSummonInfo() {
    const CHelperDatacontroller& helpers = CCommunityManager::GetInstance().GetHelperDatacontroller();
    const COptionManager& options = COptionManager::GetInstance();
    const CHelperDatacontroller::SummonOrderEntry* next =
        helpers.GetNextSummon(helpers.GetHelperState());
    InvokeMovieValue(kValueName, "ShowHelperSummonInfo", {next != nullptr});
    if (next) {
        // The helper row's icon name (its first text column).
        const std::wstring icon = next->row ? next->row->iconName + L".png" : std::wstring();
        const std::wstring key = options.GetKeyText(CKeyOption::SupporterQuick);
        InvokeMovieValue(kValueName, "SetHelperSummonInfo", {icon.c_str(), key.c_str()});
        const auto& order = helpers.GetSummonOrder();
        const double coolDown = order.empty() ? 0.0 : static_cast<double>(order.front().coolDown);
        InvokeMovieValue(kValueName, "HelperCoolTimeStart", {10000.0, coolDown});
    }
    const CMyPlayer* player = GetMyPlayer();
    const bool ownOut = player && helpers.IsOwner(player->GetID());
    InvokeMovieValue(kValueName, "ShowHelperRecallBtn", {ownOut});
    const std::wstring recallKey = options.GetKeyText(CKeyOption::SupporterRelease);
    InvokeMovieValue(kValueName, "SetHelperRecallBtnInfo", {recallKey.c_str()});
}

void QuickSlotDialog_cl::HelperRecallCoolTimeStart(std::uint32_t totalMs, std::uint32_t elapsedMs) {
    InvokeMovieValue(kValueName, "HelperRecallCoolTimeStart",
                     {static_cast<double>(totalMs), static_cast<double>(elapsedMs)});
}
