#pragma once
// The in-game panel's window set: one row per UI index 0-132. Indexes 0-105
// hold windows (dialogs), 106-132 the head-up display and the other HUD
// parts. A row gives what every object of the index is built with: its class
// name, the movie files the panel loads into its container ("UILoad"), the
// attribute bits (windows), the load-occasion bits, how it takes the owner
// panel, its root value name and the extra movie values it binds. An index
// without a class holds nothing, ever.
//
// A row is built when a real class of the index registers itself (UI/
// UIRegistry.h); an unbuilt row gets a placeholder made from the row, so the
// panel holds every UI of the set.
#include <span>

#include "UI/Framework/UICallback.h"

class QuillmarchUIBase_cl;

// Windows are 0-105, HUD parts 106-132.
inline constexpr int kInGameDialogCount = 106;
inline constexpr int kInGameUICount = 133;

struct InGameUIRow {
    enum class Owner : unsigned char {
        None,  // takes no owner panel
        Keep,  // takes and keeps the owner panel
        Take,  // takes it without keeping it
    };
    enum State : unsigned char { Empty, Unbuilt, Built };
    static constexpr int kMaxMovieFiles = 2;
    static constexpr int kMaxExtraValues = 4;

    int index;
    // The index's name as scripts know it ("" where it has none).
    const char* indexName;
    // Null for an index that holds nothing.
    const char* className;
    const wchar_t* movieFiles[kMaxMovieFiles];
    unsigned attribute;
    unsigned loadBits;
    Owner owner;
    // Null: the UI base's default root value name.
    const char* rootValueName;
    const char* extraValues[kMaxExtraValues];
    State state;

    bool IsDialog() const;
    bool HasClass() const { return className != nullptr; }
};

// The 133 rows, row i for UI index i.
std::span<const InGameUIRow> GetInGameUICatalogue();
// The row of an index, or null outside 0-132.
const InGameUIRow* FindInGameUIRow(int index);
// Makes the placeholder of a row with a class: a window (0-105) or HUD part
// bound to the row, answering its class name and no callbacks.
QuillmarchUIBase_cl* CreateInGameUIPlaceholder(const InGameUIRow& row);
// The calls a placeholder answers: the load call of the windows the play
// scene opens at its start (party, quest alarm) and of those the quick menu's
// buttons open; none for others.
std::span<const UICallbackEntry> InGameUIPlaceholderCallbackTable(int index);
