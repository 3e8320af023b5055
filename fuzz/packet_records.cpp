// Server bytes through every record decoder. Input: a 16-bit little-endian
// number choosing the decoder, then bytes:
//   - a body number of the message-body list: the fields of that body (the
//     frame gets the body's main and sub);
//   - 0xF000 and up: the decoders below the list (nested records and the
//     shared small codecs), fed the body of a received frame (main, sub,
//     fields); 0xF01B takes the input as a whole frame (view, unscramble,
//     string reads) and 0xF01C as a scramble-key row value.
// Any other number picks a decoder by position. A record that decodes must
// encode to bytes that decode and encode to the same bytes again.
// The bodies of the list are decoded through their codec rows (one
// non-template decoder); the decoders below the list get rows of their own.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <iterator>
#include <new>
#include <type_traits>
#include <span>
#include <string>
#include <vector>

#include "GamePlugin/CDebugLog.h"
#include "Network/Records/CharacterRecordLayouts.h"
#include "Network/Records/ContentRecordLayouts.h"
#include "Network/Records/EventRecordLayouts.h"
#include "Network/Records/HelperRecordLayouts.h"
#include "Network/Records/ItemEnhanceRecordLayouts.h"
#include "Network/Records/MessageBodyCodecRow.h"
#include "Network/Records/MessageBodyCodecs.h"
#include "Network/Records/MovementRecordLayouts.h"
#include "Network/Records/NpcRecordLayouts.h"
#include "Network/Records/SmallCodecLayouts.h"
#include "Network/XPacket.h"
#include "Network/XScrambleKey.h"

namespace {

using Bytes = std::vector<std::uint8_t>;
using Input = std::span<const std::uint8_t>;

void Require(bool condition) {
    if (!condition) __builtin_trap();
}

Bytes Frame(Input body) {
    Bytes frame(XPacket::kHeaderSize);
    const std::size_t total = XPacket::kHeaderSize + body.size();
    frame[0] = 2;
    frame[2] = static_cast<std::uint8_t>(total & 0xFF);
    frame[3] = static_cast<std::uint8_t>(total >> 8);
    frame[4] = 1;
    frame.insert(frame.end(), body.begin(), body.end());
    return frame;
}

// Encodes with the row's encoder; empty when the encoder refused a field.
// The packet and the frame buffer (64 KB each) are reused: fresh ones every
// run would spend the run in the allocator.
Bytes Encode(const MessageBodies::BodyRecord& record, std::uint8_t mainCmd, std::uint8_t subCmd) {
    alignas(XPacket) static unsigned char storage[sizeof(XPacket)];
    static std::uint8_t out[XPacket::kMaxFrameSize];
    static_assert(std::is_trivially_destructible_v<XPacket>);
    XPacket& packet = *new (storage) XPacket(mainCmd, subCmd);
    if (!record.Write(packet)) return {};
    std::size_t length = 0;
    Require(packet.Serialize(out, sizeof(out), length));
    return Bytes(out, out + length);
}

// body: main, sub and the fields.
void DecodeWith(const MessageBodies::BodyCodec& codec, Input body) {
    const Bytes frame = Frame(body);
    XPacket view{Input(frame)};
    MessageBodies::BodyRecord record(codec);
    const bool ok = record.Read(view);
    Require(view.GetCursor() <= view.GetBodyLength() || view.GetBodyLength() < 2);
    if (!ok) {
        Require(view.HasError());
        return;
    }
    const Bytes first = Encode(record, view.GetMainCmd(), view.GetSubCmd());
    if (first.empty()) return;  // e.g. a text that ended at a NUL and is now empty
    XPacket again{Input(first)};
    MessageBodies::BodyRecord copy(codec);
    Require(copy.Read(again));
    Require(again.GetRemaining() == 0);
    Require(Encode(copy, again.GetMainCmd(), again.GetSubCmd()) == first);
}

// A record below the list, through a row of its own.
template <class T>
void DecodeRecord(Input body) {
    static const MessageBodies::BodyCodec codec = MessageBodies::CodecRow::Make<T>(0);
    DecodeWith(codec, body);
}

void DecodePairList(Input body) {
    const Bytes frame = Frame(body);
    XPacket view{Input(frame)};
    std::vector<STIdBytePair> list;
    if (!ReadPacketU16CountedList(view, list)) Require(list.empty());
    Require(list.size() <= view.GetBodyLength() / 5);
}

void DecodeFlag(Input body) {
    const Bytes frame = Frame(body);
    XPacket view{Input(frame)};
    std::uint8_t flag = 0x5A;
    if (!ReadPacketFlag(view, flag)) Require(flag == 0x5A);
}

// The input as a whole received frame: header bounds, unscrambling and the raw
// field reads, driven by the frame's own bytes.
void RawFrame(Input input) {
    Bytes frame(input.begin(), input.end());
    const bool whole = XPacket::UnscrambleFrame(frame.data(), frame.size());
    if (!whole) Require(Bytes(input.begin(), input.end()) == frame);
    XPacket view{Input(frame)};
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

void KeyRow(Input input) {
    const std::string text(input.begin(), input.end());
    std::uint8_t row[3] = {0, 0, 0};
    XScrambleKey::ParseRow(text.c_str(), row);
}

// The rules that index fixed arrays with wire values, fed decoded records.
void HelperStats(Input body) {
    const Bytes frame = Frame(body);
    XPacket view{Input(frame)};
    STHelperList list;
    if (!ReadHelperList(view, list)) return;
    HelperStatSlots slots;
    for (const STHelperInfo& helper : list.helpers) {
        Require(ApplyHelperStats(helper.stats, slots) <= helper.stats.size());
        Require(ApplyHelperStats(helper.bonusStats, slots) <= helper.bonusStats.size());
    }
}

void MonsterStats(Input body) {
    const Bytes frame = Frame(body);
    XPacket view{Input(frame)};
    std::vector<STMonsterInfo> monsters;
    if (!ReadMonsterInfoList(view, monsters)) return;
    // The stat list's count is one byte: a decoded list never holds more.
    for (const STMonsterInfo& monster : monsters) Require(monster.stats.size() <= 255);
}

// The first byte is the table row's day count (taken as signed), the rest the attendance load.
void AttendanceDays(Input input) {
    if (input.empty()) return;
    const int dayCount = static_cast<std::int8_t>(input[0]);
    const Bytes frame = Frame(input.subspan(1));
    XPacket view{Input(frame)};
    STAttendanceInfo info;
    if (!ReadAttendanceInfo(view, info)) return;
    const auto days = GetAttendanceDays(info, dayCount);
    Require(days.size() <= static_cast<std::size_t>(STAttendanceInfo::kDays));
}

using Target = void (*)(Input);

// The decoders below the body list, at 0xF000 + their index (stable).
constexpr std::uint16_t kExtraBase = 0xF000;
constexpr Target kExtraTargets[] = {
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
    DecodeRecord<STSerialList>,                // 29
    DecodeRecord<STU32ByteList>,               // 30
    HelperStats,                               // 31
    MonsterStats,                              // 32
    AttendanceDays,                            // 33
};

// A body of the list: the fields get the body's main and sub.
void DecodeBody(const STMessageBody& body, Input fields) {
    Bytes framed{body.GetMain(), body.GetSub()};
    framed.insert(framed.end(), fields.begin(), fields.end());
    DecodeWith(MessageBodies::CodecOf(body), Input(framed));
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    CDebugLog::SetEcho(false);
    XScrambleKey::UseBuiltIn();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 2 || size > XPacket::kMaxBodySize) return 0;
    const std::uint16_t number = static_cast<std::uint16_t>(data[0] | data[1] << 8);
    const Input rest(data + 2, size - 2);
    const auto bodies = MessageBodies::GetBodies();
    if (const STMessageBody* body = MessageBodies::Find(number)) {
        DecodeBody(*body, rest);
    } else if (number >= kExtraBase && number - kExtraBase < std::size(kExtraTargets)) {
        kExtraTargets[number - kExtraBase](rest);
    } else {
        const std::size_t pick = number % (bodies.size() + std::size(kExtraTargets));
        if (pick < bodies.size()) {
            DecodeBody(bodies[pick], rest);
        } else {
            kExtraTargets[pick - bodies.size()](rest);
        }
    }
    return 0;
}
