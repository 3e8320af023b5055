/*
 * Finds files by name across loose folders and packed archives and reads them whole or as streams.
 * Find does the searching for Exists, ResolvePath, LocateFile, LoadFile and Vision::File::Open,
 * and answers with a Location that says whether to read from the disk or from an archive. The
 * directory list, output folder, packing metadata, missing-file list and read listener live in one
 * shared FileState. Directories have to be registered before the lookups that depend on them; with
 * none registered, relative names are taken from the current directory.
 */
#include "Engine/VisFile.h"

#include <dirent.h>
#include <strings.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstdint>
#include <cctype>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <memory>
#include <sstream>

#include "Engine/VisArchive.h"
#include "Engine/VisFileStream.h"
#include "Win32/PathUtil.h"

namespace {

struct DataDirectory {
    std::string path;                           // as registered, '/' separated
    std::shared_ptr<VisPackedArchive> archive;  // null for a loose folder
    std::string inner;                          // folder inside the archive, "" or ending in '/'
};

// dirs and dirNames run in parallel: index i in both means the same directory, so an entry is
// added to or removed from both together. dirNames exists so that GetDataDirectories can hand out
// a plain list of paths.
struct FileState {
    std::vector<DataDirectory> dirs;
    std::vector<std::string> dirNames;
    std::string outputDir;
    bool packed = false;
    std::vector<VisFile_cl::PackingEntry> packing;
    std::string searchStart;
    bool recordMissing = false;
    std::vector<std::string> missing;
    VisFile_cl::ReadListener readListener = nullptr;
};
FileState& TheFileState() {
    static FileState s;
    return s;
}

// True for folders as well as files, so callers that read the content check for a regular file
// themselves.
bool FileExists(const std::string& p) {
    struct stat st{};
    return stat(p.c_str(), &st) == 0;
}
bool IsRegularFile(const std::string& p) {
    struct stat st{};
    return stat(p.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}
std::string Join(const std::string& dir, const std::string& rel) {
    if (dir.empty() || dir == ".") return rel;
    return dir.back() == '/' ? dir + rel : dir + "/" + rel;
}
std::string StripDotSlash(std::string s) {
    while (s.rfind("./", 0) == 0) s.erase(0, 2);
    return s;
}
// "./a/" and "a" name one directory; "." stays itself.
std::string NormalizeDirectory(const char* path) {
    std::string p = Win32Path::ToNative(path);
    while (p.size() > 1 && p.back() == '/') p.pop_back();
    if (p.size() > 2) p = StripDotSlash(p);
    return p;
}
bool HasArchiveExtension(const std::string& p) {
    const size_t dot = p.find_last_of('.');
    const size_t slash = p.find_last_of('/');
    // A dot that belongs to a parent folder is no extension: "packs.v/data" is not an archive
    // name.
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return false;
    std::string ext = p.substr(dot);
    std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return ext == ".v" || ext == ".varc" || ext == ".zip";
}

// A name inside an archive with its "." and ".." parts resolved ("data/../
// bin/x" is "bin/x"); empty when it would leave the archive.
std::string ResolveArchiveName(const std::string& name) {
    std::vector<std::string> parts;
    size_t start = 0;
    // The <= lets the last part end the loop: its end is name.size(), so start becomes one more
    // than the size. An empty name takes one pass with an empty part.
    while (start <= name.size()) {
        size_t end = name.find('/', start);
        if (end == std::string::npos) end = name.size();
        const std::string part = name.substr(start, end - start);
        if (part == "..") {
            // A ".." with no part left to remove would climb above the archive's root.
            if (parts.empty()) return {};
            parts.pop_back();
        } else if (!part.empty() && part != ".") {
            parts.push_back(part);
        }
        start = end + 1;
    }
    std::string out;
    for (const auto& p : parts) out += (out.empty() ? "" : "/") + p;
    return out;
}

// The game's data comes from a file system that ignores case, and the names
// the client builds do not always agree in case with the folders and files
// ("FXs\\" and "Fxs\\" name one folder). A name not found as spelled is
// matched part by part, ignoring ASCII case; where several entries of a
// folder match, the first in byte order is taken, so the answer does not
// depend on the folder's listing order. Empty when a part has no match.
constexpr std::size_t kMaxCaseParts = 64;
// Together these two limits bound the work one lookup can cause: the parts in a name and the
// entries read from a single folder.
constexpr std::size_t kMaxCaseEntries = 65536;

// An empty folder means the current directory. A folder that cannot be opened counts as having no
// match.
std::string MatchPartIgnoringCase(const std::string& folder, const std::string& part) {
    DIR* dir = opendir(folder.empty() ? "." : folder.c_str());
    if (!dir) return {};
    std::string best;
    std::size_t seen = 0;
    while (const dirent* entry = readdir(dir)) {
        if (++seen > kMaxCaseEntries) break;
        if (strcasecmp(entry->d_name, part.c_str()) != 0) continue;
        if (best.empty() || std::strcmp(entry->d_name, best.c_str()) < 0) best = entry->d_name;
    }
    closedir(dir);
    return best;
}

// Walks rel one part at a time and lists a folder only where the part does not exist as spelled.
// With "Fxs/Fire.tga" on disk, "FXs/fire.tga" first becomes "Fxs", and then "fire.tga" is looked
// up inside that folder. Only one match is followed per part, without going back to try another
// folder that differs in case.
std::string FindIgnoringCase(const std::string& base, const std::string& rel) {
    std::string path = base == "." ? std::string() : base;
    std::size_t parts = 0;
    std::size_t start = 0;
    while (start < rel.size()) {
        std::size_t end = rel.find('/', start);
        if (end == std::string::npos) end = rel.size();
        const std::string part = rel.substr(start, end - start);
        start = end + 1;
        if (part.empty() || part == ".") continue;
        if (++parts > kMaxCaseParts) return {};
        std::string next = path.empty() ? part : Join(path, part);
        // A ".." is joined as it stands, without a lookup; the check at the end covers the whole
        // path.
        if (part != ".." && !FileExists(next)) {
            const std::string match = MatchPartIgnoringCase(path, part);
            if (match.empty()) return {};
            next = path.empty() ? match : Join(path, match);
        }
        path = std::move(next);
    }
    // An empty path is left when rel had no real parts, as with "." and an empty base.
    return !path.empty() && FileExists(path) ? path : std::string();
}

// Where a name is found: on the disk directly, or in a data directory.
enum class Found { No, Disk, Directory };
// dir points into FileState::dirs, so a Location is good only until a data directory is added or
// removed. For an archive hit diskPath stays empty, and for a disk hit archiveName does.
struct Location {
    Found found = Found::No;
    const DataDirectory* dir = nullptr;
    std::string diskPath;     // loose files
    std::string archiveName;  // packed files
};

// Tries names in this order: an absolute path directly on the disk; with no directories
// registered, the current directory; otherwise each directory in turn, first as spelled, then
// ignoring case. A null or empty path is not found. Recording a miss is left to the callers, since
// ResolvePath does not record one.
Location Find(const char* path) {
    Location loc;
    if (!path || !*path) return loc;
    std::string rel = Win32Path::ToNative(path);
    if (rel.front() == '/') {
        if (FileExists(rel)) {
            loc = {Found::Disk, nullptr, rel, {}};
        } else if (std::string match = FindIgnoringCase("/", rel.substr(1)); !match.empty()) {
            loc = {Found::Disk, nullptr, match, {}};
        }
        return loc;
    }
    rel = StripDotSlash(rel);
    const auto& dirs = TheFileState().dirs;
    if (dirs.empty()) {
        if (FileExists(rel)) {
            loc = {Found::Disk, nullptr, rel, {}};
        } else if (std::string match = FindIgnoringCase({}, rel); !match.empty()) {
            loc = {Found::Disk, nullptr, match, {}};
        }
        return loc;
    }
    for (const auto& d : dirs) {
        if (d.archive) {
            // The inner folder is put in front before ".." is resolved, so inner "data/" with
            // "../bin/x" asks the archive for "bin/x".
            const std::string name = ResolveArchiveName(d.inner + rel);
            if (!name.empty() && d.archive->Contains(name)) return {Found::Directory, &d, {}, name};
        } else {
            std::string full = Join(d.path, rel);
            if (FileExists(full)) return {Found::Directory, &d, full, {}};
        }
    }
    // The same search again, ignoring the case of the loose files' names.
    for (const auto& d : dirs) {
        // Archives have already been asked in the first pass. Because this pass comes second, an
        // exact spelling in a later directory wins over a differently cased one in an earlier
        // directory.
        if (d.archive) continue;
        std::string match = FindIgnoringCase(d.path, rel);
        if (!match.empty()) return {Found::Directory, &d, match, {}};
    }
    return loc;
}

// Names are kept as the caller wrote them, each spelling once, so "a\b" and "a/b" make two
// entries.
void NoteMissing(const char* path) {
    auto& s = TheFileState();
    if (s.recordMissing && path && *path) {
        std::string name = path;
        if (std::find(s.missing.begin(), s.missing.end(), name) == s.missing.end()) s.missing.push_back(name);
    }
}

// Called after a successful Find, which refuses null, so path can be copied without a check.
void NoteRead(const char* path) {
    const VisFile_cl::ReadListener listener = TheFileState().readListener;
    if (!listener) return;
    std::string name = path;
    std::replace(name.begin(), name.end(), '\\', '/');
    listener(name.c_str());
}

}  // namespace

bool VisFile_cl::AddDataDirectory(const char* path, const char* key, int) {
    if (!path) return false;
    std::string p = NormalizeDirectory(path);
    if (p.empty()) return false;
    auto& s = TheFileState();
    // Compared after normalizing, so "./a/" and "a" count as the same registration. The key is not
    // compared: registering again with another key does not reopen the archive.
    if (std::find(s.dirNames.begin(), s.dirNames.end(), p) != s.dirNames.end()) return true;

    DataDirectory dir{p, nullptr, {}};
    const size_t question = p.find('?');
    std::string archivePath;
    if (question != std::string::npos) {
        archivePath = p.substr(0, question);
        std::string inner = StripDotSlash(p.substr(question + 1));
        while (!inner.empty() && inner.front() == '/') inner.erase(0, 1);
        while (!inner.empty() && inner.back() == '/') inner.pop_back();
        // The closing '/' lets Find simply put inner in front of a name. "Shared.zip?Shared/data"
        // opens "Shared.zip" with inner "Shared/data/", and "x.txt" then becomes
        // "Shared/data/x.txt".
        dir.inner = inner.empty() ? std::string() : inner + "/";
    } else if (IsRegularFile(p) || HasArchiveExtension(p)) {
        // An existing file is taken as an archive whatever its extension. A path with an archive
        // extension is one even when nothing exists there, so it has to open below instead of
        // passing as a loose folder.
        archivePath = p;
    }
    // A path with '?' but nothing before it also goes to Open and is never kept as a loose folder.
    if (!archivePath.empty() || question != std::string::npos) {
        auto archive = std::make_shared<VisPackedArchive>();
        // Nothing has been added to the lists yet, so a failed open leaves the registrations
        // unchanged.
        if (!archive->Open(archivePath.c_str(), key)) return false;
        dir.archive = std::move(archive);
    }
    s.dirs.push_back(std::move(dir));
    s.dirNames.push_back(p);
    return true;
}

bool VisFile_cl::RemoveDataDirectory(const char* path) {
    if (!path) return false;
    const std::string p = NormalizeDirectory(path);
    auto& s = TheFileState();
    auto it = std::find(s.dirNames.begin(), s.dirNames.end(), p);
    if (it == s.dirNames.end()) return false;
    // Taken before the erase, which invalidates the iterator; the same index then removes the
    // matching entry from dirs.
    const auto index = it - s.dirNames.begin();
    s.dirNames.erase(it);
    s.dirs.erase(s.dirs.begin() + index);
    return true;
}

void VisFile_cl::RemoveAllDataDirectories() {
    TheFileState().dirs.clear();
    TheFileState().dirNames.clear();
}
const std::vector<std::string>& VisFile_cl::GetDataDirectories() { return TheFileState().dirNames; }

bool VisFile_cl::SetOutputDirectory(const char* path) {
    if (!path) return false;
    std::string p = Win32Path::ToNative(path);
    struct stat st{};
    // Unlike a loose data directory, the output directory must already exist; on failure the
    // previous one stays set.
    if (stat(p.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) return false;
    TheFileState().outputDir = p;
    return true;
}

const std::string& VisFile_cl::GetOutputDirectory() { return TheFileState().outputDir; }

std::string VisFile_cl::ResolvePath(const char* path) {
    const Location loc = Find(path);
    // A file found in an archive has no disk path, so it gives the same empty answer as a missing
    // one.
    return loc.found == Found::No ? std::string() : loc.diskPath;
}

bool VisFile_cl::Exists(const char* path) {
    if (Find(path).found != Found::No) return true;
    NoteMissing(path);
    return false;
}

bool VisFile_cl::LocateFile(const char* path, std::string& dataDirectory) {
    const Location loc = Find(path);
    if (loc.found == Found::No) {
        NoteMissing(path);
        return false;
    }
    // dir is null when the disk served the file directly, for an absolute path or with no
    // directories registered.
    dataDirectory = loc.dir ? loc.dir->path : std::string();
    return true;
}

bool VisFile_cl::LoadFile(const char* path, std::string& content) { return LoadFile(path, content, SIZE_MAX); }

// The size is checked before the content is read, and a file of exactly maxBytes is still
// accepted. Only a name that Find cannot locate is noted as missing; a file that is too large or
// fails to read returns false without being noted. The listener is told last, when content is
// already filled.
bool VisFile_cl::LoadFile(const char* path, std::string& content, std::size_t maxBytes) {
    const Location loc = Find(path);
    if (loc.found == Found::No) {
        NoteMissing(path);
        return false;
    }
    if (loc.dir && loc.dir->archive) {
        std::uint32_t size = 0;
        if (!loc.dir->archive->GetSize(loc.archiveName, size) || size > maxBytes) return false;
        if (!loc.dir->archive->Read(loc.archiveName, content)) return false;
        NoteRead(path);
        return true;
    }
    struct stat st{};
    // Find also accepts folders, so anything that is not a regular file is turned away here.
    if (stat(loc.diskPath.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return false;
    if (static_cast<std::uint64_t>(st.st_size) > maxBytes) return false;
    std::ifstream in(loc.diskPath, std::ios::binary);
    if (!in) return false;
    std::ostringstream ss;
    ss << in.rdbuf();
    content = ss.str();
    NoteRead(path);
    return true;
}

void VisFile_cl::SetReadListener(ReadListener listener) { TheFileState().readListener = listener; }

void VisFile_cl::SetPackedMode(bool on) { TheFileState().packed = on; }
bool VisFile_cl::IsPackedMode() { return TheFileState().packed; }

void VisFile_cl::AddPackingFileMetaData(const char* folder, bool subfolders, const char* outPath) {
    TheFileState().packing.push_back({folder ? folder : "", subfolders, outPath ? outPath : ""});
}

void VisFile_cl::SetPackingMetaDataSearchStartNode(const char* node) { TheFileState().searchStart = node ? node : ""; }
const std::string& VisFile_cl::GetPackingMetaDataSearchStartNode() { return TheFileState().searchStart; }
const std::vector<VisFile_cl::PackingEntry>& VisFile_cl::GetPackingFileMetaData() { return TheFileState().packing; }

void VisFile_cl::ClearPackingFileMetaData() {
    TheFileState().packing.clear();
    TheFileState().searchStart.clear();
}

void VisFile_cl::SetRecordMissingFiles(bool on) { TheFileState().recordMissing = on; }
bool VisFile_cl::IsRecordingMissingFiles() { return TheFileState().recordMissing; }
// Like the other getters that return a reference, this gives the live list: later misses show up
// in it, and ClearMissingFiles empties it. Copy it to keep a snapshot.
const std::vector<std::string>& VisFile_cl::GetMissingFiles() { return TheFileState().missing; }
void VisFile_cl::ClearMissingFiles() { TheFileState().missing.clear(); }

// --- Streams

namespace {

// Owns the open FILE and closes it when destroyed, which Close brings about through delete. m_pos
// is tracked here so that GetPos can answer without asking the file.
class DiskInStream final : public IVFileInStream {
public:
    DiskInStream(std::FILE* file, std::int64_t size) : m_file(file), m_size(size) {}
    ~DiskInStream() override { std::fclose(m_file); }
    std::size_t Read(void* buffer, std::size_t size) override {
        if (!buffer || size == 0) return 0;
        const std::size_t got = std::fread(buffer, 1, size, m_file);
        // Advances by the bytes really read, so a short read at the end leaves the right position.
        m_pos += static_cast<std::int64_t>(got);
        return got;
    }
    bool SetPos(std::int64_t position) override {
        // The end itself is a valid position; a read from there returns 0.
        if (position < 0 || position > m_size) return false;
        if (fseeko(m_file, static_cast<off_t>(position), SEEK_SET) != 0) return false;
        m_pos = position;
        return true;
    }
    std::int64_t GetPos() const override { return m_pos; }
    std::int64_t GetSize() const override { return m_size; }

private:
    std::FILE* m_file;
    std::int64_t m_size;
    std::int64_t m_pos = 0;
};

// Serves an archive entry from its unpacked bytes, which the stream owns, so it does not depend on
// the archive staying registered.
class MemoryInStream final : public IVFileInStream {
public:
    explicit MemoryInStream(std::string bytes) : m_bytes(std::move(bytes)) {}
    std::size_t Read(void* buffer, std::size_t size) override {
        if (!buffer) return 0;
        // m_pos never passes the size, since SetPos and the limit below both hold it there, so
        // this cannot wrap. With 10 bytes, position 8 and a request for 4, left is 2 and 2 bytes
        // are returned.
        const std::size_t left = m_bytes.size() - m_pos;
        const std::size_t n = size < left ? size : left;
        if (n) std::memcpy(buffer, m_bytes.data() + m_pos, n);
        m_pos += n;
        return n;
    }
    bool SetPos(std::int64_t position) override {
        if (position < 0 || static_cast<std::uint64_t>(position) > m_bytes.size()) return false;
        m_pos = static_cast<std::size_t>(position);
        return true;
    }
    std::int64_t GetPos() const override { return static_cast<std::int64_t>(m_pos); }
    std::int64_t GetSize() const override { return static_cast<std::int64_t>(m_bytes.size()); }

private:
    std::string m_bytes;
    std::size_t m_pos = 0;
};

}  // namespace

// The caller owns the returned stream and ends it with Close. The read listener is not told about
// files opened this way, as only LoadFile calls it.
IVFileInStream* Vision::File::Open(const char* path, int) {
    const Location loc = Find(path);
    if (loc.found == Found::No) {
        NoteMissing(path);
        return nullptr;
    }
    if (loc.dir && loc.dir->archive) {
        std::string bytes;
        // The whole entry is read up front, so an open archive stream holds the full content in
        // memory.
        if (!loc.dir->archive->Read(loc.archiveName, bytes)) return nullptr;
        return new MemoryInStream(std::move(bytes));
    }
    // Checked before fopen, which on Linux can open a folder for reading and fail only at the
    // first read.
    if (!IsRegularFile(loc.diskPath)) return nullptr;
    std::FILE* file = std::fopen(loc.diskPath.c_str(), "rb");
    if (!file) return nullptr;
    struct stat st{};
    // Asks the opened file itself rather than its path, so the size belongs to the file being read
    // even if the path is replaced meanwhile.
    if (fstat(fileno(file), &st) != 0) {
        std::fclose(file);
        return nullptr;
    }
    return new DiskInStream(file, static_cast<std::int64_t>(st.st_size));
}
