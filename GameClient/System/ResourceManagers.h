#pragma once
// Data directories and the game's engine resource managers.

// Adds the data directories and registers the game's resource managers.
void RegisterGameResourceManagers();
// Removes what RegisterGameResourceManagers added.
void UnregisterGameResourceManagers();
