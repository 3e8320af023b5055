#include "Engine/Vision.h"
#include "GamePlugin/CDebugLog.h"
#include "UI/InGame/InGamePanel_cl.h"
#include "UI/Framework/UIManager.h"
#include "UI/Framework/WebAddress.h"
#include "UiMovie/VScaleformManager.h"
#include "Win32/Process.h"
#include "Win32/Window.h"

void InGamePanel_cl::AddPopupNotice(const std::wstring& title, const std::wstring& image) {
    ++m_iPopupNoticeCount;
    InvokeRoot("AddPopupNotice", {title, image});
}

void InGamePanel_cl::SetPopupNoticeVisible(bool visible) {
    m_bPopupNoticeVisible = visible;
    InvokeRoot("SetPopupNoticeVisible", {visible});
}

// A link of the notice pop-up: only a plain web address is opened, by the
// shell as the address itself (never as a program's command line).
ScaleformListenerResult_t* InGamePanel_cl::onClickInGameNoticeLink(VOnExternalInterfaceCall* call) {
    if (!call || call->m_iArgCount != 1) return nullptr;
    const Scaleform::GFx::Value& value = call->m_pArgs[0].GetGFxValue();
    const std::string address = value.IsStringW() ? UIManager::WideToUTF8String(value.GetStringW()) : value.GetString();
    if (address.empty()) return nullptr;
    if (!WebAddress::IsPlain(address)) {
        CDebugLog::ShowLog(1, "InGamePanel_cl::onClickInGameNoticeLink>> the link is no plain web address; ignored");
        return nullptr;
    }
    (void)ShellExecuteA(Vision::Video::GetWindow(), "open", address.c_str(), nullptr, nullptr, SW_SHOW);
    return nullptr;
}

