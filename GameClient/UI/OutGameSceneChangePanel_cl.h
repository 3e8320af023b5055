#pragma once
// The out-game scene change panel: plays the transition between out-game
// panels. Its movie reports the end of each phase ("onFinishedStartEffect",
// "onFinishedEndEffect"); the two flags record it.
#include "UI/QuillmarchPanelBase_cl.h"

class OutGameSceneChangePanel_cl : public QuillmarchPanelBase_cl {
public:
    static constexpr const char* kClassName = "OutGameSceneChangePanel_cl";
    static constexpr const char* kValueName = "OutGameSceneChangePanel";
    static constexpr int kViewScaleMode = 2;
    enum EPhase { ePhase_Begin = 0, ePhase_End = 1 };

    explicit OutGameSceneChangePanel_cl(const char* movieFileName) : QuillmarchPanelBase_cl(movieFileName) {
        m_iScaleMode = kViewScaleMode;
    }
    const char* GetClassName() const override { return kClassName; }
    static std::span<const UICallbackEntry> CallbackTable();
    std::span<const UICallbackEntry> GetCallbackTable() const override { return CallbackTable(); }
    void Create() override;

    void SetSceneChange(int phase) { InvokeRoot("SetSceneChange", {phase}); }
    bool IsBeginDone() const { return m_bBeginDone; }
    bool IsEndDone() const { return m_bEndDone; }
    void SetBeginDone(bool done) { m_bBeginDone = done; }
    void SetEndDone(bool done) { m_bEndDone = done; }

private:
    ScaleformListenerResult_t* onFinishedStartEffect(VOnExternalInterfaceCall* call);
    ScaleformListenerResult_t* onFinishedEndEffect(VOnExternalInterfaceCall* call);

    bool m_bBeginDone = false;
    bool m_bEndDone = false;
};
