#pragma once
// The out-game option panel (movie "outgameOptionSetting"): the graphic
// settings the player may change at character selection. It edits a copy of
// the option manager's graphic group and hands it over on apply or confirm;
// while open it lies over the character-selection panel, whose movie gives
// up the input meanwhile.
#include "Manager/CGraphicOption.h"
#include "UI/Framework/QuillmarchPanelBase_cl.h"

class OutGameOption : public QuillmarchPanelBase_cl {
public:
    static constexpr const char* kClassName = "OutGameOption";
    static constexpr const char* kValueName = "OutGameOption";
    static constexpr int kRenderLayer = 100;
    // Drop-down items the panel fills, and the preset's item.
    static constexpr int kFilledDropdowns[] = {0, 1, 2, 8};
    static constexpr int kPresetItem = 8;
    static constexpr int kSliderCount = 3;
    static constexpr int kFirstStepSlider = 1, kLastStepSlider = 3;

    explicit OutGameOption(const char* movieFileName);
    const char* GetClassName() const override { return kClassName; }
    static std::span<const UICallbackEntry> CallbackTable();
    std::span<const UICallbackEntry> GetCallbackTable() const override { return CallbackTable(); }
    void Create() override;
    // Loads the movie (layer 100), takes the manager's graphic group and
    // fills the movie (once its root is bound).
    void Show() override;
    void OnLoadMovieValue(const char* name) override;

    // Opens (over the character-selection panel) or closes the panel;
    // nothing when it already is so.
    void ShowPanel(bool show);
    void TakeGraphicOption();
    void SetTexts();
    void RefreshGraphicTab();
    // Commits the copy (revert: shows it and takes the manager's again).
    void CommitOrRevert(bool revert);
    void CenterOnScreen();
    const CGraphicOption& GetGraphicCopy() const { return m_Graphic; }

private:
    void SelectPreset();
    void SelectAllGraphicValues();
    void SetDropdown(int item);

    ScaleformListenerResult_t* onOutgameGraphicSettingResetClick(VOnExternalInterfaceCall* call);
    ScaleformListenerResult_t* onOutgameGraphicSettingStepSliderChange(VOnExternalInterfaceCall* call);
    ScaleformListenerResult_t* onOutgameGraphicSettingDropdownMenuChange(VOnExternalInterfaceCall* call);
    ScaleformListenerResult_t* onOutgameReSetClick(VOnExternalInterfaceCall* call);
    ScaleformListenerResult_t* onOutgameConfirmClick(VOnExternalInterfaceCall* call);
    ScaleformListenerResult_t* onOutgameCancelClick(VOnExternalInterfaceCall* call);
    ScaleformListenerResult_t* onOutgameApplyClick(VOnExternalInterfaceCall* call);
    ScaleformListenerResult_t* onOutgameCloseClick(VOnExternalInterfaceCall* call);
    ScaleformListenerResult_t* onOutgameGraphicSettingSliderChange(VOnExternalInterfaceCall* call);

    CGraphicOption m_Graphic;
    // Show ran before the movie bound its root: the texts and values follow
    // the binding.
    bool m_bFillPending = false;
};
