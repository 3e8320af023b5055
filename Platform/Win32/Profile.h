#pragma once
// Profile-string (ini file) functions with the semantics the client relies on:
// sections and keys compare without regard to case (blanks around the names
// asked for do not count, on reading and on writing), a missing file, section
// or key yields the default (and GetLastError() == ERROR_FILE_NOT_FOUND),
// values are trimmed of blanks and of one pair of enclosing quotes, and a
// write keeps every other line of the file. '\' in a path is read as '/'.
//
// A file is parsed once and kept until it is written through these functions
// or changes on disk; a write that would not change the file is not made;
// files above 1 MB read as missing.
#include <cstdint>

#include "Win32/WinTypes.h"

DWORD GetPrivateProfileStringA(LPCSTR section, LPCSTR key, LPCSTR defaultValue, LPSTR out, DWORD outSize,
                               LPCSTR fileName);
UINT GetPrivateProfileIntA(LPCSTR section, LPCSTR key, int defaultValue, LPCSTR fileName);
// A null key deletes the whole section, a null value deletes the key.
BOOL WritePrivateProfileStringA(LPCSTR section, LPCSTR key, LPCSTR value, LPCSTR fileName);

namespace Win32Profile {
// How often files were read from disk and parsed, since the process began.
struct Statistics {
    std::uint64_t reads = 0;
    std::uint64_t parses = 0;
    std::uint64_t unchangedWrites = 0;  // writes that would not change the file, skipped
};
Statistics GetStatistics();

// Writes of this thread while a batch is open change each file's text in
// memory (this thread's reads see it) and reach the disk once, when the
// outermost batch commits or ends; other threads read the files as they were.
class WriteBatch {
public:
    WriteBatch();
    ~WriteBatch();
    WriteBatch(const WriteBatch&) = delete;
    WriteBatch& operator=(const WriteBatch&) = delete;
    // Ends the batch; false when a file could not be written (an inner
    // batch leaves the writing to the outermost one and answers true).
    bool Commit();

private:
    bool m_bDone = false;
    bool m_bWritten = false;
};
}  // namespace Win32Profile
