#pragma once
// Handles of UI objects, for code that finds an object again in a later
// frame (the deferred movie calls). A handle names one object until that
// object is destroyed or replaced at its window index; from then on it
// finds nothing, even when a new object is made at the same address.
#include <cstdint>

class QuillmarchUIBase_cl;

struct VUIObjectHandle {
    std::uint32_t m_uSlot = 0;
    std::uint32_t m_uGeneration = 0;  // 0: the null handle
    bool IsNull() const { return m_uGeneration == 0; }
    bool operator==(const VUIObjectHandle&) const = default;
};

namespace UIObjectHandles {
// The object's handle (one is made on first use); null for null.
VUIObjectHandle Get(QuillmarchUIBase_cl* ui);
// The object the handle names, or null when it is gone or replaced.
QuillmarchUIBase_cl* Resolve(VUIObjectHandle handle);
// Every handle of the object stops finding it (destroyed or replaced).
void Invalidate(const QuillmarchUIBase_cl* ui);
}  // namespace UIObjectHandles
