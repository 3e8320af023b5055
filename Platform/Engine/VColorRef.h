/*
 * Holds a colour as four bytes and does its arithmetic in int or float, narrowing back through
 * shared helpers that clamp to 0..255. Interpolation and scaling round to nearest, while
 * modulation truncates.
 */
#pragma once
// The engine's 8-bit RGBA colour and its named colours.
#include <algorithm>
#include <cstdint>

class VColorRef {
public:
    std::uint8_t r = 0, g = 0, b = 0, a = 255;

    constexpr VColorRef() = default;
    constexpr VColorRef(std::uint8_t ir, std::uint8_t ig, std::uint8_t ib, std::uint8_t ia = 255)
        : r(ir), g(ig), b(ib), a(ia) {}

    // Alpha becomes 0 too, unlike a default-constructed colour, which is opaque black.
    void Clear() { r = g = b = 0; a = 0; }
    void SetRGBA(std::uint8_t ir, std::uint8_t ig, std::uint8_t ib, std::uint8_t ia) { r = ir; g = ig; b = ib; a = ia; }
    void SetRGB(std::uint8_t ir, std::uint8_t ig, std::uint8_t ib) { r = ir; g = ig; b = ib; }
    bool IsZero() const { return r == 0 && g == 0 && b == 0 && a == 0; }
    bool IsBlack() const { return r == 0 && g == 0 && b == 0; }
    // Mean of the three colour channels, 0..255.
    float GetIntensity() const { return (r + g + b) / 3.0f; }
    // this = c1 + (c2 - c1) * t per channel, t clamped to 0..1.
    void Lerp(const VColorRef& c1, const VColorRef& c2, float t) {
        t = t < 0.0f ? 0.0f : (t > 1.0f ? 1.0f : t);
        r = mix(c1.r, c2.r, t); g = mix(c1.g, c2.g, t); b = mix(c1.b, c2.b, t); a = mix(c1.a, c2.a, t);
    }
    // Channel sums and differences saturate at 0 and 255.
    VColorRef operator+(const VColorRef& o) const {
        // The operands promote to int, so 200 + 100 reaches sat() as 300 and becomes 255 instead
        // of wrapping to 44.
        return {sat(r + o.r), sat(g + o.g), sat(b + o.b), sat(a + o.a)};
    }
    VColorRef operator-(const VColorRef& o) const {
        // Alpha is subtracted as well: the difference of two opaque colours has alpha 0.
        return {sat(r - o.r), sat(g - o.g), sat(b - o.b), sat(a - o.a)};
    }
    // Modulation: channel * channel / 255.
    VColorRef operator*(const VColorRef& o) const {
        // White leaves a colour unchanged; 128 * 128 / 255 gives 64.
        return {sat(r * o.r / 255), sat(g * o.g / 255), sat(b * o.b / 255), sat(a * o.a / 255)};
    }
    // Scales the colour channels (alpha kept), saturating.
    VColorRef operator*(float f) const {
        return {satf(r * f), satf(g * f), satf(b * f), a};
    }
    bool operator==(const VColorRef& o) const { return r == o.r && g == o.g && b == o.b && a == o.a; }
    bool operator!=(const VColorRef& o) const { return !(*this == o); }

private:
    static std::uint8_t sat(int v) { return static_cast<std::uint8_t>(std::clamp(v, 0, 255)); }
    static std::uint8_t satf(float v) {
        // Limits are tested before the cast, since converting an out-of-range float to an integer
        // is undefined.
        if (!(v > 0.0f)) return 0;  // also NaN
        return v >= 255.0f ? 255 : static_cast<std::uint8_t>(v + 0.5f);
    }
    // y - x is a signed int, so falling channels work: 200 to 100 at 0.5 gives 150. From 10 to 20
    // at 0.25, 12.5 rounds to 13.
    static std::uint8_t mix(std::uint8_t x, std::uint8_t y, float t) { return satf(x + (y - x) * t); }
};

// Being inline, each constant is one object shared by every source file that includes it.
inline constexpr VColorRef V_RGBA_WHITE{255, 255, 255, 255};
inline constexpr VColorRef V_RGBA_GREY{128, 128, 128, 255};
inline constexpr VColorRef V_RGBA_BLACK{0, 0, 0, 255};
inline constexpr VColorRef V_RGBA_RED{255, 0, 0, 255};
inline constexpr VColorRef V_RGBA_YELLOW{255, 255, 0, 255};
inline constexpr VColorRef V_RGBA_GREEN{0, 255, 0, 255};
inline constexpr VColorRef V_RGBA_CYAN{0, 255, 255, 255};
inline constexpr VColorRef V_RGBA_BLUE{0, 0, 255, 255};
inline constexpr VColorRef V_RGBA_PURPLE{255, 0, 255, 255};
