/*
 * Turns the two server mail records, character and account, into the one MailInfo that the mail
 * windows show, and maps fit results and sender classes to message ids and icon paths. Both From
 * overloads set the sender fields themselves and leave the rest to CopyCommon.
 */
#include "UI/Dialog/Mail/MailInfo.h"

#include "Table/CTableManager.h"
#include "UI/UIText.h"

namespace MailInfoBuild {

constexpr std::uint32_t kSystemPrefixText = 35005;
constexpr std::uint32_t kSentBackPrefixText = 2249;

// A template because the two records are unrelated types; both must keep the field names used
// here.
template <class Mail>
void CopyCommon(MailInfo& out, const Mail& mail, int box) {
    out.nMailID = static_cast<std::int64_t>(mail.mailId);
    out.nBoxType = box;
    out.wstrTitle = mail.title;
    out.wstrContent = mail.text;
    out.nMoney = static_cast<std::int64_t>(mail.money);
    // Copied before the taken check zeroes nMoney: a taken mail of 500 ends with nMoney 0 and
    // nSentMoney 500.
    out.nSentMoney = out.nMoney;
    for (int i = 0; i < kMailAttachments; ++i) out.arrItems[i] = mail.items[i];
    out.vecSockets = mail.sockets;
    out.vecBrooches = mail.brooches;
    out.vecPackages = mail.packages;
    out.nSendTime = static_cast<std::int64_t>(mail.mailTime);
    out.byFlags = mail.stateFlags;
    out.byMailType = mail.mailKind;
    out.bySystemMailID = mail.iconId;
    out.nExpireTime = static_cast<std::int64_t>(mail.storageEndTime);
    if (out.IsSystemMail()) out.wstrTitlePrefix = GetUITextW(kSystemPrefixText);
    else if (out.byMailType == MailInfo::kSentBack) out.wstrTitlePrefix = GetUITextW(kSentBackPrefixText);
    // Taken attachments are gone; the money as sent stays.
    if (out.AttachmentsTaken()) {
        out.nMoney = 0;
        for (STItemInfo& item : out.arrItems) item = STItemInfo{};
        out.vecSockets.clear();
        out.vecBrooches.clear();
        out.vecPackages.clear();
    }
}

}  // namespace MailInfoBuild

bool MailInfo::NothingToAccept() const {
    // An item id that the item table does not know counts as no item.
    const bool item = arrItems[0].itemId > 0 && CTableManager::FindItem(static_cast<std::uint32_t>(arrItems[0].itemId));
    return (!item && nMoney == 0) || AttachmentsTaken();
}

MailInfo MailInfo::From(const STMailInfo& mail, int box) {
    MailInfo out;
    out.dwSenderKey = mail.peer.characterId;
    out.byClass = mail.peer.characterClass;
    out.wstrName = mail.peer.name;
    out.nParam = static_cast<std::int64_t>(mail.templateValue);
    MailInfoBuild::CopyCommon(out, mail, box);
    return out;
}

MailInfo MailInfo::From(const STAccountMailInfo& mail, int box) {
    MailInfo out;
    out.dwSenderKey = mail.senderId;
    out.wstrName = mail.senderName;
    MailInfoBuild::CopyCommon(out, mail, box);
    return out;
}

// 0 means there is no message for this result, and the caller shows no box.
int MailRoomMessage(int fitResult) {
    switch (fitResult) {
        case 2: return 52051;
        case 4: return 52052;
        case 11: return 52054;
        case 13: return 52053;
        default: return 0;
    }
}

std::wstring GetMailSenderIcon(std::uint8_t senderClass) {
    // Class 1 gives A and class 9 gives I, so class 3 yields SendImage_PC_C.png; other values, 0
    // included, get the system picture.
    if (senderClass >= 1 && senderClass <= 9)
        return std::wstring(L"Icon/Mail/SendImage_PC_") + static_cast<wchar_t>(L'A' + senderClass - 1) + L".png";
    return L"Icon/Mail/SendImage_System.png";
}
