#pragma once
// The force auto-matching pop-up (in-game window 79). What is built so far:
// the window at its index, opened and closed through the in-game panel, and
// the name of the maze being matched, which the casual-raid entrance writes
// into it.
#include <span>
#include <string>

#include "UI/InGameWindow_cl.h"

class ForceAutoMatchingDialog_cl : public InGameWindow_cl<ForceAutoMatchingDialog_cl, 79> {
public:
    static constexpr const char* kClassName = "ForceAutoMatchingDialog_cl";
    static constexpr const char* kValueName = "ForceAutoMatchingDialog";
    static std::span<const UICallbackEntry> CallbackTable();

    void SetMazeName(std::wstring name) { m_sMazeName = std::move(name); }
    const std::wstring& GetMazeName() const { return m_sMazeName; }

private:
    std::wstring m_sMazeName;
};
