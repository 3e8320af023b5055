// Packs folders of files into packed archives of a client root.
//
//   ArchivePacker pack <source folder> <client root>
//
// Every folder below the source folder whose name has an archive extension
// (".v" or ".vArc", any letter case) becomes the archive of the same path
// below the client root ("datas/data12.vArc/Scripts/a.lua" becomes the entry
// "Scripts/a.lua" of "<root>/datas/data12.vArc"). An archive is locked with
// the access key that the root's "Deployment.ini" gives its path by the
// client's rule (GetArchiveKey); an archive no key pattern names is written
// unlocked. Entry names use '/' and keep their letter case.
#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "Engine/VisArchive.h"
#include "System/DeploymentSettings.h"
#include "System/ResourceManagers.h"

namespace fs = std::filesystem;

namespace {

bool IsArchiveFolder(const fs::path& path) {
    std::string ext = path.extension().string();
    std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return ext == ".v" || ext == ".varc";
}

bool ReadWhole(const fs::path& path, std::string& out) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::ostringstream ss;
    ss << in.rdbuf();
    out = ss.str();
    return static_cast<bool>(in) || in.eof();
}

// The archive's relative path as the client's scan names it ('\' between
// the parts).
std::string ScanName(const fs::path& relative) {
    std::string name = relative.generic_string();
    std::replace(name.begin(), name.end(), '/', '\\');
    return name;
}

int PackOne(const fs::path& folder, const fs::path& relative, const fs::path& root,
            const DeploymentSettings& settings) {
    std::vector<std::pair<std::string, std::string>> files;
    for (const auto& entry : fs::recursive_directory_iterator(folder)) {
        if (!entry.is_regular_file()) continue;
        std::string bytes;
        if (!ReadWhole(entry.path(), bytes)) {
            std::fprintf(stderr, "%s: cannot be read\n", entry.path().string().c_str());
            return 1;
        }
        files.emplace_back(fs::relative(entry.path(), folder).generic_string(), std::move(bytes));
    }
    std::sort(files.begin(), files.end());
    std::string key;
    const bool locked = GetArchiveKey(settings, ScanName(relative).c_str(), key);
    const fs::path out = root / relative;
    fs::create_directories(out.parent_path());
    if (!VisPackedArchive::Write(out.string().c_str(), files, locked ? key.c_str() : "")) {
        std::fprintf(stderr, "%s: cannot be written\n", out.string().c_str());
        return 1;
    }
    std::printf("%s: %zu files, %s\n", ScanName(relative).c_str(), files.size(), locked ? "locked" : "unlocked");
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 4 || std::strcmp(argv[1], "pack") != 0) {
        std::fprintf(stderr, "usage: %s pack <source folder> <client root>\n", argv[0]);
        return 2;
    }
    const fs::path from = argv[2], root = argv[3];
    DeploymentSettings settings;
    if (!settings.Load((root / DeploymentSettings::kFileName).string().c_str())) {
        std::fprintf(stderr, "%s: no deployment settings\n", (root / DeploymentSettings::kFileName).string().c_str());
        return 1;
    }
    std::vector<fs::path> archives;
    std::error_code ec;
    for (auto it = fs::recursive_directory_iterator(from, ec); !ec && it != fs::recursive_directory_iterator();
         it.increment(ec)) {
        if (!it->is_directory() || !IsArchiveFolder(it->path())) continue;
        archives.push_back(it->path());
        it.disable_recursion_pending();
    }
    if (ec) {
        std::fprintf(stderr, "%s: cannot be listed\n", from.string().c_str());
        return 1;
    }
    std::sort(archives.begin(), archives.end());
    for (const fs::path& folder : archives)
        if (const int failed = PackOne(folder, fs::relative(folder, from), root, settings)) return failed;
    std::printf("%zu archives written\n", archives.size());
    return 0;
}
