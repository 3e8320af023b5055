// Requests of the second item group (main 24).
#include "Network/Requests/DefineRequests.h"

#include <algorithm>
#include <type_traits>

#include "Network/Records/ItemEnhanceRecordLayouts.h"
#include "Network/Records/ItemRecordLayouts.h"
#include "Network/Records/SmallCodecLayouts.h"
#include "Network/Records/StateRecordLayouts.h"
#include "Network/Records/ValueBodyLayouts.h"
#include "Network/Requests/RequestBodies.h"
#include "Network/Requests/RequestValues.h"

namespace {

using PosList = STCountedList<std::int8_t, STItemPos>;

// Two packed positions, in the order given.
STSeq<STItemPos, STItemPos> PosPair(std::uint32_t first, std::uint32_t second) {
    // Argument order becomes wire order, so each caller decides which item leads the pair.
    return {UnpackItemPos(first), UnpackItemPos(second)};
}

// The transfer carries the first byte of at most five option entries.
constexpr std::size_t kTransferOptions = std::extent_v<decltype(STItemTransferRequest::optionBytes)>;

}  // namespace

#include "Network/Requests/Item2Requests.inc"

bool CQMSocket::send_eSUB_CMD_ITEM_RESTORE(std::uint32_t first, std::uint32_t second) {
    CDebugLog::ShowLog(2, "send_eSUB_CMD_ITEM_RESTORE");
    return SendRecord(eSUB_CMD_ITEM_RESTORE, PosPair(first, second));
}

// The pair goes out reversed, unlike the restore request: arguments A, B are written as B, A.
// Passing them straight through would exchange the two items' places in the body.
bool CQMSocket::send_eSUB_CMD_ITEM_UNSEAL(std::uint32_t first, std::uint32_t second) {
    CDebugLog::ShowLog(2, "send_eSUB_CMD_ITEM_UNSEAL");
    return SendRecord(eSUB_CMD_ITEM_UNSEAL, PosPair(second, first));
}

bool CQMSocket::send_eSUB_CMD_ITEM_USE_EFFECT(std::uint32_t used, std::uint32_t selected) {
    // Unpacked once, so the log shows exactly the positions that are sent: the used item first,
    // the selected one second.
    const auto pair = PosPair(used, selected);
    CDebugLog::ShowLog(2, "send_eSUB_CMD_ITEM_USE_EFFECT UseItem(%d,%d), selectItem(%d,%d)", pair.a.invenType,
                       pair.a.slotPos, pair.b.invenType, pair.b.slotPos);
    return SendRecord(eSUB_CMD_ITEM_USE_EFFECT, pair);
}

// The two positions arrive packed and are unpacked into the record; the option list may have any
// length. With fewer entries than the record has room for, the remaining option bytes keep the
// record's initial values. For example, the options 0x0102 and 0x0003 fill the first two bytes
// with 0x02 and 0x03.
bool CQMSocket::send_eSUB_CMD_ITEM_TRANSFER(std::uint32_t value, std::uint8_t first, std::uint8_t second,
                                            const std::vector<std::uint16_t>& options, std::uint32_t source,
                                            std::uint32_t target) {
    STItemTransferRequest request;
    request.value = value;
    request.source = UnpackItemPos(source);
    request.target = UnpackItemPos(target);
    request.bytes[0] = first;
    request.bytes[1] = second;
    // Too many options only cause a log line. The request still goes out with the leading entries,
    // so a caller cannot learn of the cut from the return value.
    if (options.size() > kTransferOptions)
        CDebugLog::ShowLog(1, "send_eSUB_CMD_ITEM_TRANSFER>> %zu option entries; the first %zu are sent", options.size(),
                           kTransferOptions);
    // Each entry's first byte: the low byte of the 2-byte entry.
    for (std::size_t i = 0; i < std::size(request.optionBytes) && i < options.size(); ++i)
        request.optionBytes[i] = static_cast<std::uint8_t>(options[i] & 0xFF);
    return SendRecord(eSUB_CMD_ITEM_TRANSFER, request, MakeRequestLog(2, "send_eSUB_CMD_ITEM_TRANSFER"));
}
