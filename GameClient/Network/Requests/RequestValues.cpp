/*
 * Splits a packed item position: 0x00050002 gives storage kind 2 and slot 5, and bits 8 to 15 are
 * dropped.
 */
#include "Network/Requests/RequestValues.h"

#include "Network/Records/ItemRecords.h"

STItemPos UnpackItemPos(std::uint32_t packed) {
    return STItemPos{static_cast<std::uint8_t>(packed & 0xFF), static_cast<std::uint16_t>(packed >> 16)};
}
