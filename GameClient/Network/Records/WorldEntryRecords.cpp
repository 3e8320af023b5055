#include "Network/Records/WorldEntryRecords.h"

#include "Network/Records/WorldEntryRecordLayouts.h"

static_assert(Wire::kWireSize<STGameServerEnter> == 25);
// 20 + 16, the address's count, then port, position and a byte.
static_assert(Wire::kMinWireSize<STWorldEnterInfo> == 20 + 16 + 2 + 2 + 26 + 1);

namespace {

constexpr STLoadLevelStyle kLoadLevelStyles[] = {
    {0, "<font color='#FF0000'>", 5320, 0},
    {1, "<font color='#FFFFFF'>", 5324, 25},
    {2, "<font color='#00FF00'>", 5323, 50},
    {3, "<font color='#FF8000'>", 5322, 75},
    {4, "<font color='#FF0000'>", 5321, 100},
};

}  // namespace

const STLoadLevelStyle* FindLoadLevelStyle(std::uint32_t loadLevel) {
    for (const STLoadLevelStyle& style : kLoadLevelStyles) {
        if (style.loadLevel == loadLevel) return &style;
    }
    return nullptr;
}

bool ReadWorldEnterHead(XPacket& packet, STWorldEnterInfo& head) { return Wire::ReadRecord(packet, head); }
bool ReadWorldEnterInfo(XPacket& packet, STWorldEnterAnswer& answer) { return Wire::ReadRecord(packet, answer); }
bool ReadBattleZoneEnterInfo(XPacket& packet, STBattleZoneEnterInfo& info) { return Wire::ReadRecord(packet, info); }
bool ReadServerInfo(XPacket& packet, STServerInfo& server) { return Wire::ReadRecord(packet, server); }
bool ReadServerList(XPacket& packet, STServerList& list) { return Wire::ReadRecord(packet, list); }
bool ReadEnterServerResult(XPacket& packet, STEnterServerResult& result) { return Wire::ReadRecord(packet, result); }
bool WriteGameServerEnter(XPacket& packet, const STGameServerEnter& enter) { return Wire::WriteRecord(packet, enter); }
bool WriteWorldEnterRequest(XPacket& packet, const STWorldEnterRequest& request) {
    return Wire::WriteRecord(packet, request);
}
bool WriteDistrictTransportRequest(XPacket& packet, const STDistrictTransportRequest& request) {
    return Wire::WriteRecord(packet, request);
}
bool ReadWarpResult(XPacket& packet, STWarpResult& result) { return Wire::ReadRecord(packet, result); }
bool ReadChannelInfo(XPacket& packet, STChannelInfo& info) { return Wire::ReadRecord(packet, info); }
bool WriteChannelChange(XPacket& packet, std::uint16_t channel) {
    packet.Write<std::uint16_t>(channel);
    return !packet.HasError();
}
bool ReadGobackLobby(XPacket& packet, STGobackLobbyInfo& info) { return Wire::ReadRecord(packet, info); }
bool ReadU16(XPacket& packet, std::uint16_t& value) { return Wire::ReadValue(packet, value, "uint16 body"); }
