// The capsule use window; the result window is GachaResultDialog.cpp.
#include "UI/Dialog/Shop/GachaDialogs_cl.h"

#include <algorithm>
#include <string>

#include "Engine/Vision.h"
#include "GameObject/MyPlayer/LocalPlayer.h"
#include "GamePlugin/CDebugLog.h"
#include "Manager/CUISoundManager.h"
#include "Network/CPacketParser.h"
#include "Network/CQMSocket.h"
#include "Table/Rows/TB_ITEM.h"
#include "Table/Rows/TB_ITEM_CLASSIFY.h"
#include "Table/Rows/TB_ITEM_SCRIPT.h"
#include "UI/Dialog/Items/InventoryDialog_cl.h"
#include "UI/Dialog/System/MessageBoxDialog_cl.h"
#include "UI/Dialog/Shop/GachaRules.h"
#include "UI/InGame/InGamePanel_cl.h"
#include "UI/InGame/InGameWindowIndex.h"
#include "UI/Framework/ToolTip_cl.h"
#include "UI/Framework/UICallback.h"
#include "UI/Framework/UIManager.h"
#include "UI/Framework/UIPanelLookup.h"
#include "UI/Framework/UIRegistry.h"
#include "UI/Framework/UIText.h"
#include "UI/Framework/VUserInterfaceSlot.h"
#include "UI/InGame/InGameWindows.h"

// Takes one capsule stack from the inventory to a draw request. SetUseItem fills the movie, a
// click runs the checks in OnUse, and the answer to the message box reaches SuccessUseGacha. The
// movie then plays its display and calls back into OnCompleteUseGacha, which prepares the result
// window and sends the packet. Between these steps the stack is remembered by serial and item id
// and found again through _Capsule, since the inventory can change meanwhile. After sending,
// Update counts the seconds and closes the window if it is still waiting at the time limit.
QM_REGISTER_INGAME_UI(GachaUseDialog_cl);

namespace GachaUseParts {

constexpr std::uint32_t kTexts[4] = {45303, 45304, 45314, 45315};
constexpr std::uint32_t kPluralText = 45313;
// Upper limit for one plural use, which also keeps the count within the single byte of the
// request.
constexpr int kMaxPlural = 10;

// The id serves as both number arguments of the message box. With no message box available nothing
// is shown and the callback is not run.
void Box(int id, MessageBoxCallback callback, const wchar_t* text = nullptr) {
    if (MessageBoxDialog_cl* box = UIManager::GetInstance().GetMessageBox())
        box->ShowMessageBox(id, id, std::move(callback), text);
}

}  // namespace GachaUseParts

std::span<const UICallbackEntry> GachaUseDialog_cl::CallbackTable() {
    using W = GachaUseDialog_cl;
    // Static storage keeps the returned span valid after the call. The completion entry is the one
    // that declares a bool, the plural flag.
    static constexpr UICallbackEntry kTable[] = {
        UILoadCallback("onLoadGachaPopup"),
        UICallback<&W::OnClickUsePlural>("onUsePlural", "*"),
        UICallback<&W::OnClickUse>("onUse", "*"),
        UICallback<&W::OnClickClose>("onClickClose", "*"),
        UICallback<&W::OnGachaSlotOver>("onGachaSlotOver", "*"),
        UICallback<&W::OnGachaSlotOut>("onGachaSlotOut", "*"),
        UICallback<&W::OnCompleteUseGachaCall>("onCompleteUseGacha", "b*"),
    };
    return kTable;
}

GachaUseDialog_cl::~GachaUseDialog_cl() {
    // Destroy clears the flag, so this deregisters only when Destroy did not run after the last
    // Create.
    if (m_bCallbacksRegistered) {
        Vision::Callbacks().OnWorldDeInit.DeregisterCallback(this);
        Vision::Callbacks().OnBeforeSceneUnloaded.DeregisterCallback(this);
    }
}

void GachaUseDialog_cl::Create() {
    InGameWindow_cl::Create();
    SetRootValueName(kMovieName);
    m_i64ShownSerial = 0;
    m_uUseItemId = 0;
    // The flag keeps a second Create from registering the same handler twice.
    if (!m_bCallbacksRegistered) {
        Vision::Callbacks().OnWorldDeInit.RegisterCallback(this);
        Vision::Callbacks().OnBeforeSceneUnloaded.RegisterCallback(this);
        m_bCallbacksRegistered = true;
    }
}

void GachaUseDialog_cl::Destroy() {
    InGameWindow_cl::Destroy();
    m_i64ShownSerial = 0;
    m_uUseItemId = 0;
    if (m_bCallbacksRegistered) {
        Vision::Callbacks().OnWorldDeInit.DeregisterCallback(this);
        Vision::Callbacks().OnBeforeSceneUnloaded.DeregisterCallback(this);
        m_bCallbacksRegistered = false;
    }
}

// Both the serial and the item id must match what was shown. Callers have to test for null, which
// means no inventory, no shown capsule or a stack that has gone or changed.
VUserInterfaceItem* GachaUseDialog_cl::_Capsule() const {
    InventoryDialog_cl* inventory = InGameWindows::Dialog<InventoryDialog_cl>();
    if (!inventory || m_i64ShownSerial == 0) return nullptr;
    VUserInterfaceItem* slot = inventory->FindSlotByServerID(m_i64ShownSerial);
    return slot && slot->GetItemId() == m_uUseItemId ? slot : nullptr;
}

void GachaUseDialog_cl::_ClearSlotMarks() {
    if (m_uUseItemId == 0) return;
    if (InventoryDialog_cl* inventory = InGameWindows::Dialog<InventoryDialog_cl>()) inventory->SetItemSlotState(m_uUseItemId, 0);
}

void GachaUseDialog_cl::_CloseSelf() {
    // Toggle works in both directions, so asking for it on a closed window would open it.
    if (!IsOpen()) return;
    if (InGamePanel_cl* panel = GetInGamePanel()) panel->Toggle(kWindowIndex, nullptr);
}

void GachaUseDialog_cl::SetUseItem(std::int64_t serial) {
    namespace P = GachaUseParts;
    // Stored before the load check: if the movie is not ready, ProcessToggleReservation calls
    // again with this serial.
    m_i64UseSerial = serial;
    if (!IsLoaded()) return;
    InventoryDialog_cl* inventory = InGameWindows::Dialog<InventoryDialog_cl>();
    VUserInterfaceItem* slot = inventory ? inventory->FindSlotByServerID(serial) : nullptr;
    if (!slot || !GetRootValue()) return;
    const GachaRules::Capsule capsule = GachaRules::Find(slot->GetItemId());
    // An item of another use kind, or one without its classify or group row, leaves the window as
    // it was.
    if (!capsule.item || capsule.item->useKind != GachaRules::kCapsuleUseType || !capsule.classify ||
        !capsule.group)
        return;
    // The earlier capsule loses its inventory mark before the new one is set, so two different
    // items are not marked together.
    if (m_uUseItemId != 0) {
        inventory->SetItemSlotState(m_uUseItemId, 0);
        m_i64ShownSerial = 0;
        m_uUseItemId = 0;
    }
    const std::wstring icon = GachaRules::IconPath(capsule.item, capsule.script);
    const std::wstring frame = GachaRules::FramePath(capsule.item);
    // The plural count goes by item id over the inventory, while the ticket below shows the count
    // of this one stack. Holding 23 gives a plural use of 10; holding 4 gives 4.
    m_iPluralCount = std::min(inventory->GetItemCount(slot->GetItemId()), P::kMaxPlural);
    const std::wstring count = std::to_wstring(m_iPluralCount);
    const std::wstring plural = FormatUITextW(P::kPluralText, {count.c_str()});
    InvokeRoot("SetGachaTicket", {GachaRules::Kind(capsule), icon, frame,
                                  static_cast<int>(static_cast<std::int16_t>(slot->GetCount())),
                                  GachaRules::Name(capsule.script), plural});
    // Set only once every check has passed; from here on _Capsule can find the stack.
    m_i64ShownSerial = serial;
    m_uUseItemId = slot->GetItemId();
    inventory->SetItemSlotState(m_uUseItemId, 1);
}

// The count n matters only for the room check. Whether one or several are drawn comes back later
// from the movie as the plural flag.
void GachaUseDialog_cl::OnUse(int n) {
    namespace P = GachaUseParts;
    const VUserInterfaceItem* slot = _Capsule();
    if (!slot) return;
    const GachaRules::Capsule capsule = GachaRules::Find(slot->GetItemId());
    if (!capsule.item || !capsule.classify) return;
    const int kind = GachaRules::Kind(capsule);
    if (!GachaRules::HasRoom(capsule.classify->useType, n)) {
        // The first button reports a failed use to the movie and the window stays open; when the
        // sale period is over, the same button closes the window.
        P::Box(GachaRules::kNoRoomBox, [this](int button) {
            if (button == 0) SuccessUseGacha(false);
        });
        return;
    }
    if (GachaRules::IsPeriodOver(capsule.group)) {
        P::Box(GachaRules::kPeriodOverBox, [this](int button) {
            if (button == 0) _CloseSelf();
        });
        return;
    }
    if (kind < 0) return;
    const std::wstring name = GachaRules::Name(capsule.script);
    // Button 0 confirms the use; any other button tells the movie that it was refused.
    P::Box(GachaRules::KindOf(kind).message, [this](int button) { SuccessUseGacha(button == 0); }, name.c_str());
}

void GachaUseDialog_cl::SuccessUseGacha(bool ok) {
    // Marks the window busy from the confirmation on, which OnEscKey reports; Close takes the bit
    // away again.
    if (ok) m_dwAttribute |= kBusyOption;
    if (!InvokeRoot("SuccessUseGacha", {ok})) return;
    if (!ok) return;
    const VUserInterfaceItem* slot = _Capsule();
    if (!slot) return;
    const GachaRules::Capsule capsule = GachaRules::Find(slot->GetItemId());
    if (!capsule.item || !capsule.group) return;
    // A kind may have no sound, hence the null test.
    if (const char* sound = GachaRules::KindOf(GachaRules::Kind(capsule)).sound) CUISoundManager::PlayActSound(sound, 4);
}

void GachaUseDialog_cl::OnCompleteUseGacha(bool plural) {
    if (!IsOpen()) return;
    // The stack is looked up now: a capsule that went in the meantime is
    // not drawn.
    const VUserInterfaceItem* slot = _Capsule();
    if (!slot) return;
    const GachaRules::Capsule capsule = GachaRules::Find(slot->GetItemId());
    InGamePanel_cl* panel = GetInGamePanel();
    if (auto* result = panel ? panel->GetDialogAs<GachaResultDialog_cl>(GachaResultDialog_cl::kWindowIndex) : nullptr;
        result && capsule.item && capsule.group)
        result->SetGachaItem(slot->GetItemId(), GachaRules::Kind(capsule));
    const int count = plural ? m_iPluralCount : 1;
    CPacketParser::GetInstance().GetSocket().send_eSUB_CMD_SHOP_GACHA(
        STIdBytePair{slot->GetItemId(), static_cast<std::uint8_t>(count)});
    m_bRequestSent = true;
    m_fSinceRequest = 0.0f;
}

void GachaUseDialog_cl::OnUseRefused() {
    if (!IsOpen()) return;
    CDebugLog::ShowLog(1, "GachaUseDialog_cl::OnUseRefused>> the draw was refused; the window closes");
    _CloseSelf();
}

void GachaUseDialog_cl::Update(float seconds) {
    InGameWindow_cl::Update(seconds);
    if (!IsOpen() || !m_bRequestSent) return;
    m_fSinceRequest += seconds;
    // The time is summed per frame: with steps of 0.5 seconds the 30th call reaches 15.0 and gives
    // up.
    if (m_fSinceRequest < kAnswerTimeout) return;
    m_bRequestSent = false;
    CDebugLog::ShowLog(1, "GachaUseDialog_cl::Update>> no answer to the draw; the window closes");
    _CloseSelf();
}

// Once the base class has handled the reserved toggle, the fill is repeated with the stored
// serial.
void GachaUseDialog_cl::ProcessToggleReservation() {
    InGameWindow_cl::ProcessToggleReservation();
    SetUseItem(m_i64UseSerial);
}

void GachaUseDialog_cl::Open(void* openData) {
    namespace P = GachaUseParts;
    InGameWindow_cl::Open(openData);
    // The tooltip link and the fixed texts are set on the first opening only; the state bit
    // remembers it.
    if (!(m_dwState & eDialogState_Initialized)) {
        if (InGamePanel_cl* panel = GetInGamePanel())
            SetToolTip(panel->GetDialogAs<ToolTip_cl>(InGameWindowIndex::kToolTip));
        InvokeRoot("SetText", {GetUITextW(P::kTexts[0]), GetUITextW(P::kTexts[1]), GetUITextW(P::kTexts[2]),
                               GetUITextW(P::kTexts[3])});
        m_dwState |= eDialogState_Initialized;
    }
    m_bRequestSent = false;
    if (LocalPlayer::Exists()) {
        (void)LocalPlayer::SetUIInputLock(false, this);
        LocalPlayer::StopMoving();
    }
}

void GachaUseDialog_cl::Close() {
    // The marks are cleared by item id, which Close leaves set. Zeroing the serial afterwards is
    // what makes _Capsule return null.
    _ClearSlotMarks();
    m_i64ShownSerial = 0;
    m_iPluralCount = 0;
    m_bRequestSent = false;
    m_dwAttribute &= ~kBusyOption;
    if (LocalPlayer::Exists()) (void)LocalPlayer::SetUIInputLock(true, this);
    InGameWindow_cl::Close();
}

bool GachaUseDialog_cl::OnEscKey() { return IsOpen() && IsBusy(); }

void GachaUseDialog_cl::OnHandleCallback(IVisCallbackDataObject_cl* data) {
    if (!data || !IsOpen()) return;
    // The window closes itself when the world or scene goes away; other senders are ignored.
    if (data->m_pSender == &Vision::Callbacks().OnWorldDeInit ||
        data->m_pSender == &Vision::Callbacks().OnBeforeSceneUnloaded)
        _CloseSelf();
}

ScaleformListenerResult_t* GachaUseDialog_cl::OnClickUsePlural(VOnExternalInterfaceCall*) {
    OnUse(m_iPluralCount);
    return nullptr;
}

ScaleformListenerResult_t* GachaUseDialog_cl::OnClickUse(VOnExternalInterfaceCall*) {
    OnUse(1);
    return nullptr;
}

ScaleformListenerResult_t* GachaUseDialog_cl::OnClickClose(VOnExternalInterfaceCall*) { return nullptr; }

ScaleformListenerResult_t* GachaUseDialog_cl::OnGachaSlotOver(VOnExternalInterfaceCall*) {
    InGamePanel_cl* panel = GetInGamePanel();
    // No tooltip appears while an item is being dragged.
    if (panel && panel->IsDragging(true)) return nullptr;
    const VUserInterfaceItem* slot = _Capsule();
    if (!slot) return nullptr;
    m_dwState |= eDialogState_SlotHover;
    (void)RemoveShownTooltip();
    if (ToolTip_cl* tip = GetToolTip()) {
        tip->ShowItemTooltip(*slot, nullptr, nullptr);
        // The bit is set only if a tooltip was really shown.
        m_dwState |= eDialogState_ToolTipShown;
    }
    return nullptr;
}

ScaleformListenerResult_t* GachaUseDialog_cl::OnGachaSlotOut(VOnExternalInterfaceCall*) {
    m_dwState &= ~eDialogState_SlotHover;
    (void)RemoveShownTooltip();
    return nullptr;
}

ScaleformListenerResult_t* GachaUseDialog_cl::OnCompleteUseGachaCall(VOnExternalInterfaceCall* call) {
    OnCompleteUseGacha(UIArgBool(call, 0));
    return nullptr;
}
