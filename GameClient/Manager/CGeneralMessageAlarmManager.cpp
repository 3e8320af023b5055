/*
 * Queues notices, turns them into alarms with the help of the message table, and keeps the alarm
 * list and the HUD icons in step. An Add method called with now false just puts a notice into
 * m_Pending; Update takes out one per call while MayShow allows it, and calls the matching method
 * with now true. That call finds the row of the type, builds the text and ends in AddEntry, which
 * shows the message box and stores the alarm. The alarm's id ties it to its icon. The HUD window
 * may be absent; the list is kept all the same.
 */
#include "Manager/CGeneralMessageAlarmManager.h"

#include <algorithm>

#include "Camera/CutSceneManager_cl.h"
#include "GameObject/MyPlayer/LocalPlayer.h"
#include "Table/CTableManager.h"
#include "Scene/WorldResourceHandler.h"
#include "Table/Rows/TB_DS_POINT.h"
#include "Table/Rows/TB_MAZE_INFO.h"
#include "Table/Rows/TB_MESSAGENOTIFYER.h"
#include "UI/Dialog/Hud/GeneralMessageAlarmUI_cl.h"
#include "UI/InGame/InGamePanel_cl.h"
#include "UI/Framework/UIPanelLookup.h"
#include "UI/Framework/UIText.h"

namespace {

constexpr int kStatusDialogIndex = 16;
constexpr int kFeralogueAlarmType = 8;
constexpr unsigned kActionOpenDialog = 1;
constexpr int kNpcTalkIndex = 13;
constexpr int kAlarmMazeWorldType = 1;
constexpr int kHiddenAlarmMazeKind = 1;
constexpr int kMazeAlarmType = 5;

// Null without a panel, or when the dialog at that index is of another class, so each caller tests
// the result.
GeneralMessageAlarmUI_cl* AlarmDevice() {
    InGamePanel_cl* panel = GetInGamePanel();
    return panel ? dynamic_cast<GeneralMessageAlarmUI_cl*>(panel->GetDialog(GeneralMessageAlarmUI_cl::kWindowIndex))
                 : nullptr;
}

// For these types the value is a count: it is stored with the alarm, and a value of 0 removes the
// alarm.
bool IsCountedAlarmType(int type) { return type == 1 || type == 9 || type == 12; }

}  // namespace

// -1 means that OpenAlarmTarget has no dialog to close. The id counter isn't set back, so ids run
// on from earlier alarms.
void CGeneralMessageAlarmManager::Init() {
    m_iOpenedDialog = -1;
    m_Alarms.clear();
    m_Pending.clear();
}

void CGeneralMessageAlarmManager::Release() { m_Alarms.clear(); }

// Waiting notices count as something to show, or the first one would never leave the queue. While
// a maze of kind 1, a cutscene or the open dialog 13 blocks the display, notices stay queued.
bool CGeneralMessageAlarmManager::MayShow() const {
    if (m_Alarms.empty() && m_Pending.empty()) return false;
    if (g_pWorldResourceHandler && g_pWorldResourceHandler->GetWorldType() == kAlarmMazeWorldType &&
        g_pWorldResourceHandler->GetCurrentMazeKind() == kHiddenAlarmMazeKind)
        return false;
    if (g_pCutSceneManager && g_pCutSceneManager->IsPlay()) return false;
    InGamePanel_cl* panel = GetInGamePanel();
    auto* talk = panel ? dynamic_cast<QuillmarchDialogBase_cl*>(panel->GetDialog(kNpcTalkIndex)) : nullptr;
    return !(talk && talk->IsOpen());
}

void CGeneralMessageAlarmManager::Update() {
    const bool show = MayShow();
    if (show && !m_Pending.empty()) {
        // This has to be a copy: text points into it, and the erase destroys the queue's own
        // element.
        const PendingMessageAlarm notice = m_Pending.front();
        m_Pending.erase(m_Pending.begin());
        const wchar_t* text = notice.text.c_str();
        // The true passed in each call makes the method act at once; false would put the notice
        // back into the queue. A notice of a type without a case is dropped, as it has already
        // left the queue.
        switch (notice.type) {
        case 2: case 3: case 4: AddTextNumberAlarm(notice.type, text, notice.value1, true); break;
        case 5:
            if (notice.mazeRow) AddMazeAlarm(notice.mazeRow, true);
            else AddMazeTextAlarm(text, true);
            break;
        case 6: case 11: case 13: case 14: AddAlarmWithText(notice.type, text, true); break;
        case 7: case 10: AddPointAlarm(notice.type, notice.value1, notice.value2, true); break;
        case 1: case 8: case 9: case 12: AddAlarm(notice.type, notice.value1, true); break;
        default: break;
        }
    }
    GeneralMessageAlarmUI_cl* device = AlarmDevice();
    // show dates from before the notice was handled, so a notice that removes the last alarm hides
    // the window on the next call, not on this one.
    if (device && device->IsVisible() != show) device->SetVisible(show);
}

// Alarms made here have count 0 and pop up each time. An empty format gives an empty message, but
// the alarm is still added.
void CGeneralMessageAlarmManager::AddFormatted(int type, std::initializer_list<const wchar_t*> texts) {
    const TB_MESSAGENOTIFYER* row = CTableManager::FindMessageNotifyer(static_cast<std::uint32_t>(type));
    if (!row) return;
    const std::wstring format = GetUITextW(row->messageTextId);
    const std::wstring message = format.empty() ? std::wstring() : FormatTextW(format, texts);
    AddEntry(type, 0, row->evictable, row->displayMode, row->iconType, GetUITextW(row->titleTextId), message, true);
}

// A queued notice has its own copy of the text, so the caller's buffer need not outlive the call.
void CGeneralMessageAlarmManager::AddTextNumberAlarm(int type, const wchar_t* text, int number, bool now) {
    if (!text) return;
    if (!now) return Enqueue({type, nullptr, number, 0, text});
    const std::wstring value = std::to_wstring(number);
    AddFormatted(type, {text, value.c_str()});
}

// The queue keeps just the pointer, so the row must stay alive until Update takes the notice out.
void CGeneralMessageAlarmManager::AddMazeAlarm(const TB_MAZE_INFO* mazeRow, bool now) {
    if (!mazeRow) return;
    if (!now) return Enqueue({kMazeAlarmType, mazeRow, 0, 0, {}});
    const std::wstring name = GetUITextW(mazeRow->nameTextId);
    const std::wstring detail = GetUITextW(mazeRow->detailTextId);
    const std::wstring difficulty = GetItemCategoryTextW(mazeRow);
    AddFormatted(kMazeAlarmType, {name.c_str(), detail.c_str(), difficulty.c_str()});
}

// The text is the finished message here; the row supplies the title, icon and modes, but its
// message format isn't used.
void CGeneralMessageAlarmManager::AddMazeTextAlarm(const wchar_t* text, bool now) {
    if (!text) return;
    if (!now) return Enqueue({kMazeAlarmType, nullptr, 0, 0, text});
    const TB_MESSAGENOTIFYER* row = CTableManager::FindMessageNotifyer(kMazeAlarmType);
    if (!row) return;
    AddEntry(kMazeAlarmType, 0, row->evictable, row->displayMode, row->iconType, GetUITextW(row->titleTextId), text,
             true);
}

void CGeneralMessageAlarmManager::AddAlarmWithText(int type, const wchar_t* text, bool now) {
    if (!text) return;
    if (!now) return Enqueue({type, nullptr, 0, 0, text});
    AddFormatted(type, {text});
}

// In the queue the point key travels as value1 and the value as value2, the order in which Update
// hands them back. A point without a row still gives an alarm, with an empty name.
void CGeneralMessageAlarmManager::AddPointAlarm(int type, int pointKey, int value, bool now) {
    if (!now) return Enqueue({type, nullptr, pointKey, value, {}});
    const TB_DS_POINT* point = CTableManager::FindDSPoint(static_cast<std::uint16_t>(pointKey));
    const std::wstring name = point ? GetUITextW(point->f2) : std::wstring();
    const std::wstring number = std::to_wstring(value);
    AddFormatted(type, {name.c_str(), number.c_str()});
}

void CGeneralMessageAlarmManager::CloseEtcPanel() {
    if (GeneralMessageAlarmUI_cl* device = AlarmDevice()) device->SetEtcToggle(false);
}

// Waiting notices are kept, so Update can still bring them up afterwards.
void CGeneralMessageAlarmManager::ClearAll() {
    m_Alarms.clear();
    if (GeneralMessageAlarmUI_cl* device = AlarmDevice()) device->DeleteAllIcons();
}

const GeneralMessageAlarm* CGeneralMessageAlarmManager::FindAlarmById(int id) const {
    for (const auto& alarm : m_Alarms)
        if (alarm->id == id) return alarm.get();
    return nullptr;
}

const GeneralMessageAlarm* CGeneralMessageAlarmManager::FindAlarmOfType(int type) const {
    for (const auto& alarm : m_Alarms)
        if (alarm->type == type) return alarm.get();
    return nullptr;
}

// The id is taken by value for a reason: callers pass it from the very alarm that the erase
// destroys, and it is needed afterwards for the icon. An unknown id changes nothing.
void CGeneralMessageAlarmManager::RemoveAlarm(int id) {
    auto at = std::find_if(m_Alarms.begin(), m_Alarms.end(), [id](const auto& a) { return a->id == id; });
    if (at == m_Alarms.end()) return;
    m_Alarms.erase(at);
    if (GeneralMessageAlarmUI_cl* device = AlarmDevice()) device->DeleteIcon(id);
}

// For a counted type with 3 stored, a value of 5 pops up the message box, 2 goes on without the
// box, 3 does nothing and 0 removes the alarm. Other types pop up each time.
void CGeneralMessageAlarmManager::AddAlarm(int type, int value, bool now) {
    if (!now) return Enqueue({type, nullptr, value, 0, {}});
    const TB_MESSAGENOTIFYER* row = CTableManager::FindMessageNotifyer(static_cast<std::uint32_t>(type));
    if (!row) return;
    bool popUp = true;
    if (IsCountedAlarmType(type)) {
        const GeneralMessageAlarm* existing = FindAlarmOfType(type);
        if (value == 0) {
            if (existing) RemoveAlarm(existing->id);
            return;
        }
        if (existing) {
            if (existing->count == value) return;
            popUp = value > existing->count;
        }
    }
    const std::wstring format = GetUITextW(row->messageTextId);
    std::wstring message;
    // For this type the value is a text id, and the text it names fills the message; for the
    // others the number itself does.
    if (type == kFeralogueAlarmType) {
        const std::wstring name = GetUITextW(static_cast<std::uint32_t>(value));
        message = FormatTextW(format, {name.c_str()});
    } else {
        const std::wstring number = std::to_wstring(value);
        message = FormatTextW(format, {number.c_str()});
    }
    const int count = IsCountedAlarmType(type) ? value : 0;
    AddEntry(type, count, row->evictable, row->displayMode, row->iconType, GetUITextW(row->titleTextId), message,
             popUp);
}

// New alarms go to the back, so the first match is the oldest one that may be evicted. The return
// right after RemoveAlarm is needed, since the erase invalidates the loop's iterator. False means
// the list is full and has no alarm with evictable 1.
bool CGeneralMessageAlarmManager::MakeRoom() {
    if (static_cast<int>(m_Alarms.size()) < kMaxAlarms) return true;
    for (const auto& alarm : m_Alarms)
        if (alarm->evictable == 1) {
            RemoveAlarm(alarm->id);
            return true;
        }
    return false;
}

// The display mode decides what is stored: 0 and 2 add a new alarm, 1 keeps one per type, and any
// other value leaves it at the message box. The box comes first, so it appears even when the list
// then has no room.
void CGeneralMessageAlarmManager::AddEntry(int type, int count, int evictable, int displayMode, int iconType,
                                           const std::wstring& title, const std::wstring& message, bool popUp) {
    GeneralMessageAlarmUI_cl* device = AlarmDevice();
    if (device && !device->IsVisible()) device->SetVisible(true);
    if (popUp && device) device->ShowMessageBox(iconType, title.c_str(), message.c_str(), type);

    auto append = [&] {
        auto alarm = std::make_unique<GeneralMessageAlarm>();
        *alarm = GeneralMessageAlarm{m_iNextId++, type, count, evictable, displayMode, title, message, iconType};
        // Read before the move, which leaves the pointer null.
        const int id = alarm->id;
        m_Alarms.push_back(std::move(alarm));
        if (device) device->AddIcon(iconType, count, id);
    };
    if (displayMode == 0 || displayMode == 2) {
        if (!MakeRoom()) {
            // The list is full and nothing in it may be evicted. A new alarm that is itself
            // evictable gives way; one with evictable 0 pushes out the oldest.
            if (evictable != 0) return;
            RemoveAlarm(m_Alarms.front()->id);
        }
        append();
        return;
    }
    if (displayMode == 1) {
        for (const auto& alarm : m_Alarms)
            if (alarm->type == type) {
                // The alarm keeps its id and its place in the list, so the same icon just gets the
                // new count.
                alarm->count = count;
                alarm->message = message;
                if (device) device->UpdateIcon(alarm->id, count);
                return;
            }
        append();
    }
}

// Only a dialog opened here is remembered and closed when an alarm leads to another one. A target
// that is already open is left alone and not remembered.
void CGeneralMessageAlarmManager::OpenAlarmTarget(int type) {
    const TB_MESSAGENOTIFYER* row = CTableManager::FindMessageNotifyer(static_cast<std::uint32_t>(type));
    InGamePanel_cl* panel = GetInGamePanel();
    if (!row || row->actionKind != kActionOpenDialog || !panel) return;
    const int target = static_cast<int>(row->dialogIndex);
    auto isOpen = [panel](int index) {
        auto* dialog = dynamic_cast<QuillmarchDialogBase_cl*>(panel->GetDialog(index));
        return dialog && dialog->IsOpen();
    };
    if (m_iOpenedDialog >= 0 && m_iOpenedDialog != target) {
        // Toggle would open a dialog that has been closed in the meantime, hence the check.
        if (isOpen(m_iOpenedDialog)) panel->Toggle(m_iOpenedDialog, nullptr);
        m_iOpenedDialog = -1;
    }
    if (!isOpen(target)) {
        // Dialog 16 is opened with the local player as its argument, the others with null.
        panel->Toggle(target, target == kStatusDialogIndex ? static_cast<void*>(GetMyPlayer()) : nullptr);
        m_iOpenedDialog = target;
    }
}
