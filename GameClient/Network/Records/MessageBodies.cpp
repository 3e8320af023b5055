// The body table built from MessageBodyList.inc, and its lookups.
#include "Network/Records/MessageBodies.h"

#include <array>
#include <iterator>

namespace {

#define TO_CLIENT eBodyDirection::ToClient
#define TO_SERVER eBodyDirection::ToServer
constexpr STMessageBody kBodies[] = {
#define QM_BODY(number, direction, command, record) {number, direction, command, #record},
#include "Network/Records/MessageBodyList.inc"
};
#undef TO_CLIENT
#undef TO_SERVER

// The fuzz seeds and the loopback server name bodies by number. One pass
// over a table of every number (a pairwise check outgrows the compiler's
// constant-evaluation limit as the list grows).
constexpr bool NumbersUnique() {
    std::array<bool, 65536> seen{};
    for (const STMessageBody& body : kBodies) {
        if (seen[body.number]) return false;
        seen[body.number] = true;
    }
    return true;
}
static_assert(NumbersUnique(), "MessageBodyList.inc: a body number is used twice");

}  // namespace

namespace MessageBodies {

std::span<const STMessageBody> GetBodies() { return kBodies; }

const STMessageBody* Find(std::uint16_t number) {
    for (const STMessageBody& body : kBodies) {
        if (body.number == number) return &body;
    }
    return nullptr;
}

const STMessageBody* Find(std::uint8_t main, std::uint8_t sub, eBodyDirection direction) {
    const eSUB_CMD cmd = MakeCommand(main, sub);
    for (const STMessageBody& body : kBodies) {
        if (body.cmd == cmd && body.direction == direction) return &body;
    }
    return nullptr;
}

}  // namespace MessageBodies
