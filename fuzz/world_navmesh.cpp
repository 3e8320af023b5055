// Fuzzes the navigation mesh reader: bounded, all-or-nothing, and only
// well-formed walkable areas.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "Physics/vHavokAiNavMesh.h"

namespace {
void Check(bool condition) {
    if (!condition) __builtin_trap();
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::vector<hkvAlignedBBox> areas;
    std::string error;
    const bool ok = vHavokAiNavMeshInstance::Parse(reinterpret_cast<const char*>(data), size, areas, error);
    // Success means at least one area and failure means none, so a well-formed text with zero
    // areas must be refused too.
    Check(ok != areas.empty());
    Check(areas.size() <= static_cast<std::size_t>(vHavokAiNavMeshInstance::kMaxAreas));
    // One invalid box among many is enough to fail the input.
    for (const hkvAlignedBBox& area : areas) Check(area.isValid());
    return 0;
}
