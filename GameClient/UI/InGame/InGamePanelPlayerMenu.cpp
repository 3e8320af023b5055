// The context menu over another player, and the small queries of the panel:
// the hold state and the repackaged-costume test.
#include <vector>

#include "GameObject/MyPlayer/LocalPlayer.h"
#include "GameObject/Player/CPlayer.h"
#include "GameObject/Registry/CObjectMng.h"
#include "GamePlugin/CDebugLog.h"
#include "Manager/CBattleArenaManager.h"
#include "Manager/CCommunityManager.h"
#include "Manager/CForceMgr.h"
#include "Manager/CLeagueManager.h"
#include "Manager/CMyRoomMgr.h"
#include "Manager/CParty.h"
#include "Network/CPacketParser.h"
#include "Network/CQMSocket.h"
#include "Scene/WorldResourceHandler.h"
#include "System/General.h"
#include "Table/CTableManager.h"
#include "Table/Rows/AllRows.h"
#include "Table/Rows/TB_REPACKAGECOSTUME.h"
#include "UI/Dialog/Character/AnotherInfoDialog_cl.h"
#include "UI/Dialog/Community/ChattingDialog_cl.h"
#include "UI/Dialog/Hud/QuillmarchContextMenu_cl.h"
#include "UI/Dialog/Shop/PersonalTradeDialog_cl.h"
#include "UI/Dialog/System/MessageBoxDialog_cl.h"
#include "UI/Framework/UIManager.h"
#include "UI/Framework/UIText.h"
#include "UI/InGame/InGamePanel_cl.h"

namespace {

constexpr int kPlayerMenuChatWindow = 9;
constexpr int kPlayerMenuArenaRefusedBox = 29114;
constexpr int kPlayerMenuLeagueFullBox = 21022;
constexpr int kPlayerMenuKickBox = 22010;
constexpr std::uint32_t kPlayerMenuNoAuthorityText = 28203;
constexpr int kPlayerMenuRoomMaze = 6;
constexpr int kPlayerMenuRoomVisitFeature = 1;
// The arena state in which no menu opens (the arena's match is made).
constexpr int kPlayerMenuArenaMatched = 2;

CQMSocket& PlayerMenuSocket() { return CPacketParser::GetInstance().GetSocket(); }

// The target, looked up when an action runs: null when it left or has no name.
CPlayer* NamedTarget(std::uint32_t id) {
    // The menu actions keep just the target's id, so a player who leaves between opening the menu
    // and clicking an entry is found missing here instead of being reached through a stale
    // pointer.
    CPlayer* player = g_pObjectMng ? g_pObjectMng->GetPlayer(id) : nullptr;
    return player && player->GetNameW() && *player->GetNameW() ? player : nullptr;
}

int PlayerMenuArenaState() { return CBattleArenaManager::GetInstance().GetMatchingState(); }

// Runs when the entry is clicked, not when the menu opens, so the league, the target and the local
// player are all looked up afresh; if one is gone, nothing is sent or shown.
void PlayerMenuLeagueInvite(std::uint32_t targetId) {
    const STLeagueInfo* league = CLeagueManager::GetInstance().GetMyLeagueInfo();
    CPlayer* target = g_pObjectMng ? g_pObjectMng->GetPlayer(targetId) : nullptr;
    const bool me = LocalPlayer::Exists();
    if (!league || !target || !me) return;
    InGamePanel_cl* panel = GetInGamePanel();
    // Authority is tested before the member count, so a player without the right gets the chat
    // line even when the league is full.
    if (!CLeagueManager::GetInstance().HasAuthority(LocalPlayer::GetID(), 1)) {
        ChattingDialog_cl* chat = panel ? panel->GetDialogAs<ChattingDialog_cl>(kPlayerMenuChatWindow) : nullptr;
        if (chat) chat->AddMessage(GetUITextW(kPlayerMenuNoAuthorityText), 0, nullptr, 4, 2, nullptr, L"", 0, L"");
        return;
    }
    MessageBoxDialog_cl* box = UIManager::GetInstance().GetMessageBox();
    // With a maximum of 30, a league of 29 sends the invitation and one of 30 falls through to the
    // box below. When there is no message box to show that refusal, the invitation is sent
    // whatever the count.
    if (league->memberCount < CLeagueManager::GetMaxMemberCount(league->leagueLevel) || !box) {
        const std::wstring name = target->GetNameW() ? target->GetNameW() : L"";
        if (name.empty()) return;
        (void)PlayerMenuSocket().send_eSUB_CMD_LEAGUE_INVITE(LocalPlayer::GetNameW(), league->leagueName.c_str(),
                                                               name.c_str(), LocalPlayer::GetID(), targetId);
        return;
    }
    box->ShowMessageBox(kPlayerMenuLeagueFullBox, kPlayerMenuLeagueFullBox, [](int) {});
}

}  // namespace

// Returns true only when the menu has really opened. What is shown and enabled is worked out once,
// here, while the actions run later and therefore look up the target, the windows and the message
// box again themselves.
bool InGamePanel_cl::OpenPlayerContextMenu(int targetId) {
    auto* menu = GetDialogAs<QuillmarchContextMenu_cl>(QuillmarchContextMenu_cl::kWindowIndex);
    if (m_bCursorModeLock || !menu) return false;
    const std::uint32_t id = static_cast<std::uint32_t>(targetId);
    // The player's own character gets no menu. The comparison is left out while there is no object
    // manager.
    if (g_pObjectMng && id == g_pObjectMng->GetMyPlayerID()) return false;

    const CCommunityManager& community = CCommunityManager::GetInstance();
    const CParty& party = CParty::GetInstance();
    const CForceMgr& force = CForceMgr::GetInstance();
    const int arena = PlayerMenuArenaState();
    const bool blocked = community.FindBlock(id) != nullptr;
    // Used by both the friend invitation and the block entry, so an existing friend can be neither
    // invited again nor blocked from this menu.
    const bool friendable = !community.FindFriend(id) && !blocked;
    // Inviting takes a player who is alone or leads the party, a target outside that party who is
    // not blocked, and no force, automatic force matching or arena matching under way.
    const bool partyInvitable = (!party.IsParty() || party.IsPartyLeader()) && !party.IsPartyMember(id, -1) &&
                                !force.IsInForce() && !force.GetAutoMatchingState() && arena == 0 && !blocked;
    auto* trade = GetDialogAs<PersonalTradeDialog_cl>(PersonalTradeDialog_cl::kWindowIndex);
    // The order matters: a missing trade window ends the test before it is asked whether it is
    // busy.
    const bool tradable = trade != nullptr && !trade->IsTradeBusy() && !OpenTradeRequestBox();
    // Without a world handler the type becomes 3, which matches neither the 0 nor the 1 tested
    // below. Both room entries then drop out, and the handler is not dereferenced on the next
    // line.
    const int worldType = g_pWorldResourceHandler ? g_pWorldResourceHandler->GetWorldType() : 3;
    const bool inOwnRoom = worldType == 1 && g_pWorldResourceHandler->GetCurrentMazeKind() == kPlayerMenuRoomMaze &&
                           CMyRoomMgr::GetInstance().IsMyRoom();

    // The entries, in their order: item id, label, shown, enabled, action.
    struct EntryRow {
        int itemId;
        int textId;
        // An entry that is not present is left out of the menu, while one that is present but not
        // enabled is still handed over with its enabled flag false.
        bool present;
        bool enabled;
        std::function<void(QuillmarchContextMenu_cl&)> action;
    };
    // The actions capture the id by value because they run after this method has returned;
    // capturing its locals by reference would leave them dangling.
    const EntryRow rows[] = {
        {10001, 640, true, true,
         [id](QuillmarchContextMenu_cl&) {
             // Without the info window there is nothing to show the answer in.
             auto* info = FindInGameDialog<AnotherInfoDialog_cl>();
             if (!info) return;
             info->SetFromPlayer(id);
             PlayerMenuSocket().send_eSUB_CMD_OTHER_CHARACTER_INFO(id, 1, 1);
         }},
        {10002, 641, true, friendable,
         [id](QuillmarchContextMenu_cl&) {
             if (CPlayer* target = NamedTarget(id))
                 (void)PlayerMenuSocket().send_eSUB_CMD_FRIEND_INVITE(target->GetNameW());
         }},
        {10003, 642, true, !blocked,
         [id](QuillmarchContextMenu_cl&) {
             CPlayer* target = NamedTarget(id);
             auto* chat = FindInGameDialog<ChattingDialog_cl>();
             if (!target || !chat) return;
             // Input that is already active is left as it is; otherwise it is activated before the
             // target's name is put into the dropdown.
             if (!chat->IsInputActive()) chat->ActivateInput();
             chat->SetDropdownSelected(5, target->GetNameW());
         }},
        {10004, 643, true, tradable,
         [id](QuillmarchContextMenu_cl&) {
             auto* window = FindInGameDialog<PersonalTradeDialog_cl>();
             // Asked again at the click, since a trade may have begun after the entry was enabled.
             if (window && !window->IsTradeBusy()) window->RequestTrade(id);
         }},
        {QuillmarchContextMenu_cl::kPartyInviteEntry, 645, true, partyInvitable,
         [id](QuillmarchContextMenu_cl&) {
             if (CPlayer* target = NamedTarget(id))
                 (void)PlayerMenuSocket().send_eSUB_CMD_PARTY_INVITE(id, target->GetNameW(), 0);
         }},
        {QuillmarchContextMenu_cl::kForceInviteEntry, 60208, force.IsForceAllowedInDistrict(),
         force.CanInvite(id) && arena == 0,
         [id](QuillmarchContextMenu_cl&) {
             if (CPlayer* target = NamedTarget(id))
                 (void)PlayerMenuSocket().send_eSUB_CMD_FORCE_INVITE(id, target->GetNameW(), 0);
         }},
        {10007, 646, true, CLeagueManager::GetInstance().GetMyLeagueInfo() != nullptr,
         [id](QuillmarchContextMenu_cl&) { PlayerMenuLeagueInvite(id); }},
        {10008, 647, true, friendable,
         [id](QuillmarchContextMenu_cl&) {
             if (CPlayer* target = NamedTarget(id))
                 (void)PlayerMenuSocket().send_eSUB_CMD_FRIEND_BLOCK_ADD(target->GetNameW());
         }},
        {10011, 29003, worldType == 0 && CGeneral::GetInstance().IsFeatureEnabled(kPlayerMenuRoomVisitFeature), !blocked,
         [id](QuillmarchContextMenu_cl&) {
             // Just the id is sent, so the target has to exist but needs no name, unlike in the
             // invitations.
             if (g_pObjectMng && g_pObjectMng->GetPlayer(id)) (void)PlayerMenuSocket().send_eSUB_CMD_MYROOM_ENTER_REQ(id, 0);
         }},
        {10012, 29004, inOwnRoom, true,
         [id](QuillmarchContextMenu_cl&) {
             CPlayer* target = NamedTarget(id);
             MessageBoxDialog_cl* box = UIManager::GetInstance().GetMessageBox();
             if (!target || !box) return;
             box->ShowMessageBox(kPlayerMenuKickBox, kPlayerMenuKickBox, [id](int button) {
                 // Button 0 confirms. The target is looked up once more because it may have left
                 // while the box was waiting for an answer.
                 if (button == 0 && g_pObjectMng && g_pObjectMng->GetPlayer(id))
                     PlayerMenuSocket().send_eSUB_CMD_MYROOM_KICK_OUT(id);
             }, target->GetNameW());
         }},
    };
    std::vector<ContextMenuItem> items;
    // The order of the rows is the order of the menu, and skipping absent rows keeps the rest in
    // sequence.
    for (const EntryRow& row : rows) {
        if (!row.present) continue;
        items.push_back(ContextMenuItem{row.enabled, row.itemId, row.textId, row.action});
    }
    if (items.empty()) return false;
    if (arena == kPlayerMenuArenaMatched) {
        if (MessageBoxDialog_cl* box = UIManager::GetInstance().GetMessageBox())
            box->ShowMessageBox(kPlayerMenuArenaRefusedBox, kPlayerMenuArenaRefusedBox, [](int) {});
        return false;
    }
    // The target is set and the cursor switched on after a successful opening, so a refused one
    // leaves the game's cursor mode untouched.
    if (!menu->Open(std::move(items))) return false;
    menu->SetTarget(targetId);
    if (IsGameMode()) SetCursorMode(true);
    return true;
}

bool InGamePanel_cl::IsPlayerHeld() { return g_nPlayerHoldState == 2; }

bool IsRepackagedCostume(int packageId, int itemId) {
    // 0 stands for no package or no item and matches nothing, so an empty slot of the row cannot
    // be taken for a hit.
    if (packageId == 0 || itemId == 0) return false;
    const TB_REPACKAGECOSTUME* row = CTableManager::FindRepackageCostume(static_cast<std::uint32_t>(packageId));
    if (!row) return false;
    // An empty slot is passed over rather than ending the search: in a row starting 501, 0, 502,
    // item 502 is still found at the third slot.
    for (int i = 0; i < kRepackageCostumeItems; ++i) {
        const std::uint32_t item = row->itemIds[i];
        if (item != 0 && item == static_cast<std::uint32_t>(itemId)) return true;
    }
    return false;
}
