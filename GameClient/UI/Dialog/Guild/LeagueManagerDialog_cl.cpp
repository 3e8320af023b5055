/*
 * Leads the player through the pages for founding a league, dissolving it or handing it over to
 * another member. The mode picks the first page and title in Open, m_iStep holds the current page,
 * and SetType shows it. Movie buttons arrive as numbers, which OnManagementButton looks up in
 * kButtons to find an effect: turning the page, checking a name or sending a request. m_sTypedName
 * carries the name from the check to the later pages and to the founding request, and
 * m_bNameApproved decides whether founding may go past the name page. The mode has to be set
 * before each Open, since Close clears it, and a hand-over also needs its target.
 */
#include "UI/Dialog/Guild/LeagueManagerDialog_cl.h"

#include <algorithm>
#include <strings.h>
#include <vector>

#include "Engine/TextConvert.h"
#include "GameObject/MyPlayer/LocalPlayer.h"
#include "GameObject/Npc/CNpc.h"
#include "GameObject/Registry/CObjectMng.h"
#include "Manager/CLeagueManager.h"
#include "Manager/CUISoundManager.h"
#include "Network/CPacketParser.h"
#include "Network/CQMSocket.h"
#include "Table/CTableManager.h"
#include "UI/Dialog/System/MessageBoxDialog_cl.h"
#include "UI/InGame/InGamePanel_cl.h"
#include "UI/Framework/UICallback.h"
#include "UI/Framework/UIManager.h"
#include "UI/Framework/UIPanelLookup.h"
#include "UI/Framework/UIRegistry.h"
#include "UI/Framework/UIText.h"
#include "UI/Framework/VScaleformGamePadManager.h"
#include "UiMovie/VScaleformManager.h"
#include "UiMovie/VScaleformValue.h"

QM_REGISTER_INGAME_UI(LeagueManagerDialog_cl);

namespace LeagueManagerWindow {

// The order in these tables is the order of the movie function's arguments, so an id can't be
// moved or removed without changing the movie as well.
constexpr std::uint32_t kCreatedLeagueText[] = {28002, 28003, 28185, 28184, 28186, 28015, 28009, 28015, 28016, 28017};
constexpr std::uint32_t kCreatedLeagueButtonText[] = {28000, 1103, 28007, 28000, 14};
constexpr std::uint32_t kDeleteLeagueText[] = {28026, 28030, 28031, 28034, 28035, 28015, 28016, 28037};
constexpr std::uint32_t kDeleteLeagueButtonText[] = {28025, 28007, 1, 28025};
// The hand-over message: texts, then (0 marks them) the master's and the
// target's names, then the last text.
constexpr std::uint32_t kEntrustHead[] = {28046, 1, 28049, 28050, 28051};
// Follows the two names. SetEntrustLeagueMessage thus passes eight texts: five from the head, the
// master's name, the target's name and this one.
constexpr std::uint32_t kEntrustTail = 28047;

// What a button of "onClickLeagueManagementBtn" does.
enum class Effect { NextUpTo, ConfirmName, Found, StartDissolve, ShowDissolveName, Dissolve, EntrustPage, Delegate };
// Ties the number the movie sends to an effect. A new button needs a row here, because
// OnManagementButton ignores a number it does not find.
struct ButtonRow {
    int index;
    Effect effect;
    int last;  // the highest page of "next up to n"
};
// Founding runs over pages 0 to 2 and dissolving over 3 to 6. Button 0 on page 0 leads to page 1,
// button 1 leads from there to page 2 once the name is accepted, and button 2 sends the request.
constexpr ButtonRow kButtons[] = {
    {0, Effect::NextUpTo, 2},    {1, Effect::ConfirmName, 2},      {2, Effect::Found, 0},
    {3, Effect::StartDissolve, 6}, {4, Effect::ShowDissolveName, 6}, {5, Effect::Dissolve, 0},
    {6, Effect::EntrustPage, 8}, {7, Effect::Delegate, 0},
};

// The pad's focus rectangles of a page (x, y, width, height).
struct PadRect {
    int x, y, width, height;
};
// Only the first count entries of rects are real; in a page with one button the second is all
// zeros and must not be added.
struct PadPage {
    int page;
    PadRect rects[2];
    int count;
};
constexpr PadRect kBottomButton{877, 695, 160, 30};
// Pages without a row, such as the hand-over page 8, get no focus rectangles.
constexpr PadPage kPadPages[] = {
    {0, {kBottomButton}, 1},
    {1, {kBottomButton, {1028, 496, 92, 25}}, 2},
    {2, {{799, 695, 160, 30}, {960, 695, 160, 30}}, 2},
    {3, {kBottomButton}, 1},
    {4, {kBottomButton}, 1},
    {5, {kBottomButton}, 1},
    {6, {kBottomButton}, 1},
};

// The first page and the title of each mode.
struct ModeRow {
    int mode;
    int firstPage;
    std::uint32_t title;
};
// firstPage is both where Open starts and the lowest page OnBack returns to.
constexpr ModeRow kModes[] = {
    {LeagueManagerDialog_cl::eMode_Found, 0, LeagueManagerDialog_cl::kFoundTitle},
    {LeagueManagerDialog_cl::eMode_Dissolve, 3, LeagueManagerDialog_cl::kDissolveTitle},
    {LeagueManagerDialog_cl::eMode_Entrust, 8, LeagueManagerDialog_cl::kEntrustTitle},
};
// Gives null for a mode without a row. Open then shows no page, and _FirstPage falls back to the
// current one.
const ModeRow* FindMode(int mode) {
    for (const ModeRow& row : kModes)
        if (row.mode == mode) return &row;
    return nullptr;
}

std::wstring Text(std::uint32_t id) { return GetUITextW(id); }

// Passes the table as the arguments of one call on the root value, in table order, and does
// nothing while the movie has no root.
template <std::size_t N>
void SendTexts(LeagueManagerDialog_cl& window, const char* function, const std::uint32_t (&ids)[N]) {
    VSmartPtr<VScaleformValue> root = window.GetRootValue();
    if (!root) return;
    VSmartPtr<VScaleformValueArg> args = new VScaleformValueArg();
    for (std::uint32_t id : ids) {
        const std::wstring text = Text(id);
        args->Add(text.c_str());
    }
    root->Invoke(function, args.GetPtr());
}

// A message by id whose answer does nothing.
void ShowInfo(int messageId, const wchar_t* text1 = nullptr) {
    if (MessageBoxDialog_cl* box = UIManager::GetInstance().GetMessageBox())
        box->ShowMessageBox(messageId, messageId, [](int) {}, text1);
}

}  // namespace LeagueManagerWindow

std::span<const UICallbackEntry> LeagueManagerDialog_cl::CallbackTable() {
    using D = LeagueManagerDialog_cl;
    static constexpr UICallbackEntry kTable[] = {
        UILoadCallback("onLoadLeagueManagement", kValueName),
        UICallback<&D::onClickLeagueManagementBtn>("onClickLeagueManagementBtn", "n*"),
        UICallback<&D::onClickLeagueNameCheckBtn>("onClickLeagueNameCheckBtn", "s"),
        UICallback<&D::onClickLeagueCreatedBackBtn>("onClickLeagueCreatedBackBtn", "*"),
        UICallback<&D::onClickLeagueDeleteCheckBtn>("onClickLeagueDeleteCheckBtn", "s"),
    };
    return kTable;
}

void LeagueManagerDialog_cl::OnLoadMovieValue(const char* name) {
    InGameWindow_cl::OnLoadMovieValue(name);
    if (name && strcasecmp(name, kValueName) == 0) InitTexts();
}

void LeagueManagerDialog_cl::OnUnload() {
    InGameWindow_cl::OnUnload();
    UnregisterCallbacks();
}

void LeagueManagerDialog_cl::Open(void* openData) {
    namespace W = LeagueManagerWindow;
    InGameWindow_cl::Open(openData);
    // The cast is unchecked, so whoever opens this window must pass a CNpc or null. Only the id is
    // kept, and Close looks the NPC up again in case it has left.
    CNpc* npc = static_cast<CNpc*>(openData);
    m_dwNpcId = npc ? npc->GetID() : 0;
    if (npc) npc->SetActiveFunction(kWindowIndex);
    m_sTypedName.clear();
    m_iStep = -1;
    std::wstring title;
    if (const W::ModeRow* mode = W::FindMode(m_iMode)) {
        m_iStep = mode->firstPage;
        // An approval from an earlier opening must not count for a name typed now.
        if (m_iMode == eMode_Found) m_bNameApproved = false;
        // The message names the target member, so m_dwEntrustTargetId has to be set before the
        // window opens.
        if (m_iMode == eMode_Entrust) SetEntrustLeagueMessage();
        title = W::Text(mode->title);
    } else if (InGamePanel_cl* panel = GetInGamePanel()) {
        // With no known mode there is no page to show, so the window is toggled again at once. The
        // step stays -1, which skips SetType below.
        panel->Toggle(kWindowIndex, nullptr);
    }
    if (m_iStep >= 0) SetType(m_iStep);
    SetTitle(title);
    CUISoundManager::PlayButtonSound("Window_Normal", 2);
}

void LeagueManagerDialog_cl::Close() {
    InGameWindow_cl::Close();
    // The next Open finds no mode unless one has been set again in the meantime.
    m_iMode = eMode_None;
    m_iStep = -1;
    m_sTypedName.clear();
    if (CNpc* npc = CNpc::Find(m_dwNpcId)) npc->ClearActiveFunction(kWindowIndex);
    CUISoundManager::PlayButtonSound("Window_Normal", 3);
}

// ---- Movie setters --------------------------------------------------------------

void LeagueManagerDialog_cl::ClearInputText() {
    // The stored name and the movie's input field are emptied together, so that neither keeps a
    // name the other has lost.
    m_sTypedName.clear();
    InvokeRoot("ClearInputText");
}

void LeagueManagerDialog_cl::SetType(int page) {
    if (!GetRootValue()) return;
    InGamePanel_cl* panel = GetInGamePanel();
    // BuildGamepadLayout reads m_iStep and not the page argument, so callers must update m_iStep
    // before they call this.
    if (panel && panel->IsUIMode()) BuildGamepadLayout();
    InvokeRoot("SetType", {static_cast<double>(page)});
}

void LeagueManagerDialog_cl::SetTitle(const std::wstring& text) { InvokeRoot("SetTitle", {text}); }

void LeagueManagerDialog_cl::InitTexts() {
    namespace W = LeagueManagerWindow;
    W::SendTexts(*this, "SetCreatedLeagueText", W::kCreatedLeagueText);
    W::SendTexts(*this, "SetCreatedLeagueButtonText", W::kCreatedLeagueButtonText);
    W::SendTexts(*this, "SetDeleteLeagueText", W::kDeleteLeagueText);
    W::SendTexts(*this, "SetDeleteLeagueButtonText", W::kDeleteLeagueButtonText);
}

void LeagueManagerDialog_cl::SetEntrustLeagueMessage() {
    namespace W = LeagueManagerWindow;
    VSmartPtr<VScaleformValue> root = GetRootValue();
    if (!root) return;
    const CLeagueManager& league = CLeagueManager::GetInstance();
    const STLeagueInfo* info = league.GetMyLeagueInfo();
    const LeagueMemberInfo* target = league.FindMember(m_dwEntrustTargetId);
    std::vector<std::wstring> texts;
    for (std::uint32_t id : W::kEntrustHead) texts.push_back(W::Text(id));
    // A missing league or member gives an empty name instead of leaving the argument out, which
    // would move the closing text to the wrong place.
    texts.push_back(info ? info->masterName : std::wstring());
    texts.push_back(target ? target->name : std::wstring());
    texts.push_back(W::Text(W::kEntrustTail));
    VSmartPtr<VScaleformValueArg> args = new VScaleformValueArg();
    for (const std::wstring& text : texts) args->Add(text.c_str());
    root->Invoke("SetEntrustLeagueMessage", args.GetPtr());
}

bool LeagueManagerDialog_cl::BuildGamepadLayout() {
    VScaleformGamePadManager& pad = VScaleformGamePadManager::GetInstance();
    // The old page's rectangles go first; without this they would pile up and the focus could land
    // on buttons no longer shown.
    pad.RemoveButtons(kPadGroup, 1);
    for (const LeagueManagerWindow::PadPage& page : LeagueManagerWindow::kPadPages) {
        if (page.page != m_iStep) continue;
        for (int i = 0; i < page.count; ++i) {
            const LeagueManagerWindow::PadRect& r = page.rects[i];
            pad.AddButton(kPadGroup, 1, 0, r.x, r.y, r.width, r.height);
        }
    }
    return true;
}

// ---- Pages and buttons ------------------------------------------------------------

int LeagueManagerDialog_cl::_FirstPage() const {
    const LeagueManagerWindow::ModeRow* mode = LeagueManagerWindow::FindMode(m_iMode);
    // For an unknown mode the current page counts as the first one, so OnBack stays where it is.
    return mode ? mode->firstPage : m_iStep;
}

void LeagueManagerDialog_cl::_NextUpTo(int last) {
    // Moves one page at most and never beyond last: with last 2, page 1 becomes 2 and page 2
    // stays. A page already above last is not pulled back. The page is sent to the movie again
    // even when it did not change.
    if (m_iStep + 1 <= last) ++m_iStep;
    SetType(m_iStep);
}

bool LeagueManagerDialog_cl::_PassesNameFilters(const std::wstring& name) {
    const int characters = UIManager::CheckNameCharacters(name.c_str());
    // Both tests must pass: 0 from the character check and true from the word check, which runs
    // only after the first has passed. The notice is shown here, so callers just return.
    if (characters == 0 && UIManager::CheckForbiddenWords(name.c_str())) return true;
    if (MessageBoxDialog_cl* box = UIManager::GetInstance().GetMessageBox()) box->ShowBannedWordNotice();
    return false;
}

void LeagueManagerDialog_cl::CheckName(const std::wstring& name) {
    if (!_PassesNameFilters(name)) return;
    // Stored before the length checks; _ConfirmName later compares the input field with this
    // value.
    m_sTypedName = name;
    // The length is counted in UTF-16 units, so a character outside the basic plane, such as many
    // emoji, counts as two.
    const std::size_t units = TextConvert::Utf16Length(m_sTypedName);
    if (units == 0) {
        LeagueManagerWindow::ShowInfo(kNameEmptyBox);
        return;
    }
    if (units > kNameUnits) {
        LeagueManagerWindow::ShowInfo(kNameTooLongBox);
        return;
    }
    // This only asks the server whether the name is taken. The page does not turn here, and
    // _ConfirmName refuses to go on while m_bNameApproved is false.
    CPacketParser::GetInstance().GetSocket().send_eSUB_CMD_LEAGUE_OVERLAP_NAME(m_sTypedName.c_str());
}

void LeagueManagerDialog_cl::_ConfirmName(const std::wstring& text) {
    const std::size_t units = TextConvert::Utf16Length(text);
    if (units == 0) {
        LeagueManagerWindow::ShowInfo(kNameEmptyBox);
        return;
    }
    if (units > kNameUnits) {
        LeagueManagerWindow::ShowInfo(kNameTooLongBox);
        return;
    }
    // The field may have been edited after the check. If "Oak" was checked and the field now says
    // "Oaks", the approval is dropped and the player is told to check the name first.
    const bool changed = text != m_sTypedName;
    if (changed && !_PassesNameFilters(text)) return;
    if (changed) m_bNameApproved = false;
    if (!m_bNameApproved) {
        LeagueManagerWindow::ShowInfo(kNameNotCheckedBox);
        return;
    }
    // From here on text and m_sTypedName are equal, so the name shown on page 2 is the one the
    // founding request sends.
    _NextUpTo(2);
    if (LocalPlayer::Exists()) InvokeRoot("SetCreatedLeagueName", {m_sTypedName, std::wstring(LocalPlayer::GetNameW())});
}

void LeagueManagerDialog_cl::OnManagementButton(int index, const std::wstring& text) {
    namespace W = LeagueManagerWindow;
    const W::ButtonRow* row = nullptr;
    for (const W::ButtonRow& candidate : W::kButtons)
        if (candidate.index == index) row = &candidate;
    if (!row) return;
    const CLeagueManager& league = CLeagueManager::GetInstance();
    const STLeagueInfo* info = league.GetMyLeagueInfo();
    CQMSocket& socket = CPacketParser::GetInstance().GetSocket();
    switch (row->effect) {
    case W::Effect::NextUpTo: _NextUpTo(row->last); break;
    case W::Effect::ConfirmName: _ConfirmName(text); break;
    case W::Effect::Found:
        // Founding needs the NPC the window was opened with; if Open got none, the id is 0 and
        // nothing is sent.
        if (m_dwNpcId) socket.send_eSUB_CMD_LEAGUE_CREATE(m_dwNpcId, m_sTypedName.c_str(), L"");
        break;
    case W::Effect::StartDissolve:
        if (!info) break;
        // A league can be dissolved only when no more than one member is left: with two the
        // message appears, with one the page goes from 3 to 4.
        if (league.GetMembers().size() > 1) W::ShowInfo(kMembersLeftBox);
        else _NextUpTo(row->last);
        break;
    case W::Effect::ShowDissolveName:
        _NextUpTo(row->last);
        // m_sTypedName is the name CheckDissolveName stored. The page is turned first, so the
        // names go to the page that is then showing.
        if (info && !info->masterName.empty()) InvokeRoot("SetDeleteLeagueName", {m_sTypedName, info->masterName});
        break;
    case W::Effect::Dissolve: socket.send_eSUB_CMD_LEAGUE_DELETE(0); break;
    case W::Effect::EntrustPage: {
        // The hand-over opens on page 8, which is already past 7, so it stays at 8 and the visible
        // change is the title. From a page below 7 it would go one further.
        m_iStep = m_iStep >= 7 ? row->last : m_iStep + 1;
        SetType(m_iStep);
        // If the table lacks this string, the old title is kept.
        if (CTableManager::FindUIString(kEntrustConfirmTitle)) SetTitle(W::Text(kEntrustConfirmTitle));
        break;
    }
    case W::Effect::Delegate:
        // The target comes from m_dwEntrustTargetId, the same member SetEntrustLeagueMessage named
        // to the player.
        if (info) socket.send_eSUB_CMD_LEAGUE_DELEGATE(info->leagueId, m_dwEntrustTargetId, 0);
        break;
    }
}

void LeagueManagerDialog_cl::OnBack() {
    // Going back gives up the approval, so a player who returns to the name page has to have the
    // name checked again.
    m_bNameApproved = false;
    // The page stops at the mode's first one: there is no page before it.
    m_iStep = std::max(m_iStep - 1, _FirstPage());
    SetType(m_iStep);
}

void LeagueManagerDialog_cl::CheckDissolveName(const std::wstring& text) {
    m_sTypedName = text;
    if (text.empty()) {
        LeagueManagerWindow::ShowInfo(kNameEmptyBox);
        return;
    }
    const STLeagueInfo* info = CLeagueManager::GetInstance().GetMyLeagueInfo();
    // The name must match exactly, including upper and lower case. Having no league is treated
    // like a wrong name.
    if (!info || text != info->leagueName) {
        if (MessageBoxDialog_cl* box = UIManager::GetInstance().GetMessageBox())
            box->ShowMessageBox(kDissolveNameBox, kDissolveNameBox, [](int button) {
                if (button != 0) return;
                // The box may be answered after this window has closed, so the lambda captures
                // nothing and looks the window up again through the panel.
                InGamePanel_cl* panel = GetInGamePanel();
                if (auto* window = panel ? panel->GetDialogAs<LeagueManagerDialog_cl>(kWindowIndex) : nullptr)
                    window->ClearInputText();
            });
        return;
    }
    // Typing the right name only turns the page; the request to dissolve is sent by button 5.
    _NextUpTo(6);
}

// ---- Callbacks --------------------------------------------------------------------

ScaleformListenerResult_t* LeagueManagerDialog_cl::onClickLeagueManagementBtn(VOnExternalInterfaceCall* call) {
    // A call without a number is dropped here, so that it can't be taken for one of the buttons.
    if (!call || call->m_iArgCount < 1 || !call->m_pArgs[0].IsNumeric()) return nullptr;
    const int index = UIArgInt(call, 0);
    // Only button 1, the name confirmation, has its text read from the second argument; the others
    // get an empty string.
    OnManagementButton(index, index == 1 ? UIArgText(call, 1, kInputUnits) : std::wstring());
    return nullptr;
}

ScaleformListenerResult_t* LeagueManagerDialog_cl::onClickLeagueNameCheckBtn(VOnExternalInterfaceCall* call) {
    CheckName(UIArgText(call, 0, kInputUnits));
    return nullptr;
}

ScaleformListenerResult_t* LeagueManagerDialog_cl::onClickLeagueCreatedBackBtn(VOnExternalInterfaceCall*) {
    OnBack();
    return nullptr;
}

ScaleformListenerResult_t* LeagueManagerDialog_cl::onClickLeagueDeleteCheckBtn(VOnExternalInterfaceCall* call) {
    CheckDissolveName(UIArgText(call, 0, kInputUnits));
    return nullptr;
}
