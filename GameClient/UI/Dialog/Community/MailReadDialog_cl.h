#pragma once
// The mail read window (in-game window 30, movie "mailRead"): one mail of
// the mailbox with its sender, date, title, body, money and up to five
// items. From it the player takes the attachments, sends the mail back,
// saves it, deletes it, replies or starts a new mail; each action sends one
// request with the mailbox NPC's id and the mail's id.
#include <array>
#include <cstdint>
#include <span>
#include <vector>

#include "UI/Dialog/Community/MailInfo.h"
#include "UI/Framework/InGameWindow_cl.h"
#include "UI/Framework/VUserInterfaceSlot.h"

class MailReadDialog_cl : public InGameWindow_cl<MailReadDialog_cl, 30> {
public:
    static constexpr const char* kClassName = "MailReadDialog_cl";
    static constexpr const char* kValueName = "MailReadDialog";
    static constexpr int kSlots = kMailAttachments;
    static constexpr int kOwnBag = 19;
    // Messages and texts.
    static constexpr std::uint32_t kDateText = 2219;
    static constexpr std::uint32_t kReplyPrefixText = 2230;
    static constexpr int kDeleteBox = 2261;
    static constexpr int kAttachmentsLeftBox = 2262;
    static constexpr int kSaveBox = 2268;
    static constexpr std::uint32_t kSystemSendBackText = 2277;
    static constexpr std::uint32_t kSentBackSendBackText = 2276;
    static constexpr int kMoneyLimitBox = 52055;

    static std::span<const UICallbackEntry> CallbackTable();

    void Open(void* openData) override;
    void Close() override;
    void ProcessToggleReservation() override;
    bool OnOverSlot(int slot) override;
    bool OnOutSlot(int slot) override;
    VUserInterfaceItem* GetSlotItem(int index) override;

    // Boxes 0 to 4 are stored; 0 to 3 also set the movie's mode.
    void SetMailBoxType(int box);
    void ShowMail(const MailInfo& mail);
    void ShowSavedMail(const MailInfo& mail);

    int GetMailBoxType() const { return m_iBox; }
    std::int64_t GetShownMailId() const { return m_i64ShownMailId; }
    const MailInfo& GetMail() const { return m_Mail; }
    std::uint32_t GetNpcId() const { return m_dwNpcID; }
    // The side records of the shown mail that belong to a slot's item.
    struct SlotExtras {
        std::vector<STItemSocketInfo> sockets;
        std::vector<STItemBroachInfo> brooches;
        std::vector<STTradeItemInfo> packages;
        bool Empty() const { return sockets.empty() && brooches.empty() && packages.empty(); }
    };
    const SlotExtras& GetSlotExtras(int index) const;

    // The send date text: text 2219 with year, month, day, hour and minute
    // of local time; 0, 0, 0, -1, -1 when the time does not convert.
    static std::wstring FormatSendDate(std::int64_t sendTime);

    ScaleformListenerResult_t* onMailReadAcceptGift(VOnExternalInterfaceCall* call);
    ScaleformListenerResult_t* onMailReadClickRewrite(VOnExternalInterfaceCall* call);
    ScaleformListenerResult_t* onMailReadClickSendBack(VOnExternalInterfaceCall* call);
    ScaleformListenerResult_t* onMailReadClickSaveMail(VOnExternalInterfaceCall* call);
    ScaleformListenerResult_t* onMailReadClickDelete(VOnExternalInterfaceCall* call);
    ScaleformListenerResult_t* onMailReadClickClose(VOnExternalInterfaceCall* call);
    ScaleformListenerResult_t* onMailReflyClick(VOnExternalInterfaceCall* call);

private:
    void _ShowCommon(const MailInfo& mail);
    void _FillSlots();
    void _MatchExtras();
    void _ResetExtras();
    std::wstring _Icon() const;
    void _Delete(int button);

    std::int64_t m_i64ShownMailId = 0;
    std::uint32_t m_dwNpcID = 0;
    MailInfo m_Mail;
    std::array<VUserInterfaceItem, kSlots> m_Slots;
    std::array<SlotExtras, kSlots> m_Extras;
    int m_iBox = 0;
};
