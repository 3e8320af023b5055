// The option window's mode, game and graphic tabs: their refresh and the
// events that edit the live control and game groups and the graphic copy.
#include <algorithm>
#include <cstring>
#include <string>

#include "Camera/CLogicCamera_cl.h"
#include "Camera/CameraLookAtInputModifier.h"
#include "Manager/COptionManager.h"
#include "Scene/WorldFlags.h"
#include "System/General.h"
#include "UI/Dialog/System/MessageBoxDialog_cl.h"
#include "UI/Dialog/System/OptionDialog_cl.h"
#include "UI/Dialog/System/OptionGraphicTab.h"
#include "UI/Framework/UIManager.h"
#include "UI/Framework/UIText.h"
#include "Win32/Shell.h"
#include "Win32/Window.h"

namespace {

constexpr int kTabCameraItems = 6;
constexpr int kTabGameItems = 33;
constexpr int kTabGameSliders = 4;
constexpr int kTabGraphicItems = 13;
constexpr int kTabGraphicSliders = 3;
constexpr int kTabFirstStep = 1, kTabLastStep = 5;
constexpr int kTabEvadeAfterDashItem = 1, kTabEvadeFromMoveKeyItem = 2;
constexpr int kTabPadScreenShotAction = 81;
constexpr int kTabLanguageBox = 49346;
constexpr int kTabAntiAliasingBox = 22671, kTabTextureBox = 22682;
constexpr int kTabPresetItem = 8;
constexpr std::size_t kTabPathUnits = 259;
// The refresh-request bit the quest mark level raises.
constexpr std::uint32_t kTabQuestMarkRefresh = 2;

// One drop-down of the mode and game tabs: the value it stores, a number or
// a flag, and whether it is shown inverted (0 for on; stored as value == 0).
template <class Group>
struct TabValueRow {
    // Exactly one of number and flag is set in the rows built by the two helpers below; the other
    // is null, and TabStore uses that to tell them apart.
    int item;
    int Group::*number;
    bool Group::*flag;
    bool inverted;
};
// Numbers are stored just as the drop-down sends them.
template <class Group>
constexpr TabValueRow<Group> TabNumber(int item, int Group::*number) {
    return {item, number, nullptr, false};
}
// Flags are inverted, as the first entry of their drop-down means on: choosing entry 0 stores true
// and entry 1 stores false.
template <class Group>
constexpr TabValueRow<Group> TabFlag(int item, bool Group::*flag) {
    return {item, nullptr, flag, true};
}

// The item numbers are those of the movie's camera drop-downs. Item 2 controls whether item 1 can
// be edited, which the change handler deals with after storing.
constexpr TabValueRow<CControlOption> kTabCameraRows[] = {
    TabNumber(0, &CControlOption::useGamePad),
    TabFlag(1, &CControlOption::evadeAfterDash),
    TabFlag(2, &CControlOption::evadeFromMoveKey),
    TabFlag(3, &CControlOption::cameraLookAtToAttack),
    TabNumber(4, &CControlOption::useCameraInversion),
    TabNumber(5, &CControlOption::useSuboAttackAssist),
};

using G = CGameOption;
// Rows are found by their item number and not by position, so the gap at 26 does no harm. An item
// without a row is simply not stored.
constexpr TabValueRow<CGameOption> kTabGameRows[] = {
    TabNumber(0, &G::characterNameShow),  TabNumber(1, &G::leagueNameShow),
    TabNumber(2, &G::characterTitleShow), TabNumber(3, &G::monsterNameShow),
    TabNumber(4, &G::monsterHPShow),      TabFlag(5, &G::npcNameShow),
    TabNumber(6, &G::chattingBubbleShow), TabFlag(7, &G::myDamageInfoShow),
    TabFlag(8, &G::myAttackInfoShow),     TabFlag(9, &G::allyDamageInfoShow),
    TabFlag(10, &G::allyAttackInfoShow),  TabFlag(11, &G::skillDirectionCamera),
    TabFlag(12, &G::cameraShake),         TabNumber(13, &G::akashicModeChange),
    TabNumber(14, &G::skillNavigation),   TabFlag(15, &G::characterStateDirection),
    TabNumber(16, &G::miniMapRotation),   TabNumber(17, &G::whisperMsgRecv),
    TabNumber(18, &G::personalTradeRecv), TabNumber(19, &G::partyInviteRecv),
    TabNumber(20, &G::leagueInviteRecv),  TabFlag(21, &G::friendRequestRecv),
    TabNumber(22, &G::myInfoPublic),      TabFlag(23, &G::showFPS),
    TabFlag(24, &G::autoPickUp),          TabNumber(25, &G::echelonMarkShow),
    TabFlag(27, &G::helpPopupShow),       TabFlag(28, &G::friendlyMatchRequestRecv),
    TabNumber(29, &G::loginAlarmFriend),  TabNumber(30, &G::loginAlarmLeagueMember),
    TabFlag(31, &G::mazeExtendCamera),    TabNumber(32, &G::miniMapOperation),
};

// Stores a drop-down's value by its row; false for an item without one.
template <class Group, std::size_t N>
bool TabStore(const TabValueRow<Group> (&rows)[N], Group& group, int item, int value) {
    // Takes the first row with the item's number. For the game rows, item 12 with value 0 sets
    // cameraShake to true, while item 13 with value 2 puts 2 into akashicModeChange.
    for (const TabValueRow<Group>& row : rows) {
        if (row.item != item) continue;
        if (row.number) group.*row.number = row.inverted ? (value == 0) : value;
        if (row.flag) group.*row.flag = row.inverted ? (value == 0) : (value != 0);
        return true;
    }
    return false;
}

// The graphic flags shown inverted, by drop-down item.
struct TabGraphicFlag {
    int item;
    bool CGraphicOption::*flag;
};
// Each flag is stored as value == 0, so entry 0 turns it on. The items missing here have cases of
// their own in the change handler.
constexpr TabGraphicFlag kTabGraphicFlags[] = {
    {3, &CGraphicOption::glowEffect},     {4, &CGraphicOption::outFocus},
    {5, &CGraphicOption::useDestroyPhysics}, {6, &CGraphicOption::antiAliasing},
    {7, &CGraphicOption::vsync},          {9, &CGraphicOption::minimumGraphic},
    {10, &CGraphicOption::motionBlur},    {11, &CGraphicOption::showOtherPlayerEffect},
    {12, &CGraphicOption::showSubWeapon},
};
// Steps count from 1 and this table from 0, so step 5 is found at index 4, textureQuality.
constexpr int CGraphicOption::*kTabGraphicSteps[] = {
    &CGraphicOption::shadowQuality, &CGraphicOption::objectVisibilityQuality,
    &CGraphicOption::terrainVisibilityQuality, &CGraphicOption::particleQuality, &CGraphicOption::textureQuality};
constexpr int CGraphicOption::*kTabGraphicSliderValues[] = {&CGraphicOption::brightness, &CGraphicOption::aspectRatio,
                                                      &CGraphicOption::gamma};

MessageBoxDialog_cl* TabMessageBox() { return UIManager::GetInstance().GetMessageBox(); }
COptionManager& TabOptions() { return COptionManager::GetInstance(); }

}  // namespace

// ---- Mode tab

void OptionDialog_cl::_RefreshModeTab() {
    const CControlOption& control = TabOptions().m_Control;
    SelectedModeSettingButton(control.cameraMode);
    SelectedModeSettingOpitonButton(control.evadeFromMoveKey, control.cameraLookAtToAttack);
    // All camera drop-downs are first sent as enabled, with their tooltips and current selection.
    for (int item = 0; item < kTabCameraItems; ++item) {
        SetCameraSettingDropdownMenu(item, true, GetTooltipTextId(kModeTab, item));
        SelectedCameraSettingDropdownMenu(item, control.GetDisplayValue(item), true);
    }
    // This must come after the loop, which has just enabled every item; run earlier, its disabling
    // of the dash item would be undone.
    _SendEvadeDependentItem(control.GetDisplayValue(kTabEvadeFromMoveKeyItem));
}

void OptionDialog_cl::_SendEvadeDependentItem(int evadeFromMoveKeyShown) {
    // Shown value 0 means evading by move key is on. Evading after a dash is then forced on, shown
    // as on (0) and locked. Because it writes the option, even a plain refresh of the tab can
    // change evadeAfterDash.
    if (evadeFromMoveKeyShown == 0) {
        TabOptions().m_Control.evadeAfterDash = true;
        SelectedCameraSettingDropdownMenu(kTabEvadeAfterDashItem, 0, true);
        SetCameraSettingDropdownMenu(kTabEvadeAfterDashItem, false, 0);
    } else if (evadeFromMoveKeyShown == 1) {
        // With the move key off the dash item can be edited again. Its value stays as it is, so
        // one forced on earlier remains on until the player changes it.
        SetCameraSettingDropdownMenu(kTabEvadeAfterDashItem, true, 0);
    }
}

ScaleformListenerResult_t* OptionDialog_cl::onCameraSettingDropdownMenuChange(VOnExternalInterfaceCall* call) {
    if (!m_bWindowOpen) return nullptr;
    const int item = UIArgInt(call, 0);
    const int value = UIArgInt(call, 1);
    COptionManager& options = TabOptions();
    // The value is stored first, so the refreshes below read the new state. An item without a row
    // ends here with no side effect.
    if (!TabStore(kTabCameraRows, options.m_Control, item, value)) return nullptr;
    // The game pad choice reaches into other tabs. Value 0 also sets akashicModeChange to 1, and
    // the game and key tabs are sent again so that neither shows old values.
    if (item == 0) {
        if (value == 0) options.m_Game.akashicModeChange = 1;
        RefreshTab(kGameTab);
        RefreshTab(kKeyTab);
    } else if (item == kTabEvadeFromMoveKeyItem) {
        _SendEvadeDependentItem(value);
    }
    return nullptr;
}

// ---- Game tab

void OptionDialog_cl::_RefreshGameTab() {
    const COptionManager& options = TabOptions();
    const CGameOption& game = options.m_Game;
    for (int item = 0; item < kTabGameItems; ++item) {
        SetGameSettingDropdownMenu(item, GetTooltipTextId(kGameTab, item));
        SelectedGameSettingDropdownMenu(item, game.GetDisplayValue(item));
    }
    for (int slider = 0; slider < kTabGameSliders; ++slider) SetGameSettingSlider(slider, game.GetSliderValue(slider));
    std::wstring keyName;
    // The screenshot key and its pad button share one field, so both texts are gathered and sent
    // in a single call.
    options.GetScreenShotKeyName(keyName);
    SetGameSettingInput(keyName, _PadText(kTabPadScreenShotAction));
    // The path is kept as a multibyte string and widened only for display. The cut to
    // kTabPathUnits affects the shown text, not the stored path.
    std::wstring path = UIManager::MultiByteToWString(game.screenShotPath.c_str());
    if (path.size() > kTabPathUnits) path.resize(kTabPathUnits);
    SetGameSettingFilePath(path);
    SetGameSettingRadioBtn(game.screenShotExt);
}

ScaleformListenerResult_t* OptionDialog_cl::onGameSettingDropdownMenuChange(VOnExternalInterfaceCall* call) {
    if (!m_bWindowOpen) return nullptr;
    const int item = UIArgInt(call, 0);
    const int value = UIArgInt(call, 1);
    // The language takes a separate route, as it needs the player's consent. The other items are
    // stored at once, and unknown ones are ignored by TabStore.
    if (item != CGameOption::kLanguageDisplayIndex) {
        TabStore(kTabGameRows, TabOptions().m_Game, item, value);
        return nullptr;
    }
    MessageBoxDialog_cl* box = TabMessageBox();
    // Without a message box there is no way to confirm, so the language stays unchanged.
    if (!box) return nullptr;
    // The language changes only on the first button.
    box->ShowMessageBox(kTabLanguageBox, kTabLanguageBox, [position = value](int button) {
        if (button != 0) return;
        // The drop-down gives a position in the list, not a language, so the configuration
        // translates it. The position is captured by value because the answer comes after this
        // handler has returned. If there is no configuration, the old language stays.
        if (const CGeneral* general = COptionManager::GetConfiguration())
            TabOptions().m_Game.languageIndex = general->GetLanguageAtSlot(position);
    });
    return nullptr;
}

ScaleformListenerResult_t* OptionDialog_cl::onGameSettingSliderChange(VOnExternalInterfaceCall* call) {
    if (!m_bWindowOpen) return nullptr;
    const int slider = UIArgInt(call, 0);
    const int value = UIArgInt(call, 1);
    CGameOption& game = TabOptions().m_Game;
    switch (slider) {
        case 0:
            game.cameraSensitivity = value;
            // The sensitivity also goes to the running camera, so it takes effect while the window
            // is still open. The cast yields null if slot 1 is empty or holds another kind of
            // modifier, and then only the option changes.
            if (g_spMainCamera) {
                if (auto* lookAt = dynamic_cast<CameraLookAtInputModifier*>(g_spMainCamera->GetModifier(1)))
                    lookAt->ApplySensitivityOption(value);
            }
            break;
        case 1: game.uiScalePer = value; break;
        case 2: game.mouseSensitivity = value; break;
        case 3:
            // The refresh is requested only for a real change, so a slider event that repeats the
            // same level causes no extra work. The bit is or-ed in to keep requests already raised
            // by others.
            if (value != game.questMarkLevel) {
                game.questMarkLevel = value;
                g_dwRefreshRequestFlags |= kTabQuestMarkRefresh;
            }
            break;
        default: break;
    }
    return nullptr;
}

ScaleformListenerResult_t* OptionDialog_cl::onGameSettingRadioBtnSettingChange(VOnExternalInterfaceCall* call) {
    if (!m_bWindowOpen) return nullptr;
    // Any number other than 0 counts as 1, so the option can hold just these two values.
    TabOptions().m_Game.screenShotExt = UIArgInt(call, 0) != 0 ? 1 : 0;
    return nullptr;
}

ScaleformListenerResult_t* OptionDialog_cl::onGameSettingFilepathBtnClick(VOnExternalInterfaceCall*) {
    if (!m_bWindowOpen) return nullptr;
    // The title is kept in a local because the browse structure stores only a pointer to its text,
    // which must stay alive until the dialog closes.
    const std::string title = UIManager::WideToString(GetUITextW(22234).c_str());
    char name[MAX_PATH] = {};
    BROWSEINFOA info{};
    info.hwndOwner = Win32Window::MainWindow();
    // The shell writes the chosen folder's display name here and expects room for MAX_PATH
    // characters. The full path is fetched separately from the item list.
    info.pszDisplayName = name;
    info.lpszTitle = title.c_str();
    info.ulFlags = BIF_RETURNONLYFSDIRS;
    LPITEMIDLIST chosen = SHBrowseForFolderA(&info);
    // Null means the player cancelled, and the stored path is kept.
    if (!chosen) return nullptr;
    char path[MAX_PATH] = {};
    const BOOL found = SHGetPathFromIDListA(chosen, path);
    // The item list belongs to the caller and has to be freed with the COM allocator. Doing so
    // before the result is checked covers the failing path too.
    CoTaskMemFree(chosen);
    if (!found || path[0] == '\0') return nullptr;
    CGameOption& game = TabOptions().m_Game;
    // Choosing the same folder again changes nothing and sends nothing to the movie.
    if (game.screenShotPath == path) return nullptr;
    game.screenShotPath = path;
    SetGameSettingFilePath(UIManager::MultiByteToWString(game.screenShotPath.c_str()));
    return nullptr;
}

ScaleformListenerResult_t* OptionDialog_cl::onGameSettingInputClick(VOnExternalInterfaceCall* call) {
    if (!m_bWindowOpen) return nullptr;
    // The argument tells whether the field was entered or left: entering starts a capture in
    // screenshot mode, which has no table row and so passes -1, and leaving cancels it.
    if (UIArgBool(call, 0)) TabOptions().BeginKeyCapture(COptionManager::kCaptureScreenShotMode, -1);
    else TabOptions().ResetCapture();
    return nullptr;
}

ScaleformListenerResult_t* OptionDialog_cl::onGameSettingInputPadClick(VOnExternalInterfaceCall* call) {
    if (!m_bWindowOpen) return nullptr;
    if (UIArgBool(call, 0)) TabOptions().BeginPadCapture(COptionManager::kCaptureScreenShotMode, kTabPadScreenShotAction);
    else TabOptions().ResetCapture();
    return nullptr;
}

ScaleformListenerResult_t* OptionDialog_cl::onGameSettingResetClick(VOnExternalInterfaceCall*) {
    if (!m_bWindowOpen) return nullptr;
    COptionManager& options = TabOptions();
    // The defaults are written before the refresh, which reads the tab's contents back from the
    // options.
    options.m_Game.LoadDefaults(&options.m_Key);
    RefreshTab(kGameTab);
    return nullptr;
}

// ---- Graphic tab (on the window's copy)

void OptionDialog_cl::_RefreshGraphicTab() {
    SelectedGraphicSettingDropdownMenu(kTabPresetItem, m_GraphicCopy.FindPreset());
    for (int item = 0; item < kTabGraphicItems; ++item) {
        SetGraphicSettingDropdownMenu(item);
        SelectedGraphicSettingDropdownMenu(item, m_GraphicCopy.GetDisplayValue(item));
    }
    // The graphic sliders, like the rest of this tab, show the window's copy, so they can differ
    // from the live options while the player is editing.
    for (int slider = 0; slider < kTabGraphicSliders; ++slider)
        SetGraphicSettingSlider(slider, m_GraphicCopy.GetSliderValue(slider));
    for (int step = kTabFirstStep; step <= kTabLastStep; ++step) {
        SetGraphicSettingStepSlider(step);
        SelectedGraphicSettingStepSlider(step, m_GraphicCopy.GetStepValue(step));
    }
}

void OptionDialog_cl::RefreshGraphicSelections(int tab) {
    // Sends only the selected entries and steps, not the lists behind them or the sliders. That is
    // enough after a preset, and other tabs are ignored.
    if (tab != kGraphicTab) return;
    for (int item = 0; item < kTabGraphicItems; ++item)
        SelectedGraphicSettingDropdownMenu(item, m_GraphicCopy.GetDisplayValue(item));
    for (int step = kTabFirstStep; step <= kTabLastStep; ++step)
        SelectedGraphicSettingStepSlider(step, m_GraphicCopy.GetStepValue(step));
}

void OptionDialog_cl::_ShowPresetOfCopy() {
    // A temporary group finds the preset, so the copy's own level stays.
    CGraphicOption shown;
    // Any single edit can make the copy match a preset or stop matching one, so the preset
    // drop-down is worked out again from the current values.
    shown.CopyFrom(m_GraphicCopy);
    SelectedGraphicSettingDropdownMenu(kTabPresetItem, shown.FindPreset());
}

ScaleformListenerResult_t* OptionDialog_cl::onGraphicSettingDropdownMenuChange(VOnExternalInterfaceCall* call) {
    if (!m_bWindowOpen) return nullptr;
    const int item = UIArgInt(call, 0);
    const int value = UIArgInt(call, 1);
    switch (item) {
        case 0: {
            m_GraphicCopy.screenMode = value;
            // The resolution list is sent again before its entry is selected, because the
            // selection refers to that list. A negative result from ChangeScreenMode means there
            // is no entry to select.
            SetGraphicSettingDropdownMenu(1);
            const int entry = OptionGraphicTab::ChangeScreenMode(m_GraphicCopy, value);
            if (entry >= 0) SelectedGraphicSettingDropdownMenu(1, entry);
            break;
        }
        case 1:
            // An index outside the list changes nothing.
            OptionGraphicTab::SelectResolution(m_GraphicCopy, value);
            break;
        case 2: m_GraphicCopy.shadowType = value; break;
        case 6:
            // The box only informs: it has no callback, and the setting is stored whether or not a
            // box is available.
            if (MessageBoxDialog_cl* box = TabMessageBox())
                box->ShowMessageBox(kTabAntiAliasingBox, kTabAntiAliasingBox, nullptr);
            m_GraphicCopy.antiAliasing = value == 0;
            break;
        case kTabPresetItem:
            // A preset can change many values at once, so all selections of the tab are sent again
            // after it has been applied to the copy.
            m_GraphicCopy.ApplyPreset(value);
            RefreshGraphicSelections(kGraphicTab);
            break;
        default:
            // The remaining items are plain flags, so entry 0 turns one on. An item that is not in
            // the table changes nothing.
            for (const TabGraphicFlag& row : kTabGraphicFlags)
                if (row.item == item) m_GraphicCopy.*row.flag = value == 0;
            break;
    }
    _ShowPresetOfCopy();
    return nullptr;
}

ScaleformListenerResult_t* OptionDialog_cl::onGraphicSettingStepSliderChange(VOnExternalInterfaceCall* call) {
    if (!m_bWindowOpen) return nullptr;
    int item = 0;
    const int value = UIArgInt(call, 1);
    // Only steps 1 to 5 pass, which keeps the table index between 0 and 4. Otherwise nothing is
    // stored, though the preset is still worked out and shown.
    if (UIArgInRange(call, 0, kTabFirstStep, kTabLastStep, item)) {
        m_GraphicCopy.*kTabGraphicSteps[item - kTabFirstStep] = value;
        // The last step, texture quality, also brings up a notice. As it has no callback, the new
        // value stands whatever the player presses.
        if (item == kTabLastStep) {
            if (MessageBoxDialog_cl* box = TabMessageBox())
                box->ShowMessageBox(kTabTextureBox, kTabTextureBox, nullptr);
        }
    }
    SelectedGraphicSettingDropdownMenu(kTabPresetItem, m_GraphicCopy.FindPreset());
    return nullptr;
}

ScaleformListenerResult_t* OptionDialog_cl::onGraphicSettingSliderChange(VOnExternalInterfaceCall* call) {
    if (!m_bWindowOpen) return nullptr;
    const int item = UIArgInt(call, 0);
    // The slider values go into the copy as they come. The preset drop-down is not worked out
    // again here, unlike after a step or drop-down change.
    if (item >= 0 && item < kTabGraphicSliders) m_GraphicCopy.*kTabGraphicSliderValues[item] = UIArgInt(call, 1);
    return nullptr;
}

void OptionDialog_cl::_ResetGraphicTab() {
    // The reset works on the copy alone. It returns the level it settled on, which is selected in
    // the preset drop-down before the whole tab is sent again.
    const int level = OptionGraphicTab::ResetToDetectedLevel(m_GraphicCopy);
    SelectedGraphicSettingDropdownMenu(kTabPresetItem, level);
    RefreshTab(kGraphicTab);
}

ScaleformListenerResult_t* OptionDialog_cl::onGraphicSettingResetClick(VOnExternalInterfaceCall*) {
    if (!m_bWindowOpen) return nullptr;
    _ResetGraphicTab();
    return nullptr;
}
