#pragma once
// The brooch window (in-game window 66): the brooch sockets of one costume
// (view mode 0) or of the equipped costumes (view mode 1), five groups of
// three sockets, one group per brooch type. The player unlocks locked
// sockets and places brooches from the inventory into open ones, each after a
// confirmation box; the server's answers come back through the play scene's
// brooch handlers, which call Refresh. The pending-equip notice holds the
// names of a placement for the answer's message (costume, replaced brooch,
// new brooch, replace flag).
#include <cstdint>
#include <span>
#include <string>
#include <utility>

#include "UI/Framework/InGameWindow_cl.h"
#include "UI/Framework/VUserInterfaceSlot.h"

struct STItemInfo;
struct TB_ITEM;
struct TB_BROACH_SET;
struct STItemBroachInfo;
class InventoryDialog_cl;
class EquipmentDialog_cl;

class BroachDialog_cl : public InGameWindow_cl<BroachDialog_cl, 66> {
public:
    static constexpr const char* kClassName = "BroachDialog_cl";
    static std::span<const UICallbackEntry> CallbackTable();

    struct PendingEquipNotice {
        std::wstring texts[3];
        std::uint8_t flag = 0;
        bool operator==(const PendingEquipNotice&) const = default;
    };
    const PendingEquipNotice& GetPendingEquipNotice() const { return m_Notice; }
    void SetPendingEquipNotice(PendingEquipNotice notice) { m_Notice = std::move(notice); }
    void ClearPendingEquipNotice() { m_Notice = PendingEquipNotice{}; }
    void ClearEquipNames() { ClearPendingEquipNotice(); }
    void SetExtractionPopupVisible(bool visible);
    bool IsExtractionPopupVisible() const { return m_bExtractionPopup; }
    // Draws again from the model: view mode 0 with a costume shows it, view
    // mode 1 shows the equipped costumes.
    void Refresh();
    int GetRefreshCount() const { return m_iRefreshes; }

    void Create() override;
    void Destroy() override;
    void Open(void* openData) override;
    void Close() override;
    // A toggle asked for while the movie was loading opens the window now
    // and draws what was chosen meanwhile.
    void ProcessToggleReservation() override;
    bool OnMoveItemIcon(VUserInterfaceItem* dragged, int targetSlot) override;
    bool OnOverSlot(int slot) override;
    bool OnOutSlot(int slot) override;

    // View mode 0 on the costume of that serial (inventory, then equipment).
    void ShowBroachItem(std::int64_t serial);
    // View mode 1: every equipped costume draws the groups it has sockets
    // of; a later costume draws over an earlier one.
    void ShowEquippedBroaches();
    void RefreshCharacterShadowType();

    // Unlocking a locked socket (display index) with the costume's material.
    void OnClickLockBroochSlot(int displayIndex);
    // The placement confirmation's answer: button 0 sends (after box 18263
    // when the brooch does not match its group), any other redraws.
    void OnConfirmPlacement(int button, int displayIndex, bool compatible);
    // True when every two of the ids that have an item row are set brooches
    // (kind 6) of one theme and one grade.
    static bool IsSetCompatible(std::uint32_t a, std::uint32_t b, std::uint32_t c);

    // ---- State the callers and the tests read
    int GetViewMode() const { return m_ViewMode; }
    std::int64_t GetCurrentSerial() const { return m_CurrentSerial; }
    std::int64_t GetCostumeSerial() const { return m_CostumeSerial; }
    int GetSocketState(int displayIndex) const { return InRange(displayIndex) ? m_SocketState[displayIndex] : 0; }
    std::int64_t GetSocketSourceSerial(int displayIndex) const {
        return InRange(displayIndex) ? m_SocketSourceSerial[displayIndex] : 0;
    }
    std::int64_t GetTypeSerial(int type) const { return type >= 1 && type <= kTypes ? m_TypeSerial[type - 1] : 0; }
    const VUserInterfaceItem& GetSocketSlot(int displayIndex) const {
        return m_SocketSlots[InRange(displayIndex) ? displayIndex : 0];
    }

    // ---- Movie callbacks
    ScaleformListenerResult_t* onClickLockBroochSlot(VOnExternalInterfaceCall* call);
    ScaleformListenerResult_t* onOverBroochItem(VOnExternalInterfaceCall* call);
    ScaleformListenerResult_t* onOutBroochItem(VOnExternalInterfaceCall* call);
    ScaleformListenerResult_t* onOutExtractionItem(VOnExternalInterfaceCall* call);

private:
    static bool InRange(int displayIndex) { return displayIndex >= 0 && displayIndex < 15; }
    InventoryDialog_cl* _Inventory() const;
    EquipmentDialog_cl* _Equipment() const;
    // The filled slot of a serial: the inventory first, then the equipment.
    VUserInterfaceItem* _FindCostume(std::int64_t serial) const;
    VUserInterfaceItem* _FindInventory(std::int64_t serial) const;
    static void _Lock(VUserInterfaceItem* slot, bool on);
    void _RefreshStores() const;
    void _ReleaseHeld(bool refreshStores);
    struct GroupMarks {
        bool set = false;
        bool placed = false;
        bool rows[5] = {};
    };
    void _DrawGroup(const VUserInterfaceItem& costume, const STItemBroachInfo* record, int type, GroupMarks& marks);
    void _DrawMarks(const GroupMarks& marks);
    void _FillSocket(int displayIndex, const STItemInfo& record, bool stateByte);
    void _SendPlacement(int displayIndex);

    PendingEquipNotice m_Notice;
    bool m_bExtractionPopup = false;
    int m_iRefreshes = 0;
    // The costume being worked on and the brooch stacks dropped on sockets
    // are held by serial (their inventory slots locked while held): the
    // stores rebuild their widgets, so slots are looked up on every use.
    std::int64_t m_CostumeSerial = 0;
    VUserInterfaceItem m_SocketSlots[15];
    std::int64_t m_SocketSourceSerial[15] = {};
    int m_SocketState[15] = {};
    std::int64_t m_TypeSerial[5] = {};
    std::int64_t m_CurrentSerial = 0;
    int m_ViewMode = 0;
    std::uint32_t m_RightMenuItemId = 0;

    // ===== socket table block =====
public:
    // Five brooch types (1-5) own one group of three sockets each. The movie
    // draws the groups as display rows in its own order; the server and the
    // item records number them by server group. A socket is named by its
    // display index (3 x row + k) or its server index (3 x group + k).
    static constexpr int kTypes = 5;
    static constexpr int kSocketsPerType = 3;
    static constexpr int kSockets = kTypes * kSocketsPerType;
    struct TypeInfo {
        int type;
        int displayRow;
        int serverGroup;
        int maskPosition;  // character of the item row's mask text
        int setCode;
    };
    static constexpr TypeInfo kTypeTable[kTypes] = {
        {1, 1, 1, 6, 2}, {2, 3, 2, 11, 3}, {3, 0, 0, 1, 1}, {4, 2, 3, 4, 4}, {5, 4, 4, 9, 5},
    };
    // The type row of a brooch type, null outside 1-5.
    static const TypeInfo* FindType(int type);
    // The type of a display index (0 outside 0-14) and of a display row
    // (0 outside 0-4).
    static int GetSocketType(int displayIndex);
    static int GetRowType(int row);
    // The server index of a display index (display rows 2 and 3 trade
    // places); every socket index that leaves the window is a server index.
    static int ToServerSocket(int displayIndex);
    // The first digit of a type's group in the socket text (-1 outside 1-5),
    // the state digit of its socket k (0 none, 1 open, 2 locked; 0 without a
    // record or outside the group) and the number of its sockets that exist.
    static int GetTypeSocketStart(int type);
    static int GetSocketStateDigit(int type, int k, const STItemInfo* item);
    static int GetTypeSocketCount(int type, const STItemInfo* item);
    // Whether the item row's mask text covers the type.
    static bool CoversType(const TB_ITEM& row, int type);
    // The set key of three brooches of a type: theme x 10000 + set code x
    // 1000 + the three grades; 0 unless all three are set brooches (kind 6)
    // of one theme.
    static std::uint32_t GetBroachSetKey(int type, std::uint32_t a, std::uint32_t b, std::uint32_t c);
    // The set row of a key, looked up by its low 16 bits; null for key 0.
    static const TB_BROACH_SET* FindBroachSet(std::uint32_t key);
    // ===== end of socket table block =====

    // ===== option value block =====
public:
    // An option value as the item texts show it: "%d" or "%d%%" above 0,
    // wrapped in red font markup for 0 and below.
    static std::wstring FormatOptionValue(std::int32_t value, bool percent);
    // The simulator's option text of a brooch row: one line per option
    // (at most 127 characters), each followed by "\r".
    static std::wstring BuildSimulatorOptionText(const TB_ITEM& row);
    // "onBroachSimulatorMatchSet"(row + 1, three brooch ids): the set's
    // effect text ("SetBroachSetOption") when the three form a set.
    void OnBroachSimulatorMatchSet(int rowPlusOne, std::uint32_t a, std::uint32_t b, std::uint32_t c);
    ScaleformListenerResult_t* onBroachSimulatorMatchSet(VOnExternalInterfaceCall* call);
    // ===== end of option value block =====

    // ===== extraction block =====
public:
    // The brooches of one type's group (part) or of every group shown
    // (whole) go back to the inventory, paid with one ticket a group or with
    // the gold price of each brooch. Preparing counts the yield, checks the
    // room in bags 2 and 13 and shows the popup; paying sends the request.
    static constexpr std::uint32_t kExtractionTicket = 834000016;
    struct RemoveRequest {
        std::uint8_t costumeBag = 0;
        std::uint16_t costumeSlot = 0;
        std::uint8_t payment = 0;  // 1 tickets, 0 gold
        std::uint8_t oneGroup = 0;
        std::uint8_t ticketBag = 0;
        std::uint16_t ticketSlot = 0;
        std::uint32_t serverGroup = 0;
        bool operator==(const RemoveRequest&) const = default;
    };
    struct ExtractionYield {
        std::int64_t price = 0;
        int brooches = 0;
        int toBag2 = 0;
        int toBag13 = 0;
        int groups = 0;
    };
    void PreparePartExtraction(int type);
    void PrepareWholeExtraction();
    void PayExtraction(bool tickets);
    const RemoveRequest& GetRemoveRequest() const { return m_RemoveRequest; }
    bool IsWholeExtraction() const { return m_bWholeExtraction; }
    const ExtractionYield& GetExtractionYield() const { return m_Yield; }

    ScaleformListenerResult_t* onClickBroochExtraction(VOnExternalInterfaceCall* call);
    ScaleformListenerResult_t* onClickPartExtraction(VOnExternalInterfaceCall* call);
    ScaleformListenerResult_t* onOverExtractionItem(VOnExternalInterfaceCall* call);
    ScaleformListenerResult_t* onClickExtractionCash(VOnExternalInterfaceCall* call);
    ScaleformListenerResult_t* onClickExtractionZeny(VOnExternalInterfaceCall* call);

private:
    void _CountGroup(const VUserInterfaceItem& costume, const STItemBroachInfo& record, int type,
                     ExtractionYield& yield) const;
    void _ShowExtractionPopup(const ExtractionYield& yield, const VUserInterfaceItem* costume, int type);
    RemoveRequest m_RemoveRequest;
    ExtractionYield m_Yield;
    bool m_bWholeExtraction = false;
    // ===== end of extraction block =====

    // ===== simulator lists block =====
public:
    // The right-click menu of a listed or simulated brooch (menu type 10):
    // entry 0 registers it in the simulator, 1 unregisters it, 2 looks it up
    // in the market window.
    static constexpr int kRightMenuType = 10;
    std::uint32_t GetRightMenuItemId() const { return m_RightMenuItemId; }
    // "SetRegistBroachSimulator"; false without the item or simulator row.
    bool RegisterSimulatorBrooch(std::uint32_t itemId);
    // False (no menu) while "IconManager" is not bound.
    bool ShowRightMenu(std::uint32_t itemId, std::span<const int> entries);
    bool OnRightMenuSelect(int entry);
    // The catalogue of every simulator brooch with the owned counts.
    void SetBroachAllList();
    // The set catalogue with its option texts.
    void SetBroochSetOptionList();

    ScaleformListenerResult_t* onBroachDoubleClick(VOnExternalInterfaceCall* call);
    ScaleformListenerResult_t* onBroachRightClick(VOnExternalInterfaceCall* call);
    ScaleformListenerResult_t* onEquipBroachRightClick(VOnExternalInterfaceCall* call);
    ScaleformListenerResult_t* onOverBroachListItem(VOnExternalInterfaceCall* call);

private:
    void _SetSimulatorTexts();
    void _SetLabelLists();
    std::wstring m_RightMenuText[3];
    // ===== end of simulator lists block =====
};
