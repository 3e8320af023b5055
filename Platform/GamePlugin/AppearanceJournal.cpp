/*
 * Every function works on one shared state: Enable sets the switch and capacity that Add obeys,
 * and the readers return copies that later calls leave unchanged.
 */
#include "GamePlugin/AppearanceJournal.h"

#include <cstdarg>
#include <cstdio>
#include <deque>

namespace AppearanceJournal {
namespace {
struct State {
    bool on = false;
    std::size_t capacity = 4096;
    std::deque<std::string> lines;
};
State& Get() {
    static State state;
    return state;
}
}  // namespace

void Enable(bool on, std::size_t capacity) {
    State& s = Get();
    // Switching off keeps the lines gathered so far readable.
    s.on = on;
    // At least 1, so that Add never pops from an empty deque.
    s.capacity = capacity > 0 ? capacity : 1;
    while (s.lines.size() > s.capacity) s.lines.pop_front();
}

bool IsEnabled() { return Get().on; }

void Add(const char* format, ...) {
    State& s = Get();
    if (!s.on || !format) return;
    char text[512];
    va_list args;
    va_start(args, format);
    // Text past 511 characters is cut off.
    std::vsnprintf(text, sizeof(text), format, args);
    va_end(args);
    // With capacity 2, adding c to a, b leaves b, c.
    if (s.lines.size() >= s.capacity) s.lines.pop_front();
    s.lines.emplace_back(text);
}

std::vector<std::string> Lines() { return {Get().lines.begin(), Get().lines.end()}; }

std::vector<std::string> LinesStartingWith(const std::string& prefix) {
    std::vector<std::string> out;
    for (const std::string& line : Get().lines)
        if (line.compare(0, prefix.size(), prefix) == 0) out.push_back(line);
    return out;
}

void Clear() { Get().lines.clear(); }

}  // namespace AppearanceJournal
