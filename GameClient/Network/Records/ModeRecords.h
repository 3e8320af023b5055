#pragma once
// Records of the mode group that other families nest. Wire layouts:
// ModeRecordLayouts.h.
#include <cstdint>
#include <vector>

class XPacket;

// An id and its int16-counted 32-bit values.
struct STIdValueList {
    std::uint32_t id = 0;
    std::vector<std::uint32_t> values;

    bool operator==(const STIdValueList&) const = default;
};

[[nodiscard]] bool ReadIdValueList(XPacket& packet, STIdValueList& list);
