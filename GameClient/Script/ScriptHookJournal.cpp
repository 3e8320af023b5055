#include "Script/ScriptHookJournal.h"

#include <cstdarg>
#include <cstdio>
#include <deque>
#include <map>
#include <mutex>

namespace ScriptHookJournal {
namespace {
std::mutex g_mutex;
std::deque<std::string>& Ring() {
    static std::deque<std::string> ring;
    return ring;
}
std::map<std::string, double>& Answers() {
    static std::map<std::string, double> answers;
    return answers;
}
}  // namespace

void Record(const char* format, ...) {
    char line[kLineBytes];
    va_list args;
    va_start(args, format);
    std::vsnprintf(line, sizeof(line), format, args);
    va_end(args);
    std::lock_guard lock(g_mutex);
    auto& ring = Ring();
    if (ring.size() >= kCapacity) ring.pop_front();
    ring.emplace_back(line);
}

std::vector<std::string> Lines() {
    std::lock_guard lock(g_mutex);
    return {Ring().begin(), Ring().end()};
}

std::string Last() {
    std::lock_guard lock(g_mutex);
    return Ring().empty() ? std::string() : Ring().back();
}

void Clear() {
    std::lock_guard lock(g_mutex);
    Ring().clear();
    Answers().clear();
}

void SetAnswer(const std::string& operation, double value) {
    std::lock_guard lock(g_mutex);
    Answers()[operation] = value;
}

double Answer(const std::string& operation, double fallback) {
    std::lock_guard lock(g_mutex);
    const auto it = Answers().find(operation);
    return it == Answers().end() ? fallback : it->second;
}

bool HasAnswer(const std::string& operation) {
    std::lock_guard lock(g_mutex);
    return Answers().count(operation) != 0;
}

}  // namespace ScriptHookJournal
