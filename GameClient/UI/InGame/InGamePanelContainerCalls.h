#pragma once
// The handlers of the game container's common controls
// (InGamePanelContainerCalls.cpp), rows of the in-game panel's callback
// table.
struct ScaleformListenerResult_t;
struct UICallbackEntry;
class QuillmarchUIBase_cl;
class VOnExternalInterfaceCall;

namespace InGamePanelCalls {

#define QM_PANEL_CALL(name) \
    ScaleformListenerResult_t* name(QuillmarchUIBase_cl* owner, const UICallbackEntry& entry, \
                                    VOnExternalInterfaceCall* call)
// Calls that need no answer.
QM_PANEL_CALL(NoAnswer);
// A part of the container did not load: logged, nothing else.
QM_PANEL_CALL(LoadError);
// "onClickCloseUI"(window): an open window closes through its toggle.
QM_PANEL_CALL(CloseUI);
// "RightMenuClose": the item right-click menu is gone.
QM_PANEL_CALL(RightMenuClose);
// "RepairEnd", "SellEnd", "DisassembleEnd": back to the normal cursor while
// no modal window is up.
QM_PANEL_CALL(ToolCursorEnd);
// "onGripDragUI"(window): that window is the one dragged by its title.
QM_PANEL_CALL(GripDragUI);
// "onTutorialEndButtonClick": the question (18305 when the tutorial is not
// finished and the account has only new characters, else 18306); yes ends
// the tutorial.
QM_PANEL_CALL(TutorialEndButtonClick);
// "SetFocusInputText"(focus): a text field of the container holds the keys.
QM_PANEL_CALL(SetFocusInputText);
// "onHelpClick"(slot): the help window on that help slot.
QM_PANEL_CALL(HelpClick);
// "onClickBuffIconOver"(booster id), "onClickBuffIconOut".
QM_PANEL_CALL(BuffIconOver);
QM_PANEL_CALL(BuffIconOut);
// "onCloseInGameNoticePopup": the pop-up counts as closed (no movie call).
QM_PANEL_CALL(CloseNoticePopup);
// "onClickMazeRetry"(choice): 0 or 1 the vote (0 yes), 2 the start.
QM_PANEL_CALL(MazeRetry);
// The room menu's recommend and favourite rows, for the shown room.
QM_PANEL_CALL(MyRoomRecommend);
QM_PANEL_CALL(MyRoomFavorite);
// The container's sounds: a button sound (name, mode), an action sound
// (name), a sound event (path); none while the loading panel is current.
QM_PANEL_CALL(UISoundCall);
QM_PANEL_CALL(UIActSoundCall);
QM_PANEL_CALL(UIEtcSoundCall);
#undef QM_PANEL_CALL

}  // namespace InGamePanelCalls
