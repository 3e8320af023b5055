#pragma once
// A full-screen UI object that owns one movie file: it loads and unloads its
// movie, holds the UI objects that live inside that movie as its children and
// routes UI events to them. Panels register by class name with the UI
// manager's panel registry; one panel at a time is current (UI/Framework/UIManager.h).
#include <array>
#include <cstddef>
#include <utility>
#include <vector>

#include "Engine/VCallback.h"
#include "UI/Framework/QuillmarchUIBase_cl.h"

class QuillmarchPanelBase_cl : public QuillmarchUIBase_cl, public IVisCallbackHandler_cl {
public:
    static constexpr const char* kClassName = "QuillmarchPanelBase_cl";

    // `movieFileName` is the file name inside the movie folder
    // ("loginScene.gfx"); the folder prefix is added here.
    explicit QuillmarchPanelBase_cl(const char* movieFileName);
    ~QuillmarchPanelBase_cl() override;

    const char* GetClassName() const override { return kClassName; }
    void Create() override;
    void Destroy() override;
    // Routes to the named target when it is a child, else offers the data to
    // every child until one takes it; an inactive panel takes nothing.
    bool HandleInput(VOnUserInterfaceCallback* data) override;
    // Children first, then the panel's own callback table, then the message
    // box's names when the panel's movie hosts boxes.
    void RegisterCallbacks() override;
    // The same order.
    void UnregisterCallbacks() override;
    // True for panels whose movie shows the message boxes while current.
    virtual bool HostsMessageBoxes() const { return false; }
    void OnLoad() override;
    // The children's movie goes with the panel's: they unload (and take their
    // callback names out of the registry) before the panel does.
    void OnUnload() override;

    // Per-frame hooks; the scene manager calls them on the current panel.
    virtual void UpdatePanel() {}
    virtual void PreUpdatePanel() {}
    // The second per-frame hook (the panel's 3-D scene: model turning).
    virtual void UpdatePanelScene() {}
    // The login scene's change effect has ended.
    virtual void OnPanelShiftEnd() {}
    // A panel showing a 3-D model: the login scene holds its change effect
    // until the model has run twelve updates.
    virtual bool HasPreviewModel() const { return false; }
    virtual int GetPreviewThinkCount() const { return -1; }
    virtual void Hide();
    virtual void Show() { LoadMovie(); }
    virtual void LoadMovie();
    void UnloadMovie();

    void OnHandleCallback(IVisCallbackDataObject_cl* data) override {}

    QuillmarchUIBase_cl* FindChild(const char* className) const;
    // Creates the object and adds it unless it is a child already.
    void AddChild(QuillmarchUIBase_cl* ui);
    int GetChildCount() const { return static_cast<int>(m_Children.size()); }
    QuillmarchUIBase_cl* GetChild(int index) const;

    // The panel's drawing layer (higher over lower).
    void SetLayer(int layer) { m_iLayer = layer; }
    int GetLayer() const { return m_iLayer; }
    void SetScaleMode(int mode);
    int GetScaleMode() const { return m_iScaleMode; }
    // Whether the panel takes input; a panel starts active.
    void SetActive(bool active) { m_bActive = active; }
    bool IsActive() const { return m_bActive; }
    bool IsMovieLoaded() const { return m_bMovieLoaded; }
    void SetMovieUnloadAllowed(bool allowed) { m_bMovieUnloadAllowed = allowed; }
    bool IsMovieUnloadAllowed() const { return m_bMovieUnloadAllowed; }

protected:
    // After a child left the list: the lookups by name forget where they
    // found their children.
    void ForgetFoundChildren() const { m_FoundChildren = {}; }

    std::vector<VSmartPtr<QuillmarchUIBase_cl>> m_Children;
    bool m_bMovieLoaded = false;
    bool m_bMovieUnloadAllowed = true;
    bool m_bActive = true;
    int m_iScaleMode = 0;
    int m_iLayer = 0;

private:
    // The last lookups by class name (the name's pointer and the child's
    // index), so that a window asked for every frame is not searched for
    // among all the others each time; a found index is checked against the
    // child there before it is answered.
    mutable std::array<std::pair<const char*, std::size_t>, 8> m_FoundChildren{};
    mutable std::size_t m_iNextFoundChild = 0;
};
