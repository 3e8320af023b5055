// ChattingDialog_cl: the name menu of a line's sender.
#include "UI/Dialog/Community/ChattingDialog_cl.h"
#include "UI/Framework/ToolTip_cl.h"
#include "UI/Framework/UIPanelLookup.h"
#include "UI/InGame/InGamePanel_cl.h"

#include "Engine/TextConvert.h"
#include "GamePlugin/CDebugLog.h"
#include "Table/CTableManager.h"
#include "Table/Rows/TB_CHATTINGFILTER.h"
#include "UI/Framework/UIRegistry.h"
#include "UI/Framework/UIText.h"
#include "UI/Framework/UITextCase.h"

#include <algorithm>
#include <charconv>
#include <string_view>
#include <utility>

#include "GameObject/MyPlayer/LocalPlayer.h"
#include "GameObject/Player/CPlayer.h"
#include "GameObject/Registry/CObjectMng.h"
#include "Manager/CBattleArenaManager.h"
#include "Manager/CChatCommandManager.h"
#include "Manager/CCommunityManager.h"
#include "Manager/CForceMgr.h"
#include "Manager/CLeagueManager.h"
#include "Manager/CMyRoomMgr.h"
#include "Manager/COptionManager.h"
#include "Manager/CParty.h"
#include "Network/CPacketParser.h"
#include "Network/CQMSocket.h"
#include "Scene/WorldFlags.h"
#include "Scene/WorldResourceHandler.h"
#include "System/General.h"
#include "Table/Rows/TB_EMOTICON.h"
#include "Table/Rows/TB_ITEM.h"
#include "Table/Rows/TB_ITEM_CLASSIFY.h"
#include "Table/Rows/TB_UI_STRING.h"
#include "Table/Rows/TB_VOICERING.h"
#include "UI/Dialog/Hud/HelpDialog_cl.h"
#include "UI/Dialog/Items/EquipmentDialog_cl.h"
#include "UI/Dialog/Items/InventoryDialog_cl.h"
#include "UI/Dialog/System/MessageBoxDialog_cl.h"
#include "UI/Framework/RightMenu.h"
#include "UI/Framework/UICallback.h"
#include "UI/Framework/UIManager.h"
#include "UI/Framework/UIPanelLookup.h"
#include "UI/Framework/VUserInterfaceSlot.h"
#include "UI/InGame/InGamePanel_cl.h"
#include "UiMovie/ScaleformMovie.h"
#include "UiMovie/VScaleformManager.h"
#include "Win32/Time.h"

// ---- The name menu ------------------------------------------------------------------------------
// A click on a speaker's name opens eight actions for that character; which
// are shown and enabled follows the community, group, league and world state
// at the moment of the click.

namespace {

// Filled once by UserMenuEntries and handed to each row's rule, so all rules judge the same
// snapshot. The first three fields concern the clicked character, the last one the local player's
// own arena matching.
struct UserMenuFacts {
    std::uint32_t id = 0;
    bool blocked = false;
    bool isFriend = false;
    bool arenaMatching = false;
};

// A hidden row is left out of the menu; a disabled one is listed but cannot be chosen.
enum EUserMenuState { eUserMenu_Hidden = 0, eUserMenu_Disabled = 1, eUserMenu_Enabled = 2 };

// For rules that always list their row and decide only whether it can be chosen.
EUserMenuState EnabledIf(bool on) { return on ? eUserMenu_Enabled : eUserMenu_Disabled; }

// The facts are not needed, but the parameter must stay so that the function fits the pointer type
// in UserMenuRow.
EUserMenuState InfoEntryState(const UserMenuFacts&) { return eUserMenu_Enabled; }
// Serves two rows, the friend invitation and the block. A friend therefore cannot be blocked from
// this menu, and a blocked character cannot be invited as a friend.
EUserMenuState StrangerEntryState(const UserMenuFacts& f) { return EnabledIf(!f.isFriend && !f.blocked); }
EUserMenuState WhisperEntryState(const UserMenuFacts& f) { return EnabledIf(!f.blocked); }

// Inviting takes a player who has no party or leads one, is in no force and is not in automatic or
// arena matching. The target must be neither a member of the party already nor blocked.
EUserMenuState PartyEntryState(const UserMenuFacts& f) {
    const CParty& party = CParty::GetInstance();
    const CForceMgr& force = CForceMgr::GetInstance();
    return EnabledIf((!party.IsParty() || party.IsPartyLeader()) && !party.IsPartyMember(f.id, -1) &&
                     force.GetForceId() == 0 && !force.GetAutoMatchingState() && !f.arenaMatching && !f.blocked);
}

// The row is missing where the district allows no force. Elsewhere it is listed, and enabled only
// if the object manager currently finds the target as a player; its pointer is tested before it is
// used.
EUserMenuState ForceEntryState(const UserMenuFacts& f) {
    const CForceMgr& force = CForceMgr::GetInstance();
    if (!force.IsForceAllowedInDistrict()) return eUserMenu_Hidden;
    return EnabledIf(force.CanInvite(f.id) && g_pObjectMng && g_pObjectMng->GetPlayer(f.id, false) && !f.blocked &&
                     !f.arenaMatching);
}

// Without a league there is nothing to invite to, so the row disappears. The test for the local
// player stands before HasAuthority because that call needs the player's id.
EUserMenuState LeagueEntryState(const UserMenuFacts& f) {
    const CLeagueManager& league = CLeagueManager::GetInstance();
    if (!league.GetMyLeagueInfo()) return eUserMenu_Hidden;
    const bool me = LocalPlayer::Exists();
    return EnabledIf(me && league.HasAuthority(LocalPlayer::GetID(), 1) && !league.FindMember(f.id) && !f.blocked);
}

// A missing world handler counts as not being in a district, which disables the row instead of
// hiding it.
EUserMenuState RoomEntryState(const UserMenuFacts& f) {
    const bool district = g_pWorldResourceHandler && g_pWorldResourceHandler->GetWorldType() == 0;
    return EnabledIf(district && CGeneral::GetInstance().IsFeatureEnabled(1) && !f.blocked);
}

// One menu line. The index travels with the entry and comes back as the argument of
// OnUserMenuClick, so it must match the case numbers there.
struct UserMenuRow {
    int index;
    std::uint32_t textId;
    EUserMenuState (*state)(const UserMenuFacts&);
};

constexpr UserMenuRow kUserMenuRows[] = {
    {0, 640, &InfoEntryState},    {1, 506, &StrangerEntryState},  {2, 642, &WhisperEntryState},
    {3, 645, &PartyEntryState},   {4, 60208, &ForceEntryState},   {5, 646, &LeagueEntryState},
    {6, 647, &StrangerEntryState}, {7, 29003, &RoomEntryState},
};

constexpr int kLeagueFullBox = 21022;
// CommunityDialog_cl::WhisperTo passes the same number as a literal, so both must change together.
constexpr int kWhisperDropdownChannel = 5;

CQMSocket& UserMenuSocket() { return CPacketParser::GetInstance().GetSocket(); }

}  // namespace

// Collects the facts, then asks each row's rule. Nothing is kept between calls, so the states are
// those of this moment.
std::vector<RightMenuEntry> ChattingDialog_cl::UserMenuEntries(std::uint32_t id) const {
    const CCommunityManager& community = CCommunityManager::GetInstance();
    UserMenuFacts facts;
    facts.id = id;
    facts.blocked = community.FindBlock(id) != nullptr;
    facts.isFriend = community.FindFriend(id) != nullptr;
    facts.arenaMatching = CBattleArenaManager::GetInstance().GetMatchingState() != 0;
    std::vector<RightMenuEntry> entries;
    for (const UserMenuRow& row : kUserMenuRows) {
        const EUserMenuState state = row.state(facts);
        // Skipping shifts the places but not the indexes. Without a league, and with the force row
        // shown, the block entry stands at place 5 and still reports index 6.
        if (state == eUserMenu_Hidden) continue;
        entries.push_back({GetUITextW(row.textId), row.index, state == eUserMenu_Enabled});
    }
    return entries;
}

// Carries out the chosen entry for the character remembered in m_iContextUserId and
// m_ContextUserName. False means an unknown entry, or a league invitation without a local player
// or league; other paths return true, even when nothing was sent.
bool ChattingDialog_cl::OnUserMenuClick(int entry) {
    const std::uint32_t id = static_cast<std::uint32_t>(m_iContextUserId);
    const std::wstring& name = m_ContextUserName;
    if (entry < 0 || entry > 7) return false;
    // Entries 0 and 7 work with the id alone. The others need the name, so an empty one ends the
    // click quietly.
    if (entry != 0 && entry != 7 && name.empty()) return true;
    CQMSocket& socket = UserMenuSocket();
    switch (entry) {
    case 0: (void)socket.send_eSUB_CMD_OTHER_CHARACTER_INFO(id, 1, 1); break;
    case 1: (void)socket.send_eSUB_CMD_FRIEND_INVITE(name.c_str()); break;
    case 2:
        // An input that is already active is not activated again; then the whisper channel is
        // chosen with the name as its target.
        if (!IsInputActive()) ActivateInput();
        SetDropdownSelected(kWhisperDropdownChannel, name);
        break;
    case 3: (void)socket.send_eSUB_CMD_PARTY_INVITE(id, name.c_str(), 0); break;
    case 4: (void)socket.send_eSUB_CMD_FORCE_INVITE(id, name.c_str(), 0); break;
    case 5: {
        const bool me = LocalPlayer::Exists();
        const STLeagueInfo* league = CLeagueManager::GetInstance().GetMyLeagueInfo();
        // The menu was built earlier, so player and league are looked up again before their data
        // is read.
        if (!me || !league) return false;
        MessageBoxDialog_cl* box = UIManager::GetInstance().GetMessageBox();
        // A member count equal to the limit already counts as full.
        if (league->memberCount >= CLeagueManager::GetMaxMemberCount(league->leagueLevel) && box) {
            box->ShowMessageBox(kLeagueFullBox, kLeagueFullBox, [](int) {});
            break;
        }
        (void)socket.send_eSUB_CMD_LEAGUE_INVITE(LocalPlayer::GetNameW(), league->leagueName.c_str(), name.c_str(), LocalPlayer::GetID(),
                                                 id);
        break;
    }
    case 6: (void)socket.send_eSUB_CMD_FRIEND_BLOCK_ADD(name.c_str()); break;
    case 7: (void)socket.send_eSUB_CMD_MYROOM_ENTER_REQ(id, 0); break;
    default: break;
    }
    return true;
}
