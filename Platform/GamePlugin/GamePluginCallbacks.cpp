#include "GamePlugin/GamePluginCallbacks.h"

GamePluginCallbacks& GamePluginCallbacks::Callbacks() {
    // Never destroyed: handlers that other static objects own (the UI
    // manager's panels and their windows) deregister from it at exit.
    static GamePluginCallbacks* const callbacks = new GamePluginCallbacks;
    return *callbacks;
}
