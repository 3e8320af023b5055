#pragma once
// Numbers from the server that the client turns into other numbers: the one
// checked conversion of a server float to an integer, and the checked 64-bit
// arithmetic of balances (money, soul points, ether) and other server sums
// and differences.
//
// A float becomes an integer truncated toward zero, and only when it is
// finite and its truncation fits the integer type; otherwise the handler
// refuses the message whole (nothing of it applied), as a record's other bad
// values are refused.
//
// An unsigned 64-bit amount of the server that the client keeps signed (the
// balances: money, soul points, ether, the bank's money, the point balance;
// a monster part's values; a time left) is held at the signed maximum: the
// one reading of such an amount, in the log-in record as in the balance
// messages. Every balance message carries the whole amount, read so; no
// balance is a sum the client forms.
//
// Sums and differences of server amounts saturate at the 64-bit limits:
// each is only shown or compared (a gain line, a time left, a clock), and
// a gain is the difference of two balances read so.
#include <cmath>
#include <concepts>
#include <cstdint>
#include <limits>
#include <type_traits>

namespace ServerNumbers {

// The truncation of `value` as an Int: false (out untouched) for NaN, an
// infinity or a value whose truncation lies outside Int's range.
template <std::integral Int, std::floating_point Float>
[[nodiscard]] inline bool ToInteger(Float value, Int& out) {
    if (!std::isfinite(value)) return false;
    const double truncated = std::trunc(static_cast<double>(value));
    // The limits as exact powers of two: [-2^digits, 2^digits) for a signed
    // type, [0, 2^digits) for an unsigned one.
    const double upper = std::ldexp(1.0, std::numeric_limits<Int>::digits);
    const double lower = std::is_signed_v<Int> ? -upper : 0.0;
    if (!(truncated >= lower && truncated < upper)) return false;
    out = static_cast<Int>(truncated);
    return true;
}

// ToInteger with the refusal logged for `handler` (one line naming the value).
template <std::integral Int, std::floating_point Float>
[[nodiscard]] bool ReadInteger(Float value, Int& out, const char* handler, const char* what);

// Logs a server float refused as an integer (ReadInteger's line).
void LogRefusedFloat(const char* handler, const char* what, double value);

template <std::integral Int, std::floating_point Float>
bool ReadInteger(Float value, Int& out, const char* handler, const char* what) {
    if (ToInteger(value, out)) return true;
    LogRefusedFloat(handler, what, static_cast<double>(value));
    return false;
}

// An unsigned server amount as a signed 64-bit one: 2^63 and above read as
// 2^63 - 1.
[[nodiscard]] constexpr std::int64_t SignedAmount(std::uint64_t amount) {
    constexpr auto kTop = static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max());
    return static_cast<std::int64_t>(amount > kTop ? kTop : amount);
}

// a + b and a - b held at the 64-bit limits.
[[nodiscard]] constexpr std::int64_t SaturatingAdd(std::int64_t a, std::int64_t b) {
    std::int64_t sum = 0;
    if (!__builtin_add_overflow(a, b, &sum)) return sum;
    return b > 0 ? std::numeric_limits<std::int64_t>::max() : std::numeric_limits<std::int64_t>::min();
}
[[nodiscard]] constexpr std::int64_t SaturatingSub(std::int64_t a, std::int64_t b) {
    std::int64_t difference = 0;
    if (!__builtin_sub_overflow(a, b, &difference)) return difference;
    return b < 0 ? std::numeric_limits<std::int64_t>::max() : std::numeric_limits<std::int64_t>::min();
}

}  // namespace ServerNumbers
