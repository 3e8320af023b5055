#pragma once
// The server's current-date record (world date message).
#include <cstdint>

struct STWorldDate {
    std::uint64_t time = 0;  // server time, seconds since 1970
    std::int16_t year = 2000;
    std::int16_t month = 1;
    std::int16_t day = 1;
    std::int16_t hour = 0;
    std::int16_t minute = 0;
    std::int16_t second = 0;
    std::int16_t daylightSaving = -1;
};

class XPacket;
// Reads the record in wire order; false (the record unchanged) when the body
// is too short.
[[nodiscard]] bool ReadWorldDate(XPacket& packet, STWorldDate& date);
