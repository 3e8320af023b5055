/*
 * Passes alarm changes on to the movie and turns the movie's clicks and mouse-overs into calls on
 * the alarm manager and the tooltip dialog. The outgoing calls only convert their arguments and
 * invoke a movie function; no alarm is stored here. The incoming handlers get an alarm id or type
 * from the movie and look up the rest in the manager. The one piece of state is the visibility
 * last sent.
 */
#include "UI/Dialog/Hud/GeneralMessageAlarmUI_cl.h"

#include "Manager/CGeneralMessageAlarmManager.h"
#include "UI/InGame/InGamePanel_cl.h"
#include "UI/Framework/ToolTip_cl.h"
#include "UI/Framework/UIPanelLookup.h"
#include "UI/Framework/UIRegistry.h"

QM_REGISTER_INGAME_UI(GeneralMessageAlarmUI_cl);

std::span<const UICallbackEntry> GeneralMessageAlarmUI_cl::CallbackTable() {
    static constexpr UICallbackEntry kTable[] = {
        UILoadCallback("onLoadTotalmessegedevice"),
        UICallback<&GeneralMessageAlarmUI_cl::onTotalMessegeBoxClick>("onTotalMessegeBoxClick", "?*"),
        UICallback<&GeneralMessageAlarmUI_cl::onMessegeIconClick>("onMessegeIconClick", "?*"),
        UICallback<&GeneralMessageAlarmUI_cl::onMessegeIconOver>("onMessegeIconOver", "?*"),
        UICallback<&GeneralMessageAlarmUI_cl::onMessegeIconOut>("onMessegeIconOut", "*"),
    };
    return kTable;
}

void GeneralMessageAlarmUI_cl::OnLoadMovieValue(const char* name) {
    InGameWindow_cl::OnLoadMovieValue(name);
    InvokeRoot("SetMessegeBoxTime", {static_cast<double>(kBoxSeconds)});
}

void GeneralMessageAlarmUI_cl::RemoveTooltip() {
    InGamePanel_cl* panel = GetInGamePanel();
    if (auto* tooltip = panel ? dynamic_cast<ToolTip_cl*>(panel->GetDialog(InGameWindowIndex::kToolTip)) : nullptr)
        tooltip->RemoveTooltip(false);
}

bool GeneralMessageAlarmUI_cl::IsCardMatchOpen() {
    // A missing panel, a missing dialog and one of another type all end as null and count as not
    // open, so clicks then go through.
    InGamePanel_cl* panel = GetInGamePanel();
    auto* game = panel ? dynamic_cast<QuillmarchDialogBase_cl*>(panel->GetDialog(kCardMatchIndex)) : nullptr;
    return game && game->IsOpen();
}

void GeneralMessageAlarmUI_cl::SetVisible(bool show) {
    // The tooltip belongs to another dialog, so hiding this movie would not take it down.
    if (!show) RemoveTooltip();
    if (show == m_bShown) return;
    m_bShown = show;
    InvokeRoot("TotalmessegedeviceToggleUI", {show});
}

void GeneralMessageAlarmUI_cl::ShowMessageBox(int icon, const wchar_t* title, const wchar_t* text, int type) {
    if (!title || !text) return;
    InvokeRoot("SetMessegeBox", {static_cast<double>(icon), title, text, static_cast<double>(type)});
}

void GeneralMessageAlarmUI_cl::AddIcon(int icon, int count, int id) {
    InvokeRoot("AddMessegeIcon", {static_cast<double>(icon), static_cast<double>(count), static_cast<double>(id)});
}

void GeneralMessageAlarmUI_cl::UpdateIcon(int id, int count) {
    // The id goes first here, while AddMessegeIcon takes it last.
    InvokeRoot("UpdateMessegeIcon", {static_cast<double>(id), count});
}

void GeneralMessageAlarmUI_cl::DeleteIcon(int id) { InvokeRoot("DeleteMessegeIcon", {static_cast<double>(id)}); }

void GeneralMessageAlarmUI_cl::DeleteAllIcons() { InvokeRoot("AllDeleteMessegeIcon"); }

void GeneralMessageAlarmUI_cl::SetEtcToggle(bool on) { InvokeRoot("SetEtcToggle", {on}); }

ScaleformListenerResult_t* GeneralMessageAlarmUI_cl::onTotalMessegeBoxClick(VOnExternalInterfaceCall* call) {
    if (IsCardMatchOpen()) return nullptr;
    const int type = UIArgInt(call, 0);
    if (type != 0) CGeneralMessageAlarmManager::GetInstance().OpenAlarmTarget(type);
    return nullptr;
}

ScaleformListenerResult_t* GeneralMessageAlarmUI_cl::onMessegeIconClick(VOnExternalInterfaceCall* call) {
    // Clicks are dropped while window 103 is open; mouse-overs have no such check, so their
    // tooltips still show.
    if (IsCardMatchOpen()) return nullptr;
    const int id = UIArgInt(call, 0);
    if (id < 0) return nullptr;
    CGeneralMessageAlarmManager& alarms = CGeneralMessageAlarmManager::GetInstance();
    const GeneralMessageAlarm* alarm = alarms.FindAlarmById(id);
    if (!alarm) return nullptr;
    // The type is copied out first, so nothing reads through the alarm pointer once the manager
    // has been told to open the target.
    const int type = alarm->type;
    alarms.OpenAlarmTarget(type);
    // Alarms of type 1 and 12 stay in the manager after a click; only their target opens. For
    // another type, say 5, the target opens, then the alarm is removed by its id and the tooltip
    // is taken down.
    if (type == 1 || type == 12) return nullptr;
    alarms.RemoveAlarm(id);
    RemoveTooltip();
    return nullptr;
}

ScaleformListenerResult_t* GeneralMessageAlarmUI_cl::onMessegeIconOver(VOnExternalInterfaceCall* call) {
    const int id = UIArgInt(call, 0);
    if (id < 0) return nullptr;
    const GeneralMessageAlarm* alarm = CGeneralMessageAlarmManager::GetInstance().FindAlarmById(id);
    if (!alarm) return nullptr;
    RemoveTooltip();
    InGamePanel_cl* panel = GetInGamePanel();
    if (auto* tooltip = panel ? dynamic_cast<ToolTip_cl*>(panel->GetDialog(InGameWindowIndex::kToolTip)) : nullptr)
        tooltip->ShowTextTooltip(alarm->title, alarm->message);
    return nullptr;
}

ScaleformListenerResult_t* GeneralMessageAlarmUI_cl::onMessegeIconOut(VOnExternalInterfaceCall*) {
    RemoveTooltip();
    return nullptr;
}
