#pragma once
// Web pages shown inside windows: the manager owns the web core and every web
// view, gives each view an id (from 1, never reused), updates the core and the
// views' textures once per frame outside the loading scene and forwards the
// window's mouse and keyboard messages to the one active view.
#include <map>
#include <memory>

#include "Engine/VCallback.h"
#include "Engine/VRefCounter.h"
#include "WebView/WebCore.h"
#include "Win32/WinTypes.h"

class VTextureObject;
class VisMeshBuffer_cl;
class VisMeshBufferObject_cl;
class VScaleformValue;

class GameWebView {
public:
    static constexpr const char* kTextureName = "WebTexture";

    GameWebView(int id, int x, int y, int width, int height);
    virtual ~GameWebView();
    GameWebView(const GameWebView&) = delete;
    GameWebView& operator=(const GameWebView&) = delete;

    virtual void CreateView() = 0;
    virtual bool IsMouseOver() = 0;
    virtual void UpdateTexture() = 0;
    virtual void LoadURL(const char* url) = 0;
    virtual void InjectInput(UINT message, WPARAM wParam, LPARAM lParam) = 0;

    int GetId() const { return m_iId; }
    Awesomium::WebView* GetWebView() const { return m_pWebView; }
    VTextureObject* GetTexture() const { return m_spTexture.GetPtr(); }
    float GetScale() const { return m_fScale; }
    // Where the window's movie stands on the screen, which the view's
    // mouse positions are taken against.
    void SetOrigin(int x, int y) {
        m_iOriginX = x;
        m_iOriginY = y;
    }
    int GetOriginX() const { return m_iOriginX; }
    int GetOriginY() const { return m_iOriginY; }

protected:
    void _ReleaseResources();

    int m_iId;
    int m_iLeft, m_iTop, m_iRight, m_iBottom;
    int m_iOriginX = 0, m_iOriginY = 0;
    float m_fScale = 1.0f;
    Awesomium::WebView* m_pWebView = nullptr;
    VSmartPtr<VisMeshBuffer_cl> m_spMeshBuffer;
    VSmartPtr<VisMeshBufferObject_cl> m_spMeshBufferObject;
    VSmartPtr<VTextureObject> m_spTexture;
};

class ScaleformWebView final : public GameWebView {
public:
    ScaleformWebView(int id, VScaleformValue* value, const char* imageName, int x, int y, int width, int height);

    void CreateView() override;
    bool IsMouseOver() override;
    void UpdateTexture() override;
    void LoadURL(const char* url) override;
    void InjectInput(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    void _ElementPosition(float& x, float& y) const;

    VSmartPtr<VScaleformValue> m_spValue;
};

class GameWebViewManager : public IVisCallbackHandler_cl,
                           public Awesomium::WebViewListener::View,
                           public Awesomium::WebViewListener::Load {
public:
    static GameWebViewManager& GetInstance();
    ~GameWebViewManager() override;

    bool IsCoreStarted() const { return m_pWebCore != nullptr; }
    Awesomium::WebCore* GetWebCore() const { return m_pWebCore; }

    // The id of a new view (also when it could not be made: that id is used up
    // and every later call with it fails).
    int CreateScaleformWebView(VScaleformValue* value, const char* imageName, int x, int y, int width, int height);
    bool LoadURLInView(int id, const char* url);
    bool RemoveWebView(int id);
    void RemoveAllWebViews();
    GameWebView* FindWebView(int id) const;
    void SetActiveWebView(int id, bool input);
    int GetActiveWebViewId() const { return m_iActiveViewId; }
    bool IsActiveInput() const { return m_bActiveInput; }
    int GetWebViewCount() const { return static_cast<int>(m_WebViews.size()); }
    void Update();

    void OnHandleCallback(IVisCallbackDataObject_cl* data) override;
    void OnChangeFocus(Awesomium::WebView* caller, Awesomium::FocusedElementType focusedType) override;

    // Starts the web core again after a test shut it down (tests only).
    void RestartForTests();
    static void ResetIdCounterForTests();

private:
    GameWebViewManager();
    void _Start();
    void _Stop();

    int m_iActiveViewId = -1;
    bool m_bActiveInput = true;
    std::map<int, std::unique_ptr<GameWebView>> m_WebViews;
    Awesomium::WebCore* m_pWebCore = nullptr;
};
