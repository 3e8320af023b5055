#pragma once
// General message alarms: short notices for the player (a friend request, a
// feralogue entry completed, new skills to learn and the like), each shown as
// a toast and an icon of the head-up display's message alarm device
// (GeneralMessageAlarmUI_cl, in-game UI 121). Every alarm has a type; the
// type's tb_MessageNotifyer row gives its title and message texts, its icon,
// how its icons are kept and which window a click opens.
//
// Notices are raised at once (now = true) or queued; Update raises one queued
// notice per frame while the device may show.
#include <cstdint>
#include <deque>
#include <initializer_list>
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

struct TB_MAZE_INFO;

// A notice waiting for Update.
struct PendingMessageAlarm {
    int type = 0;
    const TB_MAZE_INFO* mazeRow = nullptr;
    int value1 = 0;
    int value2 = 0;
    std::wstring text;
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

    // Every frame of the play scene: the device shows while there is an
    // alarm or a queued notice, unless the player is in a maze of kind 1, a
    // cutscene plays or the NPC talk window is open; while it may show, the
    // oldest queued notice is raised.
    void Update();

    // Types 1, 8, 9 and 12. The counted types 1, 9 and 12 take value as
    // their count (0 removes the type's alarm; the same count changes
    // nothing; a toast only when the count grew); type 8 takes a text id
    // whose text goes into the message. Nothing without the type's row.
    void AddAlarm(int type, int value, bool now = true);
    // Types 2, 3, 4: the format text with the text and the number.
    void AddTextNumberAlarm(int type, const wchar_t* text, int number, bool now);
    // Type 5: the format text with the maze row's two names and its
    // difficulty text, or a given text as the message itself.
    void AddMazeAlarm(const TB_MAZE_INFO* mazeRow, bool now);
    void AddMazeTextAlarm(const wchar_t* text, bool now);
    // Types 6, 11, 13, 14: the format text with the text.
    void AddAlarmWithText(int type, const wchar_t* text, bool now);
    // Types 7, 10: the format text with the share-point row's name and the
    // value.
    void AddPointAlarm(int type, int pointKey, int value, bool now);

    // The alarm of that id, or null; it lives until the next change.
    const GeneralMessageAlarm* FindAlarmById(int id) const;
    // Deletes the alarm and its icon.
    void RemoveAlarm(int id);
    // Opens the window the type's row names (action kind 1), closing the
    // one the last click opened when it is another.
    void OpenAlarmTarget(int type);
    // The in-game panel's cursor mode changed: the device's etc panel closes.
    void CloseEtcPanel();
    // After the skill list: which of the skill window's 40 slots and their
    // two upgrades are still locked (SkillDialog_cl's lock tests), kept for
    // the next change of the skill points; the quick menu's skill count
    // (content type 3) gets the slots whose skill can be learned now.
    void BuildSkillSnapshot();

    const std::vector<std::unique_ptr<GeneralMessageAlarm>>& GetAlarms() const { return m_Alarms; }
    // The notices waiting for a frame that may show them, oldest first; at
    // most kMaxPending (past it the oldest is dropped).
    static constexpr std::size_t kMaxPending = 256;
    const std::deque<PendingMessageAlarm>& GetPending() const { return m_Pending; }
    int GetOpenedDialog() const { return m_iOpenedDialog; }

private:
    // Whether the device may show this frame.
    bool MayShow() const;
    void Enqueue(PendingMessageAlarm notice);
    // Raises a notice now with the format text filled by the texts.
    void AddFormatted(int type, std::initializer_list<const wchar_t*> texts);
    const GeneralMessageAlarm* FindAlarmOfType(int type) const;
    void AddEntry(int type, int count, int evictable, int displayMode, int iconType, const std::wstring& title,
                  const std::wstring& message, bool popUp);
    // Removes the first evictable alarm when the list is full; false when
    // the list stays full.
    bool MakeRoom();

    std::vector<std::unique_ptr<GeneralMessageAlarm>> m_Alarms;
    int m_iNextId = 0;
    int m_iOpenedDialog = -1;
    std::deque<PendingMessageAlarm> m_Pending;
    // A drop was logged since the queue last gave a notice out.
    bool m_bDropLogged = false;

public:
    // ---- Skill alarms
    // The free points of the two sets are about to become these (called
    // before the skill list stores them): the locks are tested again with
    // the current set's new points; a skill that was locked and is no longer queues type 2,
    // an upgrade type 3 (its name and the level the next point learns), and
    // the snapshot takes the new locks. Without a snapshot one is built
    // first with the points as they are.
    void OnSkillPointsChanged(int availablePoints0, int availablePoints1);
    static constexpr int kSkillSlots = 40;
    static constexpr int kUpgradesPerSkill = 2;
    static constexpr int kSkillLearnableAlarm = 2;
    static constexpr int kUpgradeLearnableAlarm = 3;
    bool IsSkillSnapshotValid() const { return m_bSkillSnapshotValid; }
    // A learned skill of kind 5 queues a notice of type 4 with its name; the
    // announced skills are kept in order.
    static constexpr int kLearnedSkillAlarmKind = 4;
    void OnSkillLearned(std::uint32_t skillId);
    const std::vector<std::uint32_t>& GetAnnouncedSkills() const { return m_AnnouncedSkills; }
    void ClearAnnouncedSkills() { m_AnnouncedSkills.clear(); }

private:
    bool m_bSkillSnapshotValid = false;
    bool m_SkillLocked[kSkillSlots] = {};
    bool m_UpgradeLocked[kSkillSlots * kUpgradesPerSkill] = {};
    std::vector<std::uint32_t> m_AnnouncedSkills;
};
