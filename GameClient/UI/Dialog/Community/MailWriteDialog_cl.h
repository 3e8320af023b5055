#pragma once
// The mail write window (in-game window 29, movie "mailwrite"): a receiver,
// a title, a body, money taken from the inventory and up to five items
// dragged from the inventory. The send check works out the commission, runs
// the inventory's trade-password step when money or items leave the
// character, and sends one (32, 3) request with the mailbox NPC's id.
// While an item is attached its inventory slot carries the in-use mark.
#include <array>
#include <cstdint>
#include <span>
#include <string>

#include "Network/Records/MailRecords.h"
#include "UI/Framework/InGameWindow_cl.h"
#include "UI/Framework/VUserInterfaceSlot.h"

class InventoryDialog_cl;

class MailWriteDialog_cl : public InGameWindow_cl<MailWriteDialog_cl, 29> {
public:
    static constexpr const char* kClassName = "MailWriteDialog_cl";
    static constexpr const char* kValueName = "MailWriteDialog";
    static constexpr int kSlots = kMailAttachments;
    static constexpr int kOwnBag = 19;
    static constexpr std::int64_t kBaseFee = 100;
    // The panel's inventory context while the window is open.
    static constexpr int kInventoryContext = 9;
    // The trade-password step's context of a mail send.
    static constexpr int kTradePasswordContext = 4;
    // Lengths of the send record's texts, in UTF-16 units.
    static constexpr std::size_t kReceiverUnits = 20;
    static constexpr std::size_t kTitleUnits = 40;
    static constexpr std::size_t kContentUnits = 400;
    // Messages.
    static constexpr int kOwnNameBox = 2266;
    static constexpr int kShortReceiverBox = 2267;
    static constexpr int kNoMoneyBox = 55302;
    static constexpr std::uint32_t kBoundItemText = 55304;
    static constexpr std::uint32_t kDefaultTitleText = 2214;
    static constexpr std::uint32_t kDefaultContentText = 2215;
    static constexpr int kMoneyText = 2211;

    static std::span<const UICallbackEntry> CallbackTable();

    void Open(void* openData) override;
    void Close() override;
    bool OnMoveItemIcon(VUserInterfaceItem* dragged, int targetSlot) override;
    bool OnRClickIcon(int slot) override;
    bool OnOverSlot(int slot) override;
    bool OnOutSlot(int slot) override;
    bool OnDivideBoxOK(std::int64_t amount) override;
    VUserInterfaceItem* GetSlotItem(int index) override;

    // money / 20 + the base fee + 100 * n * (n + 4).
    static std::int64_t CalcCommission(std::int64_t money, int attachments);

    void SetSendMoney(std::int64_t money);
    void SetCommissionMoney(std::int64_t amount);
    void SetInvenMoney(std::int64_t amount);
    void SetMailContent(const std::wstring& text);
    void SetMailTitle(const std::wstring& text);
    void SetMailReceiver(const std::wstring& text);
    // Pushes the whole form and empties the attachments.
    void RefreshAll();
    // Sends the kept send record (nothing for a receiver under 2 units) and
    // closes the window. The trade-password step calls it once passed.
    void SendMail();

    std::int64_t GetSendMoney() const { return m_i64SendMoney; }
    std::int64_t GetCommissionMoney() const { return m_i64Commission; }
    const std::wstring& GetMailTitle() const { return m_wstrTitle; }
    const std::wstring& GetMailReceiver() const { return m_wstrReceiver; }
    const std::wstring& GetMailContent() const { return m_wstrContent; }
    const STMailSendRequest& GetSendRecord() const { return m_SendRecord; }
    std::uint32_t GetNpcId() const { return m_dwNpcID; }
    bool IsMoneyInputPending() const { return m_iMoneyInputPending != 0; }
    bool HasContentFocus() const { return m_bContentFocus; }
    int GetFilledSlotCount() const;

    ScaleformListenerResult_t* onMailWriteClickInputSendMoney(VOnExternalInterfaceCall* call);
    ScaleformListenerResult_t* onMailWriteClickInit(VOnExternalInterfaceCall* call);
    ScaleformListenerResult_t* onMailWriteClickSend(VOnExternalInterfaceCall* call);
    ScaleformListenerResult_t* onMailWriteClickClose(VOnExternalInterfaceCall* call);
    ScaleformListenerResult_t* onInputContentFocusIn(VOnExternalInterfaceCall* call);
    ScaleformListenerResult_t* onInputContentFocusOut(VOnExternalInterfaceCall* call);

    // The send check over converted texts (the callback's body).
    void CheckAndSend(const std::wstring& receiver, const std::wstring& title, const std::wstring& content);

private:
    InventoryDialog_cl* _Inventory() const;
    bool _SlotFilled(int index) const;
    void _SetItemMark(std::int64_t serial, bool inUse) const;
    void _SetContentFocus(bool focus);

    std::array<VUserInterfaceItem, kSlots> m_Slots;
    std::uint32_t m_dwNpcID = 0;
    bool m_bContentFocus = false;
    int m_iMoneyInputPending = 0;
    std::int64_t m_i64SendMoney = 0;
    std::int64_t m_i64Commission = 0;
    std::wstring m_wstrTitle;
    std::wstring m_wstrReceiver;
    std::wstring m_wstrContent;
    STMailSendRequest m_SendRecord;
    bool m_bTextsSet = false;
};
