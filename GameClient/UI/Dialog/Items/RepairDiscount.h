#pragma once
// The discount of a repair's cost: the NPC's benefit, the guild's repair
// skill (whole per cents) and the repair booster add up to one rate, and
// the cost loses that share of itself, truncated, never going below 0. The
// rate is the sum of single-precision values, so 20 per cent arrives as
// 0.19999999; it is taken in millionths, rounded, before the share is cut,
// or a whole-per-cent discount would take one unit less than it names
// (20 per cent of 30 taking 5).
#include <algorithm>
#include <cmath>
#include <cstdint>

namespace RepairDiscount {

inline std::int64_t Apply(std::int64_t cost, float rate) {
    constexpr std::int64_t kMillion = 1'000'000;
    if (!std::isfinite(rate)) return cost;
    // A rate of 1 or more leaves nothing to pay; a negative one (no such
    // bonus today) raises the cost as the plain formula would.
    const double clamped = std::clamp(static_cast<double>(rate), -1.0, 1.0);
    const std::int64_t millionths = std::llround(clamped * static_cast<double>(kMillion));
    if (millionths >= kMillion) return 0;
    // Split at a million so that cost x millionths cannot overflow.
    const std::int64_t off = cost / kMillion * millionths + cost % kMillion * millionths / kMillion;
    return std::max<std::int64_t>(cost - off, 0);
}

}  // namespace RepairDiscount
