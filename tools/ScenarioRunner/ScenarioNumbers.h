#pragma once
// The scenario runner's `numbers` check: the numbers written on a log's line
// after a match (a screen point's coordinates after the call's name, say)
// must each lie within a range, in order.
#include <cmath>
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace qmscenario {

struct NumberRange {
    double min = 0.0, max = 0.0;  // both inclusive
};

// Reads "MIN..MAX" (decimal numbers, MIN <= MAX); false for anything else.
inline bool ParseNumberRange(const std::string& word, NumberRange& range) {
    const std::size_t dots = word.find("..");
    if (dots == std::string::npos || dots == 0 || dots + 2 >= word.size()) return false;
    const std::string low = word.substr(0, dots), high = word.substr(dots + 2);
    char* end = nullptr;
    const double min = std::strtod(low.c_str(), &end);
    if (*end != '\0' || !std::isfinite(min)) return false;
    const double max = std::strtod(high.c_str(), &end);
    if (*end != '\0' || !std::isfinite(max) || max < min) return false;
    range = {min, max};
    return true;
}

// The decimal numbers written from `from` to the end of its line, in order:
// an optional sign, digits with an optional fraction (or a fraction alone)
// and an optional exponent. Digits that go on a word ("x2", "tb_Item3") are
// no number of their own.
inline std::vector<double> NumbersOnLine(const std::string& text, std::size_t from) {
    std::vector<double> numbers;
    const auto digit = [](char c) { return c >= '0' && c <= '9'; };
    const auto wordChar = [&](char c) {
        return digit(c) || c == '_' || c == '.' || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
    };
    std::size_t end = text.find('\n', from);
    if (end == std::string::npos) end = text.size();
    std::size_t at = from;
    while (at < end) {
        std::size_t start = at, p = at;
        if (text[p] == '+' || text[p] == '-') ++p;
        const std::size_t intStart = p;
        while (p < end && digit(text[p])) ++p;
        bool hasDigits = p > intStart;
        if (p < end && text[p] == '.' && p + 1 < end && digit(text[p + 1])) {
            ++p;
            while (p < end && digit(text[p])) ++p;
            hasDigits = true;
        }
        if (!hasDigits) {
            at = start + 1;
            continue;
        }
        if (start > 0 && wordChar(text[start - 1])) {
            // Past the rest of the word, so that its digits count for nothing.
            at = start + 1;
            while (at < end && wordChar(text[at])) ++at;
            continue;
        }
        if (p < end && (text[p] == 'e' || text[p] == 'E')) {
            std::size_t q = p + 1;
            if (q < end && (text[q] == '+' || text[q] == '-')) ++q;
            if (q < end && digit(text[q])) {
                while (q < end && digit(text[q])) ++q;
                p = q;
            }
        }
        if (p < end && wordChar(text[p])) {
            // A number that runs on into a word ("2nd") is none either.
            while (p < end && wordChar(text[p])) ++p;
            at = p;
            continue;
        }
        const double value = std::strtod(text.substr(start, p - start).c_str(), nullptr);
        if (std::isfinite(value)) numbers.push_back(value);
        at = p;
    }
    return numbers;
}

// Empty when the first numbers after `from` on its line lie within the
// ranges, one by one; else what is wrong.
inline std::string NumbersFailure(const std::string& text, std::size_t from, const std::vector<NumberRange>& ranges) {
    const std::vector<double> numbers = NumbersOnLine(text, from);
    if (numbers.size() < ranges.size())
        return "has " + std::to_string(numbers.size()) + " numbers after the match, not " +
               std::to_string(ranges.size());
    const auto shown = [](double v) {
        char buffer[64];
        std::snprintf(buffer, sizeof buffer, "%g", v);
        return std::string(buffer);
    };
    for (std::size_t i = 0; i < ranges.size(); ++i)
        if (numbers[i] < ranges[i].min || numbers[i] > ranges[i].max)
            return "has " + shown(numbers[i]) + " as number " + std::to_string(i + 1) + ", not within " +
                   shown(ranges[i].min) + ".." + shown(ranges[i].max);
    return {};
}

}  // namespace qmscenario
