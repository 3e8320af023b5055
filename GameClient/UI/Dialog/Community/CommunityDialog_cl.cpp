#include "UI/Dialog/Community/CommunityDialog_cl.h"

#include "Manager/CCommunityManager.h"
#include "Manager/CPhotoManager.h"
#include "Manager/CRankingManager.h"
#include "Network/CPacketParser.h"
#include "Network/CQMSocket.h"
#include "Script/ScriptHookJournal.h"
#include "GamePlugin/CDebugLog.h"
#include "System/CGameServerTimeManager.h"
#include "Manager/CUISoundManager.h"
#include "System/General.h"
#include "Table/Rows/TB_UI_STRING.h"
#include "UI/Dialog/ChattingDialog_cl.h"
#include "UI/Dialog/Hud/QuickMenuDialog_cl.h"
#include "UI/InGamePanel_cl.h"
#include "UI/UICallback.h"
#include "UI/UIPanelLookup.h"
#include "UI/UIRegistry.h"
#include "UI/UIText.h"
#include "UiMovie/ScaleformMovie.h"
#include "UiMovie/VScaleformManager.h"
#include "UiMovie/VScaleformValue.h"

QM_REGISTER_INGAME_UI(CommunityDialog_cl);

namespace CommunityWindow {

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

CQMSocket& Socket() { return CPacketParser::GetInstance().GetSocket(); }

QuillmarchDialogBase_cl* PanelWindow(int index) {
    InGamePanel_cl* panel = GetInGamePanel();
    return panel ? panel->GetDialogAs<QuillmarchDialogBase_cl>(index) : nullptr;
}

void CloseIfOpen(int index) {
    QuillmarchDialogBase_cl* window = PanelWindow(index);
    if (window && window->IsOpen()) GetInGamePanel()->Toggle(index, nullptr);
}

void OpenUnlessOpen(int index) {
    QuillmarchDialogBase_cl* window = PanelWindow(index);
    if (window && !window->IsOpen()) GetInGamePanel()->Toggle(index, nullptr);
}

QuickMenuDialog_cl* QuickMenu() {
    InGamePanel_cl* panel = GetInGamePanel();
    return panel ? panel->GetDialogAs<QuickMenuDialog_cl>(QuickMenuDialog_cl::kWindowIndex) : nullptr;
}

// A character id from the movie: a number within 32 bits.
bool ReadCharacterId(const VOnExternalInterfaceCall* call, std::uint32_t& id) {
    if (!call || call->m_iArgCount != 1 || !call->m_pArgs[0].IsNumeric()) return false;
    const double value = call->m_pArgs[0].GetNumber();
    if (!(value >= 0.0 && value <= 4294967295.0)) return false;
    id = static_cast<std::uint32_t>(value);
    return true;
}

}  // namespace CommunityWindow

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
    if (!(m_dwState & eDialogState_Initialized)) {
        SetupTexts();
        m_dwState |= eDialogState_Initialized;
    }
    if (m_iPendingTab != -1) {
        SelectTab(m_iPendingTab);
        m_iPendingTab = -1;
    } else {
        Refresh();
    }
    CUISoundManager::PlayButtonSound("Window_Normal", 2);
}

void CommunityDialog_cl::Close() {
    InGameWindow_cl::Close();
    CommunityWindow::CloseIfOpen(kAddFriendWindow);
    CommunityWindow::CloseIfOpen(kAddBlockWindow);
    CUISoundManager::PlayButtonSound("Window_Normal", 3);
    ClearFriendGroups();
}

void CommunityDialog_cl::OnEnterGameServer() {
    m_iMenuTargetId = -1;
    m_iMenuSource = -1;
    if (!(m_dwState & eDialogState_Initialized)) return;
    CCommunityManager::GetInstance().Clear();
    Refresh();
}

void CommunityDialog_cl::Refresh() {
    ++m_iRefreshCount;
    CCommunityManager& community = CCommunityManager::GetInstance();
    if (!IsOpen()) {
        if (QuickMenuDialog_cl* menu = CommunityWindow::QuickMenu())
            menu->SetAlarmCount(kCommunityAlarm, community.CountPendingRequests());
        return;
    }
    if (!GetRootValue()) return;
    switch (m_iCurrentTab) {
        case kTabRecommend:
            community.ShowRecruitLists(0, 0, 0);
            RefreshRecommendFriends();
            break;
        case kTabFriends: RefreshFriendList(); break;
        case kTabBlocks: RefreshBlock(); break;
        default: break;
    }
    m_iMenuTargetId = -1;
}

void CommunityDialog_cl::SelectTab(int tab) {
    if (VSmartPtr<VScaleformValue> root = GetRootValue()) root->Invoke("SelectTab", {static_cast<double>(tab)});
    else m_iPendingTab = tab;
}

void CommunityDialog_cl::RefreshFriendList() {
    InvokeRoot("ListClear");
    m_iMenuTargetId = -1;
    ClearFriendGroups();
    for (const CommunityFriendInfo& record : CCommunityManager::GetInstance().GetFriends()) {
        if (record.state == CommunityFriendInfo::kStatePending) m_RequestGroup.push_back(&record);
        else if (record.state == CommunityFriendInfo::kStateHidden) continue;
        else if (record.online == 1) m_OnlineGroup.push_back(&record);
        else m_OfflineGroup.push_back(&record);
    }
    QuickMenuDialog_cl* menu = CommunityWindow::QuickMenu();
    if (!menu) {
        ClearFriendGroups();
        return;
    }
    m_iRequestCount = static_cast<int>(m_RequestGroup.size());
    m_iOnlineCount = static_cast<int>(m_OnlineGroup.size());
    m_iOfflineCount = static_cast<int>(m_OfflineGroup.size());
    menu->SetAlarmCount(kCommunityAlarm, m_iRequestCount);
    ShowFriendGroups();
}

void CommunityDialog_cl::ShowFriendGroups() {
    namespace W = CommunityWindow;
    const struct {
        std::vector<const CommunityFriendInfo*>* group;
        std::uint32_t headerText;
        int count;
    } groups[] = {{&m_RequestGroup, W::kRequestHeaderText, m_iRequestCount},
                  {&m_OnlineGroup, W::kOnlineHeaderText, m_iOnlineCount},
                  {&m_OfflineGroup, W::kOfflineHeaderText, m_iOfflineCount}};
    for (const auto& entry : groups) {
        if (entry.group->empty()) continue;
        const std::wstring header = FormatUITextNumberW(entry.headerText, entry.count);
        for (const CommunityFriendInfo* record : *entry.group) AddList(header, *record);
        entry.group->clear();
    }
    EndAddFriendList();
}

void CommunityDialog_cl::EndAddFriendList() { InvokeRoot("EndAddFriendList"); }

std::wstring CommunityDialog_cl::StatusText(const CommunityFriendInfo& record, std::int64_t serverTime) {
    namespace W = CommunityWindow;
    if (record.state == CommunityFriendInfo::kStatePending) {
        const std::int64_t remaining = record.answerDeadline - serverTime;
        // A request with no time left shows nothing (not "1 hour").
        if (remaining <= 0) return std::wstring();
        const std::int64_t days = remaining / 86400;
        if (days > 0) return FormatUITextNumber64W(W::kDaysLeftText, days);
        const std::int64_t hours = remaining / 3600;
        return FormatUITextNumber64W(W::kHoursLeftText, hours == 0 ? 1 : hours);
    }
    if (record.online != 1) return std::wstring();
    switch (record.locationId / 10000) {
        case 2: return record.mazeText;
        case 1: return FormatUITextNumberW(W::kChannelText, record.channel);
        default: return std::wstring();
    }
}

void CommunityDialog_cl::AddList(const std::wstring& header, const CommunityFriendInfo& record) {
    VSmartPtr<VScaleformValue> root = GetRootValue();
    if (!root) return;
    const std::int64_t now = CGameServerTimeManager::GetInstance().GetServerTime();
    const std::wstring level =
        record.online != 0 ? FormatUITextNumberW(CommunityWindow::kLevelText, record.level) : std::wstring();
    const int frame = CPhotoManager::GetPhotoFrameIndex(record.characterClass, record.portraitVariant,
                                                        static_cast<int>(record.photoId));
    const std::wstring photo = CPhotoManager::GetPhotoImagePath(static_cast<int>(record.photoId), 6);
    const int tier = CRankingManager::GetTierByPoint(static_cast<int>(record.rankingPoints));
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

void CommunityDialog_cl::RefreshBlock() {
    VSmartPtr<VScaleformValue> root = GetRootValue();
    InGamePanel_cl* panel = GetInGamePanel();
    VScaleformMovieInstance* instance = panel ? panel->GetMovieInstance() : nullptr;
    Scaleform::GFx::Movie* movie = instance ? instance->GetGFxMovieInstance() : nullptr;
    if (!root || !movie) return;
    if (!root->HasMember("dataArray")) {
        CDebugLog::ShowLog(2, "RefreshBlock not find dataArray");
        return;
    }
    VSmartPtr<VScaleformValue> data = root->GetMemberValue("dataArray");
    if (!data || !data->IsArray()) {
        CDebugLog::ShowLog(2, "RefreshBlock invalid type");
        return;
    }
    // The rows replace the array's old elements.
    Scaleform::GFx::Value rows;
    movie->CreateArray(&rows);
    if (!rows.IsArray()) return;
    const std::wstring button = GetUITextW(CommunityWindow::kUnblockText);
    std::uint32_t index = 0;
    for (const CommunityBlockInfo& block : CCommunityManager::GetInstance().GetBlocks()) {
        Scaleform::GFx::Value row;
        movie->CreateObject(&row);
        row.SetMember("label", Scaleform::GFx::Value(block.name));
        row.SetMember("lv", Scaleform::GFx::Value(FormatUITextNumberW(CommunityWindow::kBlockLevelText, block.level)));
        row.SetMember("id", Scaleform::GFx::Value(static_cast<double>(block.characterId)));
        row.SetMember("btntxt", Scaleform::GFx::Value(button));
        rows.SetElement(index++, row);
    }
    root->SetMember("dataArray", rows);
    root->Invoke("BlockListUpdate");
}

void CommunityDialog_cl::SetupTexts() {
    VSmartPtr<VScaleformValue> root = GetRootValue();
    if (!root) return;
    VSmartPtr<VScaleformValueArg> texts = new VScaleformValueArg();
    for (std::uint32_t id : CommunityWindow::kCommunityTexts) texts->Add(GetUITextW(id).c_str());
    root->Invoke("SetCommunityText", texts.GetPtr());
    for (int& slot : m_aClassByPosition) slot = -1;
    VSmartPtr<VScaleformValueArg> names = new VScaleformValueArg();
    int position = 0;
    for (int characterClass : CommunityWindow::kDropdownClasses) {
        if (characterClass != 0 && !CGeneral::GetInstance().IsCharacterClassOpen(characterClass)) continue;
        const TB_UI_STRING* text = CGeneral::GetInstance().GetClassNameText(characterClass);
        names->Add(text ? text->text.c_str() : L"");
        m_aClassByPosition[position++] = characterClass;
    }
    root->Invoke("SetDropdownMenu", names.GetPtr());
}

void CommunityDialog_cl::OpenAddFriendWindow() {
    if (CPacketParser::GetInstance().IsInMazeNotType6()) {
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
    if (const CommunityBlockInfo* block = CCommunityManager::GetInstance().FindBlock(characterId))
        CommunityWindow::Socket().send_eSUB_CMD_FRIEND_BLOCK_DEL(block->name.c_str());
}

void CommunityDialog_cl::SetRecruitRegistered(std::uint8_t flag) {
    m_byRecruitRegistered = flag;
    ScriptHookJournal::Record("CommunityDialog_cl.SetRecruitRegistered %u", static_cast<unsigned>(flag));
}

void CommunityDialog_cl::BeginRecruitList() { ScriptHookJournal::Record("CommunityDialog_cl.BeginRecruitList"); }

void CommunityDialog_cl::AddRecruitList(const std::vector<CommunityFriendInfo>& records) {
    ScriptHookJournal::Record("CommunityDialog_cl.AddRecruitList %zu", records.size());
}

void CommunityDialog_cl::EndRecruitList() { ScriptHookJournal::Record("CommunityDialog_cl.EndRecruitList"); }

// ---- Callbacks ------------------------------------------------------------------------

ScaleformListenerResult_t* CommunityDialog_cl::onChangeCommunityTab(VOnExternalInterfaceCall* call) {
    OnChangeTab(UIArgInt(call, 0));
    return nullptr;
}

ScaleformListenerResult_t* CommunityDialog_cl::onClickCommunityEvent(VOnExternalInterfaceCall* call) {
    if (!call || call->m_iArgCount < 1 || call->m_iArgCount > 2) return nullptr;
    OnCommunityEvent(UIArgInt(call, 0), call->m_iArgCount == 2, call->m_iArgCount == 2 && UIArgBool(call, 1));
    return nullptr;
}

ScaleformListenerResult_t* CommunityDialog_cl::onClickCommunityBlockList(VOnExternalInterfaceCall* call) {
    std::uint32_t id = 0;
    if (CommunityWindow::ReadCharacterId(call, id)) OnUnblock(id);
    return nullptr;
}

// The context menus and the recruit board's filters come with their own work.
ScaleformListenerResult_t* CommunityDialog_cl::onCommunityTreeListRightClick(VOnExternalInterfaceCall*) {
    return nullptr;
}
ScaleformListenerResult_t* CommunityDialog_cl::onClickCommunityRecommendRightClick(VOnExternalInterfaceCall*) {
    return nullptr;
}
ScaleformListenerResult_t* CommunityDialog_cl::onClickCommunityRecommendResetClick(VOnExternalInterfaceCall*) {
    return nullptr;
}
ScaleformListenerResult_t* CommunityDialog_cl::onClickCommunitySearchClick(VOnExternalInterfaceCall*) {
    return nullptr;
}
ScaleformListenerResult_t* CommunityDialog_cl::onCommunityRecommendListClick(VOnExternalInterfaceCall*) {
    return nullptr;
}
