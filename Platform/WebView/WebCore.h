#pragma once
// The web-view library, recorded: a web core that starts (or fails to start,
// by a switch), off-screen views of a size, URL loads that are recorded and
// never fetched (a view reports "loading" until the core's next update), a
// bitmap surface with a fixed pattern, keyboard focus, injected keyboard,
// mouse and wheel events, and a process id per view. Every call goes to a
// bounded journal. No page is ever requested.
#include <cstdint>
#include <string>
#include <vector>

namespace Awesomium {

class WebView;

struct WebConfig {};

class WebString {
public:
    WebString() = default;
    static WebString CreateFromUTF8(const char* data, unsigned length);
    const std::string& utf8() const { return m_text; }

private:
    std::string m_text;
};

class WebURL {
public:
    explicit WebURL(const WebString& text) : m_text(text.utf8()) {}
    const std::string& spec() const { return m_text; }

private:
    std::string m_text;
};

enum WebViewType { kWebViewType_Offscreen = 0, kWebViewType_Window = 1 };
enum MouseButton { kMouseButton_Left = 0, kMouseButton_Middle = 1, kMouseButton_Right = 2 };
enum FocusedElementType {
    kFocusedElementType_None = 0,
    kFocusedElementType_Text = 1,
    kFocusedElementType_Link = 2,
    kFocusedElementType_TextInput = 3,
    kFocusedElementType_EditableContent = 4,
    kFocusedElementType_Plugin = 5,
    kFocusedElementType_Other = 6,
};

struct WebKeyboardEvent {
    enum Type { kTypeKeyDown = 0, kTypeKeyUp = 1, kTypeChar = 2 };
    Type type = kTypeKeyDown;
    int modifiers = 0;
    int virtual_key_code = 0;
    int native_key_code = 0;
    char key_identifier[20] = {};
    wchar_t text[4] = {};
    wchar_t unmodified_text[4] = {};
    bool is_system_key = false;
};

// The key identifier text of a virtual key code ("U+0041", "Enter" ...),
// written into `out` (at most 19 characters and a terminator).
void GetKeyIdentifierFromVirtualKeyCode(int virtualKeyCode, char** out);

class BitmapSurface {
public:
    BitmapSurface(int width, int height);
    const unsigned char* buffer() const { return m_pixels.data(); }
    int row_span() const { return m_iWidth * 4; }
    int width() const { return m_iWidth; }
    int height() const { return m_iHeight; }

private:
    int m_iWidth, m_iHeight;
    std::vector<unsigned char> m_pixels;
};

namespace WebViewListener {
class View {
public:
    virtual ~View() = default;
    virtual void OnChangeTitle(WebView* caller, const WebString& title) {}
    virtual void OnChangeAddressBar(WebView* caller, const WebURL& url) {}
    virtual void OnChangeTooltip(WebView* caller, const WebString& tooltip) {}
    virtual void OnChangeTargetURL(WebView* caller, const WebURL& url) {}
    virtual void OnChangeCursor(WebView* caller, int cursor) {}
    virtual void OnChangeFocus(WebView* caller, FocusedElementType focusedType) {}
    virtual void OnShowCreatedWebView(WebView* caller, WebView* newView) {}
};
class Load {
public:
    virtual ~Load() = default;
    virtual void OnBeginLoadingFrame(WebView* caller, std::int64_t frameId, bool isMainFrame, const WebURL& url) {}
    virtual void OnFailLoadingFrame(WebView* caller, std::int64_t frameId, bool isMainFrame, const WebURL& url) {}
    virtual void OnFinishLoadingFrame(WebView* caller, std::int64_t frameId, bool isMainFrame, const WebURL& url) {}
    virtual void OnDocumentReady(WebView* caller, const WebURL& url) {}
};
}  // namespace WebViewListener

class WebView {
public:
    int width() const { return m_iWidth; }
    int height() const { return m_iHeight; }
    int process_id() const { return m_iProcessId; }
    void set_view_listener(WebViewListener::View* listener) { m_pViewListener = listener; }
    void set_load_listener(WebViewListener::Load* listener) { m_pLoadListener = listener; }
    WebViewListener::View* view_listener() const { return m_pViewListener; }

    void LoadURL(const WebURL& url);
    bool IsLoading() const { return m_bLoading; }
    const std::string& GetURL() const { return m_url; }
    // The rendered page (a fixed pattern here).
    BitmapSurface* surface() { return &m_surface; }
    void Focus();
    void Unfocus();
    bool HasFocus() const { return m_bFocused; }
    void InjectKeyboardEvent(const WebKeyboardEvent& event);
    void InjectMouseMove(int x, int y);
    void InjectMouseDown(MouseButton button);
    void InjectMouseUp(MouseButton button);
    void InjectMouseWheel(int scrollVertical, int scrollHorizontal);
    void Destroy();

private:
    friend class WebCore;
    WebView(int width, int height, int processId);
    ~WebView() = default;
    void _FinishLoading();

    int m_iWidth, m_iHeight, m_iProcessId;
    WebViewListener::View* m_pViewListener = nullptr;
    WebViewListener::Load* m_pLoadListener = nullptr;
    bool m_bLoading = false;
    bool m_bFocused = false;
    std::string m_url;
    BitmapSurface m_surface;
};

class WebSession;

class WebCore {
public:
    // The core, or null when it cannot start.
    static WebCore* Initialize(const WebConfig& config);
    static void Shutdown();
    static WebCore* instance();

    WebView* CreateWebView(int width, int height, WebSession* session = nullptr,
                           WebViewType type = kWebViewType_Offscreen);
    // Renders pages and calls the listeners: views that were loading finish.
    void Update();
    int GetViewCount() const { return static_cast<int>(m_views.size()); }

private:
    friend class WebView;
    WebCore() = default;
    ~WebCore();
    std::vector<WebView*> m_views;
    int m_iNextProcessId = 4100;
};

}  // namespace Awesomium

namespace WebCoreStandIn {
// Makes WebCore::Initialize fail.
void SetStartFailing(bool failing);
// One recorded call: "Initialize", "Shutdown", "CreateWebView 1016x659",
// "LoadURL <pid> <url>", "Loaded <pid> <url>", "Focus <pid>", "Unfocus <pid>",
// "Key <pid> <type> <vk> <native> <identifier>", "Char <pid> <code>",
// "MouseMove <pid> <x>,<y>", "MouseDown <pid> <button>", "MouseUp <pid> <button>",
// "Wheel <pid> <vertical>,<horizontal>", "Destroy <pid>".
constexpr std::size_t kJournalSize = 4096;
std::vector<std::string> GetJournal();
std::vector<std::string> GetJournalWith(const std::string& prefix);
void ClearJournal();
// Calls the view listener's focus notification of a view.
void RaiseFocusChange(Awesomium::WebView* view, Awesomium::FocusedElementType type);
}  // namespace WebCoreStandIn
