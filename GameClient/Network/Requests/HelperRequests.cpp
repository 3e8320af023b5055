// Requests of the helper group (main 39).
#include "Network/Requests/DefineRequests.h"

#include "GameObject/MyPlayer/CMyPlayer.h"
#include "Network/Records/HelperRecordLayouts.h"
#include "Network/Records/SmallCodecLayouts.h"
#include "Network/Records/StateRecordLayouts.h"
#include "Network/Records/ValueBodyLayouts.h"
#include "Network/Requests/RequestValues.h"

#include "Network/Requests/HelperRequests.inc"

// Builds and sends the summon request for one helper, with the flag written as byte 1 or 0 ahead
// of the id. Nothing goes out, and false is returned, while the command's cool time runs or the
// local player is dead; a missing local player does not block it. The send receives the 5-second
// cool time.
bool CQMSocket::send_eSUB_CMD_HELPER_SUMMON(std::uint32_t helperId, bool summon) {
    constexpr std::uint32_t kCoolDownSeconds = 5;
    if (IsRequestCoolTime(GetMainCmd(eSUB_CMD_HELPER_SUMMON), GetSubCmd(eSUB_CMD_HELPER_SUMMON))) return false;
    const CMyPlayer* player = GetMyPlayer();
    if (player && player->IsDead()) return false;
    return SendRecord(eSUB_CMD_HELPER_SUMMON, STHelperSummonRequest{static_cast<std::uint8_t>(summon ? 1 : 0), helperId},
                      MakeRequestLog(2, "send_eSUB_CMD_HELPER_SUMMON id:%d, bSummon:%s", helperId,
                                     summon ? "true" : "false"),
                      kCoolDownSeconds);
}
