#pragma once
// Message bodies of one number or of nothing, so that every body of the
// message-body list is a record. Wire layouts: ValueBodyLayouts.h.
#include <cstdint>

// No fields behind main and sub.
struct STEmptyBody {
    bool operator==(const STEmptyBody&) const = default;
};

// One number.
template <class T>
struct STValueBody {
    T value{};

    bool operator==(const STValueBody&) const = default;
};
