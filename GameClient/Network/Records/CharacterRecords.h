#pragma once
// Character information: the in-memory form and the wire format of the
// character list, the own character and the other players in view.
// Wire layouts: CharacterRecordLayouts.h.
#include <cstdint>
#include <string>
#include <vector>

class XPacket;

// Identity and appearance.
struct STCharBaseInfo {
    enum Part : int {
        kHairStyle,
        kHairColour,
        kEyes,
        kSkin,
        kSecondHairStyle,
        kSecondHairColour,
        kSecondEyes,
        kSecondSkin,
        kFace,
        kPartCount
    };

    std::wstring name;  // at most 20 units
    std::uint8_t charClass = 0;     // the class's character-table row is charClass * 1000
    std::uint8_t classVariant = 0;  // look variant of the class
    std::uint32_t profilePhoto = 0;
    std::uint32_t baseValue = 0;
    std::uint16_t parts[kPartCount] = {};  // customisation part ids; a non-zero second hair style wins

    bool operator==(const STCharBaseInfo&) const = default;
};

// Gauges: pair 0 is the hit points, 1 to 3 further gauges, 4 carried only.
struct STCharPointInfo {
    static constexpr int kPairs = 5;
    std::int32_t current[kPairs] = {};
    std::int32_t maximum[kPairs] = {};
    float factors[2] = {1.0f, 1.0f};

    bool operator==(const STCharPointInfo&) const = default;
};

// One equipment slot.
struct STEquipSlotInfo {
    static constexpr std::uint32_t kEmptyItem = 0xFFFFFFFF;
    std::uint64_t serverItemId = ~std::uint64_t{0};
    std::uint32_t itemId = kEmptyItem;
    std::uint32_t dyeId = 0;

    bool operator==(const STEquipSlotInfo&) const = default;
};

// One active buff; (buffId, casterId) identifies it on the player. Packed as
// it travels (14 bytes), so that a list of them is read and written as one
// block.
#pragma pack(push, 1)
struct STBuffInfo {
    std::uint32_t buffId = 0;  // the low 16 bits name the buff
    float remainingTime = 0.0f;
    std::uint8_t buffValue = 0;
    std::uint32_t casterId = 0;
    std::uint8_t stackCount = 0;

    bool operator==(const STBuffInfo&) const = default;
};
#pragma pack(pop)

// Where an object stands.
struct STObjectInfoHeader {
    std::int16_t mapId = -1;
    std::uint64_t headerValue = 0;
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    float direction = 0.0f;  // yaw in degrees

    bool operator==(const STObjectInfoHeader&) const = default;
};

// A character as the character list and the creation request carry it.
class STCharInfo {
public:
    static constexpr int kEquipSlots = 14;
    static constexpr std::uint32_t kNoObject = 0xFFFFFFFF;
    static constexpr std::uint32_t kNoItem = 0xFFFFFFFF;
    static constexpr std::uint32_t kSpecialDisplayFlag = 0x2000;

    STCharInfo() { STCharInfo::Clear(); }
    STCharInfo(const STCharInfo&) = default;
    STCharInfo(STCharInfo&&) = default;
    STCharInfo& operator=(const STCharInfo&) = default;
    STCharInfo& operator=(STCharInfo&&) = default;
    virtual ~STCharInfo() = default;

    // Returns a used record to its empty state; keeps the buff list's storage,
    // the level byte, the points, the titles, the league and the action-effect pair.
    virtual void Clear();
    // Copies every field of other (the buff list is duplicated).
    void CopyConstruct(const STCharInfo& other) { STCharInfo::operator=(other); }
    // Releases the buff list's storage.
    void FreeExtraList();

    bool operator==(const STCharInfo&) const = default;

    std::uint32_t objectId = kNoObject;
    STCharBaseInfo base;
    std::uint32_t roomId = 0;
    std::uint8_t level = 1;
    std::uint8_t levelByte = 0;
    STCharPointInfo points;
    std::uint32_t slot0ItemId = kNoItem;
    std::uint8_t slot0Upgrade = 0;
    std::uint32_t spareItemId = kNoItem;
    std::uint8_t spareUpgrade = 0;
    STEquipSlotInfo equipment[kEquipSlots];
    STEquipSlotInfo appearance[kEquipSlots];
    std::uint32_t counterValue = 0;
    std::uint8_t adminLevel = 0;  // above 0: a game master
    std::uint32_t statusValue = 0;
    std::uint32_t titlePrefix = 0;
    std::uint32_t titleSuffix = 0;
    std::uint32_t leagueId = 0;
    std::wstring leagueName;  // at most 9 units
    std::uint32_t leagueMarks = 0;  // two league-mark row keys: low and high 16 bits
    std::uint8_t privateShopState = 0;  // 2: runs a private shop
    std::wstring privateShopTitle;  // at most 20 units
    std::uint16_t fpValues[3] = {};
    std::uint8_t echelon = 0;
    std::uint32_t echelonPoints = 0;
    std::uint8_t stateByte = 0;
    std::uint32_t stateFlags = 0;
    std::vector<STBuffInfo> buffs;  // at most 127 travel
    std::uint8_t creationByte = 0;
    std::uint32_t actionEffectOwner = 0;
    std::int32_t actionEffectSet = 0;  // 0 or less: no action effect
    std::uint8_t displayByte = 0;
    std::uint32_t displayValue = 0;
};

// A character in the world: other players' appearance messages.
class STCharInfoEx : public STCharInfo {
public:
    // Map id 0 (not -1), header value and direction 0, super armour 0; keeps x, y, z.
    void Clear() override;

    bool operator==(const STCharInfoEx&) const = default;

    STObjectInfoHeader header;
    float curSuperArmour = 0.0f;
    float maxSuperArmour = 0.0f;
};

// The own character, with what only its owner sees.
class STMyCharInfoEx : public STCharInfoEx {
public:
    void Clear() override;

    bool operator==(const STMyCharInfoEx&) const = default;

    std::uint64_t experience = 0;
    std::uint64_t money = 0;
    std::uint64_t soulPoints = 0;
    std::uint64_t ether = 0;
    std::uint64_t fourthAmount = 0;
    std::uint64_t fifthAmount = 0;
    std::uint8_t inventorySizes[4] = {};  // [3]: extra cube-inventory rows
    std::uint8_t ownByte = 0;
    std::uint32_t ownValues[3] = {};
    std::string ownText;  // 1 to 20 bytes on the wire
    std::uint32_t ownValueA = 0;
    std::uint32_t ownValueB = 0;
};

// One extra entry of the character list answer.
struct STCharacterListEntry {
    std::uint32_t entryId = 0;
    std::wstring name;  // at most 20 units
    std::uint8_t entryByte = 0;
    std::uint64_t entryValue = 0;

    bool operator==(const STCharacterListEntry&) const = default;
};

// The character list answer (main 3, sub 18).
struct STCharacterList {
    std::vector<STCharInfo> characters;  // slot order; at most 127
    std::uint32_t listValue1 = 0;
    std::uint8_t listByte1 = 0;
    std::uint8_t listByte2 = 0;
    std::uint64_t listValue2 = 0;
    std::uint32_t representativeCharId = 0;
    std::uint64_t representativeChangeTime = 0;  // seconds since 1970
    std::int16_t listValue5 = 0;
    std::vector<STCharacterListEntry> entries;

    bool operator==(const STCharacterList&) const = default;
};

// Codecs: encoders append at the cursor; decoders read at the cursor, fill the
// record only when it was read whole, and otherwise log and return false.
bool WriteCharBaseInfo(XPacket& packet, const STCharBaseInfo& info);
[[nodiscard]] bool ReadCharBaseInfo(XPacket& packet, STCharBaseInfo& info);
bool WriteCharPointInfo(XPacket& packet, const STCharPointInfo& info);
[[nodiscard]] bool ReadCharPointInfo(XPacket& packet, STCharPointInfo& info);
bool WriteObjectInfoHeader(XPacket& packet, const STObjectInfoHeader& header);
[[nodiscard]] bool ReadPacketS16AndRecord(XPacket& packet, STObjectInfoHeader& header);
bool WriteCharInfo(XPacket& packet, const STCharInfo& info);
// Appends the buffs to the record's list; clear a used record first.
[[nodiscard]] bool ReadCharInfo(XPacket& packet, STCharInfo& info);
// A character coming into view: refused (logged, the record unchanged) when
// its position or direction is not finite, as a body that does not read.
[[nodiscard]] bool ReadCharInfoEx(XPacket& packet, STCharInfoEx& info);
// Whether a header's position and direction are finite numbers: positions
// from the wire are outside input, and one NaN would break every distance
// sort it takes part in.
bool HasFinitePlacement(const STObjectInfoHeader& header);
[[nodiscard]] bool ReadMyCharInfoEx(XPacket& packet, STMyCharInfoEx& info);
[[nodiscard]] bool ReadCharacterList(XPacket& packet, STCharacterList& list);
