/*
 * Draws a hit's effect count at random from the range its option selects.
 */
#include "GameObject/Mover/CHitFXMinimizer.h"

#include "Win32/CrtRandom.h"

namespace {

struct HitFXCountRange {
    int option;
    int min;
    int max;  // exclusive
};
constexpr HitFXCountRange kHitFXCountRanges[] = {{0, 1, 3}, {2, 4, 8}};
// The fallback range; its option is never compared.
constexpr HitFXCountRange kOtherHitFXCounts{-1, 3, 5};

}  // namespace

int CHitFXMinimizer::GetHitEffectCount(int particleOption) {
    HitFXCountRange range = kOtherHitFXCounts;
    for (const HitFXCountRange& r : kHitFXCountRanges)
        if (r.option == particleOption) range = r;
    // max must exceed min; equal bounds would divide by zero.
    return range.min + QmRand() % (range.max - range.min);
}
