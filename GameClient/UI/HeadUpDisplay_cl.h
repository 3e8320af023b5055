#pragma once
// The head-up display, the first HUD element of the in-game panel.
#include "UI/QuillmarchUIBase_cl.h"

class HeadUpDisplay_cl : public QuillmarchUIBase_cl {
public:
    static constexpr const char* kClassName = "HeadUpDisplay_cl";
    const char* GetClassName() const override { return kClassName; }

    // Lays its parts out again after the screen size changed.
    virtual void Relayout() {}
};
