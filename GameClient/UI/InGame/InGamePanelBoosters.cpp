// The in-game panel's booster icons on its "BoosterEffectBuff" value.
#include <algorithm>
#include <string>

#include "Manager/CBoosterEffectManager.h"
#include "Table/CTableManager.h"
#include "Table/Rows/TB_BOOSTER.h"
#include "Table/Rows/TB_BOOSTER_SCRIPT.h"
#include "UI/InGame/InGamePanel_cl.h"
#include "UI/Framework/UIManager.h"
#include "UI/Framework/UIText.h"

namespace {

// The text is chosen by the largest unit that is at least one, and it shows that unit alone.
constexpr std::uint32_t kTextBoosterHours = 28194;
constexpr std::uint32_t kTextBoosterMinutes = 28195;
constexpr std::uint32_t kTextBoosterSeconds = 38000;

}  // namespace

bool InGamePanel_cl::IsSpecialbuffLoaded() const { return GetMovieValue(kBoosterValue).GetPtr() != nullptr; }

// Both table rows must exist, or neither icon nor text changes. An icon with the same id is
// deleted before the new one is added, so adding a running booster again does not double it. The
// text step runs even without the movie value, because it also stores the shown number in the
// state.
void InGamePanel_cl::AddSpecialbuff(BoosterState* state) {
    if (!state) return;
    const TB_BOOSTER* row = CTableManager::FindBooster(state->nBoosterId);
    const TB_BOOSTER_SCRIPT* script = row ? CTableManager::FindBoosterScript(row->scriptId) : nullptr;
    if (!script) return;
    if (IsSpecialbuffLoaded()) {
        DeleteSpecialbuff(state->nBoosterId);
        const std::string icon = UIManager::WideToString(script->markedText.c_str()) + ".png";
        InvokeMovieValue(kBoosterValue, "AddSpecialbuff", {icon.c_str(), static_cast<double>(state->nBoosterId)});
    }
    SetSpecialbuffText(state);
}

void InGamePanel_cl::SetSpecialbuffText(BoosterState* state) {
    if (!state) return;
    std::wstring text;
    // For example, 7325 seconds give 2 hours and show 2 with the hours text; 3599 show 59 minutes;
    // 45 show 45 seconds. At zero or below the text stays empty and is still sent, which clears
    // the label, while nShownValue keeps its last number.
    const std::int64_t remain = state->m_nRemainSeconds;
    if (remain > 0) {
        const std::int64_t hours = remain / 3600;
        const std::int64_t minutes = (remain % 3600) / 60;
        const std::int64_t seconds = (remain % 3600) % 60;
        std::uint32_t textId = kTextBoosterMinutes;
        std::int64_t shown = minutes;
        if (hours >= 1) {
            textId = kTextBoosterHours;
            shown = hours;
        } else if (minutes < 1) {
            textId = kTextBoosterSeconds;
            shown = seconds;
        }
        if (shown > 0) {
            // Only the stored number is capped to 32 bits; the text is made from the full value.
            state->nShownValue = static_cast<std::int32_t>(std::min<std::int64_t>(shown, 0x7FFFFFFF));
            const std::wstring number = std::to_wstring(shown);
            text = FormatUITextW(textId, {number.c_str()});
        }
    }
    if (IsSpecialbuffLoaded())
        InvokeMovieValue(kBoosterValue, "SetSpecialbuffText", {static_cast<double>(state->nBoosterId), text});
}

void InGamePanel_cl::DeleteSpecialbuff(std::uint16_t id) {
    if (IsSpecialbuffLoaded()) InvokeMovieValue(kBoosterValue, "DeleteSpecialbuff", {static_cast<double>(id)});
}
