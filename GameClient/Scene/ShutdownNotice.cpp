/*
 * Shows a stored kick-out notice in a message box and quits the program when its first button is
 * pressed. The notice lives in the CGeneral singleton, and opening the box is followed by clearing
 * it. If there is no box to show it in, the application is told to quit at once.
 */
#include "Scene/ShutdownNotice.h"

#include <string>

#include "Engine/Vision.h"
#include "Engine/VisionApp.h"
#include "GamePlugin/CDebugLog.h"
#include "System/General.h"
#include "UI/Dialog/System/MessageBoxDialog_cl.h"
#include "UI/Framework/UIManager.h"
#include "UI/Framework/UIText.h"

namespace {

constexpr int kShutdownBoxId = 1;
constexpr std::uint32_t kOkTextId = 1;
constexpr std::uint32_t kFallbackTextId = 49613;

void QuitProgram() {
    if (IVisApp_cl* app = Vision::GetApplication()) app->Quit();
}

std::wstring NoticeText(const CGeneral& general) {
    // A code of 1 or more wins over the stored text: code 7 shows UI text 7, or text 49613 if that
    // is empty. Code 0 or below shows the stored text.
    if (general.m_iKickOutCode >= 1) {
        std::wstring text = GetUITextW(static_cast<std::uint32_t>(general.m_iKickOutCode));
        return text.empty() ? GetUITextW(kFallbackTextId) : text;
    }
    return general.m_wstrKickOutText;
}

}  // namespace

bool ShowPendingShutdownNotice(const char* sceneName) {
    CGeneral& general = CGeneral::GetInstance();
    if (!general.HasKickOutNotice()) return false;
    const std::string scene = sceneName ? sceneName : "";
    MessageBoxDialog_cl* box = UIManager::GetInstance().GetMessageBox();
    if (!box) {
        CDebugLog::ShowLog(0, "%s::DoUpdateScene() - GetRecvShutDownMessage(MessageBoxDialog_cl==NULL) -> g_spApp->Quit()",
                           scene.c_str());
        QuitProgram();
        return true;
    }
    MessageBoxRequest request;
    request.m_sTitle = L"Error";
    request.m_sBody = NoticeText(general);
    request.m_iBoxId = kShutdownBoxId;
    const std::wstring ok = GetUITextW(kOkTextId);
    request.m_sButton[0] = ok.empty() ? L"Ok" : ok;
    // The callback runs after this function has returned, so it keeps its own copy of the scene
    // name, not the caller's pointer.
    request.m_Callback = [scene](int button) {
        if (button != 0) return;
        CDebugLog::ShowLog(0, "%s::DoUpdateScene() - GetRecvShutDownMessage() -> g_spApp->Quit()", scene.c_str());
        QuitProgram();
    };
    box->OpenMessageBox(std::move(request));
    // Cleared only after NoticeText has read it; left pending, it would open the box again on the
    // next call.
    general.ClearKickOutNotice();
    return true;
}
