/*
 * Draws the quick-slot bar by pushing icons, chain marks and cool-down sweeps to the movie, taking
 * slot contents from the skill list and timings from the table rows. The code here keeps three
 * things of its own: the skill each group key shows, which may differ from the group's first
 * skill, the expiry time of each passive icon, and the group pointed at. Group redraws reset the
 * shown skill, and the group and chain cool-downs then compare against it. Passive icons enter
 * through AddPassive and leave through expiry, a clear or a restart of their cool-down group.
 */
#include "UI/Dialog/Skills/QuickSlotDialog_cl.h"

#include <algorithm>
#include <string>

#include "Combat/CMySkillList.h"
#include "Combat/SkillLookups.h"
#include "Engine/EngineClock.h"
#include "Engine/IVTimer.h"
#include "Engine/Vision.h"
#include "Table/CTableManager.h"
#include "Table/Rows/TB_AKASHIC_RECORDS.h"
#include "Table/Rows/TB_GESTURE.h"
#include "Table/Rows/TB_ITEM.h"
#include "Table/Rows/TB_SKILL.h"
#include "UI/Framework/UIRegistry.h"
#include "UiMovie/ScaleformMovie.h"
#include "UiMovie/VScaleformValue.h"

QM_REGISTER_INGAME_UI(QuickSlotDialog_cl);

std::span<const UICallbackEntry> QuickSlotDialog_cl::CallbackTable() {
    // Static storage keeps the entries alive after the return, since the span only refers to them.
    static constexpr UICallbackEntry kTable[] = {
        UILoadCallback("onLoadHotkey"),
        UILoadCallback("onLoadPassive", kPassiveValueName),
        UICallback<&QuickSlotDialog_cl::onClickBtnDec>("onClickBtnDec", "b"),
        UICallback<&QuickSlotDialog_cl::onChangeQuickSlotSkillPage>("onChangeQuickSlotSkillPage", "n"),
        UICallback<&QuickSlotDialog_cl::onChangeQuickSlotAkashicPage>("onChangeQuickSlotAkashicPage", "n"),
    };
    return kTable;
}

namespace {
CMySkillList& SlotSkillList() { return CMySkillList::GetInstance(); }
}  // namespace

// An id of 0 or less sends an empty icon path, which is how a slot is drawn empty. The chain flag
// is addressed by column: slot 14 reports for group 14 % 6 = 2.
void QuickSlotDialog_cl::_HotKeyInit(int slot, std::int32_t skillId) {
    const std::wstring icon = skillId > 0 ? MakeSkillIconPathW(static_cast<std::uint32_t>(skillId)) : std::wstring();
    InvokeMovieValue(kValueName, "HotKeyInit", {static_cast<double>(slot), icon.c_str()});
    InvokeMovieValue(kValueName, "HotKeyIsChain", {static_cast<double>(slot % kGroups), SlotSkillList().IsChainGroup(slot)});
}

void QuickSlotDialog_cl::_CoolStart(int slot, std::uint32_t totalMs, std::uint32_t elapsedMs) {
    // A total of zero sends nothing, so callers may pass it without a check of their own.
    if (totalMs == 0) return;
    InvokeMovieValue(kValueName, "HotKeyCoolStart",
                     {static_cast<double>(slot), static_cast<double>(totalMs), static_cast<double>(elapsedMs)});
}

void QuickSlotDialog_cl::RefreshSlotGroup(int group) {
    if (group < 0 || group >= kGroups) return;
    for (int row = 0; row < CMySkillList::kGroupSize; ++row) {
        // Rows lie six slots apart, so group 2 fills slots 2, 8, 14 and 20.
        const int slot = group + kGroups * row;
        const std::int32_t skill = SlotSkillList().m_ActiveGroups[group][row];
        _HotKeyInit(slot, skill);
        _RefreshAttitudeConversion(slot, skill);
        // Only the key's own slot, row 0, gets a sweep here. The waiting times of the other chain
        // skills travel through SetChainCoolTime.
        if (row == 0) _RefreshSkillCoolTime(slot, skill);
    }
    // A redraw drops any later chain skill that ShowGroupSkill had put on the key and returns to
    // the group's first skill.
    m_ShownSkill[group] = SlotSkillList().m_ActiveGroups[group][0];
    _RefreshDesireBuff(group);
    RefreshChainMarks();
    RefreshChainReadyStates();
}

void QuickSlotDialog_cl::ShowGroupSkill(int group, std::int32_t skillId) {
    if (group < 0 || group >= kGroups) return;
    const std::int32_t shown = skillId != 0 ? skillId : SlotSkillList().m_ActiveGroups[group][0];
    // The group number doubles as the slot number because the key is row 0 of its column.
    _HotKeyInit(group, shown);
    m_ShownSkill[group] = shown;
    _RefreshDesireBuff(group);
    _RefreshAttitudeConversion(group, shown);
    _RefreshSkillCoolTime(group, shown);
}

// Sends one entry for each of the six groups on every call, with zeros where nothing runs or the
// group is no chain, so an ended wait is overwritten too.
void QuickSlotDialog_cl::SetChainCoolTime() {
    VSmartPtr<VScaleformValue> value = GetMovieValue(kValueName);
    Scaleform::GFx::Movie* movie = value ? value->GetGFxValue().GetMovie() : nullptr;
    // The array and its objects must be created by the movie that receives them, so without one
    // there is nothing to build.
    if (!movie) return;
    Scaleform::GFx::Value list;
    movie->CreateArray(&list);
    for (int g = 0; g < kGroups; ++g) {
        double remaining = 0.0, maximum = 0.0;
        if (SlotSkillList().IsChainGroup(g)) {
            for (int row = 0; row < CMySkillList::kGroupSize; ++row) {
                const std::int32_t id = SlotSkillList().m_ActiveGroups[g][row];
                const TB_SKILL* skill = id > 0 ? CTableManager::FindSkill(static_cast<std::uint32_t>(id)) : nullptr;
                // The shown skill is left out because its own sweep is already drawn on the key.
                if (!skill || id == m_ShownSkill[g] || skill->coolTimeMs == 0) continue;
                const double left = static_cast<double>(SlotSkillList().GetRemainingCoolTime(skill->coolGroup) * 1000.0f);
                // The longest wait wins and brings its own full time along. With 3000 ms left of
                // 6000 and 5500 left of 8000, the group reports 5500 and 8000.
                if (left > remaining) remaining = left, maximum = skill->coolTimeMs;
            }
        }
        Scaleform::GFx::Value item;
        movie->CreateObject(&item);
        item.SetMember("nSlotIndex", static_cast<double>(g));
        item.SetMember("nChainCoolTime", remaining);
        item.SetMember("nChainCoolTimeMax", maximum);
        list.PushBack(item);
    }
    InvokeMovieValue(kValueName, "HotKeyChainCoolTimeAll", {list});
}

// A slot whose own remaining time exceeds the common one keeps its longer sweep. With ms = 1000, a
// slot with 0.4 s left (400) is restarted at 1000, while one with 3 s left (3000) is untouched.
void QuickSlotDialog_cl::StartGlobalCoolTime(int kind, std::uint32_t ms) {
    const float limit = static_cast<float>(ms);
    switch (kind) {
        case 0:
            for (int g = 0; g < kGroups; ++g) {
                const std::int32_t id = SlotSkillList().m_ActiveGroups[g][0];
                const TB_SKILL* skill = id > 0 ? CTableManager::FindSkill(static_cast<std::uint32_t>(id)) : nullptr;
                if (!skill) continue;
                if (SlotSkillList().GetRemainCoolTime(0, skill->coolGroup, skill->globalCoolTimeMs) * 1000.0f <= limit)
                    _CoolStart(g, ms, 0);
            }
            break;
        case 1:
            for (int i = 0; i < CMySkillList::kCardSlots; ++i) {
                // A card slot stores an item id; the item's key then leads to the card row that
                // holds the cool-down values.
                const TB_ITEM* item = CTableManager::FindItem(SlotSkillList().m_CardSlots[i].cardItemId);
                const TB_AKASHIC_RECORDS* card = item ? CTableManager::FindAkashicRecords(item->key) : nullptr;
                if (!card || card->coolTimeMs == 0) continue;
                if (SlotSkillList().GetRemainCoolTime(1, card->coolGroup, card->globalCoolTimeMs) * 1000.0f <= limit)
                    _CoolStart(kFirstCardSlot + i, ms, 0);
            }
            break;
        case 2:
            for (int i = 0; i < CMySkillList::kSocialSlots; ++i) {
                const TB_GESTURE* gesture =
                    CTableManager::FindGesture(static_cast<std::uint32_t>(SlotSkillList().m_SocialSlots[i]));
                if (!gesture) continue;
                // Gestures have no separate cool-down group: the row key takes that place.
                if (SlotSkillList().GetRemainCoolTime(2, gesture->key, gesture->globalCoolTimeMs) * 1000.0f <= limit)
                    _CoolStart(kFirstGestureSlot + i, ms, 0);
            }
            break;
        default: break;
    }
}

void QuickSlotDialog_cl::StartCoolTimeOfGroup(std::uint32_t coolGroup, std::uint32_t totalMs, std::uint32_t elapsedMs) {
    // The result is 64 bits wide so that -1, for an empty slot or a missing row, can't equal any
    // unsigned 32-bit group, not even group 0 or the highest value.
    const auto groupOf = [](std::int32_t id) -> std::int64_t {
        const TB_SKILL* skill = id > 0 ? CTableManager::FindSkill(static_cast<std::uint32_t>(id)) : nullptr;
        return skill ? static_cast<std::int64_t>(skill->coolGroup) : -1;
    };
    for (int g = 0; g < kGroups; ++g)
        if (groupOf(m_ShownSkill[g]) == coolGroup) _CoolStart(g, totalMs, elapsedMs);
    for (int i = 0; i < CMySkillList::kCardSlots; ++i) {
        const TB_ITEM* item = CTableManager::FindItem(SlotSkillList().m_CardSlots[i].cardItemId);
        const TB_AKASHIC_RECORDS* card = item ? CTableManager::FindAkashicRecords(item->key) : nullptr;
        if (card && card->coolGroup == coolGroup) _CoolStart(kFirstCardSlot + i, totalMs, elapsedMs);
    }
    // The gesture id itself is compared as the group. The test for a positive id keeps empty slots
    // from matching group 0.
    for (int i = 0; i < CMySkillList::kSocialSlots; ++i)
        if (SlotSkillList().m_SocialSlots[i] > 0 && static_cast<std::uint32_t>(SlotSkillList().m_SocialSlots[i]) == coolGroup)
            _CoolStart(kFirstGestureSlot + i, totalMs, elapsedMs);
    // Step 3: the break skills of the current set (the basic-attack slots).
    if (const ClassFormSkillSet* set = SlotSkillList().GetSkillSet(SlotSkillList().GetCurrentSkillSet()))
        for (const SkillSlotRecord& breakSkill : set->basicAttack)
            if (breakSkill.skillId > 0 && groupOf(static_cast<std::int32_t>(breakSkill.skillId)) == coolGroup)
                RefreshBreakSkillCoolTime(static_cast<std::int32_t>(breakSkill.skillId));
    // The search stops at the first match in skill id order, so at most one icon is renewed per
    // call.
    const auto passive = std::find_if(m_Passives.begin(), m_Passives.end(),
                                      [&](const auto& entry) { return groupOf(entry.first) == coolGroup; });
    if (passive == m_Passives.end()) return;
    const std::int32_t skillId = passive->first;
    // The entry has to go before AddPassive runs, which refuses a skill that still has one. The id
    // was copied first because erasing invalidates the iterator.
    m_Passives.erase(passive);
    InvokeMovieValue(kPassiveValueName, "RemovePassive", {static_cast<double>(skillId)});
    // The guard prevents unsigned wrap-around: 5000 total and 1200 elapsed leave 3800, while an
    // elapsed time past the total leaves 0, and the next expiry pass removes that icon.
    AddPassive(skillId, totalMs > elapsedMs ? totalMs - elapsedMs : 0);
}

void QuickSlotDialog_cl::AddPassive(std::int32_t skillId, std::uint32_t ms) {
    const TB_SKILL* skill = skillId > 0 ? CTableManager::FindSkill(static_cast<std::uint32_t>(skillId)) : nullptr;
    // The movie value is checked before anything is stored, so no expiry is recorded for an icon
    // that could not be drawn.
    if (!skill || skill->coolTimeMs == 0 || HasPassive(skillId) || !GetMovieValue(kPassiveValueName)) return;
    const std::wstring icon = MakeSkillIconPathW(static_cast<std::uint32_t>(skillId));
    if (icon.empty()) return;  // no script row
    const float now = EngineClock::Now();
    // Expiry is kept in seconds: 2500 ms becomes now + 2.5.
    m_Passives[skillId] = now + static_cast<float>(ms) * 0.001f;
    InvokeMovieValue(kPassiveValueName, "AddPassive",
                     {static_cast<double>(skillId), icon.c_str(), static_cast<double>(ms), 0.0});
}

void QuickSlotDialog_cl::ClearPassives() {
    m_Passives.clear();
    InvokeMovieValue(kPassiveValueName, "ClearPassive", {});
}

void QuickSlotDialog_cl::_ExpirePassives() {
    const float now = EngineClock::Now();
    for (auto it = m_Passives.begin(); it != m_Passives.end();) {
        if (it->second > now) {
            ++it;
            continue;
        }
        // Without the movie value the entry stays in the map, so a later pass can still send its
        // removal.
        if (!GetMovieValue(kPassiveValueName)) return;
        InvokeMovieValue(kPassiveValueName, "RemovePassive", {static_cast<double>(it->first)});
        // The id is read for the message before this erase, which hands back the next valid
        // iterator.
        it = m_Passives.erase(it);
    }
}

// ---- The skill the bar points at

void QuickSlotDialog_cl::PointAtSkill(std::int32_t skillId) {
    const CMySkillList& skills = CMySkillList::GetInstance();
    m_iPointedGroup = -1;
    // The outer condition ends the search at the first group that holds the skill. Id 0 skips the
    // search, so it can't match an empty row, and the movie is then told group -1.
    for (int g = 0; g < kGroups && m_iPointedGroup < 0 && skillId != 0; ++g)
        for (int s = 0; s < CMySkillList::kGroupSize; ++s)
            if (skills.GetActiveGroupSkill(g, s) == skillId) {
                m_iPointedGroup = g;
                break;
            }
    InvokeMovieValue(kValueName, "SetPointSkill", {static_cast<double>(m_iPointedGroup), static_cast<double>(skillId)});
}
