#pragma once
// Login, account and system records: the login answer and the charge-page
// values behind it, the account options kept on the server, the steps of
// character selection that are not whole character records, the kick-out
// notice, the packet timing echo, the login-road request bodies and a few
// small bodies many handlers share. Wire layouts: LoginRecordLayouts.h.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "Network/Records/CharacterRecords.h"
#include "Network/Records/SmallCodecs.h"

class XPacket;

// The login answer (main 2, sub 2). A result code of 0 accepts the login.
struct STLoginResult {
    std::uint32_t accountNumber = 0;
    std::uint8_t accountOption = 0;  // sent again with the character selection
    std::array<std::uint8_t, 16> loginBlock = {};
    std::uint16_t loginWord = 0;
    std::wstring message;  // at most 1024 units
    std::uint32_t resultCode = 0;
    std::uint8_t resultByte = 0;
    std::wstring resultName;  // at most 20 units
    std::uint32_t loginSession[2] = {};  // sent again with the character list request
    std::uint8_t logSwitch = 0;          // 0: the client deletes and stops its user log
    std::int16_t loginValue = 0;
    std::uint8_t loginByte1 = 0;
    std::uint8_t loginByte2 = 0;

    bool operator==(const STLoginResult&) const = default;
};

// The charge-page authentication values behind an accepted login.
struct STWmAuthInfo {
    std::string authText;  // 1 to 255 bytes on the wire
    std::uint8_t authByte1 = 1;
    std::uint8_t authByte2 = 11;

    bool operator==(const STWmAuthInfo&) const = default;
};

// The whole login answer: the authentication values follow only result 0.
struct STLoginAnswer {
    STLoginResult result;
    STWmAuthInfo auth;

    bool operator==(const STLoginAnswer&) const = default;
};

// The charge-page login (main 2, sub 32).
struct STLoginForWmInfo {
    static constexpr std::uint32_t kClientBuild = 10000154;
    std::string accountText;   // 1 to 20 bytes
    std::string tokenText;     // 1 to 255 bytes
    std::string adapterText;   // 1 to 18 bytes: "%02X-%02X-%02X-%02X-%02X-%02X"
    std::uint32_t clientBuild = kClientBuild;
    std::uint32_t reserved = 0;

    bool operator==(const STLoginForWmInfo&) const = default;
};

// The kick-out notice (main 3, sub 4).
struct STKickOutInfo {
    std::uint32_t reason = 0;
    std::uint32_t value1 = 0;
    std::uint32_t value2 = 0;
    std::wstring message;  // at most 512 units

    bool operator==(const STKickOutInfo&) const = default;
};

// The game options, 64 bytes copied as they stand (the option manager owns
// the layout).
struct STOptionBlock {
    static constexpr std::size_t kSize = 64;
    std::array<std::uint8_t, kSize> bytes = {};

    bool operator==(const STOptionBlock&) const = default;
};

// The key bindings: a marker (0: leave the bindings alone) and 2048 bytes
// copied as they stand.
struct STKeyOptionBlock {
    static constexpr std::size_t kSize = 2048;
    std::uint32_t marker = 0;
    std::array<std::uint8_t, kSize> keys = {};

    bool operator==(const STKeyOptionBlock&) const = default;
};

// The login-time option answer (main 2, sub 49): options, the fifteen
// server option switches, then the key bindings.
struct STOptionLoad {
    STOptionBlock options;
    std::uint8_t switches[15] = {};
    STKeyOptionBlock keyOptions;

    bool operator==(const STOptionLoad&) const = default;
};

// A five-field request record.
struct STCommonRequestInfo {
    std::uint32_t firstId = 0;
    std::uint32_t secondId = 0;
    std::uint8_t kind = 0;
    std::uint32_t firstValue = 0;
    std::uint32_t secondValue = 0;

    bool operator==(const STCommonRequestInfo&) const = default;
};

struct STCheckNameResult {
    std::wstring name;  // at most 20 units
    std::uint8_t result = 0;

    bool operator==(const STCheckNameResult&) const = default;
};

struct STChangeSlotInfo {
    std::uint32_t reserved[4] = {};
    std::uint8_t sourceSlot = 0;
    std::uint8_t destinationSlot = 0;

    bool operator==(const STChangeSlotInfo&) const = default;
};

// A class-variant notice (main 3, sub 7). The photo flag may be missing at
// the end of the body; it then keeps 1.
struct STCharVariantInfo {
    std::uint32_t objectId = 0;
    std::uint8_t classVariant = 0;
    std::uint32_t profilePhoto = 0;
    std::uint8_t photoFlag = 1;  // 0: only the class variant changes

    bool operator==(const STCharVariantInfo&) const = default;
};

struct STRepresentativeInfo {
    std::uint32_t representativeValue = 0;
    std::uint32_t characterId = 0;
    std::uint8_t representativeByte1 = 0;
    std::uint8_t representativeByte2 = 0;
    std::wstring characterName;  // at most 20 units
    std::uint32_t representativeValue2 = 0;
    std::uint64_t changeTime = 0;  // seconds since 1970
    std::uint32_t result = 0;      // 0: changed

    bool operator==(const STRepresentativeInfo&) const = default;
};

struct STCommunityInfo {
    std::uint8_t communityKind = 0;
    std::wstring firstText;   // at most 50 units
    std::wstring secondText;  // at most 30 units

    bool operator==(const STCommunityInfo&) const = default;
};

struct STCutsceneInfo {
    static constexpr std::size_t kBlockSize = 256;
    std::uint32_t cutsceneId = 0;
    std::uint8_t flag = 0;
    std::array<std::uint8_t, kBlockSize> block = {};

    bool operator==(const STCutsceneInfo&) const = default;
};

struct STOtherCharacterInfoRequest {
    std::uint32_t characterId = 0;
    std::uint8_t firstOption = 0;
    std::uint8_t secondOption = 0;

    bool operator==(const STOtherCharacterInfoRequest&) const = default;
};

// The timing echo (57 bytes on the wire). In memory it is sixteen 32-bit
// words: the server stamp is the second 64-bit word, the frame rate the
// fifteenth word.
struct STPacketTimeInfo {
    std::uint32_t echoId = 0;
    std::uint8_t echoKind = 0;
    std::uint64_t serverStamp = 0;
    std::uint64_t receiveTime = 0;  // milliseconds since system start
    std::uint64_t difference = 0;   // receive time minus server stamp
    std::uint64_t stamps[3] = {};
    std::uint32_t frameRate = 0;

    bool operator==(const STPacketTimeInfo&) const = default;
};

// Two texts of at most 1024 units and a byte (the system message).
struct STTwoTextsAndByte {
    std::wstring first;
    std::wstring second;
    std::uint8_t value = 0;

    bool operator==(const STTwoTextsAndByte&) const = default;
};

// An id, two bytes and a value (10 bytes).
struct STIdAndFlag {
    std::uint32_t id = 0;
    std::uint8_t firstByte = 0;
    std::uint8_t secondByte = 0;
    std::uint32_t value = 0;

    bool operator==(const STIdAndFlag&) const = default;
};

// The login request (main 2, sub 1): three texts of at most 45 units and the
// client's protocol number.
struct STLoginRequest {
    static constexpr std::size_t kMaxTextUnits = 45;
    static constexpr std::uint32_t kProtocolNumber = 10000154;
    std::wstring accountId;
    std::wstring password;
    std::wstring adapterText;
    std::uint32_t protocolNumber = kProtocolNumber;

    bool operator==(const STLoginRequest&) const = default;
};

// The server entry request (main 2, sub 19).
struct STEnterServerRequest {
    std::uint32_t accountNumber = 0;
    std::int16_t serverNumber = 0;
    std::uint32_t loginSession[2] = {};
    std::uint8_t entryFlag = 0;  // 0 or 1

    bool operator==(const STEnterServerRequest&) const = default;
};

// The character creation request (main 3, sub 1).
struct STCreateCharacterRequest {
    STCharInfo character;
    std::uint32_t outfitId = 0;

    bool operator==(const STCreateCharacterRequest&) const = default;
};

// What the login scene shows for a refused login: the text of the code, or
// the server's message first where messageFirst is set. A code not listed
// shows the message.
struct STLoginRefusalText {
    std::uint32_t code;
    std::int32_t textId;
    bool messageFirst;  // the server's message when not empty, else the text
    bool retry;         // false: the player may not simply try again
};
// The row of a refusal code, or null.
[[nodiscard]] const STLoginRefusalText* FindLoginRefusalText(std::uint32_t code);

// The text of a kick-out reason, or 0 for the reasons that show the server's
// message.
[[nodiscard]] std::int32_t FindKickOutTextId(std::uint32_t reason);

// Codecs: encoders append at the cursor; decoders fill only whole records
// (a refused text drops the message), log otherwise and return false.
[[nodiscard]] bool ReadLoginResult(XPacket& packet, STLoginResult& result);
[[nodiscard]] bool ReadWmAuthInfo(XPacket& packet, STWmAuthInfo& auth);
[[nodiscard]] bool ReadLoginAnswer(XPacket& packet, STLoginAnswer& answer);
bool WriteLoginForWmInfo(XPacket& packet, const STLoginForWmInfo& info);
[[nodiscard]] bool ReadPacketKickOutInfo(XPacket& packet, STKickOutInfo& info);
bool WriteOptionBlock(XPacket& packet, const STOptionBlock& block);
[[nodiscard]] bool ReadOptionBlock(XPacket& packet, STOptionBlock& block);
bool WriteKeyOptionBlock(XPacket& packet, const STKeyOptionBlock& block);
[[nodiscard]] bool ReadKeyOptionBlock(XPacket& packet, STKeyOptionBlock& block);
bool WriteCommonRequestInfo(XPacket& packet, const STCommonRequestInfo& info);
[[nodiscard]] bool ReadCheckNameResult(XPacket& packet, STCheckNameResult& result);
bool WriteChangeSlotInfo(XPacket& packet, const STChangeSlotInfo& info);
[[nodiscard]] bool ReadCharVariantInfo(XPacket& packet, STCharVariantInfo& info);
bool WriteRepresentativeInfo(XPacket& packet, const STRepresentativeInfo& info);
[[nodiscard]] bool ReadRepresentativeInfo(XPacket& packet, STRepresentativeInfo& info);
bool WriteCommunityInfo(XPacket& packet, const STCommunityInfo& info);
[[nodiscard]] bool ReadCommunityInfo(XPacket& packet, STCommunityInfo& info);
bool WriteCutsceneInfo(XPacket& packet, const STCutsceneInfo& info);
bool WriteOtherCharacterInfoRequest(XPacket& packet, const STOtherCharacterInfoRequest& request);
bool WritePacketTimeInfo(XPacket& packet, const STPacketTimeInfo& info);
[[nodiscard]] bool ReadPacketTimeInfo(XPacket& packet, STPacketTimeInfo& info);
// uint32, uint8 (the shape of STIdBytePair).
[[nodiscard]] bool ReadPacketU32U8(XPacket& packet, STIdBytePair& value);
[[nodiscard]] bool ReadPacketU64(XPacket& packet, std::uint64_t& value);
[[nodiscard]] bool ReadPacketTwoWStringsAndByte(XPacket& packet, STTwoTextsAndByte& value);
bool WritePacketIdAndFlag(XPacket& packet, const STIdAndFlag& value);
[[nodiscard]] bool ReadPacketIdAndFlag(XPacket& packet, STIdAndFlag& value);
