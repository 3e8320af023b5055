// Requests of the social item group (main 45).
#include "Network/Requests/DefineRequests.h"

#include "Engine/IVTimer.h"
#include "Engine/Vision.h"
#include "GameObject/MyPlayer/CMyPlayer.h"
#include "GamePlugin/CDebugLog.h"
#include "Network/Records/InventoryRecordLayouts.h"
#include "Network/Records/SocialItemRecordLayouts.h"
#include "Network/Records/ValueBodyLayouts.h"
#include "Network/Requests/RequestBodies.h"

#include "Network/Requests/SocialItemRequests.inc"

namespace {

enum class Gate { kOpen, kClosed, kNoPlayer };

// Asks the local player's social-item flag and, when it is set, clears it
// for the request about to go out. A request the server left unanswered for
// the player's answer wait no longer holds the next one back.
Gate PassSocialItemGate() {
    CMyPlayer* player = GetMyPlayer();
    if (!player) return Gate::kNoPlayer;
    const float now = Vision::GetTimer() ? Vision::GetTimer()->GetTime() : 0.0f;
    if (!player->IsSocialItemReady()) {
        if (!player->IsSocialItemAnswerOverdue(now)) return Gate::kClosed;
        CDebugLog::ShowLog(1, "social item request unanswered for %.0f s: the next request goes out",
                           static_cast<double>(CMyPlayer::kSocialItemAnswerWait));
    }
    player->CloseSocialItemGate(now);
    return Gate::kOpen;
}

}  // namespace

bool CQMSocket::send_eSUB_CMD_SOCIAL_ITEM_START(const STItemUseInfo& use, std::uint32_t value, std::int16_t value16,
                                                float x, float y, float z, float direction) {
    if (PassSocialItemGate() == Gate::kClosed) return false;
    using Place = STSeq<float, float, float, float>;
    return SendRecord(eSUB_CMD_SOCIAL_ITEM_START,
                      STSeq<STItemUseInfo, std::uint32_t, std::int16_t, Place>{use, value, value16, {x, y, z, direction}},
                      MakeRequestLog(2, "send_eSUB_CMD_SOCIAL_ITEM_START"));
}

// Sent with the local player's position and direction (yaw).
bool CQMSocket::send_eSUB_CMD_SOCIAL_ITEM_USE(std::uint32_t objectId, std::uint8_t value) {
    if (PassSocialItemGate() != Gate::kOpen) return false;
    const CMyPlayer* player = GetMyPlayer();
    const hkvVec3 position = player->GetPosition();
    const STSocialItemUseRequest request{objectId, position.x, position.y, position.z, player->GetOrientation().x,
                                         value};
    return SendRecord(eSUB_CMD_SOCIAL_ITEM_USE, request, MakeRequestLog(2, "send_eSUB_CMD_SOCIAL_ITEM_USE"));
}

bool CQMSocket::send_eSUB_CMD_SOCIAL_ITEM_STOP(std::uint32_t objectId) {
    if (PassSocialItemGate() != Gate::kOpen) return false;
    return SendRecord(eSUB_CMD_SOCIAL_ITEM_STOP, STValueBody<std::uint32_t>{objectId},
                      MakeRequestLog(2, "send_eSUB_CMD_SOCIAL_ITEM_STOP"));
}
