#pragma once
// Help records and help pop-ups. Help entries are the rows of tb_Help; each
// has a state kept per character in "UserData/<character>Helper.dat"
// (section "Help Data", key = help id): 0 new, 1 armed, 2 triggered (waiting
// on the minimap), 3 viewed. Game events trigger the armed entry of their
// category (SetHelperDone); showing an entry in the help window marks it
// viewed. Help pop-ups are one-time hints kept per account and character in
// "UserData/<login id>_HelpPopup.dat" (section = character name).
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
    // Start-up, once the tables are loaded: the category and slot tables
    // allocated, the help entries read from tb_Help (all new).
    void Init();
    // Empties the pending list and the entries, zeroes the category and slot
    // tables and clears the minimap's help alarm.
    void Clear();
    // Clear, and the tables freed.
    void Release();

    // ---- Help entries ----
    static constexpr int kCategoryCount = 22;
    static constexpr int kSlotCount = 106;
    static constexpr int kStateNew = 0;
    static constexpr int kStateArmed = 1;
    static constexpr int kStateTriggered = 2;
    static constexpr int kHelpStateViewed = 3;
    // The kind of entry game events trigger.
    static constexpr std::uint32_t kEventKind = 1;

    struct HelpEntry {
        std::uint32_t id = 0;
        std::uint16_t titleText = 0;   // UI string of the title
        std::uint16_t secondText = 0;  // UI string of the second text
        std::uint32_t value1 = 0;      // kind (1: triggered by events)
        std::uint32_t value2 = 0;      // category (0-21)
        std::wstring description;      // at most 511 characters; a file name in table mode 2
        std::uint32_t value3 = 0;      // slot (0 none, else 1-106)
        int state = kStateNew;
        std::uint32_t Kind() const { return value1; }
        std::uint32_t Category() const { return value2; }
        std::uint32_t Slot() const { return value3; }
    };
    // Builds the entries from tb_Help, every one new (nothing armed, nothing
    // read from a file).
    void LoadHelpEntries();
    // Builds the entries from tb_Help with their states from the own
    // character's help file: kind-1 entries in state 0 or 1 become armed
    // (the last row of a category in key order is its armed entry), those in
    // state 2 are pending; rows with a slot are registered in the slot table.
    // Rows whose category or slot is outside the tables stay out of them
    // (logged once). False without an own character.
    bool LoadHelperData();
    // Triggers the armed entry of the category: disarmed, state 2, appended
    // to the pending list, the minimap's alarm shown and the state written.
    // False when the category is not armed or its entry is missing.
    bool SetHelperDone(int category);
    // Whether an event asked for the category since start-up (whether or
    // not an entry was armed for it).
    bool IsHelperDone(int category) const { return m_Done.count(category) != 0; }
    // The entry was shown: every occurrence leaves the pending list, its
    // state becomes 3 (written to the file), the minimap's count follows.
    // Nothing while the pending list is empty.
    void MarkHelperViewed(std::uint32_t id);
    HelpEntry* FindHelper(std::uint32_t id);
    const HelpEntry* FindHelper(std::uint32_t id) const;
    // Opens the help window on the entry (0: the newest pending one);
    // nothing without a living own character.
    void OpenHelpContents(std::uint32_t id);
    // The in-game panel's help button of slot index (from 0).
    void OpenHelpSlot(int slotIndex);

    const std::map<std::uint32_t, HelpEntry>& GetHelpEntries() const { return m_HelpEntries; }
    const std::vector<std::uint32_t>& GetPendingHelpers() const { return m_Pending; }
    // The armed entry of a category (0: none armed), the entry of a slot
    // (1-106; 0: none).
    std::uint32_t GetArmedHelper(int category) const;
    std::uint32_t GetSlotHelper(int slot) const;
    // The character's help file under the client root; empty without an own
    // character or when its name cannot be a file name.
    static std::string GetHelperFilePath();

    // ---- The companion helpers have moved to CHelperDatacontroller.

    // ---- Help pop-ups ----
    // One-time hints, numbered 100-103, 200-204, 300-320, 400-403 and
    // 500-502 (503: none).
    static constexpr int kNoHelpPopup = 503;
    static bool IsHelpPopupId(int number);
    // 101-103 only in district 10003, 313 only with an own title.
    bool CheckHelpPopupCondition(int number) const;
    // Marks the pop-up shown, writes it to the file and opens the pop-up
    // window while the game option "HelpPopup Show" is on; a pop-up that is
    // unknown, already shown or not allowed here does nothing.
    void ShowHelpPopup(int number);
    // The pop-up of a content type (other types: 0), and its showing.
    static int HelpPopupOfContent(int type);
    void ShowContentHelpPopup(int type);
    // True for a number without an entry or one already shown.
    bool IsHelpPopupDone(int number) const;
    // Reads the current character's section of the account's file into the
    // record (entries already there stay); Reload empties it first. False
    // without an own character.
    bool LoadHelpPopupData();
    void ReloadHelpPopupData();
    // The account's file under the client root (empty when the login id or
    // the character cannot be a file name part), and the character's section.
    static std::string GetHelpPopupFilePath();
    static std::string GetHelpPopupSection();
    // Whether the own character holds a title (313 waits for one); the title
    // list is asked when it holds titles.
    void SetOwnTitleCount(int count) { m_iOwnTitleCount = count; }
    int GetHelpPopupEntryCount() const { return static_cast<int>(m_HelpPopupShown.size()); }

    // Each number asked for, once, in the order asked (whether or not it was
    // shown).
    const std::vector<int>& GetAskedHelpPopups() const { return m_AskedHelpPopups; }
    void ClearAskedHelpPopups() { m_AskedHelpPopups.clear(); }

private:
    void WriteHelperState(std::uint32_t id, int state) const;

    std::map<std::uint32_t, HelpEntry> m_HelpEntries;
    std::vector<std::uint32_t> m_Pending;
    std::vector<std::uint32_t> m_CategoryEntry;
    std::vector<std::uint8_t> m_CategoryArmed;
    std::vector<std::uint32_t> m_SlotEntry;
    std::vector<std::uint8_t> m_SlotUsed;
    std::set<int> m_Done;

    std::map<int, std::uint8_t> m_HelpPopupShown;
    int m_iOwnTitleCount = 0;
    std::vector<int> m_AskedHelpPopups;
};

// Outside text checked for the help files: a login id or character name
// may become part of a file name when it holds no "/", "\\", "..", control
// character or character that file names do not allow (< > : " | ? *); it
// goes in as it stands (UTF-8). The character name as an ini section ("[",
// "]", "=", "%", line breaks and control bytes "%XX").
namespace HelpPopupFile {
bool IsSafeFileNamePart(const std::string& text);
std::string SafeSection(const std::string& text);
}  // namespace HelpPopupFile
