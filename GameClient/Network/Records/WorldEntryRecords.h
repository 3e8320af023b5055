#pragma once
// Server list, server and world entry, and channel bodies: which game server
// to connect to and where the character stands, at login and at every
// change of world, and the login scene's answers on the way to the world.
// Wire layouts: WorldEntryRecordLayouts.h.
#include <cstdint>
#include <string>
#include <vector>

#include "Network/Records/CharacterRecords.h"
#include "Network/Records/ProgressRecords.h"
#include "Network/Records/SmallCodecs.h"

class XPacket;

// The head of the world-entry and battle-zone answers.
struct STWorldEnterInfo {
    std::uint32_t values[5] = {};  // the fourth goes with the world id to the socket
    std::int64_t enterKey = 0;     // bits 32 to 47 the world id, bits 24 to 31 the channel
    std::int64_t value = 0;
    std::string serverAddress;  // 1 to 512 bytes on the wire
    std::int16_t serverPort = 0;
    STObjectInfoHeader position;  // map id -1 until read
    std::uint8_t value8 = 0;

    std::int16_t GetWorldId() const { return static_cast<std::int16_t>((static_cast<std::uint64_t>(enterKey) >> 32) & 0xFFFF); }
    std::uint8_t GetChannel() const { return static_cast<std::uint8_t>((static_cast<std::uint64_t>(enterKey) >> 24) & 0xFF); }
    // The channel number as the client keeps it: the byte taken as signed.
    std::int32_t GetSignedChannel() const { return static_cast<std::int8_t>(GetChannel()); }
    std::uint32_t GetKeyLow() const { return static_cast<std::uint32_t>(static_cast<std::uint64_t>(enterKey)); }
    std::uint32_t GetKeyHigh() const { return static_cast<std::uint32_t>(static_cast<std::uint64_t>(enterKey) >> 32); }

    bool operator==(const STWorldEnterInfo&) const = default;
};

// A world-entry answer: the head and its tail.
struct STWorldEnterAnswer {
    STWorldEnterInfo head;
    std::uint8_t mazeFlag = 0;  // 1: the character enters a maze on the server named in the head
    std::uint8_t value8b = 0;
    std::uint32_t result = 0;  // 0 on success, else the text id of the refusal
    std::uint8_t value8c = 0;
    std::uint32_t value32 = 0;
    std::vector<std::uint16_t> list;  // a count byte taken as signed

    bool operator==(const STWorldEnterAnswer&) const = default;
};

// The battle-zone entry answer.
struct STBattleZoneEnterInfo {
    STWorldEnterInfo head;
    std::int16_t value16 = 0;
    std::uint8_t value8 = 0;
    std::uint32_t value32 = 0;
    STObjectInfoHeader secondPosition;
    std::int64_t value64 = 0;
    std::uint32_t secondValue32 = 0;
    std::uint32_t thirdValue32 = 0;
    std::vector<STTwoU32> pairs;         // a count byte taken as signed
    std::vector<std::uint16_t> values;   // a count byte taken as signed

    bool operator==(const STBattleZoneEnterInfo&) const = default;
};

// One game server of the server list.
struct STServerInfo {
    std::int16_t serverId = 0;
    std::int16_t serverPort = 0;
    std::string serverName;     // 1 to 20 bytes
    std::string serverAddress;  // 1 to 512 bytes
    std::uint32_t loadLevel = 0;
    std::uint32_t value = 0;

    bool operator==(const STServerInfo&) const = default;
};

struct STServerListEntry {
    STServerInfo server;
    std::uint8_t flag = 0;

    bool operator==(const STServerListEntry&) const = default;
};

// The server list (main 2, sub 4).
struct STServerList {
    std::uint8_t value = 0;
    std::vector<STServerListEntry> servers;  // a count byte taken as signed

    bool operator==(const STServerList&) const = default;
};

// The chosen server's notice (main 2, sub 17): its name and a value.
struct STEnterServerNotice {
    std::string serverName;  // 1 to 20 bytes
    std::int16_t value = 0;

    bool operator==(const STEnterServerNotice&) const = default;
};

// The server entry answer (main 2, sub 20).
struct STEnterServerResult {
    std::uint8_t result = 0;
    std::uint32_t accountKey = 0;
    STServerEnterList backgrounds;

    bool operator==(const STEnterServerResult&) const = default;
};

// The game-server entry request (main 3, sub 33).
struct STGameServerEnter {
    std::uint32_t accountNumber = 0;
    std::uint32_t characterId = 0;
    std::uint32_t entrySession[2] = {};  // the entry key, low half first
    std::uint8_t prologueEntry = 0;
    std::uint32_t loginSession[2] = {};

    bool operator==(const STGameServerEnter&) const = default;
};

// The game-server entry answer (main 3, sub 34).
struct STEnterGameServerResult {
    std::uint32_t result = 0;
    std::uint8_t value8 = 0;
    STObjectInfoHeader header;
    std::uint8_t secondValue8 = 0;
    std::uint32_t value32 = 0;

    bool operator==(const STEnterGameServerResult&) const = default;
};

// The own character's answer (main 3, sub 50).
struct STCharacterInfoAnswer {
    STMyCharInfoEx character;
    std::uint8_t playerState = 0;
    std::uint8_t worldType = 0;  // 0 district, 1 maze, 2 none
    std::uint8_t serverFlag = 0;

    bool operator==(const STCharacterInfoAnswer&) const = default;
};

// The world-entry request (main 4, subs 1 and 65).
struct STWorldEnterRequest {
    std::uint32_t value1 = 0;
    std::uint32_t value2 = 0;
    std::uint8_t byte1 = 0;
    std::uint32_t value3 = 0;
    std::uint16_t value16a = 0;
    std::uint16_t value16b = 0;
    std::uint32_t value4 = 0;
    std::uint32_t value5 = 0;
    std::int64_t value64 = 0;
    STObjectInfoHeader position;
    std::uint8_t byte2 = 0;
    std::uint32_t values[3] = {};
    std::vector<std::uint16_t> list;  // a count byte, at most 127

    bool operator==(const STWorldEnterRequest&) const = default;
};

// The district transport request (main 4, sub 64).
struct STDistrictTransportRequest {
    STWorldEnterRequest request;
    std::uint32_t first = 0;
    std::uint16_t second = 0;
    std::uint32_t third = 0;

    bool operator==(const STDistrictTransportRequest&) const = default;
};

struct STWarpResult {
    std::uint8_t result = 0;
    std::uint32_t values[5] = {};

    bool operator==(const STWarpResult&) const = default;
};

struct STChannelEntry {
    std::uint16_t channel = 0;
    std::uint8_t state = 0;

    bool operator==(const STChannelEntry&) const = default;
};

// The channel list (main 241, sub 1).
struct STChannelInfo {
    std::int16_t value = 0;
    std::vector<STChannelEntry> channels;  // a count byte taken as signed

    bool operator==(const STChannelInfo&) const = default;
};

// The back-to-lobby and server-change answer (main 3, sub 96).
struct STGobackLobbyInfo {
    std::uint32_t result = 0;
    std::uint32_t value = 0;
    std::string serverAddress;  // 1 to 512 bytes
    std::int16_t serverPort = 0;
    std::uint8_t resultByte = 0;
    std::uint8_t validByte = 0;

    bool operator==(const STGobackLobbyInfo&) const = default;
};

// How the server list shows a load level.
struct STLoadLevelStyle {
    std::uint32_t loadLevel;
    const char* fontColour;  // "<font color='#FF0000'>"
    std::int32_t textId;
    std::int32_t gauge;
};
// The style of a load level, or null for a level outside 0 to 4.
[[nodiscard]] const STLoadLevelStyle* FindLoadLevelStyle(std::uint32_t loadLevel);

// Codecs (decoders fill only whole records, a refused address or name drops
// the message; else log and return false).
[[nodiscard]] bool ReadWorldEnterHead(XPacket& packet, STWorldEnterInfo& head);
[[nodiscard]] bool ReadWorldEnterInfo(XPacket& packet, STWorldEnterAnswer& answer);
[[nodiscard]] bool ReadBattleZoneEnterInfo(XPacket& packet, STBattleZoneEnterInfo& info);
[[nodiscard]] bool ReadServerInfo(XPacket& packet, STServerInfo& server);
[[nodiscard]] bool ReadServerList(XPacket& packet, STServerList& list);
[[nodiscard]] bool ReadEnterServerResult(XPacket& packet, STEnterServerResult& result);
bool WriteGameServerEnter(XPacket& packet, const STGameServerEnter& enter);
bool WriteWorldEnterRequest(XPacket& packet, const STWorldEnterRequest& request);
bool WriteDistrictTransportRequest(XPacket& packet, const STDistrictTransportRequest& request);
[[nodiscard]] bool ReadWarpResult(XPacket& packet, STWarpResult& result);
[[nodiscard]] bool ReadChannelInfo(XPacket& packet, STChannelInfo& info);
bool WriteChannelChange(XPacket& packet, std::uint16_t channel);
[[nodiscard]] bool ReadGobackLobby(XPacket& packet, STGobackLobbyInfo& info);
[[nodiscard]] bool ReadU16(XPacket& packet, std::uint16_t& value);
