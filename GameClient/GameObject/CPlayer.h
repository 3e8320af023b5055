#pragma once
// Another player's character.
#include "GameObject/CMoverEx.h"

class CPlayer : public CMoverEx {
    V_DECLARE_DYNCREATE(CPlayer)

public:
    // A player counts as created once its creation step is this or more.
    static constexpr int kCreatedStep = 36;

    CPlayer();
    bool IsCreated() const { return m_nCreateStep >= kCreatedStep; }
    // The reset for a new place, before a world or maze change.
    virtual void OnBeforeSceneChange() {}

    int m_nCreateStep = 0;
};
