#include "UI/Dialog/Shop/WebCashShopDialog_cl.h"

#include "GameObject/MyPlayer/LocalPlayer.h"
#include "GamePlugin/CDebugLog.h"
#include "System/GameWebViewManager.h"
#include "UI/Framework/WebAddress.h"
#include "UI/InGame/InGamePanel_cl.h"
#include "UI/Framework/UIPanelLookup.h"
#include "UI/Framework/UIRegistry.h"

QM_REGISTER_INGAME_UI(WebCashShopDialog_cl);

namespace WebShopWindow {

GameWebViewManager& Views() { return GameWebViewManager::GetInstance(); }

int MemberInt(const Scaleform::GFx::Value& value, const char* name) {
    Scaleform::GFx::Value member;
    if (!value.GetMember(name, &member) || !member.IsNumber()) return 0;
    return member.GetInt();
}

}  // namespace WebShopWindow

std::span<const UICallbackEntry> WebCashShopDialog_cl::CallbackTable() {
    static constexpr UICallbackEntry kTable[] = {
        UILoadCallback("onLoadWebCashShop", kValueName),
    };
    return kTable;
}

void WebCashShopDialog_cl::Create() {
    InGameWindow_cl::Create();
    SetRootValueName(kValueName);
}

void WebCashShopDialog_cl::OnUnload() {
    InGameWindow_cl::OnUnload();
    if (m_iViewId != -1) WebShopWindow::Views().RemoveWebView(m_iViewId);
    m_iViewId = -1;
}

void WebCashShopDialog_cl::_ActivateView() {
    if (!m_strPageAddress.empty() && ShowURL(m_strPageAddress)) WebShopWindow::Views().SetActiveWebView(m_iViewId, true);
}

void WebCashShopDialog_cl::ProcessToggleReservation() {
    InGameWindow_cl::ProcessToggleReservation();
    _ActivateView();
}

void WebCashShopDialog_cl::Open(void* openData) {
    InGameWindow_cl::Open(openData);
    if (!(m_dwState & eDialogState_Initialized)) {
        m_dwState |= eDialogState_Initialized;
        InvokeRoot("SetText", {L"Web Cash Shop"});
    } else {
        _ActivateView();
    }
    if (LocalPlayer::Exists()) {
        LocalPlayer::SetUIInputLock(false, this);
        LocalPlayer::StopMoving();
    }
}

void WebCashShopDialog_cl::Close() {
    InGameWindow_cl::Close();
    m_strPageAddress.clear();
    if (m_iViewId != -1) {
        GameWebViewManager& views = WebShopWindow::Views();
        if (views.GetActiveWebViewId() == m_iViewId) views.SetActiveWebView(-1, true);
        views.RemoveWebView(m_iViewId);
        m_iViewId = -1;
    }
    if (LocalPlayer::Exists()) LocalPlayer::SetUIInputLock(true, this);
}

bool WebCashShopDialog_cl::ShowURL(const std::string& url) {
    if (!WebAddress::IsPlain(url)) {
        CDebugLog::ShowLog(1, "WebCashShopDialog_cl::ShowURL>> not a plain http or https address, nothing is loaded");
        return false;
    }
    InGamePanel_cl* panel = GetInGamePanel();
    const Scaleform::GFx::Value* panelValue = panel ? panel->FindMovieValue(panel->GetRootValueName()) : nullptr;
    if (!panelValue || !FindMovieValue(kValueName)) return false;
    const Scaleform::GFx::Value panelCopy = *panelValue;
    m_iViewX = kViewX;
    m_iViewY = kViewY;
    GameWebViewManager& views = WebShopWindow::Views();
    if (m_iViewId == -1 || !views.FindWebView(m_iViewId)) {
        VSmartPtr<VScaleformValue> own = GetMovieValue(kValueName);
        const int id = views.CreateScaleformWebView(own.GetPtr(), kBitmapName, m_iViewX, m_iViewY, kViewWidth, kViewHeight);
        if (id == -1 || !dynamic_cast<ScaleformWebView*>(views.FindWebView(id))) return false;
        m_iViewId = id;
        panel->InvokeRoot("RegisterBitmapResToDialog", {Scaleform::GFx::Value(static_cast<double>(kWindowIndex)),
                                                        Scaleform::GFx::Value(kBitmapName),
                                                        Scaleform::GFx::Value(static_cast<double>(kViewWidth)),
                                                        Scaleform::GFx::Value(static_cast<double>(kViewHeight))});
    }
    if (GameWebView* view = views.FindWebView(m_iViewId))
        view->SetOrigin(WebShopWindow::MemberInt(panelCopy, "CurPosX"), WebShopWindow::MemberInt(panelCopy, "CurPosY"));
    return views.LoadURLInView(m_iViewId, url.c_str());
}
