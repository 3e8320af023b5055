#pragma once
// What a player's staged creation hands to areas outside the player: the
// party frames' buff display, the buff effect of a buff the player already
// had, the social-item pose, the skill window and the room's pending
// furniture uses. The built-in hooks do nothing (those areas answer through
// their own installs).
#include <cstdint>

class CPlayer;
struct TB_BUFF;

class IPlayerCreationHooks {
public:
    virtual ~IPlayerCreationHooks() = default;
    // A buff of a party member: the party frames show it when the row says so.
    virtual void UpdateMemberBuff(std::uint32_t playerId, const TB_BUFF& row, std::uint16_t buffId, float time,
                                  int stackCount) {
        (void)playerId, (void)row, (void)buffId, (void)time, (void)stackCount;
    }
    // The effect of a buff the player already had, shown or not.
    virtual void ShowBuffEffect(CPlayer& player, int index, bool shown) { (void)player, (void)index, (void)shown; }
    // The player's social-item pose put on again.
    virtual void ReapplySocialPose(CPlayer& player) { (void)player; }
    // The skill window's hook of the player (the local player's window).
    virtual void SkillWindowHook(CPlayer& player, int on) { (void)player, (void)on; }
    // The first pending furniture use of the player, when the room layer
    // finds its furniture; true when one was used (and removed).
    virtual bool UsePendingFurniture(CPlayer& player) {
        (void)player;
        return false;
    }
};

// The installed hooks, or the built-in ones (never null).
IPlayerCreationHooks& PlayerCreationHooks();
// Installs hooks (null: the built-in ones again).
void SetPlayerCreationHooks(IPlayerCreationHooks* hooks);
