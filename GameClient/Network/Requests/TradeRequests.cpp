// Requests of the trade and personal-shop group (main 10).
#include "Network/Requests/DefineRequests.h"

#include "Network/Records/ItemRecordLayouts.h"
#include "Network/Records/ShopRecordLayouts.h"
#include "Network/Records/SmallCodecLayouts.h"
#include "Network/Records/ValueBodyLayouts.h"
#include "Network/Requests/RequestBodies.h"

#include "Network/Requests/TradeRequests.inc"

// The goods list is used up by the call: it is emptied after a successful send, after a failed one
// and when a null title means that nothing is sent.
bool CQMSocket::send_eSUB_CMD_PRIVATE_SHOP_START(STItemPos position, const wchar_t* title,
                                                 std::vector<STPriceItem>& goods) {
    bool sent = false;
    if (title != nullptr) {
        const STSeq<STItemPos, STWideText<kWideFieldUnits>, STPriceItemList> body{position, {title}, {goods}};
        sent = SendRecord(eSUB_CMD_PRIVATE_SHOP_START, body, MakeRequestLog(2, "eSUB_CMD_PRIVATE_SHOP_START"));
    }
    // Must come after the send, because the body is built from this list.
    goods.clear();
    return sent;
}
