#pragma once
// The console action "changemap <mapid> <roomid>" of the game's console
// module. It reads its arguments and changes nothing.
#include "Engine/VAction.h"

class ChangemapCommand : public VAction {
    V_DECLARE_DYNCREATE(ChangemapCommand)

public:
    bool Do(const std::vector<std::string>& arguments) override;
};
