// The inventory's part of mailing: the room check of a mail's attachments
// and the trade-password step of a mail send.
#include <array>

#include "Script/ScriptHookJournal.h"
#include "UI/Dialog/Items/InventoryDialog_cl.h"
#include "UI/Dialog/Mail/MailWriteDialog_cl.h"
#include "UI/UIPanelLookup.h"

namespace InventoryMailStep {

constexpr int kPassed = 2;
constexpr int kMailContext = 4;
constexpr std::array<int, 3> kBags = {2, 4, 13};

bool ValidContext(int context) { return context >= 0 && context < 8; }

}  // namespace InventoryMailStep

int InventoryDialog_cl::CheckItemsFit(std::span<const STItemInfo> items, int) const {
    std::array<int, InventoryMailStep::kBags.size()> needed{};
    for (const STItemInfo& item : items) {
        if (item.itemId <= 0) continue;
        const int bag = GetBagOfItem(static_cast<std::uint32_t>(item.itemId));
        for (std::size_t i = 0; i < InventoryMailStep::kBags.size(); ++i)
            if (InventoryMailStep::kBags[i] == bag) ++needed[i];
    }
    for (std::size_t i = 0; i < InventoryMailStep::kBags.size(); ++i)
        if (needed[i] > 0 && FindEmptySlot(InventoryMailStep::kBags[i], needed[i]) < 0)
            return InventoryMailStep::kBags[i];
    return 1;
}

int InventoryDialog_cl::GetTradePasswordState(int context) const {
    return InventoryMailStep::ValidContext(context) ? m_iTradePasswordState[context] : 0;
}

void InventoryDialog_cl::SetTradePasswordState(int context, int state) {
    if (InventoryMailStep::ValidContext(context)) m_iTradePasswordState[context] = state;
}

void InventoryDialog_cl::CheckTradePassword(int context) {
    if (!InventoryMailStep::ValidContext(context)) return;
    ScriptHookJournal::Record("InventoryDialog_cl.CheckTradePassword %d", context);
    if (ScriptHookJournal::Answer("InventoryDialog_cl.CheckTradePassword", 1) != 1) return;
    if (context == InventoryMailStep::kMailContext)
        if (MailWriteDialog_cl* write = FindInGameDialog<MailWriteDialog_cl>()) write->SendMail();
}
