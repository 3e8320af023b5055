#pragma once
// The message-body list at run time: every body a record family gives a
// command, with its stable number, its direction and its record's name. The
// data is MessageBodyList.inc; MessageBodyCodecs.h has each body's codec row.
#include <cstdint>
#include <span>

#include "Network/Commands/CommandIds.h"

enum class eBodyDirection : std::uint8_t {
    ToClient,  // an answer or notice the client reads
    ToServer,  // a request body the client writes
};

struct STMessageBody {
    std::uint16_t number;
    eBodyDirection direction;
    eSUB_CMD cmd;
    const char* record;  // "STItemInfoList"

    constexpr std::uint8_t GetMain() const { return GetMainCmd(cmd); }
    constexpr std::uint8_t GetSub() const { return GetSubCmd(cmd); }
};

namespace MessageBodies {

// Every body, in the list's order.
[[nodiscard]] std::span<const STMessageBody> GetBodies();
// The body with this number, or null.
[[nodiscard]] const STMessageBody* Find(std::uint16_t number);
// The first body of (main, sub) in that direction, or null.
[[nodiscard]] const STMessageBody* Find(std::uint8_t main, std::uint8_t sub, eBodyDirection direction);

}  // namespace MessageBodies
