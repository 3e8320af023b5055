// The trace direction through a screen point. Without a renderer the view
// has a 90 degree horizontal field of view over the video area (its centre
// when the video is not initialised), seen through the main render
// context's camera: along its look axis, its left axis to the screen's left
// and its up axis up (the engine camera places it; until then it looks
// along +Y with +Z up).
#include <deque>
#include <cmath>

#include "Engine/VisCollisionToolkit.h"
#include "Engine/VisGame.h"
#include "Engine/VisMeshBuffer.h"
#include "Engine/Vision.h"
#include "Engine/hkvMath.h"

hkvVec3 VisGame_cl::GetTraceDirFromScreenPos(float x, float y, float length) {
    const float halfWidth = static_cast<float>(Vision::Video::GetXRes()) * 0.5f;
    const float halfHeight = static_cast<float>(Vision::Video::GetYRes()) * 0.5f;
    const float scale = halfWidth > 0.0f ? halfWidth : 1.0f;
    const float right = halfWidth > 0.0f ? (x - halfWidth) / scale : 0.0f;
    const float up = halfHeight > 0.0f ? (halfHeight - y) / scale : 0.0f;
    const VisRenderContext_cl* view = VisRenderContext_cl::GetMainRenderContext();
    const hkvVec3 ray = view->GetCameraLook() - view->GetCameraLeft() * right + view->GetCameraUp() * up;
    const float norm = ray.getLength();
    if (!(norm > 0.0f) || !std::isfinite(norm)) return hkvVec3(0.0f, length, 0.0f);
    return ray * (length / norm);
}

namespace Vision {
VisCollisionToolkit_cl& GetCollisionToolkit() {
    static VisCollisionToolkit_cl toolkit;
    return toolkit;
}
}  // namespace Vision

namespace {
constexpr std::size_t kDebugLineRing = 64;
std::deque<VisGame_cl::DebugLine>& DebugLines() {
    static std::deque<VisGame_cl::DebugLine> lines;
    return lines;
}
}  // namespace

void VisGame_cl::DrawDebugLine(const hkvVec3& from, const hkvVec3& to, std::uint32_t colour, float width) {
    auto& lines = DebugLines();
    if (lines.size() >= kDebugLineRing) lines.pop_front();
    lines.push_back({{from.x, from.y, from.z}, {to.x, to.y, to.z}, colour, width});
}

std::vector<VisGame_cl::DebugLine> VisGame_cl::GetDebugLines() { return {DebugLines().begin(), DebugLines().end()}; }

void VisGame_cl::ClearDebugLines() { DebugLines().clear(); }
