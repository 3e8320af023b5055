/*
 * Shows the outcome of PvP rounds and of the whole game by passing values to the movie's root
 * functions. A shown bit in the dialog state word makes a repeated open or close do nothing. The
 * exit click travels from the movie through the callback table to the room manager, and from there
 * a request goes to the server.
 */
#include "UI/Dialog/Maze/PvpResultDialog.h"

#include <cstdio>

#include "GameObject/MyPlayer/CMyPlayer.h"
#include "GameObject/MyPlayer/LocalPlayer.h"
#include "Manager/CBattleRoomManager.h"
#include "Network/CPacketParser.h"
#include "Table/CTableManager.h"
#include "Table/Rows/AllRows.h"
#include "UI/Framework/UIRegistry.h"
#include "UI/Framework/UIText.h"

QM_REGISTER_INGAME_UI(PvpResultDialog);

std::span<const UICallbackEntry> PvpResultDialog::CallbackTable() {
    // Static because the returned span only points at the table, which must outlive this call.
    static constexpr UICallbackEntry kTable[] = {
        UILoadCallback("onLoadPVPResult"),
        UICallback<&PvpResultDialog::OnEndAnimation>("onEndRoundStartAni", "*"),
        UICallback<&PvpResultDialog::OnEndAnimation>("onEndRoundResultAni", "*"),
        UICallback<&PvpResultDialog::OnClickExitCall>("onClickPVPExit", "*"),
    };
    return kTable;
}

void PvpResultDialog::Open(void* openData) {
    if (IsShown()) return;
    InGameWindow_cl::Open(openData);
    m_dwState |= eDialogState_Initialized | kShownBit;
}

void PvpResultDialog::Close() {
    // A window that isn't shown returns here, so its close never ends a pose it didn't own.
    if (!IsShown()) return;
    InGameWindow_cl::Close();
    SetMovieVisible(false);
    // The player the result posed is handed back (the pose's own hold on
    // its input ends with it).
    if (CMyPlayer* me = GetMyPlayer()) me->EndVictoryPose();
    m_dwState &= ~kShownBit;
}

void PvpResultDialog::SetMovieVisible(bool visible) { InvokeRoot("SetVisible", {visible}); }

void PvpResultDialog::SetRoundStart() { InvokeRoot("SetRoundStart"); }

void PvpResultDialog::SetRoundResult(bool roundEnded, bool result) { InvokeRoot("SetRoundResult", {roundEnded, result}); }

void PvpResultDialog::SetGameResult(bool roundEnded, bool result, int pointsA, int valueB, int valueC) {
    std::wstring points, values;
    const TB_PVP_ROLE* role = CTableManager::FindPvPRole(CBattleRoomManager::GetInstance().GetRoleId());
    // A role missing from the table counts as one that shows points; only a row with showsPoints 0
    // leaves both texts empty.
    if (!role || role->showsPoints != 0) {
        const std::wstring a = std::to_wstring(pointsA), b = std::to_wstring(valueB), c = std::to_wstring(valueC);
        points = FormatUITextW(kPointsText, {a.c_str()});
        values = FormatUITextW(kValuesText, {b.c_str(), c.c_str()});
    }
    InvokeRoot("SetGameResult", {roundEnded, result, points, values, std::wstring(), GetUITextW(kExitText)});
}

void PvpResultDialog::OnClickExit() {
    // The room is left before the request goes out, and the send result is dropped, so a failed
    // send isn't retried here.
    CBattleRoomManager::GetInstance().LeaveRoom();
    (void)CPacketParser::GetInstance().GetSocket().send_eSUB_CMD_EXIT_MAZE_REQ(0, 0, 0, 1);
}

ScaleformListenerResult_t* PvpResultDialog::OnEndAnimation(VOnExternalInterfaceCall*) { return nullptr; }

ScaleformListenerResult_t* PvpResultDialog::OnClickExitCall(VOnExternalInterfaceCall*) {
    OnClickExit();
    return nullptr;
}
