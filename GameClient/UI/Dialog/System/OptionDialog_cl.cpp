// The option window's life cycle, its edit model (snapshot, apply, revert,
// reset), the buttons, the tooltips and the texts sent once.
#include "UI/Dialog/System/OptionDialog_cl.h"

#include "Camera/CLogicCamera_cl.h"
#include "GameObject/MyPlayer/CMyPlayer.h"
#include "GameObject/Player/CPlayer.h"
#include "GameObject/Registry/CObjectMng.h"
#include "Manager/COptionManager.h"
#include "Manager/CServerOptionManager.h"
#include "Manager/CUISoundManager.h"
#include "System/General.h"
#include "Table/CTableManager.h"
#include "UI/Dialog/Cards/AkashicRecordBookDialog_cl.h"
#include "UI/Dialog/Community/ChattingDialog_cl.h"
#include "UI/Dialog/Skills/QuickSlotDialog_cl.h"
#include "UI/Dialog/Skills/SkillDialog_cl.h"
#include "UI/InGame/InGameInputState.h"
#include "UI/InGame/InGamePanel_cl.h"
#include "UI/InGame/InGameWindowIndex.h"
#include "UI/Framework/ToolTip_cl.h"
#include "UI/Framework/UIManager.h"
#include "UI/Framework/UIPanelLookup.h"
#include "UI/Framework/UIRegistry.h"
#include "UiMovie/VScaleformManager.h"

QM_REGISTER_INGAME_UI(OptionDialog_cl);

namespace {

// Must equal the 41 in the class's InGameWindow_cl base, because the watcher registration and the
// Toggle calls name this window by it.
constexpr int kOptionDialogIndex = 41;
constexpr int kOptionQuickSlotDialog = 4;
constexpr int kOptionPartyDialog = 10;
constexpr int kOptionForceDialog = 78;
constexpr int kOptionSkillDialog = 3;
// The feature switch of the start-up configuration that marks the pad
// build (title flag, the reset's "UseGamePad").
constexpr int kOptionPadFeature = 4;
// The map type that leaves only the graphic and sound tabs.
constexpr int kOptionRestrictedMapType = 1;
constexpr int kOptionForcedGamma = 50;
constexpr const char* kOptionWindowSound = "Window_Normal";

// A missing configuration counts as the feature being off, so onReSetClick then leaves useGamePad
// at 1 without asking the pad.
bool OptionPadFeatureOn() {
    const CGeneral* general = COptionManager::GetConfiguration();
    return general && general->IsFeatureEnabled(kOptionPadFeature);
}

}  // namespace

OptionDialog_cl::OptionDialog_cl() { SetOptionWindow(this); }

// Clears the registration only if it still points here, so destroying an old window can't take out
// a newer one that has registered itself since.
OptionDialog_cl::~OptionDialog_cl() {
    if (GetOptionNeighbours().optionWindow == this) SetOptionWindow(nullptr);
}

std::span<const UICallbackEntry> OptionDialog_cl::CallbackTable() {
    using O = OptionDialog_cl;
    // Rows marked "always" answer while the window is closed too.
    static constexpr UICallbackEntry kTable[] = {
        UILoadCallback("onLoadOptionSetting", kValueName),  // always
        UICallback<&O::onGameSettingFilepathBtnClick>("onGameSettingFilepathBtnClick", "*"),
        UICallback<&O::onGameSettingInputClick>("onGameSettingInputClick", "*"),
        UICallback<&O::onModeSettingModeChange>("onModeSettingModeChange", "*"),  // always: nothing
        UICallback<&O::onModeSettingModeOptionChange>("onModeSettingModeOptionChange", "*"),
        UICallback<&O::onGameSettingResetClick>("onGameSettingResetClick", "*"),
        UICallback<&O::onGraphicSettingResetClick>("onGraphicSettingResetClick", "*"),
        UICallback<&O::onKeySettingResetClick>("onKeySettingResetClick", "*"),
        UICallback<&O::onChattingSettingDropdownMenuChange>("onChattingSettingDropdownMenuChange", "*"),
        UICallback<&O::onChattingSettingResetClick>("onChattingSettingResetClick", "*"),
        UICallback<&O::onChattingSettingSliderChange>("onChattingSettingSliderChange", "*"),
        UICallback<&O::onChattingSettingStepSliderChange>("onChattingSettingStepSliderChange", "*"),
        UICallback<&O::OnChattingSettingMacroInput>("OnChattingSettingMacroInput", "*"),
        UICallback<&O::onColorPickerConfirmClick>("onColorPickerConfirmClick", "*"),
        UICallback<&O::onKeySettingInputClick>("onKeySettingInputClick", "*"),
        UICallback<&O::onKeySettingInputPadClick>("onKeySettingInputPadClick", "*"),
        UICallback<&O::onSoundSettingCheckToggle>("onSoundSettingCheckToggle", "*"),
        UICallback<&O::onSoundSettingSliderChange>("onSoundSettingSliderChange", "*"),
        UICallback<&O::onSoundSettingDropdownMenuChange>("onSoundSettingDropdownMenuChange", "*"),
        UICallback<&O::onGraphicSettingStepSliderChange>("onGraphicSettingStepSliderChange", "*"),
        UICallback<&O::onGraphicSettingDropdownMenuChange>("onGraphicSettingDropdownMenuChange", "*"),
        UICallback<&O::onCameraSettingDropdownMenuChange>("onCameraSettingDropdownMenuChange", "*"),
        UICallback<&O::onGameSettingDropdownMenuChange>("onGameSettingDropdownMenuChange", "*"),
        UICallback<&O::onGraphicSettingSliderChange>("onGraphicSettingSliderChange", "*"),
        UICallback<&O::onGameSettingSliderChange>("onGameSettingSliderChange", "*"),
        UICallback<&O::onReSetClick>("onReSetClick", "*"),
        UICallback<&O::onConfirmClick>("onConfirmClick", "*"),
        UICallback<&O::onCancelClick>("onCancelClick", "*"),
        UICallback<&O::onApplyClick>("onApplyClick", "*"),
        UICallback<&O::OptionSettingTab>("OptionSettingTab", "*"),
        UICallback<&O::onColorPickerClick>("onColorPickerClick", "*"),  // always
        UICallback<&O::onGameSettingInputPadClick>("onGameSettingInputPadClick", "*"),
        UICallback<&O::onGameSettingRadioBtnSettingChange>("onGameSettingRadioBtnSettingChange", "*"),
        UICallback<&O::onOverOptionTooltip>("onOverOptionTooltip", "*"),  // always
        UICallback<&O::onOutOptionTooltip>("onOutOptionTooltip", "*"),    // always
    };
    // The span views static storage, so it stays valid after the return.
    return kTable;
}

// ---- Life cycle

void OptionDialog_cl::OnLoadMovieValue(const char* name) {
    InGameWindow_cl::OnLoadMovieValue(name);
    // Watches switch 3 under this window's index. SetEnableContents is the hook that acts on that
    // switch.
    CServerOptionManager::GetInstance().AddDialogWatcher(kKeySwitch, kOptionDialogIndex);
}

void OptionDialog_cl::Create() {
    InGameWindow_cl::Create();
    SetRootValueName(kValueName);
}

void OptionDialog_cl::OnUnload() {
    // UnregisterCallbacks takes out only the names this window holds.
    UnregisterCallbacks();
    InGameWindow_cl::OnUnload();
}

// The new switch state is ignored, since the key tab is simply sent again. With the window closed
// nothing needs sending, because Open refreshes all six tabs.
void OptionDialog_cl::SetEnableContents(int option, bool) {
    if (option != kKeySwitch) return;
    if (GetRootValue() && m_bWindowOpen && m_iCurrentTab == kKeyTab) RefreshTab(kKeyTab);
}

InGamePanel_cl* OptionDialog_cl::_Owner() { return GetInGamePanel(); }

// Fills the window from the live options and starts a new edit session. The snapshot has to be
// taken before any edit is accepted, because Close and Cancel return to it and ApplyOrRevert finds
// changes by comparing with it.
void OptionDialog_cl::Open(void* openData) {
    InGameWindow_cl::Open(openData);
    // The fixed labels go out on the first opening only; later openings send just the values.
    if (!(m_dwState & eDialogState_Initialized)) {
        _SendStaticTexts();
        m_dwState |= eDialogState_Initialized;
    }
    if (InGamePanel_cl* owner = _Owner()) SetToolTip(owner->GetDialogAs<ToolTip_cl>(InGameWindowIndex::kToolTip));
    // Close makes the matching call with true, so the two have to stay paired.
    if (CMyPlayer* me = GetMyPlayer()) me->SetUIInputLock(false, this);
    TakeSnapshot();
    bool enabled[kTabCount] = {true, true, true, true, true, true};
    // 0 means no tab was chosen yet. Otherwise the last tab, or the one given to SetOpeningTab, is
    // shown again.
    if (m_iCurrentTab == 0) m_iCurrentTab = kGameTab;
    const InGameInputState& world = InGameInputState::GetInstance();
    if (world.IsWorldEntered() && world.GetCurrentMapType() == kOptionRestrictedMapType) {
        // The array is indexed by tab minus 1, so here only slots 2 and 3 (graphic and sound) stay
        // true. The current tab is forced to graphic even if SetOpeningTab asked for another, as
        // that one may now be disabled.
        for (int tab : {kModeTab, kGameTab, kKeyTab, kChatTab}) enabled[tab - 1] = false;
        m_iCurrentTab = kGraphicTab;
    }
    SetTabButtonEnable(enabled);
    RefreshAllTabs();
    SetSelectTab(m_iCurrentTab);
    // Set last, so handlers that test this flag ignore any event the movie raises while the values
    // above are being sent.
    m_bWindowOpen = true;
    CUISoundManager::PlayButtonSound(kOptionWindowSound, 2);
}

// Ends the session by undoing whatever was not applied. After an apply the snapshots are fresh, so
// the revert only has later edits to undo.
void OptionDialog_cl::Close() {
    // Cleared first, so button handlers such as onApplyClick do nothing from here on.
    m_bWindowOpen = false;
    InGameWindow_cl::Close();
    // Takes down a tooltip that is still up, as no mouse-out event may follow once the window is
    // gone.
    RemoveShownTooltip();
    if (CMyPlayer* me = GetMyPlayer()) me->SetUIInputLock(true, this);
    // Ends a pending key capture before the bindings are put back.
    COptionManager::GetInstance().ResetCapture();
    ApplyOrRevert(true);
    CUISoundManager::PlayButtonSound(kOptionWindowSound, 3);
}

// ---- The edit model

void OptionDialog_cl::TakeSnapshot() {
    const COptionManager& options = COptionManager::GetInstance();
    m_ControlCopy.CopyFrom(options.m_Control);
    m_GameCopy.CopyFrom(options.m_Game);
    m_SoundCopy.CopyFrom(options.m_Sound);
    m_KeyCopy.CopyFrom(options.m_Key);
    m_ChatCopy.CopyFrom(options.m_Chat);
    m_GraphicCopy.CopyFrom(options.m_Graphic);
}

void OptionDialog_cl::CopyGraphicFrom(const CGraphicOption& live) { m_GraphicCopy.CopyFrom(live); }

void OptionDialog_cl::RefreshAllTabs() {
    for (int tab = kModeTab; tab <= kChatTab; ++tab) RefreshTab(tab);
}

int OptionDialog_cl::RefreshTab(int tab) {
    switch (tab) {
        case kModeTab: _RefreshModeTab(); return 1;
        case kGameTab: _RefreshGameTab(); return 1;
        case kGraphicTab: _RefreshGraphicTab(); return 1;
        case kSoundTab: _RefreshSoundTab(); return 1;
        case kKeyTab: InitKeySettingInput(); return 1;
        case kChatTab: _RefreshChatTab(); return 1;
        default: return 0;
    }
}

// Runs on every apply, whether or not a key changed. Windows the panel doesn't have are skipped,
// and the skill window is updated only while open.
void OptionDialog_cl::_ApplyKeyHints() {
    InGamePanel_cl* owner = _Owner();
    if (!owner) return;
    if (auto* bar = owner->GetDialogAs<QuickSlotDialog_cl>(kOptionQuickSlotDialog)) {
        bar->SetHotKeyName();
        bar->ShowHelperSummonInfo();
    }
    for (int index : {kOptionPartyDialog, kOptionForceDialog})
        if (auto* window = owner->GetDialogAs<QuillmarchDialogBase_cl>(index)) window->SetVoiceRingKey();
    if (auto* skills = owner->GetDialogAs<SkillDialog_cl>(kOptionSkillDialog); skills && skills->IsOpen())
        skills->SetKeyTexts();
    // The card book shows the deck entries' keys on its card-list tab only
    // (its Open and its tab change draw them too).
    if (auto* book = owner->GetDialogAs<AkashicRecordBookDialog_cl>(AkashicRecordBookDialog_cl::kWindowIndex);
        book && book->IsOpen() && book->GetTab() == AkashicRecordBookDialog_cl::kTabCardList)
        book->RefreshHotKeyTexts();
}

// Settles the session both ways. Apart from graphics, the live groups already hold the edits, so
// an apply only passes on their effects, while a revert first copies the snapshots back. Both then
// save the changed groups and take new snapshots.
void OptionDialog_cl::ApplyOrRevert(bool revert) {
    COptionManager& options = COptionManager::GetInstance();
    // Listed in group order, since group g is compared with entry g - 1: group 1 with the control
    // copy, group 6 with the chat copy.
    const COptionBase* copies[kTabCount] = {&m_ControlCopy, &m_GameCopy,  &m_GraphicCopy,
                                            &m_SoundCopy,   &m_KeyCopy, &m_ChatCopy};
    // Worked out once before anything is altered. After a revert has copied a group back, a new
    // comparison would find no difference and the save below would be skipped. The extra slot lets
    // the group number index it directly, leaving slot 0 unused.
    bool changed[kTabCount + 1] = {};
    for (int group = eOptionGroup_Control; group <= eOptionGroup_Chat; ++group)
        changed[group] = options.IsOptionGroupChanged(group, copies[group - 1]);
    OptionNeighbours& neighbours = GetOptionNeighbours();

    if (revert) {
        if (changed[eOptionGroup_Control]) {
            options.CopyOptionGroup(eOptionGroup_Control, &m_ControlCopy);
            RefreshTab(kModeTab);
        }
        if (changed[eOptionGroup_Game]) {
            options.CopyOptionGroup(eOptionGroup_Game, &m_GameCopy);
            RefreshTab(kGameTab);
        }
        // No copy into the live group here: the tab's edits stay in m_GraphicCopy, which
        // TakeSnapshot reloads from the live values at the end.
        if (changed[eOptionGroup_Graphic]) RefreshTab(kGraphicTab);
        if (changed[eOptionGroup_Sound]) {
            options.CopyOptionGroup(eOptionGroup_Sound, &m_SoundCopy);
            RefreshTab(kSoundTab);
            const CSoundOption& s = options.m_Sound;
            // Sound edits are heard as they are made, so restoring the stored values is not enough
            // and each channel is sent to the sound system again. Both arrays must keep the
            // channel order 0 to 4: master, effect, voice, environment, background.
            const bool on[kSoundChannels] = {s.soundOn, s.effOn, s.voiceOn, s.envOn, s.bgOn};
            const int volume[kSoundChannels] = {s.soundVolume, s.effVolume, s.voiceVolume, s.envVolume, s.bgVolume};
            for (int channel = 0; channel < kSoundChannels; ++channel) {
                SetSoundEnabled(channel, on[channel]);
                SetSoundVolume(channel, volume[channel]);
            }
        }
        if (changed[eOptionGroup_Key]) {
            options.CopyOptionGroup(eOptionGroup_Key, &m_KeyCopy);
            RefreshTab(kKeyTab);
        }
        if (changed[eOptionGroup_Chat]) {
            options.CopyOptionGroup(eOptionGroup_Chat, &m_ChatCopy);
            RefreshTab(kChatTab);
        }
    } else {
        _ApplyKeyHints();
        if (g_pObjectMng) {
            if (CMyPlayer* me = g_pObjectMng->GetMyPlayer()) me->UpdateNamePlate();
            // The own player was updated just above and is left out here, so each name plate is
            // updated once.
            for (CPlayer* player : g_pObjectMng->GetPlayers())
                if (player && player != g_pObjectMng->GetMyPlayer()) player->UpdateNamePlate();
        }
        // m_GameCopy still holds the value from before the edits, because the snapshot is retaken
        // only at the end. Going from 0 to 1, for example, calls SetRotationMode(false).
        if (neighbours.miniMap && options.m_Game.miniMapRotation != m_GameCopy.miniMapRotation)
            neighbours.miniMap->SetRotationMode(options.m_Game.miniMapRotation != 1);
        options.ApplyMouseSpeed(-1);
        if (changed[eOptionGroup_Key]) options.SendKeyOptionToServer();
        if (changed[eOptionGroup_Graphic]) {
            // Screen mode 0 always applies gamma 50, so a copy with gamma 80 is changed to 50
            // before it is handed over. The tab is then sent again to make the slider show the
            // forced value.
            const bool forceGamma = m_GraphicCopy.screenMode == 0;
            if (forceGamma) m_GraphicCopy.gamma = kOptionForcedGamma;
            options.ApplyGraphicChanges(&m_GraphicCopy);
            if (forceGamma) RefreshTab(kGraphicTab);
        }
        // Tests the current setting, not a change, so every apply made while friend requests are
        // off declines what is pending.
        if (!options.m_Game.friendRequestRecv && neighbours.friends) neighbours.friends->DeclineAllPendingRequests();
        if (InGamePanel_cl* owner = _Owner()) owner->ApplyUIScale();
    }

    // Also runs after a revert, which writes the restored values out again.
    for (int group = eOptionGroup_Control; group <= eOptionGroup_Chat; ++group)
        if (changed[group]) options.SaveOptionGroup(group);
    // A chat change (applied or reverted) shows at once: the chat window
    // re-reads its colours, font size and time-stamp switch.
    if (changed[eOptionGroup_Chat])
        if (InGamePanel_cl* owner = _Owner())
            if (auto* chat = owner->GetDialogAs<ChattingDialog_cl>(InGameWindowIndex::kChatting))
                chat->ApplyChattingOption();
    if (changed[eOptionGroup_Key] && neighbours.quickMenu) neighbours.quickMenu->SetQuickMenuKey();
    // Only control and game changes cause this update; key changes are sent separately in the
    // apply branch.
    if (changed[eOptionGroup_Control] || changed[eOptionGroup_Game]) options.SendOptionUpdate();
    if (changed[eOptionGroup_Key] && g_spMainCamera) g_spMainCamera->ResetInputState();
    if (neighbours.miniMap) neighbours.miniMap->SetViewOperation(options.m_Game.miniMapOperation == 0);
    // Makes the present values the new baseline, so a second Apply or the revert in Close finds
    // nothing to do until the next edit.
    TakeSnapshot();
}

// ---- Buttons

ScaleformListenerResult_t* OptionDialog_cl::onApplyClick(VOnExternalInterfaceCall*) {
    if (!m_bWindowOpen) return nullptr;
    ApplyOrRevert(false);
    return nullptr;
}

ScaleformListenerResult_t* OptionDialog_cl::onConfirmClick(VOnExternalInterfaceCall*) {
    if (!m_bWindowOpen) return nullptr;
    // Has to come before the toggle: Close reverts to the snapshots, and applying retakes them, so
    // the edits survive the closing.
    ApplyOrRevert(false);
    if (InGamePanel_cl* owner = _Owner()) owner->Toggle(kOptionDialogIndex, nullptr);
    return nullptr;
}

ScaleformListenerResult_t* OptionDialog_cl::onCancelClick(VOnExternalInterfaceCall*) {
    if (!m_bWindowOpen) return nullptr;
    ApplyOrRevert(true);
    if (InGamePanel_cl* owner = _Owner()) owner->Toggle(kOptionDialogIndex, nullptr);
    return nullptr;
}

// Loads defaults without touching the five snapshots, so Cancel or Close can still undo the reset.
// The graphic defaults go into the window's copy and reach the game only with Apply.
ScaleformListenerResult_t* OptionDialog_cl::onReSetClick(VOnExternalInterfaceCall*) {
    if (!m_bWindowOpen) return nullptr;
    COptionManager& options = COptionManager::GetInstance();
    COptionManager::LoadGroupDefaults(options.m_Control);
    options.m_Game.LoadDefaults();
    m_GraphicCopy.LoadDefaults(options);
    _ResetGraphicTab();
    COptionManager::LoadGroupDefaults(options.m_Sound);
    options.m_Key.LoadDefaults();
    options.m_Chat.LoadDefaults();
    // Set after the control defaults so they can't overwrite it, and before the refresh so the
    // tabs show it. With the pad feature on, an active pad 0 gives 0 and an inactive one gives 1.
    options.m_Control.useGamePad = 1;
    if (OptionPadFeatureOn()) options.m_Control.useGamePad = VInputManagerPC::GetPad(0).IsActive() ? 0 : 1;
    RefreshAllTabs();
    return nullptr;
}

ScaleformListenerResult_t* OptionDialog_cl::OptionSettingTab(VOnExternalInterfaceCall* call) {
    if (!m_bWindowOpen) return nullptr;
    // A tab outside 1 to 6 is not stored.
    const int tab = UIArgInt(call, 0);
    // Stored for SetEnableContents, which refreshes only the key tab in view, and for the next
    // Open.
    if (tab >= kModeTab && tab <= kChatTab) m_iCurrentTab = tab;
    return nullptr;
}

ScaleformListenerResult_t* OptionDialog_cl::onModeSettingModeChange(VOnExternalInterfaceCall*) { return nullptr; }

ScaleformListenerResult_t* OptionDialog_cl::onModeSettingModeOptionChange(VOnExternalInterfaceCall*) {
    return nullptr;
}

// ---- Tooltips

ScaleformListenerResult_t* OptionDialog_cl::onOverOptionTooltip(VOnExternalInterfaceCall* call) {
    const int id = UIArgInt(call, 0);
    // Ids of 0 or below are refused before the cast, which would turn -1 into 4294967295.
    const TB_TOOLTIP_STRING* row = id > 0 ? CTableManager::FindTooltipString(static_cast<std::uint32_t>(id)) : nullptr;
    if (!row || !m_pToolTip) return nullptr;
    m_pToolTip->ShowTextTooltipRecord(*row);
    m_dwState |= eDialogState_ToolTipShown;
    return nullptr;
}

ScaleformListenerResult_t* OptionDialog_cl::onOutOptionTooltip(VOnExternalInterfaceCall*) {
    RemoveShownTooltip();
    return nullptr;
}
