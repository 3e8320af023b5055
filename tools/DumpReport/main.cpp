// DumpReport.exe (stand-in): the crash reporter the client starts after a
// crash. Usage: DumpReport.exe <start word>, the hand-off record on standard
// input. It checks the word against its client root's "Deployment.ini" and
// the record, then writes "<crash>_receipt.txt" beside the crash files, or
// "DumpReport_refused.txt" with the reason. It uploads nothing.
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "HandOffCheck.h"
#include "System/CrashReportSettings.h"

namespace {

std::string OwnDirectory() {
    char path[PATH_MAX];
    const ssize_t n = readlink("/proc/self/exe", path, sizeof(path) - 1);
    if (n <= 0) return ".";
    std::string self(path, static_cast<std::size_t>(n));
    const std::size_t slash = self.rfind('/');
    return slash == std::string::npos || slash == 0 ? std::string("/") : self.substr(0, slash);
}

bool WriteNewFile(const std::string& path, const std::string& text, bool replace) {
    const int flags = O_WRONLY | O_CREAT | O_CLOEXEC | (replace ? O_TRUNC : O_EXCL);
    const int fd = open(path.c_str(), flags, 0600);
    if (fd < 0) return false;
    std::size_t done = 0;
    while (done < text.size()) {
        const ssize_t n = write(fd, text.data() + done, text.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        done += static_cast<std::size_t>(n);
    }
    close(fd);
    return done == text.size();
}

int Refuse(const std::string& root, const std::string& reason, int code) {
    WriteNewFile(root + "/DumpReport_refused.txt", "record: refused\nreason: " + reason + "\n", true);
    return code;
}

}  // namespace

int main(int argc, char** argv) {
    const std::string root = OwnDirectory();
    CrashReportSettings settings;
    settings.Load((root + "/Deployment.ini").c_str());
    if (argc != 2 || settings.startWord.empty() || settings.startWord != argv[1])
        return Refuse(root, "not started with the start word", 2);

    // One record and no more: read at most one byte beyond it.
    std::uint8_t bytes[sizeof(CrashHandOffRecord) + 1];
    std::size_t size = 0;
    while (size < sizeof(bytes)) {
        const ssize_t n = read(STDIN_FILENO, bytes + size, sizeof(bytes) - size);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        size += static_cast<std::size_t>(n);
    }
    CrashHandOffRecord record{};
    std::string reason;
    if (!CheckHandOffRecord(bytes, size, root, record, reason)) return Refuse(root, reason, 3);
    if (!WriteNewFile(ReceiptPath(record), FormatReceipt(record), false))
        return Refuse(root, "the receipt could not be written", 4);
    return 0;
}
