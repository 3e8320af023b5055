#pragma once
// The game's console module ("Quillmarch"): it holds the game's own console
// actions; start-up registers it with the engine's action manager.
class VModule;

VModule& GetGameConsoleModule();
