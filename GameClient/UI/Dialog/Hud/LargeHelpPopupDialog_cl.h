#pragma once
// The tutorial's large paged help pop-up (in-game window 48). Scripts open
// it with a pop-up type; the movie shows that type's pages and every mouse
// button release or Escape press while it is open turns to the next page
// (the movie closes it after the last one). While it is open the local
// player cannot act and the hidden-quest main effect is hidden.
#include <span>

#include "Engine/VCallback.h"
#include "UI/Framework/InGameWindow_cl.h"

class LargeHelpPopupDialog_cl : public InGameWindow_cl<LargeHelpPopupDialog_cl, 48>, public IVisCallbackHandler_cl {
public:
    static constexpr const char* kClassName = "LargeHelpPopupDialog_cl";
    static constexpr const char* kRootName = "LargeHelpPoupDialog_cl";
    // The chat window, closed with the pop-up in a maze of kind 1.
    static constexpr int kChatWindow = 9;
    static std::span<const UICallbackEntry> CallbackTable();

    LargeHelpPopupDialog_cl() = default;
    ~LargeHelpPopupDialog_cl() override;

    // Stores the type and shows it; opens the window when it is closed.
    void OpenPopup(int type);
    int GetPopupType() const { return m_iPopupType; }
    bool AreTextsSent() const { return m_bTextsSent; }

    void OnLoadMovieValue(const char* name) override;
    void Create() override;
    void Destroy() override;
    // Erases the load callback and keeps the load flags.
    void OnUnload() override;
    void ProcessToggleReservation() override;
    void Open(void* openData) override;
    void Close() override;
    // Escape turns the page while the pop-up is open (true).
    bool OnEscKey() override;
    // A mouse button release turns the page while the pop-up is open.
    void OnHandleCallback(IVisCallbackDataObject_cl* data) override;

private:
    int m_iPopupType = 0;
    bool m_bTextsSent = false;
};
