#pragma once
// The loading screen panel, current while a zone loads.
#include "UI/QuillmarchPanelBase_cl.h"

class LoadingPanel_cl : public QuillmarchPanelBase_cl {
public:
    static constexpr const char* kClassName = "LoadingPanel_cl";
    explicit LoadingPanel_cl(const char* movieFileName) : QuillmarchPanelBase_cl(movieFileName) {}
    const char* GetClassName() const override { return kClassName; }
};
