#pragma once
// The login panel (out-game): account entry and the login button.
#include "UI/QuillmarchPanelBase_cl.h"

class LoginPanel_cl : public QuillmarchPanelBase_cl {
public:
    static constexpr const char* kClassName = "LoginPanel_cl";
    explicit LoginPanel_cl(const char* movieFileName) : QuillmarchPanelBase_cl(movieFileName) {}
    const char* GetClassName() const override { return kClassName; }
};
