#include "Network/Records/LoginRecords.h"

#include <cstddef>

#include "Network/Records/LoginRecordLayouts.h"

static_assert(Wire::kWireSize<STPacketTimeInfo> == 57);
static_assert(sizeof(STPacketTimeInfo) == 64 && offsetof(STPacketTimeInfo, serverStamp) == 8 &&
                  offsetof(STPacketTimeInfo, frameRate) == 14 * 4,
              "the timing record is sixteen words: stamp in the second 64-bit word, frame rate in the fifteenth word");
static_assert(Wire::kWireSize<STIdAndFlag> == 10);
static_assert(Wire::kWireSize<STKeyOptionBlock> == 4 + 2048);
static_assert(Wire::kWireSize<STCommonRequestInfo> == 17);
static_assert(Wire::kWireSize<STChangeSlotInfo> == 18);

namespace {

constexpr STLoginRefusalText kLoginRefusalTexts[] = {
    {1, 50105, false, false},
    {2, 51007, false, true},
    {3, 50108, true, true},
    {4, 50109, true, true},
    {5, 50110, true, true},
    {7, 50116, true, true},
    {50016, 50016, false, true},
};

struct KickOutText {
    std::uint32_t reason;
    std::int32_t textId;
};
constexpr KickOutText kKickOutTexts[] = {
    {0, 49614}, {1, 49233}, {2, 49616}, {3, 49617}, {4, 49618}, {11, 50112}, {14, 50012}, {32, 50024}, {33, 50024},
};

}  // namespace

const STLoginRefusalText* FindLoginRefusalText(std::uint32_t code) {
    for (const STLoginRefusalText& row : kLoginRefusalTexts) {
        if (row.code == code) return &row;
    }
    return nullptr;
}

std::int32_t FindKickOutTextId(std::uint32_t reason) {
    for (const KickOutText& row : kKickOutTexts) {
        if (row.reason == reason) return row.textId;
    }
    return 0;
}

bool ReadLoginResult(XPacket& packet, STLoginResult& result) { return Wire::ReadRecord(packet, result); }
bool ReadWmAuthInfo(XPacket& packet, STWmAuthInfo& auth) { return Wire::ReadRecord(packet, auth); }
bool ReadLoginAnswer(XPacket& packet, STLoginAnswer& answer) { return Wire::ReadRecord(packet, answer); }
bool WriteLoginForWmInfo(XPacket& packet, const STLoginForWmInfo& info) { return Wire::WriteRecord(packet, info); }
bool ReadPacketKickOutInfo(XPacket& packet, STKickOutInfo& info) { return Wire::ReadRecord(packet, info); }
bool WriteOptionBlock(XPacket& packet, const STOptionBlock& block) { return Wire::WriteRecord(packet, block); }
bool ReadOptionBlock(XPacket& packet, STOptionBlock& block) { return Wire::ReadRecord(packet, block); }
bool WriteKeyOptionBlock(XPacket& packet, const STKeyOptionBlock& block) { return Wire::WriteRecord(packet, block); }
bool ReadKeyOptionBlock(XPacket& packet, STKeyOptionBlock& block) { return Wire::ReadRecord(packet, block); }
bool WriteCommonRequestInfo(XPacket& packet, const STCommonRequestInfo& info) {
    return Wire::WriteRecord(packet, info);
}
bool ReadCheckNameResult(XPacket& packet, STCheckNameResult& result) { return Wire::ReadRecord(packet, result); }
bool WriteChangeSlotInfo(XPacket& packet, const STChangeSlotInfo& info) { return Wire::WriteRecord(packet, info); }
bool ReadCharVariantInfo(XPacket& packet, STCharVariantInfo& info) { return Wire::ReadRecord(packet, info); }
bool WriteRepresentativeInfo(XPacket& packet, const STRepresentativeInfo& info) {
    return Wire::WriteRecord(packet, info);
}
bool ReadRepresentativeInfo(XPacket& packet, STRepresentativeInfo& info) { return Wire::ReadRecord(packet, info); }
bool WriteCommunityInfo(XPacket& packet, const STCommunityInfo& info) { return Wire::WriteRecord(packet, info); }
bool ReadCommunityInfo(XPacket& packet, STCommunityInfo& info) { return Wire::ReadRecord(packet, info); }
bool WriteCutsceneInfo(XPacket& packet, const STCutsceneInfo& info) { return Wire::WriteRecord(packet, info); }
bool WriteOtherCharacterInfoRequest(XPacket& packet, const STOtherCharacterInfoRequest& request) {
    return Wire::WriteRecord(packet, request);
}
bool WritePacketTimeInfo(XPacket& packet, const STPacketTimeInfo& info) { return Wire::WriteRecord(packet, info); }
bool ReadPacketTimeInfo(XPacket& packet, STPacketTimeInfo& info) { return Wire::ReadRecord(packet, info); }
bool ReadPacketU32U8(XPacket& packet, STIdBytePair& value) { return Wire::ReadRecord(packet, value); }
bool ReadPacketU64(XPacket& packet, std::uint64_t& value) { return Wire::ReadValue(packet, value, "uint64 body"); }
bool ReadPacketTwoWStringsAndByte(XPacket& packet, STTwoTextsAndByte& value) {
    return Wire::ReadRecord(packet, value);
}
bool WritePacketIdAndFlag(XPacket& packet, const STIdAndFlag& value) { return Wire::WriteRecord(packet, value); }
bool ReadPacketIdAndFlag(XPacket& packet, STIdAndFlag& value) { return Wire::ReadRecord(packet, value); }
