/*
 * Shows a running party matching: the maze, the members found, a countdown and whether the search
 * is still on. The setters keep the time, wait state and maze row as they show them, so
 * ProcessToggleReservation can push the same values to the movie again. Update runs the countdown
 * and then the grace time; the cancel button and the end of the grace time both close through
 * ToggleSelf. Close reads the wait state to decide whether the server must be told, so that state
 * has to be right before the pop-up goes.
 */
#include "UI/Dialog/Party/PartyAutoSearchDialog_cl.h"

#include <cmath>

#include "GameObject/Registry/CObjectMng.h"
#include "Manager/CParty.h"
#include "Manager/CPartySearchManager.h"
#include "Manager/CPhotoManager.h"
#include "Manager/CRankingManager.h"
#include "Network/CPacketParser.h"
#include "Network/CQMSocket.h"
#include "System/General.h"
#include "Table/CTableManager.h"
#include "Table/Rows/TB_MAZE_INFO.h"
#include "Table/Rows/TB_UI_STRING.h"
#include "UI/Dialog/Maze/CasualRaidEnterUI_cl.h"
#include "UI/Dialog/System/MessageBoxDialog_cl.h"
#include "UI/InGame/InGamePanel_cl.h"
#include "UI/Dialog/Maze/MazeEnterUI_cl.h"
#include "UI/Framework/UICallback.h"
#include "UI/Framework/UIManager.h"
#include "UI/Framework/UIPanelLookup.h"
#include "UI/Framework/UIRegistry.h"
#include "UI/Framework/UIText.h"
#include "UiMovie/VScaleformValue.h"

QM_REGISTER_INGAME_UI(PartyAutoSearchDialog_cl);

namespace PartyMatchingPopup {
// The order is the argument order of the movie's "SetText".
constexpr std::uint32_t kTexts[] = {31049, 31061, 902, 31097, 31065, 31066};
constexpr std::uint32_t kButtonText = 31067;
constexpr std::uint32_t kTimeSuffixText = 769;
constexpr std::uint32_t kSearchingText = 31061;
constexpr std::uint32_t kWaitingText = 31064;
constexpr std::uint32_t kMazeLineText = 31048;
constexpr std::uint32_t kRaidDifficultyText = 56124;
constexpr std::uint32_t kDifficultyTexts[] = {735, 736, 737};
constexpr int kRaidMazeKind = 20;
constexpr int kPhotoKind = 8;

// Lets callers leave out a part of a line whose text row doesn't exist.
bool HasText(std::uint32_t id) { return CTableManager::FindUIString(id) != nullptr; }
}  // namespace PartyMatchingPopup

std::span<const UICallbackEntry> PartyAutoSearchDialog_cl::CallbackTable() {
    static constexpr UICallbackEntry kTable[] = {
        UILoadCallback("onLoadPartyautomatching", kValueName),
        UICallback<&PartyAutoSearchDialog_cl::onClickPartyautomatchingCancelBtn>("onClickPartyautomatchingCancelBtn",
                                                                                  "*"),
    };
    return kTable;
}

void PartyAutoSearchDialog_cl::Create() {
    InGameWindow_cl::Create();
    SetRootValueName(kValueName);
}

void PartyAutoSearchDialog_cl::ToggleSelf() {
    // A toggle depends on the current state, so the delayed callers, Update and the cancel box,
    // check IsOpen before they come here.
    if (InGamePanel_cl* panel = GetInGamePanel()) panel->Toggle(kWindowIndex, nullptr);
}

void PartyAutoSearchDialog_cl::Update(float seconds) {
    InGameWindow_cl::Update(seconds);
    if (!IsOpen()) return;
    if (m_bRunning) {
        // The last step may end just below zero: 0.01 s left and a 0.016 s frame give -0.006,
        // which TimeText still shows as 0:00.
        SetTime(m_fRemainTime - seconds, true);
        if (m_fRemainTime <= 0.0f) {
            m_bRunning = false;
            // Only a matched party gets the grace time; while still searching the clock just stops
            // and the pop-up stays.
            if (m_iWaitState == 1) m_fGraceTimer = kGraceSeconds;
        }
        return;
    }
    // Starts on the frame after the countdown ended, because the running branch returns. The timer
    // is zeroed before the toggle so that it can't fire twice.
    if (m_iWaitState == 1 && m_fGraceTimer > 0.0f) {
        m_fGraceTimer -= seconds;
        if (m_fGraceTimer <= 0.0f) {
            m_fGraceTimer = 0.0f;
            ToggleSelf();
        }
    }
}

void PartyAutoSearchDialog_cl::Open(void* openData) {
    InGameWindow_cl::Open(openData);
    if (!(m_dwState & eDialogState_Initialized)) {
        m_dwState |= eDialogState_Initialized;
        SetTexts();
        ClearList();
    }
    // Both switches get false here and true again in Close and ResetContents; a new way of closing
    // has to restore them too.
    if (InGamePanel_cl* panel = GetInGamePanel()) panel->SetMazeHitDisable(false);
    if (MazeEnterUI_cl* maze = FindInGameDialog<MazeEnterUI_cl>()) maze->SetMazeKeyDisable(false);
    // The answer the entrances were waiting for has opened the pop-up, so the mark is used up.
    m_bReopenPending = false;
}

void PartyAutoSearchDialog_cl::Close() {
    InGameWindow_cl::Close();
    if (InGamePanel_cl* panel = GetInGamePanel()) panel->SetMazeHitDisable(true);
    if (MazeEnterUI_cl* maze = FindInGameDialog<MazeEnterUI_cl>()) {
        maze->SetMazeKeyDisable(true);
        maze->SetMatchingRequested(false);
    }
    if (CasualRaidEnterUI_cl* raid = FindInGameDialog<CasualRaidEnterUI_cl>()) raid->SetMatching(false);
    SetTime(0.0f, false);
    CPartySearchManager::GetInstance().ClearMatchingList();
    // Must run before the wait state is reset below: 0 means still searching and sends the exit,
    // while a matched party (1) closes without it.
    if (m_iWaitState == 0) CPacketParser::GetInstance().GetSocket().send_eSUB_CMD_PARTY_MATCHING_EXIT();
    m_fGraceTimer = 0.0f;
    m_iWaitState = 0;
}

void PartyAutoSearchDialog_cl::ProcessToggleReservation() {
    InGameWindow_cl::ProcessToggleReservation();
    // The member list is refreshed by the search manager, the rest comes from the fields kept
    // here.
    CPartySearchManager::GetInstance().RefreshMatchingList();
    SetMazeName(m_pMazeRow);
    SetTime(m_fRemainTime, m_bRunning);
    SetWaitState(m_iWaitState);
}

void PartyAutoSearchDialog_cl::ResetContents() {
    // Drops the countdown, grace time and wait state without sending the matching exit that Close
    // may send.
    InGameWindow_cl::ResetContents();
    if (InGamePanel_cl* panel = GetInGamePanel()) panel->SetMazeHitDisable(true);
    if (MazeEnterUI_cl* maze = FindInGameDialog<MazeEnterUI_cl>()) maze->SetMazeKeyDisable(true);
    m_bRunning = false;
    m_iWaitState = 0;
    m_fGraceTimer = 0.0f;
}

void PartyAutoSearchDialog_cl::SetTexts() {
    VSmartPtr<VScaleformValueArg> args = new VScaleformValueArg();
    for (std::uint32_t id : PartyMatchingPopup::kTexts) args->Add(GetUITextW(id));
    if (VSmartPtr<VScaleformValue> root = GetRootValue()) root->Invoke("SetText", args.GetPtr());
    InvokeRoot("SetButtonText", {GetUITextW(PartyMatchingPopup::kButtonText)});
}

ScaleformListenerResult_t* PartyAutoSearchDialog_cl::onClickPartyautomatchingCancelBtn(VOnExternalInterfaceCall*) {
    // With a single member in the matching, the pop-up closes without a question.
    if (CPartySearchManager::GetInstance().GetMatchingMemberCount() == 1) {
        ToggleSelf();
        return nullptr;
    }
    MessageBoxDialog_cl* box = UIManager::GetInstance().GetMessageBox();
    if (!box) return nullptr;
    box->ShowMessageBox(kCancelBox, kCancelBox, [](int button) {
        if (button != 0) return;
        // The pop-up is looked up again and its state rechecked, because a match may have come or
        // the pop-up closed while the box was open. In state 1 the confirmed cancel does nothing.
        PartyAutoSearchDialog_cl* self = FindInGameDialog<PartyAutoSearchDialog_cl>();
        if (self && self->IsOpen() && self->GetWaitState() == 0) self->ToggleSelf();
    });
    return nullptr;
}

std::wstring PartyAutoSearchDialog_cl::TimeText(float seconds) {
    // Whole seconds of any float: truncated toward zero, kept in range.
    const double clamped = std::isfinite(seconds) ? std::fmax(-2.0e9, std::fmin(2.0e9, seconds)) : 0.0;
    // 125.9 becomes 125 and shows 2:05. For negative times the remainder is negative too, so its
    // sign is dropped: -65 shows -1:05.
    const int whole = static_cast<int>(clamped);
    const int minutes = whole / 60;
    const int secs = whole % 60;
    wchar_t digits[32];
    std::swprintf(digits, std::size(digits), L"%d:%02d", minutes, secs < 0 ? -secs : secs);
    std::wstring text = digits;
    if (PartyMatchingPopup::HasText(PartyMatchingPopup::kTimeSuffixText))
        text += L" " + GetUITextW(PartyMatchingPopup::kTimeSuffixText);
    return text;
}

void PartyAutoSearchDialog_cl::SetTime(float seconds, bool running) {
    m_fRemainTime = seconds;
    m_bRunning = running;
    InvokeRoot("SetTime", {TimeText(seconds)});
}

void PartyAutoSearchDialog_cl::SetWaitState(int state) {
    // Text and cancel button follow the state together; a rejected value leaves both untouched.
    if (state != 0 && state != 1) return;
    m_iWaitState = state;
    InvokeRoot("SetDis",
               {GetUITextW(state == 1 ? PartyMatchingPopup::kWaitingText : PartyMatchingPopup::kSearchingText)});
    InvokeRoot("cancelBtnEnable", {state == 0});
}

void PartyAutoSearchDialog_cl::SetMazeName(const TB_MAZE_INFO* row) {
    // No row keeps the maze shown before, which also covers a refresh before any maze was set. The
    // row is kept by pointer, so it must outlive the pop-up's use of it.
    if (!row) return;
    m_pMazeRow = row;
    const std::wstring name = GetUITextW(row->nameTextId);
    std::wstring line;
    if (PartyMatchingPopup::HasText(PartyMatchingPopup::kMazeLineText) &&
        PartyMatchingPopup::HasText(row->detailTextId)) {
        // The raid kind wins over the difficulty number. Otherwise 1 gives text 736, and a number
        // above 2 falls back to 735.
        std::uint32_t difficulty = PartyMatchingPopup::kDifficultyTexts[0];
        if (row->mazeKind == PartyMatchingPopup::kRaidMazeKind)
            difficulty = PartyMatchingPopup::kRaidDifficultyText;
        else if (row->difficulty <= 2)
            difficulty = PartyMatchingPopup::kDifficultyTexts[row->difficulty];
        line = GetUITextW(PartyMatchingPopup::kMazeLineText) + L" " + std::to_wstring(row->requiredLevel) + L". " +
               GetUITextW(row->detailTextId) + L" - " + GetUITextW(difficulty);
    }
    InvokeRoot("SetMazeName", {name, line});
}

void PartyAutoSearchDialog_cl::SetLeader(int index, bool leader) {
    m_iLeaderIndex = leader ? index : -1;
    InvokeRoot("SetLeader", {static_cast<double>(index), leader});
}

void PartyAutoSearchDialog_cl::ClearList() {
    // Only the count is kept here; the members belong to the search manager.
    m_iListCount = 0;
    InvokeRoot("ClearList");
}

void PartyAutoSearchDialog_cl::SetList(const SPartyInfo& member) {
    ++m_iListCount;
    const TB_UI_STRING* classText = CGeneral::GetInstance().GetClassNameText(member.byClass);
    const int photoItem = static_cast<int>(member.dwPhotoItemID);
    const bool mine = g_pObjectMng && g_pObjectMng->GetMyPlayerID() == member.dwMemberID;
    // A class without a name text sends an empty string, so the other seven values keep their
    // places.
    InvokeRoot("SetList", {classText ? classText->text : std::wstring(), std::to_wstring(member.byLevel),
                           member.GetName(),
                           static_cast<double>(CPhotoManager::GetPhotoFrameIndex(member.byClass, member.byPortrait,
                                                                                 photoItem)),
                           mine, false, CPhotoManager::GetPhotoImagePath(photoItem, PartyMatchingPopup::kPhotoKind),
                           CRankingManager::GetTierByPoint(static_cast<int>(member.dwRankingPoint))});
}
