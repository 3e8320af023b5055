#pragma once
// The scene loader of the world stand-in. A scene file is XML of our own
// (root "vscene") listing the world's zones, named entities, light sources,
// terrains and surfaces:
//
//   <vscene>
//     <zone name="Square" min="-2000 -2000 -500" max="0 2000 1500" margin="300" frames="2"/>
//     <entity name="Camera_Position" pos="0 0 200" rot="0 0 0"/>
//     <light name="Sun" pos="0 0 5000" color="255 255 255"/>
//     <terrain min="-2000 -2000" max="2000 2000" height="0" sector="1000" material="1">
//       <material min="-100 -100" max="100 100" id="4"/>
//     </terrain>
//     <surface min="500 500 0" max="700 700 120" text="Crate;materialid(3)" ground="1"/>
//   </vscene>
//
// Reading is bounded (file size, element counts, text lengths, finite
// coordinates, min not above max) and all-or-nothing: a damaged file
// changes nothing. A background load reads the file at once and becomes the
// world after a few polls, one step per poll of IsFinished.
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "Engine/VisWorldGeometry.h"
#include "Engine/hkvMath.h"

class VisZoneResource_cl;

struct VisSceneEntity {
    std::string name;
    hkvVec3 position;
    hkvVec3 orientation;
    // With a class, the scene places an engine entity of it (object key: the
    // name) while it is loaded; without one the entry is a marker only.
    std::string className;
    // The entry's further attributes, handed to the placed entity as its
    // variables (name, value) in file order.
    std::vector<std::pair<std::string, std::string>> variables;
};

struct VisSceneLight {
    std::string name;
    hkvVec3 position;
    unsigned color = 0xFFFFFF;
};

struct VisSceneZone {
    std::string name;
    hkvAlignedBBox box;
    float margin = 0.0f;
    int frames = 1;
};

// What a scene file holds.
struct VisSceneData {
    std::vector<VisSceneZone> zones;
    std::vector<VisSceneEntity> entities;
    std::vector<VisSceneLight> lights;
    std::vector<VTerrain> terrains;
    std::vector<VisWorldSurface> surfaces;
};

class VSceneLoader {
public:
    static constexpr int kMaxZones = 1024;
    static constexpr int kMaxEntities = 4096;
    static constexpr int kMaxEntityVariables = 8;
    static constexpr int kMaxLights = 1024;
    static constexpr int kMaxTerrains = 16;
    static constexpr int kMaxMaterialAreas = 1024;
    static constexpr int kMaxSurfaces = 16384;
    static constexpr std::size_t kMaxText = 255;
    // Polls a background load takes.
    static constexpr int kAsyncSteps = 4;
    enum : int { LF_None = 0, LF_Background = 1 };

    // Parses scene text; false (with the reason in error) for anything out
    // of bounds or not well-formed.
    [[nodiscard]] static bool ParseScene(const char* text, std::size_t length, VisSceneData& out, std::string& error);

    // Loads the scene file. Without LF_Background it becomes the world at
    // once; with it, after kAsyncSteps polls of IsFinished. False (and the
    // reason in GetLastError) when the file is missing or damaged.
    [[nodiscard]] bool LoadScene(const char* path, int flags);
    // One step of a background load; true once the scene is the world (and
    // for a loader that has nothing pending).
    bool IsFinished();
    // Percent of the running load (100 when none runs).
    float GetProgress() const;

    static const std::string& GetLastError();

    // The world made from the last scene: entities by name, light sources.
    static const VisSceneEntity* FindEntity(const char* name);
    static const std::vector<VisSceneLight>& GetLightSources();
    static const std::string& GetCurrentScenePath();
    // Unloads the world: zones (announced), geometry, entities, lights.
    static void UnloadWorld();

    // The application's loading state while a world loads: its mark and
    // percentage.
    static void SetLoadingMark(bool on);
    static bool IsLoadingMark();
    static float GetLoadingPercentage();

private:
    static void _Apply(VisSceneData data, const std::string& path);
    std::unique_ptr<VisSceneData> m_pPending;
    std::string m_pendingPath;
    int m_iStepsDone = 0;
};
