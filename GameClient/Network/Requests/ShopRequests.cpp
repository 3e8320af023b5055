// Requests of the shop group (main 9).
#include "Network/Requests/DefineRequests.h"

#include "Network/Records/ShopRecordLayouts.h"
#include "Network/Records/SmallCodecLayouts.h"
#include "Network/Requests/RequestBodies.h"
#include "Network/Requests/ShopRequestBodies.h"

#include "Network/Requests/ShopRequests.inc"

namespace {

constexpr std::uint32_t kCashCoolDownSeconds = 5;

// The cart as it is sent: its first ten entries (the cut is logged).
STCashCart SentCart(const STCashCart& cart, const char* request) {
    if (cart.entries.size() <= STCashCart::kMaxEntries) return cart;
    CDebugLog::ShowLog(1, "%s>> a cart of %zu entries sends its first %zu", request, cart.entries.size(),
                       STCashCart::kMaxEntries);
    STCashCart sent;
    sent.entries.assign(cart.entries.begin(), cart.entries.begin() + STCashCart::kMaxEntries);
    sent.flag = cart.flag;
    return sent;
}

}  // namespace

bool CQMSocket::send_eSUB_CMD_SHOP_SELL(STShopSellRequest& sell) {
    const bool sent = SendRecord(eSUB_CMD_SHOP_SELL, sell, MakeRequestLog(2, "eSUB_CMD_SHOP_SELL"));
    sell.positions.clear();
    return sent;
}

bool CQMSocket::send_eSUB_CMD_SHOP_CASH_BUY(const STCashCart& cart) {
    if (IsRequestCoolTime(GetMainCmd(eSUB_CMD_SHOP_CASH_BUY), GetSubCmd(eSUB_CMD_SHOP_CASH_BUY))) return false;
    return SendRecord(eSUB_CMD_SHOP_CASH_BUY, SentCart(cart, "send_eSUB_CMD_SHOP_CASH_BUY"),
                      MakeRequestLog(2, "send_eSUB_CMD_SHOP_CASH_BUY"), kCashCoolDownSeconds);
}

bool CQMSocket::send_eSUB_CMD_SHOP_CASH_GIFT(const wchar_t* recipient, const STCashCart& cart) {
    if (IsRequestCoolTime(GetMainCmd(eSUB_CMD_SHOP_CASH_GIFT), GetSubCmd(eSUB_CMD_SHOP_CASH_GIFT))) return false;
    CDebugLog::ShowLog(2, "send_eSUB_CMD_SHOP_CASH_GIFT");
    if (cart.entries.empty()) return false;
    // The narrow text after the name is always empty; the peer expects the
    // field (its count 0 marks the packet's field error, the frame still goes).
    const STSeq<STWideText<20>, STNarrowText<1>, STCashCart> body{
        {TextOf(recipient)}, {}, SentCart(cart, "send_eSUB_CMD_SHOP_CASH_GIFT")};
    return SendRecord(eSUB_CMD_SHOP_CASH_GIFT, body, RequestLog{}, kCashCoolDownSeconds);
}
