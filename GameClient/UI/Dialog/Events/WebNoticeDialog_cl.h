#pragma once
// The web notice pop-up (in-game window 51): a web page whose address the
// window's movie gives ("onClickWebNotifyGO"), drawn by a web view of
// GameWebViewManager into the bitmap "web_area". The view is made by the
// first page and lives until the movie is unloaded: closing only
// deactivates it, opening activates it again.
#include <span>
#include <string>

#include "UI/Framework/InGameWindow_cl.h"

class WebNoticeDialog_cl : public InGameWindow_cl<WebNoticeDialog_cl, 51> {
public:
    static constexpr const char* kClassName = "WebNoticeDialog_cl";
    static constexpr const char* kValueName = "WebNoticeDialog_cl";
    static constexpr const char* kBitmapName = "web_area";
    static constexpr int kViewX = 19, kViewY = 100, kViewWidth = 781, kViewHeight = 580;
    // The longest address the movie may hand over.
    static constexpr std::size_t kMaxAddressUnits = 2048;

    static std::span<const UICallbackEntry> CallbackTable();

    void Create() override;
    // The view goes with the movie; the window counts as unloaded.
    void OnUnload() override;
    // Shows the last address again.
    void ProcessToggleReservation() override;
    void Open(void* openData) override;
    void Close() override;

    // Keeps the address and hands it to the view (made on first use); false
    // when nothing was loaded. Only a plain http or https address (no blank,
    // quote or control character; WebAddress::IsPlain) is loaded.
    bool ShowURL(const std::string& url);

    const std::string& GetPageAddress() const { return m_strUrl; }
    int GetViewId() const { return m_iViewId; }

    ScaleformListenerResult_t* onClickWebNotifyGO(VOnExternalInterfaceCall* call);

private:
    std::string m_strUrl;
    int m_iViewId = -1;
};
