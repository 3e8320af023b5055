#pragma once
// The soul-stone window (in-game window 89), opened on an NPC: three tabs
// (0 upgrade, 1 extraction, 2 exchange). A stone is chosen from the
// inventory (dropped on the work slot, key -1) or from the sockets of the
// five equipment pieces the window shows itself (slot keys 1-5 for the
// pieces, piece x 10 + 0..2 for their first three soul stones). Upgrade and
// extraction play the movie's effect first and send their request when the
// movie reports its end; the exchange sends after a confirmation box. The
// server's answers come back through the play scene's socket handlers.
#include <cstdint>
#include <map>
#include <span>
#include <string>

#include "GameObject/Npc/NpcFunctionLink.h"
#include "UI/Framework/InGameWindow_cl.h"
#include "UI/Framework/VUserInterfaceSlot.h"

struct STSocketExtractResult;
struct TB_ITEM;
class CNpc;
class InGamePanel_cl;
class InventoryDialog_cl;
class EquipmentDialog_cl;

class SoulStoneManagementDialog_cl : public InGameWindow_cl<SoulStoneManagementDialog_cl, 89> {
public:
    static constexpr const char* kClassName = "SoulStoneManagementDialog_cl";
    static std::span<const UICallbackEntry> CallbackTable();

    static constexpr int kUpgradePage = 0;
    static constexpr int kExtractionPage = 1;
    static constexpr int kExchangePage = 2;
    // Slot keys.
    static constexpr int kInventoryKey = -1;
    static constexpr int kUpgradeWorkKey = 6;
    static constexpr int kExtractionWorkKey = 7;
    static constexpr int kPieces = 5;
    static constexpr int kStonesPerPiece = 3;
    // The equipment pieces: gear positions, in piece order.
    static constexpr int kPiecePositions[kPieces] = {0, 6, 7, 8, 9};
    static constexpr int kPieceContainer = 1;
    // Slot-state types while open.
    static constexpr int kStoneSlotState = 15;
    static constexpr int kExchangeSlotState = 16;

    void Create() override;
    void Open(void* openData) override;
    void Close() override;
    void OnUnload() override;
    bool OnEscKey() override { return OnEscapeEvent(); }
    bool OnEscapeEvent();
    bool OnMoveItemIcon(VUserInterfaceItem* dragged, int key) override;
    bool OnDoubleClickIcon(int key) override;
    bool OnOverSlot(int key) override;
    bool OnOutSlot(int key) override;
    VUserInterfaceItem* GetSlotItem(int key) override;

    // ---- Frame
    int GetPage() const { return m_nTab; }
    void SetPage(int tab) { m_nTab = tab; }
    void OnChangeSoulStoneTab(int tab);
    // Redraws the tab; reselect chooses the stone again (by serial in the
    // inventory, by the chosen key in the sockets).
    void RefreshTab(bool reselect, std::int64_t serial);
    int GetRefreshCount() const { return m_iRefreshes; }
    void SetEquipSlotLock(int lock);
    void RefreshMyCharacter();
    static bool IsSoulStoneKey(int key);

    // ---- Upgrade and extraction
    void OnClickSoulStoneUpgrade();
    void OnEndSoulStoneUpgradeEffect();
    void OnClickSoulStoneExtraction(bool option);
    void OnEndSoulStoneExtractionEffect();
    // Acts only on a success: the upgraded stone is shown on the result
    // display (kind 4 with the flag, else 0).
    void OnSocketUpgradeResult(bool success, bool flag, std::int64_t serial);
    int GetShownUpgradeCount() const { return m_iUpgradesShown; }
    void ShowExtractionResult(bool show, const STSocketExtractResult* answer);
    int GetShownExtractionCount() const { return m_iExtractionsShown; }
    // The upgrade tab's blocking text id (0: none): a missing material, then
    // short money, then the maximum level.
    std::uint32_t GetUpgradeBlockText(std::uint32_t stoneId) const;
    // The socket position of a stone key in its piece; -1 when unmatched.
    int GetSocketIndex(int key) const;

    // ---- Exchange
    void OnClickSoulStoneExchangeList(int id);
    void OnClickSoulStoneExchange(int id, int option, int count);
    void SetSoulStoneExchangeList();
    void SetSoulStoneExchangeItemInfo(std::uint32_t id);
    std::uint32_t GetExchangeId() const { return m_nExchangeId; }
    // The exchange tab's tooltip item: an exchange id gives its result item,
    // else an option number 0-5 the chosen row's material.
    const TB_ITEM* SoulStoneExchangeTooltipRow(int n) const;

    // ---- State the callers and the tests read
    int GetSelectedKey() const { return m_nSelectedKey; }
    bool IsBusy() const { return m_bBusy; }
    bool IsExtractionResultShown() const { return m_bExtractionResultShown; }
    const VUserInterfaceItem& GetWorkSlot() const { return m_WorkSlot; }
    const std::map<int, VUserInterfaceItem>& GetSlotMap() const { return m_SlotMap; }
    // The NPC the window is open on, looked up now (null: none, or gone).
    CNpc* GetNpc() const { return m_Npc.Get(); }

    // ---- Movie callbacks
    ScaleformListenerResult_t* onChangeSoulStoneTab(VOnExternalInterfaceCall* call);
    ScaleformListenerResult_t* onClickSoulStoneUpgrade(VOnExternalInterfaceCall* call);
    ScaleformListenerResult_t* EndSoulStoneUpgradeEffect(VOnExternalInterfaceCall* call);
    ScaleformListenerResult_t* onClickSoulStoneExtraction(VOnExternalInterfaceCall* call);
    ScaleformListenerResult_t* EndSoulStoneExtractionEffect(VOnExternalInterfaceCall* call);
    ScaleformListenerResult_t* onClickSoulStoneExchangeList(VOnExternalInterfaceCall* call);
    ScaleformListenerResult_t* onClickSoulStoneExchange(VOnExternalInterfaceCall* call);
    ScaleformListenerResult_t* onOverItem(VOnExternalInterfaceCall* call);
    ScaleformListenerResult_t* onOutItem(VOnExternalInterfaceCall* call);

private:
    InventoryDialog_cl* _Inventory() const;
    EquipmentDialog_cl* _Equipment() const;
    // The piece slot of piece 1-5 in the equipment window; null when empty.
    VUserInterfaceItem* _Piece(int piece) const;
    static int _GetPieceIndex(int key);
    // A socket's stone is shown (and counted for the socket index) when its
    // classification is category 3 and its kind is not 1.
    static bool _IsShownStone(std::uint32_t stoneId);
    void _BuildSlotMap();
    void _ClearSlotMap();
    void _RefreshEquipSlots();
    void _ClearWorkSlot();
    void _SetSlotMode(int key, int mode);
    void _SelectSlot(int key, std::int64_t serial);
    void _SetFixedTexts();
    void _RefreshUpgradeInfo();
    void _RefreshExtractionInfo();
    void _LockCursor(bool lock);
    // The request's source fields for the chosen stone; false when the stone
    // is gone or its socket cannot be matched.
    bool _StoneSource(std::uint8_t& source, std::uint8_t& socket, std::uint8_t& list, std::uint16_t& position) const;
    void _OnExtractionConfirm(int button);
    // Text 0-4 (title, body, three buttons) of a message; empty when missing.
    static std::wstring _MessageText(int messageId, int which);

    InGamePanel_cl* m_pInGamePanel = nullptr;
    NpcFunctionLink m_Npc{kWindowIndex};
    int m_nTab = -1;
    VUserInterfaceItem m_WorkSlot;
    int m_nSelectedKey = kInventoryKey;
    std::map<int, VUserInterfaceItem> m_SlotMap;
    bool m_bBusy = false;
    bool m_bExtractionResultShown = false;
    bool m_bExtractionOption = false;
    std::uint32_t m_nExchangeId = 0;
    bool m_bCursorLocked = false;
    int m_iRefreshes = 0;
    int m_iUpgradesShown = 0;
    int m_iExtractionsShown = 0;
};
