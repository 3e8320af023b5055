#pragma once
// The battle-pass window (in-game window 104): the season's pass name and
// end date, the pass level with the experience inside it, the reward list
// (one free and one premium reward per level row, with their received
// marks), the expansion purchase popup and the reward claims. The state is
// the battle-pass manager's; the update and reward handlers redraw the
// window while it is open.
//
// The window keeps the tb_Pass_Reward key of every element it listed, so a
// claim names the key of the element the movie points at even when rows
// without their items were left out.
#include <cstdint>
#include <span>
#include <vector>

#include "UI/Framework/InGameWindow_cl.h"

class BattlePassDialog_cl : public InGameWindow_cl<BattlePassDialog_cl, 104> {
public:
    static constexpr const char* kClassName = "BattlePassDialog_cl";
    static constexpr const char* kValueName = "BattlePassDialog";
    static std::span<const UICallbackEntry> CallbackTable();

    void Create() override;
    void UnregisterCallbacks() override;
    void Open(void* openData) override;
    void Close() override;

    // Level, expansion mark and reward list again.
    void RefreshPassInfo();
    void RefreshRewardList();
    void ShowExpansionPopup(bool show);
    // The pass texts: name, end date (local time), price, banner; nothing
    // before the pass is loaded or without its tb_Pass_Info row.
    void SetStaticTexts();

    ScaleformListenerResult_t* onClickBattlePassExpansion(VOnExternalInterfaceCall* call);
    ScaleformListenerResult_t* onClickBattlePassExpansionConfirm(VOnExternalInterfaceCall* call);
    ScaleformListenerResult_t* onClickBattlePassReceiveAll(VOnExternalInterfaceCall* call);
    ScaleformListenerResult_t* onOverBattlePassItem(VOnExternalInterfaceCall* call);
    ScaleformListenerResult_t* onOutBattlePassItem(VOnExternalInterfaceCall* call);
    ScaleformListenerResult_t* onClickBattlePassItemGet(VOnExternalInterfaceCall* call);

private:
    // The pass whose texts the movie shows (0: none yet).
    std::uint32_t m_uTextsPassId = 0;
};
