#include "Engine/VisBaseEntity.h"

V_IMPLEMENT_DYNCREATE(VisBaseEntity_cl, VisObject3D_cl, &GetEngineModule())

// The engine's own creatable classes are known from the start, as those of
// the engine module are once it is loaded: game code creates them by name.
namespace {
[[maybe_unused]] const bool kVisBaseEntity_clRegistered = V_REGISTER_CLASS(VisBaseEntity_cl);
}  // namespace
