// The day-event booster list and the net-café item removal of the event
// group (main 42) through the play scene's receive table.
#include <gtest/gtest.h>

#include <map>

#include "PlayMessagesFixture.h"
#include "UI/Dialog/Maze/MazeEnterUI_cl.h"

namespace day_event_booster_test {
namespace {

class DayEventBoosters : public playmsgtest::PlayMessagesTest {
protected:
    static XPacket Boosters(std::initializer_list<std::pair<std::uint16_t, std::int16_t>> entries) {
        XPacket m(42, 32);
        m.Write<std::int16_t>(static_cast<std::int16_t>(entries.size()));
        for (const auto& [id, value] : entries) {
            m.Write<std::uint16_t>(id);
            m.Write<std::int16_t>(value);
        }
        return m;
    }
};

TEST_F(DayEventBoosters, TheListReachesTheMazeEntranceWholeOrNotAtAll) {
    MazeEnterUI_cl* entrance = FindInGameDialog<MazeEnterUI_cl>();
    ASSERT_NE(entrance, nullptr);
    Deliver(Boosters({{301, 2}, {305, 7}}));
    EXPECT_EQ(entrance->GetDayBoosters(), (std::map<std::uint16_t, std::uint16_t>{{301, 2}, {305, 7}}));
    EXPECT_EQ(LogCount("receive_eSUB_CMD_EVENT_DAY_EVENT_BOOSTER_LIST"), 1);
    // A list cut inside its second entry changes nothing.
    Deliver(Boosters({{302, 1}, {306, 1}}), 6);
    EXPECT_EQ(entrance->GetDayBoosters(), (std::map<std::uint16_t, std::uint16_t>{{301, 2}, {305, 7}}));
    Deliver(Boosters({}));
    EXPECT_TRUE(entrance->GetDayBoosters().empty());
}

TEST_F(DayEventBoosters, TheNetCafeItemRemovalIsOnlyRead) {
    XPacket m(42, 43);
    m.Write<std::int16_t>(1);
    m.Write<std::uint32_t>(900001);
    Deliver(m);
    EXPECT_EQ(LogCount("receive_eSUB_CMD_EVENT_NET_CAFE_ITEM_DELETE"), 1);
}

}  // namespace
}  // namespace day_event_booster_test
