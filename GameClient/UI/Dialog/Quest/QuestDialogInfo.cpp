// The quest journal's information pane: the selected quest in progress
// (place in the story, heading, body, rewards, objectives and their place)
// or the selected completed story quest, and the reward tooltips.
#include <string>

#include "GameObject/MyPlayer/LocalPlayer.h"
#include "GameObject/Registry/CObjectMng.h"
#include "GamePlugin/CDebugLog.h"
#include "Manager/CQuestMgr.h"
#include "Table/CTableManager.h"
#include "Table/Rows/TB_DISTRICT.h"
#include "Table/Rows/TB_HELPER.h"
#include "Table/Rows/TB_ITEM.h"
#include "Table/Rows/TB_ITEM_SCRIPT.h"
#include "Table/Rows/TB_MAZE_INFO.h"
#include "Table/Rows/TB_QUEST_CHAPTER.h"
#include "Table/Rows/TB_QUEST_EPISODE.h"
#include "Table/Rows/TB_QUEST_REWARD.h"
#include "Table/Rows/TB_QUEST_SCRIPT.h"
#include "Table/Rows/TB_QUEST_SEASON.h"
#include "Table/Rows/TB_TITLE_REWARD.h"
#include "Table/Rows/TB_TITLE_STRING.h"
#include "Table/Rows/TB_UI_STRING.h"
#include "UI/Dialog/Quest/QuestDialog_cl.h"
#include "UI/Framework/ToolTip_cl.h"
#include "UI/Framework/UIManager.h"
#include "UI/Framework/UIText.h"
#include "UiMovie/ScaleformMovie.h"

namespace {

// The reward kinds that _AppendRewardItems handles. With 1 the ids of the episode row are item
// ids; with 2 each id names a quest-reward row that holds one item per class. Any other kind adds
// nothing.
constexpr std::uint8_t kJournalRewardItems = 1;
constexpr std::uint8_t kJournalRewardByClass = 2;
// Classes run from 1 to 9 and index the per-class arrays as class - 1, so a class is checked
// against this bound before it is used as an index.
constexpr int kJournalClasses = 9;

// The result is a reference, so a missing row needs a string that outlives the call; the static
// empty one serves for that. SetQuestContents relies on this when it keeps the title by reference.
const std::wstring& JournalScriptText(std::uint32_t scriptId, int n) {
    static const std::wstring kEmpty;
    const TB_QUEST_SCRIPT* row = CTableManager::FindQuestScript(scriptId);
    return row ? QuestScript::TextAt(*row, n) : kEmpty;
}

std::wstring JournalUIText(std::uint32_t id) {
    const TB_UI_STRING* row = CTableManager::FindUIString(id);
    return row ? row->text : std::wstring();
}

// The local player's character class; 0 without a local player.
int JournalPlayerClass() {
    // The class is read only when a local player exists. The 0 returned otherwise lies outside 1
    // to 9, so the range checks of the callers reject it.
    const bool me = LocalPlayer::Exists();
    return me ? LocalPlayer::GetClass() : 0;
}

// The season and chapter titles of an episode (empty where a row is
// missing).
void JournalStoryTitles(const TB_QUEST_EPISODE& row, std::wstring& season, std::wstring& chapter) {
    // Cleared first so that no titles are left from an earlier use of the strings. The season is
    // reached only through the chapter row: without the chapter both stay empty, without the
    // season row only the season does.
    season.clear();
    chapter.clear();
    const TB_QUEST_CHAPTER* chapterRow = CTableManager::FindQuestChapter(row.chapterId);
    if (!chapterRow) return;
    chapter = JournalScriptText(chapterRow->titleTextId, 1);
    if (const TB_QUEST_SEASON* seasonRow = CTableManager::FindQuestSeason(chapterRow->seasonId))
        season = JournalScriptText(seasonRow->titleTextId, 1);
}

// A title reward's name: the class's title of its tb_Title_Reward row, or
// the id itself as a title id without that row or a local player.
std::wstring JournalTitleName(std::uint32_t rewardId) {
    // Starts as the reward id and is replaced only when the row exists and the class is in range.
    // A class 3 player gets classTitleId[2]; class 0 keeps the id as it came.
    std::uint32_t titleId = rewardId;
    const int playerClass = JournalPlayerClass();
    if (const TB_TITLE_REWARD* reward = CTableManager::FindTitleReward(rewardId);
        reward && playerClass >= 1 && playerClass <= kJournalClasses)
        titleId = reward->classTitleId[static_cast<std::size_t>(playerClass - 1)];
    const TB_TITLE_STRING* name = CTableManager::FindTitleString(titleId);
    return name ? name->name : std::wstring();
}

// The names of a district and of the first maze (in key order) whose map
// number is the area number; empty when nothing is found.
void JournalPlaceNames(std::uint16_t district, std::uint16_t area, std::wstring& districtName, std::wstring& areaName) {
    // The two names are looked up independently, so an unknown district can still come with a
    // known area and the other way round.
    districtName.clear();
    areaName.clear();
    if (const TB_DISTRICT* row = CTableManager::FindDistrict(district)) districtName = JournalUIText(row->nameTextId);
    // A walk over the whole table that ends at the first match. A match whose text row is missing
    // also ends it, which leaves the area name empty.
    for (const TB_MAZE_INFO& maze : CTableManager::GetTable<TB_MAZE_INFO>()) {
        if (maze.requiredPoints != area) continue;
        areaName = JournalUIText(maze.nameTextId);
        break;
    }
}

}  // namespace

// The four parallel arrays of "SetRewardItem" and "SetSelectRewardItem".
struct QuestDialog_cl::RewardArrays {
    // Parallel arrays: index i in all four describes the same reward slot. Entries go in through
    // Push, which appends to each array once and so keeps their lengths equal.
    Scaleform::GFx::Value icons, masks, counts, ids;
    explicit RewardArrays(Scaleform::GFx::Movie& movie) {
        movie.CreateArray(&icons);
        movie.CreateArray(&masks);
        movie.CreateArray(&counts);
        movie.CreateArray(&ids);
    }
    void Push(const Scaleform::GFx::Value& icon, const Scaleform::GFx::Value& mask, std::uint32_t count, std::uint32_t id) {
        icons.PushBack(icon);
        masks.PushBack(mask);
        counts.PushBack(Scaleform::GFx::Value(count));
        ids.PushBack(Scaleform::GFx::Value(id));
    }
};

// ---- A quest in progress --------------------------------------------------------------

void QuestDialog_cl::_SetProcessQuestInfo(std::uint32_t episodeId) {
    // An id the quest manager does not return is logged and leaves the pane as it was, because the
    // return comes before the reset.
    const QuestEpisodeState* episode = CQuestMgr::GetInstance().FindCompleteEpisode(episodeId);
    if (!episode) {
        CDebugLog::ShowLog(0, "RenewalQuestDialog_cl::_SetProcessQuestInfo => pEpisodeInfo is NULL!!!");
        return;
    }
    // The reset has to come before the fill calls: the objectives below are appended one call at a
    // time, not sent as a whole list.
    InvokeRoot("QuestContentsReset");
    // Without a table row the heading and the rewards are left out, but the objectives still
    // follow, since they are built from the condition states.
    if (episode->row) {
        SetQuestContents(*episode->row);
        SetRewardContent(*episode->row);
        SetRewardItem(*episode->row);
        SetSelectRewardItem(*episode->row);
    }
    // Finished objectives go first, then the one to do now, so the order of these two calls is the
    // order in which the movie receives them.
    AddCompletedConditions(*episode);
    SetProgressCondition(*episode);
}

// The movie receives the kind plus one, so a story quest of kind 0 arrives as 1. The heading is
// built from script text 1 and the body is script text 3.
void QuestDialog_cl::SetQuestContents(const TB_QUEST_EPISODE& row) {
    std::wstring season, chapter;
    JournalStoryTitles(row, season, chapter);
    const std::uint32_t script = row.scriptTextId;
    const std::wstring& title = JournalScriptText(script, 1);
    std::wstring heading = title;
    const int level = row.minLevel;
    // The heading stays the bare title when the minimum level is 0 or the format row is missing.
    // Otherwise the format gets the title as its first argument and the level as its second.
    if (level != 0)
        if (const TB_UI_STRING* format = CTableManager::FindUIString(kTextLevelHeading)) {
            const std::wstring levelText = std::to_wstring(level);
            heading = FormatTextW(format->text, {title.c_str(), levelText.c_str()});
        }
    InvokeRoot("SetQuestContents",
               {row.kind + 1, season, chapter, heading, JournalScriptText(script, 3)});
    // Only the value 1 takes the give-up button away; 0 and every other value show it.
    if (static_cast<std::uint8_t>(row.giveUpLock) == 1)
        InvokeRoot("QuestGiveupButtonVisible", {false});
    else
        InvokeRoot("QuestGiveupButtonVisible", {1});
}

// The call has six values for every quest: a title id that is not found gives an empty name, so
// the positions of the arguments do not shift.
void QuestDialog_cl::SetRewardContent(const TB_QUEST_EPISODE& row) {
    const auto& titles = row.titleRewards;
    InvokeRoot("SetRewardContent", {row.rewardExp, row.rewardGold, row.rewardAmount3, row.rewardAmount4, JournalTitleName(titles[0]),
                                    JournalTitleName(titles[1])});
}

// Shared by the fixed and the choice rewards. A slot that leads to no item is skipped, not padded,
// so the arrays can end up shorter than five: with ids 10, 0, 12, 0, 0 and items for 10 and 12,
// two entries are pushed and 12 becomes the second.
void QuestDialog_cl::_AppendRewardItems(Scaleform::GFx::Movie&, RewardArrays& arrays, std::uint8_t kind,
                                        const std::uint32_t (&ids)[5], const std::uint32_t (&counts)[5]) const {
    if (kind != kJournalRewardItems && kind != kJournalRewardByClass) return;
    const int playerClass = JournalPlayerClass();
    // The per-class kind needs a valid class, because class - 1 is used as an index below. Plain
    // item rewards do not, so they are still listed without a local player.
    if (kind == kJournalRewardByClass && (playerClass < 1 || playerClass > kJournalClasses)) return;
    for (std::size_t i = 0; i < 5; ++i) {
        std::uint32_t itemId = ids[i];
        if (kind == kJournalRewardByClass) {
            // Quest-reward rows are looked up by a 16-bit key, so only the low half of the id
            // counts: 65541 (0x10005) finds row 5.
            const TB_QUEST_REWARD* reward = CTableManager::FindQuestReward(static_cast<std::uint16_t>(ids[i] & 0xFFFFu));
            if (!reward) continue;
            itemId = reward->classItemId[static_cast<std::size_t>(playerClass - 1)];
        }
        // 0 marks an empty slot and is not looked up. An id without an item row is skipped in the
        // same way.
        const TB_ITEM* item = itemId != 0 ? CTableManager::FindItem(itemId) : nullptr;
        if (!item) continue;
        const TB_ITEM_SCRIPT* script = CTableManager::FindItemScript(item->scriptId);
        // The count comes from the slot, while the id is the key of the item finally chosen, after
        // the class lookup; the tooltip handlers look items up by such an id. A missing script row
        // only leaves the icon unset, and the entry is still pushed so that the arrays stay
        // aligned.
        arrays.Push(script ? Scaleform::GFx::Value(script->iconName) : Scaleform::GFx::Value(),
                    Scaleform::GFx::Value(UIManager::GetSlotMaskIconPathW(item->grade)), counts[i],
                    item->key);
    }
}

// The fixed rewards: the helper, if there is one, takes the first place and the items follow. The
// arrays are created by the movie, so nothing can be built or sent before it is bound.
void QuestDialog_cl::SetRewardItem(const TB_QUEST_EPISODE& row) {
    Scaleform::GFx::Movie* movie = _Movie();
    if (!movie || !GetRootValue()) return;
    RewardArrays arrays(*movie);
    // The helper shares the arrays with the items, with an empty mask, a count of 1 and its helper
    // id in the id array. The id alone therefore does not tell a helper from an item, which
    // onQuestDlgRewardSlotOver has to sort out.
    if (const std::uint32_t helperId = row.helperRewardId; helperId != 0) {
        const TB_HELPER* helper = CTableManager::FindHelper(helperId);
        arrays.Push(helper ? Scaleform::GFx::Value(helper->iconName) : Scaleform::GFx::Value(), Scaleform::GFx::Value(""), 1,
                    helperId);
    }
    // Copied into local arrays because _AppendRewardItems takes references to arrays of exactly
    // five 32-bit values.
    const std::uint32_t ids[5] = {row.fixedRewardIds[0], row.fixedRewardIds[1], row.fixedRewardIds[2], row.fixedRewardIds[3], row.fixedRewardIds[4]};
    const std::uint32_t counts[5] = {row.fixedRewardCounts[0], row.fixedRewardCounts[1], row.fixedRewardCounts[2], row.fixedRewardCounts[3], row.fixedRewardCounts[4]};
    _AppendRewardItems(*movie, arrays, row.fixedRewardKind, ids, counts);
    // Sent even when nothing was pushed, so a quest without fixed rewards sends four empty arrays.
    InvokeRoot("SetRewardItem", {arrays.icons, arrays.masks, arrays.counts, arrays.ids});
}

// Works like SetRewardItem on the choice rewards, but adds no helper. These slots hold items only,
// so their hover handler looks at the item table alone.
void QuestDialog_cl::SetSelectRewardItem(const TB_QUEST_EPISODE& row) {
    Scaleform::GFx::Movie* movie = _Movie();
    if (!movie || !GetRootValue()) return;
    RewardArrays arrays(*movie);
    const std::uint32_t ids[5] = {row.choiceRewardIds[0], row.choiceRewardIds[1], row.choiceRewardIds[2], row.choiceRewardIds[3], row.choiceRewardIds[4]};
    const std::uint32_t counts[5] = {row.choiceRewardCounts[0], row.choiceRewardCounts[1], row.choiceRewardCounts[2], row.choiceRewardCounts[3], row.choiceRewardCounts[4]};
    _AppendRewardItems(*movie, arrays, row.choiceRewardKind, ids, counts);
    InvokeRoot("SetSelectRewardItem", {arrays.icons, arrays.masks, arrays.counts, arrays.ids});
}

void QuestDialog_cl::AddCompletedConditions(const QuestEpisodeState& episode) {
    const CQuestMgr& quests = CQuestMgr::GetInstance();
    const std::wstring fulfilled = JournalUIText(kTextFulfilled);
    // The clamp keeps the loop inside the conditions array even if the stored count is larger than
    // the array.
    const std::uint32_t count = std::min<std::uint32_t>(episode.conditionCount, QuestEpisodeState::kMaxConditions);
    for (std::uint32_t i = 0; i < count; ++i) {
        // A slot within the count may still hold no condition, so the pointer is tested before its
        // state is read.
        const QuestConditionState* condition = episode.conditions[i].get();
        if (!condition || condition->state != QuestConditionState::kDone) continue;
        // The objective is taken whole, however long.
        std::wstring text;
        quests.GetEpisodeText(*condition, text);
        InvokeRoot("AddCondition", {text + fulfilled});
    }
}

// Sends at most one objective. A ready quest shows where to report; otherwise it is the first
// unfinished condition in array order that is not waiting for another. With A done, B depending on
// A and C depending on B, B is sent and C is not reached.
void QuestDialog_cl::SetProgressCondition(const QuestEpisodeState& episode) {
    std::wstring districtName, areaName;
    if (episode.state == QuestEpisodeState::kReady) {
        // The report texts and the report place exist only in the table row, so a ready quest
        // without one sends nothing.
        if (!episode.row) return;
        const std::uint32_t script = episode.row->scriptTextId;
        InvokeRoot("AddProgressCondition", {JournalScriptText(script, 4), JournalScriptText(script, 5)});
        JournalPlaceNames(static_cast<std::uint16_t>(episode.row->reportDistrict), static_cast<std::uint16_t>(episode.row->reportArea),
                          districtName, areaName);
        InvokeRoot("SetProgressConditionArea", {districtName, areaName});
        return;
    }
    const CQuestMgr& quests = CQuestMgr::GetInstance();
    const std::uint32_t count = std::min<std::uint32_t>(episode.conditionCount, QuestEpisodeState::kMaxConditions);
    for (std::uint32_t i = 0; i < count; ++i) {
        const QuestConditionState* condition = episode.conditions[i].get();
        if (!condition || condition->state == QuestConditionState::kDone) continue;
        // 0 means no prerequisite. A prerequisite the manager does not know does not block the
        // condition; only one that is found and not done does.
        const std::uint32_t before = condition->row ? condition->row->prerequisite : 0;
        const QuestConditionState* prerequisite = before != 0 ? quests.FindCondition(before) : nullptr;
        if (prerequisite && prerequisite->state != QuestConditionState::kDone) continue;
        std::wstring objective;
        quests.GetEpisodeText(*condition, objective);
        const std::wstring detail =
            condition->row ? JournalScriptText(condition->row->scriptTextId, 2) : std::wstring();
        InvokeRoot("AddProgressCondition", {objective, detail});
        // Without a row both names are still empty from their declaration, and the area call goes
        // out with empty names.
        if (condition->row)
            JournalPlaceNames(static_cast<std::uint16_t>(condition->row->destinationDistrict),
                              static_cast<std::uint16_t>(condition->row->destinationArea), districtName, areaName);
        InvokeRoot("SetProgressConditionArea", {districtName, areaName});
        return;
    }
}

// ---- A completed quest ----------------------------------------------------------------

void QuestDialog_cl::_SetCompleteQuestInfo(std::uint32_t episodeId) {
    // A completed quest is described from the tables alone, with no episode state, so any id that
    // has an episode row can be shown.
    const TB_QUEST_EPISODE* row = CTableManager::FindQuestEpisode(episodeId);
    if (!row) {
        CDebugLog::ShowLog(0, "RenewalQuestDialog_cl::_SetCompleteQuestInfo => tbQuest is NULL!!!");
        return;
    }
    InvokeRoot("QuestTreeContentsReset");
    std::wstring season, chapter;
    JournalStoryTitles(*row, season, chapter);
    const std::uint32_t script = row->scriptTextId;
    // The body here is script text 2, where a quest in progress uses text 3. The last argument is
    // an empty string for every quest.
    InvokeRoot("SetQuestTreeContents",
               {season, chapter, JournalScriptText(script, 1), JournalScriptText(script, 2), std::wstring()});
}

// ---- Reward tooltips ------------------------------------------------------------------

ScaleformListenerResult_t* QuestDialog_cl::onQuestDlgRewardSelectSlotOver(VOnExternalInterfaceCall* call) {
    // The sign is tested before the cast, because -1 would turn into the key 4294967295.
    const int id = UIArgInt(call, 0);
    const TB_ITEM* item = id > 0 ? CTableManager::FindItem(static_cast<std::uint32_t>(id)) : nullptr;
    ToolTip_cl* tooltip = GetToolTip();
    if (!item || !tooltip) return nullptr;
    const TB_ITEM copy = *item;
    tooltip->ShowItemTooltipByData(copy);
    // The bit is added to the others and only once a tooltip has really been shown; the early
    // return above leaves the state untouched.
    m_dwState |= eDialogState_ToolTipShown;
    return nullptr;
}

// A fixed reward slot can hold a helper or an item, since SetRewardItem puts both into one id
// array, so the id is tried as both.
ScaleformListenerResult_t* QuestDialog_cl::onQuestDlgRewardSlotOver(VOnExternalInterfaceCall* call) {
    const int id = UIArgInt(call, 0);
    ToolTip_cl* tooltip = GetToolTip();
    if (id <= 0 || !tooltip) return nullptr;
    const auto rewardId = static_cast<std::uint32_t>(id);
    // The selected quest decides whether the id may be a helper: the helper table is consulted
    // only when the id equals that quest's own helper reward. An item whose id merely matches some
    // other helper therefore shows no helper tooltip.
    const QuestEpisodeState* selected = CQuestMgr::GetInstance().FindCompleteEpisode(m_nSelectedEpisodeID);
    if (selected && selected->row && selected->row->helperRewardId == rewardId)
        if (const TB_HELPER* helper = CTableManager::FindHelper(rewardId)) {
            tooltip->ShowMonsterTooltip(*helper);
            m_dwState |= eDialogState_ToolTipShown;
        }
    // An item of the same id replaces the helper's tooltip.
    if (const TB_ITEM* item = CTableManager::FindItem(rewardId)) {
        const TB_ITEM copy = *item;
        tooltip->ShowItemTooltipByData(copy);
        m_dwState |= eDialogState_ToolTipShown;
    }
    return nullptr;
}
