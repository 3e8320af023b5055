#pragma once
// The engine's data directories (loose asset folders or packed archives) and
// the game's two engine resource managers.
#include <string>
#include <vector>

class VActionResourceManager;
class VAkashicResourceManager;
struct DeploymentSettings;

// Held from RegisterGameResourceManagers to UnregisterGameResourceManagers.
extern VActionResourceManager* g_pActionResourceManager;
extern VAkashicResourceManager* g_pAkashicResourceManager;

// Archive mode 0 registers the loose asset folders; any other mode the packed
// archives found below the root (mode 2 adds the localization folder); every
// mode registers the shared folder last. The forms without arguments use the
// start-up configuration's archive mode, root and deployment settings.
void AddDataDirectories();
void AddDataDirectories(int archiveMode, const char* root, const DeploymentSettings& settings);
void RemoveDataDirectories();
void RemoveDataDirectories(int archiveMode, const char* root);

// Appends every archive (".v" or ".vArc", any letter case) below the folder
// of `pattern` (root + "\*.*"), depth first, folders and files in name order,
// as paths relative to `root` with '\' between their parts.
void ScanArchives(const char* pattern, const char* root, std::vector<std::string>& list);
// The access key of an archive: that of the first key pattern found in its
// relative path, from the deployment's scrambled keys; false (and no key)
// when none is.
[[nodiscard]] bool GetArchiveKey(const DeploymentSettings& settings, const char* relativePath, std::string& key);

// Start-up: lets the world manager start (GameWorldManager::Init, which
// registers the data directories), then creates the two resource managers
// and registers them with the engine's resource system.
void RegisterGameResourceManagers();
// Shutdown: purges, unregisters and deletes them.
void UnregisterGameResourceManagers();
