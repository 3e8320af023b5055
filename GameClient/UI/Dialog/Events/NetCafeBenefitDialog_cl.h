#pragma once
// The internet-café benefit window (in-game window 98). What the item
// handlers need of it so far: a pending-refresh flag, the cached benefit
// list, the current tab and showing a tab ("ChangeTab"(tab), skipped while
// the root value is unbound).
#include <cstdint>
#include <span>
#include <vector>

#include "UI/InGameWindow_cl.h"

class NetCafeBenefitDialog_cl : public InGameWindow_cl<NetCafeBenefitDialog_cl, 98> {
public:
    static constexpr const char* kClassName = "NetCafeBenefitDialog_cl";
    static std::span<const UICallbackEntry> CallbackTable();

    bool IsRefreshPending() const { return m_bRefreshPending; }
    void SetRefreshPending(bool pending) { m_bRefreshPending = pending; }
    std::vector<std::uint32_t>& GetCachedList() { return m_CachedList; }
    int GetCurrentTab() const { return m_iTab; }
    void ChangeTab(int tab);
    int GetTabChangeCount() const { return m_iTabChanges; }

private:
    bool m_bRefreshPending = false;
    std::vector<std::uint32_t> m_CachedList;
    int m_iTab = 0;
    int m_iTabChanges = 0;

    // ---- The reward page (tab 2) of the net-cafe missions
public:
    static constexpr int kRewardTab = 2;
    // "RefreshRewardPage"(): the page reads the net-cafe manager's missions.
    void RefreshRewardPage();
};
