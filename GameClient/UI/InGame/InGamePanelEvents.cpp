// The in-game panel's engine events: the scene's unloading tidies the
// windows that belong to the world left behind, and a screen video that
// covers the screen hides the UI and the scene's fake HDR glow while it
// plays.
#include "Engine/VSceneLoader.h"
#include "Engine/Vision.h"
#include "GamePlugin/CDebugLog.h"
#include "GamePlugin/GamePlugin.h"
#include "System/GameVideoSystem.h"
#include "UI/Dialog/Maze/CasualRaidEnterUI_cl.h"
#include "UI/Dialog/Maze/CasualRaidTimerUI_cl.h"
#include "UI/Dialog/Quest/CinemaTalkDialog_cl.h"
#include "UI/Dialog/Map/WorldMapDialog_cl.h"
#include "UI/Dialog/System/MessageBoxDialog_cl.h"
#include "UI/Dialog/Maze/MazeResultDialog_cl.h"
#include "UI/Dialog/Events/TutorialDialog_cl.h"
#include "UI/InGame/InGamePanel_cl.h"
#include "UI/Dialog/Maze/MazeEnterUI_cl.h"
#include "UI/Framework/UIManager.h"
#include "UI/Framework/UIPanelLookup.h"

namespace {
// The UI index under which the panel may keep a panel of its own among the
// HUD parts.
constexpr int kKeptPanelIndex = 115;
}  // namespace

void InGamePanel_cl::OnHandleCallback(IVisCallbackDataObject_cl* data) {
    if (!data || (!IsInGamePanelCurrent() && !IsLoadingPanelCurrent())) return;
    if (data->m_pSender == &Vision::Callbacks().OnBeforeSceneUnloaded) {
        // The loader raises it before every world it loads; the first one
        // unloads nothing.
        if (!VSceneLoader::GetCurrentScenePath().empty()) _OnSceneUnload();
    } else if (data->m_pSender == &g_GameVideoCallback) {
        const auto& video = static_cast<const VGameVideoDataObject_cl&>(*data);
        _OnScreenVideo(video.m_iKind, video.m_bCoversScreen);
    }
}

void InGamePanel_cl::_OnSceneUnload() {
    // The talk of the world left ends, and its window with it.
    if (auto* talk = GetDialogAs<CinemaTalkDialog_cl>(CinemaTalkDialog_cl::kWindowIndex)) {
        talk->StopTalks();
        if (talk->IsOpen()) Toggle(CinemaTalkDialog_cl::kWindowIndex, nullptr);
    }
    if (auto* maze = GetDialogAs<MazeEnterUI_cl>(MazeEnterUI_cl::kWindowIndex); maze && maze->IsVisible())
        maze->SetOpenUI(false);
    if (auto* raid = GetDialogAs<CasualRaidEnterUI_cl>(CasualRaidEnterUI_cl::kWindowIndex); raid && raid->IsVisible())
        raid->SetOpenUI(false);
    if (auto* result = GetDialogAs<MazeResultDialog_cl>(MazeResultDialog_cl::kWindowIndex)) result->SetResultDelete();
    DeleteTutorialNotics();
    if (auto* tutorial = GetDialogAs<TutorialDialog_cl>(TutorialDialog_cl::kWindowIndex)) {
        tutorial->SetTutorial(0);
        tutorial->HideTutorialSmallPopup();
        tutorial->HideControlTutorial();
    }
    if (auto* map = GetDialogAs<WorldMapDialog_cl>(WorldMapDialog_cl::kWindowIndex); map && map->IsOpen())
        Toggle(WorldMapDialog_cl::kWindowIndex, nullptr);
    if (MessageBoxDialog_cl* box = UIManager::GetInstance().GetMessageBox()) box->CloseCurrentMessageBox();
    // The panel kept among the HUD parts stops taking input.
    if (auto* kept = GetDialogAs<QuillmarchPanelBase_cl>(kKeptPanelIndex)) kept->SetActive(false);
    if (auto* timer = GetDialogAs<CasualRaidTimerUI_cl>(CasualRaidTimerUI_cl::kWindowIndex)) timer->SetVisible(false);
    DeleteUnityPointNotics();
    // Game mode without the full switch: the cursor is neither centred nor
    // handed back by the UI kit, the windows that need it close.
    if (!m_bUIMode || HasOpenDialogWithFlags(eDialogAttribute_HoldCursor)) return;
    m_bUIMode = false;
    for (QuillmarchDialogBase_cl* dialog : m_apDialog) {
        if (!dialog || !dialog->IsOpen()) continue;
        const unsigned attribute = dialog->GetAttribute();
        if (!(attribute & eDialogAttribute_NeedCursor) || (attribute & eDialogAttribute_KeepOnModeSwitch)) continue;
        dialog->DialogToggle(nullptr);
        if (attribute & eDialogAttribute_CloseStack) RemoveFromStack(dialog);
    }
    g_iCursorMode = 1;
    UIManager::GetInstance().ShowMouseCursor(false);
}

void InGamePanel_cl::_OnScreenVideo(int kind, bool hidesUI) {
    const bool current = IsInGamePanelCurrent();
    // The scene's fake HDR glow is off while a covering video plays.
    if (kind == VGameVideoDataObject_cl::kStarted) {
        if (!hidesUI) return;
        if (current) SetUIHiddenForCutscene(true);
        VGamePlugInSceneManager::GetInstance().SetVisibleFakeHDR(false);
    } else if (kind == VGameVideoDataObject_cl::kStopped) {
        if (current) CloseInfoMovie();
        if (!hidesUI) return;
        SetUIHiddenForCutscene(false);
        VGamePlugInSceneManager::GetInstance().SetVisibleFakeHDR(true);
    }
}
