#pragma once
// Owner of the game data tables: the resource version of the table set and
// one table per file, each a read-only run of rows in ascending key order.
//
// Rows are read through static lookups that search g_TableManager, such as
//   const TB_ITEM* item = CTableManager::FindItem(itemId);   // null when absent
// (the row types are in Table/Rows/<RECORD>.h), and every table can be walked
// in key order:
//   for (const TB_DISTRICT& row : CTableManager::GetTable<TB_DISTRICT>()) ...
// A lookup takes the key in its table's key type; an integer of another type
// finds nothing when its value lies outside that key type's range.
#include <concepts>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "Engine/VString.h"
#include "Table/TableList.h"

class CTableBase;
class CTableFile;
struct TB_CINEMA_STRING;
template <class Row>
class CTableRows;

// Declares a lookup in the key type of its table, and one for other integer
// types that finds nothing for a value outside the key type's range.
#define QM_DECLARE_ONE_LOOKUP(Name, Row)                                                               \
    static const Row* Name(QmTableKey<Row> key);                                                       \
    template <std::integral T>                                                                         \
        requires(!std::same_as<T, QmTableKey<Row>>)                                                    \
    static const Row* Name(T key) {                                                                    \
        return QmKeyInRange<QmTableKey<Row>>(key) ? Name(static_cast<QmTableKey<Row>>(key)) : nullptr; \
    }
#define QM_DECLARE_LOOKUP(Name, Row) QM_DECLARE_ONE_LOOKUP(Name, Row) QM_DECLARE_ONE_LOOKUP(Name##Quiet, Row)
#define QM_DECLARE_TEXT_LOOKUP(Name, Row, member) QM_DECLARE_LOOKUP(Name, Row)

class CTableManager {
public:
    static constexpr int kTableCount = static_cast<int>(QmTableId::Count);

    CTableManager();
    ~CTableManager();
    CTableManager(const CTableManager&) = delete;
    CTableManager& operator=(const CTableManager&) = delete;

    // Reads the resource version and then every table from the directory in
    // load order, in the configured storage mode ("File Archive"). Stops at
    // the first table that fails (its message box names it); later tables
    // are not opened. Tables loaded before are emptied first.
    [[nodiscard]] bool LoadAllTables(const char* directory);
    [[nodiscard]] bool LoadAllTables(const char* directory, int storageMode);
    // Reads "Data_c.res" of the directory into the resource version; words
    // the file does not hold stay 0.
    void LoadResourceVersion();
    // Loads one table (by file name) from the directory into this manager.
    [[nodiscard]] bool LoadTable(const char* directory, std::string_view tableName, int storageMode);
    // Empties every table and the resource version. Rows and marked text
    // copies that lookups handed out stay valid until the manager is
    // destroyed (the end of the process): a reload never frees them.
    void Release();

    const VString& GetDirectory() const { return m_strDirectory; }
    int m_iResourceVersion[3] = {0, 0, 0};

    // The table of a row type, of this manager or of g_TableManager.
    template <class Row>
    const CTableRows<Row>& Rows() const;
    template <class Row>
    static const CTableRows<Row>& GetTable();

    // The tables by load position (0 to kTableCount - 1).
    static const char* GetTableName(int index);
    // Load position of a table file name (exact letter case), or -1.
    static int FindTableIndex(std::string_view tableName);
    const CTableBase& GetTableAt(int index) const;
    CTableBase& GetTableAt(int index);

    // The trailer check that ends every table load: reads the trailer and
    // compares it with MakeMd5Hex of the decimal running sum taken before.
    // On a mismatch shows "Failed loading table file.(<name>)" and returns
    // false. CheckTableTrailer does the same without the message box.
    [[nodiscard]] static bool VerifyTableTrailer(CTableFile& file);
    [[nodiscard]] static bool CheckTableTrailer(CTableFile& file);
    // 32 lower-case hex digits of the MD5 digest of the text.
    static std::string MakeMd5Hex(std::string_view text);

    // Whether item A, worn together with item B (0 for none), is shown as
    // its linked item; shownItemId receives the item to show (unchanged when
    // A, or a B other than 0, has no row).
    [[nodiscard]] static bool FindItemAppearanceLink(std::uint32_t itemA, std::uint32_t itemB,
                                                     std::uint32_t& shownItemId);

    // Lookups by key: the row or null. The text lookups (FindUIString and
    // the others marked T in Table/TableList.h) return, while the text-id
    // display is on, a copy of the row whose text ends in "[ID:<key>]"; the
    // stored row never changes.
    //
    // A row that something is about to show and the tables lack is a gap of
    // the client root: the text lookups, FindUIPopUp, FindCinemaString and
    // the item, NPC, quest and guild lookups log "MissingRow>> <table> <id>"
    // at their first miss of an id since the table was loaded (id 0 names
    // no row and is never logged). Each has a FindXQuiet twin that does the
    // same without the line, for a caller that probes for a row which may
    // rightly be absent (a search that expects "none", a row that only
    // refines what is shown anyway).
    QM_TABLE_LOOKUPS(QM_DECLARE_LOOKUP, QM_DECLARE_TEXT_LOOKUP)
    // The tb_Cinema_String row with the text-id display applied to all its
    // eleven texts: while the display is on and no text holds "[ID:", every
    // non-empty text ends in "[ID:<id>]"; while it is off and some text holds
    // "[ID:", every text is cut at it. The stored row never changes: the
    // changed row is a copy made once per id and display position and kept.
    static const TB_CINEMA_STRING* FindCinemaString(std::uint16_t id);
    static const TB_CINEMA_STRING* FindCinemaStringQuiet(std::uint16_t id);

private:
    struct Store;
    struct TextCopies;
    struct MissingRows;
    [[nodiscard]] bool LoadTableAt(int index);

    VString m_strDirectory;
    int m_iStorageMode = 0;
    // Starts new marked copies for the text lookups; the old ones are kept.
    void _RetireTextCopies();

    std::unique_ptr<Store> m_pStore;
    std::unique_ptr<TextCopies> m_pTextCopies;
    std::vector<std::unique_ptr<TextCopies>> m_RetiredTextCopies;
    // Logs "MissingRow>> <table> <id>" for the table at that load position,
    // once per id until the table is loaded again; nothing for id 0. A table
    // names at most kMissingRowsKept ids; the next new one is logged once as
    // "MissingRow>> <table>: 1024 ids named; ..." and no further ids of it
    // are kept or named until it is loaded again.
    static constexpr std::size_t kMissingRowsKept = 1024;
    static void ReportMissingRow(int tableIndex, std::int64_t key);
    // Forgets the ids logged missing of one table (-1: of all).
    void _ForgetMissingRows(int index);
    std::unique_ptr<MissingRows> m_pMissingRows;
};

extern CTableManager g_TableManager;

template <class Row>
const CTableRows<Row>& CTableManager::Rows() const {
    return static_cast<const CTableRows<Row>&>(GetTableAt(QmTableInfo<Row>::kIndex));
}

template <class Row>
const CTableRows<Row>& CTableManager::GetTable() {
    return g_TableManager.Rows<Row>();
}
