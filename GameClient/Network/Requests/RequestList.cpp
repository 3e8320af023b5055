// The request rows as a table, and their check against the command catalogue:
// every row's command names the row's member in its builder column.
#include <algorithm>
#include <array>
#include <string_view>

#include "Network/CQMSocket.h"
#include "Network/Commands/CommandTable.h"

namespace {

#undef QM_REQUEST
#undef QM_REQUEST_BY_HAND
#define QM_REQUEST(member, command, params, body, coolDown, log) {#member, command},
#define QM_REQUEST_BY_HAND(result, member, command, params) {#member, command},
constexpr CQMSocket::RequestRow kRows[] = {
#include "Network/Requests/RequestList.inc"
};

constexpr bool EveryRowIsItsCommandsBuilder() {
    for (const CQMSocket::RequestRow& row : kRows) {
        if (!CommandTable::NamesBuilder(row.command, row.member)) return false;
    }
    return true;
}
static_assert(EveryRowIsItsCommandsBuilder(),
              "RequestList.inc: a row's member is not the builder its command's catalogue row names");

// Sorted, so that the check stays within the compilers' constant-evaluation
// limits however many rows there are.
constexpr bool NoMemberTwice() {
    std::array<std::string_view, std::size(kRows)> members{};
    for (std::size_t i = 0; i < members.size(); ++i) members[i] = kRows[i].member;
    std::sort(members.begin(), members.end());
    return std::adjacent_find(members.begin(), members.end()) == members.end();
}
static_assert(NoMemberTwice(), "RequestList.inc: a member is listed twice");

}  // namespace

std::span<const CQMSocket::RequestRow> CQMSocket::GetRequestRows() { return kRows; }
