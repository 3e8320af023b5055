#include "Manager/CGeneralMessageAlarmManager.h"

#include <algorithm>

#include "Combat/CMySkillList.h"
#include "GameObject/MyPlayer/CMyPlayer.h"
#include "Table/CTableManager.h"
#include "Table/Rows/TB_MESSAGENOTIFYER.h"
#include "UI/Dialog/Hud/GeneralMessageAlarmUI_cl.h"
#include "UI/Dialog/Hud/QuickMenuDialog_cl.h"
#include "UI/InGamePanel_cl.h"
#include "UI/UIPanelLookup.h"
#include "UI/UIText.h"

namespace {

constexpr int kStatusDialogIndex = 16;
constexpr int kSkillSlotCount = 40;
constexpr int kLearnableState = 7;
constexpr int kSkillContentType = 3;
constexpr int kFeralogueAlarmType = 8;
constexpr unsigned kActionOpenDialog = 1;

GeneralMessageAlarmUI_cl* AlarmDevice() {
    InGamePanel_cl* panel = GetInGamePanel();
    return panel ? dynamic_cast<GeneralMessageAlarmUI_cl*>(panel->GetDialog(GeneralMessageAlarmUI_cl::kWindowIndex))
                 : nullptr;
}

bool IsCountedAlarmType(int type) { return type == 1 || type == 9 || type == 12; }

}  // namespace

void CGeneralMessageAlarmManager::Init() {
    m_iOpenedDialog = -1;
    m_Alarms.clear();
}

void CGeneralMessageAlarmManager::Release() { m_Alarms.clear(); }

void CGeneralMessageAlarmManager::ClearAll() {
    m_Alarms.clear();
    if (GeneralMessageAlarmUI_cl* device = AlarmDevice()) device->DeleteAllIcons();
}

const GeneralMessageAlarm* CGeneralMessageAlarmManager::FindAlarm(int id) const {
    for (const auto& alarm : m_Alarms)
        if (alarm->id == id) return alarm.get();
    return nullptr;
}

const GeneralMessageAlarm* CGeneralMessageAlarmManager::FindAlarmOfType(int type) const {
    for (const auto& alarm : m_Alarms)
        if (alarm->type == type) return alarm.get();
    return nullptr;
}

void CGeneralMessageAlarmManager::RemoveAlarm(int id) {
    auto at = std::find_if(m_Alarms.begin(), m_Alarms.end(), [id](const auto& a) { return a->id == id; });
    if (at == m_Alarms.end()) return;
    m_Alarms.erase(at);
    if (GeneralMessageAlarmUI_cl* device = AlarmDevice()) device->DeleteIcon(id);
}

void CGeneralMessageAlarmManager::AddAlarm(int type, int value) {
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

bool CGeneralMessageAlarmManager::MakeRoom() {
    if (static_cast<int>(m_Alarms.size()) < kMaxAlarms) return true;
    for (const auto& alarm : m_Alarms)
        if (alarm->evictable == 1) {
            RemoveAlarm(alarm->id);
            return true;
        }
    return false;
}

void CGeneralMessageAlarmManager::AddEntry(int type, int count, int evictable, int displayMode, int iconType,
                                           const std::wstring& title, const std::wstring& message, bool popUp) {
    GeneralMessageAlarmUI_cl* device = AlarmDevice();
    if (device && !device->IsVisible()) device->SetVisible(true);
    if (popUp && device) device->ShowMessageBox(iconType, title.c_str(), message.c_str(), type);

    auto append = [&] {
        auto alarm = std::make_unique<GeneralMessageAlarm>();
        *alarm = GeneralMessageAlarm{m_iNextId++, type, count, evictable, displayMode, title, message, iconType};
        const int id = alarm->id;
        m_Alarms.push_back(std::move(alarm));
        if (device) device->AddIcon(iconType, count, id);
    };
    if (displayMode == 0 || displayMode == 2) {
        if (!MakeRoom()) {
            if (evictable != 0) return;
            RemoveAlarm(m_Alarms.front()->id);
        }
        append();
        return;
    }
    if (displayMode == 1) {
        for (const auto& alarm : m_Alarms)
            if (alarm->type == type) {
                alarm->count = count;
                alarm->message = message;
                if (device) device->UpdateIcon(alarm->id, count);
                return;
            }
        append();
    }
}

void CGeneralMessageAlarmManager::OpenAlarmContent(int type) {
    const TB_MESSAGENOTIFYER* row = CTableManager::FindMessageNotifyer(static_cast<std::uint32_t>(type));
    InGamePanel_cl* panel = GetInGamePanel();
    if (!row || row->actionKind != kActionOpenDialog || !panel) return;
    const int target = static_cast<int>(row->dialogIndex);
    auto isOpen = [panel](int index) {
        auto* dialog = dynamic_cast<QuillmarchDialogBase_cl*>(panel->GetDialog(index));
        return dialog && dialog->IsOpen();
    };
    if (m_iOpenedDialog >= 0 && m_iOpenedDialog != target) {
        if (isOpen(m_iOpenedDialog)) panel->Toggle(m_iOpenedDialog, nullptr);
        m_iOpenedDialog = -1;
    }
    if (!isOpen(target)) {
        panel->Toggle(target, target == kStatusDialogIndex ? static_cast<void*>(GetMyPlayer()) : nullptr);
        m_iOpenedDialog = target;
    }
}

void CGeneralMessageAlarmManager::UpdateSkillAlarm() {
    int learnable = 0;
    const CMySkillList& skills = CMySkillList::GetInstance();
    for (int slot = 0; slot < kSkillSlotCount; ++slot)
        learnable += skills.GetQuickSlotSkillInfo(slot) == kLearnableState ? 1 : 0;
    InGamePanel_cl* panel = GetInGamePanel();
    if (auto* menu = panel ? dynamic_cast<QuickMenuDialog_cl*>(panel->GetDialog(QuickMenuDialog_cl::kWindowIndex)) : nullptr)
        menu->SetAlarmCount(kSkillContentType, learnable);
}
