#pragma once
// An engine path: nodes with a position and two control vectors (in and
// out, relative to the node). Between two nodes the path is the cubic curve
// through node, node + out, next + in, next.
#include <vector>

#include "Engine/hkvMath.h"

class VisPathNode_cl {
public:
    VisPathNode_cl() = default;
    VisPathNode_cl(const hkvVec3& position, const hkvVec3& controlIn, const hkvVec3& controlOut)
        : m_vPosition(position), m_vControlIn(controlIn), m_vControlOut(controlOut) {}
    const hkvVec3& GetPosition() const { return m_vPosition; }
    const hkvVec3& GetControlVertexIn() const { return m_vControlIn; }
    const hkvVec3& GetControlVertexOut() const { return m_vControlOut; }

private:
    hkvVec3 m_vPosition;
    hkvVec3 m_vControlIn;
    hkvVec3 m_vControlOut;
};

class VisPath_cl {
public:
    void AddPathNode(const VisPathNode_cl& node) { m_nodes.push_back(node); }
    void RemoveAllPathNodes() { m_nodes.clear(); }
    int GetPathNodeCount() const { return static_cast<int>(m_nodes.size()); }
    const VisPathNode_cl& GetPathNode(int index) const { return m_nodes[static_cast<std::size_t>(index)]; }

    // The point at `t` (0 the first node, 1 the last), the segments taking
    // equal shares of t and each eased in and out, so the motion starts and
    // ends slowly. No node gives the origin, one node that node.
    hkvVec3 EvalPointSmooth(float t) const;

private:
    std::vector<VisPathNode_cl> m_nodes;
};
