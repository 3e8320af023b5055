#include "Engine/VisProfiling.h"

namespace {
struct ProfilingState {
    int nextId = 1;
    std::vector<VisProfiling_cl::Element> elements;
};
ProfilingState& State() {
    static ProfilingState s;
    return s;
}
}  // namespace

int VisProfiling_cl::GetFreeElementID() { return State().nextId++; }

void VisProfiling_cl::AddElement(int id, const char* name, const char* group) {
    // Bounded: a profiling node holds a handful of entries.
    if (State().elements.size() >= 256) return;
    State().elements.push_back({id, name ? name : "", group ? group : ""});
}

const std::vector<VisProfiling_cl::Element>& VisProfiling_cl::GetElements() { return State().elements; }
void VisProfiling_cl::Reset() { State() = ProfilingState{}; }
