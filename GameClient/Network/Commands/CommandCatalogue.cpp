// The command tables built from CommandList.inc, and their lookups.
#include "Network/Commands/CommandCatalogue.h"

#include <iterator>

#include "Network/Commands/CommandTable.h"

namespace {

// A reference, not a copy: the pointers Find and FindByName return point into the one table of
// CommandTable.h and stay valid for the whole run.
constexpr const STCommandInfo (&kCommands)[CommandTable::kCommandCount] = CommandTable::kCommands;

constexpr STCommandGroup kGroups[] = {
#define QM_GROUP(group, main) {eMAIN_CMD_##group, "eMAIN_CMD_" #group},
#include "Network/Commands/CommandList.inc"
};

constexpr STCommandAlias kAliases[] = {
#define QM_ALIAS(alias, name) {#alias, alias},
#include "Network/Commands/CommandList.inc"
};

// Find relies on ascending, unique keys; error replies rely on bit 7 being
// free in every sub command.
constexpr bool CommandsAscendingAndUnique() {
    for (std::size_t i = 1; i < std::size(kCommands); ++i) {
        // Strictly less, so a repeated command fails as well as one out of order; the binary
        // search in IndexOf needs this.
        if (!(kCommands[i - 1].cmd < kCommands[i].cmd)) return false;
    }
    return true;
}
constexpr bool NoSubUsesErrorBit() {
    for (const STCommandInfo& info : kCommands) {
        // With a sub command of 0x82 in the list, its message could not be told from the error
        // reply to sub command 2 of the same group.
        if (IsErrorReplySub(info.GetSub())) return false;
    }
    return true;
}
constexpr bool GroupsAscending() {
    for (std::size_t i = 1; i < std::size(kGroups); ++i) {
        if (!(kGroups[i - 1].main < kGroups[i].main)) return false;
    }
    return true;
}
constexpr bool DeferrableOnlyInPlayScene() {
    for (const STCommandInfo& info : kCommands) {
        if (info.IsHandledBy(eCommandHandler_Deferrable) && !info.IsHandledBy(eCommandHandler_PlayScene)) return false;
    }
    return true;
}
static_assert(CommandsAscendingAndUnique(), "CommandList.inc: commands must ascend by (main, sub) without repeats");
static_assert(NoSubUsesErrorBit(), "CommandList.inc: a sub command of 128 or more would read as an error reply");
static_assert(GroupsAscending(), "CommandList.inc: groups must ascend by main command");
static_assert(DeferrableOnlyInPlayScene(), "CommandList.inc: only play-scene messages can be deferred");

}  // namespace

namespace CommandCatalogue {

std::span<const STCommandInfo> GetCommands() { return kCommands; }
std::span<const STCommandGroup> GetGroups() { return kGroups; }
std::span<const STCommandAlias> GetAliases() { return kAliases; }

const STCommandInfo* Find(std::uint8_t main, std::uint8_t sub) {
    // IndexOf answers kCommandCount for a pair without a row. An error reply such as (8, 0x82)
    // becomes 0x0882, which no row can hold, and so gives null.
    const std::size_t i = CommandTable::IndexOf(MakeCommand(main, sub));
    return i < CommandTable::kCommandCount ? &kCommands[i] : nullptr;
}

const STCommandInfo* FindByName(std::string_view name) {
    for (const STCommandInfo& info : kCommands) {
        // Compares the text, not the pointers. Command names are tried before aliases.
        if (name == info.name) return &info;
    }
    for (const STCommandAlias& alias : kAliases) {
        // An alias has the value of its command, so the row found carries the command's own name,
        // not the alias asked for.
        if (name == alias.name) return Find(GetMainCmd(alias.cmd), GetSubCmd(alias.cmd));
    }
    return nullptr;
}

const char* GetName(std::uint8_t main, std::uint8_t sub) {
    const STCommandInfo* info = Find(main, sub);
    return info ? info->name : nullptr;
}

const char* GetGroupName(std::uint8_t main) {
    for (const STCommandGroup& group : kGroups) {
        if (group.main == main) return group.name;
    }
    return nullptr;
}

bool IsDeferrable(std::uint8_t main, std::uint8_t sub) {
    const STCommandInfo* info = Find(main, sub);
    // A pair outside the catalogue counts as not deferrable.
    return info && info->IsHandledBy(eCommandHandler_Deferrable);
}

}  // namespace CommandCatalogue
