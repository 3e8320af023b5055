/*
 * Runs the costume extraction window: slot 0 holds the main costume and the further slots take the
 * other pieces of its set. Drags and double clicks meet in OnMoveItemIcon, which checks the item
 * and passes it to PlaceItem. The window remembers each placed item by serial in m_aSources, keeps
 * a copy in m_aSlots for display, and disables the bag slot until _ReleaseSource frees it. Cost,
 * info text and result list are worked out anew from the slots after each placement. The
 * extraction button gathers bag places and sends the request once the message boxes are answered.
 */
#include "UI/Dialog/Craft/ExtractionDialog_cl.h"

#include <algorithm>
#include <string>
#include <vector>

#include "GameObject/Npc/CNpc.h"
#include "GamePlugin/CDebugLog.h"
#include "Network/CPacketParser.h"
#include "Network/CQMSocket.h"
#include "Network/Records/ItemRecords.h"
#include "Table/CTableManager.h"
#include "Table/Rows/TB_COSTUME_EXTRACTION.h"
#include "Table/Rows/TB_EQUALIZER_INFO.h"
#include "Table/Rows/TB_GESTURE.h"
#include "Table/Rows/TB_ITEM_COSTUMESET.h"
#include "Table/Rows/TB_ITEM_SCRIPT.h"
#include <cstdint>
#include "Table/Rows/ItemRules.h"
#include "Table/Rows/TB_ITEM.h"
#include "Table/Rows/TB_ITEM_CLASSIFY.h"
#include "Table/Rows/TB_MAZE_INFO.h"
#include "Table/Rows/TB_RANDOM_GET_GROUP.h"
#include "Table/Rows/TB_SOCIAL_ITEM.h"
#include "UI/Dialog/Items/InventoryDialog_cl.h"
#include "UI/Dialog/System/MessageBoxDialog_cl.h"
#include "UI/Framework/ToolTip_cl.h"
#include "UI/Framework/UIManager.h"
#include "UI/Framework/UIPanelLookup.h"
#include "UI/Framework/UIRegistry.h"
#include "UI/Framework/UIText.h"
#include "UI/InGame/InGamePanel_cl.h"
#include "UI/InGame/InGameWindowIndex.h"
#include "UiMovie/ScaleformMovie.h"

QM_REGISTER_INGAME_UI(ExtractionDialog_cl);

std::span<const UICallbackEntry> ExtractionDialog_cl::CallbackTable() {
    static constexpr UICallbackEntry kTable[] = {
        UILoadCallback("onLoadCostumeExtraction"),
        UICallback<&ExtractionDialog_cl::onClickCostumeExtraction>("onClickCostumeExtraction", "*"),
    };
    return kTable;
}

void ExtractionDialog_cl::Create() {
    InGameWindow_cl::Create();
    SetRootValueName("ExtractionDialog");
}

namespace CostumeExtraction {


constexpr std::uint32_t kTitleText = 2150;
constexpr std::uint32_t kButtonTexts[2] = {2162, 2163};
constexpr std::uint32_t kNoSetName = 2166;
constexpr std::uint32_t kCompleteText = 2151;
constexpr std::uint32_t kIncompleteText = 2152;
constexpr int kWrongBagBox = 2169;
constexpr int kNoFitBox = 2156;
constexpr int kConfirmBox = 2153;
constexpr int kIncompleteBox = 2155;
constexpr int kDyedBox = 2157;


// Uses one id for both of the box's text arguments. Without a message box nothing is shown and the
// callback does not run, so an action waiting for an answer does not happen.
void Box(int id, MessageBoxCallback callback = nullptr) {
    if (MessageBoxDialog_cl* box = UIManager::GetInstance().GetMessageBox()) box->ShowMessageBox(id, id, std::move(callback));
}

VScaleformMovieInstance* PanelMovie() { return GetInGamePanel() ? GetInGamePanel()->GetMovieInstance() : nullptr; }

Scaleform::GFx::Value MakeObject() {
    Scaleform::GFx::Value object;
    CreatePanelMovieObject(object, true);
    return object;
}

std::wstring IconPath(const TB_ITEM_SCRIPT& script) { return script.iconName + L".png"; }

}  // namespace CostumeExtraction

// Null when there is no in-game panel or it has no inventory window, so each caller tests the
// result.
InventoryDialog_cl* ExtractionDialog_cl::_Inventory() const {
    InGamePanel_cl* panel = GetInGamePanel();
    return panel ? panel->GetDialogAs<InventoryDialog_cl>(InventoryDialog_cl::kWindowIndex) : nullptr;
}

// The main costume alone chooses the row; costumes in the part slots have no say in cost or
// rewards beyond being counted.
const TB_COSTUME_EXTRACTION* ExtractionDialog_cl::_ExtractionRow() const {
    const TB_ITEM* row = m_aSlots[0].HasItemData() ? m_aSlots[0].GetItemRow() : nullptr;
    return row ? CTableManager::FindCostumeExtraction(row->extractionId) : nullptr;
}

// Serial 0 marks an empty entry in m_aSources, so it never counts as placed.
bool ExtractionDialog_cl::_IsPlaced(std::int64_t serial) const {
    for (std::int64_t s : m_aSources)
        if (s != 0 && s == serial) return true;
    return false;
}

// Undoes a placement on both sides: the bag slot is enabled again and the window's slot emptied.
// The bag slot is searched by serial, so an item that has moved within the bag is still found, and
// one that has left it is simply forgotten. The index is not checked here, so callers must pass 0
// to kSlots - 1.
void ExtractionDialog_cl::_ReleaseSource(int index) {
    std::int64_t& source = m_aSources[static_cast<std::size_t>(index)];
    if (source != 0)
        if (InventoryDialog_cl* inventory = _Inventory())
            if (VUserInterfaceItem* slot = inventory->FindSlotByServerID(source)) slot->SetDisabled(false);
    source = 0;
    VUserInterfaceItem& shown = m_aSlots[static_cast<std::size_t>(index)];
    if (!shown.IsSlotEmpty()) shown.Show(false, 0, 0);
    shown.Clear();
}

void ExtractionDialog_cl::Open(void* openData) {
    InGameWindow_cl::Open(openData);
    InGamePanel_cl* panel = GetInGamePanel();
    // The tooltip link is made on the first opening only; the flag keeps later openings from
    // repeating it.
    if (!(m_dwState & eDialogState_Initialized)) {
        m_dwState |= eDialogState_Initialized;
        if (panel) SetToolTip(panel->GetDialogAs<ToolTip_cl>(InGameWindowIndex::kToolTip));
    }
    InventoryDialog_cl* inventory = _Inventory();
    // Costumes are placed from the bag, so the inventory is opened along with this window. The
    // IsOpen test matters because a toggle would close one that is already open.
    if (inventory && !inventory->IsOpen() && panel) panel->Toggle(InventoryDialog_cl::kWindowIndex, nullptr);
    if (openData) m_Npc.Open(openData);
    // Stays in force while the window is open; Close sets the mode back to 0.
    if (panel) panel->SetItemActionMode(kSlotDisplayMode);
    if (inventory) {
        inventory->ChangeTab(1);
        inventory->RequestSlotRefresh(false);
    }
    ResetPartSlots();
    InitTexts();
    InvokeRoot("SetExtractionCost", {0.0, true});
}

// Locks the part slots that hold nothing. A slot with a source is left alone, so callers that want
// all of them locked must release the sources first. Slot 0 is not touched, as it must accept a
// main costume at any time.
void ExtractionDialog_cl::ResetPartSlots() {
    for (int i = 1; i < kSlots; ++i) {
        VUserInterfaceItem& slot = m_aSlots[static_cast<std::size_t>(i)];
        if (m_aSources[static_cast<std::size_t>(i)] != 0) continue;
        slot.SetSlotPosition(kWindowIndex, i, i);
        slot.Clear();
        slot.SetLimitState(kLockedLimit);
    }
}

void ExtractionDialog_cl::InitTexts() {
    namespace E = CostumeExtraction;
    const std::wstring title = GetUITextW(E::kTitleText);
    const std::wstring first = GetUITextW(E::kButtonTexts[0]);
    const std::wstring second = GetUITextW(E::kButtonTexts[1]);
    InvokeRoot("SetText", {title.c_str(), L"", first.c_str(), second.c_str()});
    const std::wstring noSet = GetUITextW(E::kNoSetName);
    InvokeRoot("SetSetName", {noSet.c_str(), 0.0});
}

bool ExtractionDialog_cl::CanPlaceInSlot(std::uint32_t itemId, int index) const {
    if (index == 0) return true;
    if (index < 0 || index >= kSlots) return false;
    // Without set pieces to fit every slot takes any costume; else a part
    // slot takes only its piece of the main costume's set.
    if (m_PartList.empty()) return true;
    // Part slots start at 1 and m_PartList at 0, so slot 2 takes only m_PartList[1]. A slot beyond
    // the end of the list takes nothing.
    const std::size_t entry = static_cast<std::size_t>(index - 1);
    return entry < m_PartList.size() && m_PartList[entry] == itemId;
}

// Checks a drop and reports a refusal in a box: first that the item comes from the costume bag,
// then that it fits the slot. True means the item was handed to PlaceItem.
bool ExtractionDialog_cl::OnMoveItemIcon(VUserInterfaceItem* dragged, int targetSlot) {
    namespace E = CostumeExtraction;
    if (!dragged || !_Inventory() || targetSlot < 0 || targetSlot >= kSlots) return false;
    if (dragged->GetContainerKind() != kCostumeBag) {
        E::Box(E::kWrongBagBox);
        return false;
    }
    // An item already placed may be dropped again on its own slot, where PlaceItem releases and
    // sets it anew, but not on a second slot.
    const bool replacesItself = m_aSources[static_cast<std::size_t>(targetSlot)] == dragged->GetItemData().serial;
    if (!CanPlaceInSlot(dragged->GetItemId(), targetSlot) || (_IsPlaced(dragged->GetItemData().serial) && !replacesItself)) {
        E::Box(E::kNoFitBox);
        return false;
    }
    PlaceItem(*dragged, targetSlot);
    return true;
}

// Picks the slot for the user: the main slot while it is empty, then the first free part slot
// whose listed piece has this item id. The chosen slot still goes through the checks of
// OnMoveItemIcon.
void ExtractionDialog_cl::PlaceByDoubleClick(const VUserInterfaceItem& slot) {
    namespace E = CostumeExtraction;
    // OnMoveItemIcon takes a pointer to a changeable item, so it gets a copy of the const slot.
    VUserInterfaceItem copy = slot;
    if (m_aSources[0] == 0) {
        (void)OnMoveItemIcon(&copy, 0);
        return;
    }
    if (!m_pSet || IsSetComplete()) {
        E::Box(E::kNoFitBox);
        return;
    }
    for (std::size_t i = 0; i < m_PartList.size() && i + 1 < kSlots; ++i)
        if (m_PartList[i] == slot.GetItemId() && m_aSources[i + 1] == 0) {
            (void)OnMoveItemIcon(&copy, static_cast<int>(i + 1));
            return;
        }
    E::Box(E::kNoFitBox);
}

// Puts the item into the slot and, for slot 0, rebuilds everything that depends on the set. The
// caller has already checked that the item fits; an item without its table rows is ignored without
// a box.
void ExtractionDialog_cl::PlaceItem(const VUserInterfaceItem& source, int index) {
    namespace E = CostumeExtraction;
    InventoryDialog_cl* inventory = _Inventory();
    const TB_ITEM* row = source.GetItemRow();
    if (!row || !source.GetScriptRow() || index < 0 || index >= kSlots || !inventory) return;
    // Only the main costume needs an extraction row, since _ExtractionRow reads slot 0 alone.
    if (!CTableManager::FindCostumeExtraction(row->extractionId) && index == 0) return;
    // Frees the former item before its serial is overwritten; afterwards nothing would know which
    // bag slot to enable again.
    _ReleaseSource(index);
    const std::int64_t serial = source.GetItemData().serial;
    m_aSources[static_cast<std::size_t>(index)] = serial;
    VUserInterfaceItem& shown = m_aSlots[static_cast<std::size_t>(index)];
    // The copy brings the item over, and Init then ties it to this window's own slot index instead
    // of the bag's.
    shown.CopyFrom(source);
    (void)shown.Init(kWindowIndex, index, index, source.GetItemData(), VUserInterfaceItem::kDefaultContainer, true);
    shown.Show(true, 0, 0);
    if (VUserInterfaceItem* held = inventory->FindSlotByServerID(serial)) held->SetDisabled(true);
    inventory->RequestSlotRefresh(false);
    if (index == 0) {
        // A new main costume makes the old pieces void, so they go back to the bag. This has to
        // come before the lookup below, because ClearSet also resets m_pSet.
        ClearSet();
        m_pSet = CTableManager::FindItemCostumeSet(row->costumeSetId);
        const int grade = row->grade;
        if (m_pSet) {
            const std::wstring name = GetUITextW(m_pSet->nameTextId);
            InvokeRoot("SetSetName", {name.c_str(), static_cast<double>(grade)});
            std::vector<std::wstring> icons;
            // The table's piece count is capped at the size of the piece array, so a larger number
            // cannot read past its end.
            const int pieces = std::min<int>(m_pSet->pieceCount, kCostumeSetPieces);
            for (int i = 0; i < pieces; ++i) {
                const std::uint32_t piece = m_pSet->pieceItemIds[i];
                // The main costume's own piece is left out. For a set A, B, C, D with B in slot 0
                // the list becomes A, C, D, and slots 1, 2 and 3 take them in that order.
                if (piece == source.GetItemId()) continue;
                const TB_ITEM* pieceRow = CTableManager::FindItem(piece);
                const TB_ITEM_SCRIPT* script = pieceRow ? CTableManager::FindItemScript(pieceRow->scriptId) : nullptr;
                // Skipping the piece here keeps icons and m_PartList in step: entry n of both is
                // the same piece, shown at slot n + 1.
                if (!script) continue;
                icons.push_back(E::IconPath(*script));
                m_PartList.push_back(piece);
            }
            // Opens one part slot per listed piece; the remaining ones keep the lock that
            // ResetPartSlots gave them.
            for (std::size_t j = 0; j < m_PartList.size() && j + 1 < kSlots; ++j) m_aSlots[j + 1].SetLimitState(0);
            // One icon path per further piece, each its own argument.
            std::vector<Scaleform::GFx::Value> paths;
            // Built only after icons has stopped growing, so the string pointers stay valid until
            // the call below.
            for (const std::wstring& icon : icons) paths.emplace_back(icon.c_str());
            InvokeRootArgs("SetCostumeSetList", paths.data(), static_cast<unsigned>(paths.size()));
            Scaleform::GFx::Value effects;
            CreatePanelMovieArray(effects, true);
            // One loop covers both kinds of set effect: the first kCostumeSetTiers steps read the
            // gesture tiers, the rest the equalizer tiers, counted from 0 again. The movie tells
            // them apart by nType, 0 or 1.
            for (int i = 0; i < 2 * kCostumeSetTiers; ++i) {
                const CostumeSetTier reward = i < kCostumeSetTiers ? CostumeSetGestureTier(*m_pSet, i)
                                                                   : CostumeSetEqualizerTier(*m_pSet, i - kCostumeSetTiers);
                const std::uint32_t id = reward.id;
                // An id of 0 is a tier without a reward.
                if (id < 1) continue;
                std::wstring title;
                if (i < kCostumeSetTiers) {
                    if (const TB_GESTURE* g = CTableManager::FindGesture(id)) title = GetUITextW(g->nameTextId);
                } else if (const TB_EQUALIZER_INFO* e = CTableManager::FindEqualizerInfo(id)) {
                    title = GetUITextW(e->nameTextId);
                }
                Scaleform::GFx::Value entry = E::MakeObject();
                entry.SetMember("nType", i < kCostumeSetTiers ? 0.0 : 1.0);
                entry.SetMember("sTitle", title.c_str());
                entry.SetMember("nSetNum", static_cast<double>(reward.count));
                effects.PushBack(entry);
            }
            InvokeRoot("SetCostumeEffectList", {effects});
        } else {
            // A costume that belongs to no set shows its own name in place of the set name.
            InvokeRoot("SetSetName", {source.GetScriptRow()->markedText.c_str(), static_cast<double>(grade)});
        }
    }
    // These run for part slots too, since each added piece can change the price, the completeness
    // text and the rewards. They read m_aSlots and m_pSet, so they come after both are up to date.
    _UpdateCost();
    UpdateInfoDesc();
    SetResultItemList();
}

// Goes through the set's pieces and looks for a slot holding each, so a second copy of the same
// costume does not raise the count. Piece id 0 is an unused entry. Without a set the result is 0,
// which the cost and result code raise to 1.
int ExtractionDialog_cl::CountPlacedSetParts() const {
    if (!m_pSet) return 0;
    int count = 0;
    for (int i = 0; i < kCostumeSetPieces; ++i) {
        const std::uint32_t piece = m_pSet->pieceItemIds[i];
        if (piece == 0) continue;
        for (const VUserInterfaceItem& slot : m_aSlots)
            if (slot.HasItemData() && slot.GetItemId() == piece) {
                ++count;
                break;
            }
    }
    return count;
}

bool ExtractionDialog_cl::IsSetComplete() const {
    if (!m_pSet) return false;
    int pieces = 0;
    for (int i = 0; i < kCostumeSetPieces; ++i)
        if (m_pSet->pieceItemIds[i] != 0) ++pieces;
    // A set row without any piece ids would otherwise match 0 placed against 0 needed and pass as
    // complete.
    return pieces > 0 && pieces == CountPlacedSetParts();
}

// With costPerPiece 1000 and setCost 500, two pieces of a four-piece set cost 2000 and the full
// set costs 4 * 1000 + 500 = 4500. A costume without a set counts as one piece and costs 1000. The
// product is formed in 64 bits, so it cannot overflow an int.
std::int64_t ExtractionDialog_cl::ComputeCost() const {
    const TB_COSTUME_EXTRACTION* row = _ExtractionRow();
    if (!row) return 0;
    const int pieces = std::max(CountPlacedSetParts(), 1);
    std::int64_t cost = static_cast<std::int64_t>(row->costPerPiece) * pieces;
    if (IsSetComplete()) cost += row->setCost;
    return cost;
}

void ExtractionDialog_cl::_UpdateCost() {
    InventoryDialog_cl* inventory = _Inventory();
    if (!inventory) return;
    const std::int64_t cost = ComputeCost();
    // The second argument tells the movie whether the player's money covers the cost; having
    // exactly the cost is enough.
    InvokeRoot("SetExtractionCost", {static_cast<double>(cost), cost <= inventory->GetMoney()});
}

void ExtractionDialog_cl::UpdateInfoDesc() {
    namespace E = CostumeExtraction;
    // The text concerns completeness, so a costume without a set gets an empty one.
    if (m_aSlots[0].HasItemData() && m_pSet) {
        const bool complete = IsSetComplete();
        const std::wstring text = GetUITextW(complete ? E::kCompleteText : E::kIncompleteText);
        InvokeRoot("SetExtractionInfoDesc", {text.c_str(), complete});
    } else {
        InvokeRoot("SetExtractionInfoDesc", {L"", false});
    }
}

void ExtractionDialog_cl::SetResultItemList() {
    namespace E = CostumeExtraction;
    Scaleform::GFx::Value list;
    CreatePanelMovieArray(list, true);
    std::vector<std::wstring> texts;  // keeps the strings alive until the call
    // Entries point into these strings, and a growing vector would move them. At most 5 results, 5
    // bonuses and 1 dye reward are added with two strings each, 22 in all, so the reserved 48 are
    // never exceeded. Raise it if more rewards are added.
    texts.reserve(48);
    const auto add = [&](std::uint32_t itemId, int quantity) {
        const TB_ITEM* row = CTableManager::FindItem(itemId);
        const TB_ITEM_SCRIPT* script = row ? CTableManager::FindItemScript(row->scriptId) : nullptr;
        if (!script) return;
        texts.push_back(E::IconPath(*script));
        const wchar_t* icon = texts.back().c_str();
        texts.push_back(UIManager::GetSlotMaskIconPathW(row->grade));
        const wchar_t* grade = texts.back().c_str();
        Scaleform::GFx::Value entry = E::MakeObject();
        entry.SetMember("sIconPath", icon);
        entry.SetMember("sGradePath", grade);
        entry.SetMember("sItemName", script->markedText.c_str());
        entry.SetMember("nQuantity", static_cast<double>(quantity));
        list.PushBack(entry);
    };
    if (const TB_COSTUME_EXTRACTION* row = _ExtractionRow()) {
        // Normal results grow with the placed pieces: a count of 3 with two pieces gives 6.
        const int pieces = std::max(CountPlacedSetParts(), 1);
        for (int i = 0; i < 5; ++i)
            if (row->resultItems[i] > 0) add(row->resultItems[i], row->resultCounts[i] * pieces);
        // The bonus comes once for the whole set and is not multiplied by the pieces.
        if (IsSetComplete())
            for (int i = 0; i < 5; ++i)
                if (row->bonusItems[i] > 0) add(row->bonusItems[i], row->bonusCounts[i]);
        int dyed = 0;
        for (const VUserInterfaceItem& slot : m_aSlots)
            if (slot.HasItemData() && slot.GetItemData().dyeId > 0) ++dyed;
        // Dyed costumes are counted over all slots, the main one included: a reward count of 2
        // with three dyed costumes gives 6.
        const int total = row->dyeRewardCount * dyed;
        if (total > 0) add(row->dyeRewardItem, total);
    }
    InvokeRoot("SetResultItemList", {list});
}

// Returns all part items and empties the set display, but leaves the main costume in slot 0.
// Without an inventory it does nothing, m_pSet included.
void ExtractionDialog_cl::ClearSet() {
    if (!_Inventory()) return;
    for (int i = 1; i < kSlots; ++i) _ReleaseSource(i);
    m_pSet = nullptr;
    InvokeRoot("SetCostumeSetList");
    m_PartList.clear();
    // Has to follow the releases above, because it passes over slots that still have a source.
    ResetPartSlots();
    Scaleform::GFx::Value empty;
    CreatePanelMovieArray(empty, true);
    InvokeRoot("SetCostumeEffectList", {empty});
    InvokeRoot("SetResultItemList", {empty});
}

// Brings the window back to its empty state, main costume included. UpdateInfoDesc runs after slot
// 0 has been emptied and therefore sends the empty text.
void ExtractionDialog_cl::ClearExtraction() {
    for (int i = 0; i < kSlots; ++i) _ReleaseSource(i);
    ResetPartSlots();
    ClearSet();
    const std::wstring noSet = GetUITextW(CostumeExtraction::kNoSetName);
    InvokeRoot("SetSetName", {noSet.c_str(), 0.0});
    UpdateInfoDesc();
    InvokeRoot("SetExtractionCost", {0.0, true});
}

void ExtractionDialog_cl::Close() {
    InGameWindow_cl::Close();
    m_dwState &= ~eDialogState_SlotHover;
    RemoveShownTooltip();
    InGamePanel_cl* panel = GetInGamePanel();
    if (panel) panel->SetCursorModeLock(false);
    if (MessageBoxDialog_cl* box = UIManager::GetInstance().GetMessageBox()) box->CloseCurrentMessageBox();
    // Comes before the inventory refresh below, so that the bag is redrawn with its slots enabled
    // again.
    for (int i = 0; i < kSlots; ++i) _ReleaseSource(i);
    if (panel) panel->SetItemActionMode(0);
    if (InventoryDialog_cl* inventory = _Inventory()) inventory->RequestSlotRefresh(false);
    // Only this window's mark comes off the NPC.
    m_Npc.Close();
    // ClearSet leaves m_pSet alone when there is no inventory, so the pointer is dropped here in
    // either case.
    m_pSet = nullptr;
    ClearExtraction();
}

bool ExtractionDialog_cl::OnOverSlot(int slot) {
    // Stored before the range check, so an index outside the slots is remembered too, although it
    // shows no tooltip.
    m_nSelectedSlot = slot;
    if (slot < 0 || slot >= kSlots) return false;
    RemoveShownTooltip();
    if (ToolTip_cl* tooltip = GetToolTip()) tooltip->ShowItemTooltip(m_aSlots[static_cast<std::size_t>(slot)], nullptr, nullptr);
    m_dwState |= eDialogState_ToolTipShown | eDialogState_SlotHover;
    return true;
}

bool ExtractionDialog_cl::OnOutSlot(int) {
    m_dwState &= ~eDialogState_SlotHover;
    RemoveShownTooltip();
    return false;
}

// Collects the bag places of the placed costumes and asks before sending. Nothing is sent from
// here directly; the request leaves from a box's answer.
ScaleformListenerResult_t* ExtractionDialog_cl::onClickCostumeExtraction(VOnExternalInterfaceCall*) {
    namespace E = CostumeExtraction;
    InventoryDialog_cl* inventory = _Inventory();
    if (!IsOpen() || !m_Npc.EndIfGone(kClassName, "extraction") || m_aSources[0] == 0 || !inventory) return nullptr;
    // The places are read now; the sources are kept by serial.
    std::vector<STItemPos> places;
    bool dyed = false;
    for (std::int64_t serial : m_aSources) {
        if (serial == 0) continue;
        const VUserInterfaceItem* slot = inventory->FindSlotByServerID(serial);
        // One item that can no longer be found cancels the whole request, so a partial set is not
        // sent unnoticed.
        if (!slot) return nullptr;  // a piece went meanwhile
        places.push_back({static_cast<std::uint8_t>(slot->GetContainerKind()), static_cast<std::uint16_t>(slot->GetOwnerIndex())});
        if (slot->GetItemData().dyeId > 0) dyed = true;
    }
    // The boxes answer later: the NPC goes by id, looked up at the answer.
    const std::uint32_t npcId = m_Npc.GetId();
    // Holds its own copies of the id and the places, because it runs from a box callback after
    // this function has returned.
    const auto send = [npcId, places] {
        if (npcId == 0) return;  // opened on no NPC: nobody to ask
        if (NpcFunctionLink::HasGone(npcId)) {
            CDebugLog::ShowLog(1, "ExtractionDialog_cl>> extraction request: NPC %u has gone", static_cast<unsigned>(npcId));
            return;
        }
        (void)CPacketParser::GetInstance().GetSocket().send_eSUB_CMD_ITEM_COSTUME_EXTRACTION(npcId, places);
    };
    // A set with pieces left out gets its own question; a full set or a costume without one gets
    // the plain confirmation. Button 0 is the consent in both boxes, and any other answer ends
    // here.
    E::Box(!m_pSet || IsSetComplete() ? E::kConfirmBox : E::kIncompleteBox, [dyed, send](int button) {
        if (button != 0) return;
        if (!dyed) {
            send();
            return;
        }
        // A dyed costume needs a second consent, asked only after the first was given. The inner
        // callback takes its own copy of send, since the outer one may be gone by then.
        E::Box(E::kDyedBox, [send](int again) {
            if (again == 0) send();
        });
    });
    return nullptr;
}
