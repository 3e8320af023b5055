#pragma once
// Profile photo records (main 3, subs 9 and 10), handed whole to the photo
// manager. Wire layouts: PhotoRecordLayouts.h.
#include <cstdint>
#include <vector>

class XPacket;

// One photo (15 bytes).
struct STPhotoInfo {
    std::uint32_t photoId = 0;  // photo table key
    std::uint8_t valueByte = 0;
    std::uint8_t favorite = 0;
    std::uint8_t equipped = 0;
    std::uint64_t value64 = 0;

    bool operator==(const STPhotoInfo&) const = default;
};

struct STPhotoList {
    std::uint32_t value = 0;
    std::vector<STPhotoInfo> photos;  // int16 count

    bool operator==(const STPhotoList&) const = default;
};

struct STPhotoUpdate {
    STPhotoInfo photo;
    std::uint8_t valueByte = 0;

    bool operator==(const STPhotoUpdate&) const = default;
};

[[nodiscard]] bool ReadPhotoList(XPacket& packet, STPhotoList& list);
[[nodiscard]] bool ReadPhotoUpdate(XPacket& packet, STPhotoUpdate& update);
