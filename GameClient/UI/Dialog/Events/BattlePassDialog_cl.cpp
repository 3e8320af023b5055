#include "UI/Dialog/Events/BattlePassDialog_cl.h"

#include "Manager/CBattlePassManager.h"
#include "Table/CTableManager.h"
#include "Table/Rows/TB_PASS_INFO.h"
#include "UI/UIRegistry.h"

QM_REGISTER_INGAME_UI(BattlePassDialog_cl);

std::span<const UICallbackEntry> BattlePassDialog_cl::CallbackTable() {
    static constexpr UICallbackEntry kTable[] = {
        UILoadCallback("onLoadBattlePass"),
    };
    return kTable;
}

void BattlePassDialog_cl::RefreshPassInfo() {
    const CBattlePassManager& pass = CBattlePassManager::GetInstance();
    if (!pass.IsLoaded()) return;
    const std::uint32_t points = pass.GetPass().nPoints;
    const std::uint32_t levelPoints = pass.GetLevelPoints();
    const std::uint32_t nextPoints = pass.GetNextLevelPoints();
    const std::uint32_t needed = nextPoints > levelPoints ? nextPoints - levelPoints : 0;
    const std::uint32_t gained = points > levelPoints ? points - levelPoints : 0;
    const TB_PASS_INFO* info = CTableManager::FindPassInfo(pass.GetPass().nPassId);
    InvokeRoot("RefreshPassInfo", {static_cast<double>(pass.GetLevel()), static_cast<double>(needed),
                                   static_cast<double>(gained), static_cast<double>(info ? info->f3 : 0),
                                   pass.GetPass().bExpanded != 0});
}
