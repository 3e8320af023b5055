#pragma once
// The credits panel (out-game).
#include "UI/QuillmarchPanelBase_cl.h"

class CreditPanel_cl : public QuillmarchPanelBase_cl {
public:
    static constexpr const char* kClassName = "CreditPanel_cl";
    explicit CreditPanel_cl(const char* movieFileName) : QuillmarchPanelBase_cl(movieFileName) {}
    const char* GetClassName() const override { return kClassName; }

    // Shows or hides the credits: "ShowCredit" with the flag when the state
    // changes.
    void ShowCredit(bool show) {
        if (show == m_bCreditShown) return;
        InvokeRoot("ShowCredit", {show});
        m_bCreditShown = show;
    }
    bool IsCreditShown() const { return m_bCreditShown; }

private:
    bool m_bCreditShown = false;
};
