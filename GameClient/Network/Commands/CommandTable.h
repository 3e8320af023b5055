#pragma once
// The command catalogue as a compile-time table, for the few files that check
// their own lists against it while they compile (the scenes' receive tables,
// the request lists) and for the catalogue's run-time lookups. Everything else
// includes CommandCatalogue.h.
#include <cstddef>
#include <string_view>

#include "Network/Commands/CommandCatalogue.h"

namespace CommandTable {

// Column tokens of the list, defined only while it is included.
#define NOBODY eCommandHandler_None
#define PLAY eCommandHandler_PlayScene
#define LOGIN eCommandHandler_LoginScene
#define LOADING eCommandHandler_LoadingScene
#define DEFERRABLE eCommandHandler_Deferrable
// SEND_BY("Op")(name) becomes "Op"; SEND(name) becomes "send_<name>".
#define QM_BUILDER_NO_SEND(name) nullptr
#define QM_BUILDER_SEND(name) "send_" #name
#define QM_BUILDER_SEND_BY(operation) operation QM_BUILDER_DROP_NAME
#define QM_BUILDER_DROP_NAME(name)

inline constexpr STCommandInfo kCommands[] = {
#define QM_COMMAND(group, sub, name, handlers, builder) \
    {name, #name, QM_BUILDER_##builder(name), static_cast<std::uint8_t>(handlers)},
#include "Network/Commands/CommandList.inc"
};

#undef NOBODY
#undef PLAY
#undef LOGIN
#undef LOADING
#undef DEFERRABLE
#undef QM_BUILDER_NO_SEND
#undef QM_BUILDER_SEND
#undef QM_BUILDER_SEND_BY
#undef QM_BUILDER_DROP_NAME

inline constexpr std::size_t kCommandCount = sizeof(kCommands) / sizeof(kCommands[0]);

// The index of a command's row, or kCommandCount when it has none (rows
// ascend by command: a binary search).
constexpr std::size_t IndexOf(eSUB_CMD cmd) {
    std::size_t low = 0, high = kCommandCount;
    while (low < high) {
        const std::size_t mid = (low + high) / 2;
        if (kCommands[mid].cmd < cmd) low = mid + 1;
        else high = mid;
    }
    return low < kCommandCount && kCommands[low].cmd == cmd ? low : kCommandCount;
}

constexpr bool IsHandledBy(eSUB_CMD cmd, eCommandHandler handler) {
    const std::size_t i = IndexOf(cmd);
    return i < kCommandCount && kCommands[i].IsHandledBy(handler);
}

// True when the command's builder column names this member: the column is
// one name, or several separated by ", ".
constexpr bool NamesBuilder(eSUB_CMD cmd, std::string_view member) {
    const std::size_t i = IndexOf(cmd);
    if (i == kCommandCount || kCommands[i].builder == nullptr) return false;
    std::string_view rest = kCommands[i].builder;
    while (!rest.empty()) {
        const std::size_t comma = rest.find(", ");
        if (rest.substr(0, comma) == member) return true;
        if (comma == std::string_view::npos) break;
        rest.remove_prefix(comma + 2);
    }
    return false;
}

}  // namespace CommandTable
