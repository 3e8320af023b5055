/*
 * Keeps the camera's placement and passes each Set on to the main render context, so both share
 * one view. Set also records the placement in a fixed ring and, while a journal file is open, as a
 * line of text. Vision::Camera hands out the one shared instance.
 */
#include "Engine/VisCamera.h"

#include <cstdio>

#include "Engine/IVTimer.h"
#include "Engine/VisMeshBuffer.h"
#include "Engine/Vision.h"

namespace {
// The journal file outlives Reset: it belongs to the run, not the camera state.
std::FILE* g_pJournalFile = nullptr;
std::size_t g_iJournalFileLines = 0;
}  // namespace

void VisCamera_cl::Set(const hkvMat3& rotation, const hkvVec3& position) {
    m_rotation = rotation;
    m_position = position;
    // The main render context sees through this camera: what is projected
    // onto the screen follows it.
    VisRenderContext_cl* context = VisRenderContext_cl::GetMainRenderContext();
    context->SetCameraPosition(position);
    context->SetCameraRotation(rotation);
    // m_setCount keeps growing and its remainder picks the slot, so a full ring overwrites its
    // oldest record.
    m_ring[m_setCount % kJournalSize] = SetRecord{rotation, position};
    ++m_setCount;
    if (g_pJournalFile && g_iJournalFileLines < kJournalFileLines) {
        const IVTimer* timer = Vision::GetTimer();
        const hkvVec3 look = rotation.getColumn(0);
        std::fprintf(g_pJournalFile, "%.4f %.3f %.3f %.3f %.4f %.4f %.4f\n", timer ? timer->GetTime() : 0.0f,
                     position.x, position.y, position.z, look.x, look.y, look.z);
        ++g_iJournalFileLines;
    }
}

bool VisCamera_cl::SetJournalFile(const char* path) {
    if (g_pJournalFile) std::fclose(g_pJournalFile);
    g_pJournalFile = nullptr;
    // Each new file gets the full line allowance.
    g_iJournalFileLines = 0;
    if (!path || !*path) return true;
    g_pJournalFile = std::fopen(path, "w");
    return g_pJournalFile != nullptr;
}

void VisCamera_cl::AttachToEntity(VisObject3D_cl* entity, const hkvVec3& offset) {
    m_pAttached = entity;
    m_offset = offset;
}

std::vector<VisCamera_cl::SetRecord> VisCamera_cl::GetJournal() const {
    std::vector<SetRecord> out;
    const std::size_t count = m_setCount < kJournalSize ? m_setCount : kJournalSize;
    // After 70 calls this runs from 6 to 69, reading slots 6 to 63 and then 0 to 5.
    for (std::size_t i = m_setCount - count; i < m_setCount; ++i) out.push_back(m_ring[i % kJournalSize]);
    return out;
}

// Assigning a fresh camera also drops the attached entity and its offset.
void VisCamera_cl::Reset() {
    *this = VisCamera_cl();
    VisRenderContext_cl::GetMainRenderContext()->ResetCamera();
}

namespace Vision {
VisCamera_cl& Camera() {
    static VisCamera_cl camera;
    return camera;
}
}  // namespace Vision
