#pragma once
// Share points: the account's district and maze progress states and the
// maze entry limits, loaded at the character's entry.
#include <cstddef>
#include <vector>

#include "Network/Records/MazeLimitRecords.h"
#include "Network/Records/StateRecords.h"

class CSharePointManager {
public:
    static CSharePointManager& GetInstance() {
        static CSharePointManager instance;
        return instance;
    }
    void Init() {}
    void Release() { Reset(); }
    // Loaded flag cleared, district and maze lists emptied.
    void Reset() {
        m_bLoaded = false;
        m_Districts.clear();
        m_Mazes.clear();
        m_iIncomplete = 0;
    }

    void ClearDistricts() { m_Districts.clear(); }
    void AddDistrict(const STDistrictShareState& state) { m_Districts.push_back(state); }
    void AddMaze(const STMazeShareState& state) { m_Mazes.push_back(state); }
    void ClearMazeLimits() { m_MazeLimits.clear(); }
    void AddMazeLimit(const STMazeLimitEntry& entry) { m_MazeLimits.push_back(entry); }
    // Counts the entries not finished yet (state byte 0): districts with a
    // key of 1 or more, mazes of a type of 1 or more.
    int CountIncomplete() {
        int count = 0;
        for (const STDistrictShareState& d : m_Districts)
            if (d.districtKey >= 1 && d.districtByte == 0) ++count;
        for (const STMazeShareState& m : m_Mazes)
            if (static_cast<std::int32_t>(m.stateType) >= 1 && m.stateByte == 0) ++count;
        m_iIncomplete = count;
        return count;
    }
    int GetIncompleteCount() const { return m_iIncomplete; }
    void SetLoaded(bool loaded) { m_bLoaded = loaded; }
    bool IsLoaded() const { return m_bLoaded; }
    const std::vector<STDistrictShareState>& GetDistricts() const { return m_Districts; }
    const std::vector<STMazeShareState>& GetMazes() const { return m_Mazes; }
    const std::vector<STMazeLimitEntry>& GetMazeLimits() const { return m_MazeLimits; }

private:
    bool m_bLoaded = false;
    int m_iIncomplete = 0;
    std::vector<STDistrictShareState> m_Districts;
    std::vector<STMazeShareState> m_Mazes;
    std::vector<STMazeLimitEntry> m_MazeLimits;
};
