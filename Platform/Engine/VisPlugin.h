#pragma once
// Engine plug-ins. The plug-ins of this build are built in: each entry point
// returns its plug-in object; initialising one records it in the start order.
#include <string>
#include <vector>

class IVisPlugin_cl {
public:
    explicit IVisPlugin_cl(const char* name) : m_name(name) {}
    virtual ~IVisPlugin_cl() = default;
    virtual void InitEnginePlugin();
    virtual void DeInitEnginePlugin();
    const char* GetPluginName() const { return m_name; }
    bool IsInitialized() const { return m_bInitialized; }

private:
    const char* m_name;
    bool m_bInitialized = false;
};

IVisPlugin_cl* GetEnginePlugin_vHavok();
IVisPlugin_cl* GetEnginePlugin_vHavokAi();
IVisPlugin_cl* GetEnginePlugin_vFmodEnginePlugin();
IVisPlugin_cl* GetEnginePlugin_VisionEnginePlugin();
IVisPlugin_cl* GetEnginePlugin_vScaleformPlugin();

class VisPluginManager_cl {
public:
    // Loads (initialises) a built-in plug-in by name; false when unknown.
    static bool LoadEnginePlugin(const char* name);
    static void UnloadAllEnginePlugins();
    // Registers a plug-in that lives outside the engine (the game plug-in).
    static void RegisterPlugin(IVisPlugin_cl* plugin);
    // The names of the plug-ins in the order they were initialised.
    static const std::vector<std::string>& InitJournal();
    static void ClearJournal();

    static void NoteInitialised(IVisPlugin_cl* plugin);
    static void NoteDeInitialised(IVisPlugin_cl* plugin);
};
