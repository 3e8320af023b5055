#pragma once
// The engine's resource system: resource managers registered with a colour
// for the resource viewer, a purge slot on each, and the viewer refresh.
#include <string>
#include <vector>

class VisResourceManager_cl {
public:
    explicit VisResourceManager_cl(const char* name) : m_name(name ? name : "") {}
    virtual ~VisResourceManager_cl() = default;
    VisResourceManager_cl(const VisResourceManager_cl&) = delete;
    VisResourceManager_cl& operator=(const VisResourceManager_cl&) = delete;

    const std::string& GetManagerName() const { return m_name; }
    // Releases the resources nothing uses any more; returns how many went.
    virtual int PurgeUnusedResources();

private:
    std::string m_name;
};

class VisResourceSystem_cl {
public:
    // False for a null manager or one already registered.
    static bool RegisterResourceManager(VisResourceManager_cl* manager, unsigned viewerColor);
    // False when the manager is not registered.
    static bool UnregisterResourceManager(VisResourceManager_cl* manager);
    static void UpdateResourceViewer();

    struct Registration {
        VisResourceManager_cl* manager;
        unsigned viewerColor;  // ARGB
    };
    static const std::vector<Registration>& GetRegistrations();
    // What happened, in order: "register <name>", "purge <name>", "viewer",
    // "unregister <name>".
    static const std::vector<std::string>& GetJournal();
    // For tests: forgets every registration and the journal.
    static void Reset();
    // Internal: adds a journal line.
    static void Note(const std::string& event);
};
