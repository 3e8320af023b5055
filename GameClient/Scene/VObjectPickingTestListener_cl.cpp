/*
 * Turns mouse button events into object picks for the game world. The constructor registers the
 * listener for four callbacks; OnHandleCallback then sorts out the picking switches and passes a
 * button event on to PickUnderMouse, which reads the mouse and lets PickAt trace a ray from the
 * camera. The hit waits in m_pPickedObject until TakePickedObject clears it, and
 * WorldPort().OnPick receives it within the same event.
 */
#include "Scene/VObjectPickingTestListener_cl.h"

#include "Camera/CLogicCamera_cl.h"
#include "Combat/InterActionManager.h"
#include "Engine/VInputCallbacks.h"
#include "Engine/VInputManager.h"
#include "Engine/VisCollisionToolkit.h"
#include "Engine/VisGame.h"
#include "Engine/Vision.h"
#include "Engine/hkvMath.h"
#include "System/AreaPorts.h"
#include "System/CKeyboardBuffer.h"
#include "UI/InGame/InGamePanel_cl.h"
#include "UI/Framework/UIManager.h"

namespace {

constexpr int kPickingTestLeftButton = 100;

VCallback* const kCallbacks[] = {&Vision::Callbacks().OnDisableObjectPicking,
                                 &Vision::Callbacks().OnEnableObjectPicking, &VInputCallbacks::OnMouseButtonDown,
                                 &VInputCallbacks::OnMouseButtonUp};

// The click belongs to the user interface.
bool IsOverUserInterface() {
    // With no current panel, or one of another type, the cast gives null and the click counts as
    // one on the world.
    auto* panel = dynamic_cast<InGamePanel_cl*>(UIManager::GetCurrentPanel());
    return panel && panel->IsUIMode() && panel->IsMouseOver();
}

// Restores the trace-line settings, also on an early return.
class TraceSettingsScope {
public:
    explicit TraceSettingsScope(unsigned settings)
        : m_saved(Vision::GetCollisionToolkit().GetTraceLineSettings()) {
        Vision::GetCollisionToolkit().SetTraceLineSettings(settings);
    }
    ~TraceSettingsScope() { Vision::GetCollisionToolkit().SetTraceLineSettings(m_saved); }

private:
    unsigned m_saved;
};

}  // namespace

VObjectPickingTestListener_cl::VObjectPickingTestListener_cl() {
    for (VCallback* callback : kCallbacks) callback->RegisterCallback(this);
}

VObjectPickingTestListener_cl::~VObjectPickingTestListener_cl() {
    for (VCallback* callback : kCallbacks) callback->DeregisterCallback(this);
}

bool VObjectPickingTestListener_cl::PickUnderMouse() {
    const VMousePC& mouse = VInputManagerPC::GetMouse();
    return PickAt(mouse.GetControlValue(CT_MOUSE_ABS_X), mouse.GetControlValue(CT_MOUSE_ABS_Y), kPickRange);
}

bool VObjectPickingTestListener_cl::PickAt(float x, float y, float range) {
    // Cleared first, so that a missing camera or a miss leaves no earlier object behind.
    m_pPickedObject = nullptr;
    CLogicCamera_cl* camera = g_spMainCamera.GetPtr();
    if (!camera) return false;
    // Where the camera's modifiers put the view (what the engine camera
    // shows), so that the ray runs through the screen point.
    const hkvVec3 start = camera->m_vPosition;
    const hkvVec3 end = start + VisGame_cl::GetTraceDirFromScreenPos(x, y, range);
    // Named so that it lives until the function returns; the settings have to hold during the
    // trace.
    TraceSettingsScope settings(kTraceLineSettings);
    float distance = -1.0f;
    m_pPickedObject = InterActionManager::GetInstance().TraceObject(start, end, distance);
    return m_pPickedObject != nullptr;
}

VTypedObject* VObjectPickingTestListener_cl::TakePickedObject() {
    VTypedObject* object = m_pPickedObject;
    m_pPickedObject = nullptr;
    return object;
}

void VObjectPickingTestListener_cl::OnHandleCallback(IVisCallbackDataObject_cl* data) {
    if (!data) return;
    // The two switches are handled before the m_bEnabled test, as the enable callback could not
    // turn picking on again otherwise.
    if (data->m_pSender == &Vision::Callbacks().OnDisableObjectPicking) {
        m_bEnabled = false;
        return;
    }
    if (data->m_pSender == &Vision::Callbacks().OnEnableObjectPicking) {
        m_bEnabled = true;
        return;
    }
    if (!m_bEnabled) return;
    const auto* click = dynamic_cast<VInputMouseButtonDataObject*>(data);
    if (!click || IsOverUserInterface()) return;
    const int code = CKeyboardBuffer::MouseButtonCode(click->m_iButton);
    const bool press = data->m_pSender == &VInputCallbacks::OnMouseButtonDown;
    if (!press) {
        m_iLastButtonCode = PickUnderMouse() ? code : -1;
        m_bButtonDownSeen = false;
    } else {
        // A press of any button sets the flag, so with the right button held a left press picks
        // nothing until a release has been handled.
        if (m_bButtonDownSeen) return;
        // Other buttons fail the first test and cost no trace.
        m_iLastButtonCode = code == kPickingTestLeftButton && PickUnderMouse() ? code : -1;
        m_bButtonDownSeen = true;
    }
    if (VTypedObject* picked = TakePickedObject()) WorldPort().OnPick(picked, press);
}
