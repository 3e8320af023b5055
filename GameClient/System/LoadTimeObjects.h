#pragma once
// The client's long-lived objects and engine registrations, brought into
// being in one fixed order before start-up. `RunLoadTimeList` walks one list
// of named entries; `main` calls it before anything else.
#include <cstddef>
#include <span>

struct LoadTimeEntry {
    int step;
    const char* name;
    // Brings the object into being or makes the registration; null for an
    // entry whose area is not built yet (listed, absent).
    void (*run)();
};

// Walks the list once; later calls do nothing.
void RunLoadTimeList();
std::span<const LoadTimeEntry> GetLoadTimeList();
// The construction journal: the names of the entries run so far, in order.
std::span<const char* const> GetLoadTimeJournal();
