/*
 * Finds plug-ins by name, starts and stops them, and keeps the process-wide lists of what is
 * running and what was started. A load looks the name up and calls the plug-in's init; the base
 * init sets the flag and reports back to the manager, which appends to the running list and the
 * journal. Stopping takes the same way back but leaves the journal as it is.
 */
#include "Engine/VisPlugin.h"

#include <algorithm>
#include <cstring>

#include "Engine/VScriptManager.h"

namespace {
struct PluginState {
    std::vector<IVisPlugin_cl*> loaded;  // initialisation order
    std::vector<IVisPlugin_cl*> known;
    std::vector<std::string> journal;
};
PluginState& ThePluginState() {
    static PluginState s;
    return s;
}

// The engine's own plug-in brings the script services with it.
class VisionEnginePlugin_cl : public IVisPlugin_cl {
public:
    VisionEnginePlugin_cl() : IVisPlugin_cl("VisionEnginePlugin") {}
    void InitEnginePlugin() override {
        // The base method's own check returns only from the base method, so without this one a
        // second call would start scripting again.
        if (IsInitialized()) return;
        IVisPlugin_cl::InitEnginePlugin();
        VScriptResourceManager::InitScripting();
    }
    void DeInitEnginePlugin() override {
        if (!IsInitialized()) return;
        // Mirror of the start: scripting goes down first, while the plug-in still counts as
        // initialised.
        VScriptResourceManager::DeInitScripting();
        IVisPlugin_cl::DeInitEnginePlugin();
    }
};

// The objects are function statics, so each call hands out the same instances and the pointers
// stay valid after return.
IVisPlugin_cl* Builtin(const char* name) {
    // The sound plug-in lives with the sound stand-in (Sound/VFmodPlugin.cpp).
    static IVisPlugin_cl plugins[] = {IVisPlugin_cl("vHavok"), IVisPlugin_cl("vHavokAi"),
                                      IVisPlugin_cl("vScaleformPlugin")};
    static VisionEnginePlugin_cl engine;
    if (std::strcmp(engine.GetPluginName(), name) == 0) return &engine;
    for (auto& p : plugins)
        if (std::strcmp(p.GetPluginName(), name) == 0) return &p;
    return nullptr;
}
}  // namespace

void IVisPlugin_cl::InitEnginePlugin() {
    if (m_bInitialized) return;
    m_bInitialized = true;
    VisPluginManager_cl::NoteInitialised(this);
}

void IVisPlugin_cl::DeInitEnginePlugin() {
    if (!m_bInitialized) return;
    m_bInitialized = false;
    VisPluginManager_cl::NoteDeInitialised(this);
}

IVisPlugin_cl* GetEnginePlugin_vHavok() { return Builtin("vHavok"); }
IVisPlugin_cl* GetEnginePlugin_vHavokAi() { return Builtin("vHavokAi"); }
IVisPlugin_cl* GetEnginePlugin_VisionEnginePlugin() { return Builtin("VisionEnginePlugin"); }
IVisPlugin_cl* GetEnginePlugin_vScaleformPlugin() { return Builtin("vScaleformPlugin"); }

bool VisPluginManager_cl::LoadEnginePlugin(const char* name) {
    if (!name) return false;
    IVisPlugin_cl* p = Builtin(name);
    if (!p) {
        // Searched only when no built-in plug-in has the name, so a built-in one takes precedence.
        // The loop does not stop at a match: of two registered plug-ins with equal names, the
        // later one is used.
        for (IVisPlugin_cl* k : ThePluginState().known)
            if (std::strcmp(k->GetPluginName(), name) == 0) p = k;
    }
    if (!p) return false;
    p->InitEnginePlugin();
    return true;
}

void VisPluginManager_cl::UnloadAllEnginePlugins() {
    // Each base deinit erases its plug-in from the shared list, which would invalidate iterators
    // into it, so the loop walks a copy. Going backwards stops the plug-in started last first.
    auto loaded = ThePluginState().loaded;
    for (auto it = loaded.rbegin(); it != loaded.rend(); ++it) (*it)->DeInitEnginePlugin();
    ThePluginState().loaded.clear();
}

void VisPluginManager_cl::RegisterPlugin(IVisPlugin_cl* plugin) {
    auto& known = ThePluginState().known;
    // The list keeps plain pointers and has no removal, so a registered plug-in has to outlive
    // later lookups by name.
    if (plugin && std::find(known.begin(), known.end(), plugin) == known.end()) known.push_back(plugin);
}

const std::vector<std::string>& VisPluginManager_cl::InitJournal() { return ThePluginState().journal; }
void VisPluginManager_cl::ClearJournal() { ThePluginState().journal.clear(); }

void VisPluginManager_cl::NoteInitialised(IVisPlugin_cl* plugin) {
    ThePluginState().loaded.push_back(plugin);
    ThePluginState().journal.emplace_back(plugin->GetPluginName());
}

void VisPluginManager_cl::NoteDeInitialised(IVisPlugin_cl* plugin) { std::erase(ThePluginState().loaded, plugin); }
