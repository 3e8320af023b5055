#pragma once
// The quest alarm window (in-game window 19): its load call, and what the
// quest manager tells it so far: every alarm cleared and the hidden-quest
// guide shown, updated with its progress and closed.
#include <span>
#include <string>

#include "UI/InGameWindow_cl.h"

class QuestAlramDialog_cl : public InGameWindow_cl<QuestAlramDialog_cl, 19> {
public:
    static constexpr const char* kClassName = "QuestAlramDialog_cl";
    static std::span<const UICallbackEntry> CallbackTable();

    // "ClearAllAlram" on the window's movie.
    void ClearAllAlram();
    // "ShowHiddenQuestAlram"(title, guide text).
    void ShowHiddenQuestAlram(const std::wstring& title, const std::wstring& text);
    // "UpdateHideHiddenQuestAlram"(current, target).
    void UpdateHideHiddenQuestAlram(int current, int target);
    // "HideHiddenQuestAlram"(flag).
    void HideHiddenQuestAlram(bool flag);
};
