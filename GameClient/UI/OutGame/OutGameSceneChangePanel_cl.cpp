#include "UI/OutGame/OutGameSceneChangePanel_cl.h"

#include "UI/Framework/UIRegistry.h"
#include "UiMovie/VScaleformManager.h"

QM_REGISTER_UI_CLASS(OutGameSceneChangePanel_cl);

std::span<const UICallbackEntry> OutGameSceneChangePanel_cl::CallbackTable() {
    static constexpr UICallbackEntry kTable[] = {
        UILoadCallback("onLoadOutGameSceneChange"),
        UICallback<&OutGameSceneChangePanel_cl::onFinishedStartEffect>("onFinishedStartEffect", "*"),
        UICallback<&OutGameSceneChangePanel_cl::onFinishedEndEffect>("onFinishedEndEffect", "*"),
    };
    return kTable;
}

void OutGameSceneChangePanel_cl::Create() {
    QuillmarchPanelBase_cl::Create();
    SetScaleMode(kViewScaleMode);
    SetRootValueName(kValueName);
}

void OutGameSceneChangePanel_cl::Show() {
    QuillmarchPanelBase_cl::Show();
    if (VScaleformMovieInstance* movie = GetMovieInstance()) {
        movie->SetRenderLayer(kRenderLayer);
        movie->SetHandleInput(false);
    }
}

void OutGameSceneChangePanel_cl::StartSceneChange() {
    m_bBeginDone = false;
    Show();
    SetSceneChange(ePhase_Begin);
}

void OutGameSceneChangePanel_cl::EndSceneChange() {
    m_bEndDone = false;
    SetSceneChange(ePhase_End);
}

void OutGameSceneChangePanel_cl::SetSceneChange(int phase) {
    if (phase == ePhase_None) return;
    InvokeRoot("SetSceneChange", {phase});
}

ScaleformListenerResult_t* OutGameSceneChangePanel_cl::onFinishedStartEffect(VOnExternalInterfaceCall*) {
    m_bBeginDone = true;
    return nullptr;
}

ScaleformListenerResult_t* OutGameSceneChangePanel_cl::onFinishedEndEffect(VOnExternalInterfaceCall*) {
    m_bEndDone = true;
    return nullptr;
}
