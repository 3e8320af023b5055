#pragma once
// The box window (in-game window 44): it lists what a package, random,
// select or count box holds (a count box one step's group at a time) and
// sends its use; hovering an entry shows its tooltip. The used box is kept by serial, bag
// and position and found again at each send; a random box opens after its
// 1.85-second animation. Before each use request the reward popup is told
// the box's item id, so its close reopens the window on the next box.
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "UI/Dialog/Items/InventoryDialog_cl.h"
#include "UI/Framework/InGameWindow_cl.h"

class PackageRandomBoxDialog_cl : public InGameWindow_cl<PackageRandomBoxDialog_cl, 44> {
public:
    static constexpr const char* kClassName = "PackageRandomBoxDialog_cl";
    static constexpr const char* kMovieName = "PackageRandomBoxDialog";
    static constexpr int kEntries = 15;
    static constexpr int kMaxOpen = 10;
    static constexpr float kOpenSeconds = 1.85f;
    static constexpr std::size_t kSelectTextUnits = 1023;
    enum Kind { kPackage = 0, kRandom = 1, kSelect = 2, kCount = 3, kRepackage = 4 };
    // One listed entry: an item (or goods -1 gold, -2 BP, -3 ether) and its
    // count; 0 is an empty place.
    struct Entry {
        std::int32_t itemId = 0;
        std::int32_t count = 0;
        std::int64_t serial = -1;
        std::int32_t dyeId = 0;
        std::uint8_t seal = 0;
        std::int32_t level = 0;
    };
    // Free places the contents need, per bag.
    struct PlaceNeed {
        int common = 0, costume = 0, cash = 0, cube = 0;
        bool operator==(const PlaceNeed&) const = default;
    };
    static std::span<const UICallbackEntry> CallbackTable();

    // Opens the window on a box: the slot is kept by the window, so a toggle
    // that waits for the movie's load still opens on it. False when the
    // window is missing or the toggle was refused or reserved.
    static bool OpenOn(const InventoryDialog_cl::SlotRef& slot);
    // The data is the box's inventory slot record (copied); null takes the
    // slot OpenOn kept, if any.
    void Open(void* openData) override;
    void Close() override;
    void Update(float seconds) override;
    bool OnOverSlot(int slot) override;
    bool OnOutSlot(int slot) override;
    bool OnEscKey() override;
    bool OnEnterKey() override;

    // The places n openings need: packages and count boxes by stack
    // arithmetic, random boxes by items per opening with the single-item cap.
    static PlaceNeed EstimatePlaces(std::span<const Entry> entries, int kind, int n, int perOpening);
    // The box that refuses a need (52047 to 52050), 0 when everything fits.
    static int CheckPlaces(const PlaceNeed& need);
    // The movie's comma-separated pick list: decimal indices 0 to 14 in the
    // order given, duplicates kept; anything else is skipped.
    static std::vector<std::uint8_t> ParsePicks(std::string_view text);

    void ConfirmOpen(int n);
    // A count box's step (1 to its number of steps; anything else does
    // nothing): the list becomes the step's group.
    void ShowCountBoxStep(int step);
    int GetCountBoxStep() const { return m_iCountStep; }
    int GetCountBoxSteps() const { return m_iCountSteps; }
    void ConfirmSelect(std::string_view text);
    // Sends the select request of the shown box with the chosen entries.
    void SendSelect(const std::vector<std::uint8_t>& choices);

    // The costume repackage (kind 4): a costume of the list picked from the
    // inventory (52084 for one joined to a brooch; false when refused), or
    // a picked one given back; the confirmation (55072, 55073 when a pick
    // is sealed) whose first button sends the picks in list order.
    bool SetSlotItem(const VUserInterfaceItem& slot);
    bool RemoveSlotItem(const VUserInterfaceItem& slot);
    bool IsPicked(std::int64_t serial) const;
    void ConfirmRepackage();
    void SendRepackage();
    int GetMissingCostumes() const { return m_iMissing; }
    // The repackaging went out and waits for its answer; a refusal ends
    // the wait, so the confirmation may send it again.
    bool IsResealSent() const { return m_bResealSent; }
    void ClearResealSent() { m_bResealSent = false; }
    std::uint32_t GetRepackageId() const { return m_uRepackageId; }
    // The seal flag of an item record, as the entries pass it to tooltips.
    static std::uint8_t SealFlag(const STItemInfo& item);

    const InventoryDialog_cl::SlotRef& GetBoxSlot() const { return m_BoxSlot; }
    int GetKind() const { return m_iKind; }
    int GetOpenCount() const { return m_iOpenCount; }
    bool IsAnimating() const { return m_bAnimating; }
    const Entry& GetEntry(int index) const { return m_Entries[static_cast<std::size_t>(index)]; }

    ScaleformListenerResult_t* OnClickConfirm(VOnExternalInterfaceCall* call);
    ScaleformListenerResult_t* OnClickCancel(VOnExternalInterfaceCall* call);
    ScaleformListenerResult_t* OnClickMultiple(VOnExternalInterfaceCall* call);
    ScaleformListenerResult_t* OnClickSelect(VOnExternalInterfaceCall* call);
    ScaleformListenerResult_t* OnClickCostumeRepackage(VOnExternalInterfaceCall* call);
    ScaleformListenerResult_t* OnChangeCountBoxDropdown(VOnExternalInterfaceCall* call);

private:
    bool _Fill(const TB_ITEM& box, std::uint8_t boxType);
    // Goods first, then the items in column order (at most 15 places).
    void _Append(std::int32_t id, std::int32_t count, std::int32_t level = 0);
    // One place drawn: icon and count, grade frame, "+N", dye.
    void _DrawEntry(int index);
    void _ShowDye(int index, std::int32_t dyeId);
    void _ClearPlaces();
    void _SetTexts(const TB_ITEM& box);
    // The box's slot found again by its serial; false when it went.
    bool _FindBox(InventoryDialog_cl::SlotRef& out) const;
    void _SendUse(int count);
    void _CloseSelf();

    InventoryDialog_cl::SlotRef m_BoxSlot;
    InventoryDialog_cl::SlotRef m_PendingSlot;
    bool m_bPendingSlot = false;
    Entry m_Entries[kEntries];
    int m_iKind = kPackage;
    int m_iPerOpening = 0;
    int m_iOpenCount = 1;
    int m_iChosenCount = 0;
    int m_iPickable = 0;
    bool m_bAnimating = false;
    float m_fAnimationTime = 0.0f;
    int m_iMissing = 0;
    std::uint32_t m_uRepackageId = 0;
    bool m_bResealSent = false;
    std::uint8_t m_uBoxSeal = 0;
    int m_iFilled = 0;
    std::uint32_t m_uCountBoxId = 0;
    int m_iCountStep = 0;   // the step shown, from 1
    int m_iCountSteps = 0;
    std::uint32_t m_uSelectTextId = 0;
};
