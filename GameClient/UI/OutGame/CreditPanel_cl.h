#pragma once
// The credits panel (out-game): never the current panel. Its movie is loaded
// over the login or server select panel by the first credits button press
// and told to show or hide the credits; it stays loaded until the panel is
// hidden or the UI shuts down.
#include "UI/Framework/QuillmarchPanelBase_cl.h"

class CreditPanel_cl : public QuillmarchPanelBase_cl {
public:
    static constexpr const char* kClassName = "CreditPanel_cl";
    static constexpr const char* kValueName = "CreditPanel";
    // Above the panels.
    static constexpr int kRenderLayer = 100;

    explicit CreditPanel_cl(const char* movieFileName) : QuillmarchPanelBase_cl(movieFileName) {}
    const char* GetClassName() const override { return kClassName; }
    static std::span<const UICallbackEntry> CallbackTable();
    std::span<const UICallbackEntry> GetCallbackTable() const override { return CallbackTable(); }

    void Create() override;
    // Loads the movie, sizes it to the screen and puts it on its layer.
    void Show() override;
    // A "ShowCredit" that found the value unbound is sent once it is bound.
    void OnLoadMovieValue(const char* name) override;

    // Shows (loading the movie) or hides the credits: "ShowCredit" with the
    // flag when the state changes.
    void ShowCredit(bool show);
    bool IsCreditShown() const { return m_bShowing; }

private:
    bool m_bShowing = false;
    bool m_bShowCreditPending = false;
};
