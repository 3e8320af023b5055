#pragma once
// The head-up display, the first HUD element of the in-game panel. Its
// movie may still load when game code calls it: its calls on "HpState" and
// the cross-hair's visibility wait in the in-game panel's deferred calls
// until their values are bound, in order.
#include "UI/InGameWindow_cl.h"

class HeadUpDisplay_cl : public InGameWindow_cl<HeadUpDisplay_cl, 106, QuillmarchUIBase_cl> {
public:
    static constexpr const char* kClassName = "HeadUpDisplay_cl";

    // Lays its parts out again after the screen size changed.
    virtual void Relayout() {}
    // Removes every monster target bar (none are kept yet).
    virtual void ClearMonsterTarget() {}

    // "SetLeader" on "HpState": the own player leads a party.
    void SetLeader(bool leader);
    // Shows or hides "CrossHair".
    void SetCrossHairVisible(bool visible);
    // The crosshair's look (0 normal, 3 a ridden weapon's): "SetCrossHairType"
    // on "CrossHair".
    void SetCrossHairType(int type);
    int GetCrossHairType() const { return m_iCrossHairType; }

private:
    int m_iCrossHairType = 0;
};
