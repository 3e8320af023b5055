#include "GamePlugin/GamePluginCallbacks.h"

GamePluginCallbacks& GamePluginCallbacks::Callbacks() {
    static GamePluginCallbacks callbacks;
    return callbacks;
}
