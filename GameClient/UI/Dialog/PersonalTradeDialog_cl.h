#pragma once
// The one-to-one trade window (in-game window 31). What the in-game panel
// needs of it so far: the state of a pending trade request, whose message box
// (3011 asked, 3012 asking) goes when the panel is hidden.
#include "UI/InGameWindowIndex.h"
#include "UI/InGameWindow_cl.h"

class PersonalTradeDialog_cl : public InGameWindow_cl<PersonalTradeDialog_cl, InGameWindowIndex::kPersonalTrade> {
public:
    static constexpr const char* kClassName = "PersonalTradeDialog_cl";
    // Trade request states: none, or the box of a pending request.
    enum ETradeRequest { eTradeRequest_None = 0, eTradeRequest_Asked = 1, eTradeRequest_Asking = 2 };
    static constexpr int kAskedBoxId = 3011;
    static constexpr int kAskingBoxId = 3012;

    int GetTradeRequestState() const { return m_iTradeRequestState; }
    void SetTradeRequestState(int state) { m_iTradeRequestState = state; }

private:
    int m_iTradeRequestState = eTradeRequest_None;
};
