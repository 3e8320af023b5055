// The local player on a public transport and in its forms: boarding releases
// the transport window's wait, closes the market window and hands the
// transport's camera view on; the riding flag that locks its input and
// movement reports follows the player's boarding and leaving. The form of
// the two-form classes shows on the quick-slot bar.
#include "GameObject/MyPlayer/CMyPlayer.h"
#include "GameObject/MyPlayer/MyPlayerNeighbours.h"
#include "GameObject/MyPlayer/MyPlayerWindows.h"
#include "Table/CTableManager.h"
#include "Table/Rows/TB_TRANSPORT_INFO.h"

void CMyPlayer::SetTransportRequested(bool on) {
    if (on && !m_bTransportRequested) SetUIInputLock(false, &m_bTransportRequested);
    if (!on && m_bTransportRequested) SetUIInputLock(true, &m_bTransportRequested);
    m_bTransportRequested = on;
}

void CMyPlayer::TakeTransport(std::uint16_t transportId, float startTime) {
    SetTransportRequested(false);
    IMyPlayerWindows& windows = MyPlayerWindows();
    if (windows.IsMarketWindowOpen()) windows.ToggleMarketWindow();
    const TB_TRANSPORT_INFO* row = CTableManager::FindTransportInfo(transportId);
    if (!row) return;
    IMyPlayerWindows::TransportView view;
    view.before = row->rideCameraFirst;
    for (int i = 0; i < 6; ++i) view.values[i] = row->rideCamera[i];
    view.after = row->rideCameraLast;
    windows.SetTransportView(view);
    CPlayer::TakeTransport(transportId, startTime);
    SetOnPublicTransport(IsRidingTransport());
}

void CMyPlayer::LeaveTransport() {
    const bool riding = IsRidingTransport();
    CPlayer::LeaveTransport();
    SetOnPublicTransport(false);
    if (riding) MyPlayerWindows().EndTransportView();
    MyPlayerWorld().ResetCameraView();
    CheckSendMovePacket(true);
}

// ===== Forms ===============================================================

namespace {

bool ShowsForm(int playerClass) { return playerClass == 4 || playerClass == 5 || playerClass == 9; }

}  // namespace

// The toggle goes through SetForm, which shows the new form.
void CMyPlayer::ToggleForm() { CPlayer::ToggleForm(); }

void CMyPlayer::SetForm(int form) {
    CPlayer::SetForm(form);
    if (ShowsForm(GetClass())) MyPlayerWindows().SetPostureState(GetFormState() == 1);
}

void CMyPlayer::LeaveSecondForm() {
    if (GetFormState() != 1) return;
    SetStanceRevertTime(0.0f);
    ToggleForm();
}
