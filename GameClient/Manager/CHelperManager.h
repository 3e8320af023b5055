#pragma once
// Help pop-ups and helper records: which help entries the player has done.
#include <set>

class CHelperManager {
public:
    static CHelperManager& GetInstance() {
        static CHelperManager instance;
        return instance;
    }
    void Init() { m_Done.clear(); }
    // The help entry's step has been done (its hint is not shown again).
    void SetHelperDone(int entry) { m_Done.insert(entry); }
    bool IsHelperDone(int entry) const { return m_Done.count(entry) != 0; }

private:
    std::set<int> m_Done;
};
