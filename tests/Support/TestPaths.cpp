#include "Support/TestPaths.h"

#include <deque>
#include <filesystem>
#include <mutex>
#include <string>
#include <system_error>

#include "Support/TestSupport.h"

namespace qmtest {

const char* SourceDir() { return QM_TEST_SOURCE_DIR; }
const char* BinaryDir() { return QM_TEST_BINARY_DIR; }
const char* IdleProgram() { return QM_TEST_IDLE_PROGRAM; }
const char* CrashProgram() { return QM_TEST_CRASH_PROGRAM; }
const char* LoopbackProgram() { return QM_TEST_LOOPBACK_PROGRAM; }

namespace {

void ResetSavesIn(const std::filesystem::path& root) {
    namespace fs = std::filesystem;
    std::error_code ec;
    // UserData as the sample has it (its placeholder only).
    for (const fs::directory_entry& entry : fs::directory_iterator(root / "UserData", ec))
        if (entry.path().filename() != ".keep") fs::remove_all(entry.path(), ec);
    fs::create_directories(root / "UserData", ec);
    // The sample's own start-up configuration.
    fs::copy_file(fs::path(QM_TEST_SOURCE_DIR) / "sample/root/General.ini", root / "General.ini",
                  fs::copy_options::overwrite_existing, ec);
}

// This program's own copy of the build's sample root: what the tests (and
// the clients they run) save there, option files above all, stays in it
// and goes with it at the end, so no test program sees another's files.
struct PrivateSampleRoot {
    TempDir dir;
    PrivateSampleRoot() {
        CopyTree(QM_TEST_SAMPLE_ROOT, dir.path());
        ResetSavesIn(dir.path());
    }
};

PrivateSampleRoot& Private() {
    static PrivateSampleRoot root;
    return root;
}

}  // namespace

const char* SampleRoot() { return Private().dir.path().c_str(); }

void ResetSampleRootSaves() { ResetSavesIn(Private().dir.path()); }

namespace {

const char* Joined(const char* base, const char* rest) {
    static std::mutex mutex;
    static std::deque<std::string> kept;  // a deque keeps its strings in place
    const std::lock_guard<std::mutex> lock(mutex);
    const std::string path = std::string(base) + rest;
    for (const std::string& known : kept)
        if (known == path) return known.c_str();
    return kept.emplace_back(path).c_str();
}

}  // namespace

const char* InSourceDir(const char* rest) { return Joined(SourceDir(), rest); }
const char* InBinaryDir(const char* rest) { return Joined(BinaryDir(), rest); }
const char* InSampleRoot(const char* rest) { return Joined(SampleRoot(), rest); }

}  // namespace qmtest
