#pragma once
// The console action "list": lists the console modules, or the actions of one.
#include "Engine/VAction.h"

class ActionContainer : public VAction {
    V_DECLARE_DYNCREATE(ActionContainer)

public:
    bool Do(const std::vector<std::string>& arguments) override;
};
