// The sound plug-in's engine entry: initialising the plug-in starts the sound
// system (its configuration and after-initialise callbacks), de-initialising
// it ends the sound system.
#include "Engine/VisPlugin.h"
#include "Sound/VFmodManager.h"

namespace {
class VFmodPlugin final : public IVisPlugin_cl {
public:
    VFmodPlugin() : IVisPlugin_cl("vFmodEnginePlugin") {}
    void InitEnginePlugin() override {
        if (IsInitialized()) return;
        IVisPlugin_cl::InitEnginePlugin();
        VFmodManager::GlobalManager().InitFmodSystem();
    }
    void DeInitEnginePlugin() override {
        if (!IsInitialized()) return;
        VFmodManager::GlobalManager().DeInitFmodSystem();
        IVisPlugin_cl::DeInitEnginePlugin();
    }
};
}  // namespace

IVisPlugin_cl* GetEnginePlugin_vFmodEnginePlugin() {
    static VFmodPlugin plugin;
    static bool registered = (VisPluginManager_cl::RegisterPlugin(&plugin), true);
    (void)registered;
    return &plugin;
}
