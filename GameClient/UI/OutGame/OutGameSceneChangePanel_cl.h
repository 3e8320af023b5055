#pragma once
// The out-game scene change panel: a full-screen movie over the login
// scene's panels that covers the screen (start effect) and uncovers it (end
// effect) around a change of login step. Its movie reports the end of each
// effect ("onFinishedStartEffect", "onFinishedEndEffect"); the two flags
// record it, and each request clears its flag before the movie is told, so
// the report of an earlier effect never counts.
#include "UI/Framework/QuillmarchPanelBase_cl.h"

class OutGameSceneChangePanel_cl : public QuillmarchPanelBase_cl {
public:
    static constexpr const char* kClassName = "OutGameSceneChangePanel_cl";
    static constexpr const char* kValueName = "OutGameSceneChangePanel";
    // The view scale mode of the panel's movie, set at construction and
    // again by Create (which makes it final).
    static constexpr int kConstructedScaleMode = 8;
    static constexpr int kViewScaleMode = 2;
    static constexpr int kRenderLayer = 100;
    enum EPhase { ePhase_None = -1, ePhase_Begin = 0, ePhase_End = 1 };

    explicit OutGameSceneChangePanel_cl(const char* movieFileName) : QuillmarchPanelBase_cl(movieFileName) {
        m_iScaleMode = kConstructedScaleMode;
    }
    const char* GetClassName() const override { return kClassName; }
    static std::span<const UICallbackEntry> CallbackTable();
    std::span<const UICallbackEntry> GetCallbackTable() const override { return CallbackTable(); }
    void Create() override;
    // Loads the movie when needed; it draws on layer 100 and takes no input.
    void Show() override;

    // Clears the start flag, shows the panel and starts the start effect.
    void StartSceneChange();
    // Clears the end flag and starts the end effect.
    void EndSceneChange();
    // "SetSceneChange"(phase); nothing for phase -1.
    void SetSceneChange(int phase);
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
