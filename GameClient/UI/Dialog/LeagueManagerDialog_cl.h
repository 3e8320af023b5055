#pragma once
// The guild management window (in-game window 37). What the community
// answers need of it so far: the name check's outcome (the typed name
// approved as free) and the clearing of the typed name, one call
// "ClearInputText" on the root value "LeagueManagerDialog" (skipped while
// the value is unbound).
#include <span>
#include <string>

#include "UI/InGameWindow_cl.h"

class LeagueManagerDialog_cl : public InGameWindow_cl<LeagueManagerDialog_cl, 37> {
public:
    static constexpr const char* kClassName = "LeagueManagerDialog_cl";
    static constexpr const char* kValueName = "LeagueManagerDialog";
    static std::span<const UICallbackEntry> CallbackTable();

    // The server's answer to the name check: true when the name is free.
    void SetNameApproved(bool approved) { m_bNameApproved = approved; }
    bool IsNameApproved() const { return m_bNameApproved; }
    // The typed name goes, in the window and in the movie.
    void ClearInputText();
    void SetTypedName(std::wstring name) { m_sTypedName = std::move(name); }
    const std::wstring& GetTypedName() const { return m_sTypedName; }

private:
    bool m_bNameApproved = false;
    std::wstring m_sTypedName;
};
