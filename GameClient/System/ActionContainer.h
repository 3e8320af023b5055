#pragma once
// The console action "list": the engine's console modules and their actions.
// Registered by the load-time list in the engine module.
#include "Engine/VAction.h"

class ActionContainer : public VAction {
    V_DECLARE_DYNCREATE(ActionContainer)

public:
    // With a module name: that module's actions; otherwise (or when the
    // module is not found) every module.
    bool Do(const std::vector<std::string>& arguments) override;
};
