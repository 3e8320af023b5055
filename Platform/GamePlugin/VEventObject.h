#pragma once
// Event objects of a scene: points and boxes placed in the world that game
// code finds by id or, for boxes, by box type.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <new>
#include <string>
#include <type_traits>
#include <utility>

#include "Engine/VLiveObjects.h"
#include "Engine/hkvAlignedBBox.h"
#include "Engine/hkvMath.h"
#include "GamePlugin/BlockArena.h"

class vHavokRigidBody;

// Every event object is a live object (Engine/VLiveObjects.h) from its
// construction to its destruction, so that game code holding one across
// frames (VEventObjectHandle) can tell when the scene let it go.
//
// A file's objects may be placed in the blocks of a BlockArena (MakeIn).
// Each object made with new keeps, just before itself, the block it lies in
// (none for an allocation of its own), so deleting it as any other, through
// its owner's unique_ptr, gives its place back: the block goes with its last
// object, and an object kept past its file's unload stays valid. A copy
// made with new has an allocation of its own.
class VEventObject {
public:
    enum : int { OBJECT_TYPE_EVENT_BOX = 1, OBJECT_TYPE_WAY_POINT = 2 };

    static void* operator new(std::size_t bytes);
    // An event type aligned past std::max_align_t is refused when compiled.
    static void* operator new(std::size_t bytes, std::align_val_t align) = delete;
    static void operator delete(void* object);
    // A T (an event object) placed in the arena's current block, or with an
    // allocation of its own without an arena or when it does not fit one.
    template <class T, class... Args>
    static std::unique_ptr<T> MakeIn(BlockArena* arena, Args&&... args);

    VEventObject(int objectType, int id, const hkvVec3& position, const hkvVec3& rotation)
        : m_iObjectType(objectType), m_iID(id), m_vPos(position), m_vRotate(rotation) {
        VLiveObjects::Add(this, VLiveObjects::EventObject);
    }
    VEventObject(const VEventObject& other)
        : m_iObjectType(other.m_iObjectType),
          m_iID(other.m_iID),
          m_vPos(other.m_vPos),
          m_vRotate(other.m_vRotate),
          m_dwState(other.m_dwState) {
        VLiveObjects::Add(this, VLiveObjects::EventObject);
    }
    VEventObject& operator=(const VEventObject&) = default;
    virtual ~VEventObject() { VLiveObjects::Remove(this); }

    // The object type (1: an event box).
    int GetType() const { return m_iObjectType; }
    int GetID() const { return m_iID; }
    const hkvVec3& GetPos() const { return m_vPos; }
    // The object moved (the client pulls portal boxes back under their names).
    void SetPos(const hkvVec3& position) { m_vPos = position; }
    // The facing: the yaw as a unit vector in the x-y plane.
    hkvVec3 GetObjectDirection() const {
        const float yaw = m_vRotate.x * 3.14159265358979f / 180.0f;
        return hkvVec3(std::cos(yaw), std::sin(yaw), 0.0f);
    }
    // Euler angles in degrees; the first component is the yaw.
    const hkvVec3& GetRotate() const { return m_vRotate; }
    std::uint32_t GetState() const { return m_dwState; }
    void SetState(std::uint32_t state) { m_dwState = state; }
    // Whether all the given state bits are set (2: used up / switched off),
    // whatever other bits the object carries.
    bool CheckState(std::uint32_t bits) const { return (m_dwState & bits) == bits; }
    // State bits set and taken off one by one (2: not usable now).
    void AddState(std::uint32_t bits) { m_dwState |= bits; }
    void DeleteState(std::uint32_t bits) { m_dwState &= ~bits; }

private:
    int m_iObjectType;
    int m_iID;
    hkvVec3 m_vPos;
    hkvVec3 m_vRotate;
    std::uint32_t m_dwState = 0;

    // The block link before an object made with new.
    static void SetBlockOf(void* object, BlockArena::Block* block) {
        ::new (static_cast<char*>(object) - sizeof(BlockArena::Block*)) BlockArena::Block*(block);
    }
    static BlockArena::Block* BlockOf(void* object) {
        return *std::launder(reinterpret_cast<BlockArena::Block**>(static_cast<char*>(object) - sizeof(BlockArena::Block*)));
    }
};

template <class T, class... Args>
std::unique_ptr<T> VEventObject::MakeIn(BlockArena* arena, Args&&... args) {
    static_assert(std::is_base_of_v<VEventObject, T> && alignof(T) <= alignof(std::max_align_t));
    // Room for the block link before the object, at the object's alignment.
    constexpr std::size_t head = alignof(T) > sizeof(BlockArena::Block*) ? alignof(T) : sizeof(BlockArena::Block*);
    BlockArena::Block* block = nullptr;
    char* place = arena ? static_cast<char*>(arena->Take(head + sizeof(T), head, block)) : nullptr;
    if (!place) return std::make_unique<T>(std::forward<Args>(args)...);
    char* const object = place + head;
    SetBlockOf(object, block);
    try {
        return std::unique_ptr<T>(::new (object) T(std::forward<Args>(args)...));
    } catch (...) {
        BlockArena::Release(block);
        throw;
    }
}

class VEventBox : public VEventObject {
public:
    VEventBox(int boxType, int id, const hkvVec3& position, const hkvVec3& rotation = {})
        : VEventObject(OBJECT_TYPE_EVENT_BOX, id, position, rotation), m_iBoxType(boxType) {}

    // The box type (5 portal, 11 script function, ...).
    int GetType() const { return m_iBoxType; }
    // The box's full extents around its position (axes of the world; the
    // rotation does not turn the volume).
    void SetSize(const hkvVec3& size) { m_vSize = size; }
    const hkvVec3& GetSize() const { return m_vSize; }
    bool IsPointInside(const hkvVec3& p) const {
        const hkvVec3& c = GetPos();
        return p.x >= c.x - m_vSize.x * 0.5f && p.x <= c.x + m_vSize.x * 0.5f && p.y >= c.y - m_vSize.y * 0.5f &&
               p.y <= c.y + m_vSize.y * 0.5f && p.z >= c.z - m_vSize.z * 0.5f && p.z <= c.z + m_vSize.z * 0.5f;
    }
    // The batch layer: -1 for the common layer (bit 0 of a layer mask),
    // else 0 to 27 (bit layer + 1).
    void SetLayer(int layer) { m_iLayer = layer; }
    int GetLayer() const { return m_iLayer; }
    // A mask of 0 shows every layer.
    bool IsInLayerMask(std::uint32_t mask) const {
        return mask == 0 || (mask & (1u << static_cast<unsigned>(m_iLayer + 1))) != 0;
    }
    // Whether the player was inside at the last tick of the plug-in.
    bool m_bPlayerInside = false;
    // The entity a spawn, scene-directing or common position box belongs to:
    // its kind (0 players, 1 NPC, 2 monster) and id.
    void SetEntity(int type, int id) { m_iEntityType = type, m_iEntityID = id; }
    int GetEntityType() const { return m_iEntityType; }
    int GetEntityID() const { return m_iEntityID; }
    // The object that took a script-function box of its table id (the
    // box's entity id names the table id; 0: none took it).
    void SetOwnerObjectID(std::uint32_t id) { m_dwOwnerObject = id; }
    std::uint32_t GetOwnerObjectID() const { return m_dwOwnerObject; }
    // The group of a common position box (warps in sequence pick by it).
    void SetGroup(int group) { m_iGroup = group; }
    int GetGroup() const { return m_iGroup; }

private:
    int m_iBoxType;
    int m_iGroup = 0;
    hkvVec3 m_vSize{100.0f, 100.0f, 100.0f};
    int m_iLayer = -1;
    int m_iEntityType = -1;
    int m_iEntityID = 0;
    std::uint32_t m_dwOwnerObject = 0;
};

// A waypoint: an event point that chains to others. Monsters and NPCs walk
// along the chain (link mode: 1 one way, 2 back and forth, 4 alternating,
// 0 and 3 at random among the links), may wait there and play an idle
// animation.
class VWayPoint : public VEventObject {
public:
    struct Links {
        int linkMode = 0;
        bool run = false;
        int prevId = 0;
        int nextId = 0;
        int branchIds[3] = {0, 0, 0};
        int idleChance = 0;  // per 10,000
        int waitMs = 0;
        std::string idleAnimation;
    };

    VWayPoint(int id, const hkvVec3& position, Links links)
        : VEventObject(OBJECT_TYPE_WAY_POINT, id, position, {}), m_links(std::move(links)) {}
    const Links& GetLinks() const { return m_links; }

private:
    Links m_links;
};

// An escort point (an event point): the script function the escort runs
// there with its parameter, the next point of the escort, and its effect,
// switched on while the escort heads for it.
class VEscortPoint : public VWayPoint {
public:
    VEscortPoint(int id, const hkvVec3& position, std::string function, int parameter, int nextId)
        : VWayPoint(id, position, Links{}),
          m_sFunction(std::move(function)),
          m_iParameter(parameter),
          m_iNextId(nextId) {}
    const std::string& GetFunctionName() const { return m_sFunction; }
    int GetParameter() const { return m_iParameter; }
    int GetNextPointID() const { return m_iNextId; }
    void OnCreateEffect() { m_bEffect = true; }
    void OnDestroyEffect() { m_bEffect = false; }
    bool IsEffectOn() const { return m_bEffect; }

private:
    std::string m_sFunction;
    int m_iParameter = 0;
    int m_iNextId = 0;
    bool m_bEffect = false;
};

// A box that spawns a monster (box type 1): what to spawn, where it walks,
// the action it plays when it appears and the object key it gets.
class VMonsterSpawnBox : public VEventBox {
public:
    enum : int { BOX_TYPE = 1 };
    struct Spawn {
        int monsterBoxType = 0;
        std::uint32_t monsterId = 0;
        int waypoint = 0;
        int sector = 0;
        std::string spawnAction;  // an animation sequence name
        std::string monsterObjectKey;
        std::string creationEffect;  // a particle effect file, "" for none
    };

    VMonsterSpawnBox(int id, const hkvVec3& position, const hkvVec3& rotation, Spawn spawn)
        : VEventBox(BOX_TYPE, id, position, rotation), m_spawn(std::move(spawn)) {}

    int GetFirstMonsterBoxType() const { return m_spawn.monsterBoxType; }
    std::uint32_t GetFirstMonsterID() const { return m_spawn.monsterId; }
    // The monster and box type of spawn slots 0 to 9 (0 outside them).
    std::uint32_t GetMonsterID(int slot) const { return slot >= 0 && slot < kSlotCount ? m_slots[slot].monsterId : 0; }
    int GetMonsterBoxType(int slot) const { return slot >= 0 && slot < kSlotCount ? m_slots[slot].monsterBoxType : 0; }
    int GetWayPoint() const { return m_spawn.waypoint; }
    int GetSector() const { return m_spawn.sector; }
    const char* GetSpawnActionName() const { return m_spawn.spawnAction.c_str(); }
    const char* GetMonsterObjectKey() const { return m_spawn.monsterObjectKey.c_str(); }
    // The effect played at the box when a monster comes out of it.
    const char* GetCreationEffectFileName() const { return m_spawn.creationEffect.c_str(); }

    // The box's ten monster slots: a monster, its box type and its chance
    // out of 10000 for client-side spawns. A box starts with its first
    // monster in slot 0 with the full chance; a batch may set the others.
    struct Slot {
        std::uint32_t monsterId = 0;
        int monsterBoxType = 0;
        int chance = 0;
    };
    static constexpr int kSlotCount = 10;
    static constexpr int kFullChance = 10000;
    const Slot& GetSlot(int index) const { return m_slots[index]; }
    void SetSlot(int index, const Slot& slot) {
        if (index >= 0 && index < kSlotCount) m_slots[index] = slot;
    }
    // Seconds a client-side spawn waits before its monster is created.
    float GetCreationDelay() const { return m_fCreationDelay; }
    void SetCreationDelay(float seconds) { m_fCreationDelay = seconds; }

private:
    Spawn m_spawn;
    Slot m_slots[kSlotCount] = {{m_spawn.monsterId, m_spawn.monsterBoxType, 10000}};
    float m_fCreationDelay = 0.0f;
};

// A box the player interacts with (box type 12); shown or hidden by the
// game's scripts. It names its tb_Interaction_Object row, may carry a model
// of its own and a trace box, counts its runs and keeps what the game handed
// to its rendering object and enable effect.
class VInterActionBox : public VEventBox {
public:
    enum : int { BOX_TYPE = 12 };

    VInterActionBox(int id, const hkvVec3& position, const hkvVec3& rotation = {}, std::uint32_t interActionId = 0)
        : VEventBox(BOX_TYPE, id, position, rotation), m_dwInterActionId(interActionId) {}

    void Show(bool show) { m_bShown = show; }
    bool IsShown() const { return m_bShown; }
    std::uint32_t GetInterActionID() const { return m_dwInterActionId; }
    void SetInterActionID(std::uint32_t id) { m_dwInterActionId = id; }

    // The box's own model file ("" when it has none).
    const std::string& GetMeshFileName() const { return m_sMeshFile; }
    void SetMeshFileName(std::string file) { m_sMeshFile = std::move(file); }
    // The trace box the map gave the box (object space).
    const hkvAlignedBBox& GetCustomTraceBBox() const { return m_TraceBox; }
    void SetCustomTraceBBox(const hkvAlignedBBox& box) { m_TraceBox = box; }
    float GetFarClipDistance() const { return m_fFarClip; }
    void SetFarClipDistance(float distance) { m_fFarClip = distance; }

    // Runs left (the rendering object's run limit counts down per run).
    int GetCurrentRunCount() const { return m_iRunCount; }
    void SetCurrentRunCount(int runs) { m_iRunCount = runs; }
    // How far the local player may stand for the pick (the row's range).
    float GetMaxActiveRange() const { return m_Rendering.range; }

    // What the game handed to the box's rendering object and enable effect.
    struct Rendering {
        int traceSource = 0;
        std::string model;
        bool flagA = false;
        bool flagB = false;
        int unused = 0;
        float range = 0.0f;
        int runLimit = 0;
        float time = 0.0f;
        int calls = 0;
    };
    struct EnableEffect {
        std::string file;
        float scale = 0.0f;
        hkvVec3 offset;
        hkvVec3 rotation;
    };
    void InitRenderingObject(int traceSource, const char* model, bool flagA, bool flagB, int unused, float range,
                             int runLimit, float time) {
        m_Rendering = {traceSource, model ? model : "", flagA, flagB, unused, range, runLimit, time,
                       m_Rendering.calls + 1};
        m_iRunCount = runLimit;
    }
    const Rendering& GetRendering() const { return m_Rendering; }
    void InitEnableEffect(const char* file, float scale, const hkvVec3& offset, const hkvVec3& rotation) {
        m_EnableEffect = {file ? file : "", scale, offset, rotation};
    }
    const EnableEffect& GetEnableEffect() const { return m_EnableEffect; }
    // Starts the box's own action (its run animation); counted.
    void StartAction() { ++m_iActionsStarted; }
    int GetActionsStarted() const { return m_iActionsStarted; }

    // The box's rigid body component, when the map gave it one (null
    // otherwise); the maze's interaction messages switch it on and off.
    vHavokRigidBody* GetRigidBody() const { return m_spRigidBody.get(); }
    void SetRigidBody(std::shared_ptr<vHavokRigidBody> body) { m_spRigidBody = std::move(body); }

private:
    std::shared_ptr<vHavokRigidBody> m_spRigidBody;
    bool m_bShown = true;
    std::uint32_t m_dwInterActionId = 0;
    std::string m_sMeshFile;
    hkvAlignedBBox m_TraceBox;
    float m_fFarClip = 0.0f;
    int m_iRunCount = 0;
    Rendering m_Rendering;
    EnableEffect m_EnableEffect;
    int m_iActionsStarted = 0;
};

// An event object kept across frames: it finds the object while the scene
// holds it and null once it is gone (a scene change clears the boxes).
template <class T>
using VEventObjectHandle = VLiveHandle<T, VEventObject, VLiveObjects::EventObject>;
