// The request rows as a table, and their check against the command catalogue:
// every row's command names the row's member in its builder column.
#include "Network/CQMSocket.h"
#include "Network/Commands/CommandTable.h"

namespace {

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

constexpr bool NoMemberTwice() {
    for (std::size_t i = 0; i < std::size(kRows); ++i) {
        for (std::size_t j = i + 1; j < std::size(kRows); ++j) {
            if (std::string_view(kRows[i].member) == kRows[j].member) return false;
        }
    }
    return true;
}
static_assert(NoMemberTwice(), "RequestList.inc: a member is listed twice");

}  // namespace

std::span<const CQMSocket::RequestRow> CQMSocket::GetRequestRows() { return kRows; }
