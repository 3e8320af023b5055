#pragma once
// The charge page window (in-game window 93): the web page where cash is
// bought. While its address is asked of the server the window is loading;
// the answer's address is opened when the window opens.
#include <span>
#include <string>

#include "UI/InGameWindow_cl.h"

class WebCashShopDialog_cl : public InGameWindow_cl<WebCashShopDialog_cl, 93> {
public:
    static constexpr const char* kClassName = "WebCashShopDialog_cl";
    static std::span<const UICallbackEntry> CallbackTable();

    bool IsLoading() const { return m_bLoading; }
    void SetLoading(bool loading) { m_bLoading = loading; }
    const std::string& GetPageAddress() const { return m_strPageAddress; }
    void SetPageAddress(const std::string& address) { m_strPageAddress = address; }
    // Opening shows the page ("OpenWebPage"(address)).
    void Open(void* openData) override;

private:
    bool m_bLoading = false;
    std::string m_strPageAddress;
};
