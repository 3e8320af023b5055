#include "UI/Dialog/Events/WorldEventDialog_cl.h"

#include "Manager/CWorldEventManager.h"
#include "UI/UIRegistry.h"

QM_REGISTER_INGAME_UI(WorldEventDialog_cl);

std::span<const UICallbackEntry> WorldEventDialog_cl::CallbackTable() {
    static constexpr UICallbackEntry kTable[] = {
        UILoadCallback("onLoadEvent"),
    };
    return kTable;
}

void WorldEventDialog_cl::Refresh() {
    RefreshProgress();
    RefreshRewardStates();
    SetDailyRewardInfo();
    SetEnabledWorldEventRegisterBtn();
}

void WorldEventDialog_cl::RefreshProgress() {
    const CWorldEventManager& events = CWorldEventManager::GetInstance();
    InvokeRoot("RefreshProgress", {static_cast<double>(events.nWorldProgress), static_cast<double>(events.nMyAmount)});
}

void WorldEventDialog_cl::RefreshRewardStates() {
    InvokeRoot("ClearRewardStates");
    for (const CWorldEventManager::RewardEntry& entry : CWorldEventManager::GetInstance().Rewards)
        InvokeRoot("SetRewardState", {static_cast<double>(entry.nRewardId), static_cast<double>(entry.nValue),
                                      static_cast<double>(entry.nState)});
}

void WorldEventDialog_cl::SetDailyRewardInfo() {
    InvokeRoot("SetDailyRewardInfo",
               {CWorldEventManager::GetInstance().nDailyRewardState == CWorldEventManager::kReceived});
}

void WorldEventDialog_cl::SetEnabledWorldEventRegisterBtn() {
    InvokeRoot("SetEnabledWorldEventRegisterBtn", {CWorldEventManager::GetInstance().nEventId != 0});
}
