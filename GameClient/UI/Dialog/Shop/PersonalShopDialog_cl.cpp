/*
 * Holds the client's picture of one personal shop and repeats each change to the movie through
 * InvokeRoot. The owner id decides whether SetShopState shows the shop as the player's own, so it
 * has to be set before that call; state 0 wipes it along with the list, title and licence. Entries
 * enter through AddShopItem, either directly or when SetItemPrice prices the pending item, and an
 * entry's place in the list is the index the movie is given for it. OpenWithShopInfo fills in
 * state, owner name, title and licence before it toggles the window open.
 */
#include "UI/Dialog/Shop/PersonalShopDialog_cl.h"

#include <algorithm>

#include "Engine/TextConvert.h"
#include "GameObject/MyPlayer/LocalPlayer.h"
#include "GamePlugin/CDebugLog.h"
#include "Script/ScriptHookJournal.h"
#include "UI/Dialog/Items/InventoryDialog_cl.h"
#include "UI/InGame/InGamePanel_cl.h"
#include "UI/Framework/UIPanelLookup.h"
#include "UI/Framework/UIRegistry.h"

PersonalShopDialog_cl::PersonalShopDialog_cl() = default;

std::span<const UICallbackEntry> PersonalShopDialog_cl::CallbackTable() {
    static constexpr UICallbackEntry kTable[] = {
        UILoadCallback("onLoadPersonalShop"),
    };
    return kTable;
}

// The pending record itself stays in m_Pending; clearing its flag is enough, since SetItemPrice
// tests the flag before reading it.
void PersonalShopDialog_cl::_Reset() {
    m_Entries.clear();
    m_bPending = false;
    m_strTitle.clear();
    m_dwOwnerId = 0;
    m_iLicenceSerial = 0;
    m_LicencePos = STItemPos{};
}

void PersonalShopDialog_cl::SetShopState(int state) {
    m_iState = state;
    if (state == 0) {
        _Reset();
        InvokeRoot("ResetShop");
        return;
    }
    const bool me = LocalPlayer::Exists();
    const bool owner = me && LocalPlayer::GetID() == m_dwOwnerId;
    InvokeRoot("SetShopState", {static_cast<double>(state), owner});
}

void PersonalShopDialog_cl::SetShopName(const std::wstring& title) {
    m_strTitle = title;
    // The limit counts UTF-16 units, not wchar_t elements, so a character outside the basic plane
    // uses up two of the 21.
    if (TextConvert::CutToUtf16Units(m_strTitle, kTitleUnits))
        CDebugLog::ShowLog(1, "PersonalShopDialog_cl::SetShopName>> title of %zu characters cut to %zu",
                           TextConvert::Utf16Length(title), kTitleUnits);
    InvokeRoot("SetShopName", {m_strTitle.c_str()});
}

void PersonalShopDialog_cl::SetItemPrice(int invenType, int slot, std::int64_t price, bool unlock) {
    auto listed = std::find_if(m_Entries.begin(), m_Entries.end(), [&](const ShopEntry& e) {
        // The stored slot is read back as signed: a slot of -1 is kept as 65535 by the cast
        // further down, and this cast turns it into -1 again so that it still matches.
        return e.pos.invenType == invenType && static_cast<std::int16_t>(e.pos.slotPos) == slot;
    });
    if (listed != m_Entries.end()) {
        const int index = static_cast<int>(listed - m_Entries.begin());
        if (price != 0) {
            listed->price = price;
            InvokeRoot("SetItemPrice", {static_cast<double>(index), static_cast<double>(price)});
            return;
        }
        // Copied before the erase, which invalidates the iterator and moves later entries down:
        // with three listed, removing index 1 makes the old index 2 the new index 1.
        const STItemPos pos = listed->pos;
        m_Entries.erase(listed);
        InvokeRoot("RemoveShopItem", {static_cast<double>(index)});
        if (unlock) {
            InGamePanel_cl* panel = GetInGamePanel();
            if (auto* inventory = panel ? panel->GetDialogAs<InventoryDialog_cl>(InventoryDialog_cl::kWindowIndex)
                                        : nullptr)
                inventory->SetSlotLock(pos.invenType, static_cast<std::int16_t>(pos.slotPos), false);
        }
        return;
    }
    // Price 0 means removal, so for an unlisted position there is nothing to do.
    if (price == 0 || !m_bPending) return;
    ShopEntry entry = m_Pending;
    entry.pos = STItemPos{static_cast<std::uint8_t>(invenType), static_cast<std::uint16_t>(slot)};
    entry.price = price;
    // With a full list the pending item stays pending, so a later price can still list it once a
    // place is free.
    if (AddShopItem(entry, true)) m_bPending = false;
}

const PersonalShopDialog_cl::ShopEntry* PersonalShopDialog_cl::FindShopItem(std::int64_t serial) const {
    for (const ShopEntry& entry : m_Entries)
        if (entry.item.serial == serial) return &entry;
    return nullptr;
}

bool PersonalShopDialog_cl::AddShopItem(const ShopEntry& entry, bool ownerSide) {
    if (static_cast<int>(m_Entries.size()) >= kMaxEntries) {
        CDebugLog::ShowLog(2, "PersonalShopDialog_cl::AddShopItem>> %d items listed already", kMaxEntries);
        return false;
    }
    m_Entries.push_back(entry);
    InvokeRoot("AddShopItem", {static_cast<double>(m_Entries.size() - 1), static_cast<double>(entry.item.itemId),
                               static_cast<double>(entry.price), ownerSide});
    return true;
}

void PersonalShopDialog_cl::OpenWithShopInfo(int state, int index, const std::wstring& ownerName,
                                             const std::string& title, int licenceBag, int licencePosition,
                                             std::int64_t licenceSerial) {
    m_iLicenceSerial = licenceSerial;
    // The defaults of -1 become bag 0, position 0, so the position alone does not tell whether a
    // licence was given.
    m_LicencePos = STItemPos{static_cast<std::uint8_t>(licenceBag < 0 ? 0 : licenceBag),
                             static_cast<std::uint16_t>(licencePosition < 0 ? 0 : licencePosition)};
    m_iState = state;
    m_strOwnerName = ownerName;
    SetShopName(TextConvert::Utf8ToWide(title));
    InvokeRoot("OpenWithShopInfo", {static_cast<double>(state), static_cast<double>(index), ownerName.c_str()});
    // The toggle would close a window that is already open.
    if (!IsOpen()) (void)DialogToggle(nullptr);
}

void PersonalShopDialog_cl::RequestShopStart(int start) {
    if (start != 0) {
        InGamePanel_cl* panel = GetInGamePanel();
        auto* inventory = panel ? panel->GetDialogAs<InventoryDialog_cl>(InventoryDialog_cl::kWindowIndex) : nullptr;
        // An unsettled password ends the call here; the start is then carried out by a second call
        // with 0, which skips this block.
        if (inventory && inventory->GetTradePasswordState(true) != InventoryDialog_cl::kPasswordSettled) {
            (void)inventory->CheckTradePassword(InventoryDialog_cl::eTradePassword_ShopStart);
            return;
        }
    }
    ScriptHookJournal::Record("PersonalShopDialog_cl.RequestShopStart 0");
}
