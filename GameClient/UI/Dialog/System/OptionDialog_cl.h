#pragma once
// The in-game option window (in-game window 41, movie "optionSetting"): six
// tabs (1 mode, 2 game, 3 graphic, 4 sound, 5 key setting, 6 chatting) over
// the option manager's groups. Tabs 1, 2, 4, 5 and 6 edit the live groups at
// once against snapshots taken when the window opens; the graphic tab edits
// the window's own graphic copy, which reaches the game only when applied.
// Apply saves and sends what changed; Close and Cancel put the snapshots
// back. The window is the option manager's option window while it exists.
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "Manager/CChattingOption.h"
#include "Manager/CControlOption.h"
#include "Manager/CGameOption.h"
#include "Manager/CGraphicOption.h"
#include "Manager/CKeyOption.h"
#include "Manager/CSoundOption.h"
#include "Manager/OptionNeighbours.h"
#include "UI/Framework/InGameWindow_cl.h"

class InGamePanel_cl;

class OptionDialog_cl : public InGameWindow_cl<OptionDialog_cl, 41>, public IOptionWindow {
public:
    static constexpr const char* kClassName = "OptionDialog_cl";
    static constexpr const char* kValueName = "OptionDialog";
    static constexpr int kLayer = 20;
    static constexpr int kTabCount = 6;
    enum Tab : int { kModeTab = 1, kGameTab = 2, kGraphicTab = 3, kSoundTab = 4, kKeyTab = 5, kChatTab = 6 };
    // The server option switch whose change re-sends the key tab.
    static constexpr int kKeySwitch = 3;
    static constexpr int kSoundChannels = 5;
    static constexpr int kColorEntries = 12;
    static constexpr int kMessageEntries = 19;

    OptionDialog_cl();
    ~OptionDialog_cl() override;
    static std::span<const UICallbackEntry> CallbackTable();

    // ---- Life cycle
    void OnLoadMovieValue(const char* name) override;
    void Create() override;
    void OnUnload() override;
    // The server option hook: switch 3 re-sends the key tab while the
    // window is open on it.
    void SetEnableContents(int option, bool enable) override;
    void Open(void* openData) override;
    void Close() override;

    // ---- The edit model
    void TakeSnapshot();
    void ApplyOrRevert(bool revert);
    void RefreshAllTabs();
    // The live graphic values into the window's graphic copy.
    void CopyGraphicFrom(const CGraphicOption& live);

    // ---- IOptionWindow
    void SetGraphicWorkingCopy(const CGraphicOption& live) override { CopyGraphicFrom(live); }
    // Sends one tab's values (1-6); 0 for another number, else 1.
    int RefreshTab(int tab) override;
    // A captured key or pad binding shown in tab 2 (the screenshot key) or
    // tab 5 (the row of the action).
    void ShowKeyText(int tab, int action, const std::wstring& text) override;
    void ShowPadText(int tab, int action, const std::wstring& text) override;
    void SetKeySettingInputOut(int action) override;

    // ---- Sound channels 0-4 (master, effect, voice, environment,
    // background): the live sound group and the sound system at once.
    void SetSoundEnabled(int channel, bool on);
    void SetSoundVolume(int channel, int volume);

    // ---- The graphic tab's selections from the copy (tab 3 only).
    void RefreshGraphicSelections(int tab);

    // ---- Movie functions, one each (Values built as the movie expects).
    void SetTitle();
    void SetTabButton();
    void SetButton();
    void SetPageResetButton();
    void SetSelectTab(int tab);
    void SetTabButtonEnable(const bool (&enabled)[kTabCount]);
    void SetModeSettingTitle();
    void SetModeSettingButton(int index);
    void SelectedModeSettingButton(int mode);
    void SelectedModeSettingOpitonButton(bool evadeFromMoveKey, bool lookAtToAttack);
    void SetCameraSettingDropdownMenu(int item, bool enabled, int tooltip);
    void SelectedCameraSettingDropdownMenu(int item, int entry, bool enabled);
    void SetGameSettingTitle();
    void SetGameSettingDropdownMenu(int item, int tooltip);
    void SelectedGameSettingDropdownMenu(int item, int entry);
    void SetGameSettingSlider(int item, int value);
    void SetGameSettingInput(const std::wstring& keyText, const std::wstring& padText);
    void SetGameSettingFilePath(const std::wstring& path);
    // "SetGameSettingRadioBtnSetting" then "SetGameSettingRadioBtnMenu".
    void SetGameSettingRadioBtn(int selected);
    void SetGraphicSettingTitle();
    void SetGraphicOptionDescText();
    void SetGraphicSettingDropdownMenu(int item);
    void SelectedGraphicSettingDropdownMenu(int item, int entry);
    void SetGraphicSettingSlider(int item, int value);
    void SetGraphicSettingStepSlider(int item);
    void SelectedGraphicSettingStepSlider(int item, int step);
    void SetSoundSettingTitle();
    void SetSoundSettingSlider(int channel, bool on, int volume);
    void SetSoundSettingDropdownMenu(int item);
    void SelectedSoundSettingDropdownMenu(int item, int entry);
    void SetKeySettingTitle();
    void SetKeySettingDis();
    void InitKeySettingInput();
    void SetKeySettingInput(int row, const std::wstring& keyText, const std::wstring& padText);
    void SetChattingSettingTitle();
    void SetChattingSettingDefaultMacro();
    void SetChattingSettingStepSlider();
    void SetChattingSettingDropdownMenu(int item);
    void SelectedChattingSettingDropdownMenu(int item, int entry);
    void SetChattingSettingMacroInput(int index, const std::wstring& message);
    void SetChattingSettingSlider(int item, int value);
    void onChattingSettingColorPick(int entry, std::uint32_t colour);
    void onChattingSettingColorUpdate(int entry, std::uint32_t colour);
    void SetColorPickerColor(std::uint32_t colour);

    // ---- Labels, tooltips and entries (text-table ids; a missing row or
    // pair leaves the text as it is).
    static void GetDropdownLabel(int tab, int item, std::wstring& out);
    static void GetSliderLabel(int tab, int item, std::wstring& out);
    static void GetStepSliderLabel(int tab, int item, std::wstring& out);
    static int GetTooltipTextId(int tab, int item);
    void GetDropdownEntries(int tab, int item, std::vector<std::wstring>& out) const;
    static void GetStepTexts(int tab, int item, std::vector<std::wstring>& out);
    static void GetColorLabel(int entry, std::wstring& out);
    // The rules of "SetKeySettingInput" and the rows' "bEnable".
    static bool IsKeyRowEditable(int action);
    static bool IsMacroEditable(int index) { return index != 8; }

    // ---- State
    int GetCurrentTab() const { return m_iCurrentTab; }
    // The tab the next opening shows (the chat window's option box asks for
    // the chat tab); a tab outside 1..6 is ignored.
    void SetOpeningTab(int tab) {
        if (tab >= kModeTab && tab <= kChatTab) m_iCurrentTab = tab;
    }
    bool IsWindowOpen() const { return m_bWindowOpen; }
    const CGraphicOption& GetGraphicCopy() const { return m_GraphicCopy; }
    CGraphicOption& GetGraphicCopy() { return m_GraphicCopy; }
    const CControlOption& GetControlCopy() const { return m_ControlCopy; }
    const CSoundOption& GetSoundCopy() const { return m_SoundCopy; }
    const CKeyOption& GetKeyCopy() const { return m_KeyCopy; }

private:
    // Movie events (the 35 rows of the callback table).
    ScaleformListenerResult_t* onGameSettingFilepathBtnClick(VOnExternalInterfaceCall* call);
    ScaleformListenerResult_t* onGameSettingInputClick(VOnExternalInterfaceCall* call);
    ScaleformListenerResult_t* onModeSettingModeChange(VOnExternalInterfaceCall* call);
    ScaleformListenerResult_t* onModeSettingModeOptionChange(VOnExternalInterfaceCall* call);
    ScaleformListenerResult_t* onGameSettingResetClick(VOnExternalInterfaceCall* call);
    ScaleformListenerResult_t* onGraphicSettingResetClick(VOnExternalInterfaceCall* call);
    ScaleformListenerResult_t* onKeySettingResetClick(VOnExternalInterfaceCall* call);
    ScaleformListenerResult_t* onChattingSettingDropdownMenuChange(VOnExternalInterfaceCall* call);
    ScaleformListenerResult_t* onChattingSettingResetClick(VOnExternalInterfaceCall* call);
    ScaleformListenerResult_t* onChattingSettingSliderChange(VOnExternalInterfaceCall* call);
    ScaleformListenerResult_t* onChattingSettingStepSliderChange(VOnExternalInterfaceCall* call);
    ScaleformListenerResult_t* OnChattingSettingMacroInput(VOnExternalInterfaceCall* call);
    ScaleformListenerResult_t* onColorPickerConfirmClick(VOnExternalInterfaceCall* call);
    ScaleformListenerResult_t* onKeySettingInputClick(VOnExternalInterfaceCall* call);
    ScaleformListenerResult_t* onKeySettingInputPadClick(VOnExternalInterfaceCall* call);
    ScaleformListenerResult_t* onSoundSettingCheckToggle(VOnExternalInterfaceCall* call);
    ScaleformListenerResult_t* onSoundSettingSliderChange(VOnExternalInterfaceCall* call);
    ScaleformListenerResult_t* onSoundSettingDropdownMenuChange(VOnExternalInterfaceCall* call);
    ScaleformListenerResult_t* onGraphicSettingStepSliderChange(VOnExternalInterfaceCall* call);
    ScaleformListenerResult_t* onGraphicSettingDropdownMenuChange(VOnExternalInterfaceCall* call);
    ScaleformListenerResult_t* onCameraSettingDropdownMenuChange(VOnExternalInterfaceCall* call);
    ScaleformListenerResult_t* onGameSettingDropdownMenuChange(VOnExternalInterfaceCall* call);
    ScaleformListenerResult_t* onGraphicSettingSliderChange(VOnExternalInterfaceCall* call);
    ScaleformListenerResult_t* onGameSettingSliderChange(VOnExternalInterfaceCall* call);
    ScaleformListenerResult_t* onReSetClick(VOnExternalInterfaceCall* call);
    ScaleformListenerResult_t* onConfirmClick(VOnExternalInterfaceCall* call);
    ScaleformListenerResult_t* onCancelClick(VOnExternalInterfaceCall* call);
    ScaleformListenerResult_t* onApplyClick(VOnExternalInterfaceCall* call);
    ScaleformListenerResult_t* OptionSettingTab(VOnExternalInterfaceCall* call);
    ScaleformListenerResult_t* onColorPickerClick(VOnExternalInterfaceCall* call);
    ScaleformListenerResult_t* onGameSettingInputPadClick(VOnExternalInterfaceCall* call);
    ScaleformListenerResult_t* onGameSettingRadioBtnSettingChange(VOnExternalInterfaceCall* call);
    ScaleformListenerResult_t* onOverOptionTooltip(VOnExternalInterfaceCall* call);
    ScaleformListenerResult_t* onOutOptionTooltip(VOnExternalInterfaceCall* call);

    void _SendStaticTexts();
    void _RefreshModeTab();
    void _RefreshGameTab();
    void _RefreshGraphicTab();
    void _RefreshSoundTab();
    void _RefreshChatTab();
    // Item 1 of the camera drop-downs follows "EvadeFromMoveKey" (shown 0: on).
    void _SendEvadeDependentItem(int evadeFromMoveKeyShown);
    void _ShowPresetOfCopy();
    void _ResetGraphicTab();
    void _ApplyKeyHints();
    // The sound system hears the background channel's state.
    void _UpdateBackground(bool restart);
    void _SetBackgroundVolumeOnly();
    void _StoreMacro(int index, const std::wstring& text, bool cut);
    // The pad text of an action in display naming, at most 254 units.
    static std::wstring _PadText(int action);
    static InGamePanel_cl* _Owner();

    CControlOption m_ControlCopy;
    CGameOption m_GameCopy;
    CSoundOption m_SoundCopy;
    CKeyOption m_KeyCopy;
    CChattingOption m_ChatCopy;
    CGraphicOption m_GraphicCopy;
    int m_iCurrentTab = 0;
    bool m_bWindowOpen = false;
};
