#pragma once
// Command numbers of the game-server protocol. Every message body starts with
// two bytes: the main command, which names a group, and the sub command within
// it. Both enums come from CommandList.inc.
//
// A request builder takes both numbers from one enumerator:
//     GetMainCmd(eSUB_CMD_ITEM_MOVE) == 8, GetSubCmd(eSUB_CMD_ITEM_MOVE) == 2
// and a receive table keys its row by MakeReceiveKey(eSUB_CMD_ITEM_MOVE),
// which equals MakeReceiveKey(8, 2) for the bytes of a received message.
#include <cstdint>

enum eMAIN_CMD : std::uint8_t {
#define QM_GROUP(group, main) eMAIN_CMD_##group = (main),
#include "Network/Commands/CommandList.inc"
};

// One enumerator per command. Its value carries the main command in the high
// byte and the sub command in the low byte (so it is also the receive-table
// key); commands of different groups that share a sub number stay distinct.
// An alias has the value of the command it names.
enum eSUB_CMD : std::uint16_t {
#define QM_COMMAND(group, sub, name, handlers, builder) name = (eMAIN_CMD_##group << 8) | (sub),
#define QM_ALIAS(alias, name) alias = name,
#include "Network/Commands/CommandList.inc"
};

// Bit 7 of the sub command marks an error reply: the server answers a failed
// request with the request's main command, its sub command | 0x80 and a
// uint16 error code.
inline constexpr std::uint8_t kErrorReplyBit = 0x80;

[[nodiscard]] constexpr std::uint8_t GetMainCmd(eSUB_CMD cmd) {
    return static_cast<std::uint8_t>(static_cast<std::uint16_t>(cmd) >> 8);
}
[[nodiscard]] constexpr std::uint8_t GetSubCmd(eSUB_CMD cmd) {
    return static_cast<std::uint8_t>(static_cast<std::uint16_t>(cmd) & 0xFF);
}
// The command of a (main, sub) pair; the pair need not be a known command.
[[nodiscard]] constexpr eSUB_CMD MakeCommand(std::uint8_t main, std::uint8_t sub) {
    return static_cast<eSUB_CMD>((main << 8) | sub);
}

// The play scene's receive-table key: main * 256 + sub.
[[nodiscard]] constexpr std::uint16_t MakeReceiveKey(std::uint8_t main, std::uint8_t sub) {
    return static_cast<std::uint16_t>(main * 256 + sub);
}
[[nodiscard]] constexpr std::uint16_t MakeReceiveKey(eSUB_CMD cmd) {
    return MakeReceiveKey(GetMainCmd(cmd), GetSubCmd(cmd));
}

// The socket's request cool-down key: main + sub * 65,536.
[[nodiscard]] constexpr std::uint32_t MakeCoolTimeKey(std::uint8_t main, std::uint8_t sub) {
    return static_cast<std::uint32_t>(main) + static_cast<std::uint32_t>(sub) * 65536u;
}
[[nodiscard]] constexpr std::uint32_t MakeCoolTimeKey(eSUB_CMD cmd) {
    return MakeCoolTimeKey(GetMainCmd(cmd), GetSubCmd(cmd));
}

[[nodiscard]] constexpr bool IsErrorReplySub(std::uint8_t sub) {
    return (sub & kErrorReplyBit) != 0;
}
// The sub command of the request an error reply answers.
[[nodiscard]] constexpr std::uint8_t GetRequestSub(std::uint8_t replySub) {
    return static_cast<std::uint8_t>(replySub & ~kErrorReplyBit);
}
// The sub command of the error reply to a request.
[[nodiscard]] constexpr std::uint8_t GetErrorReplySub(std::uint8_t requestSub) {
    return static_cast<std::uint8_t>(requestSub | kErrorReplyBit);
}
