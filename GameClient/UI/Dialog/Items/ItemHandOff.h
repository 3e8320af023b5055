#pragma once
// The hand-over of an inventory item to another window whose own handling
// is not built yet: the call is recorded in the script journal as
// "<window>.<entry> <serial> <value>" and counts as taken.
#include <cstdint>

class VUserInterfaceItem;

namespace ItemHandOff {

// False (nothing recorded) without an item.
bool Record(const char* window, const char* entry, const VUserInterfaceItem* item, int value);
// The same for a call that names the item by its serial.
bool RecordSerial(const char* window, const char* entry, std::int64_t serial);

}  // namespace ItemHandOff
