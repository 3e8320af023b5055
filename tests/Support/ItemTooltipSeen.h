#pragma once

#include <vector>

#include "UiMovie/UiMovieJournal.h"

namespace qmtest {

// The item tooltips the player saw since the journal was last cleared: one
// "SetTooltipComplete" on the in-game panel's movie value per tooltip the
// tooltip builder finished.
inline std::vector<UiMovie::JournalEntry> ShownTooltips() {
    return UiMovie::Find(UiMovie::EntryKind::Invoke, nullptr, "SetTooltipComplete");
}

}  // namespace qmtest
