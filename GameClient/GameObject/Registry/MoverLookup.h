#pragma once
// A mover found again by its object id when it acts: the registered mover
// of the id, or null (id 0, an id nobody has, or no registry).
#include <cstdint>

class CMoverEx;

namespace MoverLookup {
CMoverEx* Find(std::uint32_t id);
}  // namespace MoverLookup
