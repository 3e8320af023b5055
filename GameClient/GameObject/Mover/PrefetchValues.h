#pragma once
// Asks for the cache lines of the values given, without waiting for them. A
// mover's frame reads a few values on each of some forty lines spread over
// the mover (and its AI); asked for at the start of a step, those lines
// arrive together instead of one after another. Nothing is read or changed.
namespace MoverFrame {

template <class... Values>
inline void PrefetchValues(const Values&... values) {
    (__builtin_prefetch(&values), ...);
}

// The first `lines` cache lines of an object whose members are not reachable
// by name here.
inline void PrefetchLines(const void* object, int lines) {
    const char* at = static_cast<const char*>(object);
    for (int i = 0; i < lines; ++i) __builtin_prefetch(at + 64 * i);
}

}  // namespace MoverFrame
