/*
 * Creates the one module on first call and returns it thereafter.
 */
#include "System/GameConsoleModule.h"

#include "Engine/VAction.h"

VModule& GetGameConsoleModule() {
    static VModule module("Quillmarch", 0x1000100, "Brasswick", "This module contains some classes");
    return module;
}
