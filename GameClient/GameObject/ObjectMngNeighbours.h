#pragma once
// What the object registry asks of other areas, one small interface per
// area. Each is absent (null) until that area installs itself; the registry
// then leaves the step out. Tests install recording fakes.
#include <cstdint>

class CMoverEx;
class VEventObject;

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
    // Drops the queued load of a player.
    virtual void CancelLoad(std::uint32_t objectId) = 0;
    // Steps every queued load to its end and empties the queue.
    virtual void CompleteAllLoads() = 0;
};

// The map's icons.
class IRegistryMapIcons {
public:
    virtual ~IRegistryMapIcons() = default;
    virtual void ClearMapIconCategory(int category) = 0;
    virtual void AddObjectMapIcon(VEventObject* object) = 0;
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

struct ObjectMngNeighbours {
    IRegistrySkillList* skillList = nullptr;
    IRegistryCharacterLoads* characterLoads = nullptr;
    IRegistryMapIcons* mapIcons = nullptr;
    IRegistryTargetWindow* targetWindow = nullptr;
    IRegistryFeralogue* feralogue = nullptr;
    IRegistryCamera* camera = nullptr;
};

// The installed services (all null at start).
ObjectMngNeighbours& GetObjectMngNeighbours();
