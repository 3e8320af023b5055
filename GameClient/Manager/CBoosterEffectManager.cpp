// The active boosters: their states, countdown, icons and effect sums.
#include "Manager/CBoosterEffectManager.h"

#include <algorithm>
#include <limits>

#include "Engine/IVTimer.h"
#include "Engine/Vision.h"
#include "Network/Records/MissionRecords.h"
#include "Network/ServerNumbers.h"
#include "System/CGameServerTimeManager.h"
#include "Table/CTableManager.h"
#include "Table/Rows/TB_BOOSTER.h"
#include "UI/Dialog/Shop/ExchangeDialog_cl.h"
#include "UI/InGame/InGamePanel_cl.h"
#include "UI/Framework/ToolTip_cl.h"
#include "UI/Framework/UIPanelLookup.h"

namespace {

// Whether a booster counts down, by its row's count rule and the message's
// mode (0: any mode). Rules not listed leave the flag as it is.
struct BoosterCountRule {
    std::uint8_t rule;
    std::uint8_t mode;
};
// A row with rule 2 counts down after a message of mode 2 and stops after one of mode 1. Rows with
// rule 3 or 4 count whatever the mode.
constexpr BoosterCountRule kBoosterCountRules[] = {{1, 1}, {2, 2}, {3, 0}, {4, 0}};

constexpr int kBoosterSlots = 8;
constexpr int kMarketEffectTypes[] = {14, 15, 16};

// Engine time in seconds. Without a timer it reads 0, which is never a whole second past a stored
// tick, so no booster loses time.
float BoosterNow() {
    const IVTimer* timer = Vision::GetTimer();
    return timer ? timer->GetTime() : 0.0f;
}

std::uint8_t BoosterEffectType(const TB_BOOSTER& row, int slot) {
    // The slot is used as an index without a check and must be 0 to 7; callers loop up to
    // kBoosterSlots.
    const std::uint8_t types[kBoosterSlots] = {row.effectTypes[0], row.effectTypes[1], row.effectTypes[2], row.effectTypes[3], row.effectTypes[4], row.effectTypes[5], row.effectTypes[6], row.effectTypes[7]};
    return types[slot];
}

float BoosterEffectValue(const TB_BOOSTER& row, int slot) {
    const float values[kBoosterSlots] = {row.effectValues[0], row.effectValues[1], row.effectValues[2], row.effectValues[3], row.effectValues[4], row.effectValues[5], row.effectValues[6], row.effectValues[7]};
    return values[slot];
}

bool BoosterRowHasType(const TB_BOOSTER* row, int type) {
    if (!row) return false;
    for (int slot = 0; slot < kBoosterSlots; ++slot)
        if (BoosterEffectType(*row, slot) == type) return true;
    return false;
}

bool BoosterHasMarketEffect(std::uint16_t id) {
    const TB_BOOSTER* row = CTableManager::FindBooster(id);
    return std::any_of(std::begin(kMarketEffectTypes), std::end(kMarketEffectTypes),
                       [row](int type) { return BoosterRowHasType(row, type); });
}

bool BoosterDisplayAvailable(const InGamePanel_cl* panel) { return panel && panel->IsSpecialbuffLoaded(); }

}  // namespace

CBoosterEffectManager::~CBoosterEffectManager() = default;

// 7384 seconds are 2 h 3 min 4 s and give 2, 184 seconds give 3 and 59 seconds give 59. The unit
// is not returned, so 2 can stand for hours, minutes or seconds. The hours are capped so that the
// narrowing cast cannot overflow.
std::int32_t CBoosterEffectManager::ShownValueOf(std::int64_t remain) {
    if (remain <= 0) return 0;
    const std::int64_t hours = remain / 3600;
    const std::int64_t minutes = (remain % 3600) / 60;
    const std::int64_t seconds = remain % 60;
    if (hours > 0) return static_cast<std::int32_t>(std::min<std::int64_t>(hours, 0x7FFFFFFF));
    if (minutes > 0) return static_cast<std::int32_t>(minutes);
    return static_cast<std::int32_t>(seconds);
}

// The caller must have set the id and the remaining seconds first, since both are read here. When
// the row is missing or its rule is not listed, a known booster goes on counting or resting as
// before.
void CBoosterEffectManager::_ApplyCountRule(BoosterState& state, std::uint8_t mode) {
    if (const TB_BOOSTER* row = CTableManager::FindBooster(state.nBoosterId)) {
        for (const BoosterCountRule& rule : kBoosterCountRules)
            if (rule.rule == row->countingRule) state.bCounting = rule.mode == 0 || rule.mode == mode;
    }
    // The tick starts anew with each message, so the first second comes off one full second after
    // it arrives.
    state.m_fLastTick = state.bCounting ? BoosterNow() : 0.0f;
    // After a walk in which nothing was left counting, the threshold is the largest float. Without
    // lowering it here, UpdateBoosters would return early and a newly added booster would never
    // step.
    if (state.bCounting) m_fEarliestStep = std::min(m_fEarliestStep, state.m_fLastTick + 1.0f);
    if (state.m_nRemainSeconds > 0) state.nShownValue = ShownValueOf(state.m_nRemainSeconds);
}

// Works from the id and its table row, not from the state, so RemoveBooster can call it after the
// state has been freed.
void CBoosterEffectManager::_RefreshMarket(std::uint16_t id, bool dependentValues) const {
    InGamePanel_cl* panel = GetInGamePanel();
    auto* market = panel ? panel->GetDialogAs<ExchangeDialog_cl>(ExchangeDialog_cl::kWindowIndex) : nullptr;
    if (!market || !market->IsOpen() || market->GetMode() != kMarketBoosterMode || !BoosterHasMarketEffect(id))
        return;
    market->RefreshVIPInfo();
    // The listing limit shown by the slot counter depends on effect 14.
    if (dependentValues) market->RefreshOwnSlotCount();
}

void CBoosterEffectManager::AddOrUpdateBooster(const STBoosterEntry* record, std::uint8_t mode) {
    if (!record) return;
    InGamePanel_cl* panel = GetInGamePanel();
    const bool displayOk = BoosterDisplayAvailable(panel);
    auto found = m_mapBoosters.find(record->boosterId);
    BoosterState* state = nullptr;
    const std::int64_t remain = ServerNumbers::SignedAmount(record->boosterTime);
    if (found == m_mapBoosters.end()) {
        auto created = std::make_unique<BoosterState>();
        created->nBoosterId = record->boosterId;
        created->m_nRemainSeconds = remain;
        created->bIconShown = displayOk;
        // Applied before the panel is told, because it works out the number the icon shows.
        _ApplyCountRule(*created, mode);
        // The plain pointer is taken before ownership moves into the map. It stays good because
        // the map stores the owning pointer and the state itself does not move.
        state = created.get();
        m_mapBoosters.emplace(record->boosterId, std::move(created));
        if (displayOk) panel->AddSpecialbuff(state);
    } else {
        state = found->second.get();
        state->m_nRemainSeconds = remain;
        state->bIconShown = displayOk;
        _ApplyCountRule(*state, mode);
        if (displayOk) panel->SetSpecialbuffText(state);
    }
    _RefreshMarket(record->boosterId, false);
}

void CBoosterEffectManager::RemoveBooster(std::uint16_t id) {
    auto found = m_mapBoosters.find(id);
    if (found == m_mapBoosters.end()) return;
    InGamePanel_cl* panel = GetInGamePanel();
    // The panel was given the state's address when the icon was added, so the icon goes before the
    // state is freed.
    if (panel) panel->DeleteSpecialbuff(id);
    m_mapBoosters.erase(found);
    if (!panel) return;
    if (auto* tooltip = panel->GetDialogAs<ToolTip_cl>(ToolTip_cl::kWindowIndex);
        tooltip && tooltip->GetState() == ToolTip_cl::eTooltipState_Booster)
        tooltip->RemoveTooltip(false);
    _RefreshMarket(id, true);
}

void CBoosterEffectManager::RemoveAllBoosters() {
    if (InGamePanel_cl* panel = GetInGamePanel())
        for (const auto& [id, state] : m_mapBoosters) panel->DeleteSpecialbuff(id);
    m_mapBoosters.clear();
}

void CBoosterEffectManager::Release() { m_mapBoosters.clear(); }

const BoosterState* CBoosterEffectManager::FindBooster(std::uint16_t id) const {
    auto found = m_mapBoosters.find(id);
    return found == m_mapBoosters.end() ? nullptr : found->second.get();
}

bool CBoosterEffectManager::HasBoosterOfGroup(std::uint16_t group) const {
    for (const auto& [id, state] : m_mapBoosters)
        if (const TB_BOOSTER* row = CTableManager::FindBooster(id); row && row->group == group) return true;
    return false;
}

// If boosters 3 and 7 list a type with values 10 and 5, the answer is 15. For type 15 it is 10,
// because the map is walked by rising id and each row by rising slot. The separate found flag
// tells a real sum of 0 from no match.
bool CBoosterEffectManager::GetEffectValue(int type, float* out) const {
    float sum = 0.0f;
    bool found = false;
    for (const auto& [id, state] : m_mapBoosters) {
        const TB_BOOSTER* row = CTableManager::FindBooster(id);
        if (!row) continue;
        for (int slot = 0; slot < kBoosterSlots; ++slot) {
            if (BoosterEffectType(*row, slot) != type) continue;
            if (!found) {
                sum = BoosterEffectValue(*row, slot);
                found = true;
            } else if (type != kFirstOnlyEffect) {
                sum += BoosterEffectValue(*row, slot);
            }
        }
    }
    if (out) *out = sum;
    return found;
}

bool CBoosterEffectManager::HasEffectType(std::uint16_t boosterId, int type) const {
    return BoosterRowHasType(CTableManager::FindBooster(boosterId), type);
}

void CBoosterEffectManager::CollectBoostersWithEffect(int type, std::vector<std::uint16_t>* out) const {
    // The vector is not cleared, so calls for several types can build one list; ids that were in
    // it before the call are not added again.
    if (!out) return;
    for (const auto& [id, state] : m_mapBoosters)
        if (HasEffectType(id, type) && std::find(out->begin(), out->end(), id) == out->end()) out->push_back(id);
}

void CBoosterEffectManager::ShowMissingIcons() {
    InGamePanel_cl* panel = GetInGamePanel();
    if (!BoosterDisplayAvailable(panel)) return;
    for (const auto& [id, state] : m_mapBoosters)
        if (!state->bIconShown) panel->AddSpecialbuff(state.get());
}

void CBoosterEffectManager::UpdateBoosters() {
    // While the server clock is not set, the ticks stay where they are. The seconds that passed
    // meanwhile come off together at the first walk afterwards.
    if (!CGameServerTimeManager::GetInstance().IsValid() || m_mapBoosters.empty()) return;
    const float now = BoosterNow();
    if (now < m_fEarliestStep) return;  // no whole second for any booster yet
    float earliest = std::numeric_limits<float>::max();
    InGamePanel_cl* panel = nullptr;
    bool panelLooked = false;
    m_vecExpired.clear();
    for (const auto& [id, state] : m_mapBoosters) {
        if (!state->bCounting) continue;
        const float elapsed = now - state->m_fLastTick;
        if (elapsed < 1.0f) {
            earliest = std::min(earliest, state->m_fLastTick + 1.0f);
            continue;
        }
        const auto whole = static_cast<std::int64_t>(elapsed);
        state->m_nRemainSeconds -= whole;
        // With a last tick of 100.0 and a time of 102.5, two seconds come off and the tick becomes
        // 102.0, not 102.5. The next step is then due at 103.0, and the half second is not lost.
        state->m_fLastTick = now - (elapsed - static_cast<float>(whole));
        if (state->m_nRemainSeconds <= 0) {
            // An expired booster adds nothing to the next step time, as it is removed below.
            m_vecExpired.push_back(id);
            continue;
        }
        earliest = std::min(earliest, state->m_fLastTick + 1.0f);
        if (ShownValueOf(state->m_nRemainSeconds) == state->nShownValue) continue;
        // The panel is looked up at most once per walk, and only when a number on an icon has
        // changed.
        if (!panelLooked) {
            panel = GetInGamePanel();
            panelLooked = true;
        }
        if (BoosterDisplayAvailable(panel)) panel->SetSpecialbuffText(state.get());
    }
    // If no booster is left counting, this stores the largest float, which stops the walk until
    // _ApplyCountRule lowers it.
    m_fEarliestStep = earliest;
    // The map is not changed during the walk.
    for (const std::uint16_t id : m_vecExpired) RemoveBooster(id);
}
