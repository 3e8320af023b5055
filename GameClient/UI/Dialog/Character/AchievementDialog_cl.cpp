/*
 * Turns the achievement and share point data into rows of the game progress movie and sends the
 * player's reward requests. Achievements flow from CAchievementManager through ShowRow and
 * BuildRow into the movie's own row array, which m_RowIds mirrors so that rows can be found by id.
 * RefreshAchievementList rebuilds everything and reuses kept row objects, while
 * FillAchievementList applies just the recent changes. Work that arrives while the window is
 * closed is noted in pending flags that Open settles in a fixed order. Rows must be added and
 * removed through AppendRow, RemoveRow and ClearRows, or the mirror falls out of step.
 */
#include "UI/Dialog/Character/AchievementDialog_cl.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <functional>
#include <string>
#include <utility>

#include "GamePlugin/CDebugLog.h"
#include "GameObject/MyPlayer/LocalPlayer.h"
#include "Manager/CAchievementManager.h"
#include "Manager/CGeneralMessageAlarmManager.h"
#include "Manager/CHelperManager.h"
#include "Manager/CSharePointManager.h"
#include "Manager/CUISoundManager.h"
#include "Network/CPacketParser.h"
#include "Network/Records/ItemRecords.h"
#include "System/CStringUtil.h"
#include "System/General.h"
#include "Table/CTableManager.h"
#include "Table/Rows/TB_ACHIEVEMENT.h"
#include "Table/Rows/TB_ACHIEVEMENT_EMBLEM.h"
#include "Table/Rows/TB_ACHIEVEMENT_SCRIPT.h"
#include "Table/Rows/TB_DS_POINT.h"
#include "Table/Rows/TB_ITEM.h"
#include "Table/Rows/TB_ITEM_CLASSIFY.h"
#include "Table/Rows/TB_ITEM_SCRIPT.h"
#include "Table/Rows/TB_QUEST_REWARD.h"
#include "Table/Rows/TB_TITLE_REWARD.h"
#include "Table/Rows/TB_TITLE_STRING.h"
#include "UI/Dialog/Items/EquipmentDialog_cl.h"
#include "UI/Framework/ToolTip_cl.h"
#include "UI/Framework/UICallback.h"
#include "UI/Framework/UIManager.h"
#include "UI/Framework/UIPanelLookup.h"
#include "UI/Framework/UIRegistry.h"
#include "UI/Framework/UIText.h"
#include "UI/Framework/VUserInterfaceSlot.h"
#include "UI/InGame/InGamePanel_cl.h"
#include "UiMovie/ScaleformMovie.h"
#include "UiMovie/VScaleformManager.h"
#include "UiMovie/VScaleformValue.h"

// The roles of the tb_Achievement and tb_DS_Point columns the window reads.
namespace AchievementColumns {
inline std::array<std::uint32_t, 2> Titles(const TB_ACHIEVEMENT& r) { return {r.titleRewards[0], r.titleRewards[1]}; }
// Index 0 reads the first count; any other index reads the second.
inline std::uint8_t RewardCount(const TB_ACHIEVEMENT& r, std::size_t i) { return i == 0 ? r.rewardCount[0] : r.rewardCount[1]; }

// One reward slot, gathered from three parallel columns so that SetRewardPopup can walk the slots
// in a single loop.
struct DSReward {
    std::uint8_t kind;
    std::uint32_t id;
    std::uint8_t count;
};
inline std::array<DSReward, 5> Rewards(const TB_DS_POINT& r) {
    return {DSReward{r.rewardKinds[0], r.rewardIds[0], r.rewardCounts[0]}, DSReward{r.rewardKinds[1], r.rewardIds[1], r.rewardCounts[1]}, DSReward{r.rewardKinds[2], r.rewardIds[2], r.rewardCounts[2]},
            DSReward{r.rewardKinds[3], r.rewardIds[3], r.rewardCounts[3]}, DSReward{r.rewardKinds[4], r.rewardIds[4], r.rewardCounts[4]}};
}
}  // namespace AchievementColumns

namespace {

using Scaleform::GFx::Value;

constexpr std::uint8_t kAchieveQuestRewardKind = 2;
constexpr std::uint8_t kAchieveItemKind = 1;
// The per-class columns hold one entry for each class from 1 to 9, so class 1 reads index 0 and
// class 9 reads index 8. The range check before each use keeps a missing player (class 0) from
// indexing at -1.
constexpr int kAchieveRewardClasses = 9;
constexpr std::uint8_t kAchieveRecipeKind = 28;
constexpr int kAchieveEquipmentDialog = 1;
constexpr int kAchieveCategories = CAchievementManager::kCategoryCount;

// Null when the panel, its movie instance or the GFx movie is missing. New row objects are created
// in this movie, so callers give up without it.
Scaleform::GFx::Movie* AchievePanelMovie(InGamePanel_cl* panel) {
    VScaleformMovieInstance* instance = panel ? panel->GetMovieInstance() : nullptr;
    return instance ? instance->GetGFxMovieInstance() : nullptr;
}

// Without a player the class is 0, which lies outside 1 to 9 and so makes the callers skip the
// per-class columns.
int AchievePlayerClass() {
    const CMyPlayer* player = GetMyPlayer();
    return player ? LocalPlayer::GetClass() : 0;
}

// The item of a reward slot: a kind-2 slot names a tb_Quest_Reward row whose
// item follows the local player's class (the raw value without that row,
// the player or a class of 1 to 9).
std::uint32_t AchieveRewardItem(std::uint8_t kind, std::uint32_t value) {
    if (kind != kAchieveQuestRewardKind) return value;
    // The reward row's key is 16 bits wide, so only the low half of the value takes part in the
    // lookup. With a row found and class 3, the item is classItemId[2].
    const TB_QUEST_REWARD* reward = CTableManager::FindQuestReward(static_cast<std::uint16_t>(value & 0xFFFFu));
    const int playerClass = AchievePlayerClass();
    if (reward && playerClass >= 1 && playerClass <= kAchieveRewardClasses)
        return reward->classItemId[static_cast<std::size_t>(playerClass - 1)];
    return value;
}

// Goes from title reward to title id to text. With a reward row and a class of 1 to 9, the title
// id comes from the class column; otherwise the given number itself is used as the title id. An id
// without a text row gives an empty string.
std::wstring AchieveTitleText(std::uint32_t titleReward) {
    std::uint32_t title = titleReward;
    const TB_TITLE_REWARD* reward = CTableManager::FindTitleReward(titleReward);
    const int playerClass = AchievePlayerClass();
    if (reward && GetMyPlayer() && playerClass >= 1 && playerClass <= kAchieveRewardClasses)
        title = reward->classTitleId[static_cast<std::size_t>(playerClass - 1)];
    const TB_TITLE_STRING* text = CTableManager::FindTitleString(title);
    return text ? text->name : std::wstring();
}

// current / target x 100 in single precision; 0 for a zero count or goal,
// 100 past the goal.
float AchievePercent(int current, int target) {
    // Tested first, so a goal of 0 never reaches the division and an untouched achievement shows
    // 0. A count of 3 with a goal of 8 gives 37.5, and 9 with a goal of 8 gives 100.
    if (current == 0 || target == 0) return 0.0f;
    if (current > target) return 100.0f;
    return static_cast<float>(current) / static_cast<float>(target) * 100.0f;
}

std::wstring AchieveCountText(int current, int target) {
    const CStringUtil& digits = *CStringUtil::GetInstance();
    return digits.IntToWString(current) + L" / " + digits.IntToWString(target);
}

// The claimable count of a category as the window reads it: -1 before the
// manager has its category data.
int AchieveClaimable(int category) {
    const CAchievementManager& manager = CAchievementManager::GetInstance();
    const auto* map = manager.GetCompleted(category);
    if (!manager.IsInitialised() || !map) return -1;
    return static_cast<int>(map->GetCount());
}

// Follows the same rule as AchieveClaimable: -1 until the manager is initialised and has a list
// for the category, so 0 means a known but empty list.
int AchieveFinished(int category) {
    const CAchievementManager& manager = CAchievementManager::GetInstance();
    const auto* list = manager.GetFinished(category);
    if (!manager.IsInitialised() || !list) return -1;
    return static_cast<int>(list->size());
}

std::wstring AchieveText(std::uint32_t id) { return GetUITextW(id); }

}  // namespace

QM_REGISTER_INGAME_UI(AchievementDialog_cl);

std::span<const UICallbackEntry> AchievementDialog_cl::CallbackTable() {
    // Static storage is needed because the returned span points into the table and is used after
    // this call ends. Both share reward buttons, maze and district, lead to the same handler,
    // since the popup depends on the row key alone.
    static constexpr UICallbackEntry kTable[] = {
        UILoadCallback("onLoadGameprogressWindow", kValueName),
        UILoadCallback("onLoadAchievementList", kListValue),
        UILoadCallback("onLoadShareList", kShareValue),
        UICallback<&AchievementDialog_cl::onGameprogressWindowChangeTab>("onGameprogressWindowChangeTab", "n"),
        UICallback<&AchievementDialog_cl::onOverAchievementListSlot>("onOverAchievementListSlot", "nn"),
        UICallback<&AchievementDialog_cl::onOutAchievementListSlot>("onOutAchievementListSlot", "*"),
        UICallback<&AchievementDialog_cl::onClickAchievementListBtn>("onClickAchievementListBtn", "n"),
        UICallback<&AchievementDialog_cl::onClickShareListBtn_District>("onClickShareListBtn_District", "n*"),
        UICallback<&AchievementDialog_cl::onClickShareListBtn_Maze>("onClickShareListBtn_Maze", "n*"),
        UICallback<&AchievementDialog_cl::OnShareRewardClickBtn>("OnShareRewardClickBtn_Maze", "n*"),
        UICallback<&AchievementDialog_cl::OnShareRewardClickBtn>("OnShareRewardClickBtn_District", "n*"),
        UICallback<&AchievementDialog_cl::GameprogressAchievementListPadPosition>(
            "GameprogressAchievementListPadPosition", "?"),
        UICallback<&AchievementDialog_cl::onOverRewardItem>("onOverRewardItem", "n"),
        UICallback<&AchievementDialog_cl::onOutRewardItem>("onOutRewardItem", "*"),
    };
    return kTable;
}

void AchievementDialog_cl::Create() {
    InGameWindow_cl::Create();
    SetRootValueName(kValueName);
}

// ---- Movie life

void AchievementDialog_cl::UnregisterCallbacks() {
    // The window counts as unloaded before the base class lets go of its callbacks.
    // eDialogState_Initialized stays set, so after a reload Open does not run its first-opening
    // branch again and relies on m_bTextsPending for the texts.
    m_uFlags = (m_uFlags | UI_FLAG_UNLOADED) & ~static_cast<unsigned>(UI_FLAG_LOADED);
    InGameWindow_cl::UnregisterCallbacks();
    // These values refer to objects inside the movie that is going away. Emptying them also makes
    // their IsArray tests fail, which is what lets BindListArrays fetch the arrays of the next
    // movie. The id mirror and the kept rows describe the old array and go with it.
    m_AchievementRows = Value();
    m_RowIds.clear();
    m_RowIdCounts.clear();
    ForgetMadeRows();
    m_ShareSubRows = Value();
    m_ShareMainRows = Value();
}

void AchievementDialog_cl::OnLoadMovieValue(const char* name) {
    InGameWindow_cl::OnLoadMovieValue(name);
    if (!name) return;
    const std::string bound(name);
    // Before the first opening nothing needs noting, because Open writes the texts then anyway. A
    // movie that is loaded again later has lost them, so the flag makes the next opening write
    // them once more.
    if (bound == kValueName && (m_dwState & eDialogState_Initialized)) m_bTextsPending = true;
    // The arrays follow their list values, also when the movie was loaded
    // again after the first opening.
    if (bound == kListValue || bound == kShareValue) BindListArrays();
}

// Fetches just the arrays that are not bound yet, so it can be called on each load and again from
// the first opening. An array that is already bound keeps its value and its id mirror.
void AchievementDialog_cl::BindListArrays() {
    // On failure the output value is left untouched, so it stays a non-array and the next call
    // tries again. On success it refers to the movie's own array, and rows pushed into it later
    // land directly in the movie.
    auto read = [](const Scaleform::GFx::Value* list, const char* member, Value& out, const char* failure) {
        if (!list || !list->IsObject()) return;
        Value rows;
        if (!list->GetMember(member, &rows) || !rows.IsArray()) {
            CDebugLog::ShowLog(1, "%s", failure);
            return;
        }
        out = rows;
    };
    if (const Scaleform::GFx::Value* list = FindMovieValue(kListValue); list && !m_AchievementRows.IsArray()) {
        // A newly bound array may already hold rows. With the mirror emptied, SyncRowIds sees a
        // different size and reads the ids from the array itself.
        ForgetRowIds();
        read(list, "m_recvAchievementSubList", m_AchievementRows, "AchievementDialog -> AchievementSubList read fail");
    }
    const Scaleform::GFx::Value* share = FindMovieValue(kShareValue);
    if (share && !m_ShareSubRows.IsArray())
        read(share, "m_recvShareSubList", m_ShareSubRows, "AchievementDialog -> ShareSubList read fail");
    share = FindMovieValue(kShareValue);
    if (share && !m_ShareMainRows.IsArray())
        read(share, "m_recvShareMainList", m_ShareMainRows, "AchievementDialog -> ShareMainList read fail");
}

// Starts the session state over: first tab, no achievement refresh or fill pending, and the alarm
// stopped with its timer at zero. Row objects and bound arrays are not touched here.
void AchievementDialog_cl::OnEnterGameServer() {
    m_iSelectedTab = 0;
    m_bFillPending = false;
    m_bAlarmRunning = false;
    m_bAlarmShown = false;
    m_bRefreshPending = false;
    m_fAlarmInterval = kAlarmInterval;
    m_fAlarmTimer = 0.0f;
}

// ---- Open and close

void AchievementDialog_cl::Open(void* openData) {
    InGameWindow_cl::Open(openData);
    // The first opening binds the arrays and builds the whole list. Later openings skip this and
    // settle only what the pending flags ask for.
    if (!(m_dwState & eDialogState_Initialized)) {
        m_iSelectedTab = 0;
        SetStaticTexts();
        if (InGamePanel_cl* panel = GetInGamePanel()) SetToolTip(panel->GetDialogAs<ToolTip_cl>(ToolTip_cl::kWindowIndex));
        BindListArrays();
        // A refresh requested before the first opening is absorbed here. It only decides whether a
        // category is selected too, and clearing the flag afterwards keeps the block further down
        // from building the list a second time.
        RefreshAchievementList(m_bRefreshPending);
        m_bRefreshPending = false;
        m_dwState |= eDialogState_Initialized;
    } else if (m_bTextsPending) {
        // The movie was loaded again since the texts went.
        SetStaticTexts();
    }
    m_bTextsPending = false;
    // Decided before the refresh below clears its flag. A full rebuild reads the manager's current
    // state, so with one pending the recent changes are simply dropped; applying them as well
    // would be double work. Without one they are applied row by row.
    if (m_bFillPending) {
        if (m_bRefreshPending) CAchievementManager::GetInstance().ClearRecentChanges();
        else FillAchievementList(true);
        m_bFillPending = false;
    }
    if (m_bRefreshPending) {
        RefreshAchievementList(true);
        m_bRefreshPending = false;
    }
    if (m_bShareRefreshPending) {
        // Cleared before the call, so a request raised while the manager refreshes the dialog
        // stays set for the next opening.
        m_bShareRefreshPending = false;
        CSharePointManager::GetInstance().RefreshAchievementDialog();
    }
    // Sent at each opening so that the movie shows the tab kept in m_iSelectedTab, whichever of
    // the branches above ran.
    InvokeRoot("SelectTab", {static_cast<double>(m_iSelectedTab)});
    CUISoundManager::PlayButtonSound("Window_Normal", 2);
}

void AchievementDialog_cl::Close() {
    InGameWindow_cl::Close();
    CUISoundManager::PlayButtonSound("Window_Normal", 3);
    // Hidden together with the window. A popup left visible would still answer OnEnterKey after
    // the next opening.
    InvokeRoot("SetRewardPopupVisible", {false});
}

// An open window rebuilds at once and keeps the category the player is looking at. A closed one
// only notes the request; Open then rebuilds with category selection, since nobody is browsing the
// list at that moment.
void AchievementDialog_cl::RefreshForLevel() {
    if (IsOpen()) {
        RefreshAchievementList(false);
        return;
    }
    m_bRefreshPending = true;
}

// Does nothing until the window's movie value is bound. The movie takes the texts by position, so
// their order in each call matters. The counts are sent along because the tab and category buttons
// show them next to their labels.
void AchievementDialog_cl::SetStaticTexts() {
    if (!FindMovieValue(kValueName)) return;
    UpdateTabButtons();
    InvokeRoot("SetTitleText", {AchieveText(49300)});
    InvokeRoot("SetButtonText", {AchieveText(49323), AchieveText(49324), AchieveText(49325), AchieveText(49338),
                                 AchieveText(1)});
    InvokeRoot("SelectTab", {static_cast<double>(m_iSelectedTab)});
    InvokeRoot("SetAchievementText", {AchieveText(49302), AchieveText(49309), AchieveText(49332)});
    InvokeRoot("SetAchievementTabButton", {AchieveText(49303), AchieveText(49304), AchieveText(49305),
                                           AchieveText(49306), AchieveText(49307), AchieveText(49308),
                                           AchieveText(2101), AchieveText(49342)});
    UpdateCategoryCounts();
    InvokeRoot("SetShareText", {AchieveText(49316), AchieveText(49317), AchieveText(49318), AchieveText(49319),
                                AchieveText(49320), AchieveText(49321)});
}

// ---- Header

void AchievementDialog_cl::SelectCategory(bool select) {
    // Sends the claimable counts to the tabs and marks the categories. With select set it also
    // moves the list to the first category that has something to claim.
    if (!FindMovieValue(kValueName)) return;
    std::array<int, kAchieveCategories> k{};
    int sum = 0;
    int first = 0;
    for (int c = 0; c < kAchieveCategories; ++c) {
        k[static_cast<std::size_t>(c)] = AchieveClaimable(c);
        sum += k[static_cast<std::size_t>(c)];
        // Holds the number of the first category with a claimable entry, counted from 1 so that 0
        // can mean none found. Counts of 0, 0, 3, 1 leave first at 3 and the sum at 4.
        if (first == 0 && sum > 0) first = c + 1;
    }
    const int shares = CSharePointManager::GetInstance().GetClaimableRewards();
    InvokeRoot("SetTabText", {static_cast<double>(sum), static_cast<double>(shares)});
    // The category changes only on the achievement tab and only on request, so an ordinary refresh
    // does not pull the player away from the one being read. With nothing to claim, category 1 is
    // chosen.
    if (m_iSelectedTab == 0 && select)
        InvokeRoot("SetSelectAchievementCategory", {static_cast<double>(first != 0 ? first : 1)});
    InvokeRoot("SetAchievementTabButtonNewMark", {k[0] != 0, k[1] != 0, k[2] != 0, k[3] != 0, k[4] != 0, k[5] != 0,
                                                  k[6] != 0});
}

void AchievementDialog_cl::UpdateCategoryCounts() {
    if (!FindMovieValue(kValueName)) return;
    const CAchievementManager& manager = CAchievementManager::GetInstance();
    // Index 0 is the overall text and category c sits at c + 1. This matches the numbering from 1
    // that SelectCategory uses.
    std::array<std::wstring, kAchieveCategories + 1> texts;
    int finishedSum = 0;
    int totalSum = 0;
    for (int c = 0; c < kAchieveCategories; ++c) {
        const int finished = AchieveFinished(c);
        const int total = manager.GetTotal(c);
        finishedSum += finished;
        totalSum += total;
        texts[static_cast<std::size_t>(c) + 1] = AchieveCountText(finished + AchieveClaimable(c), total);
    }
    texts[0] = AchieveCountText(finishedSum, totalSum);
    InvokeRoot("SetAchievementTabButtonCount",
               {texts[0], texts[1], texts[2], texts[3], texts[4], texts[5], texts[6], texts[7]});
}

void AchievementDialog_cl::UpdateTabButtons() {
    int sum = 0;
    for (int c = 0; c < kAchieveCategories; ++c) sum += AchieveClaimable(c);
    InvokeRoot("SetTabButton", {AchieveText(49301), static_cast<double>(sum), AchieveText(49315),
                                static_cast<double>(CSharePointManager::GetInstance().GetClaimableRewards())});
}

// Sends one progress number and one emblem icon for each category. Achievements whose reward is
// still waiting count as done here, just like the finished ones.
void AchievementDialog_cl::UpdateCategoryProgress() {
    if (!FindMovieValue(kValueName)) return;
    const CAchievementManager& manager = CAchievementManager::GetInstance();
    std::array<Value, kAchieveCategories> progress;
    std::array<Value, kAchieveCategories> icons;
    for (int c = 0; c < kAchieveCategories; ++c) {
        const auto i = static_cast<std::size_t>(c);
        const int done = AchieveFinished(c) + AchieveClaimable(c);
        const int total = manager.GetTotal(c);
        // A category without rows shows 0 and no emblem.
        const bool none = done == 0 || total == 0;
        // The cast drops the fraction: 3 done out of 8 shows 37. Testing for none first keeps a
        // total of 0 out of the division.
        progress[i] = Value(none ? 0 : static_cast<int>(static_cast<float>(done) / static_cast<float>(total) * 100.0f));
        if (none) {
            icons[i] = Value(std::wstring());
            continue;
        }
        const TB_ACHIEVEMENT_EMBLEM* emblem = CTableManager::FindAchievementEmblem(
            static_cast<std::uint16_t>(CAchievementManager::kEmblemKeyBase + c));
        // Leaves the icon as an empty value while the progress set above still counts, so a
        // missing emblem row does not hold back the other categories.
        if (!emblem) continue;
        const int level = manager.GetCategoryEmblemGrade(c);
        // The grade picks one of the icons at index 0 to 4. A grade outside that range gives an
        // empty text instead of reading past them.
        icons[i] = Value(level < 0 || level > 4 ? std::wstring()
                                                : emblem->icons[static_cast<std::size_t>(level)] + L".png");
    }
    InvokeRoot("SetAchievementTabButtonProgress",
               {progress[0], progress[1], progress[2], progress[3], progress[4], progress[5], progress[6]});
    InvokeRoot("SetAchievementTabButtonIcon", {icons[0], icons[1], icons[2], icons[3], icons[4], icons[5], icons[6]});
}

// ---- The achievement list

void AchievementDialog_cl::ClearAchievementList() {
    // Drops the kept row objects and has the movie clear its list. The id mirror is left alone;
    // should the array's size change, SyncRowIds notices at the next lookup.
    ForgetMadeRows();
    InvokeMovieValue(kListValue, "ClearList");
}

// Brings the mirror back in line with the movie's array. Equal sizes are taken as in step, which
// holds as long as rows change through the helpers below; a replacement that leaves the size
// unchanged would not be noticed. Otherwise every element's id is read again.
void AchievementDialog_cl::SyncRowIds() {
    const std::uint32_t size = m_AchievementRows.GetArraySize();
    if (m_RowIds.size() == size) return;
    ForgetRowIds();
    Value element, nid;
    for (std::uint32_t i = 0; i < size; ++i) {
        RowId entry{0, false, false};
        if (m_AchievementRows.GetElement(i, &element) && element.GetMember("nId", &nid)) {
            // The movie may hold the id as a number or as an integer. Any other type becomes -1,
            // which the range test then rejects.
            const double value = nid.IsNumber() ? nid.GetNumber() : nid.IsInt() ? static_cast<double>(nid.GetInt()) : -1.0;
            // The bounds are tested before the cast, because converting a double outside the range
            // of the target type is undefined. The last comparison rejects fractions: 12.5 casts
            // to 12 and no longer matches.
            if (value >= 0.0 && value <= 4294967295.0 && value == static_cast<double>(static_cast<std::uint32_t>(value)))
                entry = {static_cast<std::uint32_t>(value), nid.IsNumber(), true};
        }
        // Elements without a usable id are entered too, marked invalid. Skipping them would shift
        // the positions after them, and FindRowIndex returns mirror positions as array indexes.
        m_RowIds.push_back(entry);
        if (entry.valid) ++m_RowIdCounts[entry.id];
    }
}

// Returns the first array index with this id, or -1. With numberOnly set, a row whose id is stored
// as an integer is passed over, even if the id matches.
int AchievementDialog_cl::FindRowIndex(std::uint32_t id, bool numberOnly) {
    SyncRowIds();
    const auto counted = m_RowIdCounts.find(id);
    // The counts answer for an absent id without walking the list, which matters in a rebuild,
    // where every row is looked up before it is appended. Entries zeroed by ForgetRowIds remain in
    // the map, so a count of 0 means absent as well.
    if (counted == m_RowIdCounts.end() || counted->second <= 0) return -1;
    for (std::size_t i = 0; i < m_RowIds.size(); ++i) {
        const RowId& entry = m_RowIds[i];
        if (entry.valid && entry.id == id && (entry.number || !numberOnly)) return static_cast<int>(i);
    }
    return -1;
}

void AchievementDialog_cl::RemoveRow(std::uint32_t index) {
    // The mirror must match the array before the removal. Afterwards both lose the same index, so
    // the sizes stay equal and no full re-read is triggered.
    SyncRowIds();
    if (!m_AchievementRows.RemoveElement(index) || index >= m_RowIds.size()) return;
    // Copied, because the erase on the next line ends the life of the element and its id is still
    // needed for the count.
    const RowId entry = m_RowIds[index];
    m_RowIds.erase(m_RowIds.begin() + static_cast<std::ptrdiff_t>(index));
    if (entry.valid) --m_RowIdCounts[entry.id];
}

// Syncs first, then adds to both sides. The mirror entry is marked as a number because BuildRow
// writes nId as a double. If the movie refuses the element, the mirror stays unchanged.
void AchievementDialog_cl::AppendRow(const Value& element, std::uint32_t id) {
    SyncRowIds();
    if (!m_AchievementRows.PushBack(element)) return;
    m_RowIds.push_back({id, true, true});
    ++m_RowIdCounts[id];
}

void AchievementDialog_cl::ClearRows() {
    if (m_AchievementRows.IsArray()) m_AchievementRows.ClearElements();
    ForgetRowIds();
}

// Zeroing the counts keeps the map's entries, so a rebuild with the same ids inserts nothing new.
// Once more than kKeptRowIds have gathered, the map is emptied instead, which keeps ids that no
// longer occur from piling up.
void AchievementDialog_cl::ForgetRowIds() {
    m_RowIds.clear();
    if (m_RowIdCounts.size() > kKeptRowIds)
        m_RowIdCounts.clear();
    else
        for (auto& entry : m_RowIdCounts) entry.second = 0;
}

void AchievementDialog_cl::RefreshAchievementList(bool select) {
    // Serves as the stamp of this rebuild: rows that ShowRow uses or makes carry it, and the
    // clean-up at the end drops those with an older one. It also advances when the list is not
    // bound and nothing is built.
    ++m_iRebuilds;
    if (!FindMovieValue(kListValue)) return;
    // The array is emptied before any row is added, so the search for an older row with the same
    // id in ShowRow normally ends at the counts.
    ClearRows();
    SelectCategory(select);
    UpdateCategoryCounts();
    UpdateCategoryProgress();
    InvokeMovieValue(kListValue, "ClearList");
    // Only between these two assignments may ShowRow take rows from m_MadeRows or store them
    // there. Rows added one by one outside a rebuild are built anew each time.
    m_bRebuilding = true;
    for (int c = 0; c < kAchieveCategories; ++c) {
        // Rows still in play go in as group 0 and finished ones as group 1, category by category.
        AddCategoryActiveRows(c, 0);
        AddCategoryFinishedRows(c, 1);
    }
    m_bRebuilding = false;
    // Only the rows of this rebuild are kept.
    std::erase_if(m_MadeRows, [this](const auto& made) { return made.second.rebuild != m_iRebuilds; });
    // Sent once after the last row rather than for each row, which is why the loops above pass
    // update as false.
    InvokeMovieValue(kListValue, "UpdateAchievementList");
}

void AchievementDialog_cl::AddCategoryActiveRows(int category, int group) {
    if (!FindMovieValue(kListValue) || !AchievePanelMovie(GetInGamePanel())) return;
    const CAchievementManager& manager = CAchievementManager::GetInstance();
    const auto* claimable = manager.GetCompleted(category);
    const auto* active = manager.GetInProgress(category);
    if (!claimable || !active) return;
    // Copies, in the order of their ids: a row may make the manager's maps
    // change. The claimable ones come first, then those in progress.
    using Copy = std::pair<std::uint32_t, AchievementEntry>;
    std::vector<Copy> rows;
    rows.reserve(claimable->GetCount() + active->GetCount());
    const auto copy = [&rows](std::uint32_t key, const AchievementEntry* e) {
        if (e) rows.emplace_back(key, *e);
    };
    const auto byId = [](const Copy& a, const Copy& b) { return a.first < b.first; };
    claimable->ForEach(copy);
    // Marks where the claimable rows end. Sorting the two parts separately keeps them in front:
    // claimable 7, 3 and active 9, 1, 5 come out as 3, 7, 1, 5, 9.
    const std::size_t claims = rows.size();
    active->ForEach(copy);
    std::sort(rows.begin(), rows.begin() + static_cast<std::ptrdiff_t>(claims), byId);
    std::sort(rows.begin() + static_cast<std::ptrdiff_t>(claims), rows.end(), byId);
    Scaleform::GFx::Movie& movie = *AchievePanelMovie(GetInGamePanel());
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const auto& [id, e] = rows[i];
        // A claimable entry is shown as full, with its goal as the count, and gets button 0. One
        // in progress shows its real count and gets button 1.
        if (i < claims)
            ShowRow(movie, category, id, group, 0, e.goal, e.goal, false);
        else
            ShowRow(movie, category, id, group, 1, e.count, e.goal, false);
    }
}

void AchievementDialog_cl::AddCategoryFinishedRows(int category, int group) {
    if (!FindMovieValue(kListValue) || !AchievePanelMovie(GetInGamePanel())) return;
    const auto* finished = CAchievementManager::GetInstance().GetFinished(category);
    if (!finished) return;
    // Copied before the loop, so showing a row does not depend on the manager's list staying
    // unchanged.
    const std::vector<std::int32_t> ids(finished->begin(), finished->end());
    Scaleform::GFx::Movie& movie = *AchievePanelMovie(GetInGamePanel());
    // Button 2 marks a finished row. The pair of -1 tells BuildRow that there is no count to
    // print, which leaves the text empty and the progress at 100.
    for (std::int32_t id : ids) ShowRow(movie, category, static_cast<std::uint32_t>(id), group, 2, -1, -1, false);
}

// The entry for single rows, with its own checks of category, list and movie. The bulk methods
// above check these once and call ShowRow directly.
void AchievementDialog_cl::AddAchievementRow(int category, std::uint32_t id, int group, int button, int current,
                                             int target, bool update) {
    if (category < 0 || category >= kAchieveCategories || !FindMovieValue(kListValue)) return;
    if (Scaleform::GFx::Movie* movie = AchievePanelMovie(GetInGamePanel()))
        ShowRow(*movie, category, id, group, button, current, target, update);
}

// Puts one row into the array, from a kept object if nothing it was made from has changed,
// otherwise newly built. An id without an achievement row is skipped.
void AchievementDialog_cl::ShowRow(Scaleform::GFx::Movie& movie, int category, std::uint32_t id, int group,
                                   int button, int current, int target, bool update) {
    if (category < 0 || category >= kAchieveCategories) return;
    const auto kept = m_bRebuilding ? m_MadeRows.find(id) : m_MadeRows.end();
    MadeRow* made = kept != m_MadeRows.end() ? &kept->second : nullptr;
    RowInputs inputs;
    inputs.textIds = CGeneral::GetInstance().m_byShowTextId;
    // The rows a kept object was made from, while they are still the
    // tables' rows of their keys, spare the lookups.
    const std::less<const void*> before;
    const auto& rows = CTableManager::GetTable<TB_ACHIEVEMENT>();
    const auto* row = made ? static_cast<const TB_ACHIEVEMENT*>(made->inputs.row) : nullptr;
    // The kept pointer is read only after it is known to lie inside the current table; a reloaded
    // table may have left it dangling. std::less is used because a plain comparison of pointers
    // into different arrays has no specified result. The key test catches a table whose rows have
    // moved.
    if (!row || before(row, rows.begin()) || !before(row, rows.end()) || row->key != id) row = CTableManager::FindAchievement(id);
    if (!row) return;
    const auto& scripts = CTableManager::GetTable<TB_ACHIEVEMENT_SCRIPT>();
    // The kept script is trusted only if the achievement row is the same one. With text ids
    // switched on, the lookup is made every time.
    const auto* script = made && made->inputs.row == row && !inputs.textIds
                             ? static_cast<const TB_ACHIEVEMENT_SCRIPT*>(made->inputs.script)
                             : nullptr;
    if (!script || before(script, scripts.begin()) || !before(script, scripts.end()) || script->key != row->scriptId)
        script = CTableManager::FindAchievementScript(row->scriptId);
    inputs.row = row;
    inputs.script = script;
    inputs.category = category, inputs.group = group, inputs.button = button;
    inputs.current = current, inputs.target = target;
    // Titles and reward items depend on the class, so it is part of the inputs and a change of
    // class forces a new row. No player is -1, which keeps that case apart from a class of 0.
    inputs.playerClass = GetMyPlayer() ? AchievePlayerClass() : -1;

    Value element;
    // Besides equal inputs the object must belong to the current movie, as an element made in an
    // earlier one cannot go into this one's array. Renewing the stamp saves the entry from the
    // clean-up at the end of the rebuild.
    if (made && made->inputs == inputs && made->element.GetMovie() == &movie) {
        made->rebuild = m_iRebuilds;
        element = made->element;
    } else {
        element = BuildRow(movie, id, inputs);
        if (m_bRebuilding && element.IsObject()) m_MadeRows[id] = MadeRow{element, inputs, m_iRebuilds};
    }
    if (!element.IsObject() || !m_AchievementRows.IsArray()) return;
    // Keeps each id to one row. The replacement goes to the end of the array, not to the place of
    // the old row.
    if (const int found = FindRowIndex(id, false); found >= 0) RemoveRow(static_cast<std::uint32_t>(found));
    AppendRow(element, id);
    if (update) InvokeMovieValue(kListValue, "UpdateAchievementList");
}

// Makes the movie object for a row. Whatever it reads that can change during play must also be a
// field of RowInputs; otherwise ShowRow would find the inputs equal and reuse an outdated object.
Value AchievementDialog_cl::BuildRow(Scaleform::GFx::Movie& movie, std::uint32_t id, const RowInputs& inputs) {
    const auto& row = *static_cast<const TB_ACHIEVEMENT*>(inputs.row);
    const auto* script = static_cast<const TB_ACHIEVEMENT_SCRIPT*>(inputs.script);
    const int current = inputs.current, target = inputs.target;

    float percent = 100.0f;
    std::wstring count;
    // A -1 on either side means there is no count: the text stays empty and the bar is full.
    // Finished rows arrive as -1, -1 from a rebuild and as 0, -1 from FillAchievementList, and
    // both end up the same.
    if (current != -1 && target != -1) {
        count = AchieveCountText(current, target);
        percent = AchievePercent(current, target);
    }
    const std::array<std::uint32_t, 2> titles = AchievementColumns::Titles(row);
    std::wstring title = AchieveTitleText(titles[0]) + L" " + AchieveTitleText(titles[1]);

    std::array<std::wstring, 2> icon, grade;
    for (std::size_t i = 0; i < 2; ++i) {
        const std::uint32_t itemId = AchieveRewardItem(row.rewardKind[i], row.rewardValue[i]);
        const TB_ITEM* item = CTableManager::FindItem(itemId);
        const TB_ITEM_SCRIPT* itemScript = item ? CTableManager::FindItemScript(item->scriptId) : nullptr;
        // A slot without an item or without its script keeps an empty icon and grade, so the movie
        // still receives a text for each member.
        if (!item || !itemScript) continue;
        icon[i] = itemScript->iconName + L".png";
        grade[i] = UIManager::GetSlotMaskIconPathW(item->grade);
    }

    Value element;
    movie.CreateObject(&element);
    element.SetMember("nTabNum", Value(static_cast<double>(inputs.category)));
    element.SetMember("nIndex", Value(static_cast<double>(inputs.group)));
    element.SetMember("strIcon", Value(row.icon + L".png"));
    element.SetMember("strName", Value(script ? script->name : std::wstring()));
    element.SetMember("strCount", Value(std::move(count)));
    element.SetMember("strDesc", Value(script ? script->description : std::wstring()));
    element.SetMember("strGold", Value(CStringUtil::GetInstance()->IntToWString(static_cast<std::int32_t>(row.rewardGold))));
    element.SetMember("strEher", Value(CStringUtil::GetInstance()->IntToWString(static_cast<std::int32_t>(row.rewardEther))));
    element.SetMember("strBP", Value(CStringUtil::GetInstance()->IntToWString(static_cast<std::int32_t>(row.rewardBattlePoints))));
    element.SetMember("strTitle", Value(std::move(title)));
    // The movie's slot 0 carries the second reward and its slot 1 the first.
    // onOverAchievementListSlot undoes this swap, so the two places have to change together.
    element.SetMember("strItem0", Value(std::move(icon[1])));
    element.SetMember("strGradePath0", Value(std::move(grade[1])));
    element.SetMember("nCount0", Value(static_cast<int>(AchievementColumns::RewardCount(row, 1))));
    element.SetMember("strItem1", Value(std::move(icon[0])));
    element.SetMember("strGradePath1", Value(std::move(grade[0])));
    element.SetMember("nCount1", Value(static_cast<int>(AchievementColumns::RewardCount(row, 0))));
    element.SetMember("strProgress", Value(static_cast<double>(percent)));
    element.SetMember("nBtnIndex", Value(static_cast<double>(inputs.button)));
    element.SetMember("nId", Value(static_cast<double>(id)));
    return element;
}

// Applies the manager's recent changes to the existing rows. The order counts: rewarded rows are
// taken out, new entries are added, the rewarded ones come back as finished, and then the updated
// rows are changed in place.
void AchievementDialog_cl::FillAchievementList(bool select) {
    if (!FindMovieValue(kListValue)) return;
    CAchievementManager& manager = CAchievementManager::GetInstance();
    SelectCategory(select);
    UpdateCategoryCounts();
    UpdateCategoryProgress();
    for (std::int32_t id : manager.GetRewardedRecent()) {
        // Searched by id for each entry, since every removal shifts the rows behind it. Ids that
        // have no row are passed over.
        const int found = FindRowIndex(static_cast<std::uint32_t>(id), false);
        if (found >= 0) RemoveRow(static_cast<std::uint32_t>(found));
    }
    for (const AchievementEntry* added : manager.GetNewEntries())
        if (added)
            AddAchievementRow(added->category, static_cast<std::uint32_t>(added->id), 0, added->state, added->count,
                              added->goal, false);
    // Rows whose reward was just taken return at the end of the list in group 1 with button 2, the
    // same form that AddCategoryFinishedRows gives them.
    for (int c = 0; c < kAchieveCategories; ++c)
        for (std::int32_t id : manager.GetRewardedRecent(c))
            AddAchievementRow(c, static_cast<std::uint32_t>(id), 1, 2, 0, -1, true);
    for (const auto& [id, entry] : manager.GetUpdated()) {
        if (!entry) continue;
        float percent = 100.0f;
        std::wstring text;
        // State 1 is still in progress and shows its real count, such as 3 / 8 with 37.5 percent.
        // Other states print the goal on both sides, 8 / 8, with the bar at 100.
        if (entry->state == 1) {
            percent = AchievePercent(entry->count, entry->goal);
            text = AchieveCountText(entry->count, entry->goal);
        } else {
            text = AchieveCountText(entry->goal, entry->goal);
        }
        const int found = FindRowIndex(static_cast<std::uint32_t>(id), true);
        Value element;
        if (found >= 0 && m_AchievementRows.GetElement(static_cast<std::uint32_t>(found), &element)) {
            // Changed in place: no longer what its inputs made.
            m_MadeRows.erase(static_cast<std::uint32_t>(id));
            // An object value in GFx refers to the movie's own object, so setting members here
            // changes the listed row without putting it back. A kept copy would refer to that same
            // object, which is why its entry was dropped first.
            element.SetMember("strCount", Value(text));
            element.SetMember("strProgress", Value(static_cast<double>(percent)));
            element.SetMember("nBtnIndex", Value(static_cast<double>(entry->state)));
            continue;
        }
        // Without a matching row in the array the change is handed to the movie by id. The percent
        // loses its fraction on this path: 37.5 is sent as 37.
        InvokeMovieValue(kListValue, "SelectedChangeList",
                         {static_cast<double>(static_cast<std::uint32_t>(id)), text,
                          static_cast<double>(static_cast<int>(percent)), static_cast<double>(entry->state)});
    }
    InvokeMovieValue(kListValue, "UpdateAchievementList");
    // Comes last because the loops above read these lists. Without it the next call would apply
    // the same changes again.
    manager.ClearRecentChanges();
}

// ---- Completion alarm and keys

void AchievementDialog_cl::Update(float seconds) {
    // Announces newly completed achievements one at a time, with at least m_fAlarmInterval between
    // two of them. The timer runs only while the list has entries and the alarm is switched on.
    InGameWindow_cl::Update(seconds);
    if (!m_bAlarmRunning) return;
    std::list<std::int32_t>& completed = CAchievementManager::GetInstance().GetNewlyCompleted();
    if (completed.empty()) return;
    m_fAlarmTimer += seconds;
    // The interval has passed, so the next entry may be shown in this same frame.
    if (m_fAlarmTimer >= m_fAlarmInterval) {
        m_fAlarmTimer = 0.0f;
        m_bAlarmShown = false;
    }
    if (m_bAlarmShown) return;
    // Set before the checks that follow, so if the panel or the row is not available, the next
    // attempt waits for another interval instead of coming every frame.
    m_bAlarmShown = true;
    VSmartPtr<VScaleformValue> panelValue = GetInGamePanelValue();
    if (!panelValue) return;
    // Taken from the back of the list and removed only after it has been shown, so an early return
    // leaves it in place.
    const std::int32_t id = completed.back();
    const TB_ACHIEVEMENT* row = CTableManager::FindAchievement(static_cast<std::uint32_t>(id));
    if (!row) return;
    const TB_ACHIEVEMENT_SCRIPT* script = CTableManager::FindAchievementScript(row->scriptId);
    const std::wstring name = script ? script->name : std::wstring();
    const std::wstring description = script ? script->description : std::wstring();
    panelValue->Invoke("SetAchievementAlamOpen", {name, description});
    CGeneralMessageAlarmManager::GetInstance().AddAlarmWithText(kAlarmType, name.c_str(), false);
    completed.pop_back();
    CHelperManager::GetInstance().ShowHelpPopup(kAlarmHelpPopup);
}

// Returns true only if the visible reward popup was given its confirm event. A closed window, a
// missing popup or a hidden one returns false.
bool AchievementDialog_cl::OnEnterKey() {
    if (!IsOpen()) return false;
    const Scaleform::GFx::Value* root = FindMovieValue(kValueName);
    if (!root) return false;
    Value popup, visible;
    if (!root->GetMember("RewardPopUp", &popup) || !popup.GetMember("visible", &visible)) return false;
    if (!visible.IsBool() || !visible.GetBool()) return false;
    InvokeRoot("DispatchRewardOkEvent");
    return true;
}

// ---- Share lists

std::wstring AchievementDialog_cl::SharePercentText(float percent) {
    return CGeneral::GetInstance().FormatFixedPoint(static_cast<double>(percent), 2, false, false);
}

// Writing at the index equal to the size appends: with 3 rows the new one goes to index 3. Nothing
// happens while the array is not bound.
void AchievementDialog_cl::AppendShareRow(Value& rows, const Value& row) {
    if (rows.IsArray()) rows.SetElement(rows.GetArraySize(), row);
}

void AchievementDialog_cl::ClearShareList() { InvokeMovieValue(kShareValue, "ClearList"); }

// Adds a row to the main list's array. Null texts become empty ones, and the percent goes in both
// as a number and as text. The movie is not told to redraw here; that is left to UpdateShareLists.
void AchievementDialog_cl::FillShareMainList(int id, const wchar_t* season, const wchar_t* name, float percent,
                                             int button) {
    Scaleform::GFx::Movie* movie = AchievePanelMovie(GetInGamePanel());
    if (!FindMovieValue(kShareValue) || !movie) return;
    const std::wstring text = SharePercentText(percent);
    Value row;
    movie->CreateObject(&row);
    row.SetMember("strSeason", Value(season ? season : L""));
    row.SetMember("strName", Value(name ? name : L""));
    row.SetMember("nProgress", Value(static_cast<double>(percent)));
    row.SetMember("nBtnIndex", Value(static_cast<double>(button)));
    row.SetMember("nId", Value(static_cast<double>(id)));
    row.SetMember("strProgress", Value(text));
    AppendShareRow(m_ShareMainRows, row);
}

void AchievementDialog_cl::FillShareSubList(int id, int index, const wchar_t* name, int level, float percent,
                                            int button, int maxLevel) {
    Scaleform::GFx::Movie* movie = AchievePanelMovie(GetInGamePanel());
    if (!FindMovieValue(kShareValue) || !movie) return;
    const std::wstring text = SharePercentText(percent);
    // A level above the maximum is shown as the maximum: 12 with a maximum of 10 shows 10.
    if (level > maxLevel) level = maxLevel;
    Value row;
    movie->CreateObject(&row);
    row.SetMember("nIndex", Value(static_cast<double>(index)));
    row.SetMember("strName", Value(name ? name : L""));
    row.SetMember("nLevel", Value(static_cast<double>(level)));
    row.SetMember("nPer", Value(static_cast<double>(percent)));
    row.SetMember("nProgress", Value(static_cast<double>(percent)));
    row.SetMember("nBtnIndex", Value(static_cast<double>(button)));
    row.SetMember("nId", Value(static_cast<double>(id)));
    row.SetMember("strProgress", Value(text));
    AppendShareRow(m_ShareSubRows, row);
}

// Changes a row that is already listed by handing the movie its new values by position, the id
// among them. The array is not searched or touched here.
void AchievementDialog_cl::SelectShareMainList(int id, const wchar_t* season, const wchar_t* name, float percent,
                                               int button) {
    InvokeMovieValue(kShareValue, "SelectedChangeMainList",
                     {season ? season : L"", name ? name : L"", static_cast<double>(percent),
                      static_cast<double>(button), static_cast<double>(id), SharePercentText(percent)});
}

void AchievementDialog_cl::SelectShareSubList(int id, const wchar_t* text1, const wchar_t* text2, int level,
                                              float percent, int button, int maxLevel) {
    InvokeMovieValue(kShareValue, "SelectedChangeList",
                     {text1 ? text1 : L"", text2 ? text2 : L"", static_cast<double>(level < maxLevel ? level : maxLevel),
                      static_cast<double>(percent), SharePercentText(percent), static_cast<double>(button),
                      static_cast<double>(id)});
}

void AchievementDialog_cl::UpdateShareLists() {
    InvokeMovieValue(kShareValue, "UpdateMainList");
    InvokeMovieValue(kShareValue, "UpdateSubList");
}

// Fills the popup for one tb_DS_Point row and then shows it. The movie reads the values by
// position: one title, then five for each of the five slots, 26 in all. An unknown key or a
// missing root leaves the popup as it was.
void AchievementDialog_cl::SetRewardPopup(std::uint16_t key) {
    const TB_DS_POINT* row = CTableManager::FindDSPoint(key);
    VSmartPtr<VScaleformValue> root = GetRootValue();
    if (!row || !root) return;
    const std::wstring name = GetUITextW(row->nameTextId);
    VSmartPtr<VScaleformValueArg> values = new VScaleformValueArg();
    values->Add(Value(FormatUITextStringW(49339, name.c_str())));
    const int playerClass = AchievePlayerClass();
    int slot = 0;
    for (const AchievementColumns::DSReward& reward : AchievementColumns::Rewards(*row)) {
        std::uint32_t itemId = 0;
        // An id of 0 means the slot is unused. A kind other than item or quest reward, or a class
        // outside 1 to 9, leaves itemId at 0 instead.
        bool empty = reward.id == 0;
        if (reward.kind == kAchieveItemKind) {
            itemId = reward.id;
        } else if (reward.kind == kAchieveQuestRewardKind) {
            const TB_QUEST_REWARD* quest = CTableManager::FindQuestReward(static_cast<std::uint16_t>(reward.id & 0xFFFFu));
            if (!quest) empty = true;
            else if (playerClass >= 1 && playerClass <= kAchieveRewardClasses)
                itemId = quest->classItemId[static_cast<std::size_t>(playerClass - 1)];
        }
        const TB_ITEM* item = empty ? nullptr : CTableManager::FindItem(itemId);
        const TB_ITEM_SCRIPT* script = item ? CTableManager::FindItemScript(item->scriptId) : nullptr;
        if (!script) {
            // An empty slot still sends three texts and two numbers, as many as a filled one.
            // Leaving them out would move the values of all later slots.
            for (int i = 0; i < 3; ++i) values->Add(Value(std::wstring()));
            values->Add(Value(0.0));
            values->Add(Value(0.0));
        } else {
            values->Add(Value(script->iconName + L".png"));
            values->Add(Value(UIManager::GetSlotMaskIconPathW(item->grade)));
            values->Add(Value(FormatUITextNumberW(49340, slot + 1)));
            values->Add(Value(static_cast<double>(reward.count)));
            values->Add(Value(static_cast<double>(itemId)));
        }
        // Counted for empty slots too, so a reward in the third slot is labelled 3 even when the
        // second is empty.
        ++slot;
    }
    root->Invoke("SetRewardPopup", values.GetPtr());
    // Made visible only after the new contents are in, so the previous rewards do not flash up.
    root->Invoke("SetRewardPopupVisible", {true});
}

// ---- Callbacks

ScaleformListenerResult_t* AchievementDialog_cl::onGameprogressWindowChangeTab(VOnExternalInterfaceCall* call) {
    // Remembered for the next Open, which selects it again, and for SelectCategory, which changes
    // the category only on tab 0.
    m_iSelectedTab = UIArgInt(call, 0);
    return nullptr;
}

ScaleformListenerResult_t* AchievementDialog_cl::GameprogressAchievementListPadPosition(VOnExternalInterfaceCall*) {
    return nullptr;
}

ScaleformListenerResult_t* AchievementDialog_cl::onOverAchievementListSlot(VOnExternalInterfaceCall* call) {
    const auto id = static_cast<std::uint32_t>(UIArgInt(call, 0));
    // Undoes the swap made in BuildRow: the movie's slot 1 is the first reward, and any other
    // number is the second.
    const std::size_t slot = UIArgInt(call, 1) == 1 ? 0 : 1;
    const TB_ACHIEVEMENT* row = CTableManager::FindAchievement(id);
    if (!row) return nullptr;
    const std::uint32_t itemId = AchieveRewardItem(row->rewardKind[slot], row->rewardValue[slot]);
    if (itemId == 0) return nullptr;
    const TB_ITEM* item = CTableManager::FindItem(itemId);
    const TB_ITEM_CLASSIFY* classify = item ? CTableManager::FindItemClassify(item->classifyId) : nullptr;
    if (!classify) return nullptr;
    InGamePanel_cl* panel = GetInGamePanel();
    auto* equipment = panel ? panel->GetDialogAs<EquipmentDialog_cl>(kAchieveEquipmentDialog) : nullptr;
    // Finds what the player wears in the equipment slot this reward would take, so the tooltip can
    // compare the two.
    const STItemInfo* worn = equipment ? equipment->FindItemSlot(classify->equipSlot, false) : nullptr;
    const int mode = classify->itemKind == kAchieveRecipeKind ? ToolTip_cl::eMode_Preview : ToolTip_cl::eMode_Owned;
    ToolTip_cl* tooltip = GetToolTip();
    if (!tooltip) return nullptr;
    // The player does not own the reward yet, so a record is made up from the table row: one piece
    // at full durability.
    STItemInfo record;
    record.itemId = static_cast<std::int32_t>(item->key);
    record.count = 1;
    record.durability = item->maxDurability;
    VUserInterfaceItem compared;
    // Init runs only if something is worn. If it fails, the tooltip appears without the
    // comparison.
    const bool comparable =
        worn && compared.Init(-1, -1, -1, *worn, VUserInterfaceItem::kDefaultContainer, false);
    tooltip->ShowItemTooltipById(record, nullptr, nullptr, comparable ? &compared : nullptr, nullptr, mode, nullptr,
                                 0, 0);
    m_dwState |= eDialogState_ToolTipShown;
    return nullptr;
}

ScaleformListenerResult_t* AchievementDialog_cl::onOutAchievementListSlot(VOnExternalInterfaceCall*) {
    RemoveShownTooltip();
    return nullptr;
}

// Only sends the request. The row keeps its button until the manager's data changes and the list
// is filled again.
ScaleformListenerResult_t* AchievementDialog_cl::onClickAchievementListBtn(VOnExternalInterfaceCall* call) {
    CPacketParser::GetInstance().GetSocket().send_eSUB_CMD_ACHIEVE_REWARD(static_cast<std::uint32_t>(UIArgInt(call, 0)));
    return nullptr;
}

// Kind 0 is a district and kind 1 a maze, as the two click handlers pass it. An id for which the
// manager has no share record sends nothing.
void AchievementDialog_cl::RequestShareReward(std::uint32_t kind, VOnExternalInterfaceCall* call) {
    const std::int32_t id = UIArgInt(call, 0);
    if (!CSharePointManager::GetInstance().HasShareRecord(id)) return;
    CPacketParser::GetInstance().GetSocket().send_eSUB_CMD_CHARACTER_GET_REWARD_SHARE_POINT(
        kind, static_cast<std::uint32_t>(id));
}

ScaleformListenerResult_t* AchievementDialog_cl::onClickShareListBtn_District(VOnExternalInterfaceCall* call) {
    RequestShareReward(0, call);
    return nullptr;
}

ScaleformListenerResult_t* AchievementDialog_cl::onClickShareListBtn_Maze(VOnExternalInterfaceCall* call) {
    RequestShareReward(1, call);
    return nullptr;
}

ScaleformListenerResult_t* AchievementDialog_cl::OnShareRewardClickBtn(VOnExternalInterfaceCall* call) {
    // The table key has 16 bits, so higher bits of the movie's number are cut off: 70000 would
    // look up 4464.
    SetRewardPopup(static_cast<std::uint16_t>(static_cast<std::uint32_t>(UIArgInt(call, 0)) & 0xFFFFu));
    return nullptr;
}

ScaleformListenerResult_t* AchievementDialog_cl::onOverRewardItem(VOnExternalInterfaceCall* call) {
    const TB_ITEM* item = CTableManager::FindItem(static_cast<std::uint32_t>(UIArgInt(call, 0)));
    if (!item) return nullptr;
    // Set as soon as the item is known, even if there is no tooltip to show. onOutRewardItem
    // clears it in either case.
    m_dwState |= kOverRewardItem;
    ToolTip_cl* tooltip = GetToolTip();
    if (!tooltip) return nullptr;
    STItemInfo record;
    record.itemId = static_cast<std::int32_t>(item->key);
    record.count = 1;
    record.durability = item->maxDurability;
    tooltip->ShowItemTooltipById(record, nullptr, nullptr, nullptr, nullptr, ToolTip_cl::eMode_Owned, nullptr, 0, 0);
    m_dwState |= eDialogState_ToolTipShown;
    return nullptr;
}

ScaleformListenerResult_t* AchievementDialog_cl::onOutRewardItem(VOnExternalInterfaceCall*) {
    m_dwState &= ~kOverRewardItem;
    RemoveShownTooltip();
    return nullptr;
}
