#pragma once
// The registry's monster-creation questions answered by the running client:
// the own party, the maze kind, a boss's sector and music, and the helper
// companions the helper data keeps. Steps whose owners the client does not
// have yet answer as absent (no quest-target mark, no rim light, no
// spawn-box effect), as if nothing were installed.
#include <cstdint>
#include <string>

#include "GameObject/Registry/ObjectMngNeighbours.h"

class ClientMonsterWorld : public IRegistryMonsterWorld {
public:
    static ClientMonsterWorld& GetInstance();

    // The other members while the own player is in a party, else 0.
    int GetOtherPartyMemberCount() override;
    // The world handler's maze kind; 0 without a world handler.
    int GetCurrentMazeKind() override;
    bool IsQuestTargetMonster(std::uint32_t tableId) override;
    // Marks the sector that holds the boss; when that is the sector the
    // player is in, the boss music is started.
    void OnBossCreated(std::uint32_t objectId, float x, float y, float z) override;
    void AddRimLight(std::uint32_t objectId, float seconds, float width, std::uint32_t argb) override;
    void PlaySpawnBoxEffect(int boxId, float x, float y, float z) override;
    // The helper data's record of the helper out as this object: its name
    // text and level.
    bool FindHelper(std::uint32_t objectId, std::wstring& text, int& level) override;
    // The helper joins the party as a companion and the frames are rebuilt.
    void AddHelperPartyMember(std::uint32_t objectId) override;
    // A member of the own party; the force keeps no member ids, so force
    // members are not recognised.
    bool IsAllyOfLocalPlayer(std::uint32_t objectId) override;
    void SendAutoWordMessage(int event) override;
};
