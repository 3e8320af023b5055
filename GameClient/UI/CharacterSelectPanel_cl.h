#pragma once
// The character selection panel (out-game).
#include "UI/QuillmarchPanelBase_cl.h"

class CharacterSelectPanel_cl : public QuillmarchPanelBase_cl {
public:
    static constexpr const char* kClassName = "CharacterSelectPanel_cl";
    explicit CharacterSelectPanel_cl(const char* movieFileName) : QuillmarchPanelBase_cl(movieFileName) {}
    const char* GetClassName() const override { return kClassName; }

    // The server the player chose on the server select panel (-1: none).
    void SetServerId(int id) { m_iServerId = id; }
    int GetServerId() const { return m_iServerId; }

    // Enter on the panel: confirms the removal of a character while the
    // removal is asked, otherwise starts with the selected character.
    void EnterAction() {
        if (m_bRemoveMode) {
            InvokeRoot("EnterRemoveCharacter");
            return;
        }
        InvokeRoot("SelectClick");
        InvokeRoot("SetStartBtnEnabled", {false});
    }
    void SetRemoveMode(bool remove) { m_bRemoveMode = remove; }

private:
    int m_iServerId = -1;
    bool m_bRemoveMode = false;
};
