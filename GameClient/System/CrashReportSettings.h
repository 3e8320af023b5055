#pragma once
// The crash reporter's deployment settings, in the [Crash Report] section of
// the client root's "Deployment.ini": where reports are uploaded, the upload
// account and its password, and the word the reporter is started with. The
// client and the reporter read them from the same file; neither program's
// code holds a value. The password is kept only here and in the hand-off
// record; it is never logged.
#include <cstddef>
#include <string>

struct CrashReportSettings {
    static constexpr const char* kSection = "Crash Report";
    static constexpr std::size_t kMaxSettingLength = 127;
    static constexpr std::size_t kMaxStartWordLength = 63;

    std::string uploadServer;
    std::string uploadAccount;
    std::string uploadPassword;
    std::string startWord;

    // Reads the section; a missing file or a value that is too long, or a
    // start word with blanks or control characters, leaves that value empty
    // (logged by its key only). False when the file is missing.
    bool Load(const char* path);
};
