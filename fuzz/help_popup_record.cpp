// The help records: any bytes as the character's "Helper.dat" and the
// account's "_HelpPopup.dat", read back over a small help table (with rows
// outside the category and slot tables); the entries and pending list stay
// consistent, every category and pending entry can be triggered and viewed.
// And any bytes as a login id or character name: accepted as a file name
// part only without path parts or forbidden characters; the ini section
// holds no ini marks.
#include <sys/stat.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "FuzzRoot.h"
#include "GameObject/MyPlayer/CMyPlayer.h"
#include "GameObject/Registry/CObjectMng.h"
#include "Manager/CHelperManager.h"
#include "Manager/COptionManager.h"
#include "System/General.h"
#include "Table/CTableManager.h"
#include "Table/CTableWriter.h"
#include "Table/Rows/TB_HELP.h"

namespace {

// Feeds one input to the two help record readers and to the file name and section helpers, and
// traps when a result breaks their rules. The first call builds the configuration, the player, the
// registry and the help table, which then stay for the whole process. Each call rewrites both
// record files, resets the shared CHelperManager, loads the records, and then triggers, views and
// opens helps until nothing is pending. The table and the account and character names must be in
// place before the first load.
bool LoadFuzzHelpRows() {
    CTableWriter writer;
    // Columns are key, kind, category and slot. Keys 5 and 9 both sit in category 3, so two helps
    // compete for one category.
    const std::uint32_t rows[][4] = {{5, 1, 3, 0}, {9, 1, 3, 2}, {11, 1, 21, 106}, {12, 1, 22, 0},
                                     {13, 0, 0, 107}, {14, 1, 0xFFFFFFFFu, 0xFFFFFFFFu}, {1001, 1, 11, 1}};
    for (const auto& r : rows) {
        TB_HELP row{};
        row.key = r[0];
        row.kind = r[1];
        row.category = r[2];
        row.slot = r[3];
        if (!writer.WriteRow(row)) return false;
    }
    const std::string dir = qmfuzz::FuzzRoot() + "/help_table";
    std::filesystem::create_directories(dir);
    // The temporary stream closes at the end of this statement, so the whole table is on disk
    // before LoadTable opens it.
    std::ofstream(dir + "/tb_Help.res", std::ios::binary) << writer.MakeTableFile();
    return g_TableManager.LoadTable(dir.c_str(), "tb_Help", 0);
}

bool WriteFuzzFile(const std::string& path, const std::uint8_t* data, std::size_t size) {
    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) return false;
    // A short write counts as a failure; an empty input succeeds and leaves an empty file, since 0
    // == 0.
    const bool written = std::fwrite(data, 1, size, f) == size;
    std::fclose(f);
    return written;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size > 16384) return 0;
    static CGeneral* configuration = new CGeneral;
    static CMyPlayer* player = [] {
        CDebugLog::SetEcho(false);
        CGeneral* general = configuration;
        std::snprintf(general->m_szRootDirectory, sizeof(general->m_szRootDirectory), "%s", qmfuzz::FuzzRoot().c_str());
        COptionManager::RegisterOptions(general);
        std::snprintf(CGeneral::GetInstance().m_szAccountID, sizeof(CGeneral::GetInstance().m_szAccountID), "%s",
                      "fuzz");
        mkdir((qmfuzz::FuzzRoot() + "/UserData").c_str(), 0755);
        g_pObjectMng = new CObjectMng();
        auto* made = new CMyPlayer();
        made->AddRef();
        made->SetNameW(L"Fuzzer");
        g_pObjectMng->SetMyPlayer(made);
        // Without the table the later checks would have little to work on, so a failed set-up
        // stops the run at once.
        if (!LoadFuzzHelpRows()) __builtin_trap();
        return made;
    }();
    (void)player;
    const std::string input(reinterpret_cast<const char*>(data), size);

    const std::string helperPath = CHelperManager::GetHelperFilePath();
    const std::string popupPath = CHelperManager::GetHelpPopupFilePath();
    if (helperPath.empty() || popupPath.empty()) __builtin_trap();
    // Both files get the same bytes. A file that cannot be written ends the run quietly, because
    // that says nothing about the readers.
    if (!WriteFuzzFile(helperPath, data, size) || !WriteFuzzFile(popupPath, data, size)) return 0;

    CHelperManager& helpers = CHelperManager::GetInstance();
    // The manager is a singleton that still holds the previous input's state, so it is reset
    // before loading.
    helpers.Init();
    helpers.Clear();
    if (!helpers.LoadHelperData()) __builtin_trap();
    helpers.ReloadHelpPopupData();
    // The number of popup entries must be 37 whatever the file holds: damaged records may neither
    // add nor drop one.
    if (helpers.GetHelpPopupEntryCount() != 37) __builtin_trap();
    // An id that is not a popup id has to count as done.
    for (int n = 0; n <= 600; ++n)
        if (!CHelperManager::IsHelpPopupId(n) && !helpers.IsHelpPopupDone(n)) __builtin_trap();
    for (std::uint32_t id : helpers.GetPendingHelpers()) {
        const CHelperManager::HelpEntry* entry = helpers.FindHelper(id);
        if (!entry || entry->state != CHelperManager::kStateTriggered) __builtin_trap();
    }
    // Runs from one below the first category to one past the last, so both out-of-range ends are
    // tried.
    for (int category = -1; category <= CHelperManager::kCategoryCount; ++category) {
        // Read before SetHelperDone, which may change what is armed; the call must return true
        // exactly when an id was armed here.
        const std::uint32_t armed = helpers.GetArmedHelper(category);
        if (helpers.SetHelperDone(category) != (armed != 0)) __builtin_trap();
    }
    while (!helpers.GetPendingHelpers().empty()) {
        const std::size_t before = helpers.GetPendingHelpers().size();
        helpers.MarkHelperViewed(helpers.GetPendingHelpers().front());
        // Each view has to shrink the list, otherwise this loop would never end.
        if (helpers.GetPendingHelpers().size() >= before) __builtin_trap();
    }
    // Slots from -1 to two past the last index; there is no result to check, only that the call
    // survives.
    for (int slot = -1; slot <= CHelperManager::kSlotCount + 1; ++slot) helpers.OpenHelpSlot(slot);

    if (HelpPopupFile::IsSafeFileNamePart(input)) {
        if (input.empty() || input.find("..") != std::string::npos) __builtin_trap();
        for (char c : input) {
            // Where char is signed, a UTF-8 byte such as 0xC3 would be negative and wrongly count
            // as a control character.
            const auto u = static_cast<unsigned char>(c);
            if (u < 0x20 || u == 0x7F || c == '/' || c == '\\' || c == ':' || c == '*' || c == '?' || c == '"' ||
                c == '<' || c == '>' || c == '|')
                __builtin_trap();
        }
    }
    // Not limited to accepted names: the section text must be free of ini marks even when the
    // input was refused above.
    for (char c : HelpPopupFile::SafeSection(input)) {
        const auto u = static_cast<unsigned char>(c);
        if (u < 0x20 || u == 0x7F || c == '[' || c == ']' || c == '=') __builtin_trap();
    }
    return 0;
}
