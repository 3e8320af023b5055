#pragma once
// The NPC conversation window (in-game window 13). What the quest messages
// tell it so far, while it is open: an episode accepted, a condition
// updated (with whether its episode is now done), an episode completed.
// Each is one call on the window's movie (skipped while the movie is not
// bound).
#include <cstdint>
#include <span>

#include "UI/InGameWindow_cl.h"

class NPCTalkDialog_cl : public InGameWindow_cl<NPCTalkDialog_cl, 13> {
public:
    static constexpr const char* kClassName = "NPCTalkDialog_cl";
    static std::span<const UICallbackEntry> CallbackTable();

    // "OnQuestAccepted"(episode id).
    void OnQuestAccepted(std::uint32_t episodeId);
    // "OnQuestConditionUpdated"(condition id, episode done).
    void OnQuestConditionUpdated(std::uint32_t conditionId, bool episodeDone);
    // "OnQuestCompleted"(episode id).
    void OnQuestCompleted(std::uint32_t episodeId);
};
