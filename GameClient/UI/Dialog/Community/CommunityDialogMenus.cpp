// The community window's right-click menus (menu type 3): the entries of a
// friend-tree row and of a recommended or recruit-board row, the situation
// rules that enable them, what each chosen entry does, and the deletion
// confirmation the chat command manager uses too.
#include <iterator>
#include <string>
#include <vector>

#include "GameObject/MyPlayer/LocalPlayer.h"
#include "Manager/CBattleArenaManager.h"
#include "Manager/CCommunityManager.h"
#include "Manager/CForceMgr.h"
#include "Manager/CLeagueManager.h"
#include "Manager/CMyRoomMgr.h"
#include "Manager/CParty.h"
#include "Network/CPacketParser.h"
#include "Network/CQMSocket.h"
#include "Network/Records/LeagueRecords.h"
#include "Scene/WorldResourceHandler.h"
#include "System/General.h"
#include "UI/Dialog/Character/AnotherInfoDialog_cl.h"
#include "UI/Dialog/Community/ChattingDialog_cl.h"
#include "UI/Dialog/Community/CommunityDialog_cl.h"
#include "UI/Dialog/System/MessageBoxDialog_cl.h"
#include "UI/InGame/InGamePanel_cl.h"
#include "UI/Framework/RightMenu.h"
#include "UI/Framework/UIManager.h"
#include "UI/Framework/UIPanelLookup.h"
#include "UI/Framework/UIText.h"

namespace CommunityMenus {

// The label text of each entry kind, by kind.
constexpr std::uint32_t kKindTexts[] = {501, 642, 506, 8, 9, 645, 646, 2118, 29003, 60208};
constexpr int kFriendRequestBox = 2124;
constexpr int kDeleteFriendBox = 2126;
// The same number as kLeagueFullBox in the chat window's name menu: both report a full league.
constexpr int kGuildFullBox = 21022;
// The name menu's RoomEntryState tests the same feature number.
constexpr int kRoomFeatureSwitch = 1;
// Compared with the current maze kind only when the world type is kDungeonWorld.
constexpr int kRoomMazeKind = 6;
constexpr int kDistrictWorld = 0;
constexpr int kDungeonWorld = 1;

CQMSocket& MenuSocket() { return CPacketParser::GetInstance().GetSocket(); }

bool ArenaMatching() { return CBattleArenaManager::GetInstance().GetMatchingState() != 0; }

// Callers test the result for null before they use it.
MessageBoxDialog_cl* Boxes() { return UIManager::GetInstance().GetMessageBox(); }

}  // namespace CommunityMenus

// ---- Rules ------------------------------------------------------------------------------

bool CommunityDialog_cl::PartyRule(std::uint32_t characterId) {
    // Without a party the answer starts as yes; with one, CParty decides for this character. Being
    // in a force, automatic matching or arena matching then each turn it to no, and nothing
    // afterwards turns it back.
    const CParty& party = CParty::GetInstance();
    const CForceMgr& force = CForceMgr::GetInstance();
    bool allowed = party.IsParty() ? party.CanInviteToParty(characterId) : true;
    if (force.GetForceId() != 0 || force.GetAutoMatchingState()) allowed = false;
    if (CommunityMenus::ArenaMatching()) allowed = false;
    return allowed;
}

// Needs a league, a local player and that player's authority 1. The target is not looked at,
// unlike in the chat window's LeagueEntryState, which also refuses members and blocked characters.
bool CommunityDialog_cl::GuildRule() {
    const CLeagueManager& league = CLeagueManager::GetInstance();
    const bool me = LocalPlayer::Exists();
    return league.GetMyLeagueInfo() && me && league.HasAuthority(LocalPlayer::GetID(), 1);
}

// Covers only whether an invitation is possible. Whether the district allows forces at all is
// asked by FriendMenuEntries, which leaves the entry out if not.
bool CommunityDialog_cl::ForceRule(std::uint32_t characterId) {
    return CForceMgr::GetInstance().CanInvite(characterId) && !CommunityMenus::ArenaMatching();
}

bool CommunityDialog_cl::RoomRule(std::uint32_t characterId) {
    namespace M = CommunityMenus;
    // World type 0 allows the visit at once. Type 1 allows it only with maze kind 6 and when the
    // character is not already in the room, so type 1 with kind 3 gives no, as does each other
    // type.
    const WorldResourceHandler* world = g_pWorldResourceHandler;
    if (!world) return false;
    if (world->GetWorldType() == M::kDistrictWorld) return true;
    return world->GetWorldType() == M::kDungeonWorld && world->GetCurrentMazeKind() == M::kRoomMazeKind &&
           !CMyRoomMgr::GetInstance().IsPlayerInRoom(characterId);
}

// ---- Entries ----------------------------------------------------------------------------

std::vector<CommunityDialog_cl::MenuEntry> CommunityDialog_cl::FriendMenuEntries(const CommunityFriendInfo& r) {
    // There are three shapes: a pending request gets information, accept and refuse; an online
    // friend gets the full list; an offline friend gets deletion. The room entry may follow the
    // last two.
    const bool online = r.online != 0;
    const bool room = CGeneral::GetInstance().IsFeatureEnabled(CommunityMenus::kRoomFeatureSwitch);
    // Returns before the room entry is added, so a request that is not yet answered offers no
    // visit.
    if (r.state == CommunityFriendInfo::kStatePending)
        return {{eMenuKind_Information, online}, {eMenuKind_Accept, true}, {eMenuKind_Refuse, true}};
    std::vector<MenuEntry> entries;
    if (online) {
        entries = {{eMenuKind_Information, true},
                   {eMenuKind_Whisper, true},
                   {eMenuKind_Party, PartyRule(r.characterId)},
                   {eMenuKind_Guild, GuildRule()},
                   {eMenuKind_Delete, true}};
        // Where forces are not allowed the entry is absent; where they are, ForceRule decides
        // whether it is enabled.
        if (CForceMgr::GetInstance().IsForceAllowedInDistrict())
            entries.push_back({eMenuKind_Force, ForceRule(r.characterId)});
    } else {
        entries = {{eMenuKind_Delete, true}};
    }
    // Added for offline friends too. The feature switch decides whether it is listed, RoomRule
    // whether it is enabled.
    if (room) entries.push_back({eMenuKind_Room, RoomRule(r.characterId)});
    return entries;
}

// The three entries are always listed. Being offline disables all of them, and adding a friend
// also requires that the community manager counts the character as a stranger.
std::vector<CommunityDialog_cl::MenuEntry> CommunityDialog_cl::RecommendMenuEntries(const CommunityFriendInfo& r) {
    const bool online = r.online != 0;
    return {{eMenuKind_Information, online},
            {eMenuKind_Whisper, online},
            {eMenuKind_AddFriend, online && CCommunityManager::GetInstance().IsStranger(r.characterId)}};
}

// m_iMenuTargetId must be set before this call. If no friend has that id, no menu opens.
void CommunityDialog_cl::OpenFriendMenu() {
    const CommunityFriendInfo* record =
        CCommunityManager::GetInstance().FindFriend(static_cast<std::uint32_t>(m_iMenuTargetId));
    if (!record) return;
    OpenRightMenu(FriendMenuEntries(*record));
}

void CommunityDialog_cl::OpenRecommendMenu(bool fromRecommended) {
    const CCommunityManager& community = CCommunityManager::GetInstance();
    const std::uint32_t id = static_cast<std::uint32_t>(m_iMenuTargetId);
    // The two lists are searched by different calls. OnRecommendMenuChoice makes the same choice
    // from m_iMenuSource, so the flag and the source must agree or the chosen entry may find no
    // record.
    const CommunityFriendInfo* record = fromRecommended ? community.FindRecruit(id) : community.FindInRecruitLists(id);
    if (!record) return;
    OpenRightMenu(RecommendMenuEntries(*record));
}

void CommunityDialog_cl::OpenRightMenu(const std::vector<MenuEntry>& entries) {
    if (entries.empty()) return;
    std::vector<RightMenuEntry> shown;
    for (const MenuEntry& entry : entries) {
        // The kind is the index into kKindTexts, so the table's order must follow the kind values.
        // A kind outside the table is still listed, with an empty label, and is not used as an
        // index.
        const bool known = entry.kind >= 0 && entry.kind < static_cast<int>(std::size(CommunityMenus::kKindTexts));
        shown.push_back({known ? GetUITextW(CommunityMenus::kKindTexts[entry.kind]) : std::wstring(), entry.kind,
                         entry.enabled});
    }
    // The leading colons are needed: inside the class the plain name would find this method, not
    // the free function. If the menu does not open, the panel's flag stays untouched.
    if (!::OpenRightMenu(kRightMenuType, shown)) return;
    if (InGamePanel_cl* panel = GetInGamePanel()) panel->SetRightMenuOpened(true);
}

// ---- Choices ----------------------------------------------------------------------------

void CommunityDialog_cl::OnRightMenuChoice(int kind) {
    // The source remembered when the menu opened tells which lists m_iMenuTargetId belongs to. An
    // unknown source does nothing.
    switch (m_iMenuSource) {
        case eMenuSource_Board:
        case eMenuSource_Recommended: OnRecommendMenuChoice(kind); break;
        case eMenuSource_Friends: OnFriendMenuChoice(kind); break;
        default: break;
    }
}

void CommunityDialog_cl::OnRecommendMenuChoice(int kind) {
    const CCommunityManager& community = CCommunityManager::GetInstance();
    const std::uint32_t id = static_cast<std::uint32_t>(m_iMenuTargetId);
    // The record is looked up again because the lists may have changed while the menu was open.
    const CommunityFriendInfo* record =
        m_iMenuSource == eMenuSource_Recommended ? community.FindRecruit(id) : community.FindInRecruitLists(id);
    if (m_iMenuTargetId < 0 || !record) return;
    // A copy: an entry may change the lists it came from.
    ExecuteMenuEntry(kind, CommunityFriendInfo(*record));
}

void CommunityDialog_cl::OnFriendMenuChoice(int kind) {
    const CommunityFriendInfo* record =
        CCommunityManager::GetInstance().FindFriend(static_cast<std::uint32_t>(m_iMenuTargetId));
    // A target of -1 means that no choice is pending, so whatever the lookup gave is dropped.
    if (m_iMenuTargetId < 0 || !record) return;
    // The copy keeps the record valid while the entry is carried out, even if the friend list
    // changes meanwhile.
    ExecuteMenuEntry(kind, CommunityFriendInfo(*record));
}

// Each case leaves by break, including those that give up early, so the last line always clears
// the target. The same menu then cannot act twice.
void CommunityDialog_cl::ExecuteMenuEntry(int kind, const CommunityFriendInfo& r) {
    namespace M = CommunityMenus;
    CQMSocket& socket = M::MenuSocket();
    const bool me = LocalPlayer::Exists();
    switch (kind) {
        case eMenuKind_Information:
            if (auto* info = FindInGameDialog<AnotherInfoDialog_cl>()) {
                // The window is filled with what the record already holds before the server is
                // asked for the rest. If the window is not found, no request goes out.
                info->SetFromFriend(r.name, r.characterClass, r.portraitVariant);
                socket.send_eSUB_CMD_FRIEND_INFO(r.characterId);
            }
            break;
        case eMenuKind_Whisper: WhisperTo(r.name); break;
        case eMenuKind_AddFriend: socket.send_eSUB_CMD_FRIEND_INVITE(r.name.c_str()); break;
        case eMenuKind_Accept:
        case eMenuKind_Refuse:
            if (!me) break;
            // The same request may also be on screen as a message box. It is closed here, since
            // the answer is being given through the menu.
            if (MessageBoxDialog_cl* box = M::Boxes()) box->RemoveIfOpen(M::kFriendRequestBox);
            // Accepting and refusing send the same message; only the last argument differs, 1 or
            // 0.
            socket.send_eSUB_CMD_FRIEND_INVITE_ACCEPT(LocalPlayer::GetID(), r.characterId, r.name.c_str(),
                                                      kind == eMenuKind_Accept ? 1 : 0);
            break;
        case eMenuKind_Party: socket.send_eSUB_CMD_PARTY_INVITE(r.characterId, r.name.c_str(), 0); break;
        case eMenuKind_Guild: {
            const STLeagueInfo* league = CLeagueManager::GetInstance().GetMyLeagueInfo();
            if (!me || !league) break;
            // A full league ends here with a notice, or silently if there is no box, and no
            // invitation is sent.
            if (league->memberCount >= CLeagueManager::GetMaxMemberCount(league->leagueLevel)) {
                if (MessageBoxDialog_cl* box = M::Boxes()) box->ShowMessageBox(M::kGuildFullBox, M::kGuildFullBox, nullptr);
                break;
            }
            socket.send_eSUB_CMD_LEAGUE_INVITE(LocalPlayer::GetNameW(), league->leagueName.c_str(), r.name.c_str(),
                                               LocalPlayer::GetID(), r.characterId);
            break;
        }
        // The id is passed by value, so clearing m_iMenuTargetId below does not disturb the
        // confirmation.
        case eMenuKind_Delete: ConfirmDeleteFriend(m_iMenuTargetId); break;
        case eMenuKind_Room:
            // The world may have changed since the entry was enabled, so the rule is asked again
            // before the request is sent.
            if (!RoomRule(r.characterId)) break;
            socket.send_eSUB_CMD_MYROOM_ENTER_REQ(r.characterId, 0);
            CMyRoomMgr::GetInstance().OnLeaveMyRoom();
            break;
        case eMenuKind_Force: socket.send_eSUB_CMD_FORCE_INVITE(r.characterId, r.name.c_str(), 0); break;
        default: break;
    }
    // Both choice handlers stop at a negative target, so a repeated choice has no effect until a
    // new target is set.
    m_iMenuTargetId = -1;
}

// Takes the same steps as the whisper entry of the chat window's name menu: activate the input if
// needed, then select the whisper channel with this name. Without a chat window nothing happens.
void CommunityDialog_cl::WhisperTo(const std::wstring& name) {
    ChattingDialog_cl* chat = FindInGameDialog<ChattingDialog_cl>();
    if (!chat) return;
    if (!chat->IsInputActive()) chat->ActivateInput();
    chat->SetDropdownSelected(5, name);
}

void CommunityDialog_cl::ConfirmDeleteFriend(int characterId) {
    // The value ExecuteMenuEntry leaves behind when no target is set.
    if (characterId == -1) return;
    const CommunityFriendInfo* record =
        CCommunityManager::GetInstance().FindFriend(static_cast<std::uint32_t>(characterId));
    MessageBoxDialog_cl* box = CommunityMenus::Boxes();
    // Only someone still on the friend list can be confirmed for deletion; the record is also
    // needed for the name shown in the box.
    if (!record || !box) return;
    // The button is answered later, when the menu target is already cleared and the record may be
    // gone. The callback therefore holds its own copy of the id and no pointer.
    const std::uint32_t kept = static_cast<std::uint32_t>(characterId);
    box->ShowMessageBox(
        CommunityMenus::kDeleteFriendBox, CommunityMenus::kDeleteFriendBox,
        [kept](int button) {
            // Only button 0 sends the deletion; another answer changes nothing.
            if (button == 0) CommunityMenus::MenuSocket().send_eSUB_CMD_FRIEND_DELETE(kept);
        },
        record->name.c_str());
}
