#include "UI/OutGame/OutGameOption.h"

#include <algorithm>
#include <vector>

#include "Manager/COptionManager.h"
#include "UI/Dialog/System/OptionGraphicTab.h"
#include "UI/Framework/UIManager.h"
#include "UI/Framework/UIRegistry.h"
#include "UI/Framework/UIText.h"
#include "UiMovie/ScaleformValue.h"
#include "UiMovie/VScaleformManager.h"

QM_REGISTER_UI_CLASS(OutGameOption);

namespace {

constexpr const char* kCharacterSelectPanel = "CharacterSelectPanel_cl";
constexpr int kScreenModeItem = 0, kResolutionItem = 1, kShadowTypeItem = 2;

// Text ids of the panel's fixed texts.
constexpr std::uint32_t kOutGameButtonTexts[] = {2241, 1, 2, 3};
constexpr std::uint32_t kOutGameTitleText = 61;
constexpr std::uint32_t kOutGameGraphicTitleTexts[] = {22301, 22304};
constexpr std::uint32_t kOutGameTabText = 22300;
// Labels of drop-down items 0-8, sliders 0-2 and step sliders 1-3.
constexpr std::uint32_t kOutGameDropdownLabels[] = {22302, 22303, 22306, 22316, 22317, 22318, 22319, 22320, 22305};
constexpr std::uint32_t kOutGameSliderLabels[] = {22311, 22312, 22313};
constexpr std::uint32_t kOutGameStepLabels[] = {22307, 22309, 22310};

// The entries of a filled drop-down item (the resolutions apart).
std::vector<std::wstring> OutGameDropdownEntries(int item, const CGraphicOption& copy) {
    struct Entries {
        int item;
        std::vector<std::uint32_t> ids;
    };
    static const Entries kEntries[] = {
        {0, {22022, 22023, 22024}},
        {2, {22031, 22030}},
        {8, {22026, 22027, 22028, 22666}},
        {3, {22011, 22012}}, {4, {22011, 22012}}, {5, {22011, 22012}}, {6, {22011, 22012}}, {7, {22011, 22012}},
    };
    if (item == kResolutionItem) return OptionGraphicTab::GetResolutionTexts(copy.screenMode);
    std::vector<std::wstring> texts;
    for (const Entries& e : kEntries)
        if (e.item == item)
            for (std::uint32_t id : e.ids) texts.push_back(GetUITextW(id));
    return texts;
}

}  // namespace

OutGameOption::OutGameOption(const char* movieFileName) : QuillmarchPanelBase_cl(movieFileName) {}

std::span<const UICallbackEntry> OutGameOption::CallbackTable() {
    using P = OutGameOption;
    static constexpr UICallbackEntry kTable[] = {
        UILoadCallback("onLoadOutgameOptionSetting"),
        UICallback<&P::onOutgameGraphicSettingResetClick>("onOutgameGraphicSettingResetClick", "*"),
        UICallback<&P::onOutgameGraphicSettingStepSliderChange>("onOutgameGraphicSettingStepSliderChange", "*"),
        UICallback<&P::onOutgameGraphicSettingDropdownMenuChange>("onOutgameGraphicSettingDropdownMenuChange", "*"),
        UICallback<&P::onOutgameReSetClick>("onOutgameReSetClick", "*"),
        UICallback<&P::onOutgameConfirmClick>("onOutgameConfirmClick", "*"),
        UICallback<&P::onOutgameCancelClick>("onOutgameCancelClick", "*"),
        UICallback<&P::onOutgameApplyClick>("onOutgameApplyClick", "*"),
        UICallback<&P::onOutgameCloseClick>("onOutgameCloseClick", "*"),
        UICallback<&P::onOutgameGraphicSettingSliderChange>("onOutgameGraphicSettingSliderChange", "*"),
    };
    return kTable;
}

void OutGameOption::Create() {
    QuillmarchPanelBase_cl::Create();
    SetRootValueName(kValueName);
}

void OutGameOption::Show() {
    QuillmarchPanelBase_cl::Show();
    if (VScaleformMovieInstance* movie = GetMovieInstance()) movie->SetRenderLayer(kRenderLayer);
    TakeGraphicOption();
    if (!GetRootValue()) {
        m_bFillPending = true;
        return;
    }
    SetTexts();
    RefreshGraphicTab();
}

void OutGameOption::OnLoadMovieValue(const char* name) {
    QuillmarchPanelBase_cl::OnLoadMovieValue(name);
    if (!m_bFillPending || !name || std::string_view(name) != GetRootValueName()) return;
    m_bFillPending = false;
    SetTexts();
    RefreshGraphicTab();
    CenterOnScreen();
}

void OutGameOption::ShowPanel(bool show) {
    QuillmarchPanelBase_cl* select = UIManager::FindPanel(kCharacterSelectPanel);
    VScaleformMovieInstance* selectMovie = select ? select->GetMovieInstance() : nullptr;
    if (!show) {
        if (!IsVisible()) return;
        // Hidden and disabled; the movie stays loaded until the UI manager
        // closes the panel.
        SetEnable(false);
        SetVisible(false);
        if (selectMovie) selectMovie->SetHandleInput(true);
        return;
    }
    if (IsVisible()) return;
    if (selectMovie) selectMovie->SetHandleInput(false);
    SetVisible(true);
    if (!IsMovieLoaded()) Show();
    RefreshGraphicTab();
    CenterOnScreen();
}

void OutGameOption::TakeGraphicOption() { m_Graphic.CopyFrom(COptionManager::GetInstance().m_Graphic); }

void OutGameOption::SetTexts() {
    InvokeRoot("SetButton", {GetUITextW(kOutGameButtonTexts[0]), GetUITextW(kOutGameButtonTexts[1]),
                             GetUITextW(kOutGameButtonTexts[2]), GetUITextW(kOutGameButtonTexts[3])});
    InvokeRoot("SetTitle", {GetUITextW(kOutGameTitleText)});
    InvokeRoot("SetGraphicSettingTitle",
               {GetUITextW(kOutGameGraphicTitleTexts[0]), GetUITextW(kOutGameGraphicTitleTexts[1])});
    InvokeRoot("SetTabButton", {GetUITextW(kOutGameTabText)});
}

void OutGameOption::SetDropdown(int item) {
    Scaleform::GFx::Value entries;
    if (!OptionGraphicTab::MakeEntryArray(GetMovieInstance(), OutGameDropdownEntries(item, m_Graphic), entries)) return;
    InvokeRoot("SetGraphicSettingDropdownMenu", {GetUITextW(kOutGameDropdownLabels[item]), item, entries, true});
}

void OutGameOption::RefreshGraphicTab() {
    for (int item : kFilledDropdowns) {
        SetDropdown(item);
        InvokeRoot("SelectedGraphicSettingDropdownMenu", {item, m_Graphic.GetDisplayValue(item)});
    }
    for (int slider = 0; slider < kSliderCount; ++slider)
        InvokeRoot("SetGraphicSettingSlider", {slider, GetUITextW(kOutGameSliderLabels[slider]),
                                               m_Graphic.GetSliderValue(slider),
                                               OptionGraphicTab::GetSliderEnabled(slider)});
    for (int step = kFirstStepSlider; step <= kLastStepSlider; ++step) {
        std::vector<std::wstring> texts = OptionGraphicTab::GetStepTexts();
        texts.resize(OptionGraphicTab::kStepTextCount);
        InvokeRoot("SetGraphicSettingStepSlider", {step, GetUITextW(kOutGameStepLabels[step - kFirstStepSlider]),
                                                   texts[0], texts[1], texts[2], texts[3]});
        InvokeRoot("SelectedGraphicSettingStepSlider", {step, m_Graphic.GetStepValue(step)});
    }
}

void OutGameOption::SelectPreset() {
    InvokeRoot("SelectedGraphicSettingDropdownMenu", {kPresetItem, m_Graphic.FindPreset()});
}

void OutGameOption::SelectAllGraphicValues() {
    constexpr int kLastDropdown = 12;
    constexpr int kLastStep = 5;
    for (int item = 0; item <= kLastDropdown; ++item)
        InvokeRoot("SelectedGraphicSettingDropdownMenu", {item, m_Graphic.GetDisplayValue(item)});
    for (int step = 1; step <= kLastStep; ++step)
        InvokeRoot("SelectedGraphicSettingStepSlider", {step, m_Graphic.GetStepValue(step)});
}

void OutGameOption::CommitOrRevert(bool revert) {
    COptionManager& options = COptionManager::GetInstance();
    const bool changed = options.IsOptionGroupChanged(eOptionGroup_Graphic, &m_Graphic);
    if (revert) {
        if (changed) RefreshGraphicTab();
    } else if (changed) {
        const bool gammaReset = m_Graphic.screenMode == 0;
        if (gammaReset) m_Graphic.gamma = 50;
        options.ApplyGraphicChanges(&m_Graphic);
        if (gammaReset) RefreshGraphicTab();
        CenterOnScreen();
        UIManager::GetInstance().ResizePanels();
    }
    if (changed) options.SaveOptionGroup(eOptionGroup_Graphic);
    TakeGraphicOption();
}

void OutGameOption::CenterOnScreen() {
    VScaleformMovieInstance* movie = GetMovieInstance();
    if (!movie) return;
    int w = 0, h = 0;
    movie->GetAuthoredSize(w, h);
    const CGraphicOption& live = COptionManager::GetInstance().m_Graphic;
    const int W = live.width, H = live.height;
    SetPosition((W - w) / 2, (H - h) / 2 - H / 20);
}

// ---- Movie events

ScaleformListenerResult_t* OutGameOption::onOutgameGraphicSettingResetClick(VOnExternalInterfaceCall*) {
    return nullptr;
}

ScaleformListenerResult_t* OutGameOption::onOutgameGraphicSettingDropdownMenuChange(VOnExternalInterfaceCall* call) {
    if (!IsVisible()) return nullptr;
    const int item = UIArgInt(call, 0);
    const int value = UIArgInt(call, 1);
    switch (item) {
        case kScreenModeItem: {
            m_Graphic.screenMode = value;
            SetDropdown(kResolutionItem);
            const int entry = OptionGraphicTab::ChangeScreenMode(m_Graphic, value);
            if (entry >= 0) InvokeRoot("SelectedGraphicSettingDropdownMenu", {kResolutionItem, entry});
            break;
        }
        case kResolutionItem:
            // An index outside the list the movie was given changes nothing.
            if (!OptionGraphicTab::SelectResolution(m_Graphic, value)) return nullptr;
            break;
        case kShadowTypeItem: m_Graphic.shadowType = value; break;
        case 3: m_Graphic.glowEffect = value == 0; break;
        case 4: m_Graphic.outFocus = value == 0; break;
        case 5: m_Graphic.useDestroyPhysics = value == 0; break;
        case 6: m_Graphic.antiAliasing = value == 0; break;
        case 7: m_Graphic.vsync = value == 0; break;
        case kPresetItem:
            m_Graphic.ApplyPreset(value);
            SelectAllGraphicValues();
            break;
        default: return nullptr;
    }
    SelectPreset();
    return nullptr;
}

ScaleformListenerResult_t* OutGameOption::onOutgameGraphicSettingStepSliderChange(VOnExternalInterfaceCall* call) {
    if (!IsVisible()) return nullptr;
    const int item = UIArgInt(call, 0);
    const int value = UIArgInt(call, 1);
    if (item == 1) m_Graphic.shadowQuality = value;
    else if (item == 2) m_Graphic.objectVisibilityQuality = value;
    else if (item == 3) m_Graphic.terrainVisibilityQuality = value;
    SelectPreset();
    return nullptr;
}

ScaleformListenerResult_t* OutGameOption::onOutgameGraphicSettingSliderChange(VOnExternalInterfaceCall* call) {
    if (!IsVisible()) return nullptr;
    const int item = UIArgInt(call, 0);
    const int value = UIArgInt(call, 1);
    if (item == 0) m_Graphic.brightness = value;
    else if (item == 1) m_Graphic.aspectRatio = value;
    else if (item == 2) m_Graphic.gamma = value;
    return nullptr;
}

ScaleformListenerResult_t* OutGameOption::onOutgameReSetClick(VOnExternalInterfaceCall*) {
    COptionManager& options = COptionManager::GetInstance();
    m_Graphic.LoadDefaults(options);
    const int level = OptionGraphicTab::ResetToDetectedLevel(m_Graphic);
    InvokeRoot("SelectedGraphicSettingDropdownMenu", {kPresetItem, level});
    RefreshGraphicTab();
    return nullptr;
}

ScaleformListenerResult_t* OutGameOption::onOutgameConfirmClick(VOnExternalInterfaceCall*) {
    if (!IsVisible()) return nullptr;
    CommitOrRevert(false);
    ShowPanel(false);
    return nullptr;
}

ScaleformListenerResult_t* OutGameOption::onOutgameCancelClick(VOnExternalInterfaceCall*) {
    if (!IsVisible()) return nullptr;
    CommitOrRevert(true);
    ShowPanel(false);
    return nullptr;
}

ScaleformListenerResult_t* OutGameOption::onOutgameApplyClick(VOnExternalInterfaceCall*) {
    if (!IsVisible()) return nullptr;
    CommitOrRevert(false);
    return nullptr;
}

ScaleformListenerResult_t* OutGameOption::onOutgameCloseClick(VOnExternalInterfaceCall*) {
    ShowPanel(false);
    return nullptr;
}
