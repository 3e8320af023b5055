#pragma once
// What a player's staged creation hands to the party and force windows: the
// buffs of a party or force member, which the windows show when the buff's
// row says so. Start-up installs the party's and force's hooks
// (InstallInGamePorts); the built-in hook does nothing.
#include <cstdint>

struct TB_BUFF;

class IPlayerCreationHooks {
public:
    virtual ~IPlayerCreationHooks() = default;
    // A buff of a party or force member: {player, buff, time, stack count}.
    virtual void UpdateMemberBuff(std::uint32_t playerId, const TB_BUFF& row, std::uint16_t buffId, float time,
                                  int stackCount) {
        (void)playerId, (void)row, (void)buffId, (void)time, (void)stackCount;
    }
};

// The installed hooks, or the built-in ones (never null).
IPlayerCreationHooks& PlayerCreationHooks();
// Installs hooks (null: the built-in ones again).
void SetPlayerCreationHooks(IPlayerCreationHooks* hooks);
bool ArePlayerCreationHooksInstalled();
