// The trace direction through a screen point: the inverse of the main
// render context's projection (VisRenderContext_cl::Project2D), through the
// same focal lengths over the same size in pixels and along the camera's
// look, left and up axes (the engine camera places them; until then the
// camera looks along +Y with +Z up), so a point on the ray projects back
// onto the screen point it came from. Before a video mode is set the ray
// runs along the look axis.
#include <deque>
#include <cmath>

#include "Engine/VisCollisionToolkit.h"
#include "Engine/VisGame.h"
#include "Engine/VisMeshBuffer.h"
#include "Engine/Vision.h"
#include "Engine/hkvMath.h"

hkvVec3 VisGame_cl::GetTraceDirFromScreenPos(float x, float y, float length) {
    const VisRenderContext_cl* view = VisRenderContext_cl::GetMainRenderContext();
    int width = 0, height = 0;
    // Without a video area there is no screen point: the ray runs along the
    // look axis. So it does without a size or a usable focal length.
    if (Vision::Video::GetXRes() > 0 && Vision::Video::GetYRes() > 0) view->GetSize(width, height);
    float focalX = 0.0f, focalY = 0.0f;
    view->GetFocalLengths(focalX, focalY);
    const float left = width > 0 && focalX > 0.0f ? (static_cast<float>(width) * 0.5f - x) / focalX : 0.0f;
    const float up = height > 0 && focalY > 0.0f ? (static_cast<float>(height) * 0.5f - y) / focalY : 0.0f;
    const hkvVec3 ray = view->GetCameraLook() + view->GetCameraLeft() * left + view->GetCameraUp() * up;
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
