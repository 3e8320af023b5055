/*
 * Turns scene XML into a bounded, fully checked VisSceneData and then makes that data the running
 * world. ParseScene fills a local copy that is handed out only when every known element passes.
 * LoadScene either applies the result at once or leaves it pending until enough IsFinished polls
 * have passed. _Apply then replaces entities, lights, geometry, terrains and zones, and raises the
 * notices last. The current world, the last error and the loading percentage sit in one static
 * WorldState shared by all loaders, while a pending load belongs to its own loader.
 */
#include "Engine/VSceneLoader.h"

#include <tinyxml2.h>

#include <cmath>
#include <cstring>

#include "Engine/VChunkFile.h"
#include "Engine/VisBaseEntity.h"
#include "Engine/VisError.h"
#include "Engine/VisFile.h"
#include "Engine/VisGame.h"
#include "Engine/VisXmlNumbers.h"
#include "Engine/VisZoneResource.h"
#include "Engine/Vision.h"

namespace {

// Passed to ReadXmlFloats for each float of a scene, so heights, margins, sector sizes and colour
// components share the limit of the coordinates.
constexpr float kCoordLimit = 1.0e7f;

// Process-wide state: a second VSceneLoader sees and replaces the same world. Only pending
// background data is kept per loader.
struct WorldState {
    std::vector<VisSceneEntity> entities;
    std::vector<VSmartPtr<VisBaseEntity_cl>> placed;  // the entities of classed entries
    std::vector<VisSceneLight> lights;
    std::string path;
    std::string lastError;
    bool loadingMark = false;
    float loadingPercentage = 100.0f;
};

WorldState& TheWorldState() {
    static WorldState state;
    return state;
}

// Removes only what a scene placed; entities created by other means stay. The smart pointers are
// dropped after the loop, so each entity is still referenced while RemoveEntity runs.
void RemovePlacedEntities(WorldState& state) {
    for (const VSmartPtr<VisBaseEntity_cl>& entity : state.placed) VisGame_cl::RemoveEntity(entity.GetPtr());
    state.placed.clear();
}

bool ReadFloats(const tinyxml2::XMLElement* e, const char* name, float* out, int count) {
    return ReadXmlFloats(e->Attribute(name), out, count, kCoordLimit);
}

// A missing attribute is a success unless it is required, and v then keeps the caller's default. A
// present but unreadable one fails, and v is written only after all three numbers have been read.
bool ReadVec3(const tinyxml2::XMLElement* e, const char* name, hkvVec3& v, bool required) {
    if (!e->Attribute(name)) return !required;
    float f[3];
    if (!ReadFloats(e, name, f, 3)) return false;
    v = {f[0], f[1], f[2]};
    return true;
}

bool ReadFloat(const tinyxml2::XMLElement* e, const char* name, float& value, bool required) {
    if (!e->Attribute(name)) return !required;
    return ReadFloats(e, name, &value, 1);
}

// Absence counts as success here and leaves the default in value; a caller that needs the
// attribute has to test for it separately.
bool ReadInt(const tinyxml2::XMLElement* e, const char* name, int& value, int low, int high) {
    const char* text = e->Attribute(name);
    return !text || ReadXmlInt(text, value, low, high);
}

bool ReadText(const tinyxml2::XMLElement* e, const char* name, std::string& value) {
    const char* text = e->Attribute(name);
    if (!text) return true;
    // Text that is too long fails the whole scene instead of being cut: 255 bytes pass, 256 do
    // not.
    if (std::strlen(text) > VSceneLoader::kMaxText) return false;
    value = text;
    return true;
}

// The attributes besides name, pos, rot and class: at most
// kMaxEntityVariables, each name and value within kMaxText.
bool ReadVariables(const tinyxml2::XMLElement* e, std::vector<std::pair<std::string, std::string>>& out) {
    for (const tinyxml2::XMLAttribute* a = e->FirstAttribute(); a; a = a->Next()) {
        const char* name = a->Name();
        if (!std::strcmp(name, "name") || !std::strcmp(name, "pos") || !std::strcmp(name, "rot") ||
            !std::strcmp(name, "class"))
            continue;
        // Tested before adding, so with eight variables stored a ninth attribute makes the entity,
        // and with it the scene, invalid.
        if (out.size() >= static_cast<std::size_t>(VSceneLoader::kMaxEntityVariables)) return false;
        const char* value = a->Value();
        if (std::strlen(name) > VSceneLoader::kMaxText || std::strlen(value) > VSceneLoader::kMaxText) return false;
        out.emplace_back(name, value);
    }
    return true;
}

bool ReadBox(const tinyxml2::XMLElement* e, hkvAlignedBBox& box) {
    hkvVec3 lo, hi;
    if (!ReadVec3(e, "min", lo, true) || !ReadVec3(e, "max", hi, true)) return false;
    // Equal bounds pass, so a box may be flat on an axis; only a min above its max is refused.
    if (lo.x > hi.x || lo.y > hi.y || lo.z > hi.z) return false;
    box.set(lo, hi);
    return true;
}

// The two-dimensional form of ReadBox. Both corners are required, and the outputs are written only
// after all checks.
bool ReadRect(const tinyxml2::XMLElement* e, float& minX, float& minY, float& maxX, float& maxY) {
    float lo[2], hi[2];
    if (!ReadFloats(e, "min", lo, 2) || !ReadFloats(e, "max", hi, 2)) return false;
    if (lo[0] > hi[0] || lo[1] > hi[1]) return false;
    minX = lo[0];
    minY = lo[1];
    maxX = hi[0];
    maxY = hi[1];
    return true;
}

bool Fail(std::string& error, const char* what, int line) {
    error = std::string(what) + " (line " + std::to_string(line) + ")";
    return false;
}

}  // namespace

bool VSceneLoader::ParseScene(const char* text, std::size_t length, VisSceneData& out, std::string& error) {
    // The output is emptied before anything can fail, so a caller never finds an earlier scene in
    // it after a false return.
    out = VisSceneData();
    tinyxml2::XMLDocument doc;
    const tinyxml2::XMLElement* root = ParseXmlRoot(doc, text, length, "vscene", error);
    if (!root) return false;
    VisSceneData data;
    for (const tinyxml2::XMLElement* e = root->FirstChildElement(); e; e = e->NextSiblingElement()) {
        const char* kind = e->Name();
        const int line = e->GetLineNum();
        if (std::strcmp(kind, "zone") == 0) {
            // The count is tested before the element is read: with 1024 zones stored, the next one
            // fails the scene. The other element kinds follow the same pattern with their own
            // limits.
            if (data.zones.size() >= kMaxZones) return Fail(error, "too many zones", line);
            VisSceneZone zone;
            // Only the box is mandatory. Without the attributes the name stays empty, the margin 0
            // and the frames 1; a given frames value must lie in 1 to 600.
            if (!ReadText(e, "name", zone.name) || !ReadBox(e, zone.box) || !ReadFloat(e, "margin", zone.margin, false) ||
                zone.margin < 0.0f || !ReadInt(e, "frames", zone.frames, 1, 600))
                return Fail(error, "bad zone", line);
            data.zones.push_back(std::move(zone));
        } else if (std::strcmp(kind, "entity") == 0) {
            if (data.entities.size() >= kMaxEntities) return Fail(error, "too many entities", line);
            VisSceneEntity entity;
            if (!ReadText(e, "name", entity.name) || !ReadVec3(e, "pos", entity.position, true) ||
                !ReadVec3(e, "rot", entity.orientation, false) || !ReadText(e, "class", entity.className) ||
                !ReadVariables(e, entity.variables))
                return Fail(error, "bad entity", line);
            data.entities.push_back(std::move(entity));
        } else if (std::strcmp(kind, "light") == 0) {
            if (data.lights.size() >= kMaxLights) return Fail(error, "too many lights", line);
            VisSceneLight light;
            // White unless a color attribute is present; a present one must hold three readable
            // numbers.
            float rgb[3] = {255, 255, 255};
            if (!ReadText(e, "name", light.name) || !ReadVec3(e, "pos", light.position, true) ||
                (e->Attribute("color") && !ReadFloats(e, "color", rgb, 3)))
                return Fail(error, "bad light", line);
            unsigned color = 0;
            for (float c : rgb) {
                // The range is checked before the cast, because converting a negative float to
                // unsigned is undefined in C++.
                if (c < 0.0f || c > 255.0f) return Fail(error, "bad light", line);
                // Packs red, green, blue from high to low byte and drops fractions. For "255 128
                // 0" the value grows from 0xFF to 0xFF80 to 0xFF8000.
                color = (color << 8) | static_cast<unsigned>(c);
            }
            light.color = color;
            data.lights.push_back(std::move(light));
        } else if (std::strcmp(kind, "terrain") == 0) {
            if (data.terrains.size() >= kMaxTerrains) return Fail(error, "too many terrains", line);
            VTerrain terrain;
            // The rectangle is required, the rest optional. A sector size below 1 is refused, and
            // the base material must lie in 0 to 255.
            if (!ReadRect(e, terrain.m_fMinX, terrain.m_fMinY, terrain.m_fMaxX, terrain.m_fMaxY) ||
                !ReadFloat(e, "height", terrain.m_fHeight, false) ||
                !ReadFloat(e, "sector", terrain.m_fSectorSize, false) || terrain.m_fSectorSize < 1.0f ||
                !ReadInt(e, "material", terrain.m_iBaseMaterial, 0, 255))
                return Fail(error, "bad terrain", line);
            for (const tinyxml2::XMLElement* m = e->FirstChildElement("material"); m;
                 m = m->NextSiblingElement("material")) {
                if (terrain.m_Materials.size() >= kMaxMaterialAreas)
                    return Fail(error, "too many material areas", m->GetLineNum());
                VTerrainMaterialArea area;
                // The extra Attribute test makes id mandatory, since ReadInt alone would accept an
                // area without one.
                if (!ReadRect(m, area.minX, area.minY, area.maxX, area.maxY) || !m->Attribute("id") ||
                    !ReadInt(m, "id", area.materialId, 0, 255))
                    return Fail(error, "bad material area", m->GetLineNum());
                terrain.m_Materials.push_back(area);
            }
            data.terrains.push_back(std::move(terrain));
        } else if (std::strcmp(kind, "surface") == 0) {
            if (data.surfaces.size() >= kMaxSurfaces) return Fail(error, "too many surfaces", line);
            VisWorldSurface surface;
            // A surface counts as ground unless the file says ground="0".
            int ground = 1;
            if (!ReadBox(e, surface.box) || !ReadText(e, "text", surface.userText) || !ReadInt(e, "ground", ground, 0, 1))
                return Fail(error, "bad surface", line);
            surface.ground = ground != 0;
            data.surfaces.push_back(std::move(surface));
        }
        // Elements of other names are left for other readers.
    }
    // The only place where parsed data reaches the caller; each failure above returns earlier and
    // drops the partial data.
    out = std::move(data);
    error.clear();
    return true;
}

bool VSceneLoader::LoadScene(const char* path, int flags) {
    WorldState& state = TheWorldState();
    std::string content;
    // The file is read with a cap of 4 MiB. A null or empty path takes the same failure route as
    // an unreadable file.
    if (!path || !*path || !VisFile_cl::LoadFile(path, content, 4 * 1024 * 1024)) {
        state.lastError = std::string("scene file not found: ") + (path ? path : "");
        VChunkFile::SetLastError(state.lastError.c_str());
        return false;
    }
    // Held on the heap because a background load keeps it in m_pPending after this call returns.
    auto data = std::make_unique<VisSceneData>();
    std::string error;
    if (!ParseScene(content.data(), content.size(), *data, error)) {
        state.lastError = std::string("damaged scene file ") + path + ": " + error;
        VChunkFile::SetLastError(state.lastError.c_str());
        return false;
    }
    // A world unloaded before is initialised again for the new scene.
    if (!Vision::IsWorldInitialized()) Vision::InitWorld();
    // The engine announces a scene load before it starts and once it is in.
    Vision::Callbacks().OnBeforeSceneLoaded.TriggerCallbacks();
    // File and content have been checked by now, so a background load can no longer fail on them.
    // The present world stays in place until the last poll.
    if (flags & LF_Background) {
        m_pPending = std::move(data);
        m_pendingPath = path;
        m_iStepsDone = 0;
        state.loadingPercentage = 0.0f;
        return true;
    }
    _Apply(std::move(*data), path);
    return true;
}

bool VSceneLoader::IsFinished() {
    // After the scene has been applied the pointer is null, so further polls return true without
    // applying it again.
    if (!m_pPending) return true;
    ++m_iStepsDone;
    // With four steps the first three polls publish 25, 50 and 75 percent and return false; the
    // fourth reaches 100 and applies the scene.
    TheWorldState().loadingPercentage = GetProgress();
    if (m_iStepsDone < kAsyncSteps) return false;
    // The pending data is taken out before _Apply, so a handler that polls this loader from a
    // notice finds nothing pending and does not start the same scene twice.
    std::unique_ptr<VisSceneData> data = std::move(m_pPending);
    _Apply(std::move(*data), m_pendingPath);
    return true;
}

float VSceneLoader::GetProgress() const {
    if (!m_pPending) return 100.0f;
    return 100.0f * static_cast<float>(m_iStepsDone) / static_cast<float>(kAsyncSteps);
}

void VSceneLoader::_Apply(VisSceneData data, const std::string& path) {
    WorldState& state = TheWorldState();
    // The previous scene's entities go before the new ones are created, so both sets never exist
    // side by side.
    RemovePlacedEntities(state);
    state.entities = std::move(data.entities);
    for (const VisSceneEntity& entry : state.entities) {
        if (entry.className.empty()) continue;
        VisBaseEntity_cl* entity = VisGame_cl::CreateEntity(entry.className.c_str(), entry.position);
        if (!entity) {
            VisError_cl::Warning("scene entity %s: class %s not created", entry.name.c_str(), entry.className.c_str());
            // A class that cannot be created costs only a warning. The entry stays in
            // state.entities, so FindEntity still finds its name and position.
            continue;
        }
        entity->SetObjectKey(entry.name.c_str());
        entity->SetOrientation(entry.orientation);
        for (const auto& [name, value] : entry.variables)
            if (!entity->SetVariable(name.c_str(), value.c_str()))
                VisError_cl::Warning("scene entity %s: no variable %s", entry.name.c_str(), name.c_str());
        // Remembered so that the next scene or UnloadWorld can remove exactly these entities.
        state.placed.emplace_back(entity);
    }
    state.lights = std::move(data.lights);
    state.path = path;
    state.loadingPercentage = 100.0f;
    VisWorldGeometry& geometry = VisWorldGeometry::Global();
    geometry.m_Surfaces = std::move(data.surfaces);
    VTerrainManager::GlobalManager().m_Terrains = std::move(data.terrains);
    std::vector<std::unique_ptr<VisZoneResource_cl>> zones;
    zones.reserve(data.zones.size());
    for (VisSceneZone& zone : data.zones)
        zones.push_back(std::make_unique<VisZoneResource_cl>(std::move(zone.name), zone.box, zone.margin, zone.frames));
    VisZoneResourceManager_cl& manager = VisZoneResourceManager_cl::GlobalManager();
    // The manager takes over the zone objects; each was built with its name moved out of the scene
    // data.
    manager.SetZones(std::move(zones));
    // The streaming follows the scene's camera until the game moves it.
    if (const VisSceneEntity* camera = FindEntity("Camera_Position")) manager.SetStreamingReference(camera->position);
    // Raised after entities, lights, geometry, terrains and zones are set, so handlers can query
    // the complete new world.
    Vision::Callbacks().OnAfterSceneLoaded.TriggerCallbacks();
    // Every entity hears of the new scene once it is in.
    VisGame_cl::ForEachEntity([](VisBaseEntity_cl* entity, void*) { entity->SceneChanged(); }, nullptr);
}

const std::string& VSceneLoader::GetLastError() { return TheWorldState().lastError; }

// Linear search that returns the first of several equal names, or null. The pointer refers into
// the shared list and becomes invalid when another scene is applied or the world is unloaded.
const VisSceneEntity* VSceneLoader::FindEntity(const char* name) {
    if (!name) return nullptr;
    for (const VisSceneEntity& entity : TheWorldState().entities)
        if (entity.name == name) return &entity;
    return nullptr;
}

const std::vector<VisSceneLight>& VSceneLoader::GetLightSources() { return TheWorldState().lights; }
const std::string& VSceneLoader::GetCurrentScenePath() { return TheWorldState().path; }

// Clears the world's contents but leaves the last error, the loading mark and the percentage as
// they were.
void VSceneLoader::UnloadWorld() {
    WorldState& state = TheWorldState();
    VisZoneResourceManager_cl::GlobalManager().UnloadAll();
    VisWorldGeometry::Global().Clear();
    RemovePlacedEntities(state);
    state.entities.clear();
    state.lights.clear();
    state.path.clear();
}

// The mark belongs to the caller: neither loading nor unloading a scene changes it.
void VSceneLoader::SetLoadingMark(bool on) { TheWorldState().loadingMark = on; }
bool VSceneLoader::IsLoadingMark() { return TheWorldState().loadingMark; }
float VSceneLoader::GetLoadingPercentage() { return TheWorldState().loadingPercentage; }
