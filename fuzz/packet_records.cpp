// Server bytes through every record decoder. Input: one byte choosing the
// decoder, then the body of a received frame (main, sub, fields). A record that
// decodes must encode to bytes that decode and encode to the same bytes again.
// Two more targets take the input as a whole frame (view, unscramble, string
// reads) and as a scramble-key row value.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "GamePlugin/CDebugLog.h"
#include "Network/Records/CharacterRecordLayouts.h"
#include "Network/Records/MovementRecordLayouts.h"
#include "Network/Records/SmallCodecLayouts.h"
#include "Network/XPacket.h"
#include "Network/XScrambleKey.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

void Require(bool condition) {
    if (!condition) __builtin_trap();
}

Bytes Frame(std::span<const std::uint8_t> body) {
    Bytes frame(XPacket::kHeaderSize);
    const std::size_t total = XPacket::kHeaderSize + body.size();
    frame[0] = 2;
    frame[2] = static_cast<std::uint8_t>(total & 0xFF);
    frame[3] = static_cast<std::uint8_t>(total >> 8);
    frame[4] = 1;
    frame.insert(frame.end(), body.begin(), body.end());
    return frame;
}

// Encodes with the generic encoder; empty when the encoder refused a field.
template <class T>
Bytes Encode(const T& record) {
    auto packet = std::make_unique<XPacket>(1, 2);
    if (!Wire::WriteRecord(*packet, record)) return {};
    Bytes out(XPacket::kMaxFrameSize);
    std::size_t length = 0;
    Require(packet->Serialize(out.data(), out.size(), length));
    out.resize(length);
    return out;
}

template <class T>
void DecodeRecord(std::span<const std::uint8_t> body) {
    const Bytes frame = Frame(body);
    XPacket view{std::span<const std::uint8_t>(frame)};
    T record{};
    const bool ok = Wire::ReadRecord(view, record);
    Require(view.GetCursor() <= view.GetBodyLength() || view.GetBodyLength() < 2);
    if (!ok) {
        Require(view.HasError());
        return;
    }
    const Bytes first = Encode(record);
    if (first.empty()) return;  // e.g. a text that ended at a NUL and is now empty
    XPacket again{std::span<const std::uint8_t>(first)};
    T copy{};
    Require(Wire::ReadRecord(again, copy));
    Require(again.GetRemaining() == 0);
    Require(Encode(copy) == first);
}

void DecodePairList(std::span<const std::uint8_t> body) {
    const Bytes frame = Frame(body);
    XPacket view{std::span<const std::uint8_t>(frame)};
    std::vector<STIdBytePair> list;
    if (!ReadPacketU16CountedList(view, list)) Require(list.empty());
    Require(list.size() <= view.GetBodyLength() / 5);
}

void DecodeFlag(std::span<const std::uint8_t> body) {
    const Bytes frame = Frame(body);
    XPacket view{std::span<const std::uint8_t>(frame)};
    std::uint8_t flag = 0x5A;
    if (!ReadPacketFlag(view, flag)) Require(flag == 0x5A);
}

// The input as a whole received frame: header bounds, unscrambling and the raw
// field reads, driven by the frame's own bytes.
void RawFrame(std::span<const std::uint8_t> input) {
    Bytes frame(input.begin(), input.end());
    const bool whole = XPacket::UnscrambleFrame(frame.data(), frame.size());
    if (!whole) Require(Bytes(input.begin(), input.end()) == frame);
    XPacket view{std::span<const std::uint8_t>(frame)};
    Require(view.GetBodyLength() <= XPacket::kMaxBodySize);
    for (int step = 0; step < 64 && view.GetRemaining() > 0; ++step) {
        const std::uint16_t before = view.GetCursor();
        switch (view.ReadPacketByte() % 5) {
            case 0: {
                std::wstring text;
                view.ReadPacketWString(text, 20);
                break;
            }
            case 1: {
                std::string text;
                view.ReadPacketString(text, 255);
                break;
            }
            case 2:
                view.Read<std::uint64_t>();
                break;
            case 3: {
                std::uint8_t block[9];
                view.ReadBlock(block, sizeof(block));
                break;
            }
            default:
                view.Read<float>();
                break;
        }
        Require(view.GetCursor() >= before && view.GetCursor() <= view.GetBodyLength());
    }
}

void KeyRow(std::span<const std::uint8_t> input) {
    const std::string text(input.begin(), input.end());
    std::uint8_t row[3] = {0, 0, 0};
    XScrambleKey::ParseRow(text.c_str(), row);
}

using Target = void (*)(std::span<const std::uint8_t>);

constexpr Target kTargets[] = {
    DecodeRecord<STCharBaseInfo>,              // 0
    DecodeRecord<STCharPointInfo>,             // 1
    DecodeRecord<STEquipSlotInfo>,             // 2
    DecodeRecord<STBuffInfo>,                  // 3
    DecodeRecord<STObjectInfoHeader>,          // 4
    DecodeRecord<STCharInfo>,                  // 5
    DecodeRecord<STCharInfoEx>,                // 6
    DecodeRecord<STMyCharInfoEx>,              // 7
    DecodeRecord<STCharacterList>,             // 8
    DecodeRecord<STMoveInfo>,                  // 9
    DecodeRecord<STMoveStopInfo>,              // 10
    DecodeRecord<STPositionSyncInfo>,          // 11
    DecodeRecord<STMoveIgnoreMotionDeltaInfo>, // 12
    DecodeRecord<STMoveRotationInfo>,          // 13
    DecodeRecord<STJumpInfo>,                  // 14
    DecodeRecord<STStanceInfo>,                // 15
    DecodeRecord<STMotionSyncInfo>,            // 16
    DecodeRecord<STTransportTakeInfo>,         // 17
    DecodeRecord<STLoopMotionInfo>,            // 18
    DecodeRecord<STPositionInfo>,              // 19
    DecodeRecord<STGroundStateInfo>,           // 20
    DecodePairList,                            // 21
    DecodeRecord<STIdName>,                    // 22
    DecodeRecord<STTwoU32AndU16>,              // 23
    DecodeRecord<STTwoIdsAndByte>,             // 24
    DecodeRecord<STIdTwoBytes>,                // 25
    DecodeFlag,                                // 26
    RawFrame,                                  // 27
    KeyRow,                                    // 28
};

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    CDebugLog::SetEcho(false);
    XScrambleKey::UseBuiltIn();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 1 || size > XPacket::kMaxBodySize) return 0;
    const Target target = kTargets[data[0] % std::size(kTargets)];
    target(std::span<const std::uint8_t>(data + 1, size - 1));
    return 0;
}
