#include "Engine/VisCamera.h"

void VisCamera_cl::Set(const hkvMat3& rotation, const hkvVec3& position) {
    m_rotation = rotation;
    m_position = position;
    m_ring[m_setCount % kJournalSize] = SetRecord{rotation, position};
    ++m_setCount;
}

void VisCamera_cl::AttachToEntity(VisObject3D_cl* entity, const hkvVec3& offset) {
    m_pAttached = entity;
    m_offset = offset;
}

std::vector<VisCamera_cl::SetRecord> VisCamera_cl::GetJournal() const {
    std::vector<SetRecord> out;
    const std::size_t count = m_setCount < kJournalSize ? m_setCount : kJournalSize;
    for (std::size_t i = m_setCount - count; i < m_setCount; ++i) out.push_back(m_ring[i % kJournalSize]);
    return out;
}

void VisCamera_cl::Reset() { *this = VisCamera_cl(); }

namespace Vision {
VisCamera_cl& Camera() {
    static VisCamera_cl camera;
    return camera;
}
}  // namespace Vision
