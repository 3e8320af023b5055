/*
 * Runs the web pages shown in game windows. An engine callback drives the web core before each
 * frame is rendered, and the pixels of each loaded page are then copied into a texture that
 * replaces a named image of the window's movie. Creating a view makes only its texture and id; the
 * browser view behind it is made by the first LoadURL. Input goes the other way, from the window
 * message callback to the active view, which turns it into web events. The manager also listens to
 * the web views, so that a page's focus changes come back to it. Views have to be destroyed before
 * the core shuts down.
 */
#include "System/GameWebViewManager.h"

#include <cstring>

#include "Engine/VInputCallbacks.h"
#include "Engine/VisMeshBuffer.h"
#include "Engine/VisTextureManager.h"
#include "Engine/Vision.h"
#include "GamePlugin/CDebugLog.h"
#include "Scene/SceneManager.h"
#include "UiMovie/ScaleformMovie.h"
#include "UiMovie/VScaleformManager.h"
#include "UiMovie/VScaleformTexture.h"
#include "UiMovie/VScaleformValue.h"

namespace {

constexpr int kWebTextureFormat = 4;
constexpr unsigned kWebTextureFlags = 1;
// Scroll amount handed to the page for one wheel message, whatever the size of its delta.
constexpr int kWheelStep = 25;
// The delta Windows reports for one notch of the wheel.
constexpr int kWheelDelta = 120;

// Process-wide: ids start at 1 and are never reused.
int g_WebViewIdCounter = 0;

}  // namespace

// --- GameWebView

GameWebView::GameWebView(int id, int x, int y, int width, int height)
    : m_iId(id), m_iLeft(x), m_iTop(y), m_iRight(x + width), m_iBottom(y + height) {
    // The texture can be null here; CreateScaleformWebView tests GetTexture and drops such a view.
    m_spTexture = VisTextureManager_cl::Create2DTextureObject(kTextureName, width, height, 1, kWebTextureFormat,
                                                              kWebTextureFlags);
}

// The web view belongs to the web core and is given back with Destroy, not with delete. This needs
// a running core, so views go before WebCore::Shutdown.
GameWebView::~GameWebView() {
    if (m_pWebView) m_pWebView->Destroy();
    m_pWebView = nullptr;
    _ReleaseResources();
}

// Also called by LoadURL when no browser view could be made. With the texture gone, UpdateTexture
// does nothing for this view from then on.
void GameWebView::_ReleaseResources() {
    m_spMeshBuffer = nullptr;
    m_spMeshBufferObject = nullptr;
    m_spTexture = nullptr;
}

// --- ScaleformWebView

ScaleformWebView::ScaleformWebView(int id, VScaleformValue* value, const char* imageName, int x, int y, int width,
                                   int height)
    : GameWebView(id, x, y, width, height), m_spValue(value) {
    // Without a texture or a movie value there is nothing to show. CreateScaleformWebView tests
    // the same two and does not keep the view.
    if (!m_spTexture || !value) return;
    (void)VScaleformImages::ShowTexture(value->GetGFxValue().GetMovie(), imageName, m_spTexture.GetPtr(), width,
                                        height);
}

// Makes the browser view in the size of the rectangle given to the constructor. The scale is that
// of a 1920 x 1080 layout fitted into the render area.
void ScaleformWebView::CreateView() {
    Awesomium::WebCore* core = Awesomium::WebCore::instance();
    if (!core) return;
    int width = 1920, height = 1080;
    VisRenderContext_cl::GetMainRenderContext()->GetSize(width, height);
    const float sx = static_cast<float>(width) / 1920.0f, sy = static_cast<float>(height) / 1080.0f;
    // The smaller ratio keeps the whole layout visible. At 2560 x 1080 the ratios are 1.33 and
    // 1.0, so the scale is 1.0; at 1280 x 720 both are 0.67.
    m_fScale = sx < sy ? sx : sy;
    m_pWebView = core->CreateWebView(m_iRight - m_iLeft, m_iBottom - m_iTop, nullptr,
                                     Awesomium::kWebViewType_Offscreen);
}

// The first call creates the browser view and later calls reuse it. The listeners are therefore
// set once, before the first page starts to load.
void ScaleformWebView::LoadURL(const char* url) {
    if (!Awesomium::WebCore::instance()) return;
    if (!m_pWebView) {
        CreateView();
        if (!m_pWebView) {
            _ReleaseResources();
            return;
        }
        GameWebViewManager& manager = GameWebViewManager::GetInstance();
        m_pWebView->set_load_listener(&manager);
        m_pWebView->set_view_listener(&manager);
    }
    const char* text = url ? url : "";
    const Awesomium::WebString web =
        Awesomium::WebString::CreateFromUTF8(text, static_cast<unsigned>(std::strlen(text)));
    m_pWebView->LoadURL(Awesomium::WebURL(web));
}

// While a page is loading nothing is copied, so the texture keeps the picture it had.
void ScaleformWebView::UpdateTexture() {
    if (!Awesomium::WebCore::instance() || !m_pWebView || m_pWebView->IsLoading() || !m_spTexture) return;
    Awesomium::BitmapSurface* surface = m_pWebView->surface();
    if (!surface) return;
    // Page surface and texture may differ in size, and only the part they share is copied. A 640 x
    // 400 surface and a 512 x 512 texture give 512 x 400.
    const int width = surface->width() < m_spTexture->GetTextureWidth() ? surface->width() : m_spTexture->GetTextureWidth();
    const int height =
        surface->height() < m_spTexture->GetTextureHeight() ? surface->height() : m_spTexture->GetTextureHeight();
    // The row span is passed as the source pitch, since a row of the surface can be longer than
    // the copied width.
    if (width > 0 && height > 0) m_spTexture->UpdateRect(0, 0, 0, width, height, surface->row_span(), surface->buffer(), 0);
}

// Gives the element's place in its movie, or 0, 0 when there is no value or no display
// information, so callers can add the result without a test.
void ScaleformWebView::_ElementPosition(float& x, float& y) const {
    x = y = 0.0f;
    VScaleformDisplayInfo info;
    if (m_spValue && m_spValue->GetDisplayInfo(info)) {
        x = static_cast<float>(info.GetX());
        y = static_cast<float>(info.GetY());
    }
}

// The view's rectangle is relative to the movie element and is moved by the element's position
// before the test. The edges do not count as inside: with left 100 and element x 50, a cursor at
// 150 is outside and one at 151 is inside.
bool ScaleformWebView::IsMouseOver() {
    float cx = 0, cy = 0, ex = 0, ey = 0;
    VScaleformManager::GlobalManager().GetCursorPos(cx, cy);
    _ElementPosition(ex, ey);
    return cx > static_cast<float>(m_iLeft) + ex && cx < static_cast<float>(m_iRight) + ex &&
           cy > static_cast<float>(m_iTop) + ey && cy < static_cast<float>(m_iBottom) + ey;
}

// Translates one window message into a web event. Messages are dropped while there is no browser
// view or its page is still loading.
void ScaleformWebView::InjectInput(UINT message, WPARAM wParam, LPARAM lParam) {
    if (!m_pWebView || m_pWebView->IsLoading()) return;
    switch (message) {
    case WM_KEYDOWN:
    case WM_KEYUP: {
        Awesomium::WebKeyboardEvent e;
        e.type = message == WM_KEYDOWN ? Awesomium::WebKeyboardEvent::kTypeKeyDown : Awesomium::WebKeyboardEvent::kTypeKeyUp;
        e.modifiers = 0;
        e.virtual_key_code = static_cast<int>(wParam);
        // The function takes the address of a pointer to the buffer, so a local pointer to the
        // array is needed. The terminator set afterwards bounds the text in every case.
        char* identifier = e.key_identifier;
        Awesomium::GetKeyIdentifierFromVirtualKeyCode(e.virtual_key_code, &identifier);
        e.key_identifier[sizeof(e.key_identifier) - 1] = '\0';
        // Bits 16 to 23 of lParam hold the scan code of the key: 0x001E0001 gives 0x1E.
        e.native_key_code = static_cast<int>((static_cast<std::uintptr_t>(lParam) >> 16) & 0xFF);
        m_pWebView->InjectKeyboardEvent(e);
        break;
    }
    case WM_CHAR: {
        Awesomium::WebKeyboardEvent e;
        e.type = Awesomium::WebKeyboardEvent::kTypeChar;
        e.modifiers = 0;
        // For WM_CHAR, wParam is the character itself and not a key code.
        e.text[0] = static_cast<wchar_t>(wParam);
        e.unmodified_text[0] = static_cast<wchar_t>(wParam);
        e.virtual_key_code = static_cast<int>(wParam);
        e.native_key_code = static_cast<int>(wParam);
        m_pWebView->InjectKeyboardEvent(e);
        break;
    }
    case WM_MOUSEMOVE: {
        float cx = 0, cy = 0, ex = 0, ey = 0;
        VScaleformManager::GlobalManager().GetCursorPos(cx, cy);
        _ElementPosition(ex, ey);
        // The element's shift from the movie's origin is scaled before it is taken off the cursor
        // position. With element x 300, origin 100 and scale 0.5 the shift is 100, so a cursor at
        // 450 and a left edge of 50 give page x 300.
        const int dx = static_cast<int>(static_cast<float>(static_cast<int>(ex) - m_iOriginX) * m_fScale);
        const int dy = static_cast<int>(static_cast<float>(static_cast<int>(ey) - m_iOriginY) * m_fScale);
        m_pWebView->InjectMouseMove(static_cast<int>(cx) - m_iLeft - dx, static_cast<int>(cy) - m_iTop - dy);
        break;
    }
    case WM_LBUTTONDOWN:
        m_pWebView->InjectMouseDown(Awesomium::kMouseButton_Left);
        break;
    case WM_LBUTTONUP:
        m_pWebView->InjectMouseUp(Awesomium::kMouseButton_Left);
        break;
    case WM_MOUSEWHEEL:
    case WM_MOUSEHWHEEL: {
        // The high word is signed; read as unsigned, turning the wheel back would look like a
        // large positive delta.
        const short delta = static_cast<short>(HIWORD(wParam));
        const int step = delta >= kWheelDelta ? kWheelStep : -kWheelStep;
        // The vertical amount is the first argument and the horizontal one the second. The
        // horizontal sign is turned round: a tilt to the right, a positive delta, is sent as -25.
        if (message == WM_MOUSEWHEEL)
            m_pWebView->InjectMouseWheel(step, 0);
        else
            m_pWebView->InjectMouseWheel(0, -step);
        break;
    }
    default:
        break;
    }
}

// --- GameWebViewManager

GameWebViewManager& GameWebViewManager::GetInstance() {
    static GameWebViewManager instance;
    return instance;
}

GameWebViewManager::GameWebViewManager() { _Start(); }

GameWebViewManager::~GameWebViewManager() { _Stop(); }

// Without a web core no callback is registered, so the manager stays idle and LoadURL returns
// early in each view.
void GameWebViewManager::_Start() {
    m_pWebCore = Awesomium::WebCore::Initialize(Awesomium::WebConfig{});
    if (!m_pWebCore) return;
    VInputCallbacks::OnPostTranslateMessage.RegisterCallback(this);
    Vision::Callbacks().OnFrameUpdatePreRender.RegisterCallback(this);
}

// The callbacks go first so that no frame or message reaches a half-cleared manager. The views go
// next, because their destructors call into the core that Shutdown then ends.
void GameWebViewManager::_Stop() {
    VInputCallbacks::OnPostTranslateMessage.DeregisterCallback(this);
    Vision::Callbacks().OnFrameUpdatePreRender.DeregisterCallback(this);
    m_WebViews.clear();
    m_iActiveViewId = -1;
    m_bActiveInput = true;
    if (m_pWebCore) Awesomium::WebCore::Shutdown();
    m_pWebCore = nullptr;
}

// The id counter is process-wide and runs on across a restart.
void GameWebViewManager::RestartForTests() {
    _Stop();
    _Start();
}

void GameWebViewManager::ResetIdCounterForTests() { g_WebViewIdCounter = 0; }

int GameWebViewManager::CreateScaleformWebView(VScaleformValue* value, const char* imageName, int x, int y, int width,
                                               int height) {
    // The id is taken before anything can fail, which is why a failed view still uses one up.
    const int id = ++g_WebViewIdCounter;
    auto view = std::make_unique<ScaleformWebView>(id, value, imageName, x, y, width, height);
    if (!value || !view->GetTexture()) {
        // A view that could not be made is not kept: its id stays used up.
        CDebugLog::ShowLog(2, "GameWebViewManager>> web view %d could not be created", id);
        return id;
    }
    m_WebViews[id] = std::move(view);
    return id;
}

// The map owns the view. The pointer is good until the view is removed, so holders keep the id
// instead.
GameWebView* GameWebViewManager::FindWebView(int id) const {
    auto it = m_WebViews.find(id);
    return it == m_WebViews.end() ? nullptr : it->second.get();
}

// True means that the id is known. It is also returned when the browser view could not be created.
bool GameWebViewManager::LoadURLInView(int id, const char* url) {
    GameWebView* view = FindWebView(id);
    if (!view) {
        CDebugLog::ShowLog(2, "GameWebViewManager>> no web view %d to load a page in", id);
        return false;
    }
    view->LoadURL(url);
    // A new page starts without keyboard focus; OnChangeFocus gives it back when a text element of
    // the active view is focused.
    if (view->GetWebView()) view->GetWebView()->Unfocus();
    return true;
}

bool GameWebViewManager::RemoveWebView(int id) {
    auto it = m_WebViews.find(id);
    if (it == m_WebViews.end()) {
        CDebugLog::ShowLog(2, "GameWebViewManager>> no web view %d to remove", id);
        return false;
    }
    m_WebViews.erase(it);
    // Removing the active view also returns the input flag to its default.
    if (id == m_iActiveViewId) {
        m_iActiveViewId = -1;
        m_bActiveInput = true;
    }
    return true;
}

void GameWebViewManager::RemoveAllWebViews() { m_WebViews.clear(); }

// An unknown id is the way to have no active view: it sets -1, which no view has because ids start
// at 1.
void GameWebViewManager::SetActiveWebView(int id, bool input) {
    if (FindWebView(id)) {
        m_iActiveViewId = id;
        m_bActiveInput = input;
        return;
    }
    m_iActiveViewId = -1;
    m_bActiveInput = true;
}

void GameWebViewManager::Update() {
    // The core runs first so that the textures receive what it painted in this update.
    if (m_pWebCore) m_pWebCore->Update();
    for (auto& [id, view] : m_WebViews) view->UpdateTexture();
}

void GameWebViewManager::OnHandleCallback(IVisCallbackDataObject_cl* data) {
    if (!data || SceneManager::GetInstance().IsCurrentScene("LoadingScene")) return;
    // The sender's address tells the two events apart, and the cast below is valid only because of
    // this test.
    if (data->m_pSender == &Vision::Callbacks().OnFrameUpdatePreRender) {
        Update();
    } else if (data->m_pSender == &VInputCallbacks::OnPostTranslateMessage) {
        auto* message = static_cast<VWindowsMessageDataObject*>(data);
        GameWebView* view = FindWebView(m_iActiveViewId);
        if (view && m_bActiveInput) view->InjectInput(message->m_uiMsg, message->m_wParam, message->m_lParam);
    }
}

// The report carries a web view and not an id, so the entry is found by comparing process ids.
// Focus is changed only if that entry is the active view.
void GameWebViewManager::OnChangeFocus(Awesomium::WebView* caller, Awesomium::FocusedElementType focusedType) {
    if (!caller) return;
    for (auto& [id, view] : m_WebViews) {
        Awesomium::WebView* web = view->GetWebView();
        if (!web || web->process_id() != caller->process_id()) continue;
        if (id != m_iActiveViewId) return;
        switch (focusedType) {
        case Awesomium::kFocusedElementType_Text:
        case Awesomium::kFocusedElementType_TextInput:
        case Awesomium::kFocusedElementType_EditableContent:
        case Awesomium::kFocusedElementType_Plugin:
            // Elements that take typed text get the keyboard; any other focused element gives it
            // up.
            web->Focus();
            break;
        default:
            web->Unfocus();
            break;
        }
        return;
    }
}
