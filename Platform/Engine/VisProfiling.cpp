/*
 * Hands out element ids and collects named elements in one process-wide state.
 */
#include "Engine/VisProfiling.h"

namespace {
struct ProfilingState {
    int nextId = 1;
    std::vector<VisProfiling_cl::Element> elements;
};
ProfilingState& TheProfilingState() {
    static ProfilingState s;
    return s;
}
}  // namespace

int VisProfiling_cl::GetFreeElementID() { return TheProfilingState().nextId++; }

// A null name or group is stored as an empty string. Once 256 elements are held, further ones are
// dropped without notice.
void VisProfiling_cl::AddElement(int id, const char* name, const char* group) {
    // Bounded: a profiling node holds a handful of entries.
    if (TheProfilingState().elements.size() >= 256) return;
    TheProfilingState().elements.push_back({id, name ? name : "", group ? group : ""});
}

const std::vector<VisProfiling_cl::Element>& VisProfiling_cl::GetElements() { return TheProfilingState().elements; }
// Numbering restarts at 1, so ids handed out earlier can come up again.
void VisProfiling_cl::Reset() { TheProfilingState() = ProfilingState{}; }
