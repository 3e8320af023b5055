#pragma once
// The console action "list": the engine's console modules and their actions.
#include "Engine/VAction.h"

class ActionContainer : public VAction {
public:
    // With a module name: that module's actions; otherwise (or when the
    // module is not found) every module.
    bool Do(const std::vector<std::string>& arguments) override;
};

// Adds "list" (argument help "[<modulename>]") to the engine module.
void RegisterActionContainer();
