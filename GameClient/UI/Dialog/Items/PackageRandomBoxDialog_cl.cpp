/*
 * Remembers the box it was opened on and turns the player's choices into one select request. Open
 * has to come before SendSelect, because the request takes its bag and slot from the remembered
 * record.
 */
#include "UI/Dialog/Items/PackageRandomBoxDialog_cl.h"

#include "Network/CPacketParser.h"
#include "Network/CQMSocket.h"
#include "Network/Records/InventoryRecords.h"
#include "UI/Dialog/Quest/RewardPopupDialog_cl.h"
#include "UI/InGamePanel_cl.h"
#include "UI/UIPanelLookup.h"
#include "UI/UIRegistry.h"

QM_REGISTER_INGAME_UI(PackageRandomBoxDialog_cl);

std::span<const UICallbackEntry> PackageRandomBoxDialog_cl::CallbackTable() {
    static constexpr UICallbackEntry kTable[] = {
        UILoadCallback("onLoadPackageBox"),
    };
    return kTable;
}

void PackageRandomBoxDialog_cl::Open(void* openData) {
    InGameWindow_cl::Open(openData);
    // Opening without data puts a default slot in place of an earlier box, so the old one is not
    // sent by mistake.
    m_BoxSlot = openData ? *static_cast<const InventoryDialog_cl::SlotRef*>(openData) : InventoryDialog_cl::SlotRef{};
}

void PackageRandomBoxDialog_cl::SendSelect(const std::vector<std::uint8_t>& choices) {
    if (m_BoxSlot.itemId <= 0) return;
    if (RewardPopupDialog_cl* popup = FindInGameDialog<RewardPopupDialog_cl>()) popup->SetReopenBoxItemID(m_BoxSlot.itemId);
    STItemUseSelectInfo select;
    select.pos.invenType = m_BoxSlot.inventoryKind;
    select.pos.slotPos = m_BoxSlot.slot;
    select.choices = choices;
    CPacketParser::GetInstance().GetSocket().send_eSUB_CMD_ITEM_USE_SELECT(select);
    // Toggle would open a closed window, hence the IsOpen test.
    if (InGamePanel_cl* panel = GetInGamePanel(); panel && IsOpen()) panel->Toggle(kWindowIndex, nullptr);
}
