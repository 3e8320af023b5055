#pragma once
// The NPC shop window (in-game window 5). It is opened on an NPC (kept as
// its object id and looked up when needed) and lists the tb_Shop rows of
// the NPC's shop in up to eight item tabs, each split into at most fifteen
// sub-tabs, plus a buy-back tab with the last twelve sold items. From it the
// player buys with a quantity box, sells, dismantles or sells a marked
// selection (the inventory carries those out), repairs and buys back.
//
// Every action ends in one request; the window changes what it shows only
// when the answers reach it through the shop handlers.
#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <utility>
#include <vector>

#include "Network/Records/ItemRecords.h"
#include "UI/Framework/InGameWindow_cl.h"
#include "UI/Dialog/Items/ItemHandOff.h"
#include "UI/Framework/PadFocusWindow.h"
#include "UI/Framework/VUserInterfaceShopSlot.h"
#include "UiMovie/ScaleformValue.h"

class CNpc;
class InventoryDialog_cl;
struct STRepurchaseList;
struct TB_ITEM;
struct TB_NPC;
struct TB_SHOP;
class VUserInterfaceItem;

class ShopDialog_cl : public InGameWindow_cl<ShopDialog_cl, 5>, public IPadFocusWindow {
public:
    static constexpr const char* kClassName = "ShopDialog_cl";
    static constexpr int kMaxItemTabs = 8;
    static constexpr int kMaxSubTabs = 15;
    static constexpr int kRepurchaseTabButton = 8;
    static constexpr int kCurrencyKinds = 12;
    static constexpr std::size_t kMaxRepurchaseEntries = 12;
    // The function-16 shop's own currency (kind 6): asked by the sale answer.
    static constexpr int kCurrencyFlagOwnCurrency = 12;
    static constexpr float kMileageInterval = 3.0f;

    static std::span<const UICallbackEntry> CallbackTable();

    // One tab: its rows, the tb_Shop tab id naming it (-1 none) and its
    // sub-tab ids in first-seen order.
    struct ShopTab {
        std::vector<VUserInterfaceShopSlot> rows;
        int tabId = -1;
        std::vector<int> subTabIds;
    };
    struct ShopBuyRequest {
        std::uint32_t npcObjectId = 0;
        std::uint32_t shopRowKey = 0;
        std::uint16_t bundleCount = 0;
        std::uint32_t purchaseKind = 0;
    };
    struct ShopSellRequest {
        std::uint32_t npcObjectId = 0;
        bool isFunction16 = false;
        std::uint8_t bag = 0;
        std::uint16_t slot = 0;
    };
    // The action of the quantity box on screen: it keeps what it showed, so
    // a confirmation after a tab change cannot turn into another action.
    enum class BoxAction { None, Buy, Repurchase, Sell };
    struct PendingBox {
        BoxAction action = BoxAction::None;
        ShopBuyRequest buy;
        std::int64_t repurchaseSerial = 0;
        ShopSellRequest sell;
        int maximum = 0;
    };
    // One sold item that can be bought back: its option records and the last
    // extra record of its serial.
    struct RepurchaseEntry {
        STItemInfo item;
        std::vector<STItemSocketInfo> sockets;
        std::optional<STItemBroachInfo> extra;
        void AttachExtras(const STRepurchaseList& list);
        void ReleaseExtras() {
            sockets.clear();
            extra.reset();
        }
    };

    // ---- Life cycle
    void Create() override;
    void Destroy() override;
    // data: the CNpc. Without an NPC the window only opens.
    void Open(void* openData) override;
    void Close() override;

    // ---- Tabs
    // What the tab build tests a row against.
    struct ShopBuildContext {
        std::uint16_t shopId;
        bool function16, function20;
        int age;
        std::int64_t now;
    };
    void BuildTabs();
    void InitSubTab();
    void SetShopText();
    void SetRepair();
    int GetTabCount() const { return m_iTabCount; }
    int GetCurrentTab() const { return m_iCurrentTab; }
    int GetCurrentSubTab() const { return m_iCurrentSubTab; }
    int GetRepurchaseTab() const { return m_iRepurchaseTab; }
    const ShopTab& GetTab(int index) const { return m_Tabs[static_cast<std::size_t>(index)]; }
    bool IsRepurchaseTabShown() const { return m_iCurrentTab == m_iRepurchaseTab && !_IsSpecialShop(); }
    std::uint32_t GetNpcObjectId() const { return m_uNpcObjectId; }
    void SetNpcObjectId(std::uint32_t id) { m_uNpcObjectId = id; }
    CNpc* FindNpc() const;
    // The NPC's function kind (16, 20, 22 special) and its shop id.
    int GetFunctionKind() const { return m_iFunctionKind; }

    // ---- Selection modes (0 none, 1 sell each, 2 dismantle) and how many
    // items each selects at most.
    static constexpr int kSellSelectLimit = 20, kDisassembleSelectLimit = 40;
    int GetSelectMode() const { return m_iSelectMode; }
    void SetSelectMode(int mode) { m_iSelectMode = mode; }
    bool IsSelectMode() const { return m_iSelectMode != 0; }
    int GetSelectCount() const { return m_iSelectCount; }
    void SetSelectCount(int count) { m_iSelectCount = count; }
    // "SetSelectItemNum"(selected, maximum).
    void SetSelectItemNum(int count, int limit);
    void ResetSelectMode();
    // The single count of the last selection sale asked (0 for two or more).
    void SetPendingSellCount(std::uint16_t count) { m_uPendingSellCount = count; }
    std::uint16_t GetPendingSellCount() const { return m_uPendingSellCount; }

    // ---- Pad layout ("Shop"): tab, sub-tab and button rectangles.
    bool BuildGamepadLayout() override { return BuildGamepadLayout(true); }
    bool BuildGamepadLayout(bool withButtons);

    // ---- List and money
    void RefreshList();
    int GetListRefreshCount() const { return m_iListRefreshes; }
    // kind 0 always; another kind only while a listed row is priced in it.
    void RefreshMoney(int kind);
    // "SetMoney"(first, second) as decimal texts; "SetMoneyIcon"(kinds).
    void SetMoney(std::int64_t first, std::int64_t second);
    void SetMoneyIcon(int first, int second);
    // The balance of a currency kind (0 for kinds 0, 5 and unknown ones).
    std::int64_t GetBalance(int kind) const;
    // The 21 values of a buy-back row; empty when it is not sent.
    static std::vector<Scaleform::GFx::Value> RepurchaseListValues(const STItemInfo& item, int index,
                                                                   int viewerLevel, int viewerClass);
    void SetCurrencyFlag(int flag, bool on);
    bool HasCurrencyFlag(int flag) const;

    // ---- Trading
    void BuyItem(int rowIndex);
    // How many bundles the player can pay for and hold; 0 after telling why.
    // The price is 64-bit: a buy-back's total (count x unit) may pass 32 bits.
    int GetAffordableCount(const TB_ITEM* item, std::uint16_t bundleCount, std::uint64_t bundlePrice,
                           int currencyKind);
    // The quantity box's confirmation (the panel's "onConfirmTradeMessage").
    void SendBuy(int count);
    void SendSell(int count);
    const PendingBox& GetPendingBox() const { return m_Box; }
    // The inventory's double click or sell entry on an item.
    bool RequestSellItem(const VUserInterfaceItem* slot);
    void RepairAll();
    void RepairWorn();
    // The repair discount: customer benefit 1 + league skill 6 / 100 +
    // booster effect 3.
    float GetRepairRate() const;
    // Its first part: the repair benefit the player's customer grade with
    // the shop's NPC gives (0 without an NPC or a grade).
    float GetCustomerRepairRate() const;

    // ---- Buy-back list
    void ClearRepurchaseList();
    void AddRepurchaseItems(const STRepurchaseList& list);
    bool RemoveRepurchaseItem(std::uint32_t serialLow, std::uint32_t serialHigh);
    bool RemoveRepurchaseItem(std::int64_t serial) {
        const auto bits = static_cast<std::uint64_t>(serial);
        return RemoveRepurchaseItem(static_cast<std::uint32_t>(bits & 0xFFFFFFFFu), static_cast<std::uint32_t>(bits >> 32));
    }
    const std::vector<RepurchaseEntry>& GetRepurchaseEntries() const { return m_Repurchase; }

    // ---- Movie callbacks
    ScaleformListenerResult_t* onClickShopListBuy(VOnExternalInterfaceCall* call);
    ScaleformListenerResult_t* onChangeShopTab(VOnExternalInterfaceCall* call);
    ScaleformListenerResult_t* onChangeShopSubTab(VOnExternalInterfaceCall* call);
    ScaleformListenerResult_t* onClickShopPossible(VOnExternalInterfaceCall* call);
    ScaleformListenerResult_t* onRepairAll(VOnExternalInterfaceCall* call);
    ScaleformListenerResult_t* onRepairWear(VOnExternalInterfaceCall* call);
    ScaleformListenerResult_t* onRepairEach(VOnExternalInterfaceCall* call);
    ScaleformListenerResult_t* onSellEach(VOnExternalInterfaceCall* call);
    ScaleformListenerResult_t* onOutShopList(VOnExternalInterfaceCall* call);
    ScaleformListenerResult_t* onOverShopList(VOnExternalInterfaceCall* call);
    ScaleformListenerResult_t* onClickShopDisMode(VOnExternalInterfaceCall* call);
    ScaleformListenerResult_t* onClickShopConfirm(VOnExternalInterfaceCall* call);
    ScaleformListenerResult_t* onClickShopCancle(VOnExternalInterfaceCall* call);
    ScaleformListenerResult_t* onClickAutoSelect(VOnExternalInterfaceCall* call);
    ScaleformListenerResult_t* onClickRefreshMileage(VOnExternalInterfaceCall* call);
    ScaleformListenerResult_t* onOverShopMoneyIcon(VOnExternalInterfaceCall* call);
    ScaleformListenerResult_t* onOutShopMoneyIcon(VOnExternalInterfaceCall* call);

private:
    bool _IsSpecialShop() const { return m_bFunction16 || m_bFunction20 || m_bFunction22; }
    bool _OnItemTab() const { return m_iCurrentTab != m_iRepurchaseTab || _IsSpecialShop(); }
    InventoryDialog_cl* _Inventory() const;
    const TB_NPC* _NpcRow() const;
    std::uint16_t _CustomerGroup() const;
    void _AddShopRow(const TB_SHOP& row, const ShopBuildContext& context, const VUserInterfaceShopSlot::Viewer& viewer);
    void _EnterSelectMode(int cursor, int limit, int mode);
    void _ShowMoney();
    void _CloseBox();
    void _OpenBuyBox(const VUserInterfaceShopSlot& row, std::uint32_t bundlePrice, int maximum);
    void _OpenSellBox(const ShopSellRequest& sell, const STItemInfo& item, std::int64_t unitPrice, int currency);
    void _InvokeList(const char* function, const std::vector<Scaleform::GFx::Value>& values) const;

    std::array<ShopTab, kMaxItemTabs + 1> m_Tabs;
    int m_iTabCount = 0;
    int m_iCurrentTab = -1;
    int m_iCurrentSubTab = -1;
    int m_iRepurchaseTab = 0;
    std::uint32_t m_uShopFlags = 2;
    std::uint32_t m_uNpcObjectId = 0;
    std::uint32_t m_uNpcRowKey = 0;
    int m_iFunctionKind = 0;
    std::uint16_t m_wShopId = 0;
    bool m_bUsableOnly = false;
    bool m_bFunction16 = false;
    bool m_bFunction20 = false;
    bool m_bFunction22 = false;
    std::array<bool, kCurrencyKinds + 1> m_CurrencyShown{};
    float m_fLastMileageRequest = 0.0f;
    int m_iSelectMode = 0;
    int m_iSelectCount = 0;
    std::uint16_t m_uPendingSellCount = 0;
    PendingBox m_Box;
    std::vector<RepurchaseEntry> m_Repurchase;
    int m_iListRefreshes = 0;
};
