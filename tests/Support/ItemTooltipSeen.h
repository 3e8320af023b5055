#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "UiMovie/UiMovieJournal.h"

namespace qmtest {

// The item tooltips the player saw since the journal was last cleared: one
// "SetTooltipComplete" on the in-game panel's movie value per tooltip the
// tooltip builder finished.
inline std::vector<UiMovie::JournalEntry> ShownTooltips() {
    return UiMovie::Find(UiMovie::EntryKind::Invoke, nullptr, "SetTooltipComplete");
}

// Hands the tooltip its three clips ("tip1" to "tip3" below the root of the
// in-game panel's movie), as the container does once it has loaded: the
// item tooltips shown after this write their sections to them.
inline void DeliverTooltipClips(VScaleformMovieInstance* gameContainer) {
    const Scaleform::GFx::Value root = UiMovie::Root(gameContainer);
    for (int i = 1; i <= 3; ++i)
        UiMovie::FireExternalInterface(
            gameContainer, "onLoadTooltip",
            {UiMovie::AddClip(root, ("tip" + std::to_string(i)).c_str()), Scaleform::GFx::Value(i)});
}

// The names the item tooltips' headers showed on a clip ("tip1": the item,
// "tip3": the worn piece it is compared with), oldest first: the name
// argument of "SetFashionProperties" or, for equipment with a main stat,
// "SetItemProperties".
inline std::vector<std::wstring> ShownItemNames(std::string_view clip = "tip1") {
    std::vector<std::wstring> out;
    for (const UiMovie::JournalEntry& e : UiMovie::Find(UiMovie::EntryKind::Invoke))
        if ((e.function == "SetFashionProperties" || e.function == "SetItemProperties") &&
            e.path.find(clip) != std::string::npos && e.args.size() > 1 && e.Arg(1).IsStringW())
            out.push_back(e.Arg(1).GetStringW());
    return out;
}

}  // namespace qmtest
