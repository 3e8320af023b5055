/*
 * Applies item changes to the worn-equipment records and passes the results on to the window's
 * movie. Moves and removals change a record at once but only note the slot, so a batch runs
 * BeginItemChange, the changes, then EndItemChange, which redraws the noted slots; a plain record
 * update redraws by itself. Appearance changes reach the catalogue before the movie hears of them.
 * Part codes and movie slot numbers are turned into a list and a slot by fixed ranges and tables.
 * Opening the window, or a tab report from the movie, also refreshes the status window when there
 * is one.
 */
#include "UI/Dialog/EquipmentDialog_cl.h"

#include <algorithm>

#include "UI/Dialog/EquipMovieSlot.h"
#include "UI/Dialog/StatusDialog_cl.h"
#include "UI/UICallback.h"
#include "UI/UIPanelLookup.h"
#include "UI/UIRegistry.h"
#include "UiMovie/VScaleformValue.h"

QM_REGISTER_INGAME_UI(EquipmentDialog_cl);

std::span<const UICallbackEntry> EquipmentDialog_cl::CallbackTable() {
    // Static storage keeps the entries alive behind the returned span.
    static constexpr UICallbackEntry kTable[] = {
        UILoadCallback("onLoadEquip"),
        UICallback<&EquipmentDialog_cl::OnEquipChangeTab>("EquipChangeTab", "n"),
        UICallback<&EquipmentDialog_cl::OnVisibleAdditionalStatus>("onVisibleAdditionalStatus", "b"),
    };
    return kTable;
}

void EquipmentDialog_cl::SetBroochSetEffectDropdownMenu() {
    // Counts requests, so it rises even when the movie value is unbound and the call is skipped.
    ++m_iBroochMenuRefreshes;
    InvokeMovieValue(kValueName, "SetBroochSetEffectDropdownMenu");
}

// Notes a slot once, however often it changes in a batch. The low byte is taken before the search,
// so slots 5 and 261 (0x105) of one type are the same entry and cost one redraw.
void EquipmentDialog_cl::_NoteChange(int type, int slot) {
    const std::pair<int, int> change(type, PartSlot(slot));
    if (std::find(m_PendingChanges.begin(), m_PendingChanges.end(), change) == m_PendingChanges.end())
        m_PendingChanges.push_back(change);
}

// Changes noted since the last EndItemChange are dropped without a redraw; their records stay
// changed.
void EquipmentDialog_cl::BeginItemChange() { m_PendingChanges.clear(); }

void EquipmentDialog_cl::EndItemChange() {
    ++m_iEndItemChanges;
    // The slots are redrawn before the movie is told to refresh; that call goes out even when
    // nothing was noted.
    for (const auto& [type, slot] : m_PendingChanges) _RedrawSlot(type, slot);
    m_PendingChanges.clear();
    InvokeMovieValue(kValueName, "RefreshEquipChange");
}

void EquipmentDialog_cl::ApplyItemMove(int sourceType, int sourceSlot, std::uint32_t leftItemId, int targetType,
                                       int targetSlot, std::uint32_t movedItemId, STItemInfo& moved) {
    // An unknown source slot ends the move here, with no record changed and nothing noted.
    // Otherwise only the source is noted; a target slot is noted by ApplyItemMoveToSlot.
    if (!FindEquipSlot(sourceType, sourceSlot)) return;
    Base::ApplyItemMove(sourceType, PartSlot(sourceSlot), leftItemId, targetType, targetSlot, movedItemId, moved);
    _NoteChange(sourceType, sourceSlot);
}

void EquipmentDialog_cl::ApplyItemMoveToSlot(int targetType, int targetSlot, const STItemInfo& moved) {
    if (!FindEquipSlot(targetType, targetSlot)) return;
    Base::ApplyItemMoveToSlot(targetType, PartSlot(targetSlot), moved);
    _NoteChange(targetType, targetSlot);
}

bool EquipmentDialog_cl::RemoveSlotItem(int type, int slot) {
    // A failed clear leaves the pending list as it was, so the caller's false also means no redraw
    // will follow.
    if (!Base::ClearSlot(type, PartSlot(slot))) return false;
    _NoteChange(type, slot);
    return true;
}

bool EquipmentDialog_cl::UpdateSlotItem(int type, int slot, const STItemInfo& item) {
    STItemInfo* target = FindEquipSlot(type, slot);
    if (!target) return false;
    *target = item;
    // Drawn at once instead of noted, so an update needs no BeginItemChange and EndItemChange
    // around it.
    _RedrawSlot(type, PartSlot(slot));
    return true;
}

void EquipmentDialog_cl::SetEquipSelectTab(int tab) {
    // The status window is not refreshed here; that happens when the movie reports a tab change or
    // the window is next opened.
    m_iEquipTab = tab;
    InvokeMovieValue(kValueName, "setEquipSelectTab", {static_cast<double>(tab)});
}

void EquipmentDialog_cl::ClearCostumeViewMark() { InvokeMovieValue(kValueName, "ClearCostumeViewMark"); }

void EquipmentDialog_cl::SetEqualizerName() { InvokeMovieValue(kValueName, "SetEqualizerName"); }

void EquipmentDialog_cl::RefreshSlotModes() { InvokeMovieValue(kValueName, "RefreshSlotModes"); }

void EquipmentDialog_cl::PlayRepairAni(int type, int slot) {
    if (!FindEquipSlot(type, slot)) return;
    InvokeMovieValue(kValueName, "SetRepairAni", {static_cast<double>(type), static_cast<double>(PartSlot(slot))});
}

void EquipmentDialog_cl::SetSlotOpenMask(std::uint32_t mask) {
    // Stored before the icon manager is looked up, so the getter answers the new mask even when no
    // effect could be sent.
    m_uSlotOpenMask = mask;
    VSmartPtr<VScaleformValue> icons = GetIconManagerValue();
    if (!icons) return;
    for (int bit = 0; bit < kMaskedSlots; ++bit) {
        // Mask 0x5 opens slots 10 and 12 and locks the other eight; bits above 9 are kept in the
        // stored mask but affect no slot.
        const bool open = (mask >> bit) & 1u;
        icons->Invoke("SetLimitEffect", {static_cast<double>(kWindowIndex), static_cast<double>(kFirstMaskedSlot + bit),
                                         static_cast<double>(open ? 0 : kLockedEffect)});
    }
}

void EquipmentDialog_cl::OnAppearanceUpdate(std::uint16_t appearanceId, std::int64_t value) {
    m_Catalog.UpdateAppearance(appearanceId, value);
    InvokeRoot("OnAppearanceUpdate", {static_cast<double>(appearanceId)});
}

void EquipmentDialog_cl::OnAppearanceLoad(std::span<const CashShopAppearance> list) {
    m_Catalog.LoadAppearances(list);
    for (int view = 0; view < 2; ++view) InvokeRoot("OnAppearanceLoad", {view});
}

void EquipmentDialog_cl::SetSelectFashionItem(const FashionChange& change) {
    m_SelectedFashion = change;
    InvokeRoot("SetSelectFashionItem",
               {change.hairStyle, change.hairColour, change.eyeTexture, change.skinColour, change.face});
}

// ===== brooches block =====

void EquipmentDialog_cl::RefreshBrooches() {
    ++m_iBroochRefreshes;
    InvokeMovieValue(kValueName, "RefreshBrooches");
}

// ===== cash shop purchases block =====
void EquipmentDialog_cl::AddBoughtAppearances(const std::vector<STSerialValue>& appearances) {
    // The entry's value is passed as the appearance id and its serial as the value the catalogue
    // takes.
    for (const STSerialValue& appearance : appearances) OnAppearanceUpdate(appearance.value, appearance.serial);
}

// ===== equipped item by part block =====
namespace EquipPartTable {
constexpr int kGearContainer = 1, kCostumeContainer = 0, kSecondCostumeContainer = 3;
// Fourteen costume parts fill slots 0 to 13 in order, so a slot is the part code less 11.
constexpr int kFirstCostumePart = 11, kLastCostumePart = 24;
}  // namespace EquipPartTable

bool EquipmentDialog_cl::_FindPartPlace(int partCode, bool secondMap, PartPlace& place) {
    namespace T = EquipPartTable;
    // Reset first, so a caller's reused place never keeps an old second slot.
    place = PartPlace{};
    if (partCode >= T::kFirstCostumePart && partCode <= T::kLastCostumePart) {
        place.container = secondMap ? T::kSecondCostumeContainer : T::kCostumeContainer;
        place.slots[0] = partCode - T::kFirstCostumePart;
        return true;
    }
    // The second map knows costume parts only; any other code fails with the place still empty.
    if (secondMap) return false;
    place.container = T::kGearContainer;
    if (partCode >= 101 && partCode <= 109) {
        // Codes 101 to 109 become gear slots 10 to 18; 105 gives 105 - 101 + 10 = 14.
        place.slots[0] = partCode - 101 + 10;
        return true;
    }
    switch (partCode) {
        case 1: place.slots[0] = 0; return true;
        case 2: place.slots[0] = 1; return true;
        case 131: place.slots[0] = 2; return true;
        case 111: place.slots[0] = 3; return true;
        case 141: place.slots[0] = 4, place.slots[1] = 5; return true;
        case 151: place.slots[0] = 6; return true;
        case 161: place.slots[0] = 7; return true;
        case 171: place.slots[0] = 8; return true;
        case 181: place.slots[0] = 9; return true;
        // The gear container was already set above, so it is cleared again before failing.
        default: place = PartPlace{}; return false;
    }
}

const STItemInfo* EquipmentDialog_cl::FindItemSlot(int partCode, bool secondMap) const {
    PartPlace place;
    if (!_FindPartPlace(partCode, secondMap, place)) return nullptr;
    // Part 141 tries gear slot 4 and then 5, so an item in 5 is found while 4 is empty; with both
    // filled, 4 wins.
    for (int slot : place.slots) {
        if (slot < 0) continue;
        const STItemInfo* item = FindEquipSlot(place.container, slot);
        if (item && !ItemBag::IsEmpty(*item)) return item;
    }
    return nullptr;
}

int EquipmentDialog_cl::FindPartSlot(int partCode, bool secondMap) {
    PartPlace place;
    // A gear part is refused like an unknown code, since its slot number would be mistaken for a
    // costume position. Code 24 gives 13 on either map.
    if (!_FindPartPlace(partCode, secondMap, place) || place.container == EquipPartTable::kGearContainer) return -1;
    return place.slots[0];
}

bool EquipmentDialog_cl::GetSlotFromMovieSlot(int movieSlot, int& list, int& position) {
    namespace S = EquipMovieSlot;
    if (movieSlot < 0 || movieSlot > S::kLastSlot) return false;
    // Ranges are tested from the highest down, so each branch needs only its lower bound: 36 is
    // position 2 of list 3, and 25 is position 5 of list 2.
    if (movieSlot >= S::kAppearanceFirstSlot) {
        list = S::kAppearanceList;
        position = movieSlot - S::kAppearanceFirstSlot;
    } else if (movieSlot >= S::kCostumeFirstSlot) {
        list = S::kCostumeList;
        position = movieSlot - S::kCostumeFirstSlot;
    } else {
        list = S::kEquipmentList;
        // The first ten movie slots are reordered through the table; 10 to 19 already equal their
        // equipment slot.
        position = movieSlot < 10 ? S::kEquipmentTable[movieSlot] : movieSlot;
    }
    return true;
}
// ===== end of equipped item by part block =====

// ===== status side block =====
void EquipmentDialog_cl::Open(void* openData) {
    Base::Open(openData);
    StatusDialog_cl* status = FindInGameDialog<StatusDialog_cl>();
    if (!status) return;
    // The flag is set only once a status window was found, so an opening without one leaves the
    // profile setup to a later opening.
    if (!m_bStatusSideOpened) {
        m_bStatusSideOpened = true;
        status->SetProfile();
    }
    _RefreshStatusTab();
}

void EquipmentDialog_cl::_RefreshStatusTab() {
    StatusDialog_cl* status = FindInGameDialog<StatusDialog_cl>();
    if (!status) return;
    // Tabs other than these two refresh nothing.
    if (m_iEquipTab == kStatusTab) status->RefreshStatus(false);
    else if (m_iEquipTab == kProfileTab) status->SetMyCharacter();
}

ScaleformListenerResult_t* EquipmentDialog_cl::OnEquipChangeTab(VOnExternalInterfaceCall* call) {
    // Stored first, because the refresh picks the status page from this field.
    m_iEquipTab = UIArgInt(call, 0);
    _RefreshStatusTab();
    return nullptr;
}

ScaleformListenerResult_t* EquipmentDialog_cl::OnVisibleAdditionalStatus(VOnExternalInterfaceCall* call) {
    m_bAdditionalStatus = UIArgBool(call, 0);
    if (m_bAdditionalStatus)
        if (StatusDialog_cl* status = FindInGameDialog<StatusDialog_cl>()) status->SetSubStatus(false);
    return nullptr;
}
// ===== end of status side block =====
