#pragma once
// The league (guild) inventory window (in-game window 76, movie
// "leagueinven"): the storage a league's members share, shown 48 slots at a
// time on up to three pages. The window holds one item slot widget per
// storage slot (the capacity of the league's level); the server owns the
// contents: the window asks for them, sends the moves, and changes a slot
// only when an answer or another member's move arrives. Positions are
// absolute (0 .. capacity - 1); the movie's slot numbers are within the page.
#include <cstdint>
#include <span>
#include <vector>

#include "Network/Records/ItemRecords.h"
#include "UI/Framework/InGameWindow_cl.h"
#include "UI/Framework/VUserInterfaceSlot.h"

struct STLeagueInventoryMove;

// What the deposit question keeps until it is answered (values taken when it
// was asked; the dragged widget is copied, never pointed at).
struct LeagueInventoryDepositRequest {
    VUserInterfaceItem source;
    int targetPos = 0;
    std::uint32_t targetItemId = 0;
    std::int64_t targetSerial = 0;
    std::uint8_t mode = 0;
    std::uint32_t leagueId = 0;
    std::uint32_t npcId = 0;
};

class LeagueInventoryDialog_cl : public InGameWindow_cl<LeagueInventoryDialog_cl, 76> {
public:
    static constexpr const char* kClassName = "LeagueInventoryDialog_cl";
    static constexpr int kLeagueType = 15;
    static constexpr int kPageSlots = 48;
    static constexpr std::uint32_t kRefreshIntervalMs = 60000;
    // League authorities: 4 puts items in and drops on the slots, 8 picks
    // items up and takes them out.
    static constexpr std::uint32_t kAuthorityPutIn = 4;
    static constexpr std::uint32_t kAuthorityTakeOut = 8;
    static constexpr int kItemSelectMode = 9;
    static constexpr int kNpcFunction = 76;
    static constexpr int kRightMenuType = 6;
    // Messages and texts.
    static constexpr int kDepositBox = 21051;
    static constexpr int kWithdrawBox = 21052;
    static constexpr int kPageLockedBox = 21053;
    static constexpr int kStorageFullBox = 21056;
    static constexpr int kNoAuthorityBox = 21058;
    static constexpr int kBagFullBox = 52036;
    static constexpr int kTitleText = 28187;
    static constexpr int kTabText = 100;
    static constexpr int kRefreshWaitText = 28248;
    static constexpr int kTakeOutMenuText = 28252;

    static std::span<const UICallbackEntry> CallbackTable();

    void Destroy() override;
    void Open(void* openData) override;
    void Close() override;
    // The panel's reset pass and the contents answer: the slots are emptied
    // (and redrawn when open).
    void ResetContents() override;
    bool OnDragIcon(int slot) override;
    bool OnMoveItemIcon(VUserInterfaceItem* dragged, int targetSlot) override;
    bool OnRClickIcon(int slot) override;
    bool OnDoubleClickIcon(int slot) override;
    bool OnOverSlot(int slot) override;
    bool OnOutSlot(int slot) override;
    bool OnRightMenuClick(int slot, int menuChoice) override;
    VUserInterfaceItem* GetBagSlotItem(int bag, int position) override;
    VUserInterfaceItem* FindSlotItemBySerial(std::int64_t serial) override;
    VUserInterfaceItem* GetSlotItem(int index) override;
    // The icon protocol's pick-up: the filled slot at that place of the shown page.
    VUserInterfaceItem* SearchItemFromScaleformIndex(int index) override;

    // ---- Contents
    // The capacity of the league's level: pages, slots (kept contents) and tabs.
    void SetCapacity(int capacity);
    int GetCapacity() const { return static_cast<int>(m_Slots.size()); }
    // In a league: (34, 86) with the league id, the NPC, 0, capacity & 0xFF.
    void RequestContents();
    // The contents are no longer trusted: asked for again (unless a request
    // is already on its way).
    void InvalidateContents();
    // One storage slot from the server; false (logged) for a position outside
    // the capacity; an item without its table rows leaves the slot empty.
    bool AddItem(int storageType, int position, const STItemInfo& record);
    void MarkContentsValid();
    void ClearSlots();
    bool ClearSlot(int position);
    // The filled slot at a position; none for an empty slot, none and a log
    // line for a position outside the capacity.
    VUserInterfaceItem* GetItem(int position);
    bool IsOnCurrentPage(int position) const;
    void RefreshSlot(int position);
    void RefreshSlots();
    void RefreshPageTabs();
    // Entering a game server: the slot table is emptied and the contents
    // must be asked for again.
    void OnEnterGameServer() override;

    // ---- Movie calls
    // "onChangeLeagueInvenPage"(page, 1-based).
    void ChangePage(int page);
    // "onRefreshLeagueInven": asks again at most once a minute after the last
    // contents arrived; before any contents arrived it asks at once (the tick
    // counter starts with the client, so no minute has run from anything).
    void RefreshContents();

    // ---- The server's moves
    void TakeOutItem(int sourceType, int sourcePos, std::uint32_t sourceItemId, int targetType, int targetPos,
                     std::uint32_t targetItemId, STItemInfo& out);
    void PutInItem(int storageType, int position, const STItemInfo& record);
    void RemoveItem(int position);

    // ---- The records the item handlers read (type 15 only)
    const STItemInfo* FindSlot(int type, int position) const;

    // ---- State
    void SetNpcID(std::uint32_t npcId) { m_dwNpcID = npcId; }
    std::uint32_t GetNpcID() const { return m_dwNpcID; }
    bool IsContentsValid() const { return m_bContentsValid; }
    bool IsContentsRequested() const { return m_bContentsRequested; }
    int GetCurrentPage() const { return m_iCurrentPage; }
    int GetUnlockedPages() const { return m_iUnlockedPages; }
    std::uint32_t GetLastContentsTick() const { return m_dwLastContentsTick; }
    bool HasPendingDeposit() const { return m_bDepositAsked; }
    // The first empty slot, -1 when the storage is full.
    int FirstFreeSlot() const;

private:
    ScaleformListenerResult_t* onChangeLeagueInvenPage(VOnExternalInterfaceCall* call);
    ScaleformListenerResult_t* onRefreshLeagueInven(VOnExternalInterfaceCall* call);
    bool ValidPosition(int position) const { return position >= 0 && position < GetCapacity(); }
    VUserInterfaceItem* FilledSlot(int position);
    void HideItemTooltip();
    void InitTexts();
    void SelectPageTab();
    void PlaceBesideInventory();
    void SendDeposit(const LeagueInventoryDepositRequest& request);
    bool HandToInventory(const VUserInterfaceItem& slot);
    bool LocalHasAuthority(std::uint32_t bit) const;

    int m_iCurrentPage = 0;
    int m_iUnlockedPages = 0;
    std::vector<VUserInterfaceItem> m_Slots;
    std::uint32_t m_dwLastContentsTick = 0;
    std::uint32_t m_dwNpcID = 0;
    bool m_bContentsValid = false;
    bool m_bContentsReceived = false;
    bool m_bContentsRequested = false;
    bool m_bDepositAsked = false;
};
