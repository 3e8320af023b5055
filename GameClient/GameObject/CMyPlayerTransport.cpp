// The local player on a public transport: the riding flag that locks its
// input and movement reports follows the player's boarding and leaving.
#include "GameObject/CMyPlayer.h"

void CMyPlayer::TakeTransport(std::uint16_t transportId, float startTime) {
    CPlayer::TakeTransport(transportId, startTime);
    SetOnPublicTransport(IsRidingTransport());
}

void CMyPlayer::LeaveTransport() {
    CPlayer::LeaveTransport();
    SetOnPublicTransport(false);
}
