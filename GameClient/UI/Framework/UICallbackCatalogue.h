#pragma once
// Every UI class's callback table in one list: every class of the UI class
// registry, then the panels of the UI manager's panel table that have no
// registrar. The callback sweep test walks it for names used twice.
#include <span>
#include <vector>

#include "UI/Framework/UICallback.h"

struct UICallbackTableRef {
    const char* className;
    std::span<const UICallbackEntry> entries;
};

std::vector<UICallbackTableRef> GetUICallbackCatalogue();
