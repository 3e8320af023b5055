#include "Support/TestSupport.h"

#include <unistd.h>

#include <climits>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "GamePlugin/CDebugLog.h"
#include "Support/TestPaths.h"

namespace fs = std::filesystem;

namespace qmtest {

TempDir::TempDir() {
    std::string pattern = (fs::temp_directory_path() / "qmtest-XXXXXX").string();
    char* made = mkdtemp(pattern.data());
    if (!made) throw std::runtime_error("mkdtemp failed");
    m_path = made;
}

TempDir::~TempDir() {
    std::error_code ec;
    fs::remove_all(m_path, ec);
}

ScopedCurrentDirectory::ScopedCurrentDirectory(const std::string& dir) {
    char buf[PATH_MAX];
    if (getcwd(buf, sizeof(buf))) m_previous = buf;
    if (chdir(dir.c_str()) != 0) throw std::runtime_error("chdir failed: " + dir);
}

ScopedCurrentDirectory::~ScopedCurrentDirectory() {
    if (!m_previous.empty() && chdir(m_previous.c_str()) != 0) std::abort();
}

void WriteFile(const std::string& path, const std::string& content) {
    fs::create_directories(fs::path(path).parent_path());
    std::ofstream out(path, std::ios::binary);
    out << content;
}

std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

bool FileExists(const std::string& path) { return fs::exists(path); }

void CopyTree(const std::string& from, const std::string& to) {
    fs::create_directories(to);
    fs::copy(from, to, fs::copy_options::recursive | fs::copy_options::overwrite_existing);
}

ClientCopy::ClientCopy(const std::string& fileName) {
    const std::string name = fileName.empty() ? "qm-client-" + std::to_string(getpid()) : fileName;
    m_path = m_dir / name;
    fs::copy_file(::qmtest::InBinaryDir("/quillmarch"), m_path);
}

// Tests keep stderr quiet unless asked otherwise.
namespace {
struct QuietLog {
    QuietLog() {
        if (!std::getenv("QM_TEST_VERBOSE")) CDebugLog::SetEcho(false);
    }
} g_quietLog;

// A test program works in a folder of its own, removed at its end: what the
// client's code writes where it stands (a start-up configuration made
// without a client root writes General.ini and UserData's option files
// there) never reaches the folder the tests were started in, where other
// test programs would read it.
struct PrivateWorkingDirectory {
    std::string path;
    std::string previous;
    PrivateWorkingDirectory() {
        std::error_code ec;
        previous = fs::current_path(ec).string();
        std::string pattern = (fs::temp_directory_path(ec) / "qmtest-cwd-XXXXXX").string();
        if (mkdtemp(pattern.data()) && chdir(pattern.c_str()) == 0) path = pattern;
    }
    ~PrivateWorkingDirectory() {
        if (path.empty()) return;
        std::error_code ec;
        if (!previous.empty()) fs::current_path(previous, ec);
        fs::remove_all(path, ec);
    }
} g_privateWorkingDirectory;
}  // namespace

}  // namespace qmtest
