// The crash reporter's check of the hand-off record it reads from its
// standard input, and the receipt it writes for an accepted one.
#include <cstddef>
#include <cstdint>
#include <string>

#include "HandOffCheck.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    CrashHandOffRecord record{};
    std::string reason;
    if (CheckHandOffRecord(data, size, "/client", record, reason)) {
        const std::string receipt = FormatReceipt(record);
        const std::string path = ReceiptPath(record);
        if (receipt.empty() || path.rfind("/client/", 0) != 0) __builtin_trap();
    }
    return 0;
}
