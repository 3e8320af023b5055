#pragma once
// The equipment window (in-game window 1): the worn costume (0), ability (1)
// and second costume (3) equipment, one item record per slot (the slot of a
// part is the low byte of a position's slot), the selected equipment tab and
// the pending-change list that BeginItemChange empties and EndItemChange
// applies. The buff messages refill the brooch set effect's drop-down menu
// ("SetBroochSetEffectDropdownMenu"). Movie calls go to the value
// "EquipThis" and are skipped while it is unbound.
#include <map>
#include <memory>
#include <span>
#include <utility>
#include <vector>

#include "Engine/VCallback.h"
#include "UI/Dialog/Items/EqualizerDialog_cl.h"
#include "Manager/CCashShopCatalog.h"
#include "UI/Dialog/Items/ItemStoreWindow_cl.h"
#include "UI/Framework/MoverPreviewComponent.h"

class CPlayer;
class MoverPreviewComponent;
struct TB_ITEM;

// The character's equipment slot of a part of a window list: list 0 parts
// 0 and 1 are slots 0 and 1 (the weapons); lists 2 and 3 parts 0 to 9 are
// slots 2 to 11 and parts 10 to 13 slots 14 to 17; 255 for any other.
constexpr int GetEquipSlotIndex(int group, int part) {
    constexpr int kNone = 255;
    if (group == 0) return part == 0 || part == 1 ? part : kNone;
    if (group != 2 && group != 3) return kNone;
    if (part >= 0 && part <= 9) return part + 2;
    if (part >= 10 && part <= 13) return part + 4;
    return kNone;
}

// One address of a part map: the list and up to three indexes (-1: none).
struct EquipmentSlotAddress {
    int list = -1;
    int index = -1;
    int second = -1;
    int third = -1;
};

// One costume that left or entered a slot while a move answer was applied.
struct EquipmentChangeLogEntry {
    int list = 0;
    int index = 0;
    std::uint8_t removed = 0;
    std::int32_t itemId = -1;
};

class EquipmentDialog_cl : public ItemStoreWindow_cl<EquipmentDialog_cl, 1, 3>, public IVisCallbackHandler_cl {
    using Base = ItemStoreWindow_cl<EquipmentDialog_cl, 1, 3>;

public:
    static constexpr const char* kClassName = "EquipmentDialog_cl";
    static constexpr const char* kValueName = "EquipThis";
    static constexpr int kBagTypes[3] = {0, 1, 3};
    static constexpr int kBagCapacity = 32;
    static constexpr bool kGrowOnly = false;
    static constexpr const char* kSlotLogPrefix = "Equip ";
    static std::span<const UICallbackEntry> CallbackTable();

    void SetBroochSetEffectDropdownMenu();
    int GetBroochMenuRefreshCount() const { return m_iBroochMenuRefreshes; }

    // The slot of (type, part): the part is the low byte of the slot.
    static int PartSlot(int slot) { return slot & 0xFF; }
    const STItemInfo* FindEquipSlot(int type, int slot) const { return FindSlot(type, PartSlot(slot)); }
    STItemInfo* FindEquipSlot(int type, int slot) { return FindSlot(type, PartSlot(slot)); }

    // ---- The answers of an item move, in the handler's order: the change
    // log is emptied, each entry's source side leaves, each target side
    // takes its item, then the log dresses the character and redraws.
    void ClearChangeLog();
    void ApplyMoveOut(int sourceContainer, int sourceIndex, std::int32_t itemAtSource, int targetContainer,
                      int targetIndex, std::int32_t itemAtTarget, STItemInfo& leaving);
    void ApplyMoveIn(int targetContainer, int targetIndex, const STItemInfo& item);
    void ApplyChangeLog();
    int GetChangeLogApplyCount() const { return m_iEndItemChanges; }
    // Empties an equipment slot through the move answer's source side and
    // applies the log.
    bool RemoveItem(int container, int index);
    // Replaces the slot's record from an update entry (the dye among it).
    bool UpdateItemDye(int container, int index, const STItemInfo& item);
    // Fills a slot from a load answer, with its covered copies.
    bool SetItem(int container, int index, const STItemInfo& item);
    // "setEquipSelectTab"(tab) while "EquipThis" is bound; the tab is kept
    // only then.
    void SetSelectTab(int tab);
    int GetEquipSelectTab() const { return m_iEquipTab; }
    void ClearCostumeViewMark();
    void SetEqualizerName();
    // Redraws the slots for the panel's item-action mode ("RefreshSlotModes").
    void RefreshSlotModes();
    // The repair answer's animation on a gear slot ("SetRepairAni"(0,
    // position)); shown only while the gear tab is.
    void PlayRepairAnimation(int index);
    // Bits 0 to 9 of the mask open equipment slots 10 to 19 (limit effect 0)
    // or lock them (limit effect 7), each through the icon manager's
    // "SetLimitEffect"(1, position, effect).
    static constexpr int kFirstMaskedSlot = 10;
    static constexpr int kMaskedSlots = 10;
    static constexpr int kLockedEffect = 7;
    void SetLimitEffects(std::uint32_t mask);
    std::uint32_t GetLimitMask() const { return m_uSlotOpenMask; }

private:
    int m_iBroochMenuRefreshes = 0;
    int m_iEquipTab = 0;
    int m_iEndItemChanges = 0;
    std::uint32_t m_uSlotOpenMask = 0;
    // ===== appearances block =====
public:
    const CCashShopCatalog& GetCatalog() const { return m_Catalog; }
    // The answers: the owned list loaded, bought (an empty list changes
    // nothing) or one entry changed; each draws the list and the selection
    // again.
    void OnAppearanceLoad(std::span<const CashShopAppearance> list);
    void OnAppearanceBought(std::span<const CashShopAppearance> list);
    void OnAppearanceUpdate(std::uint16_t appearanceId, std::int64_t value);
    // The local player's five looks (hair style, hair colour, eyes, skin
    // colour, face) the server put on: while open, each non-zero value is
    // the own class's try-on value of its category; the preview is dressed
    // again.
    void OnAppearanceEquip(const FashionChange& values);

    // ---- The 3-D preview
    static constexpr int kNoPreviewClass = 10;
    static constexpr std::uint32_t kPreviewObjectBase = 11263232;
    static constexpr int kTurnStep = 18;
    static constexpr float kEntryRise = 500.0f;
    struct OutfitPart {
        int type = 0;
        std::uint32_t itemId = 0;
        std::uint32_t dyeId = 0;
    };
    ~EquipmentDialog_cl() override;
    // Also listens to the mouse buttons (turning the preview).
    void Create() override;
    void Destroy() override;
    void Update(float seconds) override;
    void OnHandleCallback(IVisCallbackDataObject_cl* data) override;
    void SetupPreview();
    CPlayer* CreatePreviewMover(int characterClass);
    CPlayer* GetPreviewMover() const;
    void CopyWornOutfit();
    void DressPreviewMover();
    void EquipPreviewPart(const TB_ITEM* row, int slot, std::uint32_t dyeId);
    void ClosePreview();
    // The play scene's release and restore hooks while the window is open.
    void ReleasePreview();
    void RestorePreview();
    void UpdatePreview(float seconds);
    void RefreshAppearanceList();
    void RefreshAppearanceSelection();
    ScaleformListenerResult_t* OnClickEquipFashionItemSelect(VOnExternalInterfaceCall* call);
    ScaleformListenerResult_t* OnEquipFashionIconMouseOver(VOnExternalInterfaceCall* call);
    ScaleformListenerResult_t* OnEquipFashionIconMouseOut(VOnExternalInterfaceCall* call);
    ScaleformListenerResult_t* OnClickEquipPreviewTurn(VOnExternalInterfaceCall* call);
    ScaleformListenerResult_t* OnOverEquipPreviewArea(VOnExternalInterfaceCall* call);
    MoverPreviewComponent* GetPreviewComponent() const { return m_pPreview.get(); }
    int GetPreviewClass() const { return m_iPreviewClass; }
    const std::map<int, OutfitPart>& GetOutfit() const { return m_Outfit; }
    bool IsTurningPreview() const { return m_bTurning; }
    bool IsOverPreview() const { return m_bOverPreview; }

private:
    void _ApplyLooks(CPlayer& model, const CPlayer& me);
    void _DropPreviewComponent();
    CCashShopCatalog m_Catalog;
    std::unique_ptr<MoverPreviewComponent> m_pPreview;
    std::map<int, OutfitPart> m_Outfit;
    int m_iPreviewClass = kNoPreviewClass;
    bool m_bPreviewAlive = false;
    bool m_bOverPreview = false;
    bool m_bTurning = false;
    bool m_bMouseRegistered = false;
    float m_fLastMouseX = 0.0f;
    // ===== end of appearances block =====
    // ===== brooches block =====
public:
    // The item the window shows the brooches of, by serial (0: none).
    std::int64_t GetSelectedSerial() const { return m_i64SelectedSerial; }
    void SetSelectedSerial(std::int64_t serial) { m_i64SelectedSerial = serial; }
    // The brooch slots of both costume lists, the set-effect button and
    // menu drawn again; counted.
    void RefreshBroochDisplay();
    int GetBroochRefreshCount() const { return m_iBroochRefreshes; }

private:
    std::int64_t m_i64SelectedSerial = 0;
    int m_iBroochRefreshes = 0;
    // ===== end of brooches block =====



    // ===== slot model block =====
public:
    // The four lists (0 gear, 1 never filled, 2 costumes, 3 the second
    // costume layer) over the store's containers 1, -, 0 and 3.
    static constexpr int kListCount = 4;
    static constexpr int kListSizes[kListCount] = {20, 0, 14, 14};
    static constexpr int kGearList = 0, kCostumeList = 2, kSecondList = 3;
    static constexpr int kPositions = 48;
    static int ContainerToList(int container);
    static int ListToContainer(int list);
    // The window's slot at (container, index): the filled record, else null.
    STItemInfo* GetSlotRecordOf(int container, int index);
    const STItemInfo* GetSlotRecordOf(int container, int index) const;
    const STItemInfo* GetListRecord(int list, int index) const;
    // The slot record widgets, as the inventory's: (container, index).
    VUserInterfaceItem* GetSlot(int container, int index) { return GetBagSlotItem(container, index); }
    VUserInterfaceItem* GetBagSlotItem(int bag, int index) override;
    // The owner record of a serial (covered copies are skipped), lists 0
    // to 3 in order; null when none.
    VUserInterfaceItem* FindSlotByServerID(std::int64_t serial);
    VUserInterfaceItem* FindSlotItemBySerial(std::int64_t serial) override { return FindSlotByServerID(serial); }
    bool FindOwnerOf(std::int64_t serial, int& list, int& index) const;
    // The filled record at a movie position, null for an invalid position.
    VUserInterfaceItem* GetSlotOnPage(int position);
    VUserInterfaceItem* SearchItemFromScaleformIndex(int position) override { return GetSlotOnPage(position); }
    VUserInterfaceItem* GetSlotItem(int position) override { return GetSlotOnPage(position); }
    // Position 0..47 to (list, index): 34.. list 3, 20.. list 2, 0..19 the
    // gear list through the self-inverse table; false above 47 (outputs
    // untouched).
    static bool PositionToSlot(int position, int& list, int& index);
    // The part maps: the main map (gear and list 2) and the second map
    // (list 3), as {list, index, second index, third index}.
    static EquipmentSlotAddress FindPartAddress(int part, bool second);
    // The first filled record of the part's indexes; null when none.
    const STItemInfo* FindItemSlot(int part, bool second) const;
    // The worn item of the part an item of that classify row takes, as the
    // slot widget a hovered item's tooltip compares with; false when none
    // is worn there.
    bool MakeWornComparison(const TB_ITEM_CLASSIFY& classify, VUserInterfaceItem& out) const;
    static int GetGearIndexByPart(int part);
    static int GetCostumeIndexByPart(int part, bool second);
    // The movie position of the part's slot (what `PositionToSlot` reads
    // back), -1 for a part with no slot in lists 0 and 2.
    static int GetPositionByPart(int part);
    static bool IsEquipPart(int part);
    static bool IsSecondCostumePart(int part);
    // The part code of a list's index (gear index 19 has none: 0).
    static int GetPartByIndex(int list, int index);
    // Whether a filled record of the four lists holds the item with a count
    // (its view mark when needViewMark: the costume set tooltip's active
    // members).
    bool IsItemEquipped(std::uint32_t itemId, bool needViewMark) const;
    // Empties the four lists (their drawing erased) and sizes them again.
    void ResetSlots();
    // The panel's reset pass (entering a game server) empties the lists.
    void ResetContents() override { ResetSlots(); }
    // Sums over the gear list, skipping one gear index (-1: none).
    int SumOptionStat(int statId, int skipIndex) const;
    float SumGearBaseStatA(int skipIndex) const;
    float SumGearBaseStatB(int skipIndex) const;
    float SumGearBaseStatC(int skipIndex) const;
    // The highest reached tier of each worn gear set adds its bonuses of
    // the stat.
    float SumSetBonus(int statId) const;
    float SumSetBonusExtra(int) const { return 0.0f; }
    // The repair price of every damaged item of the four lists.
    int ComputeRepairCost(bool npcPrices);
    // The per-record flags the window adds to a record.
    bool IsOwnerSlot(int list, int index) const;
    bool HasViewMark(int list, int index) const;
    int GetCoveredMark(int list, int index) const;

private:
    struct SlotMarks {
        bool owner = true;
        bool viewMark = false;
        int coveredMark = 0;
    };
    SlotMarks* _Marks(int list, int index);
    const SlotMarks* _Marks(int list, int index) const;
    STItemInfo* _Record(int list, int index);
    const STItemInfo* _Record(int list, int index) const;
    float _SumGearBase(int which, int skipIndex) const;
    SlotMarks m_Marks[kListCount][20];
    // ===== end of slot model block =====

    // ===== window block =====
public:
    static constexpr int kMenuEntries = 6;
    static constexpr int kMenuLabelChars = 79;
    void Open(void* openData) override;
    void Close() override;
    // Registers "equip_preview" (438 x 424) on the panel's root.
    void RegisterPreviewBitmap();
    void RefreshPvPInfo();
    void ShowUserChart();
    bool OnOverSlot(int position) override;
    bool OnOutSlot(int position) override;
    // The context menu: 0 without a menu, 1 when nothing was shown, else the
    // movie's answer.
    bool OnRClickIcon(int position) override { return RightClickMenu(position) != 0; }
    int RightClickMenu(int position);
    bool OnRightMenuClick(int position, int entry) override;
    const std::wstring& GetMenuLabel(int entry) const { return m_MenuLabels[entry]; }
    ScaleformListenerResult_t* OnLoadEquip(VOnExternalInterfaceCall* call);
    ScaleformListenerResult_t* OnEquipChangeTab(VOnExternalInterfaceCall* call);
    ScaleformListenerResult_t* OnVisibleAdditionalStatus(VOnExternalInterfaceCall* call);
    ScaleformListenerResult_t* OnClickEqualizerBtn(VOnExternalInterfaceCall* call);
    ScaleformListenerResult_t* OnClickBroochManage(VOnExternalInterfaceCall* call);
    ScaleformListenerResult_t* OnClickViewEquipChart(VOnExternalInterfaceCall* call);
    ScaleformListenerResult_t* OnChangeSetEffect(VOnExternalInterfaceCall* call);
    bool IsAdditionalStatusVisible() const { return m_bAdditionalStatus; }
    bool IsSetEffectRequestPending() const { return m_bSetEffectRequest; }
    // The set-effect answer: the flag clears and the menu is rebuilt.
    void OnSetEffectAnswer();
    static constexpr int kStatusTab = 1;
    static constexpr int kProfileTab = 3;

private:
    void _RefreshTab();
    bool _LoadMenuLabels();
    std::wstring m_MenuLabels[kMenuEntries];
    bool m_bAdditionalStatus = false;
    bool m_bSetEffectRequest = false;
    // ===== end of window block =====

    // ===== equipping block =====
public:
    bool OnMoveItemIcon(VUserInterfaceItem* dragged, int targetPosition) override;
    bool OnDoubleClickIcon(int position) override;
    // The menu's unequip (entry 3): 0 when nothing went out.
    int UnequipFromMenu(int position);
    void RedrawSlot(int container, int index);
    bool ClearSlot(int container, int index);
    void RedrawAllSlots();
    void FillCoveredParts(const STItemInfo& item, bool applySet, bool fill, bool second);
    void ClearCoveredParts(std::int32_t itemId, bool applySet, bool clear, bool second);
    const std::vector<EquipmentChangeLogEntry>& GetChangeLog() const { return m_ChangeLog; }
    void RefreshCostumeLook();
    void EquipCostumeList(int list);
    bool IsPartCovered(int list, std::int32_t itemId, int index) const;
    void RefreshWeaponState();
    void RefreshCostumeViewMarks();
    void UpdateViewMarksFromLog();
    void SetViewMarkChain(int list, int index, bool mark, bool cascade, bool checkSecond);
    void SetCostumeViewMarkAt(int list, int index, bool mark);
    bool UpdateDurability(std::span<const ItemEnduranceChange> list);
    bool HandleInput(VOnUserInterfaceCallback* data) override;
    int GetCostumeLookRefreshCount() const { return m_iLookRefreshes; }

private:
    void _Log(int list, int index, bool removed, std::int32_t itemId);
    void _DrawRecord(int list, int index);
    void _EraseRecord(int list, int index);
    void _FireWeaponChange(int list, int index);
    std::vector<EquipmentChangeLogEntry> m_ChangeLog;
    int m_iLookRefreshes = 0;
    bool m_bOutfitChanged = false;
    // ===== end of equipping block =====

    // ===== equalizers block =====
public:
    // The equalizers the worn costume sets grant (each once), then the
    // owned ones.
    void CollectEqualizers(std::vector<EqualizerEntry>& out) const;
    void CollectSetEqualizers(std::uint32_t setId, std::vector<EqualizerEntry>& out) const;
    static void AddEqualizer(std::vector<EqualizerEntry>& out, std::uint32_t id);
    bool IsEqualizerAvailable(std::uint32_t id) const;
    // A chosen value no longer available becomes 0; with a 0 the pair is
    // sent again.
    void ValidateEqualizers();
    // ===== end of equalizers block =====

    // ===== brooch slots block =====
public:
    // The first sub-slot of a costume index's brooch group (indexes 1, 4, 6,
    // 9 and 11), -1 for an index without one.
    static int GetBroochFirstSubSlot(int costumeIndex);
    // 0 closed or unknown, else the brooch's grade, 1 for an open empty one.
    int GetBroochSubSlotValue(std::int64_t serial, int subSlot);
    // The set grade of a group: its first value minus 1 with a set row.
    int GetBroochSetGrade(std::int64_t serial, int firstSubSlot);
    bool RefreshBroochSlots(int list);
    void RefreshBroochSlotsOfItem(int list, int index);
    void ClearBroochSlotsOfItem(int list, std::int32_t itemId);
    void RefreshSetEffectButton();
    void RefreshBroochAfterChange();

private:
    void _EmptyBroochSlot(int list, int position);
    void _DrawBroochGroup(int list, int position, std::int64_t serial, int firstSubSlot, bool& anySet);
    // ===== end of brooch slots block =====
};
