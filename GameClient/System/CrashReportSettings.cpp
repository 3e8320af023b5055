/*
 * Loads the crash reporter's upload settings and start word. Load first resets every field, so a
 * failed load keeps nothing from an earlier one, then passes each value through the same length
 * check; the start word must also pass a character check.
 */
#include "System/CrashReportSettings.h"

#include "GamePlugin/CDebugLog.h"
#include "Win32/Process.h"
#include "Win32/Profile.h"

namespace {

// One value; empty (and logged by key) when it does not fit `limit`.
std::string ReadValue(const char* path, const char* key, std::size_t limit) {
    char buffer[512];
    // The returned length is cut to 511 when the value is longer. Both limits, 127 and 63, lie
    // below that, so a cut value still fails the check instead of passing shortened.
    const DWORD length = GetPrivateProfileStringA(CrashReportSettings::kSection, key, "", buffer, sizeof(buffer), path);
    if (length > limit) {
        CDebugLog::ShowLog(2, "CrashReportSettings>> %s is longer than %zu characters; left empty", key, limit);
        return {};
    }
    return std::string(buffer, length);
}

bool IsPlainWord(const std::string& word) {
    // Without the cast, bytes from 0x80 up could be negative and count as blanks. An empty word
    // passes.
    for (char c : word)
        if (static_cast<unsigned char>(c) <= 0x20 || c == 0x7F) return false;
    return true;
}

}  // namespace

bool CrashReportSettings::Load(const char* path) {
    *this = CrashReportSettings();
    if (!path || GetFileAttributesA(path) == INVALID_FILE_ATTRIBUTES) {
        CDebugLog::ShowLog(2, "CrashReportSettings>> %s is missing; crash reports are not uploaded", path ? path : "");
        return false;
    }
    uploadServer = ReadValue(path, "UploadServer", kMaxSettingLength);
    uploadAccount = ReadValue(path, "UploadAccount", kMaxSettingLength);
    uploadPassword = ReadValue(path, "UploadPassword", kMaxSettingLength);
    startWord = ReadValue(path, "StartWord", kMaxStartWordLength);
    if (!IsPlainWord(startWord)) {
        CDebugLog::ShowLog(2, "CrashReportSettings>> StartWord holds blanks or control characters; left empty");
        startWord.clear();
    }
    return true;
}
