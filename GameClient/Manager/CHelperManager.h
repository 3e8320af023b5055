#pragma once
// Help pop-ups and helper records: which help entries the player has done,
// and the helper records the server sent.
#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <vector>

class CHelperManager {
public:
    static CHelperManager& GetInstance() {
        static CHelperManager instance;
        return instance;
    }
    // Start-up, once the tables are loaded: no entry done, the help entries
    // read from tb_Help.
    void Init() {
        m_Done.clear();
        LoadHelpEntries();
    }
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
    // ---- Help pop-ups ----
    // One-time hints, numbered 100-103, 200-204, 300-320, 400-403 and
    // 500-502 (503: none). Whether each was shown is kept per account and
    // character in "UserData/<login id>_HelpPopup.dat": section = character
    // name, key = number, value 1 once shown.
    static constexpr int kNoHelpPopup = 503;
    static bool IsHelpPopupId(int number);
    // 101-103 only in district 10003, 313 only with an own title.
    bool CanShowHelpPopup(int number) const;
    // Marks the pop-up shown, writes it to the file and opens the pop-up
    // window while the game option "HelpPopup Show" is on; a pop-up that is
    // unknown, already shown or not allowed here does nothing.
    void ShowHelpPopup(int number);
    // The pop-up of a general message alarm type (other types: none).
    static int HelpPopupOfAlarm(int type);
    void ShowHelpPopupForAlarm(int type);
    // True for a number without an entry or one already shown.
    bool IsHelpPopupDone(int number) const;
    // Reads the current character's section of the account's file into the
    // record (entries already there stay); Reload empties it first. Run when
    // the own character's information arrives at character entry.
    void LoadHelpPopupRecord();
    void ReloadHelpPopupRecord();
    // The account's file under the client root, and the character's section.
    static std::string GetHelpPopupFilePath();
    static std::string GetHelpPopupSection();
    // Whether the own character holds a title (313 waits for one).
    void SetOwnTitleCount(int count) { m_iOwnTitleCount = count; }
    int GetHelpPopupEntryCount() const { return static_cast<int>(m_HelpPopupShown.size()); }

    // Each number asked for, once, in the order asked (whether or not it was
    // shown); the alarm types asked for, in order.
    const std::vector<int>& GetAskedHelpPopups() const { return m_AskedHelpPopups; }
    void ClearAskedHelpPopups() { m_AskedHelpPopups.clear(); }
    const std::vector<int>& GetAlarmPopupTypes() const { return m_AlarmPopupTypes; }
    void ClearAlarmPopupTypes() { m_AlarmPopupTypes.clear(); }

private:
    std::map<int, std::uint8_t> m_HelpPopupShown;
    int m_iOwnTitleCount = 0;
    std::vector<int> m_AskedHelpPopups;
    std::vector<int> m_AlarmPopupTypes;
    // ---- end of help pop-ups ----

public:
    // ---- Help entries (the rows of tb_Help the help window lists) ----
    struct HelpEntry {
        std::uint32_t id = 0;
        std::uint16_t titleText = 0;   // UI string of the title
        std::uint16_t secondText = 0;  // UI string of the second text
        std::uint32_t value1 = 0;
        std::uint32_t value2 = 0;
        std::wstring description;  // at most 511 characters; a file name in table mode 2
        std::uint32_t value3 = 0;
    };
    // Reads the entries again from tb_Help.
    void LoadHelpEntries();
    const std::map<std::uint32_t, HelpEntry>& GetHelpEntries() const { return m_HelpEntries; }
    const HelpEntry* FindHelpEntry(std::uint32_t id) const {
        auto it = m_HelpEntries.find(id);
        return it == m_HelpEntries.end() ? nullptr : &it->second;
    }
    // The player read the entry: it is kept in the entries read, in order,
    // and with an own character its state in the character's help file
    // becomes 3 (viewed): "UserData/<character name>Helper.dat", section
    // "Help Data", key = id. An id without an entry writes nothing.
    static constexpr int kHelpStateViewed = 3;
    void MarkHelpRead(std::uint32_t id);
    // The character's help file under the client root (the name made safe
    // as a file name); empty without an own character.
    static std::string GetHelperFilePath();
    const std::vector<std::uint32_t>& GetReadHelpEntries() const { return m_ReadHelpEntries; }
    void ClearReadHelpEntries() { m_ReadHelpEntries.clear(); }

private:
    std::map<std::uint32_t, HelpEntry> m_HelpEntries;
    std::vector<std::uint32_t> m_ReadHelpEntries;
    // ---- end of help entries ----
};

// Outside text made safe for the pop-up file: the login id as a file name
// (letters, digits, "_" and "-" kept, every other byte "%XX") and the
// character name as an ini section ("[", "]", "=", "%", line breaks and
// control bytes "%XX").
namespace HelpPopupFile {
std::string SafeFileName(const std::string& text);
std::string SafeSection(const std::string& text);
}  // namespace HelpPopupFile
