#pragma once
// The client's long-lived objects and engine registrations, brought into
// being in one fixed order before start-up: `main` calls RunLoadTimeList
// before anything else. One list names every entry in order; the function
// walks it, building each object through its accessor, making the engine's
// type and console registrations, installing the crash handler and running
// the load-time system log in their places. Objects built this way are
// destroyed at process exit in the reverse order.
#include <cstdint>
#include <span>

enum class LoadTimeKind : std::uint8_t {
    Built,         // built by the walk through its accessor
    Registration,  // an engine type or console registration
    Static,        // built with the program image (a constant or a plain global)
    Absent,        // its area is not built yet: listed, nothing runs
};

struct LoadTimeEntry {
    int step;
    LoadTimeKind kind;
    const char* name;
    void (*run)();  // null for Static and Absent entries
};

// Walks the list once; later calls do nothing.
void RunLoadTimeList();
// Makes only the list's registrations (once): for programs that need the
// engine to know the client's classes and console actions without building
// the rest, such as tests.
void RunLoadTimeRegistrations();
std::span<const LoadTimeEntry> GetLoadTimeList();
// The construction journal: the names of the entries walked so far (Built,
// Registration and Static ones), in order.
std::span<const char* const> GetLoadTimeJournal();
