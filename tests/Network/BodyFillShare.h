#pragma once
// The fill functions of one fill share of the message-body list (see
// FillShareOf). Heavy: every family's layouts and
// the filler's walk; included by the BodyFillRows*.cpp files only.
#include "BodyFillRows.h"
#include "Network/Records/MessageBodyCodecs.h"
#include "Network/Records/MessageBodyLayouts.h"
#include "RecordFiller.h"

namespace nettest {

template <class T, int kShare>
void FillBodyRecord(RecordFiller& filler, void* record) {
    filler.Fill(*static_cast<T*>(record));
}

template <int kShare>
void AddBodyFills(std::vector<std::pair<std::uint16_t, BodyFill>>& rows) {
#define QM_BODY(number, direction, command, record)                   \
    if constexpr (FillShareOf(number) == kShare) \
        rows.emplace_back(std::uint16_t{number}, &FillBodyRecord<record, kShare>);
#include "Network/Records/MessageBodyList.inc"
}

}  // namespace nettest
