// CMySkillList: the local player's running cool-downs (skills, cards,
// gestures, items), the global cool-down of each kind and the charges of the
// equipped cards. Every time is read from the engine timer.
#include <cmath>
#include <algorithm>

#include "Combat/CMySkillList.h"
#include "Engine/EngineClock.h"
#include "GamePlugin/CDebugLog.h"
#include "Engine/IVTimer.h"
#include "Engine/Vision.h"
#include "GameObject/MyPlayer/CMyPlayer.h"
#include "Table/CTableManager.h"
#include "Table/Rows/TB_AKASHIC_RECORDS.h"
#include "Table/Rows/TB_DECK_BONUS.h"
#include "Table/Rows/TB_GESTURE.h"
#include "Table/Rows/TB_ITEM.h"
#include "Table/Rows/TB_PVP_REVISE.h"
#include "Table/Rows/TB_SKILL.h"
#include "UI/Dialog/Skills/QuickSlotDialog_cl.h"

namespace {

constexpr int kSkillCoolDownStat = 100;
constexpr int kCardMode1 = 1;  // all charges back at once when empty
constexpr int kCardMode2 = 2;  // one charge per interval

float Now() {
    return EngineClock::Now();
}

// What a cool-down of each kind is made of: the group key, the duration (ms)
// and the global time (s). Kinds: 0 skills, 1 akashic cards, 2 gestures,
// 3 items (whose global time is always 1 s).
struct CoolTimeSource {
    std::uint32_t key;
    // Milliseconds, while the global time beside it is in seconds: _StartCoolTimeOfKind converts
    // the duration but adds the global time as it is.
    float durationMs;
    float globalSeconds;
};
CoolTimeSource SourceOf(const TB_SKILL& r) {
    return {r.coolGroup, static_cast<float>(r.coolTimeMs), r.globalCoolTimeMs * 0.001f};
}
CoolTimeSource SourceOf(const TB_AKASHIC_RECORDS& r) {
    return {r.coolGroup, static_cast<float>(r.coolTimeMs), r.globalCoolTimeMs * 0.001f};
}
CoolTimeSource SourceOf(const TB_GESTURE& r) {
    // Gestures are keyed by their row key, where the other three kinds use a cool-down group that
    // several rows can share.
    return {r.key, static_cast<float>(r.coolTimeMs), r.globalCoolTimeMs * 0.001f};
}
CoolTimeSource SourceOf(const TB_ITEM& r) { return {r.coolDownGroup, static_cast<float>(r.coolDownTime), 1.0f}; }

// Also the bounds check for m_fGlobalCoolEnd, which is indexed by kind.
constexpr bool IsCoolTimeKind(int kind) { return kind >= 0 && kind < 4; }

// The map key of a cool-down: its kind, then its group key.
std::pair<std::uint8_t, std::uint32_t> CoolTimeKeyOf(int kind, std::uint32_t key) {
    // With the kind in the key, a skill group and a card group of the same number do not share a
    // cool-down.
    return {static_cast<std::uint8_t>(kind), key};
}

}  // namespace

// ---- Queries -------------------------------------------------------------------

float CMySkillList::GetRemainCoolTime(int kind, std::uint32_t key, std::uint16_t globalPresent) {
    // While m_iFreeSkill is set each cool-down reads as 0, including those that were started
    // earlier and are still stored.
    if (!IsCoolTimeKind(kind) || m_iFreeSkill) return 0.0f;
    const float now = Now();
    auto& entries = kind == 3 ? m_GroupCoolTimes : m_CoolTimes;
    // The group's own time first, then the global time of the kind. An
    // ended entry is erased and gives way to the global time, so that a
    // stale entry never hides a running global cool-down.
    if (const auto it = entries.find(CoolTimeKeyOf(kind, key)); it != entries.end()) {
        if (it->second.end > now) return it->second.end - now;
        entries.erase(it);
        if (kind == 1 && globalPresent == 0) return 0.0f;
    }
    // Example: at time 100 with the group's entry ended and the global end at 100.5, the answer is
    // 0.5 s.
    return m_fGlobalCoolEnd[kind] > now ? m_fGlobalCoolEnd[kind] - now : 0.0f;
}

// The group's own time only: neither the global cool-down nor m_iFreeSkill plays a part, and
// nothing is erased. Comparing it with GetRemainCoolTime is how the chain code recognises a purely
// global wait. Kind 3 is refused because items live in m_GroupCoolTimes.
float CMySkillList::GetRemainingCoolTime(std::uint32_t key, int kind) const {
    if (kind < 0 || kind > 2) return 0.0f;
    const auto it = m_CoolTimes.find(CoolTimeKeyOf(kind, key));
    const float now = Now();
    return it != m_CoolTimes.end() && it->second.end > now ? it->second.end - now : 0.0f;
}

// May return an entry that has already ended, so compare its end with the clock. Do not keep the
// pointer across GetRemainCoolTime, which erases ended entries.
const CoolTimeEntry* CMySkillList::FindCoolTime(int kind, std::uint32_t key) const {
    if (!IsCoolTimeKind(kind)) return nullptr;
    const auto& entries = kind == 3 ? m_GroupCoolTimes : m_CoolTimes;
    const auto it = entries.find(CoolTimeKeyOf(kind, key));
    return it == entries.end() ? nullptr : &it->second;
}

// ---- Starting --------------------------------------------------------------------

void CMySkillList::_StartCoolTimeOfKind(int kind, std::uint32_t key, float durationMs, float globalSeconds) {
    if (!IsCoolTimeKind(kind)) return;
    const float now = Now();
    const float end = durationMs * 0.001f + now;
    auto& entries = kind == 3 ? m_GroupCoolTimes : m_CoolTimes;
    // One lookup serves both cases: added tells a fresh entry from one that was there already,
    // whether it still runs or has ended.
    const auto [it, added] = entries.try_emplace(CoolTimeKeyOf(kind, key));
    CoolTimeEntry& entry = it->second;
    if (added) {
        entry = CoolTimeEntry{static_cast<std::uint32_t>(durationMs), now, end, static_cast<std::uint8_t>(kind)};
    } else if (entry.end < end) {
        // A later end that runs already stays.
        entry.start = now;
        entry.end = end;
        entry.total = static_cast<std::uint32_t>(durationMs);
    }
    // Applied even when the entry above was kept. The maximum prevents a short global time from
    // cutting off a longer one that is running.
    m_fGlobalCoolEnd[kind] = std::max(m_fGlobalCoolEnd[kind], globalSeconds + now);
}

namespace {
// The bar's part of a started skill cool-down.
void ShowSkillCoolTime(QuickSlotDialog_cl* dialog, const TB_SKILL& row, float durationMs) {
    if (!dialog) return;
    const auto ms = static_cast<std::uint32_t>(durationMs);
    dialog->StartCoolTimeOfGroup(row.coolGroup, ms, 0);
    dialog->SetChainCoolTime();
    dialog->StartGlobalCoolTime(0, row.globalCoolTimeMs);
    // Type 18 is left out, and type 0 is included only with usageKind 1; the other types are all
    // added.
    if ((row.type != 0 && row.type != 18) || (row.type == 0 && row.usageKind == 1))
        dialog->AddPassive(static_cast<std::int32_t>(row.key), ms);
}
}  // namespace

// Shortens the row's duration by a percentage collected from the player, the deck bonus and
// extraPercent, then starts the group and mirrors it on the bar. The global time is not shortened.
void CMySkillList::StartCoolTime(const TB_SKILL* row, std::int32_t extraPercent, bool withoutDeckBonus) {
    if (!row || m_iFreeSkill || (row->coolTimeMs == 0 && row->globalCoolTimeMs == 0)) return;
    CoolTimeSource source = SourceOf(*row);
    const CMyPlayer* player = GetMyPlayer();
    float rate = player ? player->GetSkillCoolDownRate() + player->GetStatValue(kSkillCoolDownStat) : 0.0f;
    // bonus->rate is a fraction while rate counts percent points, hence the factor 100: a bonus of
    // 0.1 adds 10.
    if (!withoutDeckBonus && player)
        if (const TB_DECK_BONUS* bonus = player->GetUsingDeckBonus(); bonus && bonus->bonusKind == 1)
            rate += bonus->rate * 100.0f;
    rate += static_cast<float>(extraPercent);
    // Limits the sum before the class revision below scales it, so the order matters: a sum of 140
    // with a revision of 50 gives 50, not 70.
    rate = std::clamp(rate, 0.0f, 100.0f);
    if (row->kind == 1) rate = 0.0f;
    if (player)
        if (const TB_PVP_REVISE* revise = CTableManager::FindPVPRevise(static_cast<std::uint16_t>(player->GetClass())))
            rate = static_cast<float>(revise->coolTimePercent) * 0.01f * rate;
    // Example: rate 40 with a coolTimePercent of 50 becomes 20, and 10000 ms shrink to 8000. The
    // lower bound of 0 covers a revision that lifts the rate above 100.
    if (rate > 0.0f) source.durationMs = std::max(0.0f, source.durationMs - rate * 0.01f * source.durationMs);
    _StartCoolTimeOfKind(0, source.key, source.durationMs, source.globalSeconds);
    ShowSkillCoolTime(_QuickSlotDialog(), *row, source.durationMs);
}

// For a duration that is already final: no reduction is applied to ms, and only the global time
// and the group come from the row.
void CMySkillList::StartCoolTimeMs(const TB_SKILL* row, std::uint32_t ms) {
    if (!row || m_iFreeSkill || (ms == 0 && row->globalCoolTimeMs == 0)) return;
    const CoolTimeSource source = SourceOf(*row);
    _StartCoolTimeOfKind(0, source.key, static_cast<float>(ms), source.globalSeconds);
    ShowSkillCoolTime(_QuickSlotDialog(), *row, static_cast<float>(ms));
}

// Cards get the duration of their row without any of the reductions StartCoolTime applies.
void CMySkillList::StartCardCoolTime(const TB_AKASHIC_RECORDS* row) {
    if (!row || m_iFreeSkill) return;
    const CoolTimeSource source = SourceOf(*row);
    _StartCoolTimeOfKind(1, source.key, source.durationMs, source.globalSeconds);
    if (QuickSlotDialog_cl* dialog = _QuickSlotDialog()) {
        dialog->StartCoolTimeOfGroup(source.key, static_cast<std::uint32_t>(source.durationMs), 0);
        dialog->StartGlobalCoolTime(1, row->globalCoolTimeMs);
    }
}

// Has no test for m_iFreeSkill, so the entry is stored in that state too, although
// GetRemainCoolTime answers 0 until it is over.
void CMySkillList::StartGestureCoolTime(const TB_GESTURE* row) {
    if (!row) return;
    const CoolTimeSource source = SourceOf(*row);
    _StartCoolTimeOfKind(2, source.key, source.durationMs, source.globalSeconds);
    if (QuickSlotDialog_cl* dialog = _QuickSlotDialog()) {
        dialog->StartCoolTimeOfGroup(source.key, static_cast<std::uint32_t>(source.durationMs), 0);
        dialog->StartGlobalCoolTime(2, row->globalCoolTimeMs);
    }
}

// Only the stored times change; unlike the other kinds, nothing is sent to the quick-slot dialog
// here.
void CMySkillList::StartGroupCoolTime(const TB_ITEM* row) {
    if (!row) return;
    const CoolTimeSource source = SourceOf(*row);
    _StartCoolTimeOfKind(3, source.key, source.durationMs, source.globalSeconds);
}

void CMySkillList::StartGroupCoolTimeMs(std::uint32_t key, float ms) {
    // A duration of 0 or less starts nothing at all, not even the 1 s global time of items.
    if (ms <= 0.0f) return;
    _StartCoolTimeOfKind(3, key, ms, 1.0f);
}

void CMySkillList::UpdateChainSkillState(float percent) {
    if (!GetMyPlayer()) return;
    // The limits keep the new length between zero and twice the old one. NaN would pass both
    // comparisons, so isfinite has to catch it.
    if (!std::isfinite(percent) || percent < -100.0f || percent > 100.0f) {
        CDebugLog::ShowLog(1, "UpdateChainSkillState>> percent out of range; nothing changed");
        return;
    }
    QuickSlotDialog_cl* dialog = _QuickSlotDialog();
    const float now = Now();
    bool shown = false;
    for (auto& [kindAndKey, entry] : m_CoolTimes) {
        if (entry.kind != 0) continue;
        const std::uint32_t key = kindAndKey.second;
        const float total = static_cast<float>(entry.total);
        // A positive percent shortens: 8000 ms with 25 gives 6000, so an entry started at 100 now
        // ends at 106. The result replaces entry.total, and a further call with 25 starts from
        // 6000 and gives 4500.
        const float duration = std::max(0.0f, total - total * percent * 0.01f);
        entry.end = entry.start + duration * 0.001f;
        entry.total = static_cast<std::uint32_t>(duration);
        if (!dialog) continue;
        // An entry that is over by now is sent with a length of 1 ms. Otherwise the dialog gets
        // the new length and the time already elapsed since the start.
        if (entry.end < now)
            dialog->StartCoolTimeOfGroup(key, 1, 0);
        else
            dialog->StartCoolTimeOfGroup(key, entry.total, static_cast<std::uint32_t>((now - entry.start) * 1000.0f));
        shown = true;
    }
    if (shown) dialog->SetChainCoolTime();
}

// ---- Card charges -----------------------------------------------------------------

void CMySkillList::RebuildCardTimers() {
    // Timers are rebuilt from the equipped slots, so each charge count starts full again and time
    // already counted is lost.
    m_CardTimers.clear();
    for (const AkashicCardSlot& slot : m_CardSlots) {
        const TB_ITEM* item = CTableManager::FindItem(slot.cardItemId);
        if (!item) continue;
        if (const TB_AKASHIC_RECORDS* card = CTableManager::FindAkashicRecords(item->key)) AddCardTimer(card);
    }
}

void CMySkillList::AddCardTimer(const TB_AKASHIC_RECORDS* row) {
    // Cards without charges get no timer, which IsCardReady then reads as ready.
    if (!row || row->hasCharges == 0) return;
    CardChargeTimer timer;
    timer.mode = row->chargeMode;
    timer.maxCharges = timer.charges = row->charges;
    timer.interval = row->chargeIntervalMs * 0.001f;
    // An existing timer for the key is kept, so the same card in two slots shares one set of
    // charges.
    m_CardTimers.try_emplace(row->key, timer);
}

// With 3 charges and an interval of 5 s, mode 1 waits until the card is empty and then restores
// all 3 after 5 s. Mode 2 needs 15 s from empty, one charge at a time, and also counts while some
// charges are left.
void CMySkillList::UpdateCardTimers(float dt) {
    for (auto& [key, timer] : m_CardTimers) {
        if (timer.mode == kCardMode1 && timer.charges == 0) {
            timer.elapsed += dt;
            if (timer.elapsed >= timer.interval) {
                timer.elapsed = 0.0f;
                timer.charges = timer.maxCharges;
            }
        } else if (timer.mode == kCardMode2 && timer.charges < timer.maxCharges) {
            timer.elapsed += dt;
            if (timer.elapsed >= timer.interval) {
                // The time beyond the interval is dropped and a call adds one charge at most,
                // however large dt is.
                timer.elapsed = 0.0f;
                ++timer.charges;
            }
        }
    }
}

void CMySkillList::ConsumeCardCharge(std::uint32_t cardKey) {
    const auto it = m_CardTimers.find(cardKey);
    // The test for more than 0 stops the count at empty; a card without a timer is ignored.
    if (it != m_CardTimers.end() && it->second.charges > 0) --it->second.charges;
}

bool CMySkillList::IsCardReady(const TB_AKASHIC_RECORDS* row) const {
    if (!row) return false;
    const auto it = m_CardTimers.find(row->key);
    // No timer means the card has no charges to run out of, so it is ready. This says nothing
    // about its cool-down.
    return it == m_CardTimers.end() || it->second.charges != 0;
}

// Null for a card that is not equipped as well as for one without charges.
const CardChargeTimer* CMySkillList::FindCardTimer(std::uint32_t cardKey) const {
    const auto it = m_CardTimers.find(cardKey);
    return it == m_CardTimers.end() ? nullptr : &it->second;
}
