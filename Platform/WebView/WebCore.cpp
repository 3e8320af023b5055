#include "WebView/WebCore.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <deque>

#include "GamePlugin/CDebugLog.h"

namespace {

struct StandInState {
    bool failing = false;
    Awesomium::WebCore* core = nullptr;
    std::deque<std::string> journal;
};
// Kept for the whole process: views destroyed at exit still record.
StandInState& State() {
    static StandInState* s = new StandInState;
    return *s;
}

void Record(std::string line) {
    auto& s = State();
    if (s.journal.size() >= WebCoreStandIn::kJournalSize) s.journal.pop_front();
    s.journal.push_back(std::move(line));
}

}  // namespace

namespace Awesomium {

WebString WebString::CreateFromUTF8(const char* data, unsigned length) {
    WebString s;
    if (data) s.m_text.assign(data, length);
    return s;
}

void GetKeyIdentifierFromVirtualKeyCode(int virtualKeyCode, char** out) {
    if (!out || !*out) return;
    const char* named = nullptr;
    switch (virtualKeyCode) {
    case 0x08: named = "U+0008"; break;
    case 0x09: named = "U+0009"; break;
    case 0x0D: named = "Enter"; break;
    case 0x25: named = "Left"; break;
    case 0x26: named = "Up"; break;
    case 0x27: named = "Right"; break;
    case 0x28: named = "Down"; break;
    case 0x2E: named = "U+007F"; break;
    default: break;
    }
    if (named)
        std::snprintf(*out, 20, "%s", named);
    else
        std::snprintf(*out, 20, "U+%04X", static_cast<unsigned>(virtualKeyCode) & 0xFFFFu);
}

BitmapSurface::BitmapSurface(int width, int height)
    : m_iWidth(width > 0 ? width : 0), m_iHeight(height > 0 ? height : 0),
      m_pixels(static_cast<size_t>(m_iWidth) * static_cast<size_t>(m_iHeight) * 4, 0x7F) {}

WebView::WebView(int width, int height, int processId)
    : m_iWidth(width), m_iHeight(height), m_iProcessId(processId), m_surface(width, height) {}

void WebView::LoadURL(const WebURL& url) {
    m_url = url.spec();
    m_bLoading = true;
    Record("LoadURL " + std::to_string(m_iProcessId) + " " + m_url);
    CDebugLog::ShowLog(1, "WebView>> load %s", m_url.c_str());
    if (m_pLoadListener) m_pLoadListener->OnBeginLoadingFrame(this, 1, true, url);
}

void WebView::_FinishLoading() {
    if (!m_bLoading) return;
    m_bLoading = false;
    Record("Loaded " + std::to_string(m_iProcessId) + " " + m_url);
    if (m_pLoadListener) {
        const WebURL url(WebString::CreateFromUTF8(m_url.c_str(), static_cast<unsigned>(m_url.size())));
        m_pLoadListener->OnFinishLoadingFrame(this, 1, true, url);
        m_pLoadListener->OnDocumentReady(this, url);
    }
}

void WebView::Focus() {
    m_bFocused = true;
    Record("Focus " + std::to_string(m_iProcessId));
}

void WebView::Unfocus() {
    m_bFocused = false;
    Record("Unfocus " + std::to_string(m_iProcessId));
}

void WebView::InjectKeyboardEvent(const WebKeyboardEvent& e) {
    const std::string pid = std::to_string(m_iProcessId);
    if (e.type == WebKeyboardEvent::kTypeChar) {
        Record("Char " + pid + " " + std::to_string(static_cast<unsigned>(e.text[0])));
        return;
    }
    char identifier[20];
    std::memcpy(identifier, e.key_identifier, sizeof(identifier));
    identifier[19] = '\0';
    Record("Key " + pid + " " + (e.type == WebKeyboardEvent::kTypeKeyDown ? "down " : "up ") +
           std::to_string(e.virtual_key_code) + " " + std::to_string(e.native_key_code) + " " + identifier);
}

void WebView::InjectMouseMove(int x, int y) {
    Record("MouseMove " + std::to_string(m_iProcessId) + " " + std::to_string(x) + "," + std::to_string(y));
}

void WebView::InjectMouseDown(MouseButton button) {
    Record("MouseDown " + std::to_string(m_iProcessId) + " " + std::to_string(button));
}

void WebView::InjectMouseUp(MouseButton button) {
    Record("MouseUp " + std::to_string(m_iProcessId) + " " + std::to_string(button));
}

void WebView::InjectMouseWheel(int scrollVertical, int scrollHorizontal) {
    Record("Wheel " + std::to_string(m_iProcessId) + " " + std::to_string(scrollVertical) + "," +
           std::to_string(scrollHorizontal));
}

void WebView::Destroy() {
    Record("Destroy " + std::to_string(m_iProcessId));
    if (WebCore* core = State().core) std::erase(core->m_views, this);
    delete this;
}

WebCore* WebCore::Initialize(const WebConfig&) {
    auto& s = State();
    if (s.core) return s.core;
    if (s.failing) {
        Record("Initialize failed");
        return nullptr;
    }
    s.core = new WebCore();
    Record("Initialize");
    return s.core;
}

void WebCore::Shutdown() {
    auto& s = State();
    if (!s.core) return;
    delete s.core;
    s.core = nullptr;
    Record("Shutdown");
}

WebCore* WebCore::instance() { return State().core; }

WebCore::~WebCore() {
    for (WebView* view : std::vector<WebView*>(m_views)) delete view;
}

WebView* WebCore::CreateWebView(int width, int height, WebSession*, WebViewType) {
    if (width <= 0 || height <= 0 || width > 8192 || height > 8192) return nullptr;
    WebView* view = new WebView(width, height, m_iNextProcessId++);
    m_views.push_back(view);
    Record("CreateWebView " + std::to_string(width) + "x" + std::to_string(height) + " " +
           std::to_string(view->process_id()));
    return view;
}

void WebCore::Update() {
    for (WebView* view : std::vector<WebView*>(m_views)) view->_FinishLoading();
}

}  // namespace Awesomium

void WebCoreStandIn::SetStartFailing(bool failing) { State().failing = failing; }

std::vector<std::string> WebCoreStandIn::GetJournal() { return {State().journal.begin(), State().journal.end()}; }

std::vector<std::string> WebCoreStandIn::GetJournalWith(const std::string& prefix) {
    std::vector<std::string> out;
    for (const std::string& line : State().journal)
        if (line.rfind(prefix, 0) == 0) out.push_back(line);
    return out;
}

void WebCoreStandIn::ClearJournal() { State().journal.clear(); }

void WebCoreStandIn::RaiseFocusChange(Awesomium::WebView* view, Awesomium::FocusedElementType type) {
    if (view && view->view_listener()) view->view_listener()->OnChangeFocus(view, type);
}
