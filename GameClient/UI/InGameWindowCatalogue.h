#pragma once
// The in-game panel's window set: one row per UI index that holds a window
// (0-105) or HUD element (106-132). The in-game panel creates one object of
// every row when it is created and keeps it under its index.
#include <span>

#include "UI/UICallback.h"

class QuillmarchUIBase_cl;

struct InGameUIRow {
    int index;
    // The index's name as scripts know it.
    const char* indexName;
    const char* className;
    QuillmarchUIBase_cl* (*create)();
    std::span<const UICallbackEntry> (*callbackTable)();
};

std::span<const InGameUIRow> GetInGameUICatalogue();
