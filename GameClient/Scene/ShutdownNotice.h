#pragma once
// The server's pending shutdown notice (a kick-out stored by a scene while it
// could not be shown) shown by the current scene: an "Error" box whose first
// button quits the program. Without a message box the program quits at once.

// Shows the pending notice and clears it; true when one was pending (the
// scene's frame ends there). `sceneName` starts the log lines, as in
// "PlayScene::DoUpdateScene() - ...".
bool ShowPendingShutdownNotice(const char* sceneName);
