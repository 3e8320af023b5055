#pragma once
// Character progress and status records: stat changes, experience, money
// and echelon updates, titles, NPC credit, the NPC shop's stock, the
// other-character information answer and a few list bodies of the character,
// event and room groups. Wire layouts: ProgressRecordLayouts.h.
#include <cstdint>
#include <string>
#include <vector>

#include "Network/Records/ItemRecords.h"
#include "Network/Records/MissionRecords.h"
#include "Network/Records/SmallCodecs.h"
#include "Network/Records/StateRecords.h"

class XPacket;

// One stat of a character (14 bytes).
struct STStatValueInfo {
    static constexpr std::uint16_t kHitPoints = 1;
    static constexpr std::uint16_t kLargeStat = 10;

    float value = 0.0f;
    std::uint16_t statIndex = 0;
    std::uint64_t largeValue = 0;

    // Stats 1 (hit points) and 10 carry their value in the 64-bit field.
    bool UsesLargeValue() const { return statIndex == kHitPoints || statIndex == kLargeStat; }
    double GetValue() const { return UsesLargeValue() ? static_cast<double>(largeValue) : value; }

    bool operator==(const STStatValueInfo&) const = default;
};

// Stat changes of one object (players main 3 sub 52, monsters main 23 sub 18).
struct STStatUpdateInfo {
    std::uint32_t objectId = 0;
    std::vector<STStatValueInfo> stats;  // a count byte taken as signed

    bool operator==(const STStatUpdateInfo&) const = default;
};

// The stat list of a character (main 3, sub 52): a quiet flag (no chat
// lines), then the character's changed stats.
struct STCharacterStatList {
    std::uint8_t quiet = 0;
    STStatUpdateInfo update;

    bool operator==(const STCharacterStatList&) const = default;
};

// One float stat by index (6 bytes), the local player's single stat (main 3,
// sub 53) and the entries of the origin stats.
struct STFloatStatValue {
    float value = 0.0f;
    std::uint16_t statIndex = 0;

    bool operator==(const STFloatStatValue&) const = default;
};

// A player's origin stats (main 3, sub 81).
struct STOriginStatList {
    std::uint32_t playerId = 0;
    std::vector<STFloatStatValue> stats;  // a count byte taken as signed

    bool operator==(const STOriginStatList&) const = default;
};

// A forced motion of a player (main 3, sub 70).
struct STCharacterMotion {
    std::uint32_t playerId = 0;
    std::int16_t motionKey = 0;
    std::int16_t hitStatus = 0;

    bool operator==(const STCharacterMotion&) const = default;
};

struct STStatList {
    std::vector<STStatValueInfo> stats;

    bool operator==(const STStatList&) const = default;
};

struct STValueIdPair {
    std::int16_t key = 0;
    float value = 0.0f;

    bool operator==(const STValueIdPair&) const = default;
};
struct STValueIdPairList {
    std::vector<STValueIdPair> pairs;

    bool operator==(const STValueIdPairList&) const = default;
};

// The other character's details for the other-player information window, in
// wire order.
struct STOtherCharacterInfo {
    std::int16_t level = 0;
    std::uint8_t unreadByte = 0;
    std::wstring notice;         // at most 50 units
    STStatList referenceStats;   // the first list: what the arrows compare against
    STStatList shownStats;       // the second list: the values shown
    STItemInfoList items;        // bag 1 equipment, 0 costume, 3 appearance costume
    std::uint8_t echelon = 0;
    std::uint32_t unreadWord = 0;  // kept, never shown
    std::wstring unreadText;       // at most 30 units
    std::uint32_t limitFlags = 0;  // bits 0..9: equipment positions 10..19 open
    std::uint8_t charClass = 0;
    std::uint8_t portraitFlag = 0;
    std::uint32_t photoId = 0;
    std::uint32_t rankingPoints = 0;
    std::wstring name;  // at most 20 units
    std::uint32_t statTitles[2] = {};
    std::uint32_t titleId1 = 0;
    std::uint32_t titleId2 = 0;
    STItemSocketList sockets;
    STItemBroachList broaches;
    // Appearance words: [0] hair style | hair colour << 16, [1] eye texture |
    // body colour << 16.
    std::uint32_t baseAppearance[2] = {};
    std::uint32_t currentAppearance[2] = {};
    STValueIdPairList extraValues;  // (key, value): extra value key + 100
    std::uint8_t pvpGrade = 0;
    std::uint32_t pvpPoints = 0;
    std::int16_t faceId = 0;

    bool operator==(const STOtherCharacterInfo&) const = default;
};

// The answer (main 3, sub 117).
struct STOtherCharacterInfoAnswer {
    std::uint8_t result = 0;
    STOtherCharacterInfo info;
    std::int16_t values[7] = {};
    std::vector<STUserStatistic> statistics;  // int16-counted

    bool operator==(const STOtherCharacterInfoAnswer&) const = default;
};

struct STTitleState {
    std::uint32_t titleId = 0;
    std::uint8_t titleState = 0;

    bool operator==(const STTitleState&) const = default;
};

// The title list (main 3, sub 35).
struct STTitleList {
    std::uint8_t titleByte = 0;
    std::vector<STTitleState> owned;           // int16-counted
    std::vector<std::uint32_t> secondTitleIds;  // int16-counted

    bool operator==(const STTitleList&) const = default;
};

// Four 32-bit words (title update request and league applicant refusal).
using STTitleUpdateInfo = STFourU32;

struct STTitleUpdateResult {
    STTitleUpdateInfo info;
    std::uint8_t result = 0;

    bool operator==(const STTitleUpdateResult&) const = default;
};

struct STRelocateInfo {
    std::uint32_t objectId = 0;
    std::uint32_t relocateValue = 0;
    std::uint8_t relocateByte = 0;
    float position[3] = {};
    float yaw = 0.0f;

    bool operator==(const STRelocateInfo&) const = default;
};

struct STNpcCreditInfo {
    std::uint32_t npcId = 0;
    std::uint8_t creditByte = 0;
    std::uint32_t creditPoints = 0;
    std::int16_t creditGrade = 0;
    std::uint64_t creditValue = 0;

    bool operator==(const STNpcCreditInfo&) const = default;
};
struct STNpcCreditList {
    std::vector<STNpcCreditInfo> credits;

    bool operator==(const STNpcCreditList&) const = default;
};

struct STShopItemStock {
    std::uint32_t shopId = 0;
    std::uint32_t itemId = 0;
    std::int16_t count = 0;
    std::uint64_t value = 0;

    bool operator==(const STShopItemStock&) const = default;
};
struct STShopItemStockList {
    std::vector<STShopItemStock> stock;

    bool operator==(const STShopItemStockList&) const = default;
};
// The buy-limit load and reset: the counts of the first table, then the
// second.
struct STShopItemStockLists {
    STShopItemStockList first;
    STShopItemStockList second;

    bool operator==(const STShopItemStockLists&) const = default;
};

struct STCurrencyNameInfo {
    std::uint32_t currencyValue = 0;
    std::uint64_t amount = 0;
    std::wstring name;  // the giver's character name: at most 20 units
    std::uint8_t flag = 0;  // the reason of a soul-point change (1 to 3)

    bool operator==(const STCurrencyNameInfo&) const = default;
};

struct STInfiniteTowerInfo {
    std::int16_t chapterValue = 0;
    std::int16_t stageValue = 0;
    std::uint64_t towerValue = 0;
    std::int16_t towerCount = 0;

    bool operator==(const STInfiniteTowerInfo&) const = default;
};

struct STEchelonInfo {
    std::uint8_t echelon = 0;
    std::uint32_t echelonPoints = 0;
    std::uint32_t gainedPoints = 0;
    std::uint32_t bonusPoints = 0;
    std::uint8_t showFlag = 0;

    bool operator==(const STEchelonInfo&) const = default;
};

struct STExpUpdateInfo {
    std::uint64_t experience = 0;
    std::uint32_t gained = 0;
    std::uint32_t bonus = 0;

    bool operator==(const STExpUpdateInfo&) const = default;
};

struct STMoneyUpdateInfo {
    std::uint64_t amount = 0;
    std::uint32_t bonus = 0;
    std::uint8_t showFlag = 0;

    bool operator==(const STMoneyUpdateInfo&) const = default;
};

struct STEnterCheckResult {
    std::uint8_t result = 0;
    std::uint8_t checkByte = 0;
    std::uint64_t checkValue = 0;

    bool operator==(const STEnterCheckResult&) const = default;
};

// Mileage kinds and amounts.
struct STCashMileageList {
    std::vector<STByteU32> entries;

    bool operator==(const STCashMileageList&) const = default;
};

struct STBackgroundAddInfo {
    std::uint32_t values[3] = {};
    std::uint8_t valueByte = 0;
    std::uint32_t value = 0;
    STItemInfoList items;

    bool operator==(const STBackgroundAddInfo&) const = default;
};

// The answer to the return to the lobby: the server to connect to and the
// step the lobby opens on (0 server selection, 1 character selection).
struct STGoBackLobbyInfo {
    std::uint32_t values[2] = {};
    std::string address;
    std::uint16_t port = 0;
    std::uint8_t mode = 0;
    std::uint8_t result = 0;

    bool operator==(const STGoBackLobbyInfo&) const = default;
};

// The other character's information refused: the message to show and the
// character's name.
struct STInfoRefusal {
    std::uint32_t messageId = 0;
    std::wstring name;

    bool operator==(const STInfoRefusal&) const = default;
};

// The fashion points in wire order (three values and the bonus byte).
struct STFashionPointInfo {
    std::int16_t values[3] = {};
    std::uint8_t bonus = 0;

    bool operator==(const STFashionPointInfo&) const = default;
};

// One special option of a character and the byte-counted list of them that
// follows the character id.
struct STSpecialOptionValue {
    std::uint16_t optionId = 0;
    float value = 0.0f;

    bool operator==(const STSpecialOptionValue&) const = default;
};
struct STSpecialOptionList {
    std::vector<STSpecialOptionValue> options;

    bool operator==(const STSpecialOptionList&) const = default;
};

// Inside the server entry answer: a value and int16-counted (id, byte) pairs.
struct STServerEnterList {
    std::uint32_t entryValue = 0;
    std::vector<STIdBytePair> entries;

    bool operator==(const STServerEnterList&) const = default;
};

// Id lists: uint16-counted for the request, int16-counted for the answers.
struct STU16IdList {
    std::vector<std::uint32_t> ids;

    bool operator==(const STU16IdList&) const = default;
};
struct STI16IdList {
    std::vector<std::uint32_t> ids;

    bool operator==(const STI16IdList&) const = default;
};

// Codecs (decoders fill only whole records, else log and return false; list
// decoders append).
[[nodiscard]] bool ReadStatUpdateInfo(XPacket& packet, STStatUpdateInfo& info);
[[nodiscard]] bool ReadValueIdPairList(XPacket& packet, std::vector<STValueIdPair>& pairs);
[[nodiscard]] bool ReadStatList(XPacket& packet, STStatList& list);
[[nodiscard]] bool ReadOtherCharacterInfo(XPacket& packet, STOtherCharacterInfo& info);
[[nodiscard]] bool ReadOtherCharacterInfoAnswer(XPacket& packet, STOtherCharacterInfoAnswer& answer);
[[nodiscard]] bool ReadTitleList(XPacket& packet, STTitleList& list);
bool WriteTitleUpdateInfo(XPacket& packet, const STTitleUpdateInfo& info);
[[nodiscard]] bool ReadTitleUpdateResult(XPacket& packet, STTitleUpdateResult& result);
[[nodiscard]] bool ReadRelocateInfo(XPacket& packet, STRelocateInfo& info);
[[nodiscard]] bool ReadNpcCreditInfo(XPacket& packet, STNpcCreditInfo& info);
[[nodiscard]] bool ReadNpcCreditList(XPacket& packet, std::vector<STNpcCreditInfo>& list);
[[nodiscard]] bool ReadShopItemStockList(XPacket& packet, std::vector<STShopItemStock>& list);
[[nodiscard]] bool ReadCurrencyNameInfo(XPacket& packet, STCurrencyNameInfo& info);
[[nodiscard]] bool ReadInfiniteTowerInfo(XPacket& packet, STInfiniteTowerInfo& info);
[[nodiscard]] bool ReadEchelonInfo(XPacket& packet, STEchelonInfo& info);
[[nodiscard]] bool ReadExpUpdateInfo(XPacket& packet, STExpUpdateInfo& info);
[[nodiscard]] bool ReadMoneyUpdateInfo(XPacket& packet, STMoneyUpdateInfo& info);
[[nodiscard]] bool ReadEnterCheckResult(XPacket& packet, STEnterCheckResult& result);
[[nodiscard]] bool ReadCashMileageList(XPacket& packet, STCashMileageList& list);
[[nodiscard]] bool ReadBackgroundAddInfo(XPacket& packet, STBackgroundAddInfo& info);
[[nodiscard]] bool ReadServerEnterList(XPacket& packet, STServerEnterList& list);
// A uint16 count, then the ids; an empty list is the count alone.
bool WriteU16IdList(XPacket& packet, const std::vector<std::uint32_t>& ids);
[[nodiscard]] bool ReadI16IdList(XPacket& packet, std::vector<std::uint32_t>& ids);
