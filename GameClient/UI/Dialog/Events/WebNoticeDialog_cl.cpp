/*
 * Shows a web page inside the window by having the shared GameWebViewManager draw a view into one
 * of the movie's bitmaps. ShowURL is the single path to a page: the movie's go callback and a
 * replayed toggle both end there, and it makes the view when m_iViewId names none. Opening and
 * closing only change which view is active.
 */
#include "UI/Dialog/Events/WebNoticeDialog_cl.h"

#include "Engine/TextConvert.h"
#include "GamePlugin/CDebugLog.h"
#include "System/GameWebViewManager.h"
#include "UI/Framework/WebAddress.h"
#include "UI/InGame/InGamePanel_cl.h"
#include "UI/Framework/UIPanelLookup.h"
#include "UI/Framework/UIRegistry.h"

QM_REGISTER_INGAME_UI(WebNoticeDialog_cl);

namespace WebNoticeWindow {

GameWebViewManager& Views() { return GameWebViewManager::GetInstance(); }

}  // namespace WebNoticeWindow

std::span<const UICallbackEntry> WebNoticeDialog_cl::CallbackTable() {
    using D = WebNoticeDialog_cl;
    static constexpr UICallbackEntry kTable[] = {
        UILoadCallback("onLoadWebNotify", kValueName),
        UICallback<&D::onClickWebNotifyGO>("onClickWebNotifyGO", "s"),
    };
    return kTable;
}

void WebNoticeDialog_cl::Create() {
    InGameWindow_cl::Create();
    SetRootValueName(kValueName);
}

void WebNoticeDialog_cl::OnUnload() {
    InGameWindow_cl::OnUnload();
    // An id of -1 means no view, so clearing it makes the next ShowURL create a fresh view for the
    // reloaded movie.
    if (m_iViewId != -1) WebNoticeWindow::Views().RemoveWebView(m_iViewId);
    m_iViewId = -1;
}

void WebNoticeDialog_cl::ProcessToggleReservation() {
    InGameWindow_cl::ProcessToggleReservation();
    // The argument is m_strUrl itself, so ShowURL starts with a self-assignment, which std::string
    // permits.
    ShowURL(m_strUrl);
}

void WebNoticeDialog_cl::Open(void* openData) {
    InGameWindow_cl::Open(openData);
    if (!(m_dwState & eDialogState_Initialized)) {
        m_dwState |= eDialogState_Initialized;
        InvokeRoot("SetText", {L"인또넷", L"URL", L"이동"});
    }
    // The manager is asked as well, because a stored id may name a view it no longer has.
    if (m_iViewId != -1 && WebNoticeWindow::Views().FindWebView(m_iViewId))
        WebNoticeWindow::Views().SetActiveWebView(m_iViewId, true);
}

void WebNoticeDialog_cl::Close() {
    InGameWindow_cl::Close();
    GameWebViewManager& views = WebNoticeWindow::Views();
    // Only this window's own view is deactivated; if another view has become active meanwhile, it
    // stays so.
    if (m_iViewId != -1 && views.GetActiveWebViewId() == m_iViewId) views.SetActiveWebView(-1, true);
}

bool WebNoticeDialog_cl::ShowURL(const std::string& url) {
    // The address is kept before any check, so one that could not be loaded while the movie was
    // unbound can be replayed later.
    m_strUrl = url;
    if (!WebAddress::IsPlain(url)) {
        CDebugLog::ShowLog(1, "WebNoticeDialog_cl::ShowURL>> not a plain http or https address, nothing is loaded");
        return false;
    }
    if (!FindMovieValue(kValueName)) return false;
    GameWebViewManager& views = WebNoticeWindow::Views();
    if (m_iViewId == -1 || !views.FindWebView(m_iViewId)) {
        VSmartPtr<VScaleformValue> own = GetMovieValue(kValueName);
        const int id = views.CreateScaleformWebView(own.GetPtr(), kBitmapName, kViewX, kViewY, kViewWidth, kViewHeight);
        if (id == -1 || !dynamic_cast<ScaleformWebView*>(views.FindWebView(id))) return false;
        m_iViewId = id;
        // The bitmap is registered only when a view is made, with the same name and size the view
        // was created with.
        if (InGamePanel_cl* panel = GetInGamePanel())
            panel->InvokeRoot("RegisterBitmapResToDialog", {Scaleform::GFx::Value(static_cast<double>(kWindowIndex)),
                                                            Scaleform::GFx::Value(kBitmapName),
                                                            Scaleform::GFx::Value(static_cast<double>(kViewWidth)),
                                                            Scaleform::GFx::Value(static_cast<double>(kViewHeight))});
    }
    return views.LoadURLInView(m_iViewId, url.c_str());
}

ScaleformListenerResult_t* WebNoticeDialog_cl::onClickWebNotifyGO(VOnExternalInterfaceCall* call) {
    ShowURL(TextConvert::WideToUtf8(UIArgText(call, 0, kMaxAddressUnits)));
    return nullptr;
}
