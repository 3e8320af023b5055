#pragma once
// The class selection panel of character creation (out-game).
#include "UI/QuillmarchPanelBase_cl.h"

class CharacterCreatePanel_cl : public QuillmarchPanelBase_cl {
public:
    static constexpr const char* kClassName = "CharacterCreatePanel_cl";
    explicit CharacterCreatePanel_cl(const char* movieFileName) : QuillmarchPanelBase_cl(movieFileName) {}
    const char* GetClassName() const override { return kClassName; }

    // The class chosen on the panel (0: none yet).
    void SetSelectedClass(int charClass) { m_iSelectedClass = charClass; }
    int GetSelectedClass() const { return m_iSelectedClass; }

private:
    int m_iSelectedClass = 0;
};
