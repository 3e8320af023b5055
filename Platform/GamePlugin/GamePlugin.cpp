#include "GamePlugin/GamePlugin.h"

#include "Engine/VisPlugin.h"

IVisPlugin_cl* GetEnginePlugin_QuillmarchGamePlugin() {
    static IVisPlugin_cl plugin("QuillmarchGamePlugin");
    static bool registered = (VisPluginManager_cl::RegisterPlugin(&plugin), true);
    (void)registered;
    return &plugin;
}

VGamePlugInSceneManager& VGamePlugInSceneManager::GetInstance() {
    static VGamePlugInSceneManager instance;
    return instance;
}
