/*
 * Turns attribute text into range-checked numbers and XML text into a root element of the expected
 * name. The float reader walks the text number by number, trying a cheap whole-number path before
 * std::from_chars, while the integer reader uses from_chars directly. The const char* overloads
 * turn a null pointer into a plain failure and forward the rest.
 */
#include "Engine/VisXmlNumbers.h"

#include <tinyxml2.h>

#include <charconv>
#include <cmath>
#include <cstring>

namespace {

// A whole number of up to seven digits is exact as a float: such tokens (most
// of a world file's positions and sizes) are read here; every other token goes
// to from_chars, which gives the same value for these.
const char* ReadShortWholeNumber(const char* p, const char* end, float& value) {
    const char* q = p;
    const bool negative = q < end && *q == '-';
    if (negative) ++q;
    const char* digits = q;
    int whole = 0;
    while (q < end && *q >= '0' && *q <= '9' && q - digits < 8) whole = whole * 10 + (*q++ - '0');
    const std::ptrdiff_t count = q - digits;
    if (count == 0 || count > 7) return nullptr;
    // For "12.5" the loop stops after 12; returning null here makes the caller read the number
    // again from its start, so the fraction is not left behind.
    if (q < end && (*q == '.' || *q == 'e' || *q == 'E' || (*q >= '0' && *q <= '9'))) return nullptr;
    value = negative ? -static_cast<float>(whole) : static_cast<float>(whole);
    return q;
}

}  // namespace

bool ReadXmlFloats(std::string_view text, float* out, int count, float limit) {
    const char* p = text.data();
    const char* end = p + text.size();
    for (int i = 0; i < count; ++i) {
        while (p < end && *p == ' ') ++p;
        float value = 0.0f;
        const char* next = ReadShortWholeNumber(p, end, value);
        if (!next) {
            const auto [parsed, ec] = std::from_chars(p, end, value);
            // from_chars also accepts "inf" and "nan". A NaN would slip through the limit test
            // below, since comparing it with anything is false.
            if (ec != std::errc() || !std::isfinite(value)) return false;
            next = parsed;
        }
        if (std::fabs(value) > limit) return false;
        // Numbers are stored as they are read, so after a failure the front of the array may
        // already be overwritten.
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
    // Read wider than int so that 3000000000 is compared with the bounds before the cast; on
    // failure the caller's value stays untouched.
    long long read = 0;
    const auto [next, ec] = std::from_chars(p, end, read);
    if (ec != std::errc() || next != end || read < low || read > high) return false;
    value = static_cast<int>(read);
    return true;
}

bool ReadXmlInt(const char* text, int& value, int low, int high) {
    return text && ReadXmlInt(std::string_view(text), value, low, high);
}

// The returned element belongs to the document and lives no longer than it does.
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
