#include "UI/Dialog/Events/RouletteEventDialog_cl.h"

#include "Manager/CRouletteEventManager.h"
#include "UI/UIRegistry.h"

QM_REGISTER_INGAME_UI(RouletteEventDialog_cl);

std::span<const UICallbackEntry> RouletteEventDialog_cl::CallbackTable() {
    static constexpr UICallbackEntry kTable[] = {
        UILoadCallback("onLoadRoulette"),
    };
    return kTable;
}

void RouletteEventDialog_cl::RedrawRoulettePage() {
    const CRouletteEventManager& events = CRouletteEventManager::GetInstance();
    InvokeRoot("RedrawRoulettePage", {events.m_szRouletteTitle.c_str(), static_cast<double>(events.m_nUsed),
                                      static_cast<double>(events.m_bLimited ? events.m_nUseLimit : -1)});
}

void RouletteEventDialog_cl::RefreshPlayButton(bool enabled) { InvokeRoot("RefreshPlayButton", {enabled}); }

void RouletteEventDialog_cl::SpinToReward(int index) { InvokeRoot("SpinToReward", {static_cast<double>(index)}); }

void RouletteEventDialog_cl::StartRPSGame() { InvokeRoot("StartRPSGame"); }

void RouletteEventDialog_cl::RefreshRPSRemainCount() {
    const STRpsInfo& rsp = CRouletteEventManager::GetInstance().m_Rsp;
    const double left = rsp.playLimit > rsp.playCount ? static_cast<double>(rsp.playLimit - rsp.playCount) : 0.0;
    InvokeRoot("RefreshRPSRemainCount", {left});
}

void RouletteEventDialog_cl::SelectHand(int hand) {
    CRouletteEventManager::GetInstance().SetMyHand(hand >= 0 && hand <= 2 ? hand : -1);
}

void RouletteEventDialog_cl::ShowRPSResult(int outcome, int opponentHand, int value) {
    InvokeRoot("ShowRPSResult",
               {static_cast<double>(outcome), static_cast<double>(opponentHand), static_cast<double>(value)});
}

void RouletteEventDialog_cl::ShowRPSReward(const std::wstring& icon, const std::wstring& mask, int grade,
                                           const std::wstring& name, std::uint32_t count) {
    InvokeRoot("ShowRPSReward", {icon.c_str(), mask.c_str(), static_cast<double>(grade), name.c_str(),
                                 static_cast<double>(count)});
}

void RouletteEventDialog_cl::StopDicePresentation() { InvokeRoot("StopDicePresentation"); }

void RouletteEventDialog_cl::ShowDiceResult(int value, int position) {
    InvokeRoot("ShowDiceResult", {static_cast<double>(value), static_cast<double>(position)});
}

void RouletteEventDialog_cl::SetDiceRewardSlot(int slot, const std::wstring& icon, const std::wstring& mask,
                                               std::uint32_t count) {
    InvokeRoot("SetDiceRewardSlot",
               {static_cast<double>(slot), icon.c_str(), mask.c_str(), static_cast<double>(count)});
}

void RouletteEventDialog_cl::SetDiceGameRestart() { InvokeRoot("SetDiceGameRestart"); }
