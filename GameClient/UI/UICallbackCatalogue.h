#pragma once
// Every UI class's callback table in one list: the panels of the UI
// manager's panel table, the in-game windows and HUD elements of the in-game
// catalogue and the UI classes created elsewhere. The callback sweep test
// walks it for names used twice.
#include <span>
#include <vector>

#include "UI/UICallback.h"

struct UICallbackTableRef {
    const char* className;
    std::span<const UICallbackEntry> entries;
};

std::vector<UICallbackTableRef> GetUICallbackCatalogue();
