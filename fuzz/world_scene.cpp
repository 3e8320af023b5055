// Fuzzes the world stand-in's scene file reader: reading must stay bounded,
// refuse damaged text whole and leave only well-formed values.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>

#include "Engine/VSceneLoader.h"

namespace {
// Traps on a false condition, which ends the run on that input. The entry point parses once, then
// expects either five empty lists or values within their limits.
void Check(bool condition) {
    if (!condition) __builtin_trap();
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    VisSceneData scene;
    std::string error;
    const bool ok = VSceneLoader::ParseScene(reinterpret_cast<const char*>(data), size, scene, error);
    if (!ok) {
        Check(scene.zones.empty() && scene.entities.empty() && scene.lights.empty() && scene.terrains.empty() &&
              scene.surfaces.empty());
        return 0;
    }
    Check(scene.zones.size() <= VSceneLoader::kMaxZones && scene.surfaces.size() <= VSceneLoader::kMaxSurfaces);
    for (const VisSceneZone& zone : scene.zones) {
        // A NaN margin fails here too, because comparing it gives false.
        Check(zone.box.isValid() && zone.margin >= 0.0f && zone.frames >= 1);
        Check(zone.name.size() <= VSceneLoader::kMaxText);
    }
    for (const VTerrain& terrain : scene.terrains) {
        // Equal edges pass, so a terrain may have no width; only swapped or NaN edges fail.
        Check(terrain.m_fMinX <= terrain.m_fMaxX && terrain.m_fMinY <= terrain.m_fMaxY);
        // The height has no range to be compared with, so it needs the explicit test for infinity
        // and NaN.
        Check(terrain.m_fSectorSize >= 1.0f && std::isfinite(terrain.m_fHeight));
    }
    for (const VisWorldSurface& surface : scene.surfaces) Check(surface.box.isValid());
    return 0;
}
