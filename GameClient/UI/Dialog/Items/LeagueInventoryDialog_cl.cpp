/*
 * Registers the league inventory window and asks the server for the league's stored items; the
 * slots themselves are kept and drawn by the shared window base.
 */
#include "UI/Dialog/Items/LeagueInventoryDialog_cl.h"

#include "Manager/CLeagueManager.h"
#include "Network/CPacketParser.h"
#include "Network/CQMSocket.h"
#include "UI/UIRegistry.h"

QM_REGISTER_INGAME_UI(LeagueInventoryDialog_cl);

std::span<const UICallbackEntry> LeagueInventoryDialog_cl::CallbackTable() {
    static constexpr UICallbackEntry kTable[] = {
        UILoadCallback("onLoadLeagueInven"),
    };
    return kTable;
}

void LeagueInventoryDialog_cl::RequestInventoryInfo() {
    const CLeagueManager& league = CLeagueManager::GetInstance();
    // Outside a league no request goes out, and the window keeps what it holds.
    if (!league.IsLeagueMember()) return;
    CPacketParser::GetInstance().GetSocket().send_eSUB_CMD_LEAGUE_INVENTORY_INFO(
        league.GetLeagueId(), m_dwNpcID, 0, static_cast<std::uint8_t>(m_nCurrentTab));
}
