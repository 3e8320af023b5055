#pragma once
// Creates and removes the movie receivers of the in-world displays. The UI
// manager creates the one manager in Init and deletes it in Shutdown.
class VGamePluginScaleformReceiverManager {
public:
    void DeInit() {}
};
