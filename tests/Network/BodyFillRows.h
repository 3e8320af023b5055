#pragma once
// The record filler over every body of the message-body list as plain calls:
// one fill function per body, built once in the BodyFillRows*.cpp files (split
// like the codec rows), so that a test walking every body compiles its
// assertions once and instantiates nothing per body.
#include <cstdint>
#include <utility>
#include <vector>

#include "Network/Records/MessageBodies.h"
#include "Network/Records/MessageBodyCodecs.h"

namespace nettest {

class RecordFiller;

// Fills a record of the body's codec row (MessageBodies::CodecOf(body)),
// as RecordFiller::Fill does for the typed record.
void FillBody(const STMessageBody& body, RecordFiller& filler, void* record);

using BodyFill = void (*)(RecordFiller& filler, void* record);

// The fill files: BodyFillRows<i>.cpp holds the bodies of two shares of the
// codec rows (MessageBodies::CodecShareOf), 2i and 2i + 1.
constexpr int FillShareOf(std::uint16_t number) { return MessageBodies::CodecShareOf(number) / 2; }
inline constexpr int kFillShares = (MessageBodies::kCodecShares + 1) / 2;

// Appends (number, fill) for the bodies of one fill share, in the list's
// order (defined in BodyFillShare.h, instantiated once per share by its file).
template <int kShare>
void AddBodyFills(std::vector<std::pair<std::uint16_t, BodyFill>>& rows);
extern template void AddBodyFills<0>(std::vector<std::pair<std::uint16_t, BodyFill>>& rows);
extern template void AddBodyFills<1>(std::vector<std::pair<std::uint16_t, BodyFill>>& rows);
extern template void AddBodyFills<2>(std::vector<std::pair<std::uint16_t, BodyFill>>& rows);
extern template void AddBodyFills<3>(std::vector<std::pair<std::uint16_t, BodyFill>>& rows);
static_assert(kFillShares == 4, "one fill file and one extern line per fill share");

}  // namespace nettest
