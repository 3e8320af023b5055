/*
 * Fills a movie window with the leagues CLeagueManager holds and turns the movie's clicks into
 * league requests. The on... callbacks unpack the movie's arguments and hand them to OnReset,
 * OnSearch, OnListKind, OnSearchKind, OnInformation or OnApply, which send through the packet
 * parser's socket or open another window. Rows are drawn only by RefreshList, from whatever the
 * manager holds at that moment, so a request changes nothing on screen until its answer leads to
 * another call. m_bRequestPending holds back further searches and list changes in between. The NPC
 * id has to be set before Open, because Open and Close use it to set and clear the NPC's mark.
 */
#include "UI/Dialog/Guild/LeagueListDialog_cl.h"

#include <algorithm>
#include <strings.h>
#include <vector>

#include "GameObject/MyPlayer/LocalPlayer.h"
#include "GameObject/Npc/CNpc.h"
#include "GameObject/Registry/CObjectMng.h"
#include "Manager/CLeagueManager.h"
#include "Network/CPacketParser.h"
#include "Network/CQMSocket.h"
#include "UI/Dialog/Guild/AnotherLeagueInfoDialog_cl.h"
#include "UI/Dialog/System/MessageBoxDialog_cl.h"
#include "UI/InGame/InGamePanel_cl.h"
#include "UI/Framework/UICallback.h"
#include "UI/Framework/UIManager.h"
#include "UI/Framework/UIPanelLookup.h"
#include "UI/Framework/UIRegistry.h"
#include "UI/Framework/UIText.h"
#include "UiMovie/VScaleformManager.h"
#include "UiMovie/VScaleformValue.h"

QM_REGISTER_INGAME_UI(LeagueListDialog_cl);

namespace LeagueListWindow {

// The order in these tables is the order of the movie function's arguments. A 0 stands for an
// empty text and keeps the later texts at their places, so it can't simply be dropped.
constexpr std::uint32_t kWindowText[] = {28001, 0, 28176};
constexpr std::uint32_t kListKindText[] = {28171, 28172};
constexpr std::uint32_t kSearchKindText[] = {28174, 28175};
// The zeros at the second and fourth place match the two empty strings RefreshList passes in each
// row.
constexpr std::uint32_t kListText[] = {28174, 0, 28175, 0, 28147, 31085, 31080};
// The input's length per search kind: guild names, master names.
constexpr unsigned kSearchInputChars[] = {9, 12};

// Id 0 is not looked up in the text table; it gives an empty string.
std::wstring Text(std::uint32_t id) { return id ? GetUITextW(id) : std::wstring(); }

// Passes the whole table as the arguments of one call, in table order, to the movie value with the
// given name. If the movie has not bound that value yet, nothing is sent; OnLoadMovieValue sends
// the texts once it is there.
template <std::size_t N>
void SendTexts(LeagueListDialog_cl& window, const char* valueName, const char* function,
               const std::uint32_t (&ids)[N]) {
    VSmartPtr<VScaleformValue> value = window.GetMovieValue(valueName);
    if (!value) return;
    VSmartPtr<VScaleformValueArg> args = new VScaleformValueArg();
    for (std::uint32_t id : ids) args->Add(Text(id).c_str());
    value->Invoke(function, args.GetPtr());
}

// One array of the texts, made in the owner panel's movie.
template <std::size_t N>
void SendTextArray(LeagueListDialog_cl& window, const char* function, const std::uint32_t (&ids)[N]) {
    VSmartPtr<VScaleformValue> root = window.GetRootValue();
    if (!root) return;
    Scaleform::GFx::Value list;
    CreatePanelMovieArray(list, true);
    // Without a panel movie to make the array in, the value stays something other than an array
    // and PushBack must not be reached.
    if (!list.IsArray()) return;
    for (std::uint32_t id : ids) list.PushBack(Scaleform::GFx::Value(Text(id)));
    root->Invoke(function, {list});
}

void ShowInfo(int messageId) {
    if (MessageBoxDialog_cl* box = UIManager::GetInstance().GetMessageBox())
        box->ShowMessageBox(messageId, messageId, [](int) {});
}

CQMSocket& Socket() { return CPacketParser::GetInstance().GetSocket(); }

// A league id from the movie: a number within 32 bits.
bool ReadLeagueId(const VOnExternalInterfaceCall* call, std::uint32_t& id) {
    if (!call || call->m_iArgCount < 1 || !call->m_pArgs[0].IsNumeric()) return false;
    const double value = call->m_pArgs[0].GetNumber();
    // Written as a negated range so that NaN is refused too, since each comparison with it is
    // false. The check has to come before the cast, because converting a double outside the 32-bit
    // range is undefined: 4294967295 passes, 4294967296 and -1 do not. On failure id is left as it
    // was.
    if (!(value >= 0.0 && value <= 4294967295.0)) return false;
    id = static_cast<std::uint32_t>(value);
    return true;
}

}  // namespace LeagueListWindow

std::span<const UICallbackEntry> LeagueListDialog_cl::CallbackTable() {
    using D = LeagueListDialog_cl;
    // Static, so the span that is returned still points at live entries after the function ends.
    static constexpr UICallbackEntry kTable[] = {
        UILoadCallback("onLoadLeagueRanking", kValueName),
        UILoadCallback("onLoadLeagueRankingList", kListValue),
        UICallback<&D::onClickLeagueRankingResetBtn>("onClickLeagueRankingResetBtn", "*"),
        UICallback<&D::onClickLeagueRankingSearchBtn>("onClickLeagueRankingSearchBtn", "s"),
        UICallback<&D::onLeagueRankingSearchDropdownMenuChange0>("onLeagueRankingSearchDropdownMenuChange0", "n"),
        UICallback<&D::onLeagueRankingSearchDropdownMenuChange1>("onLeagueRankingSearchDropdownMenuChange1", "n"),
        UICallback<&D::onLeagueRankingListinfoClick>("onLeagueRankingListinfoClick", "n"),
        UICallback<&D::onLeagueRankingListSupportClick>("onLeagueRankingListSupportClick", "n"),
        UICallback<&D::onIgnored>("LeagueRankingListPadPosition", "*"),
    };
    return kTable;
}

void LeagueListDialog_cl::OnLoadMovieValue(const char* name) {
    InGameWindow_cl::OnLoadMovieValue(name);
    if (!name) return;
    // The window and its list part load as separate movie values, so each gets its texts when its
    // own name arrives. The names are compared without regard to case.
    if (strcasecmp(name, kValueName) == 0) InitWindowTexts();
    else if (strcasecmp(name, kListValue) == 0) InitListTexts();
}

void LeagueListDialog_cl::OnUnload() {
    InGameWindow_cl::OnUnload();
    UnregisterCallbacks();
}

void LeagueListDialog_cl::InitWindowTexts() {
    namespace W = LeagueListWindow;
    W::SendTexts(*this, kValueName, "SetText", W::kWindowText);
    W::SendTextArray(*this, "SetLeagueRankingSearchDropdownMenu0", W::kListKindText);
    W::SendTextArray(*this, "SetLeagueRankingSearchDropdownMenu1", W::kSearchKindText);
}

void LeagueListDialog_cl::InitListTexts() {
    LeagueListWindow::SendTexts(*this, kListValue, "SetText", LeagueListWindow::kListText);
}

void LeagueListDialog_cl::Open(void* openData) {
    InGameWindow_cl::Open(openData);
    // The NPC is found by id each time instead of being kept as a pointer, so one that has left
    // the game is just skipped.
    if (CNpc* npc = CNpc::Find(m_dwNpcId)) npc->SetActiveFunction(kWindowIndex);
    // A request left unanswered when the window was last closed would otherwise keep OnSearch and
    // OnListKind blocked.
    m_bRequestPending = false;
    // Only kinds never chosen (-1) become 0; a choice made in an earlier opening is kept and
    // decides how the rows below are built.
    if (m_iListKind == -1) m_iListKind = 0;
    if (m_iSearchKind == -1) m_iSearchKind = 0;
    RefreshList();
}

void LeagueListDialog_cl::Close() {
    InGameWindow_cl::Close();
    if (InGamePanel_cl* panel = GetInGamePanel()) {
        auto* info = panel->GetDialogAs<QuillmarchDialogBase_cl>(kInfoWindow);
        if (info && info->IsOpen()) panel->Toggle(kInfoWindow, nullptr);
    }
    if (CNpc* npc = CNpc::Find(m_dwNpcId)) npc->ClearActiveFunction(kWindowIndex);
}

void LeagueListDialog_cl::RefreshList() {
    VSmartPtr<VScaleformValue> list = GetMovieValue(kListValue);
    if (!list) return;
    // SetList adds one row per call, so the old rows have to go first. With no leagues, or a kind
    // other than 0 and 1, the list simply stays empty.
    list->Invoke("setListClear");
    const CLeagueManager& league = CLeagueManager::GetInstance();
    // Pointers to the manager's records, used only during this call. Sorting them leaves the
    // manager's own order alone, which kind 0 still shows.
    std::vector<const STLeagueInfo*> rows;
    if (m_iListKind == 0 || m_iListKind == 1)
        for (const STLeagueInfo& info : league.GetListedLeagues()) rows.push_back(&info);
    // The stable sort keeps leagues of equal level in the manager's order: levels 3, 5, 3 become
    // 5, then the first 3, then the second.
    if (m_iListKind == 1)
        std::stable_sort(rows.begin(), rows.end(),
                         [](const STLeagueInfo* a, const STLeagueInfo* b) { return a->leagueLevel > b->leagueLevel; });
    for (const STLeagueInfo* info : rows) {
        const std::wstring count = std::to_wstring(info->memberCount);
        const std::wstring limit = std::to_wstring(CLeagueManager::GetMaxMemberCount(info->leagueLevel));
        const std::wstring members = FormatUITextW(kMembersText, {count.c_str(), limit.c_str()});
        // The id travels as a double, which holds a 32-bit number exactly, and comes back through
        // ReadLeagueId when a row's button is clicked. The last value is true while the player has
        // not applied to that league.
        list->Invoke("SetList", {info->leagueName, std::wstring(), info->masterName, std::wstring(), members,
                                 static_cast<double>(info->leagueId), !league.IsAppliedLeague(info->leagueId)});
    }
}

// ---- Controls -----------------------------------------------------------------------

void LeagueListDialog_cl::OnReset() {
    // Both the stored kinds and the dropdowns in the movie are put back to 0, so what the player
    // sees agrees with what RefreshList and OnSearch will use.
    m_iListKind = 0;
    InvokeRoot("SetSelectLeagueRankingDropdownMenu0", {0.0});
    m_iSearchKind = 0;
    InvokeRoot("SetSelectLeagueRankingDropdownMenu1", {0.0});
    LeagueListWindow::Socket().send_eSUB_CMD_LEAGUE_LIST(0);
}

void LeagueListDialog_cl::OnSearch(const std::wstring& text) {
    if (m_bRequestPending) return;
    // An empty text is a way back to the plain list: it asks for the chosen list kind instead of
    // searching.
    if (text.empty()) LeagueListWindow::Socket().send_eSUB_CMD_LEAGUE_LIST(static_cast<std::uint8_t>(m_iListKind));
    else if (m_iSearchKind != -1)
        LeagueListWindow::Socket().send_eSUB_CMD_LEAGUE_SEARCH(static_cast<std::uint8_t>(m_iSearchKind), text.c_str());
    m_bRequestPending = true;
}

void LeagueListDialog_cl::OnListKind(int selection) {
    // Stored even while a request is pending, so the rows built after its answer already follow
    // the new kind; only the second request is held back.
    m_iListKind = selection;
    if (m_bRequestPending) return;
    LeagueListWindow::Socket().send_eSUB_CMD_LEAGUE_LIST(static_cast<std::uint8_t>(selection));
    m_bRequestPending = true;
}

void LeagueListDialog_cl::OnSearchKind(int selection) {
    m_iSearchKind = selection;
    VSmartPtr<VScaleformValue> root = GetRootValue();
    if (!root || !root->HasMember("inputtxt")) return;
    VSmartPtr<VScaleformValue> input = root->GetMemberValue("inputtxt");
    if (!input) return;
    // The range check protects the two-entry length table: kind 0 allows 9 characters, kind 1
    // allows 12, and another kind leaves the limit unchanged. The text is emptied in each case, so
    // nothing typed under the longer limit remains under the shorter one.
    if (selection == 0 || selection == 1)
        input->SetMember("maxChars", Scaleform::GFx::Value(LeagueListWindow::kSearchInputChars[selection]));
    input->SetMember("text", Scaleform::GFx::Value(L""));
}

void LeagueListDialog_cl::OnInformation(std::uint32_t leagueId) {
    const STLeagueInfo* info = CLeagueManager::GetInstance().FindListedLeague(leagueId);
    InGamePanel_cl* panel = GetInGamePanel();
    auto* window = panel ? panel->GetDialogAs<AnotherLeagueInfoDialog_cl>(kInfoWindow) : nullptr;
    if (!info || !window) return;
    // Toggle switches between open and closed, so a window already showing another league is
    // closed first. The league is set while it is closed, and the last Toggle then opens it with
    // the new data.
    if (window->IsOpen()) panel->Toggle(kInfoWindow, nullptr);
    window->SetLeagueInfo(info);
    panel->Toggle(kInfoWindow, nullptr);
}

void LeagueListDialog_cl::OnApply(std::uint32_t leagueId) {
    MessageBoxDialog_cl* box = UIManager::GetInstance().GetMessageBox();
    if (!box) return;
    const CLeagueManager& league = CLeagueManager::GetInstance();
    const STLeagueInfo* info = league.FindListedLeague(leagueId);
    // A player who already has a league and a league that is no longer in the list get the same
    // refusal.
    if (league.GetMyLeagueInfo() || !info) {
        LeagueListWindow::ShowInfo(kApplyRefusedBox);
        return;
    }
    // With a limit of 30, a league of 29 members goes on to the question and one of 30 is refused.
    // The count is the one from the last answer.
    if (info->memberCount >= CLeagueManager::GetMaxMemberCount(info->leagueLevel)) {
        LeagueListWindow::ShowInfo(kGuildFullBox);
        return;
    }
    // The question is answered later, so the lambda keeps the id by value and not the record,
    // which a new list may have replaced by then.
    box->ShowMessageBox(kApplyConfirmBox, kApplyConfirmBox,
                        [leagueId](int button) {
                            if (button != 0) return;
                            // The player can be gone by the time the box is answered, and the
                            // request needs the id, name and level.
                            const bool me = LocalPlayer::Exists();
                            if (!me) return;
                            LeagueListWindow::Socket().send_eSUB_CMD_LEAGUE_APPLICANT(leagueId, LocalPlayer::GetID(), LocalPlayer::GetNameW(),
                                                                                       LocalPlayer::GetLevel());
                        },
                        info->leagueName.c_str());
}

// ---- Callbacks ------------------------------------------------------------------------

ScaleformListenerResult_t* LeagueListDialog_cl::onClickLeagueRankingResetBtn(VOnExternalInterfaceCall*) {
    OnReset();
    return nullptr;
}

ScaleformListenerResult_t* LeagueListDialog_cl::onClickLeagueRankingSearchBtn(VOnExternalInterfaceCall* call) {
    OnSearch(UIArgText(call, 0, kInputUnits));
    return nullptr;
}

ScaleformListenerResult_t* LeagueListDialog_cl::onLeagueRankingSearchDropdownMenuChange0(VOnExternalInterfaceCall* call) {
    OnListKind(UIArgInt(call, 0));
    return nullptr;
}

ScaleformListenerResult_t* LeagueListDialog_cl::onLeagueRankingSearchDropdownMenuChange1(VOnExternalInterfaceCall* call) {
    OnSearchKind(UIArgInt(call, 0));
    return nullptr;
}

ScaleformListenerResult_t* LeagueListDialog_cl::onLeagueRankingListinfoClick(VOnExternalInterfaceCall* call) {
    std::uint32_t id = 0;
    if (LeagueListWindow::ReadLeagueId(call, id)) OnInformation(id);
    return nullptr;
}

ScaleformListenerResult_t* LeagueListDialog_cl::onLeagueRankingListSupportClick(VOnExternalInterfaceCall* call) {
    std::uint32_t id = 0;
    if (LeagueListWindow::ReadLeagueId(call, id)) OnApply(id);
    return nullptr;
}

ScaleformListenerResult_t* LeagueListDialog_cl::onIgnored(VOnExternalInterfaceCall*) { return nullptr; }
