#pragma once
// The upgrade window (in-game window 7), the NPC service window in which the
// player works on one equipment item at a time. Four tabs share one movie,
// one item slot and one set of inventory bookkeeping: 0 upgrade, 1 soul
// stone trade, 2 evolution, 3 option transfer. The window shows copies of
// inventory slots in its own widgets and locks the inventory slots it holds
// (by serial); every action goes through a confirmation, an effect the movie
// plays and a request at the effect's end; the answers come back through the
// play scene's handlers.
#include <cstdint>
#include <set>
#include <span>
#include <string>
#include <vector>

#include "GameObject/Npc/NpcFunctionLink.h"
#include "Network/Records/ItemRecords.h"
#include "UI/Framework/InGameWindow_cl.h"
#include "UI/Framework/PadFocusWindow.h"
#include "UI/Framework/VUserInterfaceSlot.h"

class InGamePanel_cl;
class InventoryDialog_cl;
struct TB_ITEM;
struct TB_NPC;
struct TB_REINFORCE_EXCHANGE;

class UpgradeDialog_cl : public InGameWindow_cl<UpgradeDialog_cl, 7>, public IPadFocusWindow {
public:
    static constexpr const char* kClassName = "UpgradeDialog_cl";
    static constexpr const char* kPadPanel = "Upgrade";
    static constexpr int kUpgradeTab = 0;
    static constexpr int kTradeTab = 1;
    static constexpr int kEvolutionTab = 2;
    static constexpr int kTransferTab = 3;
    // Movie slot numbers of the window's widgets.
    static constexpr int kUpgradeSlot = 0;
    static constexpr int kEvolutionSlot = 1;
    static constexpr int kEvolutionResultSlotNumber = 2;
    static constexpr int kTransferSourceSlot = 5;
    static constexpr int kTransferTargetSlotNumber = 6;
    static constexpr int kMaterialEntries = 5;
    static constexpr int kTransferOptions = 5;
    static std::span<const UICallbackEntry> CallbackTable();

    void Create() override;
    void OnLoadMovieValue(const char* name) override;
    void OnUnload() override;
    bool OnMoveItemIcon(VUserInterfaceItem* dragged, int targetSlot) override;
    bool OnOverSlot(int slot) override;
    bool OnOutSlot(int slot) override;
    // Open data: the CNpc offering the service (may be null). The window
    // keeps the NPC's object id; the requests go out only while the window
    // is open and that NPC still stands (gone: the window closes).
    void Open(void* openData) override;
    void Close() override;

    // ---- Frame
    int GetCurrentTab() const { return m_nCurrentTab; }
    // Asks the movie to show the tab ("SetChangeTab"); the current tab
    // changes when the movie reports it.
    void SelectTab(int tab);
    void ResetTab(int tab);
    void ChangeTab(int tab);
    void InitTexts();
    // The pad's focus rectangles of the current tab (always its own layout).
    bool BuildGamepadLayout() override;
    // The remembered position of the main item (kind 0) or the transfer
    // target (kind 1), from an inventory slot.
    void StoreItemPosition(int kind, const VUserInterfaceItem& slot);
    void ClearItemPositions();
    // The inventory's double click and context menu on an item while the
    // window is open (entry 12 upgrade, 13 evolution, 32 transfer; 0 for the
    // double click); true when the window took the item.
    bool OnInventoryItemAction(const VUserInterfaceItem& slot, int menuEntry);

    // ---- Upgrade tab
    bool SetUpgradeItem(const VUserInterfaceItem& slot);
    void RefreshUpgradeInfo();
    void ResetUpgradeTab(bool clearProtection);
    void SetMaterialSlot(int materialSlot, std::uint32_t itemId, int owned, int needed);
    void SetSimilarItemList(std::uint32_t itemId);
    void StartUpgradeEffect();
    void ApplyUpgradeResult(int result, const STItemInfo& item);
    // An error reply to the upgrade request: the effect and the automatic
    // mode end, the cursor lock is released and the tab is shown again.
    void OnUpgradeRequestRefused();
    // The protection item offered now (the first of its similar group held).
    std::uint32_t GetOfferedProtectionItem() const;

    // ---- Evolution tab
    bool SetEvolutionItem(const VUserInterfaceItem& slot);
    void RefreshEvolutionInfo();
    void ResetEvolutionTab();
    void ApplyEvolutionResult(std::uint32_t result, std::uint64_t serial);

    // ---- Soul stone trade tab
    void ResetTradeTab();
    void RefreshTradeSelection();
    void OnClickTradeEvent(int count, int index);
    void SelectTradeRow(int offerId);
    // The trade answer: the list rebuilt, the same offer selected again.
    void OnTradeAnswer();
    // The largest count offered for a row with that many materials owned:
    // whole steps, at most 999.
    static int TradeMaximum(int owned, int materialCount, int resultCount);

    // ---- Option transfer tab
    void RefreshTransferEnable();
    void ResetTransferTab();
    bool RegisterTransferItem(const VUserInterfaceItem& slot, int kind);
    void RefreshTransferTab();
    void SetTransferMaterialSlot(int index, std::uint32_t itemId, int owned, int needed, bool enabled);
    void SetTransferTargetItemList(std::uint32_t transferKey);
    void SetTransferOptionList();
    void SetTransferRandomOptionList(std::uint32_t itemId);
    void RefreshTransferCost();
    void RefreshTransferOptionNum();
    void RefreshTransferDowngradeNum();
    static bool HasNewTransferOption(const STItemInfo& source, const STItemInfo& target);
    bool IsTransferTargetItem(std::uint32_t itemId) const { return m_setTransferTargetItem.count(itemId) != 0; }
    // The result options in place order (at most five; places whose id is 0
    // left out); a source option whose id does not fit the request's byte
    // gives nothing.
    std::vector<STItemOption> BuildTransferResultOptions() const;
    void OnClickUpgradeTransfer(const bool (&select)[kTransferOptions], const bool (&replace)[kTransferOptions]);
    void OnEndTransferEffect();
    void OnTransferResult(const STItemInfo& item);
    void RestartTransferTab();
    // The level the transfer gives the target: the source's level less the
    // table's downgrade, at least 0.
    int TransferShownLevel() const;

    // ---- State the callers and the tests read
    bool IsEffectPlaying() const { return m_bEffectPlaying; }
    bool IsAutoUpgrade() const { return m_bAutoUpgrade; }
    bool IsShieldUsed() const { return m_bUseShield; }
    int GetTransferOptionMax() const { return m_nTransferOptionMax; }
    bool IsOptionTicketUsable() const { return m_bOptionTicketUsable; }
    int GetSelectedTradeId() const { return m_nSelectedTradeID; }
    std::size_t GetTradeListSize() const { return m_TradeList.size(); }
    std::uint32_t GetNpcObjectId() const { return m_dwNpcObjectID; }
    const NpcFunctionLink& GetNpcLink() const { return m_Npc; }
    const VUserInterfaceItem& GetItemSlot() const { return m_ItemSlot; }
    const VUserInterfaceItem& GetTransferTargetSlot() const { return m_TransferTargetSlot; }
    const VUserInterfaceItem& GetEvolutionResultSlot() const { return m_EvolutionResultSlot; }
    std::int64_t GetItemSerial() const { return m_nItemSerial; }
    bool HoldsCursorLock() const { return m_bCursorLockHeld; }

    // ---- Movie callbacks
    ScaleformListenerResult_t* onChangeUpgradeTab(VOnExternalInterfaceCall* call);
    ScaleformListenerResult_t* onClickTradeEvent(VOnExternalInterfaceCall* call);
    ScaleformListenerResult_t* onOverSelectedMaterial(VOnExternalInterfaceCall* call);
    ScaleformListenerResult_t* onHoverEnd(VOnExternalInterfaceCall* call);
    ScaleformListenerResult_t* onClickUpgradeEvent(VOnExternalInterfaceCall* call);
    ScaleformListenerResult_t* onClickUpgradePossible(VOnExternalInterfaceCall* call);
    ScaleformListenerResult_t* onOverUpgradeMaterial(VOnExternalInterfaceCall* call);
    ScaleformListenerResult_t* onClickUpgradeList(VOnExternalInterfaceCall* call);
    ScaleformListenerResult_t* onOverUpgradeList(VOnExternalInterfaceCall* call);
    ScaleformListenerResult_t* onOverEvolutionItem(VOnExternalInterfaceCall* call);
    ScaleformListenerResult_t* onClickEvolutionEvent(VOnExternalInterfaceCall* call);
    ScaleformListenerResult_t* onPlaySoundUpgradeDoing(VOnExternalInterfaceCall* call);
    ScaleformListenerResult_t* onPlaySoundEvolutionDoing(VOnExternalInterfaceCall* call);
    ScaleformListenerResult_t* EndUpgradeEffect(VOnExternalInterfaceCall* call);
    ScaleformListenerResult_t* EndUpgradeResultEffect(VOnExternalInterfaceCall* call);
    ScaleformListenerResult_t* EndAutoUpgrade(VOnExternalInterfaceCall* call);
    ScaleformListenerResult_t* onUseTransferOptionTicket(VOnExternalInterfaceCall* call);
    ScaleformListenerResult_t* onUseTransferUpgradeTicket(VOnExternalInterfaceCall* call);
    ScaleformListenerResult_t* onClickUpgradeTransfer(VOnExternalInterfaceCall* call);
    ScaleformListenerResult_t* onOverTransferMaterial(VOnExternalInterfaceCall* call);
    ScaleformListenerResult_t* onEndTransferEffect(VOnExternalInterfaceCall* call);

private:
    InventoryDialog_cl* _Inventory() const;
    bool _HasChat() const;
    void _SetSlotState(int type) const;
    void _RefreshInventory(bool force) const;
    void _LockSerial(std::int64_t serial, bool locked) const;
    // Moves the lock from the remembered serial of that kind to the slot's.
    void _TakeSlot(int kind, const VUserInterfaceItem& slot);
    void _InitWidget(VUserInterfaceItem& widget, int movieSlot, const VUserInterfaceItem& from);
    // Writes a changed record into the inventory slot the widget shows and
    // answers the slot's widget again.
    VUserInterfaceItem* _StoreRecord(const VUserInterfaceItem& slot, const STItemInfo& record) const;
    void _LockCursor(bool lock);
    // Whether an action the NPC serves goes on: the window is open and its
    // NPC still stands (gone: the window closes and the action is logged).
    bool _NpcServes(const char* action);
    void _ShowItemTooltipOf(std::uint32_t itemId);
    void _StartTransferEffect();
    void _ShowTransferConfirm(const std::wstring& name, const std::wstring& options);
    std::wstring _TransferOptionText() const;

    InGamePanel_cl* m_pInGamePanel = nullptr;
    VUserInterfaceItem m_ItemSlot;
    VUserInterfaceItem m_TransferTargetSlot;
    VUserInterfaceItem m_EvolutionResultSlot;
    NpcFunctionLink m_Npc{kWindowIndex};
    int m_nCurrentTab = 0;
    const TB_ITEM* m_pMaterialItemRow[kMaterialEntries] = {};
    std::vector<const TB_REINFORCE_EXCHANGE*> m_TradeList;
    int m_nItemSlotIndex = -1;
    int m_nItemContainer = -1;
    std::int64_t m_nItemSerial = -1;
    int m_nTargetSlotIndex = -1;
    int m_nTargetContainer = -1;
    std::int64_t m_nTargetSerial = -1;
    std::uint32_t m_dwNpcObjectID = 0;
    const TB_NPC* m_pNpcRow = nullptr;
    bool m_bUseShield = false;
    int m_nSelectedTradeID = -1;
    bool m_bEffectPlaying = false;
    bool m_bAutoUpgrade = false;
    bool m_bUseOptionTicket = false;
    bool m_bUseUpgradeTicket = false;
    bool m_bOptionTicketUsable = true;
    int m_nTransferOptionMax = 0;
    bool m_bSelectSourceOption[kTransferOptions] = {};
    bool m_bReplaceTargetOption[kTransferOptions] = {};
    std::set<std::uint32_t> m_setTransferTargetItem;
    // Whether this window holds the in-game panel's cursor-mode lock, so
    // that every way out of a busy state releases exactly the lock it took.
    bool m_bCursorLockHeld = false;
};
