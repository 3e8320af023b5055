// The quest route over a small warp map: four districts (1-4, with a cycle
// between 1 and 2 and two equally short ways from 1 to 3), a district 5 that
// only leads away, and maze group 7 with maps 701 and 702 entered from 3.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "GamePlugin/CDebugLog.h"
#include "Manager/CQuestNavigator.h"
#include "Support/TableRows.h"
#include "Table/Rows/TB_NAVIGATION_WARPMAP.h"

namespace quest_navigator_test {

namespace {

// Makes one directed warp; a way back needs a row of its own. The portal id is ten times the row's
// key, so a test can tell whether an edge carries the key or the portal.
TB_NAVIGATION_WARPMAP Warp(std::uint32_t id, NaviLocation from, NaviLocation to) {
    TB_NAVIGATION_WARPMAP row{};
    row.key = id;
    row.portalId = static_cast<std::uint16_t>(id * 10);
    row.sourceDistrict = from.district;
    row.sourceMazeGroup = from.mazeGroup;
    row.sourceMazeId = from.mazeId;
    row.sourceSector = from.sector;
    row.targetDistrict = to.district;
    row.targetMazeGroup = to.mazeGroup;
    row.targetMazeId = to.mazeId;
    row.targetSector = to.sector;
    return row;
}

constexpr NaviLocation D(std::uint16_t district) { return {district, 0, 0, 0}; }
// A place in maze group 7, with district 0. A zero map id or sector acts as a wildcard in Matches,
// so M(0, 0) stands for any place of the group.
constexpr NaviLocation M(std::uint32_t mazeId, std::uint16_t sector) { return {0, 7, mazeId, sector}; }

// Loads the ten-warp map and builds the navigator before each test. The navigator reads the table
// in Build only, so a test that changes the rows has to build again.
class QuestNavigatorTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The row order matters, because it decides between equally short routes. From 1 to 3 both
        // 1-2-3 and 1-4-3 take two warps, and warp 1 stands before warp 4.
        qmtest::LoadTableRows<TB_NAVIGATION_WARPMAP>({
            Warp(1, D(1), D(2)), Warp(2, D(2), D(1)), Warp(3, D(2), D(3)), Warp(4, D(1), D(4)),
            Warp(5, D(4), D(3)), Warp(6, D(3), M(701, 1)), Warp(7, M(701, 1), M(702, 1)),
            Warp(8, M(702, 1), M(702, 2)), Warp(9, M(702, 2), D(3)), Warp(10, D(5), D(1)),
        });
        navigator.Build();
        CDebugLog::SetNormalLogLv(0);
        CDebugLog::ClearAll();
    }
    void TearDown() override { qmtest::LoadTableRows<TB_NAVIGATION_WARPMAP>({}); }

    // The route as "place>warp" steps, e.g. "d1>1 d2>3 d3".
    static std::string Text(const CQuestNavigator::Route& route) {
        std::string out;
        for (const auto& [node, edge] : route) {
            if (!out.empty()) out += ' ';
            const NaviLocation& at = node->location;
            out += at.mazeGroup != 0 ? "m" + std::to_string(at.mazeId) + "." + std::to_string(at.sector)
                                     : "d" + std::to_string(at.district);
            // The last step of a route has no edge, so the text ends with the bare place, and a
            // route that starts at its destination is just "d1".
            if (edge) out += ">" + std::to_string(edge->id);
        }
        return out;
    }
    // The history's navigator messages, cut from their marker on so that any prefix is dropped,
    // and without trailing line breaks.
    static std::vector<std::string> NaviLog() {
        std::vector<std::string> out;
        for (const std::string& line : CDebugLog::GetHistory())
            if (const std::size_t at = line.find("QuestNavi>>"); at != std::string::npos) {
                std::string text = line.substr(at);
                while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.pop_back();
                out.push_back(text);
            }
        return out;
    }

    CQuestNavigator navigator;
};

TEST_F(QuestNavigatorTest, TheGraphHoldsOneNodePerPlaceAndOneEdgePerRow) {
    // Five districts and the maze places 701.1, 702.1 and 702.2. Places named by several rows
    // share one node.
    EXPECT_EQ(navigator.GetNodeCount(), 8u);
    EXPECT_EQ(navigator.GetEdgeCount(), 10u);
    const NaviNode* one = navigator.FindNode(D(1));
    ASSERT_NE(one, nullptr);
    ASSERT_EQ(one->edges.size(), 2u);
    EXPECT_EQ(one->edges[0]->id, 1u) << "table order";
    // The value is the portal id, 1 * 10, and not the row's key.
    EXPECT_EQ(one->edges[0]->value, 10u);
    EXPECT_EQ(one->edges[0]->target, navigator.FindNode(D(2)));
    EXPECT_EQ(one->edges[1]->id, 4u);
}

TEST_F(QuestNavigatorTest, RoutesTakeTheFewestWarpsFirstInTableOrder) {
    struct Case {
        const char* name;
        NaviLocation start, dest;
        const char* route;
        std::vector<std::string> log;
    };
    // An empty route has two meanings, and the log tells them apart: an unknown start or
    // destination leaves a message, while known places without a connection leave none. In the
    // case without a maze id, the destination's district 9 is not held against the match, since
    // the route still ends at 702.1.
    const Case cases[] = {
        {"start is the destination", D(1), D(1), "d1", {}},
        {"two equally short ways: the first in table order", D(1), D(3), "d1>1 d2>3 d3", {}},
        {"into the maze", D(1), M(702, 2), "d1>1 d2>3 d3>6 m701.1>7 m702.1>8 m702.2", {}},
        // Standing in map 702: sector 1 of the same maze group without a maze
        // id is sector 1 of 702, not the first node of the group (701).
        {"a maze destination without maze id takes the start's", M(702, 2), {9, 7, 0, 1},
         "m702.2>9 d3>6 m701.1>7 m702.1", {}},
        // Any map of the group: the first node in key order.
        {"a maze group alone", D(3), {0, 7, 0, 0}, "d3>6 m701.1", {}},
        // 5 leads to 1 but nothing leads back: the cycle 1-2 ends.
        {"a cycle ends", D(1), D(5), "", {}},
        {"no start node", D(9), D(1), "",
         {"QuestNavi>> Not exist start point (District:9 / MazeGroup:0 / MazeID:0 / Sector:0)"}},
        {"no destination node", D(1), D(9), "",
         {"QuestNavi>> Not exist dest point (District:9 / MazeGroup:0 / MazeID:0 / Sector:0)"}},
        {"no node of the maze group", D(1), {0, 8, 0, 0}, "",
         {"QuestNavi>> Not exist dest point(3) (District:0 / MazeGroup:8 / MazeID:0 / Sector:0)"}},
        {"no node of the exact maze place", D(1), {4, 7, 709, 4}, "",
         {"QuestNavi>> Not exist dest point(2) (District:4 / MazeGroup:7 / MazeID:709 / Sector:4)"}},
    };
    for (const Case& c : cases) {
        // Clears the history so that each case is compared with its own messages only.
        CDebugLog::ClearAll();
        const CQuestNavigator::Route route = navigator.FindRoute(c.start.district, c.start.mazeGroup, c.start.mazeId,
                                                                 c.start.sector, c.dest.district, c.dest.mazeGroup,
                                                                 c.dest.mazeId, c.dest.sector);
        EXPECT_EQ(Text(route), c.route) << c.name;
        EXPECT_EQ(NaviLog(), c.log) << c.name;
    }
}

TEST_F(QuestNavigatorTest, ABuildAgainReplacesTheGraphAndPlacesMatchWithZeroWildcards) {
    qmtest::LoadTableRows<TB_NAVIGATION_WARPMAP>({Warp(20, D(1), D(3))});
    navigator.Build();
    EXPECT_EQ(navigator.GetEdgeCount(), 1u);
    EXPECT_EQ(Text(navigator.FindRoute(1, 0, 0, 0, 3, 0, 0, 0)), "d1>20 d3");
    // District 2 appears in no row now, so a route from it would mean that the old graph had
    // survived the build.
    EXPECT_TRUE(navigator.FindRoute(2, 0, 0, 0, 3, 0, 0, 0).empty());

    EXPECT_TRUE(M(0, 0).Matches(M(702, 2)));
    // The zero may stand on either side: here the place asked about has the wildcard, in the line
    // above the place asking.
    EXPECT_TRUE(M(702, 2).Matches(M(702, 0)));
    EXPECT_FALSE(M(701, 2).Matches(M(702, 2)));
    EXPECT_FALSE(D(1).Matches(D(2)));
    EXPECT_TRUE(D(1) < D(2));
    // Both districts are 0, so the comparison goes on to the maze group, where 0 comes before 7.
    EXPECT_TRUE(D(0) < M(701, 1)) << "district first";
}

// The plain depth-first search of the warps in table order, keeping a route
// only when it is shorter than the best so far (every pass starting from
// the best at its start), against which the navigator's routes are checked.
struct ReferenceRouteSearch {
    // current is the way to the node being searched and is restored after each branch. best stays
    // between calls, so every pair of places needs a fresh object.
    CQuestNavigator::Route current, best;
    // Counts the steps that have an edge; the closing step at the destination has none and does
    // not count.
    static std::size_t Warps(const CQuestNavigator::Route& route) {
        std::size_t n = 0;
        for (const auto& step : route) n += step.second ? 1 : 0;
        return n;
    }
    void Search(const NaviNode* node, const NaviLocation& dest) {
        // Read once on entry: a better route found through one edge does not tighten the limit for
        // the edges after it in this call. Zero stands for no route yet.
        const std::size_t bestWarps = best.empty() ? 0 : Warps(best);
        if (dest.Matches(node->location)) {
            // Strictly shorter, so among equally short routes the first found in table order
            // stays.
            if (bestWarps == 0 || Warps(current) < bestWarps) {
                best = current;
                best.emplace_back(node, nullptr);
            }
            return;
        }
        for (const NaviWarpEdge* edge : node->edges) {
            bool visited = false;
            // Matches is used instead of equality, so 701 with sector 0 and 701 with sector 1
            // count as the same place. The current node is added only after this check, so a warp
            // from a place to itself is followed once.
            for (const auto& step : current) visited = visited || edge->target->location.Matches(step.first->location);
            if (visited) continue;
            current.emplace_back(node, edge);
            // Cuts off ways already longer than the best. Equally long ones are still searched,
            // but the strict comparison at the destination rejects them.
            if (bestWarps == 0 || Warps(current) <= bestWarps) Search(edge->target, dest);
            current.pop_back();
        }
    }
};

TEST(QuestRouteSearch, RandomWarpMapsGiveTheRouteOfThePlainSearch) {
    // Districts 1-5 and maze places of group 7, sector 0 matching any sector
    // of its map.
    const NaviLocation places[] = {D(1),       D(2),       D(3),       D(4),       D(5),
                                   M(701, 0), M(701, 1), M(701, 2), M(702, 1)};
    constexpr int kPlaces = sizeof(places) / sizeof(places[0]);
    // The fixed seed repeats the same maps on every run, so the map number in a failure message
    // can be found again.
    std::mt19937 random(1085);
    int compared = 0, found = 0;
    for (int map = 0; map < 300; ++map) {
        std::vector<TB_NAVIGATION_WARPMAP> rows;
        // Gives 4 to 25 rows, from sparse maps with many unreachable places to dense ones with
        // many competing routes.
        const int count = 4 + static_cast<int>(random() % 22);
        for (int i = 0; i < count; ++i)
            rows.push_back(Warp(static_cast<std::uint32_t>(i + 1), places[random() % kPlaces], places[random() % kPlaces]));
        qmtest::LoadTableRows<TB_NAVIGATION_WARPMAP>(rows);
        CQuestNavigator navigator;
        navigator.Build();
        for (int from = 0; from < kPlaces; ++from) {
            const NaviNode* start = navigator.FindNode(places[from]);
            // A place that no row mentions has no node to start from.
            if (!start) continue;
            for (int to = 0; to < kPlaces; ++to) {
                const NaviLocation& dest = places[to];
                // A destination with sector 0 is kept even without a node of its own, since 701
                // with sector 0 can still be reached as 701.1 or 701.2.
                if (!navigator.FindNode(dest) && dest.sector != 0) continue;
                ReferenceRouteSearch reference;
                reference.Search(start, dest);
                const CQuestNavigator::Route route =
                    navigator.FindRoute(places[from].district, places[from].mazeGroup, places[from].mazeId,
                                        places[from].sector, dest.district, dest.mazeGroup, dest.mazeId, dest.sector);
                ++compared;
                found += route.empty() ? 0 : 1;
                // Compares the nodes and edges of every step, so a different route of the same
                // length fails too.
                ASSERT_EQ(route, reference.best) << "map " << map << " from " << from << " to " << to;
            }
        }
    }
    qmtest::LoadTableRows<TB_NAVIGATION_WARPMAP>({});
    // Guards against a test that passes without checking much: enough pairs must be compared, and
    // more than a quarter of them must have a route.
    EXPECT_GT(compared, 1000);
    EXPECT_GT(found, compared / 4);
}

}  // namespace

}  // namespace quest_navigator_test
