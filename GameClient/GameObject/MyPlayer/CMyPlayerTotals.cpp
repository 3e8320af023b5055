// The ability bonuses of the local player's gear for the status window: the
// mover's own entries, then the worn items' options, their enhancement
// steps, their brooches, the set bonuses and the two equipped titles, merged
// by option kind (kinds 2 and 3 summed into one value, 4 left out, others
// one value per source).
#include <map>

#include "GameObject/MyPlayer/CMyPlayer.h"
#include <cstdint>
#include <string>
#include "Table/Rows/ItemRules.h"
#include "GameObject/MyPlayer/MyPlayerNeighbours.h"
#include "GameObject/MyPlayer/MyPlayerWindows.h"
#include "GameObject/Player/PlayerNeighbours.h"
#include "Manager/CMyBroachManager.h"
#include "Table/CTableManager.h"
#include "Table/Rows/TB_DECK_BONUS.h"
#include "Table/Rows/TB_DIVERGENCE.h"
#include "Table/Rows/TB_ITEM.h"
#include "Table/Rows/TB_ITEM_MODEL.h"
#include "Table/Rows/TB_ITEM_SETITEM.h"
#include "Table/Rows/TB_OPTION_STRING.h"
#include "Table/Rows/TB_REINFORCE_OPTION.h"
#include "Table/Rows/TB_SKILL.h"
#include "Table/Rows/TB_SKILL_OPTION.h"
#include "Table/Rows/TB_TITLE_INFO.h"
#include "Table/Rows/TB_WIN_POSE.h"

namespace {

// Compared with statLineKind of the option's text row, unlike kEnhancementKind, which is compared
// with the kind of a reinforce step.
constexpr int kSkippedKind = 4;
constexpr int kEnhancementKind = 2;
constexpr std::uint32_t kSlotEmpty = 2;

// The row is looked up by the low 16 bits of the id, but the list is keyed by the whole id, so two
// ids that differ only in the high bits share a row and keep separate lists. An id without a row
// adds nothing.
void Merge(CMoverEx::ItemStatEffects& out, std::uint32_t optionId, float value) {
    const TB_OPTION_STRING* row = CTableManager::FindOptionString(static_cast<std::uint16_t>(optionId & 0xFFFFu));
    if (!row) return;
    const int kind = row->statLineKind;
    if (kind == kSkippedKind) return;
    // Indexing creates the list, so it comes after the checks above; a dropped option leaves no
    // empty entry behind.
    std::vector<float>& values = out[static_cast<int>(optionId)];
    // The first value is pushed for every kind. Values 3 then 5 end as the single value 8 for kind
    // 2, but as 3 and 5 for kind 1.
    if ((kind == 2 || kind == 3) && !values.empty())
        values.front() += value;
    else
        values.push_back(value);
}

}  // namespace

void CMyPlayer::CollectItemSetEffects(ItemStatEffects& out) {
    CMoverEx::CollectItemSetEffects(out);
    // Without the in-game panel the result holds the mover's own entries alone.
    if (!MyPlayerWorld().HasInGamePanel()) return;
    IMyPlayerWindows& windows = MyPlayerWindows();
    std::vector<IMyPlayerWindows::EquipSlot> lists[2];
    if (!windows.GetEquipmentSlotList(0, lists[0])) return;
    windows.GetEquipmentSlotList(1, lists[1]);

    // Pieces per set id, counted over both lists together, so a set split between them still adds
    // up.
    std::map<std::uint32_t, int> worn;
    for (const auto& list : lists)
        for (const IMyPlayerWindows::EquipSlot& slot : list) {
            // The negative id is rejected here because the lookup below casts it to unsigned.
            if ((slot.flags & kSlotEmpty) || slot.itemId < 0 || !slot.hasItem) continue;
            const TB_ITEM* row = CTableManager::FindItem(static_cast<std::uint32_t>(slot.itemId));
            if (!row) continue;
            if (const std::uint32_t set = row->setItemId; set != 0) ++worn[set];
            for (int i = 0; i < 5; ++i)
                if ((row->optionKind[i] != 0))
                    Merge(out, row->optionId[i], static_cast<float>(row->optionValue[i]));
            if (const TB_REINFORCE_OPTION* reinforce =
                    CTableManager::FindReinforceOption(row->reinforceOptionId))
                for (int step = 0; step < 5; ++step) {
                    const QmReinforceStep s = QmReinforceStepOf(*reinforce, step);
                    // Steps add up instead of replacing each other: at enhancement 7, steps of
                    // levels 3 and 6 both count and one of level 9 does not.
                    if (s.level <= slot.enhancement && s.kind == kEnhancementKind)
                        Merge(out, s.option, static_cast<float>(s.value));
                }
            CMyBroachManager::OptionLists brooches;
            // The slot names its broach by serial: low word, then high word.
            const auto broachSerial = static_cast<std::int64_t>(
                (static_cast<std::uint64_t>(slot.brooch[1]) << 32) | static_cast<std::uint32_t>(slot.brooch[0]));
            // Words 5 (low) and 1 (high) give serial 4294967301. The lists are new for each slot,
            // so no brooch option is carried to the next item.
            CMyBroachManager::GetInstance().CollectOptions(broachSerial, brooches);
            for (const auto& [option, values] : brooches)
                for (const float value : values) Merge(out, option, value);
        }

    // Runs after both lists are read, since the effects reached depend on the final piece count.
    for (const auto& [set, pieces] : worn) {
        const TB_ITEM_SETITEM* row = CTableManager::FindItemSetItem(set);
        if (!row) continue;
        QmForEachReachedSetEffect(*row, pieces, [&out](const QmSetItemEffect& effect) {
            Merge(out, effect.stat, effect.value);
        });
    }

    // The player's own titles are the starting values; the title window, when there is one, may
    // replace them.
    int titles[2] = {GetTitle(0), GetTitle(1)};
    if (IPlayerPanels* panels = GetPlayerNeighbours().panels; panels && panels->HasTitleWindow())
        panels->GetMyTitles(titles[0], titles[1]);
    for (const int title : titles) {
        const TB_TITLE_INFO* row = title > 0 ? CTableManager::FindTitleInfo(static_cast<std::uint32_t>(title)) : nullptr;
        if (!row) continue;
        for (int i = 0; i < 5; ++i)
            if (row->optionKind[i] != 0) Merge(out, row->optionId[i], row->optionValue[i]);
    }
}
