#include "GameObject/Mover/MoverMotionEnd.h"

#include <algorithm>
#include <iterator>

namespace {
// clang-format off
constexpr int kLoopingMotions[] = {
    1,          // stand
    3, 4, 5,    // walk, gaze, run
    10,         // jump loop
    14,         // lying dead
    25,         // super-armour break loop
    31,         // lower-body walk
    33,         // dash loop
    36,         // dash-jump loop
    41,         // interaction loop
};
// The login screens' pose (43) is not listed: the end of a pose's sequence
// asks for the pose that follows it (a selection pose gives way to its
// wait), and a pose without one plays its sequence again.
// clang-format on
constexpr int kFirstKnockDown = 18, kLastKnockDown = 21;
constexpr int kLoopingKnockSteps[] = {2, 3, 6};
}  // namespace

bool MotionLoopsAtSequenceEnd(int motion, int knockStep) {
    if (motion >= kFirstKnockDown && motion <= kLastKnockDown)
        return std::find(std::begin(kLoopingKnockSteps), std::end(kLoopingKnockSteps), knockStep) !=
               std::end(kLoopingKnockSteps);
    return std::find(std::begin(kLoopingMotions), std::end(kLoopingMotions), motion) != std::end(kLoopingMotions);
}
