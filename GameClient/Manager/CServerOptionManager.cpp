/*
 * Holds the server's on/off switches and carries each change to the parts of the game that depend
 * on it. Load stores the received values and calls OnOptionChanged for those that differ. That
 * call updates the versus display, the market lists or a key-setting row, then tells the windows
 * and HUD parts registered for the switch. Registering does not report the current value, so a
 * watcher has to read it with GetOption. A change that arrives while there is no in-game panel is
 * stored without being announced.
 */
#include "Manager/CServerOptionManager.h"

#include <algorithm>
#include <vector>

#include "GameObject/MyPlayer/CMyPlayer.h"
#include "GameObject/Registry/CObjectMng.h"
#include "Manager/CItemExchangeManager.h"
#include "Manager/COptionManager.h"
#include "Network/CPacketParser.h"
#include "Network/CQMSocket.h"
#include "Scene/SceneManager.h"
#include "Scene/WorldFlags.h"
#include "Scene/WorldResourceHandler.h"
#include "UI/InGame/InGamePanel_cl.h"
#include "UI/Framework/UIPanelLookup.h"

namespace {

// The versus switch acts in mazes (world type 1) of kind 5.
constexpr int kServerOptionMazeWorldType = 1;
constexpr int kVersusMazeKind = 5;
// Key actions of key-option group 4 that follow a switch.
constexpr int kSwitchedKeyGroup = 4;
// Key rows that follow kMarketOption and kKeyOption respectively.
constexpr int kMarketKeyAction = 56;
constexpr int kRankingKeyAction = 62;

}  // namespace

CServerOptionManager& CServerOptionManager::GetInstance() {
    static CServerOptionManager instance;
    return instance;
}

// Fills in only the missing switches as on; values already stored stay, so a full return to
// defaults needs Clear first. A following Load announces just the switches that differ from what
// is stored here.
void CServerOptionManager::Reset() {
    for (int i = 0; i < kOptionCount; ++i) m_Options.try_emplace(i, std::uint8_t{1});
    m_bLoaded = false;
}

// Until Reset or Load runs, GetOption answers 0 for every switch. The watchers stay registered.
void CServerOptionManager::Clear() {
    m_Options.clear();
    m_bLoaded = false;
}

// A switch that is not stored reads the same as one that is off.
std::uint8_t CServerOptionManager::GetOption(int index) const {
    const auto it = m_Options.find(index);
    return it == m_Options.end() ? 0 : it->second;
}

void CServerOptionManager::Load(std::span<const std::uint8_t, kOptionCount> values) {
    for (int i = 0; i < kOptionCount; ++i) {
        const std::uint8_t value = values[static_cast<std::size_t>(i)];
        // try_emplace leaves an existing value alone, so the old one can still be compared on the
        // next line. Stored 1 and received 1 is quiet; not stored and received 0 is announced.
        const auto [it, added] = m_Options.try_emplace(i, value);
        const bool changed = added || it->second != value;
        // Stored before the announcement because OnOptionChanged reads the value from the map.
        // Switches with a higher index still hold their old values at that moment.
        it->second = value;
        if (changed) OnOptionChanged(i);
    }
    m_bLoaded = true;
}

// Registering the same pair twice keeps one entry, so a window that registers again is still told
// once per change.
void CServerOptionManager::AddWatcher(std::multimap<int, int>& watchers, int option, int index) {
    const auto [first, last] = watchers.equal_range(option);
    for (auto it = first; it != last; ++it)
        if (it->second == index) return;
    watchers.emplace(option, index);
}

void CServerOptionManager::AddDialogWatcher(int option, int dialogIndex) {
    AddWatcher(m_DialogWatchers, option, dialogIndex);
}

// HUD indexes count from 0 on their own; the offset behind the dialogs is added when the watchers
// are told.
void CServerOptionManager::AddUIWatcher(int option, int hudIndex) { AddWatcher(m_UIWatchers, option, hudIndex); }

void CServerOptionManager::OnOptionChanged(int index) {
    InGamePanel_cl* panel = GetInGamePanel();
    const auto found = m_Options.find(index);
    // Without the panel nothing below runs, neither the versus mode nor the key rows.
    if (!panel || found == m_Options.end()) return;
    const std::uint8_t value = found->second;

    if (index == kVersusMarkOption) {
        // Maze kind 5 becomes a versus maze while the switch is on: every
        // player's overhead display and enemy mark follow. Nobody else is
        // told.
        const WorldResourceHandler* world = g_pWorldResourceHandler;
        if (!world || world->GetWorldType() != kServerOptionMazeWorldType || world->GetCurrentMazeKind() != kVersusMazeKind) return;
        g_byVersusMode = value;
        // The own player is handled apart and skipped in the loop, so the display is updated once,
        // and even without an object manager.
        if (CMyPlayer* own = GetMyPlayer()) {
            own->SetHeadUpDisplayState(value);
            own->UpdateHeadUpEnemyMark();
        }
        if (g_pObjectMng) {
            for (CPlayer* player : g_pObjectMng->GetPlayers()) {
                if (!player || player == GetMyPlayer()) continue;
                player->SetHeadUpDisplayState(value);
                player->UpdateHeadUpEnemyMark();
            }
        }
        return;
    }
    COptionManager& options = COptionManager::GetInstance();
    if (index == kMarketOption) {
        // The market's own lists, asked for again once it is open in play.
        if (value != 0 && SceneManager::GetInstance().IsCurrentScene("PlayScene") && GetMyPlayer()) {
            CQMSocket& socket = CPacketParser::GetInstance().GetSocket();
            const std::uint32_t ownId = socket.GetSelectedCharacterId();
            CItemExchangeManager& market = CItemExchangeManager::GetInstance();
            // Each list is emptied before its request goes out, so old entries do not remain while
            // the answer is awaited. Switching off leaves both lists as they are.
            market.ClearInterests();
            socket.send_eSUB_CMD_EXCHANGE_INTEREST_LIST(ownId);
            market.ClearRegistrations();
            socket.send_eSUB_CMD_EXCHANGE_MY_LIST(ownId);
        }
        // Follows the switch in both directions and in any scene, unlike the requests above.
        // Control then goes on to the watchers.
        options.SetKeySettingRowEnabled(kSwitchedKeyGroup, kMarketKeyAction, value != 0);
    }
    if (index == kKeyOption) options.SetKeySettingRowEnabled(kSwitchedKeyGroup, kRankingKeyAction, value != 0);

    // The watchers: windows first, then HUD parts, each in ascending index;
    // a window the panel does not give (destroyed, or dialogs suppressed)
    // is skipped.
    const auto tell = [&](const std::multimap<int, int>& watchers, int base, int count) {
        std::vector<int> indexes;
        const auto [first, last] = watchers.equal_range(index);
        // The range is checked before the base is added; a dialog index of kDialogCount + 2 would
        // otherwise reach HUD part 2.
        for (auto it = first; it != last; ++it)
            if (it->second >= 0 && it->second < count) indexes.push_back(it->second);
        // equal_range yields the entries in the order they were registered, so the ascending order
        // has to be made here.
        std::sort(indexes.begin(), indexes.end());
        for (int ui : indexes)
            if (QuillmarchUIBase_cl* target = panel->GetDialog(base + ui)) target->SetEnableContents(index, value != 0);
    };
    tell(m_DialogWatchers, 0, InGamePanel_cl::kDialogCount);
    // The panel numbers HUD parts after the dialogs, so HUD index 25 is asked for as kDialogCount
    // + 25.
    tell(m_UIWatchers, InGamePanel_cl::kDialogCount, InGamePanel_cl::kHudCount);
}
