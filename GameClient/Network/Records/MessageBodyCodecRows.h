#pragma once
// The codec rows of one share of the message-body list. Heavy: it includes
// every family's layouts, so only the row files (MessageBodyCodecRows0.cpp
// ...) include it.
#include <vector>

#include "Network/Records/MessageBodyCodecRow.h"
#include "Network/Records/MessageBodyCodecs.h"
#include "Network/Records/MessageBodyLayouts.h"

namespace MessageBodies {

template <int kShare>
void AddCodecRows(std::vector<BodyCodec>& rows) {
#define QM_BODY(number, direction, command, record) \
    if constexpr (CodecShareOf(number) == kShare) rows.push_back(CodecRow::Make<record, kShare>(number));
#include "Network/Records/MessageBodyList.inc"
}

}  // namespace MessageBodies
