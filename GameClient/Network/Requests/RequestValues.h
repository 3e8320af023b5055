#pragma once
// Small conversions the request builders share.
#include <cstdint>

// A 64-bit amount or serial that callers pass as two 32-bit halves, low first.
constexpr std::uint64_t JoinHalves(std::uint32_t low, std::uint32_t high) {
    return static_cast<std::uint64_t>(high) << 32 | low;
}

// A yaw as requests send it: a negative yaw has 360 added, once (-90 goes
// as 270, -400 as -40); the one rule of every builder that sends a yaw.
constexpr float RequestYaw(float yaw) { return yaw < 0.0f ? yaw + 360.0f : yaw; }

// An item position that callers pass packed into 32 bits: the storage kind in
// the low byte, the slot in the upper 16 bits.
struct STItemPos;
STItemPos UnpackItemPos(std::uint32_t packed);
