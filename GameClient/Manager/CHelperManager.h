#pragma once
// Help pop-ups and helper records: which help entries the player has done,
// and the helper records the server sent.
#include <cstdint>
#include <set>
#include <vector>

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

    // The helper records the server sent: each helper's owner.
    void AddHelperRecord(std::uint32_t helperId, std::uint32_t ownerId) { m_Records.push_back({helperId, ownerId}); }
    void ClearHelperRecords() { m_Records.clear(); }
    bool HasHelperRecords() const { return !m_Records.empty(); }
    bool IsOwner(std::uint32_t ownerId) const {
        for (const Record& r : m_Records)
            if (r.ownerId == ownerId) return true;
        return false;
    }
    // The helper state value (0 none, 1 summoned; above 1 busy).
    int GetHelperState() const { return m_iHelperState; }
    void SetHelperState(int state) { m_iHelperState = state; }

private:
    struct Record {
        std::uint32_t helperId = 0;
        std::uint32_t ownerId = 0;
    };
    std::vector<Record> m_Records;
    int m_iHelperState = 0;
    std::set<int> m_Done;

public:
    // ---- Help pop-ups asked for ----
    // The least of it so far: each pop-up number is recorded once, in the
    // order asked; nothing is shown yet.
    void ShowHelpPopup(int helpId) {
        for (int asked : m_AskedHelpPopups)
            if (asked == helpId) return;
        m_AskedHelpPopups.push_back(helpId);
    }
    const std::vector<int>& GetAskedHelpPopups() const { return m_AskedHelpPopups; }
    void ClearAskedHelpPopups() { m_AskedHelpPopups.clear(); }

private:
    std::vector<int> m_AskedHelpPopups;
    // ---- end of help pop-ups asked for ----
    // ---- Help pop-ups of alarms
public:
    // The help pop-up of an alarm type (3 to 20 give pop-ups 302 to 319):
    // the type is kept in order; the pop-up table and its showing come with
    // the help pop-ups.
    void ShowHelpPopupForAlarm(int type) { m_AlarmPopupTypes.push_back(type); }
    static int HelpPopupOfAlarm(int type) { return type >= 3 && type <= 20 ? 299 + type : 0; }
    const std::vector<int>& GetAlarmPopupTypes() const { return m_AlarmPopupTypes; }
    void ClearAlarmPopupTypes() { m_AlarmPopupTypes.clear(); }

private:
    std::vector<int> m_AlarmPopupTypes;
};
