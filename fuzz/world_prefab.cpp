// Fuzzes the prefab reader: bounded, all-or-nothing, and only entities with
// a class, effects with a file or static meshes with a name and a bounded
// sub-mesh count, each at a finite offset.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "Engine/VPrefab.h"

namespace {
void Check(bool condition) {
    if (!condition) __builtin_trap();
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::vector<VPrefab::Entry> entries;
    std::string error;
    const bool ok = VPrefab::Parse(reinterpret_cast<const char*>(data), size, entries, error);
    Check(ok || entries.empty());
    Check(entries.size() <= static_cast<std::size_t>(VPrefab::kMaxEntities));
    for (const VPrefab::Entry& e : entries) {
        // An entity (a class), an effect (a file) or a static mesh (a mesh
        // name with 1 to kMaxSubmeshes sub-meshes): exactly one of them.
        const int kinds = !e.className.empty() + !e.effectFile.empty() + !e.meshName.empty();
        Check(kinds == 1);
        Check(e.className.size() <= 255 && e.key.size() <= 255 && e.effectFile.size() <= 255 &&
              e.meshName.size() <= 255);
        Check(!e.className.empty() || e.key.empty());  // only an entity has a key
        Check(e.meshName.empty() ? e.submeshCount == 0
                                 : e.submeshCount >= 1 && e.submeshCount <= VPrefab::kMaxSubmeshes);
        Check(std::isfinite(e.offset.x) && std::isfinite(e.offset.y) && std::isfinite(e.offset.z));
    }
    return 0;
}
