/*
 * Evaluates a path as a chain of cubic Bezier pieces, one for each pair of neighbouring nodes.
 */
#include "Engine/VisPath.h"

#include <algorithm>
#include <cmath>

hkvVec3 VisPath_cl::EvalPointSmooth(float t) const {
    if (m_nodes.empty()) return {};
    // Written as a negated comparison so that a NaN also ends here and never reaches the cast to
    // an index.
    if (m_nodes.size() == 1 || !(t > 0.0f)) return m_nodes.front().GetPosition();
    if (t >= 1.0f) return m_nodes.back().GetPosition();
    const float segments = static_cast<float>(m_nodes.size() - 1);
    const float at = t * segments;
    // Four nodes and t = 0.5 give at = 1.5, so index 1 and u = 0.5. The min keeps index + 1 inside
    // the vector should rounding lift the product to the segment count.
    const std::size_t index = std::min(static_cast<std::size_t>(at), m_nodes.size() - 2);
    float u = at - static_cast<float>(index);
    u = u * u * (3.0f - 2.0f * u);  // eased within the segment
    const VisPathNode_cl& a = m_nodes[index];
    const VisPathNode_cl& b = m_nodes[index + 1];
    const hkvVec3 p0 = a.GetPosition();
    const hkvVec3 p1 = a.GetPosition() + a.GetControlVertexOut();
    const hkvVec3 p2 = b.GetPosition() + b.GetControlVertexIn();
    const hkvVec3 p3 = b.GetPosition();
    const float v = 1.0f - u;
    return p0 * (v * v * v) + p1 * (3.0f * v * v * u) + p2 * (3.0f * v * u * u) + p3 * (u * u * u);
}
