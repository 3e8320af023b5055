#pragma once
// One mail as the mail windows hold it, built from the server's character
// mail (STMailInfo) or account mail (STAccountMailInfo) record.
#include <cstdint>
#include <string>
#include <vector>

#include "Network/Records/MailRecords.h"

struct MailInfo {
    // Flag bits.
    static constexpr std::uint8_t kRead = 1;
    static constexpr std::uint8_t kTaken = 2;
    // Mail types: 1 and 4 system mails, 2 a mail sent back.
    static constexpr std::uint8_t kNormal = 0;
    static constexpr std::uint8_t kSentBack = 2;

    std::int64_t nMailID = 0;
    std::uint32_t dwSenderKey = 0;
    std::uint8_t byClass = 0;
    int nBoxType = 0;
    std::wstring wstrName;
    std::wstring wstrTitlePrefix;
    std::wstring wstrTitle;
    std::wstring wstrContent;
    std::int64_t nMoney = 0;
    std::int64_t nSentMoney = 0;
    STItemInfo arrItems[kMailAttachments];
    std::vector<STItemSocketInfo> vecSockets;
    std::vector<STItemBroachInfo> vecBrooches;
    std::vector<STTradeItemInfo> vecPackages;
    std::int64_t nSendTime = 0;
    std::uint8_t byFlags = 0;
    std::uint8_t byMailType = 0;
    std::uint8_t bySystemMailID = 0;
    std::int64_t nExpireTime = 0;
    std::int64_t nParam = 0;

    bool IsSystemMail() const { return byMailType == 1 || byMailType == 4; }
    bool AttachmentsTaken() const { return (byFlags & kTaken) != 0; }
    // Nothing left to accept: no first attachment with an item row and no
    // money, or the attachments were taken.
    bool NothingToAccept() const;
    // Seconds until the expiry: the expiry minus the server time (0 while
    // the server time is unset), never below 0 and at most what an int
    // holds. Both the list and the read window show it.
    std::int32_t SecondsLeft() const;

    static MailInfo From(const STMailInfo& mail, int box);
    static MailInfo From(const STAccountMailInfo& mail, int box);
};

// Fills a system mail's (type 1 or 4) or sent-back mail's (type 2) display
// texts: system mails take their tb_SystemMail row's title, sender and
// body, the server's texts serving as the body's values by the row's kind
// and sub-kind, and the prefix text 35005; a sent-back mail the prefix 2249.
// A missing row keeps the server's texts. Nothing for a normal mail.
void BuildSystemMailText(MailInfo& mail);

// The message for a refused bag check (InventoryDialog_cl::CheckRoomForItems):
// 2 -> 52051, 4 -> 52052, 11 -> 52054, 13 -> 52053, anything else none (0).
int MailRoomMessage(int fitResult);

// "Icon/Mail/SendImage_PC_A.png" to "..._I.png" for classes 1 to 9, else the
// system picture.
std::wstring GetMailSenderIcon(std::uint8_t senderClass);
