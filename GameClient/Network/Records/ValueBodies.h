#pragma once
// Message bodies of one number, so that every body of the message-body list
// is a record (a body of nothing is STNoFields). Wire layouts: ValueBodyLayouts.h.
#include <cstdint>

// One number.
template <class T>
struct STValueBody {
    T value{};

    bool operator==(const STValueBody&) const = default;
};
