#include "UI/OutGameSceneChangePanel_cl.h"

#include "UI/UIRegistry.h"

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
    SetRootValueName(kValueName);
}

ScaleformListenerResult_t* OutGameSceneChangePanel_cl::onFinishedStartEffect(VOnExternalInterfaceCall*) {
    m_bBeginDone = true;
    return nullptr;
}

ScaleformListenerResult_t* OutGameSceneChangePanel_cl::onFinishedEndEffect(VOnExternalInterfaceCall*) {
    m_bEndDone = true;
    return nullptr;
}
