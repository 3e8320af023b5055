#pragma once
// The times of the movie journal's lines for the scenario runner's `later`
// check. With QM_MOVIE_JOURNAL_TIMES=1 the client starts each entry's line
// of MovieJournal.txt with the engine time it was recorded at ("@SECONDS\t");
// the runner takes the times out, checks the other expectations against the
// text without them, and finds the time of a match by its offset.
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdlib>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

namespace qmscenario {

struct TimedLog {
    std::string text;  // the log without the times
    std::vector<std::pair<std::size_t, double>> lineTimes;  // (offset in text, seconds), by offset
};

inline TimedLog ReadTimedLog(const std::string& raw) {
    TimedLog log;
    std::size_t at = 0;
    while (at < raw.size()) {
        std::size_t end = raw.find('\n', at);
        if (end == std::string::npos) end = raw.size();
        std::string line = raw.substr(at, end - at);
        const std::size_t tab = line.find('\t');
        if (!line.empty() && line[0] == '@' && tab != std::string::npos && tab > 1) {
            const std::string number = line.substr(1, tab - 1);
            char* stop = nullptr;
            const double seconds = std::strtod(number.c_str(), &stop);
            if (*stop == '\0' && std::isfinite(seconds)) {
                log.lineTimes.emplace_back(log.text.size(), seconds);
                line = line.substr(tab + 1);
            }
        }
        log.text += line;
        if (end < raw.size()) log.text += '\n';
        at = end + 1;
    }
    return log;
}

// The time of the entry whose text holds offset `at` (a text that went on
// over several lines has its entry's time throughout); negative when no
// time stands at or before it.
inline double TimeAt(const TimedLog& log, std::size_t at) {
    auto it = std::upper_bound(log.lineTimes.begin(), log.lineTimes.end(), at,
                               [](std::size_t offset, const auto& line) { return offset < line.first; });
    if (it == log.lineTimes.begin()) return -1.0;
    return std::prev(it)->second;
}

// Empty when the match at `at` comes at least `minMs` and at most `maxMs`
// after the match at `before`; else what is wrong.
inline std::string LaterFailure(const TimedLog& log, std::size_t before, std::size_t at, long minMs, long maxMs) {
    const double from = TimeAt(log, before), to = TimeAt(log, at);
    if (from < 0.0 || to < 0.0) return "without a time (the journal file carries none)";
    const long ms = std::lround((to - from) * 1000.0);
    if (ms >= minMs && ms <= maxMs) return {};
    return std::to_string(ms) + " ms after the line before, not " + std::to_string(minMs) + " to " +
           std::to_string(maxMs) + " ms";
}

}  // namespace qmscenario
