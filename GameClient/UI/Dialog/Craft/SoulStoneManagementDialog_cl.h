#pragma once
// The soul-stone window (in-game window 89): its page (0 upgrade, 1
// extraction, 2 exchange), its refreshes ("Refresh"(flag, serial)) and the
// upgrade and extraction results it shows ("OnUpgradeResult",
// "OnExtractResult"), each one call on the root value (skipped while it is
// unbound) and kept.
#include <cstdint>
#include <span>

struct STSocketExtractResult;

#include "UI/InGameWindow_cl.h"
#include "UI/ItemHandOff.h"

class SoulStoneManagementDialog_cl : public InGameWindow_cl<SoulStoneManagementDialog_cl, 89> {
public:
    static constexpr const char* kClassName = "SoulStoneManagementDialog_cl";
    // An inventory item handed over (target -1: the window picks the slot),
    // recorded in the script journal until the window takes items itself.
    bool OnMoveItemIcon(VUserInterfaceItem* dragged, int targetSlot) override {
        return ItemHandOff::Record(kClassName, "OnMoveItemIcon", dragged, targetSlot);
    }
    static std::span<const UICallbackEntry> CallbackTable();

    static constexpr int kUpgradePage = 0;
    static constexpr int kExtractionPage = 1;
    static constexpr int kExchangePage = 2;

    int GetPage() const { return m_iPage; }
    void SetPage(int page) { m_iPage = page; }
    void Refresh(int flag, std::int64_t serial);
    int GetRefreshCount() const { return m_iRefreshes; }
    // Acts only on a success: the upgraded stone of the serial is shown.
    void OnUpgradeResult(bool success, std::uint8_t value, std::int64_t serial);
    int GetShownUpgradeCount() const { return m_iUpgradesShown; }
    void OnExtractResult(int flag, const STSocketExtractResult& result);
    int GetShownExtractionCount() const { return m_iExtractionsShown; }

private:
    int m_iPage = kUpgradePage;
    int m_iRefreshes = 0;
    int m_iUpgradesShown = 0;
    int m_iExtractionsShown = 0;
};
