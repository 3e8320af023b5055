/*
 * Owns the in-game windows and HUD elements and drives them through one container movie. Create
 * fills the fixed index slots from the catalogue, UpdatePanel runs the deferred calls and then the
 * slots, and Destroy empties them again. The slot arrays hold plain pointers while the child list
 * keeps the objects alive, so both must change together. The suppressed flag, set during teardown,
 * makes window lookups give null and stops updates and key offers.
 */
#include "UI/InGamePanel_cl.h"

#include "Engine/IVTimer.h"
#include "Engine/Vision.h"
#include "GamePlugin/CDebugLog.h"
#include "UI/QuillmarchDialogBase_cl.h"
#include "UI/InGameWindowCatalogue.h"
#include "UI/UIConfig.h"
#include "UI/UIEventCallbacks.h"
#include "UI/UIObjectHandle.h"
#include "UI/Dialog/ChattingDialog_cl.h"
#include "UI/VUserInterfaceUpdater.h"
#include "UiMovie/VScaleformValue.h"
#include "Win32/Window.h"

InGamePanel_cl::InGamePanel_cl(const char* movieFileName) : QuillmarchPanelBase_cl(movieFileName) {
    m_iScaleMode = kViewScaleMode;
}

InGamePanel_cl::~InGamePanel_cl() = default;

std::span<const UICallbackEntry> InGamePanel_cl::CallbackTable() {
    static constexpr UICallbackEntry kTable[] = {
        UILoadCallback("onLoadGameContainer"),
        UILoadCallback("onLoadIconManager", "IconManager"),
    };
    return kTable;
}

void InGamePanel_cl::Create() {
    QuillmarchPanelBase_cl::Create();
    SetRootValueName("InGamePanel");
    m_bDialogsSuppressed = false;
    m_pUpdater = std::make_unique<VUserInterfaceUpdater>();
    // The base panel, the suppressed flag and the updater are ready before the first window is
    // created and added.
    for (const InGameUIRow& row : GetInGameUICatalogue()) SetInGameUI(row.index, row.create());
}

void InGamePanel_cl::Destroy() {
    // Set before the children are destroyed, so that a window looked up from their teardown reads
    // as null instead of half destroyed.
    m_bDialogsSuppressed = true;
    for (auto& child : m_Children) child->Destroy();
    // The slots are cleared before the child list lets go of the objects, so none of them is left
    // pointing at a released one.
    for (auto& dialog : m_apDialog) dialog = nullptr;
    for (auto& hud : m_apHUD) hud = nullptr;
    m_Children.clear();
    m_pUpdater.reset();
    QuillmarchPanelBase_cl::Destroy();
}

void InGamePanel_cl::UpdatePanel() {
    if (m_pUpdater) m_pUpdater->Update();
    // The deferred calls above still run while the windows are suppressed.
    if (m_bDialogsSuppressed) return;
    IVTimer* timer = Vision::GetTimer();
    const float seconds = timer ? timer->GetTimeDifference() : 0.0f;
    for (auto* dialog : m_apDialog)
        if (dialog) dialog->Update(seconds);
    for (auto* hud : m_apHUD)
        if (hud) hud->Update(seconds);
}

bool InGamePanel_cl::SetInGameUI(int index, QuillmarchUIBase_cl* ui) {
    // The panel takes the object over; a refused one is released here.
    VSmartPtr<QuillmarchUIBase_cl> keep(ui);
    if (!ui || index < 0 || index >= kUICount) {
        CDebugLog::ShowLog(2, "InGamePanel_cl::SetInGameUI>> index %d refused", index);
        return false;
    }
    auto* dialog = dynamic_cast<QuillmarchDialogBase_cl*>(ui);
    // Only window slots need the dialog class; a HUD slot takes any UI object.
    if (index < kDialogCount && !dialog) {
        CDebugLog::ShowLog(2, "InGamePanel_cl::SetInGameUI>> %s at window index %d is not a dialog",
                           ui->GetClassName(), index);
        return false;
    }
    // Window slots come first, so index 106 is HUD slot 0 and index 132 is HUD slot 26.
    QuillmarchUIBase_cl* old = index < kDialogCount ? m_apDialog[index] : m_apHUD[index - kDialogCount];
    // Putting the same object in again changes nothing; going on would destroy the very object
    // being installed.
    if (old == ui) return true;
    if (old) {
        // Orders queued for the replaced object reach neither it nor its successor.
        UIObjectHandles::Invalidate(old);
        old->Destroy();
        // The old object leaves the child list only after its Destroy call, since dropping that
        // reference may free it.
        std::erase_if(m_Children, [&](const auto& child) { return child.GetPtr() == old; });
    }
    if (index < kDialogCount)
        m_apDialog[index] = dialog;
    else
        m_apHUD[index - kDialogCount] = ui;
    AddChild(ui);
    return true;
}

QuillmarchUIBase_cl* InGamePanel_cl::GetUI(int index) const {
    if (index < 0 || index >= kUICount) return nullptr;
    if (index < kDialogCount) return m_bDialogsSuppressed ? nullptr : m_apDialog[index];
    // HUD elements stay readable while windows are suppressed, until Destroy clears their slots.
    return m_apHUD[index - kDialogCount];
}

QuillmarchDialogBase_cl* InGamePanel_cl::SearchDialog(int index) const {
    if (index < 0 || index >= kDialogCount || m_bDialogsSuppressed) return nullptr;
    return m_apDialog[index];
}

// True means that the toggle was carried out by the window or is waiting for its movie. A missing
// or disabled window, or an unloaded one that doesn't load on demand or names no movie parts,
// gives false.
bool InGamePanel_cl::Toggle(int index, void* argument) {
    QuillmarchDialogBase_cl* dialog = SearchDialog(index);
    if (!dialog || !dialog->IsEnabled()) return false;
    if (dialog->IsLoaded()) return dialog->DialogToggle(argument);
    if (!(dialog->GetLoadGroupMask() & UI_LOAD_ON_DEMAND) || dialog->GetMoviePartNames().empty()) return false;
    // Already waiting for its movie.
    if (dialog->GetFlags() & UI_FLAG_TOGGLE_RESERVED) return true;
    // Callbacks are registered before the parts are requested, so a load notice finds its handler
    // in place. The toggle and its argument are then reserved until the load.
    dialog->RegisterCallbacks();
    LoadDialogMovieParts(dialog);
    return dialog->ReserveToggle(1, index, argument);
}

void InGamePanel_cl::LoadDialogMovieParts(QuillmarchUIBase_cl* ui) {
    if (!ui) return;
    for (const std::wstring& part : ui->GetMoviePartNames())
        InvokeRoot("UILoad", {UIConfig::GetMovieExtension(), part});
}

void InGamePanel_cl::UnloadDialogUI(QuillmarchUIBase_cl* ui) {
    if (!ui) return;
    for (const std::wstring& part : ui->GetMoviePartNames()) InvokeRoot("UIUnLoad", {part});
    ui->UnregisterCallbacks();
    // OnUnload runs before the movie values are released, so the object still holds them at that
    // point.
    ui->OnUnload();
    ui->ReleaseMovieValues();
}

void InGamePanel_cl::CloseAllWindows() {
    for (auto* dialog : m_apDialog)
        if (dialog && dialog->IsOpen()) dialog->Close();
}

bool InGamePanel_cl::HasOpenDialogWithFlags(unsigned dialogFlags) const {
    // One shared bit is enough: a mask of 6 matches a window whose attribute is 2.
    for (const auto* dialog : m_apDialog)
        if (dialog && dialog->IsOpen() && (dialog->GetAttribute() & dialogFlags)) return true;
    return false;
}

void InGamePanel_cl::SetCursorMode(bool uiMode) {
    m_bUIMode = uiMode;
    g_iCursorMode = uiMode ? 0 : 1;
    if (!uiMode) {
        // The hidden game cursor stays in the middle of the client area.
        HWND window = Vision::Video::GetWindow();
        RECT client{0, 0, 0, 0};
        if (window && GetClientRect(window, &client)) {
            // A client rectangle starts at 0, 0, so half its right and bottom edges is the centre:
            // 800 by 600 gives 400, 300. SetCursorPos needs screen coordinates, hence the
            // conversion.
            POINT centre{client.right / 2, client.bottom / 2};
            ClientToScreen(window, &centre);
            SetCursorPos(centre.x, centre.y);
        }
    }
    // Raised last, so that listeners already read the new mode from the panel and the global.
    UIModeChangeDataObject_cl data(&UIEventCallbacks::OnUIModeChanged, this, nullptr, uiMode);
    UIEventCallbacks::OnUIModeChanged.TriggerCallbacks(&data);
}

void InGamePanel_cl::SetFocusOut() { InvokeRoot("SetFocusOut"); }

bool InGamePanel_cl::_OfferKey(bool (QuillmarchUIBase_cl::*take)()) {
    if (m_bDialogsSuppressed) return false;
    for (auto* hud : m_apHUD)
        if (hud && hud->IsVisible() && (hud->*take)()) return true;
    for (auto* dialog : m_apDialog)
        if (dialog && dialog->IsVisible() && (dialog->*take)()) return true;
    return false;
}

bool InGamePanel_cl::ProcessEnterKey() {
    // A visible HUD element or window that takes Enter keeps it from the chat input. False is left
    // for the case where nobody took the key and the chat window can't be reached.
    if (_OfferKey(&QuillmarchUIBase_cl::OnEnterKey)) return true;
    ChattingDialog_cl* chat = dynamic_cast<ChattingDialog_cl*>(SearchDialog(ChattingDialog_cl::kWindowIndex));
    if (!chat) return false;
    chat->ActivateInput();
    return true;
}

bool InGamePanel_cl::ProcessSpaceKey() { return _OfferKey(&QuillmarchUIBase_cl::OnSpaceKey); }

bool InGamePanel_cl::ProcessTabKey() { return _OfferKey(&QuillmarchUIBase_cl::OnTabKey); }

void InGamePanel_cl::SetSlotShiftDown(bool down) { InvokeRoot("SetSlotShiftDown", {down}); }

void InGamePanel_cl::SetLeftCtrlDown(bool down) { InvokeMovieValue("IconManager", "SetLeftCtrlDown", {down}); }
