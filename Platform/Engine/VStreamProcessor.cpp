#include "Engine/VStreamProcessor.h"

namespace {
struct StreamState {
    int mode = 0;
    int initializations = 0;
};
StreamState& State() {
    static StreamState s;
    return s;
}
}  // namespace

void VStreamProcessor::Initialize(int mode) {
    State().mode = mode;
    ++State().initializations;
}

bool VStreamProcessor::IsInitialized() { return State().initializations > 0; }
int VStreamProcessor::GetMode() { return State().mode; }
int VStreamProcessor::GetInitializeCount() { return State().initializations; }
