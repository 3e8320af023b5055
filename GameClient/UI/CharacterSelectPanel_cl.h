#pragma once
// The character selection panel (out-game).
#include "UI/QuillmarchPanelBase_cl.h"

class CharacterSelectPanel_cl : public QuillmarchPanelBase_cl {
public:
    static constexpr const char* kClassName = "CharacterSelectPanel_cl";
    explicit CharacterSelectPanel_cl(const char* movieFileName) : QuillmarchPanelBase_cl(movieFileName) {}
    const char* GetClassName() const override { return kClassName; }
};
