// The game container's common controls: a window's close button and title
// grip, the item cursors' end buttons, the tutorial's end button, the text
// field focus, the help and buff-icon buttons, the notice pop-up's close,
// the dungeon retry choice, the room menu's recommend and favourite rows,
// the container's UI sounds and the calls that need no answer. Every index,
// slot or id the movie passes is read through the checked reader; a value
// outside its range changes nothing.
#include "UI/InGame/InGamePanelContainerCalls.h"

#include <cmath>
#include <string>

#include "Engine/TextConvert.h"
#include "GameObject/MyPlayer/LocalPlayer.h"
#include "GamePlugin/CDebugLog.h"
#include "Manager/CHelperManager.h"
#include "Manager/CMyRoomMgr.h"
#include "Manager/CNoticePopupManager.h"
#include "Manager/CQuestMgr.h"
#include "Manager/CUISoundManager.h"
#include "Network/CPacketParser.h"
#include "Network/CQMSocket.h"
#include "Scene/SectorHandler.h"
#include "Script/GameScriptManager.h"
#include "UI/OutGame/CharacterSelectPanel_cl.h"
#include "UI/Dialog/System/MessageBoxDialog_cl.h"
#include "UI/InGame/InGamePanel_cl.h"
#include "UI/Framework/QuillmarchDialogBase_cl.h"
#include "UI/Framework/ToolTip_cl.h"
#include "UI/Framework/UICallback.h"
#include "UI/Framework/UIManager.h"
#include "UI/Framework/UIPanelLookup.h"
#include "UiMovie/VScaleformManager.h"

namespace InGamePanelCalls {
namespace {

constexpr int kSystemMenuIndex = 36;
// The tutorial's end button: its sector and episode, and the two questions.
constexpr int kTutorialSector = 10001;
constexpr std::uint32_t kTutorialEpisode = 100009;
constexpr int kAskEndUntouched = 18305;
constexpr int kAskEnd = 18306;
// Sound names and paths of the container, in UTF-16 units.
constexpr std::size_t kSoundNameUnits = 127;
constexpr std::size_t kSoundPathUnits = 255;
constexpr std::size_t kLoadErrorUnits = 127;
// The action sounds' mode, and the modes a button sound may ask for.
constexpr int kActSoundMode = 4;
constexpr int kSoundModes = 16;
// The dungeon retry's choices: 0 and 1 the vote (0 for yes), 2 the start.
constexpr int kRetryChoices = 3;
constexpr int kBoosterIds = 65536;

InGamePanel_cl& Panel(QuillmarchUIBase_cl* owner) { return *static_cast<InGamePanel_cl*>(owner); }

CQMSocket& Socket() { return CPacketParser::GetInstance().GetSocket(); }

ToolTip_cl* Tooltip(QuillmarchUIBase_cl* owner) {
    return Panel(owner).GetDialogAs<ToolTip_cl>(ToolTip_cl::kWindowIndex);
}

std::string NarrowArg(VOnExternalInterfaceCall* call, int index, std::size_t units) {
    return TextConvert::WideToUtf8(UIArgText(call, index, units));
}

// The tutorial's end, once the player said yes: the game script's own end
// when it has one, else the leave request; then the button goes and the
// system menu closes.
void EndTutorial(bool finished, bool untouched) {
    if (GameScriptManager::HasScriptFunction(ScriptFunction::OnSkipTutorial))
        (void)GameScriptManager::CallScriptFunction(ScriptFunction::OnSkipTutorial, finished, untouched);
    else
        (void)Socket().send_eSUB_CMD_EXIT_MAZE_REQ(0, 0, 0, 1);
    InGamePanel_cl* panel = GetInGamePanel();
    if (!panel) return;
    panel->ShowTutorialEndButton(false);
    auto* menu = panel->GetDialogAs<QuillmarchDialogBase_cl>(kSystemMenuIndex);
    if (menu && menu->IsOpen()) panel->Toggle(kSystemMenuIndex, nullptr);
}

}  // namespace

ScaleformListenerResult_t* NoAnswer(QuillmarchUIBase_cl*, const UICallbackEntry&, VOnExternalInterfaceCall*) {
    return nullptr;
}

ScaleformListenerResult_t* LoadError(QuillmarchUIBase_cl*, const UICallbackEntry& entry,
                                     VOnExternalInterfaceCall* call) {
    CDebugLog::ShowLog(1, "%s>> a part of the container did not load (%s); nothing loaded", entry.name,
                       NarrowArg(call, 0, kLoadErrorUnits).c_str());
    return nullptr;
}

ScaleformListenerResult_t* CloseUI(QuillmarchUIBase_cl* owner, const UICallbackEntry&,
                                   VOnExternalInterfaceCall* call) {
    int index = -1;
    if (!UIArgIndex(call, 0, InGamePanel_cl::kDialogCount, index)) return nullptr;
    InGamePanel_cl& panel = Panel(owner);
    auto* dialog = panel.GetDialogAs<QuillmarchDialogBase_cl>(index);
    if (dialog && dialog->IsOpen()) panel.Toggle(index, nullptr);
    return nullptr;
}

ScaleformListenerResult_t* RightMenuClose(QuillmarchUIBase_cl* owner, const UICallbackEntry&,
                                          VOnExternalInterfaceCall*) {
    InGamePanel_cl& panel = Panel(owner);
    panel.SetRightMenuPosition(0.0f, 0.0f);
    panel.SetRightMenuOpen(false);
    return nullptr;
}

ScaleformListenerResult_t* ToolCursorEnd(QuillmarchUIBase_cl* owner, const UICallbackEntry&,
                                         VOnExternalInterfaceCall*) {
    if (!QuillmarchDialogBase_cl::GetModalDialog()) Panel(owner).CancelCursorAction();
    return nullptr;
}

ScaleformListenerResult_t* GripDragUI(QuillmarchUIBase_cl* owner, const UICallbackEntry&,
                                      VOnExternalInterfaceCall* call) {
    int index = -1;
    if (!UIArgIndex(call, 0, InGamePanel_cl::kDialogCount, index)) return nullptr;
    InGamePanel_cl& panel = Panel(owner);
    if (panel.GetDialogAs<QuillmarchDialogBase_cl>(index)) panel.SetGripDragIndex(index);
    return nullptr;
}

ScaleformListenerResult_t* TutorialEndButtonClick(QuillmarchUIBase_cl*, const UICallbackEntry&,
                                                  VOnExternalInterfaceCall*) {
    const bool inFirstSector = g_pSectorHandler && g_pSectorHandler->GetCurrentSectorId() == kTutorialSector;
    const bool finished = !inFirstSector || CQuestMgr::GetInstance().IsCompleteEpisode(kTutorialEpisode) != 0;
    const auto* select = FindUIPanel<CharacterSelectPanel_cl>();
    const bool untouched = select && select->HasOnlyNewCharacters();
    const int message = !finished && untouched ? kAskEndUntouched : kAskEnd;
    MessageBoxDialog_cl* box = UIManager::GetInstance().GetMessageBox();
    if (!box) return nullptr;
    box->ShowMessageBox(message, message, [finished, untouched](int button) {
        if (button == 0) EndTutorial(finished, untouched);
    });
    return nullptr;
}

ScaleformListenerResult_t* SetFocusInputText(QuillmarchUIBase_cl* owner, const UICallbackEntry&,
                                             VOnExternalInterfaceCall* call) {
    Panel(owner).SetInputTextFocused(UIArgBool(call, 0));
    return nullptr;
}

ScaleformListenerResult_t* HelpClick(QuillmarchUIBase_cl*, const UICallbackEntry&, VOnExternalInterfaceCall* call) {
    int slot = -1;
    if (UIArgIndex(call, 0, CHelperManager::kSlotCount, slot)) CHelperManager::GetInstance().OpenHelpSlot(slot);
    return nullptr;
}

ScaleformListenerResult_t* BuffIconOver(QuillmarchUIBase_cl* owner, const UICallbackEntry&,
                                        VOnExternalInterfaceCall* call) {
    int id = -1;
    if (!UIArgIndex(call, 0, kBoosterIds, id)) return nullptr;
    // The special buff icons stand for running boosters: their tooltip
    // carries the time left.
    if (ToolTip_cl* tooltip = Tooltip(owner)) tooltip->ShowActiveBoosterTooltip(static_cast<std::uint16_t>(id));
    return nullptr;
}

ScaleformListenerResult_t* BuffIconOut(QuillmarchUIBase_cl* owner, const UICallbackEntry&,
                                       VOnExternalInterfaceCall*) {
    if (ToolTip_cl* tooltip = Tooltip(owner)) tooltip->RemoveTooltip(false);
    return nullptr;
}

ScaleformListenerResult_t* CloseNoticePopup(QuillmarchUIBase_cl*, const UICallbackEntry&,
                                            VOnExternalInterfaceCall*) {
    CNoticePopupManager::GetInstance().ShowNoticePopup(false, false);
    return nullptr;
}

ScaleformListenerResult_t* MazeRetry(QuillmarchUIBase_cl*, const UICallbackEntry&, VOnExternalInterfaceCall* call) {
    CMyPlayer* player = GetMyPlayer();
    int choice = -1;
    if (!player || !call || call->m_iArgCount != 1 || !UIArgIndex(call, 0, kRetryChoices, choice)) return nullptr;
    if (choice == 2)
        (void)Socket().send_eSUB_CMD_RESTART_START(LocalPlayer::GetID());
    else
        (void)Socket().send_eSUB_CMD_RESTART_UPDATE(LocalPlayer::GetID(), choice == 0 ? 1 : 0);
    return nullptr;
}

ScaleformListenerResult_t* MyRoomRecommend(QuillmarchUIBase_cl*, const UICallbackEntry&, VOnExternalInterfaceCall*) {
    const CMyRoomMgr& rooms = CMyRoomMgr::GetInstance();
    if (rooms.IsInRoom()) (void)Socket().send_eSUB_CMD_MYROOM_RECOMMEND(rooms.GetOwnerAccountId());
    return nullptr;
}

ScaleformListenerResult_t* MyRoomFavorite(QuillmarchUIBase_cl*, const UICallbackEntry&, VOnExternalInterfaceCall*) {
    const CMyRoomMgr& rooms = CMyRoomMgr::GetInstance();
    // The board's second toggle is the shown room's favourite mark.
    if (rooms.IsInRoom())
        (void)Socket().send_eSUB_CMD_MYROOM_FAVORITE(rooms.GetOwnerAccountId(), rooms.GetBoardToggle(1) ? 0 : 1);
    return nullptr;
}

ScaleformListenerResult_t* UISoundCall(QuillmarchUIBase_cl*, const UICallbackEntry&, VOnExternalInterfaceCall* call) {
    int mode = 0;
    if (IsLoadingPanelCurrent() || !UIArgIndex(call, 1, kSoundModes, mode)) return nullptr;
    CUISoundManager::PlayButtonSound(NarrowArg(call, 0, kSoundNameUnits).c_str(), mode);
    return nullptr;
}

ScaleformListenerResult_t* UIActSoundCall(QuillmarchUIBase_cl*, const UICallbackEntry&,
                                          VOnExternalInterfaceCall* call) {
    if (IsLoadingPanelCurrent()) return nullptr;
    CUISoundManager::PlayActSound(NarrowArg(call, 0, kSoundNameUnits).c_str(), kActSoundMode);
    return nullptr;
}

ScaleformListenerResult_t* UIEtcSoundCall(QuillmarchUIBase_cl*, const UICallbackEntry&,
                                          VOnExternalInterfaceCall* call) {
    if (IsLoadingPanelCurrent()) return nullptr;
    CUISoundManager::PlaySound(NarrowArg(call, 0, kSoundPathUnits).c_str(), 0);
    return nullptr;
}

}  // namespace InGamePanelCalls

void InGamePanel_cl::GetRightMenuPosition(int& x, int& y) const {
    // The position is only ever a stage coordinate the movie gave; a value
    // beyond an int reads as 0.
    const auto truncated = [](float v) {
        return std::isfinite(v) && std::fabs(v) < 2.0e9f ? static_cast<int>(v) : 0;
    };
    x = truncated(m_fRightMenuX);
    y = truncated(m_fRightMenuY);
}
