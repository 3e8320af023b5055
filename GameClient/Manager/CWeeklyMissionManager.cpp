// Weekly missions: the lists emptied and the minimap's alarms hidden.
#include "Manager/CWeeklyMissionManager.h"

#include <string>

#include "UI/Dialog/Map/MiniMapControl_cl.h"
#include "UI/InGamePanel_cl.h"
#include "UI/UIPanelLookup.h"

void CWeeklyMissionManager::ClearList() {
    ++m_iListClears;
    InGamePanel_cl* panel = GetInGamePanel();
    if (auto* miniMap = panel ? panel->GetDialogAs<MiniMapControl_cl>(MiniMapControl_cl::kWindowIndex) : nullptr) {
        for (const std::uint8_t groupId : m_setGroups) {
            miniMap->SetVisibleWeeklyMissionAlarm(false, groupId, std::wstring());
            miniMap->SetVisibleWeeklyMissionAlarmText(groupId, false);
        }
    }
    m_setGroups.clear();
}
