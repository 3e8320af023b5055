/*
 * Finds the shortest chain of warps between two places. Build must run first: it turns the warp
 * table into nodes and edges, plus a reverse index from each node to those that lead into it. A
 * route request normalises both places, measures warp counts backwards from the destination, then
 * runs a depth-first search that uses those counts to cut off hopeless branches. The search shares
 * m_CurrentPath, m_BestPath and m_Distance as working state, so one navigator serves one request
 * at a time. The second FindRoute converts the result into steps that hold no node or edge
 * pointers.
 */
#include "Manager/CQuestNavigator.h"

#include "GamePlugin/CDebugLog.h"
#include "Table/CTableManager.h"
#include "Table/Rows/TB_NAVIGATION_WARPMAP.h"

// Edges, the reverse index and the paths keep the addresses of these nodes, so m_Nodes must be a
// container that does not move its elements as it grows.
NaviNode& CQuestNavigator::NodeAt(const NaviLocation& location) {
    auto [it, added] = m_Nodes.try_emplace(location);
    if (added) it->second.location = location;
    return it->second;
}

const NaviNode* CQuestNavigator::FindNode(const NaviLocation& location) const {
    auto it = m_Nodes.find(location);
    return it == m_Nodes.end() ? nullptr : &it->second;
}

void CQuestNavigator::Build() {
    // The paths point into the nodes and edges, so they are emptied along with them. Routes handed
    // out earlier hold the same pointers and must not be used after a rebuild.
    m_CurrentPath.clear();
    m_BestPath.clear();
    m_Nodes.clear();
    m_Edges.clear();
    m_Incoming.clear();
    for (const TB_NAVIGATION_WARPMAP& row : CTableManager::GetTable<TB_NAVIGATION_WARPMAP>()) {
        const NaviLocation source{row.sourceDistrict, row.sourceMazeGroup, row.sourceMazeId, row.sourceSector};
        const NaviLocation target{row.targetDistrict, row.targetMazeGroup, row.targetMazeId, row.targetSector};
        NaviWarpEdge& edge = m_Edges[row.key];
        edge = NaviWarpEdge{row.key, &row, row.portalId, 1, &NodeAt(target)};
        NaviNode& from = NodeAt(source);
        from.edges.push_back(&edge);
        // Filed under the target, so that MeasureDistances can walk from a place to those that
        // warp into it.
        m_Incoming[edge.target].push_back(&from);
    }
}

// A breadth-first walk against the direction of the warps, starting at 0 from every node the
// destination matches. With warps A to B to C and destination C, it gives C 0, B 1 and A 2. A node
// without an entry cannot reach the destination.
void CQuestNavigator::MeasureDistances(const NaviLocation& destination) {
    m_Distance.clear();
    std::vector<const NaviNode*> frontier;
    for (const auto& [location, node] : m_Nodes)
        if (destination.Matches(location)) {
            m_Distance[&node] = 0;
            frontier.push_back(&node);
        }
    for (std::uint32_t steps = 1; !frontier.empty(); ++steps) {
        std::vector<const NaviNode*> next;
        for (const NaviNode* node : frontier) {
            auto incoming = m_Incoming.find(node);
            if (incoming == m_Incoming.end()) continue;
            // emplace refuses a node that already has a distance, which keeps the smaller, earlier
            // value and ends the walk on cycles.
            for (const NaviNode* source : incoming->second)
                if (m_Distance.emplace(source, steps).second) next.push_back(source);
        }
        frontier.swap(next);
    }
}

// m_CurrentPath holds the steps taken before `node`. A failed branch pops what it pushed; on
// success the path stays filled, and the caller clears it.
bool CQuestNavigator::Search(const NaviNode& node, const NaviLocation& destination, std::uint32_t cost,
                             std::uint32_t limit) {
    if (destination.Matches(node.location)) {
        m_BestPath = m_CurrentPath;
        // The final place is added with a null edge, so a route has one entry more than it has
        // warps; starting at the destination gives a single entry.
        m_BestPath.emplace_back(&node, nullptr);
        return true;
    }
    for (const NaviWarpEdge* edge : node.edges) {
        bool visited = false;
        for (const auto& step : m_CurrentPath)
            if (edge->target->location.Matches(step.first->location)) {
                visited = true;
                break;
            }
        if (visited) continue;
        auto left = m_Distance.find(edge->target);
        // The measured distance is the least that can remain, so nothing reachable within the
        // limit is lost. With limit 3, cost 1, an edge of 1 and 2 left, the total is 4 and the
        // edge is skipped.
        if (left == m_Distance.end() || cost + edge->cost + left->second > limit) continue;
        m_CurrentPath.emplace_back(&node, edge);
        if (Search(*edge->target, destination, cost + edge->cost, limit)) return true;
        m_CurrentPath.pop_back();
    }
    return false;
}

CQuestNavigator::Route CQuestNavigator::FindRoute(std::uint16_t startDistrict, std::uint16_t startMazeGroup,
                                                  std::uint32_t startMazeId, std::uint16_t startSector,
                                                  std::uint16_t destDistrict, std::uint16_t destMazeGroup,
                                                  std::uint32_t destMazeId, std::uint16_t destSector) {
    // Clearing m_BestPath here makes every failure, such as an unknown start or no connection,
    // return an empty route.
    m_CurrentPath.clear();
    m_BestPath.clear();

    NaviLocation start{startDistrict, startMazeGroup, startMazeId, startSector};
    // Places with a maze group are looked up with district 0, so the caller's district has no
    // effect on them.
    if (start.mazeGroup != 0) start.district = 0;
    const NaviNode* startNode = FindNode(start);
    if (!startNode)
        CDebugLog::ShowLog(2, "QuestNavi>> Not exist start point (District:%d / MazeGroup:%d / MazeID:%d / Sector:%d)",
                           startDistrict, startMazeGroup, static_cast<int>(startMazeId), startSector);

    NaviLocation dest{destDistrict, destMazeGroup, destMazeId, destSector};
    if (dest.mazeGroup != 0) {
        dest.district = 0;
        // A destination in the start's own maze group with no maze id means the same maze: from
        // group 7, maze 3, a destination of group 7, maze 0 becomes maze 3.
        if (dest.mazeId == 0 && start.mazeGroup == dest.mazeGroup) dest.mazeId = start.mazeId;
    }
    const NaviNode* destNode = nullptr;
    if (dest.district != 0) {
        destNode = FindNode(dest);
        if (!destNode)
            CDebugLog::ShowLog(2, "QuestNavi>> Not exist dest point (District:%d / MazeGroup:%d / MazeID:%d / Sector:%d)",
                               destDistrict, destMazeGroup, static_cast<int>(destMazeId), destSector);
    } else if (dest.mazeGroup == 0 || dest.mazeId == 0 || dest.sector == 0) {
        // A zero maze id or sector matches anything here, but the maze group must be equal. The
        // node found only proves that such a place exists; the search itself tests against `dest`
        // and may end at another match.
        for (const auto& [location, node] : m_Nodes) {
            if (location.mazeGroup == dest.mazeGroup && (dest.mazeId == 0 || location.mazeId == dest.mazeId) &&
                (dest.sector == 0 || location.sector == dest.sector)) {
                destNode = &node;
                break;
            }
        }
        if (!destNode)
            CDebugLog::ShowLog(2,
                               "QuestNavi>> Not exist dest point(3) (District:%d / MazeGroup:%d / MazeID:%d / Sector:%d)",
                               destDistrict, destMazeGroup, static_cast<int>(destMazeId), destSector);
    } else {
        destNode = FindNode(dest);
        if (!destNode)
            CDebugLog::ShowLog(2,
                               "QuestNavi>> Not exist dest point(2) (District:%d / MazeGroup:%d / MazeID:%d / Sector:%d)",
                               destDistrict, destMazeGroup, static_cast<int>(destMazeId), destSector);
    }

    // Every warp costs 1, so the first route the depth-first search in table
    // order meets among the shortest is the one it keeps. The limit grows
    // from the fewest warps there are (without the rule against going back)
    // until a route fits; a route never holds more warps than there are
    // places.
    if (startNode && destNode) {
        MeasureDistances(dest);
        auto least = m_Distance.find(startNode);
        if (least != m_Distance.end()) {
            // With 5 places and a least distance of 2, limits 2, 3 and 4 are tried in turn. A
            // limit can fail although the distance fits, because Search refuses places already on
            // its path.
            for (std::uint32_t limit = least->second; limit < m_Nodes.size(); ++limit) {
                m_CurrentPath.clear();
                if (Search(*startNode, dest, 0, limit)) break;
            }
        }
        m_CurrentPath.clear();
        m_Distance.clear();
    }
    return m_BestPath;
}

std::vector<QuestRouteStep> CQuestNavigator::FindRoute(const QuestPlace& start, const QuestPlace& destination) {
    const Route route = FindRoute(start.district, start.mazeGroup, start.mazeId, start.sector, destination.district,
                                  destination.mazeGroup, destination.mazeId, destination.sector);
    std::vector<QuestRouteStep> steps;
    steps.reserve(route.size());
    for (const auto& [node, edge] : route) {
        QuestRouteStep step;
        step.place = node->location;
        // The last entry has no edge, so its step carries only the place and no portal data.
        if (edge && edge->row) {
            step.hasLink = true;
            step.portalKind = edge->row->portalKind;
            step.portalId = edge->row->portalId;
        }
        steps.push_back(step);
    }
    return steps;
}
