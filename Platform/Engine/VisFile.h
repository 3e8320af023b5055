#pragma once
// The engine's file system: data directories searched in registration order,
// the output directory, the packed-file switch with its metadata, and the
// list of requested files that could not be found. '\' in a path reads as '/'.
//
// A data directory is either a loose folder or a packed archive
// (Engine/VisArchive.h): a path naming an archive file registers the archive,
// and "archive?folder" registers one folder inside an archive (for example
// "Shared.zip?Shared\data"). Relative paths are taken from the current
// directory.
#include <cstddef>
#include <string>
#include <vector>

class VLoadingTask;

class VisFile_cl {
public:
    // Starts reading a file into the cache on the loading threads; the task
    // (the caller takes a reference) or null when the file is missing.
    static VLoadingTask* PrecacheFile(const char* path);

    // Registers a data directory behind those already registered. `key` opens
    // a locked archive (null or empty: none); `flags` is reserved (0). A loose
    // folder is accepted even when it does not exist yet; an archive must open.
    // Registering a path twice keeps the first registration.
    static bool AddDataDirectory(const char* path, const char* key = nullptr, int flags = 0);
    // Removes a data directory by the path it was registered with.
    static bool RemoveDataDirectory(const char* path);
    static void RemoveAllDataDirectories();
    // The registered paths, in search order ('/' as separator).
    static const std::vector<std::string>& GetDataDirectories();
    static bool SetOutputDirectory(const char* path);
    static const std::string& GetOutputDirectory();

    // Finds a file: an absolute path as it stands, else below each data
    // directory in order (then the current directory when none is set). On
    // failure the name is added to the missing-file list when that is on.
    static bool Exists(const char* path);
    // The disk path of a file found in a loose folder; empty when the file is
    // missing or the first data directory that holds it is an archive.
    static std::string ResolvePath(const char* path);
    // True when the file is found; `dataDirectory` is then the registered
    // data directory that serves it (empty for an absolute path, or when no
    // data directory is registered and the current directory serves it).
    static bool LocateFile(const char* path, std::string& dataDirectory);
    // Reads a whole file from the first data directory that holds it.
    [[nodiscard]] static bool LoadFile(const char* path, std::string& content);
    // The same, refusing (false, nothing read) a file larger than maxBytes.
    [[nodiscard]] static bool LoadFile(const char* path, std::string& content, std::size_t maxBytes);

    // A function told, once a LoadFile has read a file, the path it was
    // asked for ('\\' written as '/'): a run that journals the files it
    // reads. One at a time; null removes it.
    using ReadListener = void (*)(const char* path);
    static void SetReadListener(ReadListener listener);

    static void SetPackedMode(bool on);
    static bool IsPackedMode();
    struct PackingEntry {
        std::string folder;
        bool subfolders;
        std::string outPath;
    };
    static void AddPackingFileMetaData(const char* folder, bool subfolders, const char* outPath);
    static void SetPackingMetaDataSearchStartNode(const char* node);
    static const std::string& GetPackingMetaDataSearchStartNode();
    static const std::vector<PackingEntry>& GetPackingFileMetaData();
    static void ClearPackingFileMetaData();

    static void SetRecordMissingFiles(bool on);
    static bool IsRecordingMissingFiles();
    static const std::vector<std::string>& GetMissingFiles();
    static void ClearMissingFiles();
};
