#pragma once
// The engine's file system: data directories searched in registration order,
// the output directory, the packed-file switch with its metadata, and the
// list of requested files that could not be found. '\' in a path reads as '/'.
#include <string>
#include <vector>

class VisFile_cl {
public:
    static bool AddDataDirectory(const char* path);
    static void RemoveAllDataDirectories();
    static const std::vector<std::string>& GetDataDirectories();
    static bool SetOutputDirectory(const char* path);
    static const std::string& GetOutputDirectory();

    // Finds a file: an absolute path as it stands, else below each data
    // directory in order (then the current directory when none is set). On
    // failure the name is added to the missing-file list when that is on.
    static bool Exists(const char* path);
    static std::string ResolvePath(const char* path);

    static void SetPackedMode(bool on);
    static bool IsPackedMode();
    struct PackingEntry {
        std::string folder;
        bool subfolders;
        std::string outPath;
    };
    static void AddPackingFileMetaData(const char* folder, bool subfolders, const char* outPath);
    static void SetPackingMetaDataSearchStartNode(const char* node);
    static const std::vector<PackingEntry>& GetPackingFileMetaData();
    static void ClearPackingFileMetaData();

    static void SetRecordMissingFiles(bool on);
    static bool IsRecordingMissingFiles();
    static const std::vector<std::string>& GetMissingFiles();
    static void ClearMissingFiles();
};
