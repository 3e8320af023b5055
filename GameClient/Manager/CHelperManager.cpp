/*
 * Keeps two kinds of help progress in ini-style files and drives the minimap alarm, the help
 * window and the pop-up window from them. For help entries, LoadHelperData merges the tb_Help rows
 * with the states read from the character's file, SetHelperDone moves an armed entry to the
 * pending list, and MarkHelperViewed takes it off again; both then write the new state back.
 * Pop-ups have a record of their own: LoadHelpPopupData must fill it before ShowHelpPopup can show
 * anything, because a number without an entry is refused. File paths and the pop-up section are
 * built from the own character and login id at each use, so without them nothing is read or
 * written.
 */
#include "Manager/CHelperManager.h"

#include <utility>

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "GameObject/MyPlayer/CMyPlayer.h"
#include "GameObject/Registry/CObjectMng.h"
#include "GamePlugin/CDebugLog.h"
#include "Manager/COptionManager.h"
#include "Manager/CTitleManager.h"
#include "Network/CPacketParser.h"
#include "Scene/GameWorldManager.h"
#include "Scene/WorldFlags.h"
#include "System/General.h"
#include "Table/CTableManager.h"
#include "Table/Rows/TB_DISTRICT.h"
#include "Table/Rows/TB_HELP.h"
#include "UI/Dialog/Hud/HelpDialog_cl.h"
#include "UI/Dialog/Hud/HelpPopupDialog_cl.h"
#include "UI/Dialog/Map/MiniMapControl_cl.h"
#include "UI/Framework/UIManager.h"
#include "UI/Framework/UIPanelLookup.h"
#include "Win32/Process.h"
#include "Win32/Profile.h"

namespace HelpPopupFile {
namespace {

struct HelpPopupRange {
    int first;
    int last;
};
// Every pop-up number there is: 4 + 5 + 21 + 4 + 3 = 37.
constexpr HelpPopupRange kHelpPopupRanges[] = {{100, 103}, {200, 204}, {300, 320}, {400, 403}, {500, 502}};

// Ties a content type to its pop-up number; HelpPopupOfContent searches these pairs. Type 11 gives
// 314, while type 7 is not listed and gives 0.
struct AlarmHelpPopup {
    int alarmType;
    int popup;
};
constexpr AlarmHelpPopup kAlarmHelpPopups[] = {{3, 302}, {4, 303},  {5, 304},  {6, 300},  {8, 308},
                                               {9, 311}, {10, 318}, {11, 314}, {12, 312}, {20, 319}};

// The district where the first three pop-ups are shown, and those pop-ups.
constexpr int kTutorialDistrict = 10003;
constexpr int kTitlePopup = 313;
// The maze kind without pop-ups.
constexpr int kNoPopupMazeKind = 1;
// Upper end of the loop in LoadHelpPopupData. It has to reach the last number of kHelpPopupRanges,
// since a number above it would get no entry and so never be shown.
constexpr int kMaxPopupNumber = 502;
constexpr DWORD kValueBytes = 260;

const char* const kHex = "0123456789ABCDEF";

// Writes one byte as "%" and two hex digits, high half first: "[" is 0x5B and becomes "%5B". The
// byte comes in unsigned, so the shift cannot give a negative index into kHex.
void AppendEscaped(std::string& out, unsigned char c) {
    out += '%';
    out += kHex[c >> 4];
    out += kHex[c & 0xF];
}

// All three must hold: in a maze, the maze of the kind without pop-ups, and the world entered.
bool InMazeWithoutPopups() {
    return g_bInMaze != 0 && g_nCurrentMazeKind == kNoPopupMazeKind && CPacketParser::GetInstance().m_iWorldEntered != 0;
}

}  // namespace

bool IsSafeFileNamePart(const std::string& text) {
    if (text.empty() || text.find("..") != std::string::npos) return false;
    for (char ch : text) {
        // Unsigned on purpose: the bytes of a multi-byte UTF-8 character are 0x80 and above, and
        // as a signed char they would be negative and fail the control character test below.
        const auto c = static_cast<unsigned char>(ch);
        if (c < 0x20 || c == 0x7F) return false;
        switch (c) {
        case '/': case '\\': case '<': case '>': case ':': case '"': case '|': case '?': case '*':
            return false;
        default:
            break;
        }
    }
    return true;
}

std::string SafeSection(const std::string& text) {
    std::string out;
    for (char ch : text) {
        const auto c = static_cast<unsigned char>(ch);
        // "%" is escaped along with the ini characters so that two names cannot end up as one
        // section: "a[" becomes "a%5B", while a name that already reads "a%5B" becomes "a%255B".
        if (c < 0x20 || c == 0x7F || c == '[' || c == ']' || c == '=' || c == '%')
            AppendEscaped(out, c);
        else
            out += ch;
    }
    return out;
}

}  // namespace HelpPopupFile

namespace {

constexpr const char* kHelperFileSection = "Help Data";

MiniMapControl_cl* HelpMiniMap() { return FindInGameDialog<MiniMapControl_cl>(); }

// The profile write call creates a missing file but not a missing directory, so this runs before
// each write. The result is ignored because the call also fails when the directory already exists.
void EnsureUserDataDirectory() {
    CreateDirectoryA((COptionManager::GetRootDirectory() + "/" + COptionManager::kUserDataDirectory).c_str(), nullptr);
}

// The name as the file name part, or empty (logged) when it cannot be one.
std::string CheckedNamePart(const std::string& name, const char* what) {
    if (HelpPopupFile::IsSafeFileNamePart(name)) return name;
    CDebugLog::ShowLog(1, "CHelperManager>> the %s cannot be part of a file name; the help file is not used", what);
    return {};
}

}  // namespace

// ===== Life cycle =========================================================

void CHelperManager::Init() {
    // Emptied here and not in Clear, so the record of categories asked for outlives a Clear.
    m_Done.clear();
    m_CategoryEntry.assign(kCategoryCount, 0);
    m_CategoryArmed.assign(kCategoryCount, 0);
    m_SlotEntry.assign(kSlotCount, 0);
    m_SlotUsed.assign(kSlotCount, 0);
    m_Pending.clear();
    LoadHelpEntries();
}

void CHelperManager::Clear() {
    m_Pending.clear();
    m_HelpEntries.clear();
    // The tables are zeroed but keep their size, so the size checks in the other methods still
    // pass after a Clear and find nothing armed or used.
    std::fill(m_CategoryEntry.begin(), m_CategoryEntry.end(), 0u);
    std::fill(m_CategoryArmed.begin(), m_CategoryArmed.end(), std::uint8_t{0});
    std::fill(m_SlotEntry.begin(), m_SlotEntry.end(), 0u);
    std::fill(m_SlotUsed.begin(), m_SlotUsed.end(), std::uint8_t{0});
    if (MiniMapControl_cl* miniMap = HelpMiniMap()) miniMap->ClearHelpAlarm();
}

void CHelperManager::Release() {
    Clear();
    // Swapping with an empty vector gives the memory back, which clear() need not do. The size is
    // then 0, and SetHelperDone, OpenHelpSlot and the two getters return early until the tables
    // are allocated again.
    std::vector<std::uint32_t>().swap(m_CategoryEntry);
    std::vector<std::uint8_t>().swap(m_CategoryArmed);
    std::vector<std::uint32_t>().swap(m_SlotEntry);
    std::vector<std::uint8_t>().swap(m_SlotUsed);
}

// ===== Help entries =======================================================

void CHelperManager::LoadHelpEntries() {
    m_HelpEntries.clear();
    for (const TB_HELP& row : CTableManager::GetTable<TB_HELP>())
        m_HelpEntries[row.key] = HelpEntry{row.key, row.titleTextId, row.secondTextId, row.kind, row.category, row.description, row.slot, kStateNew};
}

bool CHelperManager::LoadHelperData() {
    if (!GetMyPlayer()) return false;
    // Tables not allocated yet (no start-up): allocated here.
    if (m_CategoryEntry.size() != kCategoryCount) m_CategoryEntry.assign(kCategoryCount, 0);
    if (m_CategoryArmed.size() != kCategoryCount) m_CategoryArmed.assign(kCategoryCount, 0);
    if (m_SlotEntry.size() != kSlotCount) m_SlotEntry.assign(kSlotCount, 0);
    if (m_SlotUsed.size() != kSlotCount) m_SlotUsed.assign(kSlotCount, 0);

    const std::string path = GetHelperFilePath();
    int outside = 0;
    std::uint32_t firstOutside = 0;
    for (const TB_HELP& row : CTableManager::GetTable<TB_HELP>()) {
        // Without a usable file path each entry simply counts as new.
        int state = kStateNew;
        if (!path.empty()) {
            char key[16];
            std::snprintf(key, sizeof(key), "%u", row.key);
            char value[HelpPopupFile::kValueBytes] = {};
            // A missing file, section or key yields the default "0", and text that is not a number
            // also parses to 0, so both read as a new entry.
            GetPrivateProfileStringA(kHelperFileSection, key, "0", value, HelpPopupFile::kValueBytes, path.c_str());
            value[HelpPopupFile::kValueBytes - 1] = '\0';
            state = static_cast<int>(std::strtol(value, nullptr, 10));
        }
        HelpEntry& entry = m_HelpEntries[row.key];
        entry = HelpEntry{row.key, row.titleTextId, row.secondTextId, row.kind, row.category, row.description, row.slot, state};
        const bool categoryFits = row.category < static_cast<std::uint32_t>(kCategoryCount);
        // Slots count from 1 with 0 for none, so 106 itself still fits and goes to index 105.
        // Categories count from 0, so 22 is already outside.
        const bool slotFits = row.slot <= static_cast<std::uint32_t>(kSlotCount);
        if ((row.kind == kEventKind && !categoryFits) || !slotFits) {
            if (outside++ == 0) firstOutside = row.key;
        }
        if (row.kind == kEventKind) {
            // The file receives states 2 and 3 from this class, never 1: arming is worked out
            // again at each load from an entry still at 0.
            if (state == kStateNew || state == kStateArmed) {
                entry.state = kStateArmed;
                if (categoryFits) {
                    m_CategoryEntry[row.category] = row.key;
                    m_CategoryArmed[row.category] = 1;
                }
            } else if (state == kStateTriggered) {
                // An entry triggered in an earlier session but not viewed goes back on the pending
                // list, so the alarm shows it again.
                m_Pending.push_back(row.key);
            }
        }
        if (row.slot != 0 && slotFits) {
            m_SlotEntry[row.slot - 1] = row.key;
            m_SlotUsed[row.slot - 1] = 1;
        }
    }
    if (outside != 0)
        CDebugLog::ShowLog(1, "CHelperManager::LoadHelperData>> %d help rows (first %u) lie outside the category or "
                              "slot tables and are left out of them", outside, firstOutside);
    if (MiniMapControl_cl* miniMap = HelpMiniMap()) {
        if (!m_Pending.empty())
            miniMap->SetHelpAlarm(true, static_cast<int>(m_Pending.size()), m_Pending.back());
        else
            miniMap->SetHelpAlarm(false, 0, 0);
    }
    return true;
}

bool CHelperManager::SetHelperDone(int category) {
    // Recorded before the range and armed checks, so IsHelperDone is true even for a category that
    // had nothing to trigger.
    m_Done.insert(category);
    if (category < 0 || category >= kCategoryCount || m_CategoryArmed.size() != kCategoryCount) return false;
    if (m_CategoryArmed[category] == 0) return false;
    const std::uint32_t id = m_CategoryEntry[category];
    HelpEntry* entry = FindHelper(id);
    if (!entry) return false;
    // Disarming makes the trigger one-time: a second event of the same category stops at the armed
    // check above and cannot append the id twice.
    m_CategoryArmed[category] = 0;
    entry->state = kStateTriggered;
    m_Pending.push_back(id);
    MiniMapControl_cl* miniMap = HelpMiniMap();
    // Without a minimap or an own character the trigger stays in memory: the entry is pending, but
    // its state is not written.
    if (miniMap && GetMyPlayer()) {
        miniMap->SetHelpAlarm(true, static_cast<int>(m_Pending.size()), m_Pending.back());
        WriteHelperState(id, kStateTriggered);
    }
    return true;
}

void CHelperManager::MarkHelperViewed(std::uint32_t id) {
    if (m_Pending.empty()) return;
    const bool own = GetMyPlayer() != nullptr;
    for (auto it = m_Pending.begin(); it != m_Pending.end();) {
        if (*it != id) {
            ++it;
            continue;
        }
        // erase returns the element after the removed one, so the iterator is not advanced here as
        // well; doing so would skip an entry.
        it = m_Pending.erase(it);
        if (HelpEntry* entry = FindHelper(id); entry && own) {
            entry->state = kHelpStateViewed;
            WriteHelperState(id, kHelpStateViewed);
        }
    }
    if (MiniMapControl_cl* miniMap = HelpMiniMap()) {
        // While others wait, just the number on the alarm changes; the last one viewed switches
        // the alarm off.
        if (!m_Pending.empty())
            miniMap->SetHelpAlarmCount(static_cast<int>(m_Pending.size()));
        else
            miniMap->SetHelpAlarm(false, 0, 0);
    }
}

// One search for both forms: the changing one hands out the same entry.
CHelperManager::HelpEntry* CHelperManager::FindHelper(std::uint32_t id) {
    // as_const picks the const overload; without it this function would call itself without end.
    // Casting the const away is allowed because this object is not const here.
    return const_cast<HelpEntry*>(std::as_const(*this).FindHelper(id));
}

const CHelperManager::HelpEntry* CHelperManager::FindHelper(std::uint32_t id) const {
    auto it = m_HelpEntries.find(id);
    return it == m_HelpEntries.end() ? nullptr : &it->second;
}

void CHelperManager::OpenHelpContents(std::uint32_t id) {
    const CMyPlayer* player = GetMyPlayer();
    // A dead character cannot open the window this way; OpenHelpSlot has no such check.
    if (!player || player->GetHP() <= 0) return;
    if (id == 0) {
        if (m_Pending.empty()) return;
        id = m_Pending.back();
    }
    if (HelpDialog_cl* help = FindInGameDialog<HelpDialog_cl>()) help->SelectHelpContents(static_cast<int>(id));
}

void CHelperManager::OpenHelpSlot(int slotIndex) {
    // The index counts from 0, while GetSlotHelper takes the slot number from 1: index 0 here is
    // slot 1 there.
    if (slotIndex < 0 || slotIndex >= kSlotCount || m_SlotUsed.size() != kSlotCount) return;
    if (m_SlotUsed[slotIndex] == 0) return;
    if (HelpDialog_cl* help = FindInGameDialog<HelpDialog_cl>())
        help->SelectHelpContents(static_cast<int>(m_SlotEntry[slotIndex]));
}

std::uint32_t CHelperManager::GetArmedHelper(int category) const {
    // Checked against the actual table size rather than kCategoryCount, so the answer is 0 while
    // the tables are not allocated.
    if (category < 0 || category >= static_cast<int>(m_CategoryArmed.size())) return 0;
    return m_CategoryArmed[category] != 0 ? m_CategoryEntry[category] : 0;
}

std::uint32_t CHelperManager::GetSlotHelper(int slot) const {
    if (slot < 1 || slot > static_cast<int>(m_SlotUsed.size())) return 0;
    return m_SlotUsed[slot - 1] != 0 ? m_SlotEntry[slot - 1] : 0;
}

std::string CHelperManager::GetHelperFilePath() {
    const CMyPlayer* player = GetMyPlayer();
    if (!player) return {};
    // The name goes into the path, so one with a separator or ".." gives an empty path, and
    // callers then skip the file.
    const std::string name = CheckedNamePart(UIManager::WideToString(player->GetNameW()), "character name");
    if (name.empty()) return {};
    char path[1024];
    std::snprintf(path, sizeof(path), "%s/%s/%s%s", COptionManager::GetRootDirectory().c_str(),
                  COptionManager::kUserDataDirectory, name.c_str(), "Helper.dat");
    return path;
}

// Replaces a single key and leaves the others as they are: entry 42 viewed becomes "42=3" in the
// section. A failed write is logged and the state in memory stands.
void CHelperManager::WriteHelperState(std::uint32_t id, int state) const {
    const std::string path = GetHelperFilePath();
    if (path.empty()) return;
    char key[16];
    std::snprintf(key, sizeof(key), "%u", id);
    char value[16];
    std::snprintf(value, sizeof(value), "%d", state);
    EnsureUserDataDirectory();
    if (!WritePrivateProfileStringA(kHelperFileSection, key, value, path.c_str()))
        CDebugLog::ShowLog(1, "CHelperManager::WriteHelperState>> %s could not be written", path.c_str());
}

// ===== Help pop-ups =======================================================

bool CHelperManager::IsHelpPopupId(int number) {
    for (const HelpPopupFile::HelpPopupRange& range : HelpPopupFile::kHelpPopupRanges)
        if (number >= range.first && number <= range.last) return true;
    return false;
}

bool CHelperManager::CheckHelpPopupCondition(int number) const {
    // 100 is not part of this test and falls through to the final true, so it may show in any
    // district.
    if (number >= 101 && number <= 103) {
        const int worldId = GameWorldManager::GetInstance().GetCurrentWorldId();
        const TB_DISTRICT* row = CTableManager::FindDistrict(worldId);
        return row && worldId == HelpPopupFile::kTutorialDistrict;
    }
    // Either source is enough: the count set through SetOwnTitleCount or the title list itself.
    if (number == HelpPopupFile::kTitlePopup) return m_iOwnTitleCount > 0 || CTitleManager::GetInstance().GetTitleCount() > 0;
    return true;
}

void CHelperManager::ShowHelpPopup(int number) {
    // The request is noted before any check, so a refused pop-up is still listed, and a repeated
    // one is listed once.
    bool asked = false;
    for (int n : m_AskedHelpPopups) asked = asked || n == number;
    if (!asked) m_AskedHelpPopups.push_back(number);

    // Leaves before the shown mark is set, as does a failed condition below, so the pop-up can
    // still appear at a later request.
    if (HelpPopupFile::InMazeWithoutPopups()) return;
    auto entry = m_HelpPopupShown.find(number);
    if (entry == m_HelpPopupShown.end() || entry->second != 0) return;
    if (!CheckHelpPopupCondition(number)) return;
    // Marked before the option and the window are looked at: a pop-up asked for while the option
    // is off counts as shown and does not come back when it is switched on.
    entry->second = 1;

    if (!GetMyPlayer()) return;
    const std::string path = GetHelpPopupFilePath();
    const std::string section = GetHelpPopupSection();
    if (!path.empty() && !section.empty()) {
        char key[16];
        std::snprintf(key, sizeof(key), "%d", number);
        char value[16];
        std::snprintf(value, sizeof(value), "%d", 1);
        EnsureUserDataDirectory();
        if (!WritePrivateProfileStringA(section.c_str(), key, value, path.c_str()))
            CDebugLog::ShowLog(1, "CHelperManager::ShowHelpPopup>> %s could not be written", path.c_str());
    }

    HelpPopupDialog_cl* window = FindInGameDialog<HelpPopupDialog_cl>();
    if (window && COptionManager::GetInstance().m_Game.helpPopupShow) window->ShowPopup(number);
}

int CHelperManager::HelpPopupOfContent(int type) {
    for (const HelpPopupFile::AlarmHelpPopup& row : HelpPopupFile::kAlarmHelpPopups)
        if (row.alarmType == type) return row.popup;
    // 0 lies in none of the pop-up ranges, so ShowContentHelpPopup can take it as no pop-up.
    return 0;
}

void CHelperManager::ShowContentHelpPopup(int type) {
    if (const int popup = HelpPopupOfContent(type)) ShowHelpPopup(popup);
}

bool CHelperManager::IsHelpPopupDone(int number) const {
    auto entry = m_HelpPopupShown.find(number);
    // Before the record is loaded there are no entries, so each number counts as done, in line
    // with ShowHelpPopup refusing it.
    return entry == m_HelpPopupShown.end() || entry->second != 0;
}

std::string CHelperManager::GetHelpPopupFilePath() {
    // Only the login id is tested here; the character name is tested in GetHelpPopupSection.
    // Callers need both results non-empty before they touch the file.
    const std::string login = CheckedNamePart(CGeneral::GetInstance().m_szAccountID, "login id");
    if (login.empty()) return {};
    char path[1024];
    std::snprintf(path, sizeof(path), "%s/%s/%s%s", COptionManager::GetRootDirectory().c_str(),
                  COptionManager::kUserDataDirectory, login.c_str(), "_HelpPopup.dat");
    return path;
}

std::string CHelperManager::GetHelpPopupSection() {
    const CMyPlayer* player = GetMyPlayer();
    if (!player) return {};
    // The characters of one account share a file and are kept apart by section, so reading and
    // writing must both take the section name from here to find the same keys.
    const std::string name = UIManager::WideToString(player->GetNameW());
    if (!HelpPopupFile::IsSafeFileNamePart(name)) return {};
    return HelpPopupFile::SafeSection(name);
}

bool CHelperManager::LoadHelpPopupData() {
    if (!GetMyPlayer()) return false;
    const std::string path = GetHelpPopupFilePath();
    const std::string section = GetHelpPopupSection();
    const bool readable = !path.empty() && !section.empty();
    for (int number = 0; number <= HelpPopupFile::kMaxPopupNumber; ++number) {
        // The walk runs from 0 to 502, but numbers in the gaps, such as 104 to 199, get no entry.
        if (!IsHelpPopupId(number)) continue;
        bool shown = false;
        if (readable) {
            char key[16];
            std::snprintf(key, sizeof(key), "%d", number);
            char value[HelpPopupFile::kValueBytes] = {};
            GetPrivateProfileStringA(section.c_str(), key, "0", value, HelpPopupFile::kValueBytes, path.c_str());
            value[HelpPopupFile::kValueBytes - 1] = '\0';
            shown = std::strtol(value, nullptr, 10) != 0;
        }
        // emplace does not replace an entry that is there, so a pop-up shown in this session keeps
        // its mark. When the file cannot be used, the entries are still made, as not shown, and
        // pop-ups work for the session.
        m_HelpPopupShown.emplace(number, static_cast<std::uint8_t>(shown ? 1 : 0));
    }
    return true;
}

void CHelperManager::ReloadHelpPopupData() {
    // Needed when the character changes, because loading alone would keep the previous character's
    // marks. If there is no own character the record stays empty and no pop-up is shown.
    m_HelpPopupShown.clear();
    LoadHelpPopupData();
}
