#pragma once
// The engine's game services the client calls: the entities of the world and
// the screenshot writer. There is no frame buffer in this build; a
// screenshot is a real image file of the headless frame (a plain grey
// picture), so that the file, its name and its format can be checked.
#include <cstdint>
#include <string>
#include <vector>

class VisBaseEntity_cl;
class VisObject3D_cl;
class hkvVec3;

class VDynamicMesh;

class VisGame_cl {
public:
    // The mesh of a ".model" file, loaded once and kept by the mesh manager;
    // null when the file is missing.
    static VDynamicMesh* LoadDynamicMesh(const char* file, bool forceLoad, bool allowFailure);

    // Creates an entity of a registered class (VisBaseEntity_cl or derived)
    // at the position, runs its InitFunction and returns it; the engine
    // holds it until it is removed. Null for an unknown class, a class not
    // created by name, or one that is no entity.
    static VisBaseEntity_cl* CreateEntity(const char* className, const hkvVec3& position);
    // Removes an entity: it de-initialises at once (DeInitFunction) and
    // leaves the world; the engine drops its reference at the end of the
    // frame (FreeRemovedEntities). Removing it again does nothing.
    static void RemoveEntity(VisBaseEntity_cl* entity);
    // Delivers an engine message to an object's MessageFunction at once; an
    // entity removed from the engine gets none.
    static void SendMsg(VisObject3D_cl* object, int id, std::intptr_t paramA, std::intptr_t paramB);
    // The first live entity with that object key, or null.
    static VisBaseEntity_cl* SearchEntity(const char* key);
    // The live entities, in creation order.
    static int GetEntityCount();
    static VisBaseEntity_cl* GetEntity(int index);
    // Calls fn(entity, context) for every live entity in creation order, in
    // one pass (GetEntity counts from the start each time).
    static void ForEachEntity(void (*fn)(VisBaseEntity_cl*, void*), void* context);

    // One entity pass of the frame: every live entity's PreThinkFunction,
    // then the controller step, then every ThinkFunction, then the motion
    // deltas of entities without a controller. Entities created during the
    // pass join in the next frame.
    static void RunEntityPass(float timeDelta);
    // End of the frame: drops the engine's reference to removed entities.
    static void FreeRemovedEntities();
    // Engine end (and tests): removes every entity and frees them.
    static void RemoveAllEntities();

    // The direction of a trace line of `length` through the screen point
    // (client-area pixels) from the camera.
    static hkvVec3 GetTraceDirFromScreenPos(float x, float y, float length);

    // Writes a screenshot to `fileName` ('\' reads as '/'). `jpeg` selects
    // JPEG (".jpg"), otherwise PNG (".png"); with `addExtension` the engine
    // appends the format's extension to the name. True when the file was
    // written.
    // `subject`: the entity the picture is of (a mover's picture), kept in
    // the record.
    static bool SaveScreenShot(const char* fileName, bool jpeg, bool addExtension,
                               const VisBaseEntity_cl* subject = nullptr);

    static constexpr int kShotWidth = 320;
    static constexpr int kShotHeight = 180;

    struct ScreenShot {
        std::string path;  // the file written (or attempted)
        bool jpeg;
        bool written;
        const VisBaseEntity_cl* subject = nullptr;  // compared only, never followed
    };
    static const std::vector<ScreenShot>& GetScreenShots();

    // Debug lines: nothing is drawn; the last 64 are recorded.
    struct DebugLine {
        float from[3], to[3];
        std::uint32_t colour;
        float width;
    };
    static void DrawDebugLine(const hkvVec3& from, const hkvVec3& to, std::uint32_t colour, float width);
    static std::vector<DebugLine> GetDebugLines();
    static void ClearDebugLines();
    static void ClearScreenShots();
};
