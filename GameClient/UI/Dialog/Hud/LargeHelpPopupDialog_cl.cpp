/*
 * Runs a paged pop-up whose pages are turned by the mouse button or Escape. Titles and texts go to
 * the movie once, after it has loaded, while the type is sent at each request and again in
 * ProcessToggleReservation. Open and Close are a pair that switches the quest effect and the
 * player's input lock over and back. The window listens to the global mouse-up callback from
 * Create until Destroy or its destructor.
 */
#include "UI/Dialog/Hud/LargeHelpPopupDialog_cl.h"

#include <cstring>
#include <string>
#include <vector>

#include "Engine/VInputCallbacks.h"
#include "GameObject/MyPlayer/LocalPlayer.h"
#include "Scene/WorldFlags.h"
#include "System/CKeyboardBuffer.h"
#include "UI/InGame/InGamePanel_cl.h"
#include "UI/Framework/UIPanelLookup.h"
#include "UI/Framework/UIRegistry.h"
#include "UI/Framework/UIText.h"
#include "UiMovie/VScaleformValue.h"

QM_REGISTER_INGAME_UI(LargeHelpPopupDialog_cl);

namespace {
// The place in the array is the place in the argument list, so the repeated ids matter: seven
// titles go out, the first three alike and the last four alike.
constexpr std::uint32_t kLargePopupTitles[] = {25400, 25400, 25400, 25410, 25410, 25410, 25410};
constexpr std::uint32_t kLargePopupTexts[] = {25003, 25401, 25402, 25403, 25411, 25412, 25413, 25414};
// The maze kind whose chat window closes with the pop-up.
constexpr int kLargePopupChatMazeKind = 1;

template <std::size_t N>
void InvokeLargePopupTexts(const VSmartPtr<VScaleformValue>& root, const char* function,
                           const std::uint32_t (&ids)[N]) {
    // All texts are collected before any pointer is taken. A growing vector moves its strings, and
    // a short string keeps its characters inside itself, so earlier pointers would go stale.
    std::vector<std::wstring> texts;
    for (std::uint32_t id : ids) texts.push_back(GetUITextW(id));
    VSmartPtr<VScaleformValueArg> args = new VScaleformValueArg();
    for (const std::wstring& text : texts) args->Add(text.c_str());
    root->Invoke(function, args.GetPtr());
}
}  // namespace

std::span<const UICallbackEntry> LargeHelpPopupDialog_cl::CallbackTable() {
    static constexpr UICallbackEntry kTable[] = {
        UILoadCallback("onLoadTutorialbigpopup"),
    };
    return kTable;
}

// Also done here, not just in Destroy, so the global callback list keeps no pointer to a deleted
// window.
LargeHelpPopupDialog_cl::~LargeHelpPopupDialog_cl() { VInputCallbacks::OnMouseButtonUp.DeregisterCallback(this); }

void LargeHelpPopupDialog_cl::OpenPopup(int type) {
    // Kept even when there is no panel; ProcessToggleReservation sends it later.
    m_iPopupType = type;
    InGamePanel_cl* panel = GetInGamePanel();
    if (!panel) return;
    InvokeRoot("SetType", {static_cast<double>(type)});
    if (!IsOpen()) panel->Toggle(kWindowIndex, nullptr);
}

void LargeHelpPopupDialog_cl::OnLoadMovieValue(const char* name) {
    InGameWindow_cl::OnLoadMovieValue(name);
    if (m_bTextsSent) return;
    VSmartPtr<VScaleformValue> root = GetRootValue();
    if (!root) return;
    InvokeLargePopupTexts(root, "SetTitle", kLargePopupTitles);
    InvokeLargePopupTexts(root, "SetText", kLargePopupTexts);
    m_bTextsSent = true;
}

void LargeHelpPopupDialog_cl::Create() {
    InGameWindow_cl::Create();
    SetRootValueName(kRootName);
    // The check keeps a repeated Create from registering the window twice.
    if (!VInputCallbacks::OnMouseButtonUp.IsRegistered(this)) VInputCallbacks::OnMouseButtonUp.RegisterCallback(this);
}

void LargeHelpPopupDialog_cl::Destroy() {
    InGameWindow_cl::Destroy();
    VInputCallbacks::OnMouseButtonUp.DeregisterCallback(this);
}

// The load callback goes from the registry; the load flags stay as they are.
void LargeHelpPopupDialog_cl::OnUnload() { UnregisterCallbacks(); }

void LargeHelpPopupDialog_cl::ProcessToggleReservation() {
    InGameWindow_cl::ProcessToggleReservation();
    InvokeRoot("SetType", {static_cast<double>(m_iPopupType)});
}

void LargeHelpPopupDialog_cl::Open(void* openData) {
    // Close reverses this call and the input lock below, so a change to one side needs the same
    // change on the other.
    if (InGamePanel_cl* panel = GetInGamePanel()) panel->SetHiddenQuestMainEffect(true);
    if (LocalPlayer::Exists()) {
        LocalPlayer::SetUIInputLock(false);
        LocalPlayer::StopMoving();
    }
    // Drops keys and skill input still waiting, so that they do not take effect after the pop-up
    // has come up.
    if (g_pKeyboardBuffer) {
        g_pKeyboardBuffer->Clear();
        g_pKeyboardBuffer->ClearPendingSkillInput();
    }
    InGameWindow_cl::Open(openData);
}

void LargeHelpPopupDialog_cl::Close() {
    InGameWindow_cl::Close();
    InGamePanel_cl* panel = GetInGamePanel();
    if (panel) panel->SetHiddenQuestMainEffect(false);
    if (LocalPlayer::Exists()) LocalPlayer::SetUIInputLock(true);
    if (g_bInMaze == 0 || g_nCurrentMazeKind != kLargePopupChatMazeKind) return;
    // A null panel gives a null chat, so the toggle below is reached only with a panel.
    auto* chat = panel ? panel->GetDialogAs<QuillmarchDialogBase_cl>(kChatWindow) : nullptr;
    if (chat && chat->IsOpen()) panel->Toggle(kChatWindow, nullptr);
}

bool LargeHelpPopupDialog_cl::OnEscKey() {
    if (!IsOpen() || !GetRootValue()) return false;
    // Escape turns the page as a mouse click does; it does not close the window itself.
    InvokeRoot("NextPage");
    return true;
}

void LargeHelpPopupDialog_cl::OnHandleCallback(IVisCallbackDataObject_cl* data) {
    // The handler is shared by whatever callbacks the object is registered with, so the sender is
    // compared first.
    if (!data || data->m_pSender != &VInputCallbacks::OnMouseButtonUp) return;
    if (IsOpen()) InvokeRoot("NextPage");
}
