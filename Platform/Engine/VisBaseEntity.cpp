#include "Engine/VisBaseEntity.h"

#include <unordered_map>

V_IMPLEMENT_DYNCREATE(VisBaseEntity_cl, VisObject3D_cl, &GetEngineModule())

// The engine's own creatable classes are known from the start, as those of
// the engine module are once it is loaded: game code creates them by name.
namespace {
[[maybe_unused]] const bool kVisBaseEntity_clRegistered = V_REGISTER_CLASS(VisBaseEntity_cl);
}  // namespace

namespace {

// Every entity that exists, by number (main thread only). Never destroyed,
// so entities freed while the process exits still find it.
std::unordered_map<std::uint32_t, VisBaseEntity_cl*>& EntitiesByNumber() {
    static auto* entities = new std::unordered_map<std::uint32_t, VisBaseEntity_cl*>();
    return *entities;
}

std::uint32_t g_uLastEntityNumber = 0;

}  // namespace

VisBaseEntity_cl::VisBaseEntity_cl() {
    if (++g_uLastEntityNumber == 0) ++g_uLastEntityNumber;  // 0 names no entity
    m_uEntityNumber = g_uLastEntityNumber;
    EntitiesByNumber()[m_uEntityNumber] = this;
}

VisBaseEntity_cl::~VisBaseEntity_cl() { EntitiesByNumber().erase(m_uEntityNumber); }

VisBaseEntity_cl* VisBaseEntity_cl::FindByNumber(std::uint32_t number) {
    if (number == 0) return nullptr;
    const auto& entities = EntitiesByNumber();
    const auto found = entities.find(number);
    return found == entities.end() ? nullptr : found->second;
}
