// A game-master batch file's text, as the batch command reads it: any bytes
// (lines of any length, any line ends, text that is not UTF-8) split into
// item commands, none longer than a chat line.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "Manager/CChatCommandManager.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size > CChatCommandManager::kBatchFileMaxBytes) return 0;
    const GmBatchFile::Commands batch = GmBatchFile::Split(std::string_view(reinterpret_cast<const char*>(data), size));
    for (const std::wstring& command : batch.commands) {
        if (command.size() > CChatCommandManager::kBufferUnits - 1) std::abort();
        if (command.find_first_of(L"\r\n") != std::wstring::npos) std::abort();
    }
    return 0;
}
