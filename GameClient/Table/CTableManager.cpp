/*
 * Loads the game's tables from their files, checks each against its trailer and answers lookups by
 * id. A table's position in the table list is its index, and names, stored tables and missing-id
 * sets share it. A load reads the rows first and then compares a digest of the running sum with
 * the trailer, so the fields must be read exactly as they were written. Rows and marked text
 * copies handed out earlier are retired at a reload instead of freed, since callers may still
 * point to them. The lookups find a row, swap in a marked copy while the text-id display is on,
 * and report a miss.
 */
#include "Table/CTableManager.h"

#include <cstdio>
#include <map>
#include <mutex>
#include <unordered_set>

#include "Engine/Md5.h"
#include "GamePlugin/CDebugLog.h"
#include "System/General.h"
#include "Table/CTableFile.h"
#include "Table/TableHeap.h"
#include "Table/TableLoader.h"
#include "Table/Rows/AllRows.h"
#include "Win32/Dialogs.h"

// The text lookups and ReportMissingRow name this object directly to reach the text copies and the
// missing ids, so it must be constructed before they are called.
CTableManager g_TableManager;

namespace {

constexpr const char* kTableNames[] = {
#define QM_TABLE_NAME(Type, name, K) name,
    QM_TABLE_LIST(QM_TABLE_NAME)
#undef QM_TABLE_NAME
};
// This catches a list and a count that disagree, but not a changed order: the slots filled by the
// QmCreateTables functions must follow the same order as these names.
static_assert(std::size(kTableNames) == CTableManager::kTableCount);

// The stored row, or while the text-id display is on a copy of it whose
// marked text ends in "[ID:<key>]". The copy is made once and kept, so the
// pointer stays valid; the stored row is never changed.
template <class Row, std::wstring Row::*Member>
const Row* FindText(const CTableRows<Row>& table, std::map<typename Row::Key, Row>& copies, typename Row::Key key) {
    const Row* row = table.Find(key);
    if (!row || !CGeneral::GetInstance().m_byShowTextId) return row;
    auto it = copies.find(key);
    // The copy is taken from the row as it is at the first request, so a reload has to retire the
    // map. For key 42 the text "Open" becomes "Open[ID:42]".
    if (it == copies.end()) {
        Row copy = *row;
        copy.*Member += L"[ID:" + std::to_wstring(static_cast<long long>(key)) + L"]";
        it = copies.emplace(key, std::move(copy)).first;
    }
    // A std::map does not move its elements when others are added, so this address outlives later
    // lookups.
    return &it->second;
}

// The tables whose rows the windows, handlers, message boxes and scripts
// show by id: texts (every text lookup, the shops' texts among them), the
// message boxes, items, NPCs, quests and guilds. A named lookup of one of them that finds no row
// says so in the debug log.
template <class Row>
constexpr bool kReportsMissingRow = false;
// A specialization must stand before the first use of the flag for that row type, so these lines
// stay above the lookup definitions. Text lookups need no entry here: they report a miss without
// asking the flag.
#define QM_REPORTED(Row) \
    template <>          \
    constexpr bool kReportsMissingRow<Row> = true;
QM_REPORTED(TB_UI_POPUP)
QM_REPORTED(TB_ITEM)
QM_REPORTED(TB_NPC)
QM_REPORTED(TB_QUEST_CHAPTER)
QM_REPORTED(TB_QUEST_EPISODE)
QM_REPORTED(TB_QUEST_REWARD)
QM_REPORTED(TB_QUEST_SEASON)
QM_REPORTED(TB_LEAGUE_ATTENDANCE)
QM_REPORTED(TB_LEAGUE_MARK)
QM_REPORTED(TB_LEAGUE_SKILL)
#undef QM_REPORTED

}  // namespace

// The ids of each table that were asked for and missing since its last load,
// so each is logged once. The ids come from the server and the windows: a
// table keeps at most kMissingRowsKept of them and then says once that it
// names no more.
struct CTableManager::MissingRows {
    // Guards both arrays below; lookups add ids while a load may clear them.
    std::mutex lock;
    std::unordered_set<std::int64_t> seen[kTableCount];
    bool full[kTableCount] = {};
};

// Owns the table objects, which stay in place across loads while their rows change. Each slot must
// be filled here, because Release and GetTableAt dereference them without a null check.
struct CTableManager::Store {
    std::unique_ptr<CTableBase> tables[kTableCount];
    Store() {
        QmCreateTables1(tables);
        QmCreateTables2(tables);
        QmCreateTables3(tables);
        QmCreateTables4(tables);
    }
};

// One map for each text lookup, named after it, so the lookup macro can reach its map by its own
// name. Plain lookups expand to nothing.
struct CTableManager::TextCopies {
#define QM_NO_COPIES(Name, Row)
#define QM_TEXT_COPIES(Name, Row, member) std::map<QmTableKey<Row>, Row> Name;
    QM_TABLE_LOOKUPS(QM_NO_COPIES, QM_TEXT_COPIES)
#undef QM_NO_COPIES
#undef QM_TEXT_COPIES
    // FindCinemaString's marked and cut rows.
    std::map<std::uint16_t, TB_CINEMA_STRING> cinemaMarked;
    // Kept apart from the marked rows because the same id can have a copy in both, depending on
    // the display setting when it was asked for.
    std::map<std::uint16_t, TB_CINEMA_STRING> cinemaCut;
};

CTableManager::CTableManager()
    : m_pStore(std::make_unique<Store>()),
      m_pTextCopies(std::make_unique<TextCopies>()),
      m_pMissingRows(std::make_unique<MissingRows>()) {}

CTableManager::~CTableManager() {
    // Tables go in reverse load order.
    for (int i = kTableCount - 1; i >= 0; --i) m_pStore->tables[i].reset();
}

const char* CTableManager::GetTableName(int index) {
    return index >= 0 && index < kTableCount ? kTableNames[index] : nullptr;
}

// The match is exact, including case; -1 means no such table.
int CTableManager::FindTableIndex(std::string_view tableName) {
    for (int i = 0; i < kTableCount; ++i)
        if (tableName == kTableNames[i]) return i;
    return -1;
}

// The index is not checked: it must be from 0 to kTableCount - 1.
const CTableBase& CTableManager::GetTableAt(int index) const { return *m_pStore->tables[index]; }
CTableBase& CTableManager::GetTableAt(int index) { return *m_pStore->tables[index]; }

// Moves the whole set to the retired list, which keeps the addresses of its rows, and starts an
// empty one so the next lookups copy from the new rows.
void CTableManager::_RetireTextCopies() {
    m_RetiredTextCopies.push_back(std::move(m_pTextCopies));
    m_pTextCopies = std::make_unique<TextCopies>();
}

void CTableManager::ReportMissingRow(int index, std::int64_t key) {
    if (key == 0 || index < 0 || index >= kTableCount) return;  // id 0 names no row: nothing is asked for
    MissingRows& missing = *g_TableManager.m_pMissingRows;
    // Carries the result out of the locked block, so that the log is written after the lock is
    // released.
    bool nowFull = false;
    {
        const std::lock_guard<std::mutex> guard(missing.lock);
        std::unordered_set<std::int64_t>& seen = missing.seen[index];
        if (missing.full[index] || seen.contains(key)) return;
        // The first new id beyond the limit is not stored; it sets the flag and causes the closing
        // message, and later ids return at the check above.
        if (seen.size() >= kMissingRowsKept) {
            missing.full[index] = nowFull = true;
        } else {
            seen.insert(key);
        }
    }
    if (nowFull) {
        CDebugLog::ShowLog(1, "MissingRow>> %s: %zu ids named; further missing ids of it are not named",
                           kTableNames[index], kMissingRowsKept);
        return;
    }
    CDebugLog::ShowLog(2, "MissingRow>> %s %lld", kTableNames[index], static_cast<long long>(key));
}

// A negative index clears all tables; an index past the end does nothing.
void CTableManager::_ForgetMissingRows(int index) {
    const std::lock_guard<std::mutex> guard(m_pMissingRows->lock);
    if (index < 0) {
        for (auto& seen : m_pMissingRows->seen) seen.clear();
        for (bool& full : m_pMissingRows->full) full = false;
    } else if (index < kTableCount) {
        m_pMissingRows->seen[index].clear();
        m_pMissingRows->full[index] = false;
    }
}

void CTableManager::Release() {
    for (auto& table : m_pStore->tables) table->Retire();
    _ForgetMissingRows(-1);
    _RetireTextCopies();
    for (int& word : m_iResourceVersion) word = 0;
}

bool CTableManager::LoadAllTables(const char* directory) {
    return LoadAllTables(directory, CGeneral::GetInstance().m_iFileArchive);
}

bool CTableManager::LoadAllTables(const char* directory, int storageMode) {
    // Everything is retired first, so after a failed load the tables behind the failing one do not
    // keep rows of the earlier load.
    Release();
    m_strDirectory = directory ? directory : "";
    m_iStorageMode = storageMode;
    LoadResourceVersion();
    bool loaded = true;
    // Stops at the first table that fails.
    for (int i = 0; i < kTableCount && loaded; ++i) loaded = LoadTableAt(i);
    // No further reader follows in this load, so the buffer handed from one to the next can go.
    CTableFile::ReleaseSpareBuffer();
    QmSettleHeapAfterTables();
    if (loaded) CDebugLog::ShowLog(1, "LoadAllTables>> %d tables loaded", kTableCount);
    return loaded;
}

bool CTableManager::LoadTable(const char* directory, std::string_view tableName, int storageMode) {
    const int index = FindTableIndex(tableName);
    if (index < 0) {
        CDebugLog::ShowLog(3, "LoadTable>> no table is named %.*s", static_cast<int>(tableName.size()),
                           tableName.data());
        return false;
    }
    // LoadTableAt takes the directory and mode from these members, so they are set first; an
    // unknown name has returned by now and leaves them unchanged.
    m_strDirectory = directory ? directory : "";
    m_iStorageMode = storageMode;
    const bool loaded = LoadTableAt(index);
    QmSettleHeapAfterTables();
    return loaded;
}

bool CTableManager::LoadTableAt(int index) {
    const char* name = kTableNames[index];
    CTableFile file;
    (void)file.Open(m_strDirectory.AsChar(), name, m_iStorageMode, false);  // a missing file fails the trailer
    if (!file.IsOpen()) CDebugLog::ShowLog(3, "LoadTable>> cannot open the table file %s", name);
    // Open has already consumed the row count, so this is the size of the rows and trailer, or 0
    // when the file did not open.
    QmPrepareHeapForTable(file.GetBytesLeft());
    // The rows of an earlier load stay with the table (callers may hold
    // them), and so do the marked copies of its texts, which a new load
    // makes stale.
    CTableBase& table = *m_pStore->tables[index];
    // Asked before Retire, while the table still counts its earlier rows.
    if (table.GetRowCount() > 0) _RetireTextCopies();
    table.Retire();
    _ForgetMissingRows(index);
    // A failure is only logged here. A read past the end makes all later reads of the file fail
    // too, so the trailer check below rejects the table. With 9 rows complete, the message names
    // row 10.
    if (!table.ReadRows(file))
        CDebugLog::ShowLog(3, "LoadTable>> %s: the file ends inside row %zu of %d", name, table.GetRowCount() + 1,
                           file.GetRowCount());
    return VerifyTableTrailer(file);
}

// When the header file cannot be opened, its words are 0 and so are the three versions.
void CTableManager::LoadResourceVersion() {
    CTableFile file;
    (void)file.Open(m_strDirectory.AsChar(), "Data_c", m_iStorageMode, true);
    for (int i = 0; i < 3; ++i) m_iResourceVersion[i] = static_cast<int>(file.GetHeaderWord(i));
}

std::string CTableManager::MakeMd5Hex(std::string_view text) { return Md5::HexOf(text); }

bool CTableManager::CheckTableTrailer(CTableFile& file) {
    // Taken before the trailer is read, because ReadRowString adds the trailer's own count and
    // bytes to the sum.
    const std::int64_t sum = file.GetSum();
    std::string trailer;
    file.ReadRowString(trailer, 32);
    // A count outside 1 to 32 does not fail the file but leaves the trailer empty, which the
    // comparison then rejects.
    if (file.HasFailed()) return false;
    // The longest value, -9223372036854775808, takes 20 characters and the terminator.
    char text[32];
    std::snprintf(text, sizeof(text), "%lld", static_cast<long long>(sum));
    return trailer == MakeMd5Hex(text);
}

bool CTableManager::VerifyTableTrailer(CTableFile& file) {
    if (CheckTableTrailer(file)) return true;
    char message[512];
    std::snprintf(message, sizeof(message), "Failed loading table file.(%s)", file.GetName().AsChar());
    CDebugLog::ShowLog(3, "VerifyTableTrailer>> %s", message);
    MessageBoxA(nullptr, message, "Error", MB_OK);
    return false;
}

// Returns true when a linked item is to be shown. If itemA, or a nonzero itemB, has no row,
// shownItemId is left untouched; otherwise it is at least set to itemA.
bool CTableManager::FindItemAppearanceLink(std::uint32_t itemA, std::uint32_t itemB, std::uint32_t& shownItemId) {
    const TB_ITEM* a = FindItem(itemA);
    const TB_ITEM* b = itemB != 0 ? FindItem(itemB) : nullptr;
    if (!a || (itemB != 0 && !b)) return false;
    shownItemId = itemA;
    const std::uint32_t linked = a->linkedItemId;
    const TB_ITEM* l = FindItem(linked);
    // Example: item 500 is flagged and links to 700, and items 600 and 700 are not flagged; the
    // pair 500 and 600 then shows 700.
    if (b && b->linkFlag == 0 && l && l->linkFlag == 0 && a->linkFlag != 0) {
        shownItemId = linked;
        return true;
    }
    // Here itemB and the linked item must both be flagged, while the flag of itemA does not
    // matter.
    if (b && b->linkFlag != 0 && linked != 0 && l && l->linkFlag != 0) {
        shownItemId = linked;
        return true;
    }
    // Without an itemB the flag of itemA is enough; the linked id is passed on even when it has no
    // row.
    if (itemB == 0 && a->linkFlag != 0) {
        shownItemId = linked;
        return true;
    }
    return false;
}

#define QM_DEFINE_LOOKUP(Name, Row)                                                               \
    const Row* CTableManager::Name(QmTableKey<Row> key) {                                         \
        const Row* row = GetTable<Row>().Find(key);                                               \
        if (!row && kReportsMissingRow<Row>) ReportMissingRow(QmTableInfo<Row>::kIndex, key);     \
        return row;                                                                               \
    }                                                                                             \
    const Row* CTableManager::Name##Quiet(QmTableKey<Row> key) { return GetTable<Row>().Find(key); }
// The quiet form does the work, including the marked copy, and the named form adds the report.
#define QM_DEFINE_TEXT_LOOKUP(Name, Row, member)                                                          \
    const Row* CTableManager::Name##Quiet(QmTableKey<Row> key) {                                          \
        return FindText<Row, &Row::member>(GetTable<Row>(), g_TableManager.m_pTextCopies->Name, key);     \
    }                                                                                                     \
    const Row* CTableManager::Name(QmTableKey<Row> key) {                                                 \
        const Row* row = Name##Quiet(key);                                                                \
        if (!row) ReportMissingRow(QmTableInfo<Row>::kIndex, key);                                        \
        return row;                                                                                       \
    }
QM_TABLE_LOOKUPS(QM_DEFINE_LOOKUP, QM_DEFINE_TEXT_LOOKUP)

const TB_CINEMA_STRING* CTableManager::FindCinemaString(std::uint16_t id) {
    const TB_CINEMA_STRING* row = FindCinemaStringQuiet(id);
    if (!row) ReportMissingRow(QmTableInfo<TB_CINEMA_STRING>::kIndex, id);
    return row;
}

const TB_CINEMA_STRING* CTableManager::FindCinemaStringQuiet(std::uint16_t id) {
    static constexpr std::wstring TB_CINEMA_STRING::*kTexts[] = {
        &TB_CINEMA_STRING::pcText1, &TB_CINEMA_STRING::pcText2, &TB_CINEMA_STRING::pcText3,  &TB_CINEMA_STRING::pcText4,
        &TB_CINEMA_STRING::pcText5, &TB_CINEMA_STRING::pcText6, &TB_CINEMA_STRING::pcText7,  &TB_CINEMA_STRING::pcText8,
        &TB_CINEMA_STRING::pcText9, &TB_CINEMA_STRING::mobText, &TB_CINEMA_STRING::npcText};
    static constexpr const wchar_t* kMarker = L"[ID:";
    const TB_CINEMA_STRING* row = GetTable<TB_CINEMA_STRING>().Find(id);
    if (!row) return nullptr;
    // A marker in one text is enough to count the whole row as marked.
    bool marked = false;
    for (auto text : kTexts) marked = marked || (row->*text).find(kMarker) != std::wstring::npos;
    const bool on = CGeneral::GetInstance().m_byShowTextId != 0;
    // The stored row already suits the setting, marked while on or unmarked while off, so no copy
    // is needed.
    if (on == marked) return row;
    auto& copies = on ? g_TableManager.m_pTextCopies->cinemaMarked : g_TableManager.m_pTextCopies->cinemaCut;
    auto it = copies.find(id);
    if (it == copies.end()) {
        TB_CINEMA_STRING copy = *row;
        for (auto text : kTexts) {
            std::wstring& value = copy.*text;
            if (on) {
                // Empty texts stay empty, so a marker does not make an unused text appear.
                if (!value.empty()) value += L"[ID:" + std::to_wstring(id) + L"]";
            } else if (const std::size_t at = value.find(kMarker); at != std::wstring::npos) {
                // Cuts from the first marker to the end: "Hello[ID:7]" becomes "Hello".
                value.erase(at);
            }
        }
        it = copies.emplace(id, std::move(copy)).first;
    }
    return &it->second;
}
