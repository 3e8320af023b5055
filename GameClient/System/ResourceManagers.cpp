#include "System/ResourceManagers.h"

#include <algorithm>
#include <cstring>
#include <filesystem>

#include "Combat/VActionResourceManager.h"
#include "Combat/VAkashicResourceManager.h"
#include "Engine/VisFile.h"
#include "Engine/VisResourceSystem.h"
#include "GamePlugin/CDebugLog.h"
#include "Scene/GameWorldManager.h"
#include "System/DeploymentSettings.h"
#include "System/General.h"
#include "Win32/PathUtil.h"

VActionResourceManager* g_pActionResourceManager = nullptr;
VAkashicResourceManager* g_pAkashicResourceManager = nullptr;

namespace {

namespace fs = std::filesystem;

constexpr const char* kLooseAssetDirectories[] = {"..\\Assets", "..\\Assets\\Scenes"};
constexpr const char* kLocalizationDirectory = ".\\Localization";
constexpr const char* kSharedDirectory = "Shared.zip?Shared\\data";
constexpr int kLooseMode = 0;
constexpr int kLocalizedMode = 2;
constexpr unsigned kResourceViewerColor = 0xFF808080u;  // opaque grey

std::string ScanPattern(const char* root) { return std::string(root) + "\\*.*"; }

std::string LowerAscii(std::string s) {
    for (char& c : s)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return s;
}

bool IsArchiveName(const std::string& name) {
    const size_t dot = name.find_last_of('.');
    if (dot == std::string::npos) return false;
    const std::string ext = LowerAscii(name.substr(dot));
    return ext == ".v" || ext == ".varc";
}

void Wipe(std::string& secret) {
    volatile char* p = secret.data();
    for (size_t i = 0; i < secret.size(); ++i) p[i] = 0;
    secret.clear();
}

}  // namespace

void ScanArchives(const char* pattern, const char* root, std::vector<std::string>& list) {
    if (!pattern || !root) return;
    // The folder of the pattern, with its separator.
    const std::string nativePattern = Win32Path::ToNative(pattern);
    const size_t slash = nativePattern.find_last_of('/');
    const std::string directory = slash == std::string::npos ? std::string() : nativePattern.substr(0, slash + 1);
    // The folder relative to the root: empty at the top, "datas\" one level down.
    const std::string rootPrefix = Win32Path::ToNative(root) + "/";
    std::string relative = directory.rfind(rootPrefix, 0) == 0 ? directory.substr(rootPrefix.size()) : std::string();
    std::replace(relative.begin(), relative.end(), '/', '\\');

    struct Item {
        std::string name;
        bool folder;
    };
    std::vector<Item> items;
    std::error_code ec;
    for (fs::directory_iterator it(directory.empty() ? "." : directory, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        std::error_code statusError;
        // Linked folders are not followed, so that a link cannot loop.
        if (it->symlink_status(statusError).type() == fs::file_type::directory)
            items.push_back({name, true});
        else if (it->is_regular_file(statusError) && IsArchiveName(name))
            items.push_back({name, false});
    }
    // Name order, without regard to case (the order the original file system
    // lists a folder in; this one lists in no fixed order).
    std::sort(items.begin(), items.end(), [](const Item& a, const Item& b) {
        const std::string la = LowerAscii(a.name), lb = LowerAscii(b.name);
        return la != lb ? la < lb : a.name < b.name;
    });
    for (const Item& item : items) {
        if (item.folder)
            ScanArchives((directory + item.name + "\\*.*").c_str(), root, list);
        else
            list.push_back(relative + item.name);
    }
}

bool GetArchiveKey(const DeploymentSettings& settings, const char* relativePath, std::string& key) {
    key.clear();
    if (!relativePath) return false;
    for (size_t i = 0; i < kArchiveKeyPatterns.size(); ++i) {
        if (!std::strstr(relativePath, kArchiveKeyPatterns[i])) continue;
        const std::string& stored = settings.scrambledArchiveKeys[i];
        if (stored.empty()) return false;
        key.resize(stored.size());
        for (size_t b = 0; b < stored.size(); ++b)
            key[b] = static_cast<char>(static_cast<unsigned char>(stored[b]) ^ settings.archiveKeyMask);
        return true;
    }
    return false;
}

void AddDataDirectories(int archiveMode, const char* root, const DeploymentSettings& settings) {
    if (archiveMode != kLooseMode) {
        std::vector<std::string> archives;
        if (root) ScanArchives(ScanPattern(root).c_str(), root, archives);
        for (const std::string& archive : archives) {
            std::string key;
            const bool hasKey = GetArchiveKey(settings, archive.c_str(), key);
            const bool registered = VisFile_cl::AddDataDirectory(archive.c_str(), hasKey ? key.c_str() : nullptr, 0);
            Wipe(key);
            CDebugLog::WriteUserLog("%s Load : %s", archive.c_str(), registered ? "true" : "false");
        }
        archives.clear();
        if (archiveMode == kLocalizedMode) VisFile_cl::AddDataDirectory(kLocalizationDirectory, nullptr, 0);
    } else {
        for (const char* directory : kLooseAssetDirectories) VisFile_cl::AddDataDirectory(directory, nullptr, 0);
    }
    VisFile_cl::AddDataDirectory(kSharedDirectory, nullptr, 0);
}

void AddDataDirectories() {
    const CGeneral& general = CGeneral::GetInstance();
    AddDataDirectories(general.m_iFileArchive, general.GetRootDirectory(), general.GetDeploymentSettings());
}

void RemoveDataDirectories(int archiveMode, const char* root) {
    if (archiveMode != kLooseMode) {
        std::vector<std::string> archives;
        if (root) ScanArchives(ScanPattern(root).c_str(), root, archives);
        for (const std::string& archive : archives) VisFile_cl::RemoveDataDirectory(archive.c_str());
        // What registration added in this mode goes too.
        if (archiveMode == kLocalizedMode) VisFile_cl::RemoveDataDirectory(kLocalizationDirectory);
    } else {
        for (const char* directory : kLooseAssetDirectories) VisFile_cl::RemoveDataDirectory(directory);
    }
    VisFile_cl::RemoveDataDirectory(kSharedDirectory);
}

void RemoveDataDirectories() {
    const CGeneral& general = CGeneral::GetInstance();
    RemoveDataDirectories(general.m_iFileArchive, general.GetRootDirectory());
}

void RegisterGameResourceManagers() {
    // The world manager first: its context camera, its engine callbacks and
    // the data directories.
    GameWorldManager::GetInstance().Init(nullptr);
    if (!g_pActionResourceManager) {
        g_pActionResourceManager = new VActionResourceManager();
        VisResourceSystem_cl::RegisterResourceManager(g_pActionResourceManager, kResourceViewerColor);
    }
    if (!g_pAkashicResourceManager) {
        g_pAkashicResourceManager = new VAkashicResourceManager();
        VisResourceSystem_cl::RegisterResourceManager(g_pAkashicResourceManager, kResourceViewerColor);
    }
}

void UnregisterGameResourceManagers() {
    // Every lump goes first (unloaded and removed), then the viewer refresh,
    // then the managers.
    if (g_pActionResourceManager) g_pActionResourceManager->UnloadAll();
    if (g_pAkashicResourceManager) g_pAkashicResourceManager->UnloadAll();
    if (g_pActionResourceManager || g_pAkashicResourceManager) VisResourceSystem_cl::UpdateResourceViewer();
    if (g_pActionResourceManager) {
        VisResourceSystem_cl::UnregisterResourceManager(g_pActionResourceManager);
        delete g_pActionResourceManager;
        g_pActionResourceManager = nullptr;
    }
    if (g_pAkashicResourceManager) {
        VisResourceSystem_cl::UnregisterResourceManager(g_pAkashicResourceManager);
        delete g_pAkashicResourceManager;
        g_pAkashicResourceManager = nullptr;
    }
}
