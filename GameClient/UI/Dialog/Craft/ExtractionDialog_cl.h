#pragma once
// The costume extraction window (in-game window 105): one main costume and,
// when it belongs to a costume set, up to five further pieces of that set;
// the yield, the cost and the set rewards shown, and one request with the
// places of all placed pieces. The pieces stay in the inventory (bag 4),
// locked there while they are shown; each is kept by its serial.
#include <array>
#include <cstdint>
#include <span>
#include <vector>

#include "GameObject/Npc/NpcFunctionLink.h"
#include "UI/Framework/InGameWindow_cl.h"
#include "UI/Framework/VUserInterfaceSlot.h"

class InventoryDialog_cl;
struct TB_ITEM_COSTUMESET;
struct TB_COSTUME_EXTRACTION;

class ExtractionDialog_cl : public InGameWindow_cl<ExtractionDialog_cl, 105> {
public:
    static constexpr const char* kClassName = "ExtractionDialog_cl";
    static constexpr int kSlots = 6;
    static constexpr int kCostumeBag = 4;
    static constexpr int kSlotDisplayMode = 27;
    static constexpr int kLockedLimit = 6;
    static std::span<const UICallbackEntry> CallbackTable();
    // The movie value "ExtractionDialog".
    void Create() override;

    // The serial a slot shows (0: empty).
    std::int64_t GetSlot(int slot) const { return slot >= 0 && slot < kSlots ? m_aSources[slot] : 0; }
    const VUserInterfaceItem& GetExtractionSlot(int slot) const { return m_aSlots[static_cast<std::size_t>(slot)]; }
    const std::vector<std::uint32_t>& GetPartList() const { return m_PartList; }
    const TB_ITEM_COSTUMESET* GetCostumeSet() const { return m_pSet; }
    // The NPC the window is open on, looked up now (null: none, or gone).
    CNpc* GetNpc() const { return m_Npc.Get(); }

    // ---- Window slots
    void Open(void* openData) override;
    void Close() override;
    bool OnMoveItemIcon(VUserInterfaceItem* dragged, int targetSlot) override;
    bool OnOverSlot(int slot) override;
    bool OnOutSlot(int slot) override;
    bool OnRClickIcon(int) override { return true; }

    // ---- Placing
    // A costume double-clicked in the inventory goes to slot 0 while it is
    // empty, else to the first empty slot of its set piece.
    void PlaceByDoubleClick(const VUserInterfaceItem& slot);
    bool CanPlaceInSlot(std::uint32_t itemId, int index) const;
    void PlaceItem(const VUserInterfaceItem& source, int index);
    int CountPlacedSetParts() const;
    bool IsSetComplete() const;
    // The cost of the placed pieces (0 without a main costume's row).
    std::int64_t ComputeCost() const;

    // ---- Display and clearing
    void ResetPartSlots();
    void InitTexts();
    void UpdateInfoDesc();
    void SetResultItemList();
    void ClearSet();
    // Empties the window after a successful extraction and on closing.
    void ClearExtraction();

    // ---- The request
    ScaleformListenerResult_t* onClickCostumeExtraction(VOnExternalInterfaceCall* call);

private:
    InventoryDialog_cl* _Inventory() const;
    const TB_COSTUME_EXTRACTION* _ExtractionRow() const;
    void _ReleaseSource(int index);
    void _UpdateCost();
    bool _IsPlaced(std::int64_t serial) const;

    std::array<VUserInterfaceItem, kSlots> m_aSlots{};
    std::array<std::int64_t, kSlots> m_aSources{};
    NpcFunctionLink m_Npc{kWindowIndex};
    const TB_ITEM_COSTUMESET* m_pSet = nullptr;
    std::vector<std::uint32_t> m_PartList;
};
