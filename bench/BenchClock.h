#pragma once
// The engine clock of the benchmarks: it moves only when a benchmark sets it
// (SetTime), never on its own. The engine owns it once set as its timer.
#include "Engine/IVTimer.h"

namespace qmbench {

class BenchClock : public IVTimer {
public:
    void Init() override {}
    void Update() override {}
};

}  // namespace qmbench
