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
    void Init() { m_Entries.clear(); }

    // The number of entries in that state.
    int CountEntriesInState(int state) const {
        int n = 0;
        for (const Entry& e : m_Entries) n += e.state == state ? 1 : 0;
        return n;
    }
    // Adds the entry, or sets the state of the entry of that id.
    void SetEntryState(std::uint32_t id, int state) {
        for (Entry& e : m_Entries)
            if (e.id == id) {
                e.state = state;
                return;
            }
        m_Entries.push_back(Entry{id, state});
    }
    const std::vector<Entry>& GetEntries() const { return m_Entries; }

private:
    std::vector<Entry> m_Entries;
};
