#pragma once
// The appearance customising panel of character creation (out-game).
#include "UI/QuillmarchPanelBase_cl.h"

class CharacterCustormizingPanel_cl : public QuillmarchPanelBase_cl {
public:
    static constexpr const char* kClassName = "CharacterCustormizingPanel_cl";
    explicit CharacterCustormizingPanel_cl(const char* movieFileName) : QuillmarchPanelBase_cl(movieFileName) {}
    const char* GetClassName() const override { return kClassName; }
};
