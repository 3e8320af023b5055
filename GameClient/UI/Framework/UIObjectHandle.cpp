/*
 * Maps UI object pointers to slot and generation pairs in one table built on first use. Get
 * returns an object's live slot or takes a free one, Invalidate empties the slot and puts it back
 * for reuse, and Resolve compares generations, so an old handle finds nothing after its slot has
 * passed to another object. The table only refers to the objects and does not own them.
 */
#include "UI/Framework/UIObjectHandle.h"

#include <unordered_map>
#include <vector>

namespace {

struct Slot {
    QuillmarchUIBase_cl* ui = nullptr;
    std::uint32_t generation = 0;
};

struct HandleTable {
    std::vector<Slot> slots;
    std::vector<std::uint32_t> free;
    std::unordered_map<const QuillmarchUIBase_cl*, std::uint32_t> slotOf;
};

HandleTable& Table() {
    static HandleTable table;
    return table;
}

}  // namespace

namespace UIObjectHandles {

VUIObjectHandle Get(QuillmarchUIBase_cl* ui) {
    if (!ui) return {};
    HandleTable& t = Table();
    if (auto it = t.slotOf.find(ui); it != t.slotOf.end()) return {it->second, t.slots[it->second].generation};
    std::uint32_t slot;
    if (!t.free.empty()) {
        slot = t.free.back();
        t.free.pop_back();
    } else {
        slot = static_cast<std::uint32_t>(t.slots.size());
        t.slots.emplace_back();
    }
    Slot& s = t.slots[slot];
    s.ui = ui;
    if (++s.generation == 0) s.generation = 1;  // 0 stays the null handle
    t.slotOf.emplace(ui, slot);
    return {slot, s.generation};
}

QuillmarchUIBase_cl* Resolve(VUIObjectHandle handle) {
    const HandleTable& t = Table();
    if (handle.IsNull() || handle.m_uSlot >= t.slots.size()) return nullptr;
    const Slot& s = t.slots[handle.m_uSlot];
    return s.generation == handle.m_uGeneration ? s.ui : nullptr;
}

void Invalidate(const QuillmarchUIBase_cl* ui) {
    HandleTable& t = Table();
    auto it = t.slotOf.find(ui);
    if (it == t.slotOf.end()) return;
    Slot& s = t.slots[it->second];
    s.ui = nullptr;
    // A slot's generation is 1 after its first Get, 2 here and 3 at its next use, so a handle that
    // holds 1 no longer matches.
    if (++s.generation == 0) s.generation = 1;
    t.free.push_back(it->second);
    t.slotOf.erase(it);
}

}  // namespace UIObjectHandles
