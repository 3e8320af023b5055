/*
 * Keeps a process-wide table from a mesh's address to the list of its surface effects. The mesh is
 * not held by the table, so Forget has to be called when it goes, or a later mesh at the same
 * address would find the old effects.
 */
#include "Engine/VisSurfaceEffects.h"

#include <map>

namespace {
using Effects = std::vector<std::unique_ptr<VisSurfaceEffects::SurfaceEffect>>;
std::map<const VDynamicMesh*, Effects>& Table() {
    static std::map<const VDynamicMesh*, Effects> table;
    return table;
}
}  // namespace

VisSurfaceEffects::SurfaceEffect* VisSurfaceEffects::Add(const VDynamicMesh* mesh, std::string library,
                                                         std::string effectName, std::string params) {
    if (!mesh) return nullptr;
    Effects& effects = Table()[mesh];
    // Each effect is allocated on its own, so the returned pointer survives later additions that
    // regrow the list.
    effects.push_back(std::make_unique<SurfaceEffect>(
        SurfaceEffect{std::move(library), std::move(effectName), std::move(params), {}}));
    return effects.back().get();
}

const std::vector<std::unique_ptr<VisSurfaceEffects::SurfaceEffect>>& VisSurfaceEffects::Of(const VDynamicMesh* mesh) {
    static const Effects none;
    // Uses find rather than the index operator, so asking about a mesh adds no entry.
    auto it = Table().find(mesh);
    return it != Table().end() ? it->second : none;
}

void VisSurfaceEffects::Forget(const VDynamicMesh* mesh) { Table().erase(mesh); }

void VisSurfaceEffects::Reset() { Table().clear(); }
