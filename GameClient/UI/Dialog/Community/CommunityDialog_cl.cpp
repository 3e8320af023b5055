/*
 * Drives the community window by rebuilding one tab of a Scaleform movie from the records
 * CCommunityManager holds, and turns the movie's clicks into server messages or context menus.
 * Refresh is the hub: opening without a waiting tab, a tab change and a server entry after setup
 * lead to it, and it picks the rebuild by m_iCurrentTab. Character ids go out to the movie with
 * the rows and come back in callbacks, where records are looked up again by id. SetupTexts has to
 * run before a recruit search, because it fills the map from dropdown positions to classes.
 */
#include "UI/Dialog/Community/CommunityDialog_cl.h"

#include <algorithm>
#include <cmath>

#include "Manager/CCommunityManager.h"
#include "Manager/CPhotoManager.h"
#include "Manager/CRankingManager.h"
#include "Network/CPacketParser.h"
#include "Scene/WorldFlags.h"
#include "Network/CQMSocket.h"
#include "Script/ScriptHookJournal.h"
#include "GamePlugin/CDebugLog.h"
#include "System/CGameServerTimeManager.h"
#include "Manager/CUISoundManager.h"
#include "System/General.h"
#include "Table/Rows/TB_UI_STRING.h"
#include "UI/Dialog/Community/ChattingDialog_cl.h"
#include "UI/Dialog/Hud/QuickMenuDialog_cl.h"
#include "UI/InGame/InGamePanel_cl.h"
#include "UI/Framework/UICallback.h"
#include "UI/Framework/UIPanelLookup.h"
#include "UI/Framework/UIRegistry.h"
#include "UI/Framework/UIText.h"
#include "UiMovie/ScaleformMovie.h"
#include "UiMovie/VScaleformManager.h"
#include "UiMovie/VScaleformValue.h"
#include "UI/InGame/InGameWindows.h"

QM_REGISTER_INGAME_UI(CommunityDialog_cl);

namespace CommunityWindow {

// Sent to the movie as one list in this order, so a text's place matters as much as its id;
// inserting an id shifts those behind it.
constexpr std::uint32_t kCommunityTexts[] = {2101, 2520, 2540, 2104, 2105, 2521, 2526, 2114,
                                             2561, 2119, 2121, 2522, 2523, 2524, 2525};
// The recruit board's class dropdown: no filter, then the classes with 4 and 5 swapped.
constexpr int kDropdownClasses[CommunityDialog_cl::kClassSlots] = {0, 1, 2, 3, 5, 4, 6, 7, 8, 9, 10};
constexpr std::uint32_t kRequestHeaderText = 2542;
constexpr std::uint32_t kOnlineHeaderText = 2106;
constexpr std::uint32_t kOfflineHeaderText = 2107;
constexpr std::uint32_t kLevelText = 2122;
constexpr std::uint32_t kChannelText = 2123;
constexpr std::uint32_t kDaysLeftText = 2503;
constexpr std::uint32_t kHoursLeftText = 2504;
constexpr std::uint32_t kBlockLevelText = 2506;
constexpr std::uint32_t kUnblockText = 2121;
constexpr std::uint32_t kMazeRefusedText = 55113;

constexpr const char* kBoardArray = "recommendDataArray";
constexpr const char* kDataProviderClass = "scaleform.clik.data.DataProvider";

CQMSocket& Socket() { return CPacketParser::GetInstance().GetSocket(); }

// The in-game panel's movie, where the board's objects are created.
Scaleform::GFx::Movie* PanelMovie() {
    // A missing panel, movie instance or inner movie gives null, so callers test one pointer
    // before creating objects.
    InGamePanel_cl* panel = GetInGamePanel();
    VScaleformMovieInstance* instance = panel ? panel->GetMovieInstance() : nullptr;
    return instance ? instance->GetGFxMovieInstance() : nullptr;
}

// Toggle flips the window's state, so the IsOpen test is what makes this a pure close: called on a
// closed window without it, this would open it.
void CloseIfOpen(int index) {
    QuillmarchDialogBase_cl* window = InGameWindows::Dialog<QuillmarchDialogBase_cl>(index);
    if (window && window->IsOpen()) GetInGamePanel()->Toggle(index, nullptr);
}

// The mirror of CloseIfOpen: a second click on the same button leaves an already open window open
// instead of toggling it shut.
void OpenUnlessOpen(int index) {
    QuillmarchDialogBase_cl* window = InGameWindows::Dialog<QuillmarchDialogBase_cl>(index);
    if (window && !window->IsOpen()) GetInGamePanel()->Toggle(index, nullptr);
}

// A character id from the movie: a number within 32 bits.
bool ReadCharacterId(const VOnExternalInterfaceCall* call, std::uint32_t& id) {
    // The count is tested before m_pArgs[0] is touched, and id stays unwritten on each refusal.
    if (!call || call->m_iArgCount != 1 || !call->m_pArgs[0].IsNumeric()) return false;
    const double value = call->m_pArgs[0].GetNumber();
    // Written as a negated range so that NaN, which fails both comparisons, is refused too.
    // Converting NaN or a value beyond 32 bits to an unsigned integer is undefined, so this must
    // come before the cast. A fraction is cut: 7.9 becomes 7.
    if (!(value >= 0.0 && value <= 4294967295.0)) return false;
    id = static_cast<std::uint32_t>(value);
    return true;
}

}  // namespace CommunityWindow

// Ties the names the movie calls to member functions, each with a string for its arguments. The
// table is static, so the returned span stays valid after the call. A renamed entry no longer
// matches the movie's call.
std::span<const UICallbackEntry> CommunityDialog_cl::CallbackTable() {
    using D = CommunityDialog_cl;
    static constexpr UICallbackEntry kTable[] = {
        UILoadCallback("onLoadCommunity"),
        UICallback<&D::onChangeCommunityTab>("onChangeCommunityTab", "n"),
        UICallback<&D::onClickCommunityEvent>("onClickCommunityEvent", "n*"),
        UICallback<&D::onCommunityTreeListRightClick>("onCommunityTreeListRightClick", "n"),
        UICallback<&D::onClickCommunityBlockList>("onClickCommunityBlockList", "n"),
        UICallback<&D::onClickCommunityRecommendRightClick>("onClickCommunityRecommendRightClick", "n"),
        UICallback<&D::onClickCommunityRecommendResetClick>("onClickCommunityRecommendResetClick", ""),
        UICallback<&D::onClickCommunitySearchClick>("onClickCommunitySearchClick", "nnn"),
        UICallback<&D::onCommunityRecommendListClick>("onCommunityRecommendListClick", "n"),
    };
    return kTable;
}

void CommunityDialog_cl::Create() {
    InGameWindow_cl::Create();
    m_iCurrentTab = kTabFriends;
}

void CommunityDialog_cl::OnUnload() {
    InGameWindow_cl::OnUnload();
    UnregisterCallbacks();
}

void CommunityDialog_cl::Open(void* openData) {
    InGameWindow_cl::Open(openData);
    // Texts and the dropdown are sent once per setting of this flag, and later opens skip them.
    // OnEnterGameServer reads the same flag to tell whether the window has been set up.
    if (!(m_dwState & eDialogState_Initialized)) {
        SetupTexts();
        m_dwState |= eDialogState_Initialized;
    }
    // A tab requested before the movie was bound is applied now. SelectTab asks the movie to
    // switch, and m_iCurrentTab follows when onChangeCommunityTab reports the tab, so this branch
    // makes no Refresh of its own.
    if (m_iPendingTab != -1) {
        SelectTab(m_iPendingTab);
        m_iPendingTab = -1;
    } else {
        Refresh();
    }
    CUISoundManager::PlayButtonSound("Window_Normal", 2);
}

// The add-friend and add-block windows are opened from here, so they are closed along with it
// rather than left standing alone.
void CommunityDialog_cl::Close() {
    InGameWindow_cl::Close();
    CommunityWindow::CloseIfOpen(kAddFriendWindow);
    CommunityWindow::CloseIfOpen(kAddBlockWindow);
    CUISoundManager::PlayButtonSound("Window_Normal", 3);
    ClearFriendGroups();
}

// Drops what belonged to the previous server session. The menu target is reset in either case;
// clearing the manager and redrawing wait until the window has been initialized once.
void CommunityDialog_cl::OnEnterGameServer() {
    m_iMenuTargetId = -1;
    m_iMenuSource = -1;
    if (!(m_dwState & eDialogState_Initialized)) return;
    CCommunityManager::GetInstance().Clear();
    Refresh();
}

void CommunityDialog_cl::Refresh() {
    // Counts calls, including those that return early below because the window is closed or the
    // movie is missing.
    ++m_iRefreshCount;
    CCommunityManager& community = CCommunityManager::GetInstance();
    // A closed window has nothing to draw, but the quick menu still has to show waiting requests,
    // so the number is taken straight from the manager without building the groups.
    if (!IsOpen()) {
        if (QuickMenuDialog_cl* menu = InGameWindows::Dialog<QuickMenuDialog_cl>())
            menu->SetAlarmCount(kCommunityAlarm, community.CountPendingRequests());
        return;
    }
    if (!GetRootValue()) return;
    switch (m_iCurrentTab) {
        case kTabRecommend:
            // The board and the recommendations share this tab but refresh differently: the board
            // is shown again on each pass, while RefreshRecommendFriends draws only when the
            // manager has flagged a change.
            community.ShowRecruitLists(0, 0, 0);
            RefreshRecommendFriends();
            break;
        case kTabFriends: RefreshFriendList(); break;
        case kTabBlocks: RefreshBlock(); break;
        default: break;
    }
    // The rows have been rebuilt, so an id picked from the old ones is no longer kept as the menu
    // target. The early returns above leave the target untouched.
    m_iMenuTargetId = -1;
}

void CommunityDialog_cl::SelectTab(int tab) {
    // Without a bound movie the tab is remembered in m_iPendingTab, and a later request replaces
    // an earlier one. With a movie, this window's own tab number is not changed here.
    if (VSmartPtr<VScaleformValue> root = GetRootValue()) root->Invoke("SelectTab", {static_cast<double>(tab)});
    else m_iPendingTab = tab;
}

// Sorts the friend records into three id lists, publishes their sizes and draws them in one go.
// The movie's list is cleared first because AddList adds rows to it.
void CommunityDialog_cl::RefreshFriendList() {
    InvokeRoot("ListClear");
    m_iMenuTargetId = -1;
    ClearFriendGroups();
    for (const CommunityFriendInfo& record : CCommunityManager::GetInstance().GetFriends()) {
        // The order of the tests decides the group. A pending record goes to the requests even
        // when its online value is 1, and a hidden one is skipped before its online value is
        // looked at.
        if (record.state == CommunityFriendInfo::kStatePending) m_RequestGroup.push_back(record.characterId);
        else if (record.state == CommunityFriendInfo::kStateHidden) continue;
        else if (record.online == 1) m_OnlineGroup.push_back(record.characterId);
        else m_OfflineGroup.push_back(record.characterId);
    }
    QuickMenuDialog_cl* menu = InGameWindows::Dialog<QuickMenuDialog_cl>();
    // Drawing stops here without the quick menu, and the ids are dropped so that none outlast this
    // refresh.
    if (!menu) {
        ClearFriendGroups();
        return;
    }
    // The sizes are stored before drawing because ShowFriendGroups empties each list as it goes,
    // while the headers and the getters still need the numbers.
    m_iRequestCount = static_cast<int>(m_RequestGroup.size());
    m_iOnlineCount = static_cast<int>(m_OnlineGroup.size());
    m_iOfflineCount = static_cast<int>(m_OfflineGroup.size());
    menu->SetAlarmCount(kCommunityAlarm, m_iRequestCount);
    ShowFriendGroups();
}

void CommunityDialog_cl::ShowFriendGroups() {
    namespace W = CommunityWindow;
    // The order of this table is the order in which groups reach the movie: requests, online,
    // offline. The counts come from the members saved by RefreshFriendList, so that method has to
    // run first.
    const struct {
        std::vector<std::uint32_t>* group;
        std::uint32_t headerText;
        int count;
    } groups[] = {{&m_RequestGroup, W::kRequestHeaderText, m_iRequestCount},
                  {&m_OnlineGroup, W::kOnlineHeaderText, m_iOnlineCount},
                  {&m_OfflineGroup, W::kOfflineHeaderText, m_iOfflineCount}};
    const CCommunityManager& community = CCommunityManager::GetInstance();
    for (const auto& entry : groups) {
        // An empty group sends no rows and therefore gets no header, since the header travels with
        // each row.
        if (entry.group->empty()) continue;
        const std::wstring header = FormatUITextNumberW(entry.headerText, entry.count);
        // The lists hold ids, not pointers, so each record is looked up again and one that is gone
        // is skipped. The header keeps the count taken when the groups were built.
        for (std::uint32_t characterId : *entry.group)
            if (const CommunityFriendInfo* record = community.FindFriend(characterId)) AddList(header, *record);
        entry.group->clear();
    }
    // Sent even when no row was added, so the movie also learns that an empty list is complete.
    EndAddFriendList();
}

void CommunityDialog_cl::EndAddFriendList() { InvokeRoot("EndAddFriendList"); }

// Chooses between two kinds of text: the time left to answer a pending request, or where an online
// friend is. An empty result means there is nothing to show. The time is a parameter, so the
// result does not depend on a clock read in here.
std::wstring CommunityDialog_cl::StatusText(const CommunityFriendInfo& record, std::int64_t serverTime) {
    namespace W = CommunityWindow;
    if (record.state == CommunityFriendInfo::kStatePending) {
        // The expiry comes from the server: a difference out of range shows
        // nothing.
        std::int64_t remaining = 0;
        if (__builtin_sub_overflow(record.answerDeadline, serverTime, &remaining)) return std::wstring();
        // Whole days take precedence over hours. With 200000 seconds left this gives 2 and the day
        // text; with 86399 it gives 0 and the hour text shows 23.
        const std::int64_t days = remaining / 86400;
        if (days > 0) return FormatUITextNumber64W(W::kDaysLeftText, days);
        // Truncated toward zero: up to an hour past the expiry still shows 1.
        const std::int64_t hours = remaining / 3600;
        // From 3600 seconds past the deadline the quotient is -1 or lower and the text is empty;
        // at 1800 seconds past, it is still 0 and is shown as 1.
        if (hours < 0) return std::wstring();
        return FormatUITextNumber64W(W::kHoursLeftText, hours == 0 ? 1 : hours);
    }
    if (record.online != 1) return std::wstring();
    // Integer division leaves the leading part of the location number: 20015 gives 2 and shows the
    // maze text, 10003 gives 1 and shows the channel, 30001 gives 3 and shows nothing.
    switch (record.locationId / 10000) {
        case 2: return record.mazeText;
        case 1: return FormatUITextNumberW(W::kChannelText, record.channel);
        default: return std::wstring();
    }
}

void CommunityDialog_cl::AddList(const std::wstring& header, const CommunityFriendInfo& record) {
    VSmartPtr<VScaleformValue> root = GetRootValue();
    if (!root) return;
    // The answer deadline comes from the server, so it is compared with server time rather than
    // the player's own clock.
    const std::int64_t now = CGameServerTimeManager::GetInstance().GetServerTime();
    const std::wstring level = LevelText(record);
    const int frame = CPhotoManager::GetPhotoFrameIndex(record.characterClass, record.portraitVariant,
                                                        static_cast<int>(record.photoId));
    const std::wstring photo = CPhotoManager::GetPhotoImagePath(static_cast<int>(record.photoId), 6);
    const int tier = CRankingManager::GetTierByPoint(static_cast<int>(record.rankingPoints));
    // The movie receives these by position, so the order and the empty string in the seventh place
    // must be kept. The character id goes along because a right click on the row hands an id back.
    root->Invoke("AddList", {header, record.name, level, record.locationText, StatusText(record, now),
                             record.greeting, std::wstring(), static_cast<double>(record.iconNumber),
                             static_cast<double>(frame), static_cast<double>(record.characterId), record.online != 0,
                             photo, tier});
}

void CommunityDialog_cl::ClearFriendGroups() {
    m_OnlineGroup.clear();
    m_OfflineGroup.clear();
    m_RequestGroup.clear();
}

// Fills the block list through an array that already lives in the movie. The root and the movie
// are both needed: the root holds the array, the movie creates the row objects.
void CommunityDialog_cl::RefreshBlock() {
    VSmartPtr<VScaleformValue> root = GetRootValue();
    Scaleform::GFx::Movie* movie = CommunityWindow::PanelMovie();
    if (!root || !movie) return;
    // Checked before fetching, so a movie without the array gets a log line and the list is left
    // as it is.
    if (!root->HasMember("dataArray")) {
        CDebugLog::ShowLog(2, "RefreshBlock not find dataArray");
        return;
    }
    VSmartPtr<VScaleformValue> data = root->GetMemberValue("dataArray");
    if (!data || !data->IsArray()) {
        CDebugLog::ShowLog(2, "RefreshBlock invalid type");
        return;
    }
    // The movie's own array is emptied and refilled: the list keeps the
    // array it holds.
    data->ClearElements();
    const std::wstring button = GetUITextW(CommunityWindow::kUnblockText);
    std::uint32_t index = 0;
    for (const CommunityBlockInfo& block : CCommunityManager::GetInstance().GetBlocks()) {
        Scaleform::GFx::Value row;
        // Creates a new plain object for each block. The member names set below are what the movie
        // reads, so they have to match it exactly.
        movie->CreateObject(&row);
        row.SetMember("label", Scaleform::GFx::Value(block.name));
        row.SetMember("lv", Scaleform::GFx::Value(FormatUITextNumberW(CommunityWindow::kBlockLevelText, block.level)));
        // A double holds any 32-bit id exactly, so the value that returns through
        // onClickCommunityBlockList finds the same block again.
        row.SetMember("id", Scaleform::GFx::Value(static_cast<double>(block.characterId)));
        row.SetMember("btntxt", Scaleform::GFx::Value(button));
        data->SetElement(index++, row);
    }
    // Sent after the last row, because changing elements of the array does not by itself tell the
    // list to redraw.
    root->Invoke("BlockListUpdate");
}

void CommunityDialog_cl::SetupTexts() {
    VSmartPtr<VScaleformValue> root = GetRootValue();
    if (!root) return;
    VSmartPtr<VScaleformValueArg> texts = new VScaleformValueArg();
    for (std::uint32_t id : CommunityWindow::kCommunityTexts) texts->Add(GetUITextW(id).c_str());
    root->Invoke("SetCommunityText", texts.GetPtr());
    // Positions behind the last open class stay at -1, which SearchRecruits takes as no choice.
    for (int& slot : m_aClassByPosition) slot = -1;
    VSmartPtr<VScaleformValueArg> names = new VScaleformValueArg();
    int position = 0;
    for (int characterClass : CommunityWindow::kDropdownClasses) {
        // Closed classes are left out, so positions close up. If class 2 is closed, positions 0 to
        // 4 hold classes 0, 1, 3, 5 and 4. Class 0 is the unfiltered entry and is never tested.
        if (characterClass != 0 && !CGeneral::GetInstance().IsCharacterClassOpen(characterClass)) continue;
        const TB_UI_STRING* text = CGeneral::GetInstance().GetClassNameText(characterClass);
        // A class without a text row still adds an empty name. Skipping it would shift the names
        // against m_aClassByPosition and make a search use the wrong class.
        names->Add(text ? text->text.c_str() : L"");
        m_aClassByPosition[position++] = characterClass;
    }
    root->Invoke("SetDropdownMenu", names.GetPtr());
}

// In the mazes that IsInMazeNotType6 reports, the window stays shut and the chat shows the reason,
// provided the chat dialog is found.
void CommunityDialog_cl::OpenAddFriendWindow() {
    if (IsInMazeNotType6()) {
        if (ChattingDialog_cl* chat = FindInGameDialog<ChattingDialog_cl>())
            chat->AddSystemMessage(CommunityWindow::kMazeRefusedText);
        return;
    }
    CommunityWindow::OpenUnlessOpen(kAddFriendWindow);
}

// ---- Controls -----------------------------------------------------------------------

void CommunityDialog_cl::OnChangeTab(int tab) {
    m_iCurrentTab = tab;
    Refresh();
}

// Event 0 adds or removes the player's recruit entry by its flag, 1 and 3 open the friend and
// block windows, and other numbers do nothing.
void CommunityDialog_cl::OnCommunityEvent(int event, bool hasFlag, bool flag) {
    switch (event) {
        case 0:
            // Without its flag the click names no choice: nothing is sent.
            if (!hasFlag) return;
            if (flag) CommunityWindow::Socket().send_eSUB_CMD_FRIEND_RECRUIT_ADD();
            else CommunityWindow::Socket().send_eSUB_CMD_FRIEND_RECRUIT_DEL();
            break;
        case 1: OpenAddFriendWindow(); break;
        case 3: CommunityWindow::OpenUnlessOpen(kAddBlockWindow); break;
        default: break;
    }
}

void CommunityDialog_cl::OnUnblock(std::uint32_t characterId) {
    // The message names the player instead of carrying the id, so the block record is needed. If
    // it has gone since the row was drawn, nothing is sent.
    if (const CommunityBlockInfo* block = CCommunityManager::GetInstance().FindBlock(characterId))
        CommunityWindow::Socket().send_eSUB_CMD_FRIEND_BLOCK_DEL(block->name.c_str());
}

// ---- Recommendations and the recruit board -----------------------------------------------

std::wstring CommunityDialog_cl::LevelText(const CommunityFriendInfo& record) {
    return record.online != 0 ? FormatUITextNumberW(CommunityWindow::kLevelText, record.level) : std::wstring();
}

void CommunityDialog_cl::RefreshRecommendFriends() {
    CCommunityManager& community = CCommunityManager::GetInstance();
    VSmartPtr<VScaleformValue> root = GetRootValue();
    // An unbound movie returns here with the changed flag still set, so the recommendations are
    // drawn by a later refresh instead of being lost.
    if (!community.IsRecommendChanged() || !root) return;
    root->Invoke("SetRecommendButtonSelectedClear");
    const std::vector<CommunityFriendInfo> shown = community.GetRecommended();
    // Limits the drawing to the slots the tab has: five recommendations fill slots 0 to 2, two
    // fill slots 0 and 1.
    const std::size_t count = std::min<std::size_t>(shown.size(), kRecommendSlots);
    for (std::size_t i = 0; i < count; ++i) {
        const CommunityFriendInfo& r = shown[i];
        const int frame =
            CPhotoManager::GetPhotoFrameIndex(r.characterClass, r.portraitVariant, static_cast<int>(r.photoId));
        root->Invoke("SetRecommendFriend",
                     {static_cast<double>(i), LevelText(r), std::wstring(), r.name, static_cast<double>(frame),
                      static_cast<double>(r.characterId), static_cast<double>(r.online),
                      CPhotoManager::GetPhotoImagePath(static_cast<int>(r.photoId), 5),
                      CRankingManager::GetTierByPoint(static_cast<int>(r.rankingPoints))});
    }
    // Cleared after the slots have been sent; until the manager flags a new change, further
    // refreshes skip this work.
    community.ClearRecommendChanged();
}

void CommunityDialog_cl::BeginAddFriendRecruit() {
    VSmartPtr<VScaleformValue> root = GetRootValue();
    if (!root || !root->GetGFxValue().IsObject()) return;
    Scaleform::GFx::Value rows;
    // The fetched value refers to the movie's own array, so clearing it empties what
    // AddFriendRecruit will later fetch under the same name.
    root->GetGFxValue().GetMember(CommunityWindow::kBoardArray, &rows);
    if (rows.IsUndefined()) {
        CDebugLog::ShowLog(2, "BeginAddFriendRecruit not find arrRecommendDatas");
        return;
    }
    rows.ClearElements();
}

void CommunityDialog_cl::AddFriendRecruit(const std::vector<CommunityFriendInfo>& records) {
    if (records.empty()) return;
    VSmartPtr<VScaleformValue> root = GetRootValue();
    Scaleform::GFx::Movie* movie = CommunityWindow::PanelMovie();
    if (!root || !movie) return;
    Scaleform::GFx::Value rows;
    root->GetGFxValue().GetMember(CommunityWindow::kBoardArray, &rows);
    if (rows.IsUndefined()) {
        CDebugLog::ShowLog(2, "AddFriendRecruit not find arrRecommendDatas");
        return;
    }
    if (!rows.IsArray()) {
        CDebugLog::ShowLog(2, "AddFriendRecruit invalid type");
        return;
    }
    using Scaleform::GFx::Value;
    // Starts behind the existing rows so that several batches build one board: after a batch of
    // 20, the next one writes from index 20. Begin must have emptied the array, or old rows would
    // stay in front.
    std::uint32_t index = rows.GetArraySize();
    for (const CommunityFriendInfo& r : records) {
        Value row;
        movie->CreateObject(&row);
        row.SetMember("str0", Value(r.name));
        row.SetMember("str1", Value(LevelText(r)));
        row.SetMember("str2", Value(r.locationText));
        row.SetMember("str3", Value(r.greeting));
        row.SetMember("sPhotoPath", Value(CPhotoManager::GetPhotoImagePath(static_cast<int>(r.photoId), 6)));
        // The board gets the icon number one higher than the record has it, so 4 is sent as 5,
        // while the friend tree sends it unchanged. The addition is done on a double, so it cannot
        // wrap.
        row.SetMember("iconNum", Value(static_cast<double>(r.iconNumber) + 1.0));
        row.SetMember("imgNum", Value(static_cast<double>(CPhotoManager::GetPhotoFrameIndex(
                                    r.characterClass, r.portraitVariant, static_cast<int>(r.photoId)))));
        row.SetMember("nID", Value(static_cast<double>(r.characterId)));
        row.SetMember("bIndex", Value(r.online != 0));
        row.SetMember("nRankingTier", Value(CRankingManager::GetTierByPoint(static_cast<int>(r.rankingPoints))));
        rows.SetElement(index++, row);
    }
}

// Makes the filled array visible. The rows added so far are plain data until the list gets a
// provider built from them, so this has to follow the last AddFriendRecruit.
void CommunityDialog_cl::EndAddFriendRecruit() {
    using Scaleform::GFx::Value;
    VSmartPtr<VScaleformValue> root = GetRootValue();
    if (!root) return;
    const Value& flash = root->GetGFxValue();
    Value page, list;
    flash.GetMember("recruitPage", &page);
    // The list is reached through its page, and both must be on display as objects. Otherwise the
    // method ends quietly and the rows stay in the array.
    if (!page.IsDisplayObject()) return;
    page.GetMember("StileList", &list);
    if (!list.IsDisplayObject()) return;
    Value rows;
    flash.GetMember(CommunityWindow::kBoardArray, &rows);
    if (rows.IsUndefined()) {
        CDebugLog::ShowLog(2, "EndAddFriendRecruit not find arrRecommendDatas");
        return;
    }
    if (!rows.IsArray()) {
        CDebugLog::ShowLog(2, "EndAddFriendRecruit invalid type");
        return;
    }
    Scaleform::GFx::Movie* movie = CommunityWindow::PanelMovie();
    if (!movie) return;
    Value provider;
    // The array is passed as the single constructor argument, so the new provider starts out with
    // the board's rows.
    movie->CreateObject(&provider, CommunityWindow::kDataProviderClass, &rows, 1);
    if (provider.IsUndefined()) return;
    if (!list.SetMember("dataProvider", provider))
        CDebugLog::ShowLog(2, "EndAddFriendRecruit error setmember dataprovider");
    // Makes the CLIK list apply its pending changes at once instead of waiting for its next
    // regular validation.
    list.Invoke("validateNow", nullptr, nullptr, 0);
}

void CommunityDialog_cl::SetRecruitCondition(bool registered) {
    // Nothing is remembered here: an answer that arrives without a bound movie is not shown later
    // by this method.
    if (VSmartPtr<VScaleformValue> root = GetRootValue()) root->Invoke("SetRecruitCondition", {registered});
}

void CommunityDialog_cl::SearchRecruits(int position, double a, double b) {
    if (position < 0 || position >= kClassSlots) return;
    const int characterClass = m_aClassByPosition[position];
    // The position is inside the array but no open class was placed there, or SetupTexts has not
    // filled the map yet.
    if (characterClass < 0) return;
    // The two numbers travel as bytes: one outside 0 to 255 would arrive
    // as another number, so nothing is sent.
    auto byte = [](double v, std::uint8_t& out) {
        // The negated range also refuses NaN, and the upper bound is below 256 because the cast
        // drops the fraction: 255.9 still becomes 255, while 256 would not fit a byte.
        if (!(v >= 0.0 && v < 256.0)) return false;
        out = static_cast<std::uint8_t>(v);
        return true;
    };
    std::uint8_t first = 0, second = 0;
    if (!byte(a, first) || !byte(b, second)) return;
    // The class goes last in the message although its position comes first in the parameters.
    // Class numbers here run from 0 to 10, so the byte cast loses nothing.
    CommunityWindow::Socket().send_eSUB_CMD_FRIEND_RECRUIT_LIST(first, second, static_cast<std::uint8_t>(characterClass));
}

// Asks for the list with zeros throughout; as class, 0 is the dropdown's unfiltered entry. The map
// is not consulted, so this works before the dropdown has been filled.
void CommunityDialog_cl::ResetRecruitSearch() { CommunityWindow::Socket().send_eSUB_CMD_FRIEND_RECRUIT_LIST(0, 0, 0); }

// ---- Callbacks ------------------------------------------------------------------------

ScaleformListenerResult_t* CommunityDialog_cl::onChangeCommunityTab(VOnExternalInterfaceCall* call) {
    OnChangeTab(UIArgInt(call, 0));
    return nullptr;
}

ScaleformListenerResult_t* CommunityDialog_cl::onClickCommunityEvent(VOnExternalInterfaceCall* call) {
    if (!call || call->m_iArgCount < 1 || call->m_iArgCount > 2) return nullptr;
    // The second argument is read only when the count is 2, since the logical and stops before
    // UIArgBool otherwise. The count itself travels on as hasFlag, so a missing flag is not
    // mistaken for false.
    OnCommunityEvent(UIArgInt(call, 0), call->m_iArgCount == 2, call->m_iArgCount == 2 && UIArgBool(call, 1));
    return nullptr;
}

ScaleformListenerResult_t* CommunityDialog_cl::onClickCommunityBlockList(VOnExternalInterfaceCall* call) {
    std::uint32_t id = 0;
    if (CommunityWindow::ReadCharacterId(call, id)) OnUnblock(id);
    return nullptr;
}

ScaleformListenerResult_t* CommunityDialog_cl::onCommunityTreeListRightClick(VOnExternalInterfaceCall* call) {
    if (!call || call->m_iArgCount != 1) return nullptr;
    // The id and the list it came from are stored together before the menu opens, because the same
    // character may stand in more than one list.
    SetMenuTarget(UIArgInt(call, 0), eMenuSource_Friends);
    OpenFriendMenu();
    return nullptr;
}

ScaleformListenerResult_t* CommunityDialog_cl::onClickCommunityRecommendRightClick(VOnExternalInterfaceCall* call) {
    if (!call || call->m_iArgCount != 1) return nullptr;
    SetMenuTarget(UIArgInt(call, 0), eMenuSource_Recommended);
    // True marks the click as coming from the recommended players; the board's click passes false
    // to the same method.
    OpenRecommendMenu(true);
    return nullptr;
}

ScaleformListenerResult_t* CommunityDialog_cl::onCommunityRecommendListClick(VOnExternalInterfaceCall* call) {
    if (!call || call->m_iArgCount != 1) return nullptr;
    SetMenuTarget(UIArgInt(call, 0), eMenuSource_Board);
    OpenRecommendMenu(false);
    return nullptr;
}

ScaleformListenerResult_t* CommunityDialog_cl::onClickCommunityRecommendResetClick(VOnExternalInterfaceCall*) {
    ResetRecruitSearch();
    return nullptr;
}

ScaleformListenerResult_t* CommunityDialog_cl::onClickCommunitySearchClick(VOnExternalInterfaceCall* call) {
    if (!call || call->m_iArgCount != 3) return nullptr;
    // All three are checked before any is read as a number, so a mixed call sends nothing.
    for (int i = 0; i < 3; ++i)
        if (!call->m_pArgs[i].IsNumeric()) return nullptr;
    const double position = call->m_pArgs[0].GetNumber();
    // Tested as a double because converting NaN or a huge value to int is undefined. The lower
    // bound is above -1 since the cast cuts toward zero: -0.5 becomes 0 and 10.9 becomes 10, while
    // -1 and 11 are refused.
    if (!(position > -1.0 && position < kClassSlots)) return nullptr;
    // Cutting the fractions first lets -0.5 pass the byte check as zero, in line with how the
    // position is treated.
    SearchRecruits(static_cast<int>(position), std::trunc(call->m_pArgs[1].GetNumber()),
                   std::trunc(call->m_pArgs[2].GetNumber()));
    return nullptr;
}
