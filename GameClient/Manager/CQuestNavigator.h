#pragma once
// The route through warps from one place to another: a graph of places built
// from tb_Navigation_Warpmap (each row a one-way warp) searched for the route
// with the fewest warps. The navigation compass and the quest alarm window
// each own one.
#include <cstdint>
#include <map>
#include <unordered_map>
#include <utility>
#include <vector>

struct TB_NAVIGATION_WARPMAP;

// A place: the key of the graph. A place inside a maze is keyed with
// district 0.
struct NaviLocation {
    std::uint16_t district = 0;
    std::uint16_t mazeGroup = 0;
    std::uint32_t mazeId = 0;
    std::uint16_t sector = 0;

    friend bool operator<(const NaviLocation& a, const NaviLocation& b) {
        if (a.district != b.district) return a.district < b.district;
        if (a.mazeGroup != b.mazeGroup) return a.mazeGroup < b.mazeGroup;
        if (a.mazeId != b.mazeId) return a.mazeId < b.mazeId;
        return a.sector < b.sector;
    }
    friend bool operator==(const NaviLocation& a, const NaviLocation& b) {
        return a.district == b.district && a.mazeGroup == b.mazeGroup && a.mazeId == b.mazeId && a.sector == b.sector;
    }
    // A search place matches a graph place: district and maze group equal,
    // maze ids equal or either 0, sectors equal or either 0.
    bool Matches(const NaviLocation& other) const {
        return district == other.district && mazeGroup == other.mazeGroup &&
               (mazeId == other.mazeId || mazeId == 0 || other.mazeId == 0) &&
               (sector == other.sector || sector == 0 || other.sector == 0);
    }
};

// The quest windows' name of a place.
using QuestPlace = NaviLocation;

// One step of a quest route: the place and the warp that leaves it (none on
// the last step, the destination area). The warp's portal kind (0 a maze
// warp, 1 a sector portal) is the row's byte and its portal id (the id of
// the portal's event box in the world) the row's second field.
struct QuestRouteStep {
    QuestPlace place;
    bool hasLink = false;
    std::uint8_t portalKind = 0;
    std::uint32_t portalId = 0;
};

struct NaviNode;

// One row of the warp map.
struct NaviWarpEdge {
    std::uint32_t id = 0;
    const TB_NAVIGATION_WARPMAP* row = nullptr;
    std::uint16_t value = 0;  // the row's second field (not used by the search)
    std::uint32_t cost = 1;
    NaviNode* target = nullptr;
};

struct NaviNode {
    NaviLocation location;
    std::vector<NaviWarpEdge*> edges;  // outgoing, in table order
};

class CQuestNavigator {
public:
    // Each pair: a place and the warp taken from it; the last pair is the
    // destination with no warp.
    using Route = std::vector<std::pair<const NaviNode*, const NaviWarpEdge*>>;

    CQuestNavigator() = default;
    CQuestNavigator(const CQuestNavigator&) = delete;
    CQuestNavigator& operator=(const CQuestNavigator&) = delete;

    // (Re)builds the graph from tb_Navigation_Warpmap.
    void Build();
    // The route with the fewest warps (the first in table order among
    // equally short ones: the one a depth-first search of the warps in
    // table order that keeps a route only when it is shorter than the best
    // so far would keep); empty when the start or the destination has no
    // node or no route exists.
    Route FindRoute(std::uint16_t startDistrict, std::uint16_t startMazeGroup, std::uint32_t startMazeId,
                    std::uint16_t startSector, std::uint16_t destDistrict, std::uint16_t destMazeGroup,
                    std::uint32_t destMazeId, std::uint16_t destSector);

    // The quest windows' forms: the graph (Build) and the route as steps
    // (empty when there is none; the log lines are FindRoute's).
    void BuildGraph() { Build(); }
    std::vector<QuestRouteStep> FindRoute(const QuestPlace& start, const QuestPlace& destination);

    const NaviNode* FindNode(const NaviLocation& location) const;
    std::size_t GetNodeCount() const { return m_Nodes.size(); }
    std::size_t GetEdgeCount() const { return m_Edges.size(); }

private:
    NaviNode& NodeAt(const NaviLocation& location);
    // The fewest warps from every node to a node matching the destination,
    // the warps taken back from those nodes (places on the route not
    // counted); unreachable nodes are absent.
    void MeasureDistances(const NaviLocation& destination);
    // Depth first in table order, warps leading back to a place on the
    // route skipped, a branch given up once its warps plus the fewest warps
    // left exceed the limit; true at the first route found.
    bool Search(const NaviNode& node, const NaviLocation& destination, std::uint32_t cost, std::uint32_t limit);

    std::map<NaviLocation, NaviNode> m_Nodes;
    std::map<std::uint32_t, NaviWarpEdge> m_Edges;
    Route m_CurrentPath;
    Route m_BestPath;
    // The sources of the warps into each node, and the distances of the
    // search under way.
    std::unordered_map<const NaviNode*, std::vector<const NaviNode*>> m_Incoming;
    std::unordered_map<const NaviNode*, std::uint32_t> m_Distance;
};
