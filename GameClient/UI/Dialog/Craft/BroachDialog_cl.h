#pragma once
// The brooch window (in-game window 66): the pending-equip notice (three
// texts and a flag, filled when the player asks to equip a brooch), the
// extraction pop-up and the window's refresh ("Refresh",
// "SetExtractionPopupVisible"), each one call on the root value (skipped
// while it is unbound) and counted.
#include <cstdint>
#include <span>
#include <string>
#include <utility>

#include "UI/InGameWindow_cl.h"

class BroachDialog_cl : public InGameWindow_cl<BroachDialog_cl, 66> {
public:
    static constexpr const char* kClassName = "BroachDialog_cl";
    static std::span<const UICallbackEntry> CallbackTable();

    struct PendingEquipNotice {
        std::wstring texts[3];
        std::uint8_t flag = 0;
        bool operator==(const PendingEquipNotice&) const = default;
    };
    const PendingEquipNotice& GetPendingEquipNotice() const { return m_Notice; }
    void SetPendingEquipNotice(PendingEquipNotice notice) { m_Notice = std::move(notice); }
    void ClearPendingEquipNotice() { m_Notice = PendingEquipNotice{}; }
    void SetExtractionPopupVisible(bool visible);
    bool IsExtractionPopupVisible() const { return m_bExtractionPopup; }
    void Refresh();
    int GetRefreshCount() const { return m_iRefreshes; }

private:
    PendingEquipNotice m_Notice;
    bool m_bExtractionPopup = false;
    int m_iRefreshes = 0;

    // ===== option value block =====
public:
    // An option value as the item texts show it: "%d" or "%d%%" above 0,
    // wrapped in red font markup for 0 and below.
    static std::wstring FormatOptionValue(std::int32_t value, bool percent);
    // ===== end of option value block =====
};
