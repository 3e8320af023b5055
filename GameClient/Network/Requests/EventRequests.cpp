// Requests of the event group (main 42).
#include "Network/Requests/DefineRequests.h"

#include "GameObject/MyPlayer/LocalPlayer.h"
#include "Network/Records/EventRecordLayouts.h"
#include "Network/Records/ProgressRecordLayouts.h"
#include "Network/Records/SmallCodecLayouts.h"
#include "Network/Records/ValueBodyLayouts.h"
#include "Network/Requests/RequestBodies.h"

namespace {

// The coupon field holds 22 bytes: at most 21 characters and the end mark.
constexpr std::size_t kCouponChars = 21;

std::uint32_t MyPlayerIdOrZero() {
    const bool player = LocalPlayer::Exists();
    return player ? LocalPlayer::GetID() : 0;
}

}  // namespace

#include "Network/Requests/EventRequests.inc"

// An empty code is not sent (logged); a code over 21 characters is refused by
// its field (logged).
bool CQMSocket::send_eSUB_CMD_EVENT_USE_COUPON_CODE(const char* code) {
    if (!code || !*code) {
        CDebugLog::ShowLog(1, "send_eSUB_CMD_EVENT_USE_COUPON_CODE>> no code; not sent");
        return false;
    }
    return SendRecord(eSUB_CMD_EVENT_USE_COUPON_CODE, STNarrowText<kCouponChars>{code},
                      MakeRequestLog(2, "send_eSUB_CMD_EVENT_USE_COUPON_CODE"));
}

// Zeros are skipped; a list of zeros only is sent empty; an empty list sends
// nothing and logs nothing.
bool CQMSocket::send_eSUB_CMD_EVENT_NET_CAFE_ITEM_BUY(const std::vector<std::uint32_t>& items) {
    if (items.empty()) return false;
    STU16IdList list;
    for (std::uint32_t item : items)
        if (item != 0) list.ids.push_back(item);
    return SendRecord(eSUB_CMD_EVENT_NET_CAFE_ITEM_BUY, list,
                      MakeRequestLog(2, "send_eSUB_CMD_EVENT_NET_CAFE_ITEM_BUY - [%d]", static_cast<int>(list.ids.size())));
}
