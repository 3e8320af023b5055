/*
 * Resolves an object id through the registry, testing registry and id first.
 */
#include "GameObject/Registry/MoverLookup.h"

#include "GameObject/Registry/CObjectMng.h"

namespace MoverLookup {
CMoverEx* Find(std::uint32_t id) { return g_pObjectMng && id ? g_pObjectMng->GetMoverObject(id) : nullptr; }
}  // namespace MoverLookup
