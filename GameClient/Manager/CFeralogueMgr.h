#pragma once
// The feralogue collection: its entries by id with their state (3: every
// object found, the reward waits). What the quick menu reads so far.
#include <cstdint>
#include <vector>

class CFeralogueMgr {
public:
    static constexpr int kStateRewardReady = 3;
    struct Entry {
        std::uint32_t id = 0;
        int state = 0;
    };

    static CFeralogueMgr& GetInstance() {
        static CFeralogueMgr instance;
        return instance;
    }
    void Init() {
        m_Entries.clear();
        m_iRewardReady = 0;
    }

    // The number of entries in that state.
    int CountEntriesInState(int state) const {
        int n = 0;
        for (const Entry& e : m_Entries) n += e.state == state ? 1 : 0;
        return n;
    }
    // The entries in state 3, kept as the states change (the quick menu
    // reads it every frame).
    int GetRewardReadyCount() const { return m_iRewardReady; }
    // Adds the entry, or sets the state of the entry of that id.
    void SetEntryState(std::uint32_t id, int state) {
        for (Entry& e : m_Entries)
            if (e.id == id) {
                m_iRewardReady += (state == kStateRewardReady ? 1 : 0) - (e.state == kStateRewardReady ? 1 : 0);
                e.state = state;
                return;
            }
        m_Entries.push_back(Entry{id, state});
        m_iRewardReady += state == kStateRewardReady ? 1 : 0;
    }
    const std::vector<Entry>& GetEntries() const { return m_Entries; }

private:
    std::vector<Entry> m_Entries;
    int m_iRewardReady = 0;
};
