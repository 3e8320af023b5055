#pragma once
// The reward pop-up (in-game window 43), least form: its reward text
// cleared, a line of text, an item line, and the list shown in a layout.
// Each is one call on the window's movie (skipped while the movie is not
// bound); the window keeps the layout it was last shown with.
#include <cstdint>
#include <span>
#include <string>

#include "UI/InGameWindow_cl.h"

class RewardPopupDialog_cl : public InGameWindow_cl<RewardPopupDialog_cl, 43> {
public:
    static constexpr const char* kClassName = "RewardPopupDialog_cl";
    static std::span<const UICallbackEntry> CallbackTable();

    // "ClearRewardText"().
    void ClearRewardText();
    // "AddRewardLine"(text, kind).
    void AddRewardLine(const std::wstring& text, int kind);
    // "AddRewardItem"(item id, count, kind).
    void AddRewardItem(std::uint32_t itemId, int count, int kind);
    // "SetRewardList"(layout).
    void SetRewardList(int layout);
    int GetShownLayout() const { return m_iShownLayout; }

private:
    int m_iShownLayout = 0;
};
