#pragma once
// The mouse picking test of the game scenes: a left press picks the object
// under the mouse once until the next release; a release of any button picks
// too. A pick reaches the current game scene. Clicks on the user interface
// (UI cursor shown and the mouse over the panel's movie) are left alone.
#include "Engine/VCallback.h"

class VTypedObject;

class VObjectPickingTestListener_cl : public IVisCallbackHandler_cl {
public:
    static constexpr float kPickRange = 10000.0f;
    // The trace-line settings a pick traces with.
    static constexpr unsigned kTraceLineSettings = 128;

    // Registers on the engine's picking switches and the mouse buttons.
    VObjectPickingTestListener_cl();
    ~VObjectPickingTestListener_cl() override;
    void OnHandleCallback(IVisCallbackDataObject_cl* data) override;

    bool PickUnderMouse();
    bool PickAt(float x, float y, float range);
    // The picked object, forgotten by this call.
    VTypedObject* TakePickedObject();

    bool IsEnabled() const { return m_bEnabled; }
    void SetEnabled(bool enabled) { m_bEnabled = enabled; }
    int GetLastButtonCode() const { return m_iLastButtonCode; }

private:
    bool m_bEnabled = true;
    int m_iLastButtonCode = -1;
    VTypedObject* m_pPickedObject = nullptr;
    bool m_bButtonDownSeen = false;
};
