// The render-loop helper's drawing calls: recorded in the draw log.
#include <cstdio>
#include <deque>
#include <string>

#include "Engine/VisBaseEntity.h"
#include "Engine/VisLightGrid.h"
#include "Engine/VisMeshBuffer.h"
#include "Engine/VisParticleEffect.h"
#include "Engine/VisScreenMask.h"
#include "Engine/VisStaticMeshInstance.h"

namespace {

// A deque lets the oldest line leave at the front without moving the others.
struct DrawState {
    std::deque<std::string> log;
    VSmartPtr<VLightGrid_cl> lightGrid;
};
DrawState& Draws() {
    static DrawState state;
    return state;
}

// Lower-case digits without a prefix: 255 gives ff.
std::string Hex(unsigned value) {
    char text[16];
    std::snprintf(text, sizeof(text), "%x", value);
    return text;
}

}  // namespace

// Room is made before the new line goes in, so the log keeps the latest kDrawLogSize lines. The
// drawing calls below all end here, which keeps their lines in call order.
void VisRenderLoopHelper_cl::RecordDraw(std::string line) {
    auto& log = Draws().log;
    if (log.size() >= kDrawLogSize) log.pop_front();
    log.push_back(std::move(line));
}

std::vector<std::string> VisRenderLoopHelper_cl::GetDrawLog() {
    // The caller gets a copy, which later draws and ClearDrawLog do not change.
    return {Draws().log.begin(), Draws().log.end()};
}

// Empties only the lines; the current light grid stays set.
void VisRenderLoopHelper_cl::ClearDrawLog() { Draws().log.clear(); }

// The grid stays current until the next call. Null removes it and is logged as none.
void VisRenderLoopHelper_cl::SetLightGrid(VLightGrid_cl* grid) {
    Draws().lightGrid = grid;
    RecordDraw("SetLightGrid " + (grid ? grid->GetName() : std::string("none")));
}

VLightGrid_cl* VisRenderLoopHelper_cl::GetLightGrid() { return Draws().lightGrid.GetPtr(); }

// Only the buffer value reaches the log, in decimal; the unnamed arguments are ignored.
void VisRenderLoopHelper_cl::ClearScreen(unsigned buffers, VColorRef, float, int) {
    RecordDraw("ClearScreen " + std::to_string(buffers));
}

// The parameter is a reference to an array of exactly six, so a shorter array does not compile.
// The six colours share one line.
void VisRenderLoopHelper_cl::TrackLightGridInfo(const hkvVec3 (&colours)[6]) {
    std::string line = "TrackLightGridInfo";
    for (const hkvVec3& c : colours) {
        // A float printed with %g takes at most 12 characters, so three of them with their
        // separators fit well within the buffer. The colour 0.5, 1, 0.25 is added as "
        // 0.5,1,0.25".
        char triple[96];
        std::snprintf(triple, sizeof(triple), " %g,%g,%g", static_cast<double>(c.x), static_cast<double>(c.y),
                      static_cast<double>(c.z));
        line += triple;
    }
    RecordDraw(std::move(line));
}

void VisRenderLoopHelper_cl::TrackLightGridInfo(const VisBaseEntity_cl* entity) {
    // A null entity leaves no line at all, here and in the two entity drawing calls below.
    if (!entity) return;
    RecordDraw("TrackLightGridInfo entity " + std::to_string(entity->GetEntityNumber()));
}

// Entity number 7 with shaders 3 is logged as "RenderEntity 7 3".
void VisRenderLoopHelper_cl::RenderEntityWithSurfaceShaderList(VisBaseEntity_cl* entity, int shaders) {
    if (!entity) return;
    RecordDraw("RenderEntity " + std::to_string(entity->GetEntityNumber()) + " " + std::to_string(shaders));
}

void VisRenderLoopHelper_cl::RenderEntityWithSurfaceShaderList_byGlow(VisBaseEntity_cl* entity, int shaders) {
    if (!entity) return;
    RecordDraw("RenderEntityByGlow " + std::to_string(entity->GetEntityNumber()) + " " + std::to_string(shaders));
}

// The entry count is decimal and the flags are hexadecimal: 2 groups, include 16 and exclude 0 end
// in "2 10 0". An empty collection is logged too, with count 0.
void VisRenderLoopHelper_cl::RenderParticleSystems(const VisParticleGroupCollection_cl& groups, unsigned includeFlags,
                                                   unsigned excludeFlags) {
    RecordDraw("RenderParticleSystems " + std::to_string(groups.GetNumEntries()) + " " + Hex(includeFlags) + " " +
               Hex(excludeFlags));
}

void VisRenderLoopHelper_cl::RenderMeshBufferObjects(VisMeshBufferObject_cl* const* objects, int count,
                                                     unsigned order) {
    int drawn = 0;
    // A null array counts as empty and null entries are skipped, so three entries with one null
    // are logged as 2. The line is written even when nothing is drawn.
    for (int i = 0; objects && i < count; ++i)
        if (objects[i]) ++drawn;
    RecordDraw("RenderMeshBufferObjects " + std::to_string(drawn) + " order " + std::to_string(order));
}

void VisRenderLoopHelper_cl::RenderStaticGeometrySurfaceShaders(const VisStaticGeometryInstanceCollection_cl& geometry,
                                                                 int passType) {
    RecordDraw("RenderStaticGeometry " + std::to_string(geometry.GetNumEntries()) + " pass " +
               std::to_string(passType));
}

void DeferredShadingHelpers_cl::SetShaderPreference(int preference) {
    VisRenderLoopHelper_cl::RecordDraw("SetShaderPreference " + std::to_string(preference));
}

// Writes one line per mask, unlike the mesh buffers with their single total, so a null array or a
// list of null entries leaves no trace.
void VisRenderLoopHelper_cl::RenderScreenMasks(VisScreenMask_cl* const* masks, int count) {
    for (int i = 0; masks && i < count; ++i) {
        const VisScreenMask_cl* mask = masks[i];
        if (!mask) continue;
        char size[64];
        std::snprintf(size, sizeof(size), " %gx%g transparency %d", static_cast<double>(mask->GetWidth()),
                      static_cast<double>(mask->GetHeight()), mask->GetTransparency());
        // A mask without a technique is still logged, with none in place of the technique's name.
        RecordDraw("RenderScreenMask " + mask->GetTexture() + " " +
                   (mask->GetTechnique() ? mask->GetTechnique()->GetName() : "none") + size);
    }
}
