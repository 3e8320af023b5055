// The other player's information window: the equipment, costume and
// appearance slot arrays, the covered parts, the socket and brooch maps,
// the limit effects, the brooch sockets with their set effects and the item
// tooltips of the slots.
#include "Manager/CMyBroachManager.h"
#include <cstdint>
#include "Table/Rows/TB_ITEM_CLASSIFY.h"
#include "Table/Rows/ItemRules.h"
#include "Table/CTableManager.h"
#include "Table/Rows/TB_BROACH_SET.h"
#include "Table/Rows/TB_ITEM.h"
#include "Table/Rows/TB_ITEM_SCRIPT.h"
#include "UI/Dialog/Character/AnotherInfoDialog_cl.h"
#include "UI/Dialog/Items/EquipMovieSlot.h"
#include "UI/Dialog/Items/EquipmentDialog_cl.h"
#include "UI/InGame/InGamePanel_cl.h"
#include "UI/Framework/ToolTip_cl.h"
#include "UI/Framework/UIPanelLookup.h"
#include "UI/Framework/UIText.h"
#include "UiMovie/VScaleformValue.h"

namespace AnotherInfoSlots {

namespace S = EquipMovieSlot;
// These are the bag numbers of the item records (invenType), not indices into m_Slots; ArrayOfBag
// and GetSlotArray translate between the two.
constexpr int kEquipmentBag = 1;
constexpr int kCostumeBag = 0;
constexpr int kAppearanceBag = 3;
constexpr int kUsedArrays[] = {S::kEquipmentList, S::kCostumeList, S::kAppearanceList};
constexpr int kPartCodes = 5;
constexpr int kLimitBits = 10;
constexpr int kFirstLimitSlot = 10;
constexpr int kLimitOpen = 0;
// The values sent to the movie's SetLimitEffect for a clear bit and, above, a set one.
constexpr int kLimitLocked = 7;
constexpr std::uint32_t kDefaultSetText = 18913;
// The costume positions that carry brooch sockets, with the first brooch
// index of their socket (socket 1 at 0, 2 at 3, 3 at 6, 4 at 9, 5 at 12).
struct SocketPosition {
    int position;
    int firstBrooch;
};
constexpr SocketPosition kSocketPositions[] = {{1, 0}, {6, 3}, {11, 6}, {4, 9}, {9, 12}};
constexpr int kNoSockets = -1;

// Position 11 gives 6, so its three brooches are 6, 7 and 8. Position 2 is not in the table and
// gives kNoSockets.
int FirstBrooch(int position) {
    for (const SocketPosition& p : kSocketPositions)
        if (p.position == position) return p.firstBrooch;
    return kNoSockets;
}

// Any bag other than costume and appearance falls back to the equipment array, whereas
// GetSlotArray returns null for an unknown bag.
int ArrayOfBag(int bag) {
    if (bag == kCostumeBag) return S::kCostumeList;
    if (bag == kAppearanceBag) return S::kAppearanceList;
    return S::kEquipmentList;
}

// tb_item_script: the five part codes an item covers besides its own.
inline std::uint8_t PartCode(const TB_ITEM_SCRIPT& r, int i) {
    // Part code 0 means "covers nothing"; an index outside 0..4 gives the same answer.
    const std::uint8_t codes[kPartCodes] = {r.coveredParts[0], r.coveredParts[1], r.coveredParts[2], r.coveredParts[3], r.coveredParts[4]};
    return i >= 0 && i < kPartCodes ? codes[i] : 0;
}

// Accepts a null record, so items without brooch data need no separate branch in the callers.
const TB_ITEM* BroochRow(const STItemBroachInfo* record, int index) {
    return record ? CMyBroachManager::FindSlotItem(*record, index) : nullptr;
}

}  // namespace AnotherInfoSlots

// ---- The arrays and the maps -------------------------------------------------------

void AnotherInfoDialog_cl::_ResetSlots() {
    // Filled widgets are cleared and hidden before assign replaces them, so nothing of the
    // previous player stays on screen.
    for (int index : AnotherInfoSlots::kUsedArrays) {
        SlotArray& array = m_Slots[static_cast<std::size_t>(index)];
        for (VUserInterfaceItem& widget : array)
            if (!widget.IsSlotEmpty()) {
                widget.Clear();
                widget.Show(false, 0, 0);
            }
        // Gives each used array its fixed length. _PlaceItems checks positions against this
        // length, so on an array that was never sized it would skip every item.
        array.assign(static_cast<std::size_t>(kArraySizes[index]), VUserInterfaceItem());
    }
    // Pointers handed out by FindItemSockets and FindItemBrooches point into these maps and are
    // invalid from here on.
    m_Sockets.clear();
    m_Brooches.clear();
}

const AnotherInfoDialog_cl::SlotArray* AnotherInfoDialog_cl::GetSlotArray(int bag) const {
    namespace A = AnotherInfoSlots;
    switch (bag) {
        case A::kCostumeBag: return &m_Slots[EquipMovieSlot::kCostumeList];
        case A::kEquipmentBag: return &m_Slots[EquipMovieSlot::kEquipmentList];
        case A::kAppearanceBag: return &m_Slots[EquipMovieSlot::kAppearanceList];
        default: return nullptr;
    }
}

// Returns null for an item without socket data. The pointer refers to the map's own entry, so it
// must not be kept past a reset.
const AnotherInfoDialog_cl::ItemSockets* AnotherInfoDialog_cl::FindItemSockets(std::int64_t serial) const {
    const auto it = m_Sockets.find(serial);
    return it != m_Sockets.end() ? &it->second : nullptr;
}

const STItemBroachInfo* AnotherInfoDialog_cl::FindItemBrooches(std::int64_t serial) const {
    const auto it = m_Brooches.find(serial);
    return it != m_Brooches.end() ? &it->second : nullptr;
}

// ---- Placing the items -------------------------------------------------------------

void AnotherInfoDialog_cl::_PlaceItems() {
    namespace A = AnotherInfoSlots;
    InGamePanel_cl* panel = GetInGamePanel();
    // Without the equipment dialog the items are still placed, but the parts they cover are not
    // filled in.
    const bool hasEquipment = panel && panel->GetDialogAs<EquipmentDialog_cl>(EquipmentDialog_cl::kWindowIndex);
    for (const STItemSlotInfo& entry : m_Record.items.items) {
        const int bag = entry.pos.invenType;
        const int array = A::ArrayOfBag(bag);
        SlotArray& slots = m_Slots[static_cast<std::size_t>(array)];
        // The cast to a signed 16-bit value turns a stored 0xFFFF into -1, which the range check
        // below then skips.
        const int position = static_cast<std::int16_t>(entry.pos.slotPos);
        if (position < 0 || position >= static_cast<int>(slots.size())) continue;
        int movieSlot = -1;
        GetEquipSlotPosition(array, position, movieSlot);
        VUserInterfaceItem& widget = slots[static_cast<std::size_t>(position)];
        // An item the widget refuses is skipped entirely, including the parts it would cover.
        if (!widget.Init(kWindowIndex, movieSlot, position, entry.item, bag, false)) continue;
        widget.SetDyeId(entry.item.dyeId);
        const TB_ITEM_SCRIPT* script = widget.GetScriptRow();
        if (!script || !hasEquipment) continue;
        for (int i = 0; i < A::kPartCodes; ++i) {
            const int code = A::PartCode(*script, i);
            if (code == 0) continue;
            const int covered = EquipmentDialog_cl::GetCostumeIndexByPart(code, bag == A::kAppearanceBag);
            if (covered < 0 || covered >= static_cast<int>(slots.size())) continue;
            int coveredSlot = -1;
            GetEquipSlotPosition(bag == A::kAppearanceBag ? EquipMovieSlot::kAppearanceList : EquipMovieSlot::kCostumeList,
                              covered, coveredSlot);
            VUserInterfaceItem& part = slots[static_cast<std::size_t>(covered)];
            if (!part.Init(kWindowIndex, coveredSlot, position, entry.item, bag, false)) continue;
            part.SetDyeId(entry.item.dyeId);
            // The covered widget holds a second copy of the covering item's data. Marked as not
            // shown, it is passed over by BuildPreviewEquipment, so the same item is not put on
            // the model twice.
            part.SetShown(0);
            part.SetLimitState(kCoveredLimitState);
            part.Show(true, i + 1, 0);
        }
    }
    for (const STItemSocketInfo& socket : m_Record.sockets.sockets) {
        // Records with the empty serial belong to no item; without this check they would all
        // collect under one map entry.
        if (socket.serial == CMySocketManager::kEmptySerial) continue;
        // Indexing creates the entry at the first socket of an item, and further records with the
        // same serial add to that same entry.
        CMySocketManager::SetSocket(&m_Sockets[socket.serial], &socket);
    }
    // One record per serial is kept; a later record with the same serial replaces the earlier one.
    for (const STItemBroachInfo& record : m_Record.broaches.broaches) m_Brooches[record.serial] = record;
    // Runs over all used arrays, so positions that received nothing are explicitly hidden as well.
    for (int index : A::kUsedArrays)
        for (VUserInterfaceItem& widget : m_Slots[static_cast<std::size_t>(index)])
            widget.Show(!widget.IsSlotEmpty(), 0, 0);
}

void AnotherInfoDialog_cl::SetLimitEffects(std::uint32_t flags) {
    namespace A = AnotherInfoSlots;
    VSmartPtr<VScaleformValue> icons = GetIconManagerValue();
    if (!icons) return;
    // Bit 0 drives slot 10 and bit 9 slot 19; higher bits are ignored. Flags of 0x5 open slots 10
    // and 12 and lock the other eight. Every slot is sent each time, so a state from an earlier
    // call cannot linger.
    for (int bit = 0; bit < A::kLimitBits; ++bit)
        icons->Invoke("SetLimitEffect",
                      {static_cast<double>(kWindowIndex), static_cast<double>(A::kFirstLimitSlot + bit),
                       static_cast<double>(((flags >> bit) & 1u) ? A::kLimitOpen : A::kLimitLocked)});
}

// ---- Brooches ----------------------------------------------------------------------

int AnotherInfoDialog_cl::GetBroochGrade(const VUserInterfaceItem& widget, const STItemBroachInfo* record, int index) {
    // The state text holds one character per brooch index, and only '1' counts as filled. An index
    // past its end gives 0 like an unfilled one. With "00001", index 4 is filled and index 3 is
    // not.
    const std::string_view flags = widget.GetItemData().GetBroachState();
    if (index < 0 || static_cast<std::size_t>(index) >= flags.size() || flags[static_cast<std::size_t>(index)] != '1')
        return 0;
    const TB_ITEM* row = AnotherInfoSlots::BroochRow(record, index);
    // A filled place whose brooch row cannot be found still counts as grade 1, which keeps it
    // distinct from the 0 of an unfilled place.
    return row ? row->grade : 1;
}

void AnotherInfoDialog_cl::SetBroochInfo() {
    // Only the costume array decides whether the set effect button shows. The appearance call is
    // made for its slots alone, and its result is dropped.
    bool setActive = SetBroochSlots(EquipMovieSlot::kCostumeList);
    SetBroochSlots(EquipMovieSlot::kAppearanceList);
    InvokeRoot("SetVisibleSetEffectBtn", {setActive});
}

bool AnotherInfoDialog_cl::SetBroochSlots(int array) {
    namespace A = AnotherInfoSlots;
    VSmartPtr<VScaleformValue> root = GetRootValue();
    if (!root) return false;
    // Stays empty for the appearance array, and for costumes when the UI text is missing, so no
    // empty font tag is sent.
    std::wstring defaultText;
    if (array == EquipMovieSlot::kCostumeList)
        if (const std::wstring text = GetUITextW(A::kDefaultSetText); !text.empty())
            defaultText = L"<font color='#BDBDBD'>" + text + L"</font>";
    bool setActive = false;
    const SlotArray& slots = m_Slots[static_cast<std::size_t>(array)];
    for (int position = 0; position < static_cast<int>(slots.size()); ++position) {
        int movieSlot = -1;
        GetEquipSlotPosition(array, position, movieSlot);
        const VUserInterfaceItem& widget = slots[static_cast<std::size_t>(position)];
        const int b = A::FirstBrooch(position);
        // Zeros are sent rather than skipping the slot, which would leave the brooches of the
        // previously shown player in the movie. An empty slot gets the default text, an item at a
        // position without sockets gets none.
        if (widget.IsSlotEmpty() || b == A::kNoSockets) {
            root->Invoke("SetBroochSlot", {static_cast<double>(movieSlot), 0.0, 0.0, 0.0, 0.0, L"", 0.0, 0.0, 0.0});
            SetBroochSetEffectText(movieSlot, widget.IsSlotEmpty() ? defaultText : std::wstring());
            continue;
        }
        const STItemBroachInfo* record = FindItemBrooches(widget.GetItemData().serial);
        const int g1 = GetBroochGrade(widget, record, b);
        const int g2 = GetBroochGrade(widget, record, b + 1);
        const int g3 = GetBroochGrade(widget, record, b + 2);
        // The key is formed from the record beginning at the position's first brooch index;
        // without a record it is 0, which names no set.
        const std::uint32_t key = record ? CMyBroachManager::GetBroochSetKey(*record, b) : 0;
        // Set keys are 16-bit: a larger key (set group 6 and up) names no
        // set rather than the set it would wrap onto.
        const TB_BROACH_SET* set =
            key != 0 && key <= 0xFFFF ? CTableManager::FindBroachSet(static_cast<std::uint16_t>(key)) : nullptr;
        // The level is the first brooch's grade less one: grade 3 gives level 2, and grade 1 gives
        // level 0, which does not switch the set effect button on.
        const int level = set ? g1 - 1 : 0;
        if (array == EquipMovieSlot::kCostumeList && level != 0) setActive = true;
        const std::wstring icon = set ? set->iconName + L".png" : std::wstring();
        double groups[3] = {};
        // A place without a brooch row keeps the initial 0.
        for (int i = 0; i < 3; ++i)
            if (const TB_ITEM* row = A::BroochRow(record, b + i)) groups[i] = row->useValue;
        root->Invoke("SetBroochSlot", {static_cast<double>(movieSlot), static_cast<double>(g1), static_cast<double>(g2),
                                       static_cast<double>(g3), static_cast<double>(level), icon, groups[0], groups[1],
                                       groups[2]});
        std::wstring effect = set ? GetUITextW(set->effectTextId) : std::wstring();
        // Covers both the missing set and a set whose text is empty.
        if (effect.empty()) effect = defaultText;
        SetBroochSetEffectText(movieSlot, effect);
    }
    return setActive;
}

void AnotherInfoDialog_cl::SetBroochSetEffectText(int movieSlot, const std::wstring& text) {
    InvokeRoot("SetBroochSetEffectText", {static_cast<double>(movieSlot), text});
}

// ---- Item tooltips -----------------------------------------------------------------

bool AnotherInfoDialog_cl::OnOverSlot(int slot) {
    // Set before the slot is even resolved, so the hover state also holds over empty or unknown
    // slots until OnOutSlot clears it.
    m_dwState |= eDialogState_SlotHover;
    int array = 0, position = 0;
    if (!EquipmentDialog_cl::PositionToSlot(slot, array, position)) return false;
    const SlotArray& slots = m_Slots[static_cast<std::size_t>(array)];
    if (position < 0 || position >= static_cast<int>(slots.size())) return false;
    const VUserInterfaceItem& widget = slots[static_cast<std::size_t>(position)];
    // Moving onto an empty slot also takes down a tooltip left from the slot before.
    if (widget.IsSlotEmpty()) {
        RemoveShownTooltip();
        return false;
    }
    if (!m_pToolTip) return false;
    m_pToolTip->RemoveTooltip(false);
    const std::int64_t serial = widget.GetItemData().serial;
    // Sockets are looked up only for equipment and brooches only for costume and appearance items,
    // so at least one of the two pointers passed to the tooltip is null.
    const ItemSockets* sockets = array == EquipMovieSlot::kEquipmentList ? FindItemSockets(serial) : nullptr;
    const STItemBroachInfo* brooches = array != EquipMovieSlot::kEquipmentList ? FindItemBrooches(serial) : nullptr;
    // Has to be set before the tooltip is filled. It stays on until OnOutSlot switches it off
    // again, so that tooltips elsewhere are not treated as another player's.
    m_pToolTip->SetOtherCharacter(true);
    const VUserInterfaceItem copy = widget;
    m_pToolTip->ShowItemTooltip(copy, sockets, brooches);
    // Set only once a tooltip has really been put up; the earlier returns leave it alone.
    m_dwState |= eDialogState_ToolTipShown;
    return true;
}

bool AnotherInfoDialog_cl::OnOutSlot(int slot) {
    // The cleanup comes before the slot is resolved, so leaving an unknown slot still resets the
    // tooltip mode and the hover state.
    if (m_pToolTip) m_pToolTip->SetOtherCharacter(false);
    m_dwState &= ~static_cast<unsigned>(eDialogState_SlotHover);
    RemoveShownTooltip();
    int array = 0, position = 0;
    if (!EquipmentDialog_cl::PositionToSlot(slot, array, position)) return false;
    const SlotArray& slots = m_Slots[static_cast<std::size_t>(array)];
    // Reports whether the slot just left holds an item; the cleanup above does not depend on it.
    return position >= 0 && position < static_cast<int>(slots.size()) &&
           !slots[static_cast<std::size_t>(position)].IsSlotEmpty();
}
