/*
 * Imitates cursor handles and the input method with two in-memory records, one for cursors and one
 * for the IME. Loading creates an owned object whose address is the handle; setting and destroying
 * first check that address against the live list. The cursor calls leave a trace in the journal,
 * while the IME calls only read the configured state and count contexts taken and released.
 */
#include "Win32/Cursor.h"

#include <algorithm>
#include <memory>
#include <set>

struct CursorStub {
    std::string file;
};

namespace {

constexpr std::size_t kJournalLimit = 256;

struct CursorState {
    // Owned through pointers so that a handle stays valid when the vector grows or other cursors
    // are erased.
    std::vector<std::unique_ptr<CursorStub>> live;
    std::vector<Win32Cursor::Call> journal;
    std::set<std::string> missing;
    HCURSOR current = nullptr;
};

CursorState& Cursors() {
    static CursorState state;
    return state;
}

// Reads the file name from the cursor when there is one, so it must run while the cursor is still
// alive; the file argument counts only for a null cursor.
void Record(const char* function, HCURSOR cursor, const std::string& file) {
    auto& journal = Cursors().journal;
    // At 256 entries the oldest is dropped before the new one is added.
    if (journal.size() >= kJournalLimit) journal.erase(journal.begin());
    journal.push_back({function, cursor ? cursor->file : file});
}

// Compares addresses only and never reads through the handle, so a stale or foreign value can be
// tested.
bool IsLive(HCURSOR cursor) {
    const auto& live = Cursors().live;
    return std::any_of(live.begin(), live.end(), [cursor](const auto& c) { return c.get() == cursor; });
}

struct ImeState {
    WORD language = 1033;
    bool available = false;
    bool open = false;
    DWORD conversion = 0;
    int openContexts = 0;
};

ImeState& Ime() {
    static ImeState state;
    return state;
}

// The one input context the main window has while contexts are available.
int g_Context = 0;

}  // namespace

HCURSOR LoadCursorFromFileA(LPCSTR fileName) {
    const std::string file = fileName ? fileName : "";
    auto& s = Cursors();
    if (file.empty() || s.missing.count(file)) {
        Record("LoadCursorFromFileA", nullptr, file);
        return nullptr;
    }
    // Loading the same file twice gives two separate cursors, each needing its own DestroyCursor.
    s.live.push_back(std::make_unique<CursorStub>(CursorStub{file}));
    Record("LoadCursorFromFileA", s.live.back().get(), file);
    return s.live.back().get();
}

HCURSOR SetCursor(HCURSOR cursor) {
    auto& s = Cursors();
    // An unknown handle is treated as null: the cursor becomes hidden and the journal shows an
    // empty file.
    if (cursor && !IsLive(cursor)) cursor = nullptr;
    Record("SetCursor", cursor, "");
    HCURSOR previous = s.current;
    s.current = cursor;
    return previous;
}

BOOL DestroyCursor(HCURSOR cursor) {
    auto& s = Cursors();
    if (!cursor || !IsLive(cursor)) return FALSE;
    Record("DestroyCursor", cursor, "");
    // Without this, Current and the next SetCursor would return a handle to a destroyed object.
    if (s.current == cursor) s.current = nullptr;
    std::erase_if(s.live, [cursor](const auto& c) { return c.get() == cursor; });
    return TRUE;
}

HKL GetKeyboardLayout(DWORD) {
    const std::uintptr_t language = Ime().language;
    // The language fills both halves of the handle: 1033 (0x0409) gives 0x04090409.
    return reinterpret_cast<HKL>(language | (language << 16));
}

HIMC ImmGetContext(HWND window) {
    if (!window || !Ime().available) return nullptr;
    // Each successful call hands out the same address, so only this count tells how many releases
    // are still due.
    ++Ime().openContexts;
    return &g_Context;
}

BOOL ImmGetConversionStatus(HIMC context, DWORD* conversion, DWORD* sentence) {
    if (context != &g_Context) return FALSE;
    if (conversion) *conversion = Ime().conversion;
    if (sentence) *sentence = 0;
    return TRUE;
}

BOOL ImmGetOpenStatus(HIMC context) { return context == &g_Context && Ime().open ? TRUE : FALSE; }

BOOL ImmReleaseContext(HWND, HIMC context) {
    if (context != &g_Context || Ime().openContexts == 0) return FALSE;
    --Ime().openContexts;
    return TRUE;
}

namespace Win32Cursor {
const std::vector<Call>& Journal() { return Cursors().journal; }
void ClearJournal() { Cursors().journal.clear(); }
HCURSOR Current() { return Cursors().current; }
std::string FileOf(HCURSOR cursor) { return cursor && IsLive(cursor) ? cursor->file : std::string(); }
int LiveCursorCount() { return static_cast<int>(Cursors().live.size()); }
void SetMissing(const std::string& fileName) { Cursors().missing.insert(fileName); }
// Replacing the state destroys the live cursors, so handles from before are no longer recognised,
// and it also forgets the missing files.
void ResetAll() { Cursors() = CursorState{}; }
}  // namespace Win32Cursor

namespace Win32Ime {
void SetKeyboardLanguage(WORD language) { Ime().language = language; }
void SetContext(bool available, bool open, DWORD conversion) {
    Ime().available = available;
    Ime().open = open;
    Ime().conversion = conversion;
}
int OpenContextCount() { return Ime().openContexts; }
void ResetAll() { Ime() = ImeState{}; }
}  // namespace Win32Ime
