#pragma once
// Personal-room bodies (main 38): the room, its furniture and who uses it,
// door states, settings and the flowerpot (pollen) cultivation; and the
// byte-and-text request body the room setup and the normal chat share.
// Wire layouts: MyRoomRecordLayouts.h.
#include <cstdint>
#include <string>
#include <vector>

class XPacket;

struct STMyRoomInfo {
    std::uint32_t roomValue = 0;
    std::uint16_t values16[2] = {};  // the room manager notes whether either is non-zero
    std::uint32_t value = 0;
    std::uint8_t setupValue = 0;
    std::wstring setupText;  // at most 19 units
    std::uint32_t values[2] = {};
    std::uint8_t bytes[2] = {};

    bool operator==(const STMyRoomInfo&) const = default;
};

// One placed furniture item (17 bytes); the two placement values go to the
// placement layer unchanged.
struct STFurniture {
    std::int64_t serial = 0;
    std::uint32_t itemId = 0;
    std::uint8_t placementByte = 0;
    std::uint32_t placementValue = 0;

    bool operator==(const STFurniture&) const = default;
};
// The edit-end request: a uint16 count of the caller's list.
struct STFurnitureEditList {
    std::vector<STFurniture> furniture;

    bool operator==(const STFurnitureEditList&) const = default;
};
// The room load answer: an int16 count.
struct STFurnitureList {
    std::vector<STFurniture> furniture;

    bool operator==(const STFurnitureList&) const = default;
};

struct STFurnitureUser {
    std::uint32_t userId = 0;
    std::int64_t furnitureSerial = 0;
    std::uint8_t bytes[2] = {};

    bool operator==(const STFurnitureUser&) const = default;
};
// A character uses a furniture object (ITEM_USE).
struct STFurnitureUse {
    std::uint32_t userId = 0;
    std::int64_t serial = 0;
    float position[3] = {};
    std::uint8_t bytes[2] = {};

    bool operator==(const STFurnitureUse&) const = default;
};
// A character leaves a furniture object (ITEM_RELEASE_USED).
struct STFurnitureRelease {
    std::uint32_t userId = 0;
    std::int64_t serial = 0;
    float position[3] = {};
    std::uint32_t facing = 0;

    bool operator==(const STFurnitureRelease&) const = default;
};

struct STFurnitureUserList {
    std::vector<STFurnitureUser> users;  // a count byte, at most 127

    bool operator==(const STFurnitureUserList&) const = default;
};

// A character who helped a flowerpot.
struct STPollenHelp {
    std::uint8_t bytes[2] = {};
    std::uint32_t values[2] = {};
    std::wstring name;  // at most 20 units

    bool operator==(const STPollenHelp&) const = default;
};

// One flowerpot: 50 bytes and its help entries.
struct STPollenInfo {
    std::uint32_t values[4] = {};
    std::int64_t times[4] = {};
    std::uint8_t state = 0;
    std::vector<STPollenHelp> helps;  // a count byte, at most 127

    bool operator==(const STPollenInfo&) const = default;
};
// The help answer: a value no step uses, then the pot.
struct STPollenHelpAnswer {
    std::uint32_t value = 0;
    STPollenInfo pollen;

    bool operator==(const STPollenHelpAnswer&) const = default;
};
struct STHarvestResult {
    std::uint8_t kind = 0;
    std::uint32_t itemId = 0;
    std::int16_t count = 0;

    bool operator==(const STHarvestResult&) const = default;
};

struct STPollenList {
    std::vector<STPollenInfo> pollens;  // a count byte, at most 127

    bool operator==(const STPollenList&) const = default;
};

// The room-index answer: the room, then its flowerpots.
struct STMyRoomIndex {
    STMyRoomInfo room;
    std::vector<STPollenInfo> pollens;  // a count byte, at most 127

    bool operator==(const STMyRoomIndex&) const = default;
};

struct STPollenCultivation {
    std::uint32_t values[2] = {};
    std::int64_t times[4] = {};

    bool operator==(const STPollenCultivation&) const = default;
};

struct STDoorStates {
    std::vector<std::uint8_t> states;  // a count byte, at most 127

    bool operator==(const STDoorStates&) const = default;
};

// A byte and the caller's text (the room setup and the normal chat line).
struct STByteAndText {
    static constexpr std::size_t kMaxTextUnits = 255;
    std::uint8_t value = 0;
    std::wstring text;

    bool operator==(const STByteAndText&) const = default;
};

struct STMyRoomSetup {
    std::uint8_t setupValue = 0;
    std::wstring setupText;  // at most 19 units

    bool operator==(const STMyRoomSetup&) const = default;
};

[[nodiscard]] bool ReadMyRoomInfo(XPacket& packet, STMyRoomInfo& room);
bool WriteFurniture(XPacket& packet, const STFurniture& furniture);
[[nodiscard]] bool ReadFurniture(XPacket& packet, STFurniture& furniture);
// A uint16 count of the list, then the entries; an empty list is the count alone.
bool WriteFurnitureList(XPacket& packet, const std::vector<STFurniture>& furniture);
[[nodiscard]] bool ReadFurnitureList(XPacket& packet, std::vector<STFurniture>& furniture);
[[nodiscard]] bool ReadFurnitureUsers(XPacket& packet, std::vector<STFurnitureUser>& users);
[[nodiscard]] bool ReadPollenList(XPacket& packet, std::vector<STPollenInfo>& pollens);
[[nodiscard]] bool ReadPollenInfo(XPacket& packet, STPollenInfo& pollen);
[[nodiscard]] bool ReadPollenCultivation(XPacket& packet, STPollenCultivation& cultivation);
[[nodiscard]] bool ReadDoorStates(XPacket& packet, std::vector<std::uint8_t>& states);
bool WriteByteAndText(XPacket& packet, const STByteAndText& value);
[[nodiscard]] bool ReadMyRoomSetup(XPacket& packet, STMyRoomSetup& setup);
