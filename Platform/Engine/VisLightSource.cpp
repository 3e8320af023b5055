/*
 * Registers lights in one shared list of plain pointers: the constructor appends, the destructor
 * removes, and index lookups read the list as it stands.
 */
#include "Engine/VisLightSource.h"

#include <algorithm>
#include <vector>

V_IMPLEMENT_DYNAMIC(VisLightSource_cl, VisObject3D_cl, &GetEngineModule())
V_IMPLEMENT_DYNAMIC(VShadowMapComponentDirectional, IVObjectComponent, &GetEngineModule())

namespace {
std::vector<VisLightSource_cl*>& Lights() {
    static std::vector<VisLightSource_cl*> lights;  // not owned
    return lights;
}
}  // namespace

VisLightSource_cl::VisLightSource_cl() { Lights().push_back(this); }

VisLightSource_cl::~VisLightSource_cl() {
    auto& lights = Lights();
    // Keeps the order of the others, so lights after the removed one move down: with three lights,
    // destroying index 0 turns index 2 into 1.
    lights.erase(std::remove(lights.begin(), lights.end(), this), lights.end());
}

int VisLightSource_cl::GetLightSourceCount() { return static_cast<int>(Lights().size()); }

VisLightSource_cl* VisLightSource_cl::GetLightSource(int index) {
    const auto& lights = Lights();
    return index >= 0 && index < static_cast<int>(lights.size()) ? lights[static_cast<std::size_t>(index)] : nullptr;
}
