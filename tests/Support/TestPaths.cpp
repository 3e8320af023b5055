#include "Support/TestPaths.h"

#include <deque>
#include <mutex>
#include <string>

namespace qmtest {

const char* SourceDir() { return QM_TEST_SOURCE_DIR; }
const char* BinaryDir() { return QM_TEST_BINARY_DIR; }
const char* SampleRoot() { return QM_TEST_SAMPLE_ROOT; }
const char* IdleProgram() { return QM_TEST_IDLE_PROGRAM; }
const char* CrashProgram() { return QM_TEST_CRASH_PROGRAM; }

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
