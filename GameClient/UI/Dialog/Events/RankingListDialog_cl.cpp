/*
 * Shows ranking lists, the player's own record, the rewards and a countdown to the weekly reset in
 * a Scaleform movie. The movie's callbacks drive it: a main category fills the sub categories, and
 * a sub category goes to AskForList, which draws the list CRankingManager already holds or asks
 * the server for it. ShowRankingList draws a held list and stores its ranking and type as the
 * current ones, which later requests reuse. Open clears the held lists, so the first choice
 * afterwards asks the server. Update runs the countdown and lifts the short lock that a request
 * puts on the sub categories.
 */
#include "Scene/LoginScene.h"
#include "UI/Dialog/Events/RankingListDialog_cl.h"

#include <cmath>
#include <ctime>
#include <limits>
#include <string>

#include "GameObject/MyPlayer/LocalPlayer.h"
#include "GamePlugin/CDebugLog.h"
#include "Manager/CPhotoManager.h"
#include "Manager/CRaidOpenTimeManager.h"
#include "Manager/CRankingManager.h"
#include "Manager/CUISoundManager.h"
#include "Network/CPacketParser.h"
#include "Network/Records/RankingRecords.h"
#include "Network/ServerNumbers.h"
#include "System/CGameServerTimeManager.h"
#include "System/General.h"
#include "Table/CTableManager.h"
#include "Table/Rows/TB_COMMON.h"
#include "Table/Rows/TB_ITEM.h"
#include "Table/Rows/TB_ITEM_SCRIPT.h"
#include "Table/Rows/TB_RANK_CATEGORY_GROUP.h"
#include "Table/Rows/TB_RANK_INFO.h"
#include "Table/Rows/TB_RANK_REWARD.h"
#include "Table/Rows/TB_RANK_REWARD_TOTALPOINT.h"
#include "Table/Rows/TB_RANK_TIER.h"
#include "Table/Rows/TB_UI_STRING.h"
#include "UI/Dialog/Events/RankingReminderAnswer.h"
#include "UI/Dialog/System/MessageBoxDialog_cl.h"
#include "UI/Framework/ToolTip_cl.h"
#include "UI/Framework/UICallback.h"
#include "UI/Framework/UIManager.h"
#include "UI/Framework/UIPanelLookup.h"
#include "UI/Framework/UIRegistry.h"
#include "UI/Framework/UIText.h"
#include "UI/InGame/InGamePanel_cl.h"
#include "UiMovie/ScaleformMovie.h"
#include "UiMovie/VScaleformManager.h"
#include "UiMovie/VScaleformValue.h"

namespace {

using Scaleform::GFx::Value;

// Menu positions 0..8 of the class menu.
constexpr int kRankingMenuClasses[9] = {1, 2, 3, 5, 4, 6, 7, 8, 9};
// Sent to SetText one by one in this order, so the movie tells them apart by position alone; a new
// id in the middle would shift the others.
constexpr std::uint32_t kRankingTexts[14] = {67001, 67014, 67013, 67003, 67011, 67012, 67002,
                                             67004, 67015, 67016, 67017, 80108, 65291, 65292};
constexpr std::uint32_t kRankingAllClassesText = 430;
constexpr std::uint32_t kRankingPopupTitle = 67006;
constexpr std::uint32_t kRankingSettlementLabel = 67010;
constexpr std::uint32_t kRankingProgressLabel = 67009;
constexpr std::uint32_t kRankingTimeText = 67108;
constexpr std::uint32_t kRankingSettlementNotice = 67008;
constexpr std::uint32_t kRankingProgressNotice = 67002;

// Null when the panel, its movie instance or the GFx movie is not there, so callers test the
// result before they create arrays and objects with it.
Scaleform::GFx::Movie* RankingPanelMovie() {
    InGamePanel_cl* panel = GetInGamePanel();
    VScaleformMovieInstance* instance = panel ? panel->GetMovieInstance() : nullptr;
    return instance ? instance->GetGFxMovieInstance() : nullptr;
}

CQMSocket& RankingSocket() { return CPacketParser::GetInstance().GetSocket(); }

// One reward item: the icon path (empty without a script row), the grade
// (1 without an item row) and the item row's id (0 without one).
struct RankingItemView {
    std::wstring icon;
    int grade = 1;
    std::uint32_t id = 0;
};
RankingItemView RankingItem(std::uint32_t itemId) {
    RankingItemView view;
    const TB_ITEM* item = CTableManager::FindItem(itemId);
    if (!item) return view;
    view.grade = item->grade;
    view.id = item->key;
    if (const TB_ITEM_SCRIPT* script = CTableManager::FindItemScript(item->scriptId))
        view.icon = script->iconName + L".png";
    return view;
}

// The limit of the last ranking reward row of a group; 0 when it has none.
std::uint32_t RankingLastLimit(std::uint32_t group) {
    std::uint32_t limit = 0;
    // A row's group is its key divided by kRankRewardGroupDivisor. The loop does not stop at the
    // first match, so the last row in table order counts: limits of 10, 100 and 1000 give 1000.
    for (const TB_RANK_REWARD& row : CTableManager::GetTable<TB_RANK_REWARD>())
        if (row.key / kRankRewardGroupDivisor == group) limit = row.limit;
    return limit;
}

std::uint32_t RankingTotalPoints(const STRankingEntry& entry, std::uint32_t group) {
    const std::uint16_t key = CRankingManager::FindRankRewardTotalpoint(entry, group);
    const TB_RANK_REWARD_TOTALPOINT* row = key != 0 ? CTableManager::FindRankRewardTotalpoint(key) : nullptr;
    return row ? row->points : 0;
}

}  // namespace

QM_REGISTER_INGAME_UI(RankingListDialog_cl);

std::span<const UICallbackEntry> RankingListDialog_cl::CallbackTable() {
    static constexpr UICallbackEntry kTable[] = {
        UILoadCallback("onLoadRanking", kValueName),
        UICallback<&RankingListDialog_cl::onChangeMainCategory>("onChangeMainCategory", "n"),
        UICallback<&RankingListDialog_cl::onChangeSubCategory>("onChangeSubCategory", "n"),
        UICallback<&RankingListDialog_cl::onChangeRankingListType>("onChangeRankingListType", "n"),
        UICallback<&RankingListDialog_cl::onChangeRankingClassDropdownMenu>("onChangeRankingClassDropdownMenu", "n"),
        UICallback<&RankingListDialog_cl::onClickRankingReward>("onClickRankingReward", "*"),
        UICallback<&RankingListDialog_cl::onOverRankingItem>("onOverRankingItem", "n"),
        UICallback<&RankingListDialog_cl::onOutRankingItem>("onOutRankingItem", "*"),
    };
    return kTable;
}

// Rounds up, so a ranked player never shows as 0: rank 5 of 300 is 1.67 and becomes 2, rank 1 of
// 1000 is 0.1 and becomes 1. A result of 0 therefore means no rank or no participants.
std::uint16_t RankingListDialog_cl::Percentile(std::uint32_t rank, std::uint32_t participants) {
    if (rank == 0 || participants == 0) return 0;
    const float share = static_cast<float>(rank) / static_cast<float>(participants) * 100.0f;
    // A rank far past the participants shows as the figure's limit.
    std::uint16_t percent = 0;
    return ServerNumbers::ToInteger(std::ceil(share), percent) ? percent : std::numeric_limits<std::uint16_t>::max();
}

// Among the nine entries, only positions 3 and 4 break the order: position 3 is class 5 and
// position 4 is class 4. Outside them the class is simply position + 1, so 9 gives 10.
int RankingListDialog_cl::ClassOfMenuPosition(int position) {
    return position >= 0 && position < 9 ? kRankingMenuClasses[position] : position + 1;
}

// Reverse of ClassOfMenuPosition for the nine listed classes: class 5 gives 3. An unlisted class
// falls back to position 0, the same answer as class 1.
int RankingListDialog_cl::MenuPositionOfClass(int characterClass) {
    for (int i = 0; i < 9; ++i)
        if (kRankingMenuClasses[i] == characterClass) return i;
    return 0;
}

void RankingListDialog_cl::Create() {
    InGameWindow_cl::Create();
    SetRootValueName(kValueName);
}

// ---- Opening and closing

void RankingListDialog_cl::Open(void* openData) {
    InGameWindow_cl::Open(openData);
    CRankingManager& manager = CRankingManager::GetInstance();
    manager.ClearRankingLists();
    m_nCurrentListType = 0;
    m_fCategoryLock = 0.0f;
    // No minute equals -1, so the first countdown after opening is written at once and not at the
    // next minute change.
    m_iLastMinute = -1;
    // openData is not used as an address: it carries a ranking id in the pointer value, of which
    // the low 16 bits are kept. A null pointer gives 0, which the first category group's default
    // ranking replaces.
    m_nCurrentRanking = static_cast<std::uint16_t>(reinterpret_cast<std::uintptr_t>(openData));
    const auto& groups = CTableManager::GetTable<TB_RANK_CATEGORY_GROUP>();
    if (m_nCurrentRanking == 0 && !groups.empty()) m_nCurrentRanking = groups.begin()->defaultRanking;
    // Texts, tiers and reset times are set up on the first opening only; the categories further
    // down are sent again each time.
    if (!(m_dwState & eDialogState_Initialized)) {
        m_dwState |= eDialogState_Initialized;
        InGamePanel_cl* panel = GetInGamePanel();
        SetToolTip(panel ? panel->GetDialogAs<ToolTip_cl>(ToolTip_cl::kWindowIndex) : nullptr);
        const TB_COMMON* day = CTableManager::FindCommon(50001u);
        const TB_COMMON* hour = CTableManager::FindCommon(50002u);
        const TB_COMMON* settlement = CTableManager::FindCommon(50003u);
        if (day && hour) {
            m_iResetDay = static_cast<int>(day->value);
            m_iResetHour = static_cast<int>(hour->value);
            m_iSettlementHours = settlement ? static_cast<int>(settlement->value) : 0;
        }
        manager.SetRewardReceived(0);
        VSmartPtr<VScaleformValueArg> texts = new VScaleformValueArg();
        for (std::uint32_t id : kRankingTexts) texts->Add(Value(GetUITextW(id)));
        if (VSmartPtr<VScaleformValue> root = GetRootValue()) root->Invoke("SetText", texts.GetPtr());
        SetClassDropdownMenu(false);
        if (Scaleform::GFx::Movie* movie = RankingPanelMovie()) {
            Value tiers;
            movie->CreateArray(&tiers);
            std::uint32_t index = 0;
            for (const TB_RANK_TIER& row : CTableManager::GetTable<TB_RANK_TIER>()) {
                Value tier;
                movie->CreateObject(&tier);
                tier.SetMember("sTierTitle", Value(GetUITextW(row.titleTextId)));
                tier.SetMember("sTierDesc", Value(GetUITextW(row.descriptionTextId)));
                tier.SetMember("nTierIcon", Value(static_cast<int>(row.icon)));
                tiers.SetElement(index++, tier);
            }
            InvokeRoot("SetRankingTierList", {tiers});
        }
    }
    if (Scaleform::GFx::Movie* movie = RankingPanelMovie()) {
        Value categories;
        movie->CreateArray(&categories);
        std::uint32_t index = 0;
        for (const TB_RANK_CATEGORY_GROUP& row : groups) {
            if (row.shown == 0) continue;
            Value category;
            movie->CreateObject(&category);
            category.SetMember("sCategoryName", Value(GetUITextW(row.nameTextId)));
            category.SetMember("nId", Value(static_cast<double>(row.key)));
            categories.SetElement(index++, category);
        }
        InvokeRoot("SetMainCategory", {categories});
    }
    InvokeRoot("ClearRankingList");
    // Comes after SetMainCategory, since the movie needs the entries before one can be selected.
    // The first group whose default ranking is the current one is chosen; with no match nothing is
    // selected.
    for (const TB_RANK_CATEGORY_GROUP& row : groups) {
        if (row.defaultRanking != m_nCurrentRanking) continue;
        InvokeRoot("SelectMainCategory", {static_cast<double>(row.key)});
        break;
    }
    CUISoundManager::PlayButtonSound("Window_Normal", 2);
}

void RankingListDialog_cl::Close() {
    InGameWindow_cl::Close();
    RemoveShownTooltip();
    CUISoundManager::PlayButtonSound("Window_Normal", 3);
}

// ---- Per frame

void RankingListDialog_cl::Update(float seconds) {
    InGameWindow_cl::Update(seconds);
    if (!IsOpen()) return;
    if (m_fCategoryLock > 0.0f) {
        // Started at 1.0 by SetEnabledSubCategory. With frames of 0.016 seconds it runs out on the
        // 63rd, and the sub categories are enabled once; the reset to 0 stops the block from
        // running again.
        m_fCategoryLock -= seconds;
        if (m_fCategoryLock <= 0.0f) {
            m_fCategoryLock = 0.0f;
            InvokeRoot("SetEnabledSubCategory", {true});
        }
    }
    UpdateResetCountdown();
}

// Works out the time to the next reset, adjusts it on the reset day and sends it to the movie.
// Update calls it each frame while the window is open, but past the minute check it goes on only
// when the minute has changed.
void RankingListDialog_cl::UpdateResetCountdown() {
    // Without the server's time there is nothing to count from.
    const CGameServerTimeManager& clock = CGameServerTimeManager::GetInstance();
    if (!clock.IsValid()) return;
    const std::int64_t now = clock.GetServerTime();
    const int day = CRaidOpenTimeManager::GetServerDayOfWeek();
    const int hour = CRaidOpenTimeManager::GetServerHour();
    const int minute = CRaidOpenTimeManager::GetServerMinute();
    const bool resetToday = m_iResetDay == day;
    // Whole days to the next reset: with reset day 4, day 2 gives 2 and day 6 gives 7 - 6 + 4 = 5.
    // On the reset day itself the result is 7, even before the reset hour, which is corrected
    // further down.
    const int daysAhead = m_iResetDay > day ? m_iResetDay - day : 7 - day + m_iResetDay;
    const std::time_t nowTime = static_cast<std::time_t>(now);
    std::tm local{};
    if (!localtime_r(&nowTime, &local)) return;
    // mktime brings an overflowing day back into range, so day 30 plus 5 in a 31-day month becomes
    // the 4th of the next. The -1 in tm_isdst lets it decide about daylight saving for the target
    // date.
    local.tm_mday += daysAhead;
    local.tm_hour = m_iResetHour;
    local.tm_min = 0;
    local.tm_sec = 0;
    local.tm_isdst = -1;
    const std::int64_t next = static_cast<std::int64_t>(std::mktime(&local));
    const std::int64_t diff = next - now;
    std::int64_t d = diff / 86400;
    std::int64_t h = (diff % 86400) / 3600;
    const std::int64_t m = (diff % 3600) / 60;
    if (m == m_iLastMinute) return;
    m_iLastMinute = static_cast<int>(m);
    const std::int64_t s = now % 60;
    // On the reset day next lies a week ahead, so the hours part starts just under 24 after the
    // reset and falls. With a reset at 9 and 3 settlement hours, 10:30 leaves 6 days 22:30, and 22
    // >= 21 means settlement is running.
    const bool inSettlement = resetToday && h >= 24 - m_iSettlementHours;
    // A started hour counts as a full one: with settlement ending at 12, 12:00:00 compares 12 < 12
    // and is not past, while 12:01 compares 12 < 13 and is.
    const bool pastSettlement = m_iResetHour + m_iSettlementHours < hour + ((minute > 0 || s > 0) ? 1 : 0);
    // Until settlement ends, the day count of the week-ahead target is dropped. Before the reset
    // this shows the hours left today: at 8:00 with a reset at 9, 7 days 1 hour becomes 0 days 1
    // hour.
    if (resetToday && !pastSettlement) {
        d = 0;
        if (inSettlement) {
            // During settlement h counts to its end. With 3 hours, phase is 10800; the 599400
            // seconds left at 10:30 give a remainder of 5400, so h is 1 and 1:30 remains until
            // 12:00. Zero settlement hours use 3600, which avoids a division by zero.
            const std::int64_t phase = m_iSettlementHours != 0 ? m_iSettlementHours * 3600 : 3600;
            h = (diff % phase) / 3600;
        }
    }
    // True in the first minute after settlement: with a reset at 9 and 3 hours, 12:00:30 leaves 6
    // days 20:59, and 20 = 23 - 3. The flag keeps the box from being shown again.
    if (!inSettlement && pastSettlement && !m_bSettlementNoticeShown && d == 6 && h == 23 - m_iSettlementHours &&
        m == 59) {
        m_bSettlementNoticeShown = true;
        if (MessageBoxDialog_cl* box = UIManager::GetInstance().GetMessageBox())
            box->ShowMessageBox(kMessageBoxSettlementEnd, kMessageBoxSettlementEnd, &RankingReminder::Answer);
    }
    wchar_t dText[24], hText[24], mText[24];
    std::swprintf(dText, std::size(dText), L"%d", static_cast<int>(d));
    std::swprintf(hText, std::size(hText), L"%.2d", static_cast<int>(h));
    std::swprintf(mText, std::size(mText), L"%.2d", static_cast<int>(m));
    InvokeRoot("SetProgressState", {GetUITextW(inSettlement ? kRankingSettlementLabel : kRankingProgressLabel),
                                    FormatUITextW(kRankingTimeText, {dText, hText, mText})});
    InvokeRoot("SetRankingNoticeMessage",
               {GetUITextW(inSettlement ? kRankingSettlementNotice : kRankingProgressNotice)});
}

// ---- Categories and lists

void RankingListDialog_cl::SetSubCategory(int mainCategory) {
    Scaleform::GFx::Movie* movie = RankingPanelMovie();
    if (!movie || !FindMovieValue(kValueName)) return;
    Value rows;
    movie->CreateArray(&rows);
    std::uint32_t index = 0;
    for (const TB_RANK_INFO& info : CTableManager::GetTable<TB_RANK_INFO>()) {
        if (info.mainCategory != mainCategory) continue;
        Value row;
        movie->CreateObject(&row);
        row.SetMember("sCategoryName", Value(GetUITextW(info.nameTextId)));
        row.SetMember("sMyRank", Value(std::wstring()));
        row.SetMember("nRankingTotalType", Value(static_cast<int>(info.totalType)));
        row.SetMember("sImagePath", Value(info.image + L".png"));
        row.SetMember("nId", Value(static_cast<double>(info.key)));
        rows.SetElement(index++, row);
    }
    InvokeRoot("SetSubCategory", {rows});
}

// Disabling starts a one-second lock that Update ends, so no caller has to enable the sub
// categories again. Enabling directly leaves a running lock alone.
void RankingListDialog_cl::SetEnabledSubCategory(bool enabled) {
    InvokeRoot("SetEnabledSubCategory", {enabled});
    if (enabled) return;
    m_fCategoryLock = 1.0f;
    CDebugLog::ShowLog(2, "CL_SetEnabledSubCategory(%d)", enabled ? 1 : 0);
}

void RankingListDialog_cl::AskForList(std::uint16_t rankingId, std::uint8_t listType) {
    InvokeRoot("ClearRankingList");
    // Lists are held by ranking and by whether the type is nonzero. A held one is drawn at once;
    // otherwise the request goes out with the player's own class and nothing is drawn here.
    if (CRankingManager::GetInstance().FindList(rankingId, listType != 0)) {
        ShowRankingList(rankingId, listType);
        return;
    }
    const CMyPlayer* player = GetMyPlayer();
    if (!player) return;
    RankingSocket().send_eSUB_CMD_RANKING_LIST(LocalPlayer::GetID(), rankingId, listType,
                                               static_cast<std::uint8_t>(LocalPlayer::GetClass()));
    SetEnabledSubCategory(false);
}

void RankingListDialog_cl::SetClassDropdownMenu(bool perClass) {
    VSmartPtr<VScaleformValueArg> names = new VScaleformValueArg();
    if (perClass) {
        CGeneral& general = CGeneral::GetInstance();
        for (int characterClass : kRankingMenuClasses) {
            const TB_UI_STRING* text =
                general.IsCharacterClassOpen(characterClass) ? general.GetClassNameText(characterClass) : nullptr;
            // A class that is not open or has no name still takes a place as undefined, because
            // ClassOfMenuPosition relies on the position.
            if (text) names->Add(Value(text->text));
            else names->AddUndefined();
        }
    } else {
        names->Add(Value(GetUITextW(kRankingAllClassesText)));
    }
    if (VSmartPtr<VScaleformValue> root = GetRootValue()) root->Invoke("SetClassDropdownMenu", names.GetPtr());
    InvokeRoot("SelectClassDropdownMenu", {0});
}

void RankingListDialog_cl::SelectClass(int characterClass) {
    InvokeRoot("SelectClassDropdownMenu", {characterClass == 0 ? 0 : MenuPositionOfClass(characterClass)});
}

void RankingListDialog_cl::ShowRankingList(std::uint16_t rankingId, std::uint8_t listType) {
    const STRankingList* list = CRankingManager::GetInstance().FindList(rankingId, listType != 0);
    if (!list) return;
    // Stored for later: a class change, a list type change and the reward button all work on the
    // current ranking.
    m_nCurrentRanking = rankingId;
    m_nCurrentListType = listType;
    InvokeRoot("ClearRankingList");
    const TB_RANK_INFO* info = CTableManager::FindRankInfo(rankingId);
    // A ranking without a filter, or without an info row, gets the one-entry menu in a disabled
    // state. With a filter, listValue tells which class to select, and the menu must be filled
    // before that.
    const bool filter = info && info->classFilter != 0;
    SetClassDropdownMenu(filter);
    InvokeRoot("SetEnabledClassDropdownMenu", {filter ? 1 : 0});
    if (info) SelectClass(filter ? list->listValue : 0);
    SetRewardButton(*list);
    ShowOwnRecord(list->myEntry);
    SetRankingRows(list->entries);
}

// Sends no ClearRankingList, unlike ShowRankingList, so this call does not clear rows already in
// the movie. A null own record leaves the displayed one alone.
void RankingListDialog_cl::AppendRankingRows(const std::vector<STRankingEntry>& rows, const STRankingEntry* own) {
    SetRankingRows(rows);
    if (own) ShowOwnRecord(*own);
}

void RankingListDialog_cl::SetRankingRows(const std::vector<STRankingEntry>& rows) {
    Scaleform::GFx::Movie* movie = RankingPanelMovie();
    if (rows.empty() || !movie || !FindMovieValue(kValueName)) return;
    Value list;
    movie->CreateArray(&list);
    std::uint32_t index = 0;
    for (const STRankingEntry& record : rows) {
        const TB_RANK_INFO* info = CTableManager::FindRankInfo(record.rankingType);
        // What the two figures carry depends on the ranking. With a main category of 1 or 3 and
        // mode 0, an entry with 1500 points whose reward row gives 50 sends nRecord 1500 and
        // nPoint 50; mode 1 sends 0 and 1500. Without an info row, or in a category other than 1
        // to 3, both stay 0.
        double value = 0.0;
        int point = 0;
        if (info) {
            const std::uint8_t main = info->mainCategory;
            const std::uint8_t mode = info->rewardMode;
            if (main == 2) {
                value = record.record;
                point = static_cast<int>(record.point);
            } else if (main == 1 || main == 3) {
                if (mode == 1) {
                    value = 0.0;
                    point = static_cast<int>(record.point);
                } else if (mode == 0) {
                    value = record.point;
                    point = static_cast<int>(RankingTotalPoints(record, info->rewardGroup));
                } else {
                    value = record.point;
                    point = static_cast<int>(record.point);
                }
            }
        }
        Value row;
        movie->CreateObject(&row);
        row.SetMember("sNickName", Value(record.nickName));
        row.SetMember("sLeagueName", Value(record.leagueName));
        row.SetMember("nCharacterIndex",
                      Value(CPhotoManager::GetPhotoFrameIndex(record.characterClass, 0,
                                                              static_cast<int>(record.photoItemId))));
        row.SetMember("sPhotoPath", Value(CPhotoManager::GetPhotoImagePath(static_cast<int>(record.photoItemId), 1)));
        row.SetMember("nRank", Value(static_cast<double>(record.rank)));
        // The rows carry the percent mark unset in the movie: sent as false.
        row.SetMember("bPercentRank", Value(false));
        row.SetMember("nRankingTotalType", Value(info ? static_cast<int>(info->totalType) : 0));
        row.SetMember("nRecord", Value(value));
        row.SetMember("nPoint", Value(point));
        list.SetElement(index++, row);
    }
    InvokeRoot("SetRankingList", {list});
}

void RankingListDialog_cl::ShowOwnRecord(const STRankingEntry& own) {
    const TB_RANK_INFO* info = CTableManager::FindRankInfo(own.rankingType);
    if (!info) return;
    const std::uint8_t totalType = info->totalType;
    const std::uint32_t group = info->rewardGroup;
    bool percent = false;
    std::uint32_t shown = 0;
    if (totalType == 4) {
        // With total type 4 a rank counts only inside the last reward limit: with a limit of 100,
        // rank 80 shows as 80 and rank 150 as 0.
        shown = own.rank <= RankingLastLimit(group) ? own.rank : 0;
    } else {
        if (info->rewardMode == 1) {
            // The matching reward row decides between rank and percentage. Without a row, a rank
            // beyond the list's capacity becomes a percentage.
            const std::uint32_t key = CRankingManager::FindRankReward(own, group);
            const TB_RANK_REWARD* row = key != 0 ? CTableManager::FindRankReward(key) : nullptr;
            percent = row ? row->isPercentage == 1 : own.rank > static_cast<std::uint32_t>(info->listCapacity);
        } else {
            const std::uint16_t key = CRankingManager::FindRankRewardTotalpoint(own, group);
            const TB_RANK_REWARD_TOTALPOINT* row = key != 0 ? CTableManager::FindRankRewardTotalpoint(key) : nullptr;
            percent = row ? row->isPercentage == 1 : own.rank > static_cast<std::uint32_t>(info->listCapacity);
        }
        // entryValueC serves as the number of participants: rank 250 of 5000 shows as 5 when
        // percent is set.
        shown = percent ? Percentile(own.rank, own.entryValueC) : own.rank;
    }
    const int frame = CPhotoManager::GetPhotoFrameIndex(own.characterClass, 0, static_cast<int>(own.photoItemId));
    const std::wstring path = CPhotoManager::GetPhotoImagePath(static_cast<int>(own.photoItemId), 1);
    // Whether the account has a representative character: the character
    // list and the representative change tell it.
    const bool representative = g_bRepresentativeCharacter;
    const double best = totalType == 2 ? own.entryValueE : own.point;
    VSmartPtr<VScaleformValue> root = GetRootValue();
    if (!root) return;
    // The same record goes out as two views: this call, flagged false, carries the rank and the
    // points; the next, flagged true, carries rank 0 and best.
    root->Invoke("SetMyRecord", {own.nickName, own.leagueName, frame, path, static_cast<int>(shown), percent,
                                 static_cast<int>(totalType), static_cast<double>(own.point),
                                 static_cast<int>(own.record), false, representative});
    root->Invoke("SetMyRecord", {own.nickName, own.leagueName, frame, path, 0, percent, static_cast<int>(totalType),
                                 best, static_cast<int>(own.record), true, representative});
    // The second view is enabled only for total type 2, where best comes from entryValueE and can
    // differ from the points.
    root->Invoke("SetEnabledMyBestRecord", {totalType == 2});
}

// ---- Rewards

void RankingListDialog_cl::SetRewardButton(const STRankingList& list) {
    const TB_RANK_INFO* info = CTableManager::FindRankInfo(list.rankingType);
    // The button appears for reward mode 1 and scope 0; a missing info row does not hide it. A
    // hidden button is set to enabled, since the conditions below are checked only while it is
    // visible.
    const bool visible = (!info || info->rewardMode == 1) && list.rankingScope == 0;
    bool enabled = true;
    if (visible) {
        // Needs a nonzero entryByteB and a category whose reward has not been received; any answer
        // but 1 counts as not received.
        enabled = list.myEntry.entryByteB != 0 &&
                  (!info || CRankingManager::GetInstance().IsRewardReceived(info->mainCategory) != 1);
    }
    InvokeRoot("SetVisibleRankingRewardBtn", {visible});
    SetEnabledRankingRewardBtn(enabled);
}

void RankingListDialog_cl::SetEnabledRankingRewardBtn(bool enabled) {
    m_bRewardButton = enabled;
    InvokeRoot("SetEnabledRankingRewardBtn", {enabled});
}

void RankingListDialog_cl::ShowRewardList(std::uint16_t rankingId, int characterClass) {
    const STRankingList* list = CRankingManager::GetInstance().FindList(rankingId, false);
    const TB_RANK_INFO* info = CTableManager::FindRankInfo(rankingId);
    Scaleform::GFx::Movie* movie = RankingPanelMovie();
    if (!list || !info || !movie) return;
    const std::uint32_t group = info->rewardGroup;
    Value rewards;
    movie->CreateArray(&rewards);
    std::uint32_t index = 0;
    auto setItem = [](Value& object, int slot, const RankingItemView& view, int quantity) {
        // The slot number is part of the member name: slot 2 sets sIconPath2, nGrade2, nQuantity2
        // and nId2.
        const std::string n = std::to_string(slot);
        object.SetMember(("sIconPath" + n).c_str(), Value(view.icon));
        object.SetMember(("nGrade" + n).c_str(), Value(view.grade));
        object.SetMember(("nQuantity" + n).c_str(), Value(quantity));
        object.SetMember(("nId" + n).c_str(), Value(static_cast<double>(view.id)));
    };
    if (info->rewardMode == 1) {
        const std::uint32_t mine = CRankingManager::FindRankReward(list->myEntry, group);
        for (const TB_RANK_REWARD& row : CTableManager::GetTable<TB_RANK_REWARD>()) {
            if (row.key / kRankRewardGroupDivisor != group) continue;
            Value object;
            movie->CreateObject(&object);
            object.SetMember("sTitle", Value(GetUITextW(row.titleTextId)));
            object.SetMember("nPoint", Value(0));
            object.SetMember("bMyRank", Value(row.key == mine));
            // Outside classes 1 to 9 the item members are left unset. The third item depends on
            // the class and takes its quantity from the second reward.
            if (characterClass >= 1 && characterClass <= 9) {
                setItem(object, 0, RankingItem(row.rewardItems[0]), row.rewardQuantities[0]);
                setItem(object, 1, RankingItem(row.rewardItems[1]), row.rewardQuantities[1]);
                setItem(object, 2, RankingItem(QmRankRewardClassItem(row, characterClass)),
                        row.rewardQuantities[1]);
            }
            rewards.SetElement(index++, object);
        }
    } else {
        const std::uint16_t mine = CRankingManager::FindRankRewardTotalpoint(list->myEntry, group);
        for (const TB_RANK_REWARD_TOTALPOINT& row : CTableManager::GetTable<TB_RANK_REWARD_TOTALPOINT>()) {
            if (row.key / kRankRewardGroupDivisor != group) continue;
            Value object;
            movie->CreateObject(&object);
            object.SetMember("sTitle", Value(GetUITextW(row.titleTextId)));
            object.SetMember("nPoint", Value(static_cast<int>(row.points)));
            object.SetMember("bMyRank", Value(row.key == mine));
            // Rows of this table are sent without items, so the three slots are filled with grade
            // 0, id 0 and no icon.
            RankingItemView empty;
            empty.grade = 0;
            for (int slot = 0; slot < 3; ++slot) setItem(object, slot, empty, 1);
            rewards.SetElement(index++, object);
        }
    }
    InvokeRoot("SetRewardList", {rewards});
}

void RankingListDialog_cl::ShowRewardPopup(std::uint16_t, std::uint32_t value, std::uint32_t rewardKey) {
    const TB_RANK_REWARD* row = CTableManager::FindRankReward(rewardKey);
    Scaleform::GFx::Movie* movie = RankingPanelMovie();
    if (!row || !movie) return;
    const CMyPlayer* player = GetMyPlayer();
    Value items;
    movie->CreateArray(&items);
    // The same three items as in ShowRewardList. Without a player the class item cannot be chosen,
    // so an empty view with the default grade 1 takes its place.
    const RankingItemView views[3] = {RankingItem(row->rewardItems[0]), RankingItem(row->rewardItems[1]),
                                      player ? RankingItem(QmRankRewardClassItem(*row, LocalPlayer::GetClass()))
                                             : RankingItemView{}};
    const int quantities[3] = {row->rewardQuantities[0], row->rewardQuantities[1],
                               row->rewardQuantities[1]};
    for (std::uint32_t i = 0; i < 3; ++i) {
        Value object;
        movie->CreateObject(&object);
        object.SetMember("sIconPath", Value(views[i].icon));
        object.SetMember("nGrade", Value(views[i].grade));
        object.SetMember("nQuantity", Value(quantities[i]));
        object.SetMember("nId", Value(static_cast<double>(views[i].id)));
        items.SetElement(i, object);
    }
    InvokeRoot("SetRewardPopup", {GetUITextW(kRankingPopupTitle), static_cast<int>(value), items});
}

// ---- Callbacks

ScaleformListenerResult_t* RankingListDialog_cl::onChangeMainCategory(VOnExternalInterfaceCall* call) {
    const int id = UIArgInt(call, 0);
    SetSubCategory(id);
    InvokeRoot("SetVisibleTierInfo", {id == 1});
    return nullptr;
}

ScaleformListenerResult_t* RankingListDialog_cl::onChangeSubCategory(VOnExternalInterfaceCall* call) {
    // A new sub category starts with list type 0; m_nCurrentRanking follows only when
    // ShowRankingList draws the list.
    AskForList(static_cast<std::uint16_t>(UIArgInt(call, 0)), 0);
    return nullptr;
}

ScaleformListenerResult_t* RankingListDialog_cl::onChangeRankingListType(VOnExternalInterfaceCall* call) {
    const int type = UIArgInt(call, 0);
    InvokeRoot("ClearRankingList");
    const CMyPlayer* player = GetMyPlayer();
    if (!player) return nullptr;
    // Types 0 and 1 are lists and go through AskForList. Type 2 is the reward view: it sends no
    // request, hides the reward button and leaves m_nCurrentListType as it was. Another type just
    // clears the rows.
    if (type == 0 || type == 1) {
        AskForList(m_nCurrentRanking, static_cast<std::uint8_t>(type));
    } else if (type == 2) {
        InvokeRoot("SetVisibleRankingRewardBtn", {false});
        ShowRewardList(m_nCurrentRanking, LocalPlayer::GetClass());
    }
    return nullptr;
}

ScaleformListenerResult_t* RankingListDialog_cl::onChangeRankingClassDropdownMenu(VOnExternalInterfaceCall* call) {
    // The class goes out as a byte: positions past it are refused.
    int position = 0;
    if (!UIArgIndex(call, 0, 255, position)) return nullptr;
    const int characterClass = ClassOfMenuPosition(position);
    InvokeRoot("ClearRankingList");
    const CMyPlayer* player = GetMyPlayer();
    if (!player) return nullptr;
    // Asks the server directly, because AskForList would draw a list still held for the former
    // class.
    RankingSocket().send_eSUB_CMD_RANKING_LIST(LocalPlayer::GetID(), m_nCurrentRanking, m_nCurrentListType,
                                               static_cast<std::uint8_t>(characterClass));
    // With the old list gone, a later AskForList cannot bring back the former class.
    CRankingManager::GetInstance().EraseRankingList(m_nCurrentRanking, m_nCurrentListType != 0);
    SetEnabledSubCategory(false);
    // Stays disabled until ShowRankingList draws a ranking with a class filter.
    InvokeRoot("SetEnabledClassDropdownMenu", {0});
    return nullptr;
}

ScaleformListenerResult_t* RankingListDialog_cl::onClickRankingReward(VOnExternalInterfaceCall*) {
    if (LocalPlayer::Exists()) RankingSocket().send_eSUB_CMD_RANKING_REWARD(LocalPlayer::GetID(), m_nCurrentRanking, 0);
    return nullptr;
}

ScaleformListenerResult_t* RankingListDialog_cl::onOverRankingItem(VOnExternalInterfaceCall* call) {
    const TB_ITEM* item = CTableManager::FindItem(static_cast<std::uint32_t>(UIArgInt(call, 0)));
    if (item && GetToolTip()) ShowItemToolTip(*item);
    return nullptr;
}

ScaleformListenerResult_t* RankingListDialog_cl::onOutRankingItem(VOnExternalInterfaceCall*) {
    // The hover flag goes as well; removing only the tooltip would leave the window marked as
    // hovering a slot.
    m_dwState &= ~static_cast<unsigned>(eDialogState_SlotHover);
    RemoveShownTooltip();
    return nullptr;
}
