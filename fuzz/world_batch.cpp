// Fuzzes the plug-in's batch file reader (the world's event boxes): reading
// must stay bounded, refuse damaged text whole and give only boxes of a
// known object type with a type in range.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "GamePlugin/GamePlugin.h"
#include "GamePlugin/VEventObject.h"

namespace {
void Check(bool condition) {
    if (!condition) __builtin_trap();
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::vector<std::unique_ptr<VEventObject>> objects;
    std::string error;
    const bool ok = VGamePlugInSceneManager::ParseBatch(reinterpret_cast<const char*>(data), size, objects, error);
    if (!ok) {
        Check(objects.empty());
        return 0;
    }
    Check(objects.size() <= static_cast<std::size_t>(VGamePlugInSceneManager::kMaxBatchBoxes));
    for (const auto& object : objects) {
        Check(object->GetType() == VEventObject::OBJECT_TYPE_EVENT_BOX);
        const auto* box = static_cast<const VEventBox*>(object.get());
        Check(box->GetType() >= 0 && box->GetType() <= VGamePlugInSceneManager::kMaxBoxType);
        Check(box->GetLayer() >= -1 && box->GetLayer() <= 27);
        Check(box->GetSize().x >= 0.0f && box->GetSize().y >= 0.0f && box->GetSize().z >= 0.0f);
    }
    return 0;
}
