#pragma once
// The roguelike pocket window (HUD part 25): one window for three screens,
// chosen by the mode the roguelike manager sets before it shows it: 1 the
// choice of three offered pockets, 2 the run's result, 3 the upgrade shop.
// It reads everything from CRoguelikeGameModeManager and the tables, and
// sends the player's choice, purchases and leaving as requests.
#include <cstdint>
#include <span>

#include "UI/Framework/InGameWindow_cl.h"

struct RoguelikeSkillUpgrade;
struct RoguelikeStatusUpgrade;
class ToolTip_cl;

class RoguelikePocketSelect_cl : public InGameWindow_cl<RoguelikePocketSelect_cl, 131, QuillmarchUIBase_cl> {
public:
    static constexpr const char* kClassName = "RoguelikePocketSelect_cl";
    static constexpr int kHudPosition = 25;
    enum Mode : int { kNone = 0, kPockets = 1, kResult = 2, kShop = 3 };
    static constexpr int kPocketCount = 3;
    static constexpr int kEntriesShown = 4;

    static std::span<const UICallbackEntry> CallbackTable();

    void OnUnload() override;
    // The static texts, then the reserved show.
    void ProcessToggleReservation() override;
    // Shows or hides the window and builds the screen of the mode; before
    // the movie is there, reserves one show (the flag kept as a value) and
    // loads the movie.
    virtual void ShowUI(bool show);

    void SetSelectRewardList();
    void SetResultInfo();
    void RefreshUpgradeShop();
    void SetSkillUpgradeSlot(int slot, const RoguelikeSkillUpgrade* record);
    void SetStatusUpgradeSlot(int slot, const RoguelikeStatusUpgrade* record);
    void SetRoguelikeCoin(int coins);

    bool IsShown() const { return m_bShow; }
    int GetMode() const { return m_nMode; }
    void SetMode(int mode) { m_nMode = mode; }
    bool GetReservedShow() const { return m_bReservedShow; }

    ScaleformListenerResult_t* onSelectRoguelikeReward(VOnExternalInterfaceCall* call);
    ScaleformListenerResult_t* onClickRoguelikeExit(VOnExternalInterfaceCall* call);
    ScaleformListenerResult_t* onOverRoguelikeItem(VOnExternalInterfaceCall* call);
    ScaleformListenerResult_t* onOutRoguelikeItem(VOnExternalInterfaceCall* call);
    ScaleformListenerResult_t* onClickRoguelikeUpgrade(VOnExternalInterfaceCall* call);
    ScaleformListenerResult_t* onCloseRoguelikeUpgradeShop(VOnExternalInterfaceCall* call);

private:
    bool m_bShow = false;
    bool m_bReservedShow = false;
    int m_nMode = kNone;
    ToolTip_cl* m_pToolTip = nullptr;
};
