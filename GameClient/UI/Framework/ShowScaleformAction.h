#pragma once
// The console action "ShowScaleform": shows or hides every movie, in turn.
#include "Engine/VAction.h"

class ShowScaleformAction : public VAction {
    V_DECLARE_DYNCREATE(ShowScaleformAction)

public:
    bool Do(const std::vector<std::string>& arguments) override;
};
