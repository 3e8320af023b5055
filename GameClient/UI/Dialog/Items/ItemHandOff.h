#pragma once
// The hand-over of an inventory item to another window whose own handling
// is not built yet: the call is recorded in the script journal and counts
// as taken.
#include <cstdint>

namespace ItemHandOff {

// Recorded as "<window>.<entry> <serial>".
bool RecordSerial(const char* window, const char* entry, std::int64_t serial);

}  // namespace ItemHandOff
