/*
 * Keeps the field of view of one shared main context.
 */
#include "Engine/VisRenderContext.h"

VisRenderContext_cl* VisRenderContext_cl::GetMainRenderContext() {
    static VisRenderContext_cl context;
    return &context;
}

void VisRenderContext_cl::SetFOV(float fovX, float fovY) {
    m_fFovX = fovX;
    m_fFovY = fovY;
    // Counts calls, not differences: setting the same values again also counts.
    ++m_iFovChanges;
}

void VisRenderContext_cl::GetFOV(float& fovX, float& fovY) const {
    fovX = m_fFovX;
    fovY = m_fFovY;
}

void VisRenderContext_cl::Reset() { *this = VisRenderContext_cl(); }
