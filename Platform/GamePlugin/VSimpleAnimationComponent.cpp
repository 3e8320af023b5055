/*
 * Records animation starts in one list shared by all callers, which GetJournal hands out by
 * reference and ClearJournal empties.
 */
#include "GamePlugin/VSimpleAnimationComponent.h"

#include "Engine/VisBaseEntity.h"
#include "GamePlugin/CDebugLog.h"

namespace {
constexpr std::size_t kAnimationJournalLimit = 4096;
std::vector<std::string>& AnimationJournal() {
    static std::vector<std::string> journal;
    return journal;
}
}  // namespace

bool VSimpleAnimationComponent::StartAnimation(VisBaseEntity_cl* owner, const char* animation) {
    if (!owner || !animation || !*animation) return false;
    std::vector<std::string>& journal = AnimationJournal();
    // Dropping the oldest entry before adding the new one holds the list at 4096, so once it is
    // full every index shifts by one per start.
    if (journal.size() >= kAnimationJournalLimit) journal.erase(journal.begin());
    journal.push_back(std::string(owner->GetObjectKey()) + " " + animation);
    CDebugLog::ShowLog(2, "VSimpleAnimationComponent::StartAnimation>> %s %s", owner->GetObjectKey(), animation);
    return true;
}

const std::vector<std::string>& VSimpleAnimationComponent::GetJournal() { return AnimationJournal(); }

void VSimpleAnimationComponent::ClearJournal() { AnimationJournal().clear(); }
