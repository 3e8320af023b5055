#pragma once
// General message alarms: short notices for the player (a friend request, a
// feralogue entry completed, new skills to learn and the like), each shown as
// a toast and an icon of the head-up display's message alarm device
// (GeneralMessageAlarmUI_cl, in-game UI 121). Every alarm has a type; the
// type's tb_MessageNotifyer row gives its title and message texts, its icon,
// how its icons are kept and which window a click opens.
//
// Built so far: the records, AddAlarm for the counted types and the
// feralogue, the lookups and removal the device's clicks use, opening an
// alarm's window, and the skill count of the quick menu. Other names of the
// same operations: OpenAlarmTarget = OpenAlarmContent, FindAlarmById =
// FindAlarm.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

struct GeneralMessageAlarm {
    int id = -1;
    int type = 0;
    int count = 0;
    int evictable = 0;
    int displayMode = 0;
    std::wstring title;
    std::wstring message;
    int iconType = -1;
};

class CGeneralMessageAlarmManager {
public:
    static constexpr int kMaxAlarms = 18;

    static CGeneralMessageAlarmManager& GetInstance() {
        static CGeneralMessageAlarmManager instance;
        return instance;
    }
    virtual ~CGeneralMessageAlarmManager() = default;

    void Init();
    void Release();
    // Every alarm deleted, then the device's icons.
    void ClearAll();

    // Raises an alarm of the type at once. The counted types 1, 9 and 12
    // take value as their count (0 removes the type's alarm; the same count
    // changes nothing; a toast only when the count grew); type 8 takes a
    // text id whose text goes into the message. Nothing without the type's
    // row.
    void AddAlarm(int type, int value);
    // The alarm of that id, or null; it lives until the next change.
    const GeneralMessageAlarm* FindAlarm(int id) const;
    // Deletes the alarm and its icon.
    void RemoveAlarm(int id);
    // Opens the window the type's row names (action kind 1), closing the
    // one the last click opened when it is another.
    void OpenAlarmContent(int type);
    // The quick menu's skill count (content type 3): the skill slots whose
    // skill can be learned now.
    void UpdateSkillAlarm();

    const std::vector<std::unique_ptr<GeneralMessageAlarm>>& GetAlarms() const { return m_Alarms; }
    int GetOpenedDialog() const { return m_iOpenedDialog; }

private:
    const GeneralMessageAlarm* FindAlarmOfType(int type) const;
    void AddEntry(int type, int count, int evictable, int displayMode, int iconType, const std::wstring& title,
                  const std::wstring& message, bool popUp);
    // Removes the first evictable alarm when the list is full; false when
    // the list stays full.
    bool MakeRoom();

    std::vector<std::unique_ptr<GeneralMessageAlarm>> m_Alarms;
    int m_iNextId = 0;
    int m_iOpenedDialog = -1;

public:
    // ---- Skill alarms
    // The form 0 points the skill alarm counts with.
    void UpdateSkillAlarmPoints(int availablePoints) { m_iSkillAlarmPoints = availablePoints; }
    int GetSkillAlarmPoints() const { return m_iSkillAlarmPoints; }
    // A learned skill of type 5 is announced as an alarm of kind 4 with its
    // name; the announced skills are kept in order.
    static constexpr int kLearnedSkillAlarmKind = 4;
    void AnnounceLearnedSkill(std::uint32_t skillId);
    const std::vector<std::uint32_t>& GetAnnouncedSkills() const { return m_AnnouncedSkills; }
    void ClearAnnouncedSkills() { m_AnnouncedSkills.clear(); }

private:
    int m_iSkillAlarmPoints = 0;
    std::vector<std::uint32_t> m_AnnouncedSkills;
};
