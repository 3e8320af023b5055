#pragma once
// The command catalogue at run time: for every command its name, who builds
// the request and who handles the message; lookups by (main, sub) and by name.
// The data is CommandList.inc.
#include <cstdint>
#include <span>
#include <string_view>

#include "Network/Commands/CommandIds.h"

// Who handles a received command (bits of STCommandInfo::handlers).
enum eCommandHandler : std::uint8_t {
    eCommandHandler_None = 0,
    eCommandHandler_PlayScene = 1,     // the play scene's receive table
    eCommandHandler_LoginScene = 2,
    eCommandHandler_LoadingScene = 4,
    eCommandHandler_Deferrable = 8,    // the deferred-packet manager may take it
};

struct STCommandInfo {
    eSUB_CMD cmd;
    const char* name;     // "eSUB_CMD_ITEM_MOVE"
    const char* builder;  // CQMSocket member that builds the request; null when the client never sends it
    std::uint8_t handlers;  // eCommandHandler bits

    constexpr std::uint8_t GetMain() const { return GetMainCmd(cmd); }
    constexpr std::uint8_t GetSub() const { return GetSubCmd(cmd); }
    constexpr bool IsHandledBy(eCommandHandler handler) const { return (handlers & handler) != 0; }
};

struct STCommandGroup {
    eMAIN_CMD main;
    const char* name;  // "eMAIN_CMD_ITEM"
};

// Another name under which a command is known (see QM_ALIAS).
struct STCommandAlias {
    const char* name;
    eSUB_CMD cmd;
};

namespace CommandCatalogue {

// Every command, in ascending (main, sub) order.
[[nodiscard]] std::span<const STCommandInfo> GetCommands();
// Every group, in ascending main order.
[[nodiscard]] std::span<const STCommandGroup> GetGroups();
[[nodiscard]] std::span<const STCommandAlias> GetAliases();

// The command (main, sub), or null when it is not in the catalogue (error
// replies included: clear the bit with GetRequestSub first).
[[nodiscard]] const STCommandInfo* Find(std::uint8_t main, std::uint8_t sub);
// The command with this name or alias, or null.
[[nodiscard]] const STCommandInfo* FindByName(std::string_view name);
// The command's name, or null when (main, sub) is not in the catalogue.
[[nodiscard]] const char* GetName(std::uint8_t main, std::uint8_t sub);
// The group's name, or null.
[[nodiscard]] const char* GetGroupName(std::uint8_t main);
// True for the commands the deferred-packet manager may take.
[[nodiscard]] bool IsDeferrable(std::uint8_t main, std::uint8_t sub);

}  // namespace CommandCatalogue
