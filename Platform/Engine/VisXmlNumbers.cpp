#include "Engine/VisXmlNumbers.h"

#include <tinyxml2.h>

#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>

namespace {

bool IsDigit(char c) { return static_cast<unsigned char>(c - '0') < 10; }

// A whole number of up to seven digits is exact as a float: such tokens (most
// of a world file's positions and sizes) are read here; every other token goes
// to from_chars, which gives the same value for these. Null for a token left
// to from_chars. p is before end; `begin` is where the text starts: eight
// characters of the text are read at a time, never one outside begin..end.
const char* ReadShortWholeNumber(const char* begin, const char* p, const char* end, float& value) {
    const bool negative = *p == '-';
    const char* q = p + (negative ? 1 : 0);
    if (q == end) return nullptr;
    if constexpr (std::endian::native == std::endian::little) {
        if (end - begin >= 8) {
            // The eight characters from q on; when fewer are left, the last
            // eight of the text moved down, with zero bytes (no digit) above.
            std::uint64_t word;
            const std::ptrdiff_t left = end - q;
            if (left >= 8) {
                std::memcpy(&word, q, sizeof word);
            } else {
                std::memcpy(&word, end - 8, sizeof word);
                word >>= 8 * (8 - left);
            }
            // A byte is a digit when it and the byte plus 6 both have 3 in
            // their high half (a carry out of a byte of 0xFA or more only
            // reaches the bytes above it, past the first that is no digit).
            const std::uint64_t halves =
                (word & 0xF0F0F0F0F0F0F0F0ull) | (((word + 0x0606060606060606ull) & 0xF0F0F0F0F0F0F0F0ull) >> 4);
            const std::uint64_t others = halves ^ 0x3333333333333333ull;
            if (others == 0) return nullptr;  // eight digits or more
            const int count = std::countr_zero(others) / 8;
            const unsigned after = static_cast<unsigned>(word >> (8 * count)) & 0xFFu;
            if (count == 0 || after == '.' || (after | 0x20u) == 'e') return nullptr;
            // The digits' values with leading zeros, the first in the lowest
            // byte; then pairs, fours and all eight are put together.
            std::uint64_t digits = (word - 0x3030303030303030ull) << (8 * (8 - count));
            digits = digits * 10 + (digits >> 8);
            digits = (((digits & 0x000000FF000000FFull) * (100 + (1000000ull << 32))) +
                      (((digits >> 16) & 0x000000FF000000FFull) * (1 + (10000ull << 32)))) >>
                     32;
            const auto whole = static_cast<float>(static_cast<std::uint32_t>(digits));
            value = negative ? -whole : whole;
            return q + count;
        }
    }
    const char* digits = q;
    const char* stop = end - q > 8 ? q + 8 : end;
    std::uint32_t whole = 0;
    while (q < stop && IsDigit(*q)) whole = whole * 10 + static_cast<std::uint32_t>(*q++ - '0');
    const std::ptrdiff_t count = q - digits;
    if (count == 0 || count > 7) return nullptr;
    if (q < end && (IsDigit(*q) || *q == '.' || *q == 'e' || *q == 'E')) return nullptr;
    value = negative ? -static_cast<float>(whole) : static_cast<float>(whole);
    return q;
}

}  // namespace

bool ReadXmlFloats(std::string_view text, float* out, int count, float limit) {
    const char* const begin = text.data();
    const char* p = begin;
    const char* const end = p + text.size();
    for (int i = 0; i < count; ++i) {
        while (p < end && *p == ' ') ++p;
        if (p == end) return false;
        float value = 0.0f;
        const char* next = ReadShortWholeNumber(begin, p, end, value);
        if (!next) {
            const auto [parsed, ec] = std::from_chars(p, end, value);
            if (ec != std::errc() || !std::isfinite(value)) return false;
            next = parsed;
        }
        if (std::fabs(value) > limit) return false;
        out[i] = value;
        p = next;
    }
    while (p < end && *p == ' ') ++p;
    return p == end;
}

bool ReadXmlFloats(const char* text, float* out, int count, float limit) {
    return text && ReadXmlFloats(std::string_view(text), out, count, limit);
}

bool ReadXmlInt(std::string_view text, int& value, int low, int high) {
    const char* p = text.data();
    const char* end = p + text.size();
    while (p < end && *p == ' ') ++p;
    // Up to 18 digits fit a long long as they stand; a longer token (leading
    // zeros, or out of range) is left to from_chars.
    const char* q = p;
    const bool negative = q < end && *q == '-';
    if (negative) ++q;
    const char* digits = q;
    long long read = 0;
    while (q < end && IsDigit(*q) && q - digits < 18) read = read * 10 + (*q++ - '0');
    if (q < end && IsDigit(*q)) {
        const auto [next, ec] = std::from_chars(p, end, read);
        if (ec != std::errc()) return false;
        q = next;
    } else {
        if (q == digits) return false;
        if (negative) read = -read;
    }
    if (q != end || read < low || read > high) return false;
    value = static_cast<int>(read);
    return true;
}

bool ReadXmlInt(const char* text, int& value, int low, int high) {
    return text && ReadXmlInt(std::string_view(text), value, low, high);
}

const tinyxml2::XMLElement* ParseXmlRoot(tinyxml2::XMLDocument& doc, const char* text, std::size_t length,
                                         const char* rootName, std::string& error) {
    if (!text || doc.Parse(text, length) != tinyxml2::XML_SUCCESS) {
        error = "not well-formed XML";
        return nullptr;
    }
    const tinyxml2::XMLElement* root = doc.RootElement();
    if (!root || std::strcmp(root->Name(), rootName) != 0) {
        error = std::string("no ") + rootName + " root";
        return nullptr;
    }
    return root;
}
