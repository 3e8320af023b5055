#pragma once
// The server selection panel (out-game).
#include "UI/QuillmarchPanelBase_cl.h"

class ServerSelectPanel_cl : public QuillmarchPanelBase_cl {
public:
    static constexpr const char* kClassName = "ServerSelectPanel_cl";
    explicit ServerSelectPanel_cl(const char* movieFileName) : QuillmarchPanelBase_cl(movieFileName) {}
    const char* GetClassName() const override { return kClassName; }
};
