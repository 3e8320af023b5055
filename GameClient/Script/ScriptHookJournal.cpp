/*
 * Formats each call into a fixed-size line and appends it to a mutex-guarded queue that drops its
 * oldest entry when full. Readers get copies, so their lines outlast later records and Clear.
 */
#include "Script/ScriptHookJournal.h"

#include <cstdarg>
#include <cstdio>
#include <deque>
#include <mutex>

namespace ScriptHookJournal {
namespace {
std::mutex g_mutex;
std::deque<std::string>& Ring() {
    static std::deque<std::string> ring;
    return ring;
}
}  // namespace

void Record(const char* format, ...) {
    char line[kLineBytes];
    va_list args;
    va_start(args, format);
    // Longer text is cut to 511 characters plus the terminator.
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
}

}  // namespace ScriptHookJournal
