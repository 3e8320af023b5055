#pragma once
// The value formats and comparison arrows of the other player's status
// pages, one small function each, and the ratio the status hover and the
// detailed list share.
#include <string>

#include "System/General.h"

namespace AnotherInfoFormat {

constexpr float kNudge = 0.00001f;
constexpr float kTolerance = 0.01f;

inline float Nudge(float v) { return v > 0 ? v + kNudge : (v < 0 ? v - kNudge : 0.0f); }

inline std::wstring Fixed(double value, int decimals, bool round) {
    return CGeneral::GetInstance().FormatFixedPoint(value, static_cast<std::uint8_t>(decimals), true, round);
}
// The value truncated toward zero. The values come from the server and may
// be anything: the digits saturate at the 64-bit range and NaN shows 0, as
// in the fixed-point formats.
inline std::wstring Whole(double value) { return CGeneral::GetInstance().FormatFixedPoint(value, 0, false, false); }
// W: the value truncated toward zero.
inline std::wstring W(double v) { return Whole(v); }
// P1R: one decimal, rounded, with a percent sign.
inline std::wstring P1R(double v) { return Fixed(v, 1, true) + L"%"; }
// P1: one decimal, cut off, with a percent sign; S1 the same without.
inline std::wstring P1(double v) { return Fixed(v, 1, false) + L"%"; }
inline std::wstring S1(double v) { return Fixed(v, 1, false); }
// D2: two decimals, cut off.
inline std::wstring D2(double v) { return Fixed(v, 2, false); }
// WP: the value truncated toward zero, with a percent sign.
inline std::wstring WP(double v) { return Whole(v) + L"%"; }

// Arrows: 1, 0 or -1.
inline int ExactArrow(float d) { return d > 0 ? 1 : (d < 0 ? -1 : 0); }
inline int TolerantArrow(float d) { return d <= kTolerance && d >= -kTolerance ? 0 : ExactArrow(d); }
inline int ZeroTolerantArrow(float v) { return v > kTolerance ? 1 : (v < 0 ? -1 : 0); }
inline int ZeroArrow(float v) { return ExactArrow(v); }

// The share of stat 24 against the level: v / (level x 50 + v) x 100; 0
// when both are 0 (nothing to divide by).
inline double LevelRatio(double v, int level) {
    const double denominator = static_cast<double>(level) * 50.0 + v;
    return denominator == 0.0 ? 0.0 : v / denominator * 100.0;
}

}  // namespace AnotherInfoFormat
