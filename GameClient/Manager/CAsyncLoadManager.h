#pragma once
// Builds other players over several frames: the entity at once, then the
// rest in 37 numbered steps, about 10 ms of work per frame, one character at
// a time in order of arrival. Movement and state that arrive meanwhile are
// parked on the entry and applied when the last step is done. Times come
// from timeGetTime (tests drive it by hand).
#include <cstdint>
#include <list>

#include "GameObject/Registry/ObjectMngNeighbours.h"
#include "Network/Records/CharacterRecords.h"

class CPlayer;

class CAsyncLoadManager : public IRegistryCharacterLoads {
public:
    static constexpr std::uint32_t kFrameBudgetMs = 10;
    static constexpr int kFirstStep = 1;
    static constexpr int kLastStep = 37;
    static constexpr int kFinished = 38;
    // A parked move farther than this (squared, height ignored) places the
    // player at once.
    static constexpr float kSnapDistanceSq = 300.0f * 300.0f;

    struct LoadEntry {
        STCharInfoEx info;
        std::uint32_t id = 0;
        int step = kFirstStep;
        bool pendingMove = false;
        float pendingX = 0.0f, pendingY = 0.0f;
        // The stance the server relayed while the player loaded, and its
        // transition flag.
        bool pendingState = false;
        std::uint32_t pendingStateA = 0, pendingStateB = 0;
    };

    // Runs step 1 for a copy of the record and queues it; the player step 1
    // made, or null. For a player that exists already (built, or still
    // queued) the record's place is parked as a move and the existing player
    // is returned; the entry then only applies the parked move.
    CPlayer* Add(const STCharInfoEx& info) override;
    // The frame's work on the front entry.
    void Update(float timeStep);
    // Runs one step of the entry; the player, or null.
    CPlayer* Step(LoadEntry& entry);
    bool Remove(std::uint32_t id);
    // Runs the entry (or every entry, front to back) to its end and drops it.
    void FinishNow(std::uint32_t id);
    void FinishAll();

    void SetPendingMove(std::uint32_t id, float x, float y);
    // The stance message of a player still loading: applied as the handler
    // applies it to a built player, once the player is built.
    void SetPendingState(std::uint32_t id, std::uint32_t stance, std::uint32_t flag);
    LoadEntry* FindEntry(std::uint32_t id);
    // The registry's side: a destroyed player's entry goes, and every entry
    // is finished before all players go.
    void CancelLoad(std::uint32_t objectId) override { Remove(objectId); }
    bool RefreshQueuedRecord(const STCharInfoEx& info) override;
    void CompleteAllLoads() override { FinishAll(); }
    int GetQueuedCount() const { return static_cast<int>(m_Queue.size()); }

private:
    // Runs the entry's steps until it is done; false when a step failed and
    // the entry was given up (logged).
    bool RunToEnd(LoadEntry& entry);
    // One step as the frame and the finishing operations run it: an entry of
    // a player that existed before it ends by applying its parked move; a
    // step that does not advance gives the entry up (logged with the
    // operation's name). False when the entry was given up.
    bool _Advance(LoadEntry& entry, const char* operation);
    void ApplyPending(const LoadEntry& entry, CPlayer& player);

    std::list<LoadEntry> m_Queue;
};

// Created by start-up, deleted by shutdown; null outside that time.
inline CAsyncLoadManager* g_pAsyncLoadManager = nullptr;
