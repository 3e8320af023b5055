/*
 * Shows the state of the arena's match search, runs the search clock and sends the request to
 * leave the queue. The state is stored whether or not the window is visible, and opening replays
 * it to the movie. The clock advances in Update only while the state is the queued one, and
 * ClearMatching is the way back to zero. Cancelling goes through a message box, whose answer picks
 * the request by the matching kind.
 */
#include "UI/Dialog/Maze/BattleArenaAutoMatchingDialog_cl.h"

#include <cwchar>

#include "Manager/CBattleArenaManager.h"
#include "Network/CPacketParser.h"
#include "UI/Dialog/System/MessageBoxDialog_cl.h"
#include "UI/Framework/UIManager.h"
#include "UI/Framework/UIPanelLookup.h"
#include "UI/Framework/UIRegistry.h"
#include "UI/Framework/UIText.h"

QM_REGISTER_INGAME_UI(BattleArenaAutoMatchingDialog_cl);

std::span<const UICallbackEntry> BattleArenaAutoMatchingDialog_cl::CallbackTable() {
    // The table must be static, because the returned span only refers to it.
    static constexpr UICallbackEntry kTable[] = {
        UILoadCallback("onLoadBattleAutomatching"),
        UICallback<&BattleArenaAutoMatchingDialog_cl::OnClickMatchingCancelCall>("onClickMatchingCancel", "*"),
    };
    return kTable;
}

void BattleArenaAutoMatchingDialog_cl::OnLoadMovieValue(const char* name) {
    m_pInGamePanel = GetInGamePanel();
    InGameWindow_cl::OnLoadMovieValue(name);
}

void BattleArenaAutoMatchingDialog_cl::UnregisterCallbacks() {
    _SetLoadedFlags(false);
    InGameWindow_cl::UnregisterCallbacks();
}

void BattleArenaAutoMatchingDialog_cl::Open(void* openData) {
    InGameWindow_cl::Open(openData);
    InvokeRoot("SetText", {GetUITextW(kTitleText)});
    SetMatchingState(m_nMatchingState);
}

void BattleArenaAutoMatchingDialog_cl::SetMatchingState(int state) {
    m_nMatchingState = state;
    // The store above has to come before this test: Open passes the stored value back in to show
    // it.
    if (!IsVisible()) return;
    const CBattleArenaManager& arena = CBattleArenaManager::GetInstance();
    const int kind = arena.GetMatchingKind();
    // Stays empty for a state other than these three, and the movie is still called with it.
    std::wstring text;
    if (state == CBattleArenaManager::kStateQueued) arena.GetQueueText(kind, text);
    else if (state == CBattleArenaManager::kStateMatched) arena.GetMatchedText(kind, text);
    else if (state == CBattleArenaManager::kStateCancelled) arena.GetCancelledText(kind, text);
    InvokeRoot("SetMatchingState", {state, text, kind});
}

void BattleArenaAutoMatchingDialog_cl::ClearMatching() {
    // Neither the state nor the movie is touched here; a time already on screen stays until the
    // next full second is counted.
    m_fAccumulator = 0.0f;
    m_nElapsedSeconds = 0;
    ++m_iClears;
}

std::wstring BattleArenaAutoMatchingDialog_cl::FormatElapsed(int seconds) {
    wchar_t text[32];
    // 75 seconds give "01:15" and 6000 give "100:00", since the width of two is a minimum.
    std::swprintf(text, 32, L"%02d:%02d", seconds / 60, seconds % 60);
    return text;
}

void BattleArenaAutoMatchingDialog_cl::Update(float seconds) {
    InGameWindow_cl::Update(seconds);
    if (m_nMatchingState != CBattleArenaManager::kStateQueued) return;
    m_fAccumulator += seconds;
    // A frame of 2.5 seconds counts one second and leaves 1.5; the next frame counts another and
    // leaves about 0.5.
    if (m_fAccumulator < 1.0f) return;
    // One second per update at most; what lies above it is kept, so a slow
    // frame does not make the clock run slow.
    ++m_nElapsedSeconds;
    m_fAccumulator -= 1.0f;
    InvokeRoot("SetMatchingTime", {FormatElapsed(m_nElapsedSeconds)});
}

void BattleArenaAutoMatchingDialog_cl::onClickMatchingCancel() {
    MessageBoxDialog_cl* boxes = UIManager::GetInstance().GetMessageBox();
    if (!boxes) return;
    boxes->ShowMessageBox(kCancelBox, kCancelBox, [](int button) {
        if (button != 0) return;
        CQMSocket& socket = CPacketParser::GetInstance().GetSocket();
        // The kind is read when the box is answered, not when it is shown. For a kind that is
        // neither PvP nor maze nothing is sent, and the window's own state is left alone in each
        // case.
        const int kind = CBattleArenaManager::GetInstance().GetMatchingKind();
        if (kind == CBattleArenaManager::kTypePvp) socket.send_eSUB_CMD_MODE_MAZE_PVP_MATCHING_EXIT();
        else if (kind == CBattleArenaManager::kTypeMaze) socket.send_eSUB_CMD_MODE_MAZE_MATCHING_EXIT();
    });
}

ScaleformListenerResult_t* BattleArenaAutoMatchingDialog_cl::OnClickMatchingCancelCall(VOnExternalInterfaceCall*) {
    onClickMatchingCancel();
    return nullptr;
}
