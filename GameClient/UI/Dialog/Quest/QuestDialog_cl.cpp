// The quest journal's frame: its movie events, opening and closing, the
// deferred rebuild and the tab selection.
#include "UI/Dialog/Quest/QuestDialog_cl.h"

#include "Manager/CQuestMgr.h"
#include "Manager/CUISoundManager.h"
#include "Table/CTableManager.h"
#include "Table/Rows/TB_UI_STRING.h"
#include "UI/Dialog/Hud/QuickMenuDialog_cl.h"
#include "UI/InGame/InGamePanel_cl.h"
#include "UI/InGame/InGameWindowIndex.h"
#include "UI/Framework/ToolTip_cl.h"
#include "UI/Framework/UIPanelLookup.h"
#include "UI/Framework/UIRegistry.h"
#include "UiMovie/VScaleformManager.h"

QM_REGISTER_INGAME_UI(QuestDialog_cl);

// Binds the movie's event names to handlers. The strings are the names the movie calls, so their
// odd spellings must stay as they are. Three different slot-out events share
// onQuestDlgRewardSlotOut, because each of them only has to hide the tooltip.
std::span<const UICallbackEntry> QuestDialog_cl::CallbackTable() {
    using D = QuestDialog_cl;
    // An argument is read only when the event carries exactly the count
    // given; "*" rows take any count.
    static constexpr UICallbackEntry kTable[] = {
        UILoadCallback("onLoadQuest"),
        UICallback<&D::QuestChangeTab>("QuestChangeTab", "n"),
        UICallback<&D::onClickQuestChackbtn>("onClickQuestChackbtn", "nb"),
        UICallback<&D::onClickQuestListSelected>("onClickQuestListSelected", "n"),
        UICallback<&D::onQuestTreeListClick>("onQuestTreeListClick", "n"),
        UICallback<&D::onClickQuestGiveupButton>("onClickQuestGiveupButton", ""),
        UICallback<&D::onQuestDlgRewardSelectSlotOver>("onQuestDlgRewardSelectSlotOver", "n"),
        UICallback<&D::onQuestDlgRewardSlotOut>("onQuestDlgRewardSelectSlotOut", "?"),
        UICallback<&D::onQuestDlgRewardSlotOver>("onQuestDlgRewardSlotOver", "n"),
        UICallback<&D::onQuestDlgRewardSlotOut>("onQuestDlgRewardSlotOut", "?"),
        UICallback<&D::onClickMissionAcceptBtn>("onClickMissionAcceptBtn", "n"),
        UICallback<&D::onClickShowMissionAlrambtn>("onClickShowMissionAlrambtn", "nb"),
        UICallback<&D::onQuestDlgMissionRewardSlotOver>("onQuestDlgMissionRewardSlotOver", "nn"),
        UICallback<&D::onQuestDlgRewardSlotOut>("onQuestDlgMissionRewardSlotOut", "*"),
        UICallback<&D::QuestListPadPosition>("QuestListPadPosition", "*"),
    };
    // The returned span does not own its entries; the table is static so that they outlive the
    // call.
    return kTable;
}

QuestDialog_cl::QuestDialog_cl() = default;

// Falls back to a lookup while Create has not stored the panel. The result can still be null, so
// callers test it.
InGamePanel_cl* QuestDialog_cl::_Panel() const { return m_pOwnerPanel ? m_pOwnerPanel : GetInGamePanel(); }

Scaleform::GFx::Movie* QuestDialog_cl::_Movie() const {
    InGamePanel_cl* panel = _Panel();
    VScaleformMovieInstance* instance = panel ? panel->GetMovieInstance() : nullptr;
    return instance ? instance->GetGFxMovieInstance() : nullptr;
}

// Removes a tooltip only if this window recorded showing one, then clears the record, so a second
// call does nothing.
void QuestDialog_cl::_HideTooltip() {
    if (m_dwState & eDialogState_ToolTipShown) RemoveShownTooltip();
    m_dwState &= ~eDialogState_ToolTipShown;
}

// ---- The window -----------------------------------------------------------------------

void QuestDialog_cl::Create() {
    InGameWindow_cl::Create();
    m_pOwnerPanel = GetInGamePanel();
    SetRootValueName(kClassName);
}

void QuestDialog_cl::Update(float seconds) {
    InGameWindow_cl::Update(seconds);
    // The delay stands still while the window is closed. A change that arrives then keeps its
    // armed delay, which runs on after the next opening.
    if (!IsOpen() || m_fRefreshDelay <= 0.0f) return;
    // With 0.25 s frames the 0.6 s delay goes to 0.35, then 0.10, then below zero, so the rebuild
    // runs on the third frame. A ResetContents(false) in between sets it back to 0.6.
    m_fRefreshDelay -= seconds;
    if (m_fRefreshDelay > 0.0f) return;
    m_fRefreshDelay = 0.0f;
    ResetContents(true);
}

void QuestDialog_cl::OnUnload() {
    UnregisterCallbacks();
    InGameWindow_cl::OnUnload();
}

void QuestDialog_cl::ProcessToggleReservation() {
    CQuestMgr& quests = CQuestMgr::GetInstance();
    // Hands the manager its own current tab back; the stored choice is not replaced by another one
    // here.
    quests.SetQuestTab(quests.GetQuestTab());
}

void QuestDialog_cl::Open(void* openData) {
    InGameWindow_cl::Open(openData);
    InGamePanel_cl* panel = _Panel();
    // One-time setup, done on the first opening and not in Create. The flag is set at the end, and
    // later openings go straight to the rebuild below.
    if (!(m_dwState & eDialogState_Initialized)) {
        if (panel) SetToolTip(panel->GetDialogAs<ToolTip_cl>(InGameWindowIndex::kToolTip));
        InvokeRoot("QuestTreeContentsReset");
        SetQuestText();
        // The tab may hold the rows of missions added while the window was
        // never opened: cleared first, so the movie holds each mission once.
        ClearMissionList();
        AddMissions();
        RefreshMissionCategories();
        m_dwState |= eDialogState_Initialized;
    }
    // Runs at every opening, since quest changes made while the window was closed only armed the
    // delay.
    ResetContents(true);
    if (auto* quick = panel ? panel->GetDialogAs<QuickMenuDialog_cl>(QuickMenuDialog_cl::kWindowIndex) : nullptr)
        quick->ClearAlarmCount(kQuickMenuQuestCount);
    CUISoundManager::PlayButtonSound("Window_Normal", 2);
}

void QuestDialog_cl::Close() {
    // BuildCompletedTree works only while this flag is set, so raising it here makes the next
    // opening build the tree again.
    CQuestMgr::GetInstance().SetCompletedListChanged(true);
    _HideTooltip();
    InGameWindow_cl::Close();
    // With no selection left, the next rebuild takes the episode BuildProgressList proposes. The
    // selected completed episode is kept and is shown again.
    m_nSelectedEpisodeID = 0;
    CUISoundManager::PlayButtonSound("Window_Normal", 3);
}

void QuestDialog_cl::ResetContents(bool now) {
    if (!now) {
        // Restarts the full delay at each call and does not add to it, so a burst of changes ends
        // in one rebuild 0.6 s after the last of them.
        m_fRefreshDelay = kRefreshDelaySeconds;
        return;
    }
    // IsRebuilding answers true from here until both lists are filled, which lets other code tell
    // a rebuild from a user's action. An early return added in between would leave it stuck on.
    m_bRebuilding = true;
    const std::uint32_t listed = BuildProgressList();
    // The proposed episode is used only when nothing is selected, so a rebuild does not move the
    // player's selection. It can be 0 too, and then the pane is emptied below.
    if (m_nSelectedEpisodeID == 0) m_nSelectedEpisodeID = listed;
    // A selection no longer listed (no longer accepted) stays selected and
    // SelectQuestList leaves it alone.
    if (m_nSelectedEpisodeID != 0)
        SelectQuestList(m_nSelectedEpisodeID);
    else
        InvokeRoot("QuestContentsReset");
    BuildCompletedTree();
    // Follows the tree rebuild so that the information of the chosen completed quest is written
    // last.
    if (m_nSelectedCompleteEpisodeID != 0) _SetCompleteQuestInfo(m_nSelectedCompleteEpisodeID);
    m_bRebuilding = false;
}

void QuestDialog_cl::SetQuestText() {
    // Each caption is taken whole (the movie's fields are not cut here).
    std::wstring captions[8];
    // A missing text row leaves its caption empty and the others in place, since the movie takes
    // the eight by position.
    for (std::size_t i = 0; i < 8; ++i)
        if (const TB_UI_STRING* row = CTableManager::FindUIString(kCaptionTexts[i])) captions[i] = row->text;
    InvokeRoot("SetQuestText", {captions[0], captions[1], captions[2], captions[3], captions[4], captions[5],
                                captions[6], captions[7]});
}

void QuestDialog_cl::SelectTab(int tab) { InvokeRoot("SelectTab", {tab}); }

// ---- Events of the frame --------------------------------------------------------------

ScaleformListenerResult_t* QuestDialog_cl::QuestChangeTab(VOnExternalInterfaceCall* call) {
    // Only records the tab the movie has already switched to; SelectTab is the opposite direction
    // and does not set this field itself.
    m_nCurrentTab = UIArgInt(call, 0);
    return nullptr;
}

ScaleformListenerResult_t* QuestDialog_cl::onQuestDlgRewardSlotOut(VOnExternalInterfaceCall*) {
    _HideTooltip();
    return nullptr;
}

// The event is accepted and ignored, whatever arguments it carries.
ScaleformListenerResult_t* QuestDialog_cl::QuestListPadPosition(VOnExternalInterfaceCall*) { return nullptr; }
