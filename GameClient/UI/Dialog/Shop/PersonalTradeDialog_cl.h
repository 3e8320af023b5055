#pragma once
// The one-to-one trade window (in-game window 31). It owns the trade: its
// state, the partner, both sides' offered items, check marks and money. The
// trade handlers write the server's side into it; the panel ends a pending
// request (box 3011 asked, 3012 asking) when it is hidden.
//
// States: 0 idle, 1 requesting (the own request waits in box 3011), 2
// requested (another player's request waits in box 3012), 3 trading.
#include <cstdint>
#include <span>
#include <vector>

#include "Network/Records/ItemEnhanceRecords.h"
#include "Network/Records/ItemRecords.h"
#include "UI/InGame/InGameWindowIndex.h"
#include "UI/Framework/InGameWindow_cl.h"

class PersonalTradeDialog_cl : public InGameWindow_cl<PersonalTradeDialog_cl, InGameWindowIndex::kPersonalTrade> {
public:
    static constexpr const char* kClassName = "PersonalTradeDialog_cl";
    static std::span<const UICallbackEntry> CallbackTable();
    enum ETradeRequest {
        eTradeRequest_None = 0,
        eTradeRequest_Asked = 1,
        eTradeRequest_Asking = 2,
        eTradeRequest_Trading = 3,
    };
    static constexpr int kAskedBoxId = 3011;
    static constexpr int kAskingBoxId = 3012;
    // Offered slots: the partner's 0-4, the own 5-9.
    static constexpr int kSideSlots = 5;
    static constexpr int kSlots = 2 * kSideSlots;

    // One offered item with the records that came with it.
    struct OfferedItem {
        STItemInfo item;
        std::vector<STItemSocketInfo> sockets;
        STItemBroachInfo broach;
        STTradeItemInfo package;
        bool filled = false;
    };

    int GetTradeRequestState() const { return m_iTradeRequestState; }
    // A request waits for its answer or a trade runs (the window is open).
    bool IsTradeBusy() const { return m_iTradeRequestState != eTradeRequest_None || IsOpen(); }
    void SetTradeRequestState(int state) { m_iTradeRequestState = state; }
    std::uint32_t GetPartnerId() const { return m_dwPartnerId; }
    // The partner fields (its id and the request countdown); the cancel
    // clears both.
    void SetTradeTarget(std::uint32_t partnerId, int countdown) {
        m_dwPartnerId = partnerId;
        m_iCountdown = countdown;
    }
    int GetCountdown() const { return m_iCountdown; }

    // Another player's request: the partner is the requester, the state
    // requested and box 3012 asks with the requester's name. Button 0
    // accepts, button 1 declines (both to the server); nothing without the
    // inventory window or the requester in view.
    // A requester other than 0 first passes the trade password (context 2);
    // 0 is the acceptance the settled password carries out with the kept
    // partner.
    void OnTradeRequest(std::uint32_t requesterId);
    // Asking another player to trade: a target other than 0 is kept and
    // passes the trade password first (context 1); 0 is the request the
    // settled password carries out, recorded in the script journal
    // ("PersonalTradeDialog_cl.RequestTrade 0 <target>").
    void RequestTrade(std::uint32_t targetId);
    std::uint32_t GetRequestTarget() const { return m_dwRequestTarget; }
    // The window beside the inventory, both centred on the panel's stage.
    void PlaceBesideInventory();
    // An item put into a side: the own id fills the own slots, any other the
    // partner's; the first empty slot takes it ("ShowItemDesc"(slot, true)).
    void OnUpdateItem(std::uint32_t characterId, const STItemInfo& item, const std::vector<STItemSocketInfo>& sockets,
                      const STItemBroachInfo& broach, const STTradeItemInfo& package);
    // The item of that serial taken out of every slot ("ShowItemDesc"(slot,
    // false)).
    void ShowItemDesc(const STItemInfo& item);
    // The own or the partner's money by id (another id is ignored), then both
    // shown ("SetTradeMoney"(partner's, own), "0" for zero or less).
    void SetTradeMoney(std::uint32_t characterId, std::int64_t money);
    // The own or the partner's check mark by id, then the status texts.
    void SetCheckState(std::uint32_t characterId, bool checked);

    bool IsMyChecked() const { return m_bMyChecked; }
    bool IsPartnerChecked() const { return m_bPartnerChecked; }
    std::int64_t GetMyMoney() const { return m_iMyMoney; }
    std::int64_t GetPartnerMoney() const { return m_iPartnerMoney; }
    const OfferedItem& GetSlot(int slot) const { return m_Slots[static_cast<std::size_t>(slot)]; }

    // A trade starts: both sides' slots, money and check marks emptied (and
    // drawn so while the movie is loaded).
    void StartTrade();
    // Opening (when the movie has loaded) draws the sides as they are held:
    // each filled slot, both amounts of money and the marks.
    void Open(void* openData) override;
    void Close() override;
    // The request countdown (states 1 and 2) and the distance check while
    // trading, one tick per second; the rest of a long frame is dropped.
    void Update(float seconds) override;
    void AcceptTrade();
    // Drops on the own slots (5 to 9) offer the inventory item; the others,
    // a used item and a filled slot are refused.
    bool OnMoveItemIcon(VUserInterfaceItem* dragged, int targetSlot) override;
    bool OnRClickIcon(int slot) override { return _TakeOut(slot); }
    bool OnDoubleClickIcon(int slot) override { return _TakeOut(slot); }
    // Hovering a filled slot of either side shows its item with the sockets,
    // brooches and package contents the trade brought with it.
    bool OnOverSlot(int slot) override;
    bool OnOutSlot(int slot) override { return RemoveShownTooltip(); }
    // The number box's confirmation: the own money offered.
    bool OnDivideBoxOK(std::int64_t amount) override;
    std::int64_t GetMoneyBoxMaximum() const { return m_i64MoneyBoxMaximum; }
    void RequestAddItem(const VUserInterfaceItem& slot);
    void RequestRemoveItem(int slot);
    void RequestMoney(std::int64_t amount);
    static constexpr std::int64_t kMoneyBoxLimit = 999'999'999;
    static constexpr std::uint32_t kFarReason = 52402;
    static constexpr std::uint32_t kCancelReason = 52403;
    static constexpr float kFarDistance = 500.0f;
    static constexpr int kLeaveBoxId = 3027;

    ScaleformListenerResult_t* onClickInputTradeMyMoney(VOnExternalInterfaceCall* call);
    ScaleformListenerResult_t* onClickTradeMyStatus(VOnExternalInterfaceCall* call);
    ScaleformListenerResult_t* onClickTradeDone(VOnExternalInterfaceCall* call);
    ScaleformListenerResult_t* onClickTradeCancel(VOnExternalInterfaceCall* call);

private:
    bool _TakeOut(int slot);
    void _MarkInUse(std::int64_t serial, bool inUse);
    void _SetTexts();
    void _Tick();
    float m_fTickAccumulator = 0.0f;
    std::uint32_t m_dwRequestTarget = 0;
    void _ResetSides();
    void _ShowSides();
    void _ShowStatus();
    static std::uint32_t _MyId();

    int m_iTradeRequestState = eTradeRequest_None;
    std::uint32_t m_dwPartnerId = 0;
    int m_iCountdown = 0;
    std::int64_t m_i64MoneyBoxMaximum = -1;  // the open money box's maximum; -1 with no box
    bool m_bMyChecked = false;
    bool m_bPartnerChecked = false;
    std::int64_t m_iMyMoney = 0;
    std::int64_t m_iPartnerMoney = 0;
    OfferedItem m_Slots[kSlots];
};
