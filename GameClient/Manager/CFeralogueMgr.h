#pragma once
// The Feralogue collection: each entry (a tb_feralogue row) lists up to five
// interaction objects the character must find; when all are found (state 3)
// the entry can be completed for its reward (state 1). The manager keeps the
// character's entries between the server's Feralogue messages and the
// windows, the map from completion bit to Feralogue id built from the table,
// and the collectable objects of the current maze that are still active (by
// id): while the local player stands near one of them in a maze, the screen
// focuses on the player and the objects.
//
// Other names of the same operations: ResetAll = Reset, SetList =
// OnFeralogueList, SetCompleteBits = OnCompleteList, UpdateFound =
// UpdateConditions, IsNothingFound = HasNoConditionDone, AddActiveObject =
// AddFocusObject, GetRewardReadyCount = CountCompletable.
#include <cstddef>
#include <cstdint>
#include <map>
#include <vector>

#include "GameObject/Registry/ObjectMngNeighbours.h"

struct TB_FERALOGUE;

// The wire form of one entry's progress: the id (its low 16 bits are the
// table key) and the found mask (bit k: object k found).
struct FeralogueInfo {
    std::uint32_t id = 0;
    std::uint16_t foundMask = 0;
};

struct FeralogueEntry {
    static constexpr int kMaxObjects = 5;
    enum : int { kNone = 0, kCompleted = 1, kCollecting = 2, kAllFound = 3 };
    std::uint16_t id = 0;
    const TB_FERALOGUE* row = nullptr;
    int objectCount = 0;
    int found[kMaxObjects] = {};
    int state = kNone;
    bool isNew = false;

    int FoundCount() const {
        int n = 0;
        for (int i = 0; i < kMaxObjects; ++i) n += found[i] != 0 ? 1 : 0;
        return n;
    }
};

// The registry clears it (start-up installs it as the registry's feralogue
// port) when its interactive objects go.
class CFeralogueMgr : public IRegistryFeralogue {
public:
    static constexpr int kStateRewardReady = FeralogueEntry::kAllFound;
    static constexpr std::size_t kCompleteBitBytes = 256;

    static CFeralogueMgr& GetInstance() {
        static CFeralogueMgr instance;
        return instance;
    }
    virtual ~CFeralogueMgr() = default;  // the effect ends with the scene

    // Start-up, after the tables: every entry dropped and the completion-bit
    // map built from the table.
    void Init() { Reset(); }
    // Drops every entry and rebuilds the completion-bit map (a bit used
    // twice is logged; the later row wins).
    void Reset();
    // Reset, then every listed entry added with its new-mark off.
    void OnFeralogueList(const std::vector<FeralogueInfo>& list);
    // For every set bit of the map's entries: an entry in state 1 whose
    // objects that exist in tb_Interaction_Object count as found, unless
    // the entry is held. Reads at most 256 bytes.
    void OnCompleteList(const std::uint8_t* bitmap, std::size_t length);
    // False when the entry is held or the table lacks the id (logged);
    // else adds it in state 2 and applies the found mask.
    bool AddFeralogue(const FeralogueInfo& info, bool isNew);
    // False without the entry; else found flag k = bit k of the mask for
    // each object, and state 3 once every object is found.
    bool UpdateConditions(const FeralogueInfo& info);
    FeralogueEntry* FindFeralogue(std::uint16_t id);
    const FeralogueEntry* FindFeralogue(std::uint16_t id) const;
    // The entry exists, has an object, and none is found.
    bool HasNoConditionDone(std::uint16_t id) const;
    void SetCompleted(std::uint16_t id);
    void ClearNewFlag(std::uint16_t id);
    // Ends a running focusing, then empties the active objects of the
    // current maze.
    void Clear() override;
    // Appends the interactive object of that id unless listed or missing.
    void AddFocusObject(std::uint32_t objectId);
    const std::vector<std::uint32_t>& GetFocusObjects() const { return m_vecActiveObjects; }
    // The local player's frame: in a maze, an active object within its
    // focus distance and in sight starts the focusing; none ends it.
    void UpdateScreenFocusing();
    bool IsFocusing() const { return m_bFocusing; }

    // The number of entries in that state.
    int CountEntriesInState(int state) const;
    // The entries in state 3 (the quick menu's Feralogue count).
    int CountCompletable() const { return CountEntriesInState(kStateRewardReady); }
    // Sets the state of the held entry of that id, or adds a bare entry
    // (no row) in that state.
    void SetEntryState(std::uint32_t id, int state);
    const std::vector<FeralogueEntry>& GetEntries() const { return m_vecEntries; }
    const std::map<std::uint16_t, std::uint16_t>& GetCompleteBitMap() const { return m_mapBitToId; }

private:
    std::map<std::uint16_t, std::uint16_t> m_mapBitToId;
    std::vector<FeralogueEntry> m_vecEntries;
    std::vector<std::uint32_t> m_vecActiveObjects;
    bool m_bFocusing = false;
};
