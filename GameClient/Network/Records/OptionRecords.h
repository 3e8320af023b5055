#pragma once
// The server option string: one raw 64-byte block that the server delivers
// with (2, 49) and the client sends with (2, 50) during login and (1, 2)
// afterwards. Byte 0 is the format digit, bytes 1..32 one digit per server
// option, the rest zero.
#include <cstdint>

#include "Network/Records/RecordCodec.h"

struct STOptionBlock {
    std::uint8_t bytes[64] = {};

    bool operator==(const STOptionBlock&) const = default;
};

QM_RECORD(STOptionBlock, Field(&R::bytes));
