#pragma once
// The socket window (in-game window 27): one item of the player (from the
// inventory or the equipment) with its up to four sockets. The player places
// soul stones from the inventory on sockets (pending, not yet sent), fits
// them, opens locked sockets and takes fitted stones out again, each after a
// confirmation box; the server's answers come back through the play scene's
// socket handlers, which call RefreshItem.
#include <cstdint>
#include <span>
#include <string>

#include "Network/Records/ItemRecords.h"
#include "UI/Framework/InGameWindow_cl.h"
#include "UI/Framework/VUserInterfaceSlot.h"

class InGamePanel_cl;
class InventoryDialog_cl;
class EquipmentDialog_cl;
struct TB_ITEM;
struct TB_ITEM_CLASSIFY;
struct TB_SOCKET;

class SocketDialog_cl : public InGameWindow_cl<SocketDialog_cl, 27> {
public:
    static constexpr const char* kClassName = "SocketDialog_cl";
    static constexpr int kSockets = 4;
    static constexpr int kSlots = kSockets + 1;  // slot 0: the item; 1-4: the sockets
    static constexpr int kStoneTypes = 6;
    // Per-socket states.
    static constexpr int kEmpty = 0;
    static constexpr int kPending = 1;
    static constexpr int kFitted = 2;
    static constexpr int kLocked = 3;
    static std::span<const UICallbackEntry> CallbackTable();

    void Create() override;
    void Destroy() override;
    bool OnMoveItemIcon(VUserInterfaceItem* dragged, int targetSlot) override;
    bool OnOverSlot(int slot) override;
    bool OnOutSlot(int slot) override;
    void Open(void* openData) override;
    void Close() override;

    // ---- Item and display
    std::int64_t GetSelectedSerial() const { return m_nSelectedSerial; }
    void SetSelectedSerial(std::int64_t serial) { m_nSelectedSerial = serial; }
    // Shows the item of that serial (inventory first, then equipment).
    void SetItem(std::int64_t serial);
    // SetItem with the chosen item; nothing while none is chosen.
    void RefreshItem();
    int GetRefreshCount() const { return m_iRefreshes; }
    void SetSlotEffect(int slot, int on);
    int GetLastEffectSlot() const { return m_iEffectSlot; }
    void ClearItem();
    void CountStoneTypes();
    // The option lines of a stone shown on the item (ids 80-85 or 86-91 of
    // the stone's row by the item's stone option selector, then the record's
    // own pairs).
    std::wstring BuildStoneOptionText(const STItemInfo& stone) const;
    std::wstring BuildEmptySocketText() const;

    // The socket entry of the inventory's context menu (checkStateFlag: an
    // item whose row's state flag is 0 is refused with box 52280) and of the
    // equipment's (no test): the item becomes the chosen one; the window
    // opens, or shows it when open. True when the item was taken.
    bool ChooseItem(const VUserInterfaceItem& slot, bool checkStateFlag);

    // ---- Actions
    // Places an inventory stone on a socket (0 or less: the first free one);
    // true when it became the socket's pending stone.
    bool PlaceSoulStone(VUserInterfaceItem* stone, int socket);
    int FindFreeSocket() const;
    bool CheckUniqueSoulStone(int socket, int uniqueKind) const;
    bool CheckStonePairing(std::uint32_t stoneId, int socket) const;
    void OnClickSocketEvent(int socket);
    void OnClickSocketBtn(int socket);
    void ConfirmEquip(int socket);
    void ConfirmActivateSocket(const TB_SOCKET* row, int socket);
    void ConfirmDetachSocket(const TB_SOCKET* row, int socket);
    void OnConfirmEquip(int button, int socket);
    void OnConfirmActivate(int button, int socket);
    void OnConfirmDetach(int button, int socket);

    // ---- State the callers and the tests read
    int GetSocketState(int socket) const { return InSocketRange(socket) ? m_nSocketState[socket] : 0; }
    std::int64_t GetPendingStoneSerial(int socket) const {
        return InSocketRange(socket) ? m_nPendingStoneSerial[socket] : -1;
    }
    std::int64_t GetLastEquippedStoneSerial() const { return m_nLastEquippedStoneSerial; }
    int GetStoneTypeCount(int type) const { return type >= 0 && type < kStoneTypes ? m_nStoneTypeCount[type] : 0; }
    bool IsStoneTypeAllowed(int type) const {
        return type >= 0 && type < kStoneTypes && m_bStoneTypeAllowed[type] != 0;
    }
    int GetOrdinaryStoneCount() const { return m_nOrdinaryStoneCount; }
    bool IsSpecialItem() const { return m_bSpecialItem; }
    const VUserInterfaceItem& GetItemSlot(int slot) const { return m_ItemSlots[slot < 0 || slot >= kSlots ? 0 : slot]; }

    // ---- Movie callbacks
    ScaleformListenerResult_t* onClickSocketEvent(VOnExternalInterfaceCall* call);
    ScaleformListenerResult_t* onClickSocketBtn(VOnExternalInterfaceCall* call);

private:
    static bool InSocketRange(int socket) { return socket >= 1 && socket <= kSockets; }
    InventoryDialog_cl* _Inventory() const;
    EquipmentDialog_cl* _Equipment() const;
    // The chosen item's slot: equipment first when equipmentFirst, else the
    // inventory first.
    VUserInterfaceItem* _FindItemSlot(bool equipmentFirst) const;
    VUserInterfaceItem* _Source(int slot) const;
    const TB_SOCKET* _SocketRow() const;
    int _OpenSocketCount() const;
    int _SocketCount() const;
    void _ShowSocket(int socket, bool& pendingFound);
    void _FillWidget(int slot, const STItemInfo& record);
    void _RefreshStores() const;
    void _ResetMembers();

    InGamePanel_cl* m_pInGamePanel = nullptr;
    VUserInterfaceItem m_ItemSlots[kSlots];
    // Where each shown slot came from, by serial (entry 0: the item; entry n:
    // the pending stone of socket n; -1 none): slots are looked up again on
    // every use, since the stores rebuild their widgets.
    std::int64_t m_nSourceSerial[kSlots] = {-1, -1, -1, -1, -1};
    int m_nSocketState[kSlots] = {};
    std::int64_t m_nPendingStoneSerial[kSlots] = {-1, -1, -1, -1, -1};
    std::int64_t m_nLastEquippedStoneSerial = -1;
    int m_nStoneTypeCount[kStoneTypes] = {};
    int m_bStoneTypeAllowed[kStoneTypes] = {1, 1, 1, 1, 1, 1};
    int m_nOrdinaryStoneCount = 0;
    std::int64_t m_nSelectedSerial = 0;
    bool m_bSpecialItem = false;
    int m_iRefreshes = 0;
    int m_iEffectSlot = -1;
};
