// The room board's furniture preview: one furniture object rendered by a
// preview component into the bitmap "myroomboard_preview" of window 81,
// turned by dragging with the left button, tilted with the right one and
// moved nearer or farther with the wheel while the mouse is over it.
#include <string>

#include "Engine/VInputCallbacks.h"
#include "Engine/VInputManager.h"
#include "Engine/VisMeshBuffer.h"
#include "GameObject/Objects/CBatchObject.h"
#include "Table/CTableManager.h"
#include "Table/Rows/TB_ITEM.h"
#include "Table/Rows/TB_MYROOM_FURNITURE.h"
#include "UI/Dialog/Room/MyRoomNoticeDialog_cl.h"
#include "UI/Framework/EngineInputCallbacks.h"
#include "UI/Framework/MoverPreviewComponent.h"
#include "UI/Framework/UICallback.h"
#include "UI/Framework/UIManager.h"
#include "UI/Framework/UIPanelLookup.h"
#include "UI/InGame/InGamePanel_cl.h"

namespace MyRoomBoardPreview {

// Shows one furniture object through a preview component that draws into a named bitmap of the
// window's movie, and steers it with the mouse. OpenPreview makes the component and an empty
// object, and ShowFurniturePreview then loads a model into that object and attaches it. Mouse
// callbacks set the drag flags and the start position, and Update turns them into rotation and
// camera moves once per frame. The component is handed a raw pointer to the object, so the
// teardown here detaches it before the object is deleted. The shown item's id outlives
// ReleasePreview, which lets RestorePreview bring the same furniture back.
const hkvVec3 kAway(-10000.0f, -10000.0f, -10000.0f);
constexpr int kObjectMode = 3;
constexpr float kHeightFit = 1.5f;
constexpr float kFovNarrowing = 20.0f;
constexpr int kTurnButton = 0, kTiltButton = 1;
constexpr int kFirstHeldButton = 1, kLastHeldButton = 4;

}  // namespace MyRoomBoardPreview

MyRoomNoticeDialog_cl::MyRoomNoticeDialog_cl() = default;

// Uses the same callback mask and the same m_bMouseRegistered flag as Create and Destroy, so a
// window that is deleted without Destroy is deregistered as well.
MyRoomNoticeDialog_cl::~MyRoomNoticeDialog_cl() {
    EngineInputCallbacks::Deregister(this, EngineInputCallbacks::kMouseButtons | EngineInputCallbacks::kMouseWheel, m_bMouseRegistered);
}

void MyRoomNoticeDialog_cl::Create() {
    InGameWindow_cl::Create();
    EngineInputCallbacks::Register(this, EngineInputCallbacks::kMouseButtons | EngineInputCallbacks::kMouseWheel, m_bMouseRegistered);
}

void MyRoomNoticeDialog_cl::Destroy() {
    EngineInputCallbacks::Deregister(this, EngineInputCallbacks::kMouseButtons | EngineInputCallbacks::kMouseWheel, m_bMouseRegistered);
    ResetPreview();
    InGameWindow_cl::Destroy();
}

void MyRoomNoticeDialog_cl::RegisterPreviewBitmap() {
    if (VSmartPtr<VScaleformValue> root = GetInGamePanelValue())
        root->Invoke("RegisterBitmapResToDialog", {static_cast<double>(kWindowIndex), kPreviewBitmap,
                                                   static_cast<double>(kPreviewWidth),
                                                   static_cast<double>(kPreviewHeight)});
}

void MyRoomNoticeDialog_cl::OpenPreview() {
    namespace P = MyRoomBoardPreview;
    // The old component goes before the old furniture object, because it may still hold the raw
    // pointer given to it by SetPreviewObject.
    m_pPreview.reset();
    InGamePanel_cl* panel = GetInGamePanel();
    // The engine's view: the main render context stands for its first
    // renderer node here.
    float fovX = 0.0f, fovY = 0.0f;
    if (VisRenderContext_cl* context = VisRenderContext_cl::GetMainRenderContext()) context->GetFOV(fovX, fovY);
    m_pPreview = std::make_unique<MoverPreviewComponent>(nullptr, 0);
    // The horizontal angle is narrowed by 20 and the vertical one passed unchanged: a main view of
    // 90 by 60 gives the preview 70 by 60.
    m_pPreview->Init(panel ? panel->GetMovieInstance() : nullptr, kPreviewBitmap, kPreviewWidth, kPreviewHeight,
                     fovX - P::kFovNarrowing, fovY, false);
    m_pFurniture.reset();
    m_pFurniture = std::make_unique<CBatchObject>();
}

void MyRoomNoticeDialog_cl::ShowFurniturePreview(bool show, std::int32_t itemId) {
    namespace P = MyRoomBoardPreview;
    if (!m_pPreview || !m_pFurniture) return;
    if (!show) {
        // An id above 0 doubles as the mark that something is shown, so a second hide call does
        // nothing.
        if (m_nPreviewItemId <= 0) return;
        m_pPreview->SetPreviewMover(nullptr, nullptr, -1.0f);
        m_pFurniture->SetWaterDepthTexture(true);
        m_pFurniture->SetVisible(false);
        m_pFurniture->Release();
        m_nPreviewItemId = 0;
        return;
    }
    const TB_ITEM* item = itemId > 0 ? CTableManager::FindItem(static_cast<std::uint32_t>(itemId)) : nullptr;
    const TB_MYROOM_FURNITURE* row = item ? CTableManager::FindMyroomFurniture(item->furnitureId) : nullptr;
    // An id of 0 or below, an unknown item or an item without a furniture row leaves the present
    // preview and its id as they are. RestorePreview can therefore pass a kept id of 0.
    if (!row) return;
    // The component lets go of its object before the model is released and replaced, since the
    // same CBatchObject is reused for each item.
    m_pPreview->SetPreviewMover(nullptr, nullptr, -1.0f);
    m_pFurniture->Release();
    m_pFurniture->Load(static_cast<int>(row->modelKind), UIManager::WideToString(row->modelName.c_str()).c_str());
    m_pFurniture->SetPosition(P::kAway);
    m_pFurniture->SetVisible(true);
    m_pFurniture->SetWaterDepthTexture(false);
    m_pPreview->SetPreviewMover(nullptr, nullptr, -1.0f);
    m_pPreview->SetPreviewObject(m_pFurniture.get(), P::kObjectMode);
    // Must follow Load, as the height is that of the new model: a height of 100 is fitted as 150.
    m_pPreview->FitCamera(P::kHeightFit * m_pFurniture->GetHeight(), P::kObjectMode, row, -1.0f);
    m_pPreview->BeginLightGrid();
    m_nPreviewItemId = itemId;
}

// Leaves m_nPreviewItemId alone, unlike ResetPreview. Both pointers may be empty, so repeated
// calls do no harm.
void MyRoomNoticeDialog_cl::ReleasePreview() {
    if (m_pPreview) {
        m_pPreview->EndLightGrid();
        m_pPreview->SetPreviewMover(nullptr, nullptr, -1.0f);
        m_pPreview->SetPreviewObject(nullptr, 0);
        m_pPreview.reset();
    }
    if (m_pFurniture) {
        m_pFurniture->SetVisible(false);
        m_pFurniture.reset();
    }
}

void MyRoomNoticeDialog_cl::RestorePreview() {
    OpenPreview();
    // OpenPreview has just made an empty object, so the model has to be loaded again even though
    // the id has not changed.
    if (m_nTab == 0) ShowFurniturePreview(true, m_nPreviewItemId);
}

void MyRoomNoticeDialog_cl::ResetPreview() {
    ReleasePreview();
    m_nPreviewItemId = 0;
    m_bTurnDrag = m_bTiltDrag = false;
}

void MyRoomNoticeDialog_cl::OnHandleCallback(IVisCallbackDataObject_cl* data) {
    namespace P = MyRoomBoardPreview;
    if (!IsOpen() || !data) return;
    // Releases are taken wherever the mouse is; a drag that began over the preview would otherwise
    // go on after the button was let go outside it.
    if (data->m_pSender == &VInputCallbacks::OnMouseButtonUp) {
        const int button = static_cast<const VInputMouseButtonDataObject*>(data)->m_iButton;
        if (button == P::kTurnButton) m_bTurnDrag = false;
        if (button == P::kTiltButton) m_bTiltDrag = false;
    } else if (data->m_pSender == &VInputCallbacks::OnMouseButtonDown && m_bMouseOverPreview) {
        const int button = static_cast<const VInputMouseButtonDataObject*>(data)->m_iButton;
        if (button == P::kTurnButton) m_bTurnDrag = true;
        if (button == P::kTiltButton) m_bTiltDrag = true;
        // Start point for the first step in Update. Without it the first frame of a drag would
        // measure from where the previous drag ended.
        m_fLastMouseX = VInputManagerPC::GetMouse().GetX();
        m_fLastMouseY = VInputManagerPC::GetMouse().GetY();
    } else if (data->m_pSender == &VInputCallbacks::OnMouseWheel && m_bMouseOverPreview && m_pPreview) {
        // The second argument carries the distance change, the first the tilt used in Update. A
        // wheel delta of 10 gives 1.0.
        m_pPreview->MoveCamera(0.0f, static_cast<const VInputMouseWheelDataObject*>(data)->m_fDelta * kPreviewWheelFactor);
    }
}

void MyRoomNoticeDialog_cl::Update(float seconds) {
    InGameWindow_cl::Update(seconds);
    if (!m_pPreview) return;
    const VMousePC& mouse = VInputManagerPC::GetMouse();
    if (m_bTurnDrag) {
        const float step = MoverPreviewComponent::ClampDragStep(mouse.GetX() - m_fLastMouseX, kPreviewDragStep);
        // Set to the mouse's real position, not advanced by the limited step, so movement beyond
        // the limit is not made up in later frames. Turning reads X and tilting reads Y, so both
        // drags can run together.
        m_fLastMouseX = mouse.GetX();
        m_pPreview->Rotate(step);
    }
    if (m_bTiltDrag) {
        const float step = MoverPreviewComponent::ClampDragStep(mouse.GetY() - m_fLastMouseY, kPreviewDragStep);
        m_fLastMouseY = mouse.GetY();
        m_pPreview->MoveCamera(step, 0.0f);
    }
    m_pPreview->Update(seconds);
}

ScaleformListenerResult_t* MyRoomNoticeDialog_cl::onClickMyroomBoardPostItem(VOnExternalInterfaceCall* call) {
    ShowFurniturePreview(true, UIArgInt(call, 0));
    return nullptr;
}

ScaleformListenerResult_t* MyRoomNoticeDialog_cl::onChangeMyroomBoardPreview(VOnExternalInterfaceCall* call) {
    namespace P = MyRoomBoardPreview;
    if (!m_pPreview || !m_pPreview->GetPreviewObject()) return nullptr;
    int button = 0;
    if (!UIArgInRange(call, 0, P::kFirstHeldButton, P::kLastHeldButton, button)) return nullptr;
    // The movie counts its buttons from 1 to 4 and the component its states from 0, so button 1
    // sets state 0 and button 4 state 3. Other numbers were turned away above.
    m_pPreview->SetControlState(button - P::kFirstHeldButton, UIArgBool(call, 1));
    return nullptr;
}

ScaleformListenerResult_t* MyRoomNoticeDialog_cl::onOverMyroomBoardPreviewArea(VOnExternalInterfaceCall* call) {
    if (m_pPreview) m_bMouseOverPreview = UIArgBool(call, 0);
    return nullptr;
}
