#pragma once
// The out-game option panel (movie "outgameOptionSetting").
#include "UI/QuillmarchPanelBase_cl.h"

class OutGameOption : public QuillmarchPanelBase_cl {
public:
    static constexpr const char* kClassName = "OutGameOption";
    explicit OutGameOption(const char* movieFileName) : QuillmarchPanelBase_cl(movieFileName) {}
    const char* GetClassName() const override { return kClassName; }
};
