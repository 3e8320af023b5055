/*
 * Runs an off-screen preview scene that exists only between Open and Close. Mouse presses set drag
 * flags and an anchor point, and Frame turns the movement since that anchor into rotation or
 * camera height. Frame then updates the component and places the current prefab entry relative to
 * the model. While the stage is down, input and frames do nothing.
 */
#include "UI/Dialog/Shop/ItemPreviewStage.h"

#include <algorithm>

#include "Engine/VPrefab.h"
#include "UI/Framework/MoverPreviewComponent.h"

// Defined here because the unique_ptr member needs the complete MoverPreviewComponent type, which
// the header only forward declares.
ItemPreviewStage::ItemPreviewStage() = default;
ItemPreviewStage::~ItemPreviewStage() { Close(); }

bool ItemPreviewStage::Open(VScaleformMovieInstance* movie, int screenWidth, int screenHeight) {
    if (m_pComponent) return false;
    // Held locally until setup succeeds, so a failed Open leaves the stage down and can be tried
    // again.
    auto component = std::make_unique<MoverPreviewComponent>(nullptr, 0);
    float fovX = 0.0f, fovY = 0.0f;
    MoverPreviewComponent::GetMainFieldOfView(fovX, fovY);
    if (!component->InitWithTargetSize(movie, kBitmapName, kBitmapWidth, kBitmapHeight, screenWidth, screenHeight, fovX,
                                       fovY, true))
        return false;
    component->SpawnPrefab(kStagePrefab, FarAway());
    component->SpawnPrefab(kBackdropPrefab, FarAway());
    // Entry 0 is the current one, and Frame moves only the current entry.
    component->SelectEntry(0);
    m_pComponent = std::move(component);
    return true;
}

void ItemPreviewStage::Close() {
    // Cleared before the early return, so no drag survives into a later Open.
    m_bDragTurn = m_bDragHeight = false;
    if (!m_pComponent) return;
    m_pComponent->EndLightGrid();
    m_pComponent->SetPreviewMover(nullptr, nullptr, -1.0f);
    m_pComponent.reset();
}

bool ItemPreviewStage::OnMouseDown(int button, bool overStage, float x, float y) {
    if (!m_pComponent || !overStage) return false;
    if (button == kLeftButton) m_bDragTurn = true;
    if (button == kRightButton) m_bDragHeight = true;
    if (!m_bDragTurn && !m_bDragHeight) return false;
    // Anchors the drag at the press point; otherwise the first Frame would measure from an old
    // position.
    m_fLastX = x;
    m_fLastY = y;
    return true;
}

bool ItemPreviewStage::OnMouseUp(int button) {
    if (button == kLeftButton) m_bDragTurn = false;
    if (button == kRightButton) m_bDragHeight = false;
    // Also true when no drag was running.
    return !m_bDragTurn && !m_bDragHeight;
}

void ItemPreviewStage::OnWheel(float delta, bool overStage) {
    if (m_pComponent && overStage) m_pComponent->MoveCamera(0.0f, delta * kWheelFactor);
}

void ItemPreviewStage::Frame(float seconds, float mouseX, float mouseY, const hkvVec3* model) {
    if (!m_pComponent) return;
    if (m_bDragTurn) {
        // The anchor takes the full mouse position, so movement beyond the limit is dropped: a
        // 50-unit jump turns by 18 and the other 32 are lost.
        const float dx = std::clamp(mouseX - m_fLastX, -kDragStep, kDragStep);
        m_fLastX = mouseX;
        if (dx != 0.0f) m_pComponent->Rotate(dx);
    }
    if (m_bDragHeight) {
        const float dy = std::clamp(mouseY - m_fLastY, -kDragStep, kDragStep);
        m_fLastY = mouseY;
        if (dy != 0.0f) m_pComponent->MoveCamera(dy, 0.0f);
    }
    m_pComponent->Update(seconds);
    if (model) {
        hkvVec3 at = *model;
        // Raises a copy, leaving the caller's vector alone: a model at y -10000 puts the entry at
        // -9500.
        at.y += kEntryRise;
        if (MoverPreviewComponent::Entry* entry = m_pComponent->GetCurrentEntry()) entry->m_vInstancePos = at;
    }
}
