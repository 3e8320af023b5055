#include "UI/Dialog/Community/MailInfo.h"

#include <limits>

#include "System/CGameServerTimeManager.h"

#include <charconv>
#include <iterator>

#include "Table/CTableManager.h"
#include "Table/Rows/TB_ITEM.h"
#include "Table/Rows/TB_ITEM_SCRIPT.h"
#include "Table/Rows/TB_SYSTEMMAIL.h"
#include "UI/Framework/UIText.h"

namespace MailInfoBuild {

constexpr std::uint32_t kSystemPrefixText = 35005;
constexpr std::uint32_t kSentBackPrefixText = 2249;
constexpr int kSentBox = 1;

template <class Mail>
void CopyCommon(MailInfo& out, const Mail& mail, int box) {
    out.nMailID = static_cast<std::int64_t>(mail.mailId);
    out.nBoxType = box;
    out.wstrTitle = mail.title;
    out.wstrContent = mail.text;
    out.nMoney = static_cast<std::int64_t>(mail.money);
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
    // Taken attachments are gone (the sent box keeps what was sent); the
    // money as sent stays.
    if (box != kSentBox && out.AttachmentsTaken()) {
        out.nMoney = 0;
        for (STItemInfo& item : out.arrItems) item = STItemInfo{};
        out.vecSockets.clear();
        out.vecBrooches.clear();
        out.vecPackages.clear();
    }
    BuildSystemMailText(out);
}

// How a row's kind and sub-kind build the texts.
enum class Build : std::uint8_t {
    Standard,         // the row's title, sender and body
    Unchanged,        // the server's texts stay
    ItemName,         // body with the display name of the item the title names
    ItemNameBodyMoney,  // ... with the name, the server's body and the money sent
    ServerName,       // body with the server's name text
    ParamItemName,    // body with the name of the item in the parameter's low half
    ParamLow,         // body with the parameter's low 32 bits
    Param64,          // body with the whole parameter
    ServerTitle,      // body with the server's title text
    TwoNumbers,       // body with the server's body and title read as numbers
    SenderTitleOnly,  // the row's title and sender; the server's body stays
};

struct KindRow {
    std::uint16_t kind;
    std::uint16_t subFirst;
    std::uint16_t subLast;
    Build build;
};

constexpr std::uint16_t kAnySub = 0xFFFF;

// The first row whose kind and sub-kind range match; none: standard.
constexpr KindRow kKindRows[] = {
    {2, 1, 1, Build::ItemName},
    {2, 2, 2, Build::ItemNameBodyMoney},
    {2, 5, 5, Build::ItemNameBodyMoney},
    {3, 0, 1, Build::Standard},
    {3, 2, 2, Build::ServerName},
    {3, 3, 4, Build::ParamItemName},
    {3, 5, kAnySub, Build::Unchanged},
    {4, 0, kAnySub, Build::Unchanged},
    {11, 0, kAnySub, Build::ParamLow},
    {12, 0, 0, Build::Param64},
    {12, 10, 15, Build::ServerTitle},
    {12, 1, kAnySub, Build::Unchanged},
    {14, 0, 2, Build::TwoNumbers},
    {14, 3, kAnySub, Build::SenderTitleOnly},
};

Build BuildOf(const TB_SYSTEMMAIL& row) {
    for (const KindRow& k : kKindRows)
        if (k.kind == row.kind && row.subKind >= k.subFirst && row.subKind <= k.subLast) return k.build;
    return Build::Standard;
}

// A decimal text read as an int; 0 when empty or not a number.
int DecimalOf(const std::wstring& text) {
    std::string narrow;
    for (wchar_t c : text) {
        if (c > 0x7F) return 0;
        narrow.push_back(static_cast<char>(c));
    }
    int value = 0;
    const auto [end, ec] = std::from_chars(narrow.data(), narrow.data() + narrow.size(), value);
    (void)end;
    return ec == std::errc() ? value : 0;
}

// The item's name, behind the first attachment's title text when it has
// one; without an item or script row the title text alone.
std::wstring DisplayName(std::uint32_t itemId, const STItemInfo& first) {
    const std::wstring title = GetItemTitleTextW(first.valueC);
    const std::wstring name = GetItemScriptNameW(itemId);
    if (name.empty()) return title;
    return title.empty() ? name : title + L" " + name;
}

std::wstring BodyWith(const TB_SYSTEMMAIL& row, std::initializer_list<const wchar_t*> values) {
    return FormatTextW(row.bodyText, values);
}

void ApplyRow(MailInfo& mail, const TB_SYSTEMMAIL& row) {
    const std::wstring serverName = mail.wstrName;
    const std::wstring serverTitle = mail.wstrTitle;
    const std::wstring serverBody = mail.wstrContent;
    const Build build = BuildOf(row);
    if (build == Build::Unchanged) return;
    auto rowHeads = [&] {
        mail.wstrTitle = row.titleText;
        mail.wstrName = row.senderText;
    };
    switch (build) {
        case Build::Standard:
            rowHeads();
            mail.wstrContent = row.bodyText;
            break;
        case Build::ItemName:
        case Build::ItemNameBodyMoney: {
            const std::wstring name = DisplayName(static_cast<std::uint32_t>(DecimalOf(serverTitle)), mail.arrItems[0]);
            rowHeads();
            if (build == Build::ItemName) {
                mail.wstrContent = BodyWith(row, {name.c_str()});
            } else {
                const std::wstring money = std::to_wstring(mail.nSentMoney);
                mail.wstrContent = BodyWith(row, {name.c_str(), serverBody.c_str(), money.c_str()});
            }
            break;
        }
        case Build::ServerName:
            rowHeads();
            mail.wstrContent = BodyWith(row, {serverName.c_str()});
            break;
        case Build::ParamItemName: {
            rowHeads();
            const std::wstring name = GetItemScriptNameW(static_cast<std::uint32_t>(mail.nParam));
            if (!name.empty()) mail.wstrContent = BodyWith(row, {name.c_str()});
            break;
        }
        case Build::ParamLow: {
            rowHeads();
            const std::wstring value = std::to_wstring(static_cast<std::uint32_t>(mail.nParam));
            mail.wstrContent = BodyWith(row, {value.c_str()});
            break;
        }
        case Build::Param64: {
            rowHeads();
            const std::wstring value = std::to_wstring(mail.nParam);
            mail.wstrContent = BodyWith(row, {value.c_str()});
            break;
        }
        case Build::ServerTitle:
            rowHeads();
            mail.wstrContent = BodyWith(row, {serverTitle.c_str()});
            break;
        case Build::TwoNumbers: {
            rowHeads();
            const std::wstring x = std::to_wstring(DecimalOf(serverBody));
            const std::wstring y = std::to_wstring(DecimalOf(serverTitle));
            mail.wstrContent = BodyWith(row, {x.c_str(), y.c_str()});
            break;
        }
        case Build::SenderTitleOnly:
            rowHeads();
            break;
        case Build::Unchanged:
            break;
    }
    mail.wstrTitlePrefix = GetUITextW(kSystemPrefixText);
}

}  // namespace MailInfoBuild

void BuildSystemMailText(MailInfo& mail) {
    if (mail.byMailType == MailInfo::kSentBack) {
        mail.wstrTitlePrefix = GetUITextW(MailInfoBuild::kSentBackPrefixText);
        return;
    }
    if (!mail.IsSystemMail()) return;
    if (const TB_SYSTEMMAIL* row = CTableManager::FindSystemMail(mail.bySystemMailID)) MailInfoBuild::ApplyRow(mail, *row);
}

std::int32_t MailInfo::SecondsLeft() const {
    const CGameServerTimeManager& clock = CGameServerTimeManager::GetInstance();
    const std::int64_t now = clock.IsValid() ? clock.GetServerTime() : 0;
    // Both are the server's 64-bit times: the difference is taken only where
    // it cannot overflow.
    if (nExpireTime <= now) return 0;
    if (now < 0 && nExpireTime > std::numeric_limits<std::int64_t>::max() + now)
        return std::numeric_limits<std::int32_t>::max();
    const std::int64_t left = nExpireTime - now;
    return left > std::numeric_limits<std::int32_t>::max() ? std::numeric_limits<std::int32_t>::max()
                                                             : static_cast<std::int32_t>(left);
}

bool MailInfo::NothingToAccept() const {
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
    if (senderClass >= 1 && senderClass <= 9)
        return std::wstring(L"Icon/Mail/SendImage_PC_") + static_cast<wchar_t>(L'A' + senderClass - 1) + L".png";
    return L"Icon/Mail/SendImage_System.png";
}
