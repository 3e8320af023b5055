#pragma once
// Help pop-ups and helper records: the help entries the player has seen
// done (a buff of a help entry marks entry 9).
#include <set>

class CHelperManager {
public:
    static CHelperManager& GetInstance() {
        static CHelperManager instance;
        return instance;
    }
    void Init() { m_Done.clear(); }
    void SetHelperDone(int entry) { m_Done.insert(entry); }
    bool IsHelperDone(int entry) const { return m_Done.count(entry) != 0; }

private:
    std::set<int> m_Done;
};
