#pragma once
// The engine's resource system: resource managers registered with a colour
// for the resource viewer, the managed resources each holds (found by file
// name), their load and unload, purging, and the viewer refresh.
#include <cstddef>
#include <string>
#include <vector>

#include "Engine/VRefCounter.h"

class VisResourceManager_cl;

// A resource a manager holds: a file name, the loaded flag (bit 0 of the
// flags) and the memory it reports. Subclasses load in Reload and free in
// Unload; the engine calls them through DoReload and DoUnload.
class VManagedResource : public VRefCounter {
public:
    static constexpr unsigned FLAG_LOADED = 0x1u;
    // The engine's clock for last-use times.
    static float g_fGlobalTime;

    explicit VManagedResource(VisResourceManager_cl* owner) : m_pOwner(owner) {}

    VisResourceManager_cl* GetParentManager() const { return m_pOwner; }
    void SetFilename(const char* name) { m_strFilename = name ? name : ""; }
    const char* GetFilename() const { return m_strFilename.c_str(); }
    unsigned GetResourceFlags() const { return m_iResourceFlags; }
    void AddResourceFlag(unsigned flags) { m_iResourceFlags |= flags; }
    bool IsLoaded() const { return (m_iResourceFlags & FLAG_LOADED) != 0; }
    void SetLastTimeUsed(float t) { m_fLastTimeUsed = t; }
    float GetLastTimeUsed() const { return m_fLastTimeUsed; }

    // Runs Reload and sets the loaded flag (whatever Reload returns: a failed
    // load is not retried on every request); the result is Reload's.
    int DoReload();
    // Runs Unload when loaded and clears the loaded flag.
    int DoUnload();
    // The memory the resource holds, by kind (0..3).
    void SetNewMemSize(int kind, std::size_t bytes);
    std::size_t GetMemSize(int kind) const { return kind >= 0 && kind < 4 ? m_iMemSize[kind] : 0; }

    virtual int Reload() { return 0; }
    virtual int Unload() { return 0; }
    virtual void AccumulateMemoryFootprint(std::size_t& /*total*/, std::size_t& /*dependent*/,
                                           std::size_t& /*unique*/, std::size_t& /*uniqueDependent*/) {}

private:
    VisResourceManager_cl* m_pOwner;
    std::string m_strFilename;
    unsigned m_iResourceFlags = 0;
    float m_fLastTimeUsed = 0.0f;
    std::size_t m_iMemSize[4] = {};
};

class VisResourceManager_cl {
public:
    explicit VisResourceManager_cl(const char* name) : m_name(name ? name : "") {}
    // Releases the references the manager holds.
    virtual ~VisResourceManager_cl();
    VisResourceManager_cl(const VisResourceManager_cl&) = delete;
    VisResourceManager_cl& operator=(const VisResourceManager_cl&) = delete;

    const std::string& GetManagerName() const { return m_name; }
    // Unloads and removes the resources only the manager still holds; returns
    // how many went.
    virtual int PurgeUnusedResources();
    // The engine's per-frame work of the manager: counts the ticks.
    virtual void OnTickFunction(float timeDelta);
    int GetTickCount() const { return m_iTicks; }

    // The manager takes a reference on the resource.
    void AddResource(VManagedResource* resource);
    // The resource of that file name (letter case and '\' / '/' ignored), or null.
    VManagedResource* LoadResource(const char* filename) const;
    // Drops the manager's reference; false when it does not hold the resource.
    bool RemoveResource(VManagedResource* resource);
    int GetResourceCount() const { return static_cast<int>(m_Resources.size()); }
    VManagedResource* GetResourceByIndex(int i) const {
        return i >= 0 && i < GetResourceCount() ? m_Resources[static_cast<std::size_t>(i)] : nullptr;
    }

private:
    std::string m_name;
    std::vector<VManagedResource*> m_Resources;
    int m_iTicks = 0;
};

class VisResourceSystem_cl {
public:
    // False for a null manager or one already registered.
    static bool RegisterResourceManager(VisResourceManager_cl* manager, unsigned viewerColor);
    // False when the manager is not registered.
    static bool UnregisterResourceManager(VisResourceManager_cl* manager);
    static void UpdateResourceViewer();
    // Lets every registered manager purge the resources only it still holds
    // (`flags` is the engine's purge kind, kept for the journal); returns how
    // many went.
    static int PurgeAllResourceManager(int flags);
    // The engine's frame: every registered manager's tick.
    static void TickResourceManagers(float timeDelta);
    // The registered manager of that name, or null.
    static VisResourceManager_cl* GetResourceManagerByName(const char* name);
    // The memory (kind 0) of every resource of the registered managers.
    static std::size_t GetAllResourceMemory();

    struct Registration {
        VisResourceManager_cl* manager;
        unsigned viewerColor;  // ARGB
    };
    static const std::vector<Registration>& GetRegistrations();
    // What happened, in order: "register <name>", "purge <name>", "viewer",
    // "purge all <flags>",
    // "unregister <name>", "reload <manager> <file>", "unload <manager> <file>".
    // The oldest lines go beyond MAX_JOURNAL.
    static constexpr std::size_t MAX_JOURNAL = 4096;
    static const std::vector<std::string>& GetJournal();
    // For tests: forgets every registration and the journal.
    static void Reset();
    // Internal: adds a journal line.
    static void Note(const std::string& event);
};
