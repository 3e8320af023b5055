#include "HandOffCheck.h"

#include <cstdio>
#include <cstring>

namespace {

// The terminated text of a field, or false when it has no terminator.
bool FieldText(const char* field, std::size_t size, std::string& text) {
    const void* end = std::memchr(field, '\0', size);
    if (!end) return false;
    text.assign(field, static_cast<const char*>(end));
    return true;
}

bool EndsWith(const std::string& text, const std::string& ending) {
    return text.size() >= ending.size() && text.compare(text.size() - ending.size(), ending.size(), ending) == 0;
}

bool IsLettersAndDigits(const std::string& text) {
    for (char c : text)
        if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'))) return false;
    return true;
}

// "<root>/<name><ending>" with a plain name (no separator, not hidden).
bool NameInRoot(const std::string& path, const std::string& root, const std::string& ending, std::string& stem) {
    if (path.size() <= root.size() + 1 + ending.size() || path.compare(0, root.size(), root) != 0 ||
        path[root.size()] != '/' || !EndsWith(path, ending))
        return false;
    stem = path.substr(root.size() + 1, path.size() - root.size() - 1 - ending.size());
    if (stem.empty() || stem[0] == '.') return false;
    for (char c : stem)
        if (c == '/' || c == '\\' || static_cast<unsigned char>(c) < 0x20) return false;
    return true;
}

}  // namespace

bool CheckHandOffRecord(const std::uint8_t* bytes, std::size_t size, const std::string& root,
                        CrashHandOffRecord& record, std::string& reason) {
    if (size != sizeof(CrashHandOffRecord)) {
        reason = "the record has " + std::to_string(size) + " bytes, not " + std::to_string(sizeof(CrashHandOffRecord));
        return false;
    }
    std::memcpy(&record, bytes, sizeof(record));
    struct Field {
        const char* name;
        const char* data;
        std::size_t size;
    };
    const Field fields[] = {{"dump path", record.dumpPath, sizeof(record.dumpPath)},
                            {"log history path", record.logHistoryPath, sizeof(record.logHistoryPath)},
                            {"system report path", record.systemReportPath, sizeof(record.systemReportPath)},
                            {"language", record.language, sizeof(record.language)},
                            {"upload server", record.uploadServer, sizeof(record.uploadServer)},
                            {"upload account", record.uploadAccount, sizeof(record.uploadAccount)},
                            {"upload password", record.uploadPassword, sizeof(record.uploadPassword)}};
    std::string text[std::size(fields)];
    for (std::size_t i = 0; i < std::size(fields); ++i) {
        if (!FieldText(fields[i].data, fields[i].size, text[i])) {
            reason = std::string("the ") + fields[i].name + " has no terminator";
            return false;
        }
    }
    if (record.month < 1 || record.month > 12 || record.day < 1 || record.day > 31 || record.hour > 23 ||
        record.minute > 59 || record.second > 60) {
        reason = "the time fields are not a time";
        return false;
    }
    if (record.zero != 0 || record.reserved[0] || record.reserved[1] || record.reserved[2]) {
        reason = "a zero field is not zero";
        return false;
    }
    if (record.sendFlag > 1) {
        reason = "the send flag is neither 0 nor 1";
        return false;
    }
    if (!IsLettersAndDigits(text[3])) {
        reason = "the language is not a plain name";
        return false;
    }
    std::string dumpStem, historyStem, reportStem;
    if (!NameInRoot(text[0], root, ".dmp", dumpStem) || !NameInRoot(text[1], root, "_logHistory.txt", historyStem) ||
        !NameInRoot(text[2], root, "_sys.txt", reportStem) || dumpStem != historyStem || dumpStem != reportStem) {
        reason = "the paths do not name one crash's files in " + root;
        return false;
    }
    return true;
}

std::string FormatReceipt(const CrashHandOffRecord& r) {
    char time[64];
    std::snprintf(time, sizeof(time), "%02u-%02u %02u:%02u:%02u", r.month, r.day, r.hour, r.minute, r.second);
    char address[32];
    std::snprintf(address, sizeof(address), "0x%08x", r.faultAddress);
    std::string receipt;
    receipt += "record: accepted\n";
    receipt += std::string("dump: ") + r.dumpPath + "\n";
    receipt += std::string("logHistory: ") + r.logHistoryPath + "\n";
    receipt += std::string("systemReport: ") + r.systemReportPath + "\n";
    receipt += std::string("language: ") + r.language + "\n";
    receipt += std::string("time: ") + time + "\n";
    receipt += std::string("faultAddress: ") + address + "\n";
    receipt += "userNumber: " + std::to_string(r.userNumber) + "\n";
    receipt += std::string("uploadServer: ") + r.uploadServer + "\n";
    receipt += std::string("uploadAccount: ") + r.uploadAccount + "\n";
    receipt += std::string("uploadPassword: ") + (r.uploadPassword[0] ? "set" : "empty") + "\n";
    receipt += "send: " + std::to_string(r.sendFlag) + "\n";
    receipt += "upload: not sent (this reporter uploads nothing)\n";
    return receipt;
}

std::string ReceiptPath(const CrashHandOffRecord& record) {
    std::string path = record.dumpPath;
    return path.substr(0, path.size() - 4) + "_receipt.txt";
}
