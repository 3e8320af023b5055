// Fuzzes the prefab reader: bounded, all-or-nothing, and only entities with
// a class or effects with a file, each at a finite offset.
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
        // An entity (a class) or an effect (a file), never both or neither.
        Check(e.className.empty() != e.effectFile.empty());
        Check(e.className.size() <= 255 && e.key.size() <= 255 && e.effectFile.size() <= 255);
        Check(e.effectFile.empty() || e.key.empty());
        Check(std::isfinite(e.offset.x) && std::isfinite(e.offset.y) && std::isfinite(e.offset.z));
    }
    return 0;
}
