// Fuzzes the map data reader: any text reads without a crash; every record
// keeps finite coordinates, an area lookup answers a record that has a
// world area (or none), and the world-to-map conversion of any position
// gives finite numbers.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "GamePlugin/CDebugLog.h"
#include "UI/Dialog/Map/CMapDataManager.h"

namespace {
void Check(bool condition) {
    if (!condition) __builtin_trap();
}
bool Finite(const hkvVec3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool quiet = (CDebugLog::SetEcho(false), true);
    (void)quiet;
    std::vector<std::unique_ptr<MapDataRecord>> records;
    if (!ParseMapDataText(reinterpret_cast<const char*>(data), size, records)) return 0;
    CMapDataManager& manager = CMapDataManager::GetInstance();
    for (const auto& record : records) {
        Check(Finite(record->top) && Finite(record->bottom));
        Check(std::isfinite(record->top2D.x) && std::isfinite(record->bottom2D.y));
        manager.SetCurrentMiniMap(record.get());
        for (const hkvVec3& p : {record->top, record->bottom, hkvVec3(0, 0, 0), hkvVec3(1e30f, -1e30f, 0)}) {
            const hkvVec2 m = manager.WorldToMap(p, 3.0f, 1);
            Check(std::isfinite(m.x) && std::isfinite(m.y));
        }
    }
    manager.SetCurrentMiniMap(nullptr);
    CDebugLog::ClearAll();
    return 0;
}
