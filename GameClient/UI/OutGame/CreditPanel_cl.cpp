#include "UI/OutGame/CreditPanel_cl.h"

#include <cstring>

#include "UI/Framework/UIConfig.h"
#include "UiMovie/VScaleformManager.h"
#include "UI/Framework/UIRegistry.h"

QM_REGISTER_UI_CLASS(CreditPanel_cl);

std::span<const UICallbackEntry> CreditPanel_cl::CallbackTable() {
    static constexpr UICallbackEntry kTable[] = {
        UILoadCallback("onLoadCreditScene"),
    };
    return kTable;
}

void CreditPanel_cl::Create() {
    QuillmarchPanelBase_cl::Create();
    SetRootValueName(kValueName);
}

void CreditPanel_cl::Show() {
    QuillmarchPanelBase_cl::Show();
    SetSize(UIConfig::GetScreenWidth(), UIConfig::GetScreenHeight());
    if (VScaleformMovieInstance* movie = GetMovieInstance()) movie->SetRenderLayer(kRenderLayer);
}

void CreditPanel_cl::OnLoadMovieValue(const char* name) {
    QuillmarchPanelBase_cl::OnLoadMovieValue(name);
    if (!m_bShowCreditPending || !name || std::strcmp(name, GetRootValueName()) != 0) return;
    m_bShowCreditPending = false;
    InvokeRoot("ShowCredit", {m_bShowing});
}

void CreditPanel_cl::ShowCredit(bool show) {
    if (show == m_bShowing) return;
    m_bShowing = show;
    if (show) Show();
    // The movie may still be loading: the call waits for its value.
    m_bShowCreditPending = !GetRootValue();
    if (!m_bShowCreditPending) InvokeRoot("ShowCredit", {show});
}
