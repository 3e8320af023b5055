// Every share's fill functions, each at its body's place in the list.
#include "BodyFillRows.h"

#include <span>
#include <utility>

namespace {

template <int... kShares>
void AddEveryFillShare(std::vector<std::pair<std::uint16_t, nettest::BodyFill>>& rows,
                       std::integer_sequence<int, kShares...>) {
    (nettest::AddBodyFills<kShares>(rows), ...);
}

const std::vector<nettest::BodyFill>& GatheredBodyFills() {
    static const std::vector<nettest::BodyFill> table = [] {
        std::vector<std::pair<std::uint16_t, nettest::BodyFill>> rows;
        AddEveryFillShare(rows, std::make_integer_sequence<int, nettest::kFillShares>{});
        const std::span<const STMessageBody> bodies = MessageBodies::GetBodies();
        std::vector<nettest::BodyFill> ordered(bodies.size(), nullptr);
        for (const auto& [number, fill] : rows) {
            if (const STMessageBody* body = MessageBodies::Find(number))
                ordered[static_cast<std::size_t>(body - bodies.data())] = fill;
        }
        return ordered;
    }();
    return table;
}

}  // namespace

namespace nettest {

void FillBody(const STMessageBody& body, RecordFiller& filler, void* record) {
    GatheredBodyFills()[static_cast<std::size_t>(&body - MessageBodies::GetBodies().data())](filler, record);
}

}  // namespace nettest
