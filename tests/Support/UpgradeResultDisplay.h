#pragma once
// The upgrade result display in a test: its movie bound, so that what it
// shows reaches the movie journal at once; a card made drawable (a card type
// and a name text); and the card results the movie was given.
#include <cstdint>
#include <string>
#include <vector>

#include "Support/CardBookRows.h"
#include "Table/CTableManager.h"
#include "Table/Rows/TB_AKASHIC_RECORDS.h"
#include "UI/Dialog/Hud/UpgradeResultUI_cl.h"
#include "UI/InGame/InGamePanel_cl.h"
#include "UiMovie/UiMovieJournal.h"

namespace qmtest {

// Loads the display as the HUD part it is and binds its movie; true once it
// is loaded. Shows that waited for the movie are drawn here.
inline bool BindUpgradeResultDisplay(InGamePanel_cl& panel) {
    auto* display = panel.GetDialogAs<UpgradeResultUI_cl>(UpgradeResultUI_cl::kWindowIndex);
    if (!display) return false;
    if (!display->IsLoaded()) {
        (void)panel.LoadDialogUI(UpgradeResultUI_cl::kHudPosition);
        VScaleformMovieInstance* movie = panel.GetMovieInstance();
        const char* call = "onLoadUpgradeResult";
        UiMovie::FireExternalInterface(movie, call, {UiMovie::AddClip(UiMovie::Root(movie), call)});
    }
    display->Update(0.0f);
    return display->IsLoaded();
}

// Gives the card (its rows made when missing) type 1 and the name text
// `nameTextId`, which the display needs to draw it.
inline void MakeCardDrawable(std::uint32_t cardId, std::uint32_t nameTextId) {
    (void)EnsureCardRows(cardId);
    TB_AKASHIC_RECORDS row = *CTableManager::FindAkashicRecords(cardId);
    row.kind = 1;
    row.nameTextId = nameTextId;
    MergeTableRow(row);
}

// One "OpenAkashicMakeResult": the kind and the card's name.
struct DrawnCard {
    int kind = 0;
    std::wstring name;
    bool operator==(const DrawnCard&) const = default;
};

inline std::vector<DrawnCard> DrawnCards(VScaleformMovieInstance* movie) {
    std::vector<DrawnCard> drawn;
    for (const UiMovie::JournalEntry& e : UiMovie::Calls(movie, "OpenAkashicMakeResult"))
        drawn.push_back({static_cast<int>(e.Arg(0).GetNumber()), e.Arg(3).GetStringW()});
    return drawn;
}

// The item names of each "OpenAkashicMultiLiberation" list.
inline std::vector<std::vector<std::wstring>> DrawnLiberationLists(VScaleformMovieInstance* movie) {
    std::vector<std::vector<std::wstring>> lists;
    for (const UiMovie::JournalEntry& e : UiMovie::Calls(movie, "OpenAkashicMultiLiberation")) {
        std::vector<std::wstring> names;
        const Scaleform::GFx::Value& list = e.Arg(1);
        for (std::uint32_t i = 0; i < list.GetArraySize(); ++i) {
            Scaleform::GFx::Value object, name;
            if (list.GetElement(i, &object) && object.GetMember("sItemName", &name)) names.push_back(name.GetStringW());
        }
        lists.push_back(std::move(names));
    }
    return lists;
}

}  // namespace qmtest
