/*
 * Keeps the mode from the latest Initialize call and a running call count in one function-local
 * static; the processor counts as initialised once that count is above zero.
 */
#include "Engine/VStreamProcessor.h"

namespace {
struct StreamState {
    int mode = 0;
    int initializations = 0;
};
StreamState& TheStreamState() {
    static StreamState s;
    return s;
}
}  // namespace

void VStreamProcessor::Initialize(int mode) {
    TheStreamState().mode = mode;
    ++TheStreamState().initializations;
}

bool VStreamProcessor::IsInitialized() { return TheStreamState().initializations > 0; }
int VStreamProcessor::GetMode() { return TheStreamState().mode; }
int VStreamProcessor::GetInitializeCount() { return TheStreamState().initializations; }
