#pragma once
// The party recruit board (in-game window 45). What is built so far: the
// recruit button's state for the shown tab ("SetRecruitBtnText",
// "SetRecruitBtnEnabled") and the own recruit's remaining time
// ("SetLimitTime", "SetVisibleLimitTime"), both on the bound value
// "PartySearchDialog". The own recruit's remaining seconds are the party
// search manager's first recruit value; the board knows no recruit list
// yet, so the player has no recruit of a type on it.
#include <span>

#include "UI/InGameWindow_cl.h"

class PartySearchDialog_cl : public InGameWindow_cl<PartySearchDialog_cl, 45> {
public:
    static constexpr const char* kClassName = "PartySearchDialog_cl";
    static constexpr const char* kValueName = "PartySearchDialog";
    static std::span<const UICallbackEntry> CallbackTable();

    void Open(void* openData) override;
    void Close() override;

    // -1 none yet, 0 party recruits, 1 force recruits.
    void SetTab(int tab) { m_nTab = tab; }
    int GetTab() const { return m_nTab; }
    // -1 the button does nothing, 0 a recruit can be posted, 1 the own
    // recruit is shown.
    int GetRecruitBtnState() const { return m_nRecruitBtnState; }

    void RefreshMyRecruitState();
    void UpdateRecruitRemainTime();

private:
    int m_nTab = -1;
    int m_nRecruitBtnState = -1;
};
