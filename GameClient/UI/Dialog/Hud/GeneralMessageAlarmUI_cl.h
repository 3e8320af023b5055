#pragma once
// The message alarm device of the head-up display (in-game UI 121): a toast
// that shows for three seconds and a row of icons, one per pending general
// message alarm. CGeneralMessageAlarmManager keeps the alarms and drives the
// device; the device turns the player's clicks and mouse-overs into manager
// calls and tooltips.
#include <span>

#include "UI/Framework/InGameWindow_cl.h"

class GeneralMessageAlarmUI_cl : public InGameWindow_cl<GeneralMessageAlarmUI_cl, 121, QuillmarchUIBase_cl> {
public:
    static constexpr const char* kClassName = "GeneralMessageAlarmUI_cl";
    static constexpr int kCardMatchIndex = 103;
    static constexpr int kBoxSeconds = 3;
    static std::span<const UICallbackEntry> CallbackTable();

    void OnLoadMovieValue(const char* name) override;
    // Hiding removes the tooltip first (even when already hidden); the
    // movie hears of a change only.
    void SetVisible(bool show) override;
    bool IsVisible() override { return m_bShown; }

    // Nothing when title or text is null.
    void ShowMessageBox(int icon, const wchar_t* title, const wchar_t* text, int type);
    void AddIcon(int icon, int count, int id);
    void UpdateIcon(int id, int count);
    void DeleteIcon(int id);
    void DeleteAllIcons();
    void SetEtcToggle(bool on);

private:
    ScaleformListenerResult_t* onTotalMessegeBoxClick(VOnExternalInterfaceCall* call);
    ScaleformListenerResult_t* onMessegeIconClick(VOnExternalInterfaceCall* call);
    ScaleformListenerResult_t* onMessegeIconOver(VOnExternalInterfaceCall* call);
    ScaleformListenerResult_t* onMessegeIconOut(VOnExternalInterfaceCall* call);
    static bool IsCardMatchOpen();
    static void RemoveTooltip();

    bool m_bShown = false;
};
