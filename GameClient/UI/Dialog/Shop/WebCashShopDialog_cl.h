#pragma once
// The web shop (in-game window 93): the charge page whose address the
// server sends, drawn by a web view of GameWebViewManager into a bitmap of
// the window's movie. The server's address answer stores the address and
// opens the window; the page is shown once the movie is ready. Closing
// removes the view and forgets the address, so every opening needs a new
// answer. The player's input is locked while the window is open.
#include <span>
#include <string>

#include "UI/Framework/InGameWindow_cl.h"

class WebCashShopDialog_cl : public InGameWindow_cl<WebCashShopDialog_cl, 93> {
public:
    static constexpr const char* kClassName = "WebCashShopDialog_cl";
    static constexpr const char* kValueName = "WebCashShopDialog";
    static constexpr const char* kBitmapName = "webcashshop_preview";
    static constexpr int kViewX = 16, kViewY = 60, kViewWidth = 1016, kViewHeight = 659;

    static std::span<const UICallbackEntry> CallbackTable();

    void Create() override;
    // The view goes with the movie; the window counts as unloaded.
    void OnUnload() override;
    void ProcessToggleReservation() override;
    // Enter stays with the open window (it does not open the chat input).
    bool OnEnterKey() override { return IsOpen(); }
    void Open(void* openData) override;
    void Close() override;

    // Hands the address to the window's view (made on first use); false
    // when nothing was loaded. Only a plain http or https address (no blank,
    // quote or control character; WebAddress::IsPlain) is loaded.
    bool ShowURL(const std::string& url);

    bool IsLoading() const { return m_bLoading; }
    void SetLoading(bool loading) { m_bLoading = loading; }
    const std::string& GetPageAddress() const { return m_strPageAddress; }
    void SetPageAddress(const std::string& address) { m_strPageAddress = address; }
    // The id of the window's view, -1 without one.
    int GetViewId() const { return m_iViewId; }

private:
    void _ActivateView();

    bool m_bLoading = false;
    std::string m_strPageAddress;
    int m_iViewId = -1;
    int m_iViewX = 0, m_iViewY = 0;
};
