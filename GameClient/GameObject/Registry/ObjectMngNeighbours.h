#pragma once
// What the object registry asks of other areas, one small interface per
// area. Each is absent (null) until that area installs itself; the registry
// then leaves the step out. Start-up fills them (the main camera fills its
// own when it is made); the play scene's activation reports any left empty
// (ClientPortCheck). Tests install recording fakes.
#include <cstdint>
#include <string>

class CMoverEx;
class CPlayer;
class VEventObject;
class STCharInfoEx;

// The own character's skill list: forgets an object it may target.
class IRegistrySkillList {
public:
    virtual ~IRegistrySkillList() = default;
    virtual void RemoveTargetObject(CMoverEx* object) = 0;
};

// The deferred character loads.
class IRegistryCharacterLoads {
public:
    virtual ~IRegistryCharacterLoads() = default;
    // Queues the building of a player from its record over the next frames
    // (its entity at once); the player made, or null.
    virtual CPlayer* Add(const STCharInfoEx& info) = 0;
    // Drops the queued load of a player.
    virtual void CancelLoad(std::uint32_t objectId) = 0;
    // Steps every queued load to its end and empties the queue.
    virtual void CompleteAllLoads() = 0;
    // A newer record of a player whose load is queued: the steps still to
    // run use it. False when no load of the player is queued.
    virtual bool RefreshQueuedRecord(const STCharInfoEx& info) { return (void)info, false; }
};

// The map's icons.
class IRegistryMapIcons {
public:
    virtual ~IRegistryMapIcons() = default;
    virtual void ClearMapIconCategory(int category) = 0;
    virtual void AddObjectMapIcon(VEventObject* object) = 0;
    // The icon of a world object (an own social item) goes.
    virtual void RemoveObjectMapIcon(std::uint32_t objectId) { (void)objectId; }
    // The icon of a registered object: an NPC, a monster, the own social item.
    virtual void AddMoverMapIcon(std::uint32_t objectId) { (void)objectId; }
    // The icon of a category (1: party and force members) kept under an id goes.
    virtual void RemoveMapIconById(int category, std::uint32_t id) { (void)category, (void)id; }
};

// The HUD's target window.
class IRegistryTargetWindow {
public:
    virtual ~IRegistryTargetWindow() = default;
    virtual void OnTargetRemoved(std::uint32_t objectId) = 0;
};

// The feralogue collection.
class IRegistryFeralogue {
public:
    virtual ~IRegistryFeralogue() = default;
    virtual void Clear() = 0;
};

// The main camera, while it exists.
class IRegistryCamera {
public:
    virtual ~IRegistryCamera() = default;
    virtual void ResetModifiers() = 0;
};

// What monster creation asks of the world: the party, the maze, quests,
// the boss sector and the rim light of the scene.
class IRegistryMonsterWorld {
public:
    virtual ~IRegistryMonsterWorld() = default;
    // Members of the own party other than the local player (0: no party).
    virtual int GetOtherPartyMemberCount() = 0;
    virtual int GetCurrentMazeKind() = 0;
    virtual bool IsQuestTargetMonster(std::uint32_t tableId) = 0;
    // A boss appeared at the position (boss sector, boss music).
    virtual void OnBossCreated(std::uint32_t objectId, float x, float y, float z) = 0;
    // Rim light around a mover: seconds, width, colour 0xAARRGGBB.
    virtual void AddRimLight(std::uint32_t objectId, float seconds, float width, std::uint32_t argb) = 0;
    // A monster appeared next to its spawn box: the box's creation effect.
    virtual void PlaySpawnBoxEffect(int boxId, float x, float y, float z) = 0;
    // The summoned helper of a helper monster: its owner's name and level.
    virtual bool FindHelper(std::uint32_t objectId, std::wstring& text, int& level) = 0;
    // A helper monster joins the party display.
    virtual void AddHelperPartyMember(std::uint32_t objectId) { (void)objectId; }
    // Whether the object is a character of the local player's party or force
    // (the local player itself is not).
    virtual bool IsAllyOfLocalPlayer(std::uint32_t objectId) { return (void)objectId, false; }
    // An automatic chat line of the event.
    virtual void SendAutoWordMessage(int event) { (void)event; }
};

struct ObjectMngNeighbours {
    IRegistrySkillList* skillList = nullptr;
    IRegistryCharacterLoads* characterLoads = nullptr;
    IRegistryMapIcons* mapIcons = nullptr;
    IRegistryTargetWindow* targetWindow = nullptr;
    IRegistryFeralogue* feralogue = nullptr;
    IRegistryCamera* camera = nullptr;
    IRegistryMonsterWorld* monsterWorld = nullptr;
};

// The installed services (all null at start).
ObjectMngNeighbours& GetObjectMngNeighbours();
