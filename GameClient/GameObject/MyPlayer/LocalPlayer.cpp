/*
 * Each function fetches the player anew through GetMyPlayer and keeps no pointer between calls, so
 * a player that was replaced or removed is noticed at the next call.
 */
#include "GameObject/MyPlayer/LocalPlayer.h"

#include "GameObject/MyPlayer/CMyPlayer.h"

namespace LocalPlayer {

bool Exists() { return GetMyPlayer() != nullptr; }

std::uint32_t GetID() {
    const CMyPlayer* me = GetMyPlayer();
    return me ? me->GetID() : 0;
}

int GetClass() {
    const CMyPlayer* me = GetMyPlayer();
    return me ? me->GetClass() : 0;
}

std::uint8_t GetLevel() {
    const CMyPlayer* me = GetMyPlayer();
    return me ? me->GetLevel() : 0;
}

int GetPromotionLevel() {
    const CMyPlayer* me = GetMyPlayer();
    return me ? me->GetPromotionLevel() : 0;
}

const wchar_t* GetNameW() {
    const CMyPlayer* me = GetMyPlayer();
    // The fallback is a string literal, valid for the whole run, so callers can read the result
    // without a null test.
    return me ? me->GetNameW() : L"";
}

std::uint32_t IsStatus(std::uint32_t bits) {
    const CMyPlayer* me = GetMyPlayer();
    return me ? me->IsStatus(bits) : 0;
}

bool SetUIInputLock(bool enable, const void* owner) {
    CMyPlayer* me = GetMyPlayer();
    // The && skips the call without a player, so false alone does not tell a missing player from
    // input that is still locked; Exists does.
    return me && me->SetUIInputLock(enable, owner);
}

void StopMoving() {
    if (CMyPlayer* me = GetMyPlayer()) me->StopMoving();
}

void RefreshTutorialRestrictedUI() {
    if (CMyPlayer* me = GetMyPlayer()) me->RefreshHudForMap();
}

void SetMoveSync(bool on) {
    if (CMyPlayer* me = GetMyPlayer()) me->SetMoveSync(on);
}

}  // namespace LocalPlayer
