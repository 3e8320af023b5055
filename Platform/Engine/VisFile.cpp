#include "Engine/VisFile.h"

#include <sys/stat.h>

#include <algorithm>

#include "Win32/PathUtil.h"

namespace {
struct FileState {
    std::vector<std::string> dataDirs;
    std::string outputDir;
    bool packed = false;
    std::vector<VisFile_cl::PackingEntry> packing;
    std::string searchStart;
    bool recordMissing = false;
    std::vector<std::string> missing;
};
FileState& State() {
    static FileState s;
    return s;
}
bool FileExists(const std::string& p) {
    struct stat st{};
    return stat(p.c_str(), &st) == 0;
}
std::string Join(const std::string& dir, const std::string& rel) {
    if (dir.empty() || dir == ".") return rel;
    return dir.back() == '/' ? dir + rel : dir + "/" + rel;
}
}  // namespace

bool VisFile_cl::AddDataDirectory(const char* path) {
    if (!path) return false;
    std::string p = Win32Path::ToNative(path);
    while (p.size() > 1 && p.back() == '/') p.pop_back();
    if (p.empty()) return false;
    auto& dirs = State().dataDirs;
    if (std::find(dirs.begin(), dirs.end(), p) == dirs.end()) dirs.push_back(p);
    return true;
}

void VisFile_cl::RemoveAllDataDirectories() { State().dataDirs.clear(); }
const std::vector<std::string>& VisFile_cl::GetDataDirectories() { return State().dataDirs; }

bool VisFile_cl::SetOutputDirectory(const char* path) {
    if (!path) return false;
    std::string p = Win32Path::ToNative(path);
    struct stat st{};
    if (stat(p.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) return false;
    State().outputDir = p;
    return true;
}

const std::string& VisFile_cl::GetOutputDirectory() { return State().outputDir; }

std::string VisFile_cl::ResolvePath(const char* path) {
    if (!path || !*path) return {};
    std::string rel = Win32Path::ToNative(path);
    if (rel.front() == '/') return FileExists(rel) ? rel : std::string();
    while (rel.rfind("./", 0) == 0) rel.erase(0, 2);
    const auto& dirs = State().dataDirs;
    if (dirs.empty()) return FileExists(rel) ? rel : std::string();
    for (const auto& d : dirs) {
        std::string full = Join(d, rel);
        if (FileExists(full)) return full;
    }
    return {};
}

bool VisFile_cl::Exists(const char* path) {
    if (!ResolvePath(path).empty()) return true;
    auto& s = State();
    if (s.recordMissing && path && *path) {
        std::string name = path;
        if (std::find(s.missing.begin(), s.missing.end(), name) == s.missing.end()) s.missing.push_back(name);
    }
    return false;
}

void VisFile_cl::SetPackedMode(bool on) { State().packed = on; }
bool VisFile_cl::IsPackedMode() { return State().packed; }

void VisFile_cl::AddPackingFileMetaData(const char* folder, bool subfolders, const char* outPath) {
    State().packing.push_back({folder ? folder : "", subfolders, outPath ? outPath : ""});
}

void VisFile_cl::SetPackingMetaDataSearchStartNode(const char* node) { State().searchStart = node ? node : ""; }
const std::vector<VisFile_cl::PackingEntry>& VisFile_cl::GetPackingFileMetaData() { return State().packing; }

void VisFile_cl::ClearPackingFileMetaData() {
    State().packing.clear();
    State().searchStart.clear();
}

void VisFile_cl::SetRecordMissingFiles(bool on) { State().recordMissing = on; }
bool VisFile_cl::IsRecordingMissingFiles() { return State().recordMissing; }
const std::vector<std::string>& VisFile_cl::GetMissingFiles() { return State().missing; }
void VisFile_cl::ClearMissingFiles() { State().missing.clear(); }
