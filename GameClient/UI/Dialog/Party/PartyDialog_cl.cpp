/*
 * Feeds the party frames in the movie and carries out the right-click menu on them. The display
 * methods convert what they are given and pass it on through InvokeRoot, keyed by member id,
 * without keeping it. The menu works in two steps: opening it stores the member id and offers the
 * entries, and OnContextMenuClick later gets only the choice and looks the member up by that id.
 * Since time passes between the two, the click checks much of what the menu was built on again.
 * Leaving, kicking and handing over the lead go through a message box, whose callback sends the
 * request.
 */
#include "UI/Dialog/Party/PartyDialog_cl.h"

#include "GameObject/MyPlayer/CMyPlayer.h"
#include "GameObject/Registry/CObjectMng.h"
#include "GamePlugin/CDebugLog.h"
#include "Manager/CCommunityManager.h"
#include "Manager/CHelperDatacontroller.h"
#include "Manager/CParty.h"
#include "Engine/TextConvert.h"
#include "Network/CQMSocket.h"
#include "Network/CPacketParser.h"
#include "Scene/CircumstancesHandler.h"
#include "Scene/SectorHandler.h"
#include "Scene/WorldFlags.h"
#include "Scene/WorldResourceHandler.h"
#include "UI/Dialog/System/MessageBoxDialog_cl.h"
#include "UI/Framework/UIManager.h"
#include "Manager/CPhotoManager.h"
#include "Manager/CRankingManager.h"
#include "System/General.h"
#include "Table/CTableManager.h"
#include "Table/Rows/TB_DISTRICT.h"
#include "Table/Rows/TB_MAZE_INFO.h"
#include "UI/Dialog/Community/ChattingDialog_cl.h"
#include "UI/InGame/InGamePanel_cl.h"
#include "UI/Framework/UICallback.h"
#include "UI/Framework/UIText.h"
#include "UI/Framework/UIPanelLookup.h"
#include "UI/Framework/UIRegistry.h"

QM_REGISTER_INGAME_UI(PartyDialog_cl);

namespace PartyFrames {
// The movie takes numbers unless a value is an integer or a flag.
double Number(std::uint32_t value) { return static_cast<double>(value); }
double Number(int value) { return static_cast<double>(value); }
// The photo frame of a helper: its portrait code less this.
constexpr int kHelperPortraitBase = 99;
constexpr int kPortraitSlot1 = 1;
constexpr int kPortraitSlot2 = 2;
}  // namespace PartyFrames

std::span<const UICallbackEntry> PartyDialog_cl::CallbackTable() {
    static constexpr UICallbackEntry kTable[] = {
        UILoadCallback("onLoadParty"),
        UICallback<&PartyDialog_cl::onClickPartyfindBtn>("onClickPartyfindBtn", "*"),
    };
    return kTable;
}

void PartyDialog_cl::Create() {
    InGameWindow_cl::Create();
    SetRootValueName(kRootValue);
}

void PartyDialog_cl::OnLoadMovieValue(const char* name) {
    InGameWindow_cl::OnLoadMovieValue(name);
    // Guards against a repeated load report for the same movie, which would otherwise send the
    // texts again.
    if (m_dwState & eDialogState_Initialized) return;
    // The bit is set also without a root: the texts go once per movie load.
    m_dwState |= eDialogState_Initialized;
    InvokeRoot("SetReadyString", {GetUITextW(kReadyText)});
    InvokeRoot("SetStatusText", {std::wstring(), GetUITextW(kStatusTexts[0]), GetUITextW(kStatusTexts[1]),
                                 GetUITextW(kStatusTexts[2])});
}

void PartyDialog_cl::Open(void* openData) {
    InGameWindow_cl::Open(openData);
    SetVoiceRingKey();
}

ScaleformListenerResult_t* PartyDialog_cl::onClickPartyfindBtn(VOnExternalInterfaceCall*) {
    if (g_bInMaze) {
        const int zone = g_pWorldResourceHandler ? g_pWorldResourceHandler->GetCurrentWorldId() : 0;
        // The zone is 0 without a world handler. Zero and anything beyond 16 bits skip the lookup,
        // and without a row the click does nothing.
        const TB_MAZE_INFO* row = zone > 0 && zone <= 0xFFFF ? CTableManager::FindMazeInfo(zone) : nullptr;
        if (!row) return nullptr;
        // Kinds 5 and 11 open the finder only once a sector event came in.
        const bool eventOn = g_pCircumstancesHandler && g_pCircumstancesHandler->GetSectorEventValue() != 0;
        const int kind = row->mazeKind;
        // Inside a maze, kind 6 opens the finder at any time, kinds 5 and 11 only with a sector
        // event, and other kinds not at all. Outside mazes this whole check is skipped.
        if (!(kind == 6 || ((kind == 5 || kind == 11) && eventOn))) return nullptr;
    }
    if (InGamePanel_cl* panel = GetInGamePanel()) panel->Toggle(kPartyFinderWindow, nullptr);
    return nullptr;
}

std::wstring PartyDialog_cl::LocationText(std::uint32_t id, int state) {
    // Only a member who is elsewhere gets a place name; every failed lookup below gives an empty
    // text as well.
    if (state != SPartyInfo::kStateElsewhere) return {};
    const SPartyInfo* member = CParty::GetInstance().FindPartyUser(id);
    if (!member || member->nMapID <= 0 || member->nMapID > 0xFFFF) return {};
    // Zone ids from kFirstMazeZone up are mazes and show their name alone; lower ones are
    // districts and show name and channel.
    if (member->nMapID >= kFirstMazeZone) {
        const TB_MAZE_INFO* maze = CTableManager::FindMazeInfo(member->nMapID);
        return maze ? GetUITextW(maze->nameTextId) : std::wstring();
    }
    const TB_DISTRICT* district = CTableManager::FindDistrict(member->nMapID);
    if (!district) return {};
    const std::wstring name = GetUITextW(district->nameTextId);
    const std::wstring channel = std::to_wstring(member->nChannel);
    // An unnamed district gives no text at all instead of a channel number standing alone.
    if (name.empty()) return {};
    return FormatUITextW(kDistrictChannelText, {name.c_str(), channel.c_str()});
}

int PartyDialog_cl::PhotoFrameOf(std::uint32_t kind, std::uint8_t character, std::uint8_t variant,
                                 std::uint32_t photoItemId) {
    // Players get their frame from the photo tables. Any other kind is treated as a helper, whose
    // portrait code less 99 is the frame, so 101 gives 2; variant and photo item play no part
    // there.
    if (kind == SPartyInfo::kKindPlayer)
        return CPhotoManager::GetPhotoFrameIndex(character, variant, static_cast<int>(photoItemId));
    return static_cast<int>(character) - PartyFrames::kHelperPortraitBase;
}

void PartyDialog_cl::AddParty(const SPartyInfo& member) {
    using PartyFrames::Number;
    // Without a maximum the health is sent as 0, so a new frame doesn't show health against a
    // maximum of nothing.
    const double hpShown = member.dwMaxHP != 0 ? Number(member.nHP) : 0.0;
    const int photoItem = static_cast<int>(member.dwPhotoItemID);
    InvokeRoot("AddParty",
               {Number(member.dwKind), Number(member.dwMemberID), Number(static_cast<int>(member.byLevel)),
                member.GetName(), hpShown, Number(member.dwMaxHP),
                Number(PhotoFrameOf(member.dwKind, member.byClass, member.byPortrait, member.dwPhotoItemID)),
                CRankingManager::GetTierByPoint(static_cast<int>(member.dwRankingPoint)),
                CPhotoManager::GetPhotoImagePath(photoItem, PartyFrames::kPortraitSlot1),
                CPhotoManager::GetPhotoImagePath(photoItem, PartyFrames::kPortraitSlot2)});
}

void PartyDialog_cl::AllClearParty() { InvokeRoot("AllClearParty"); }

void PartyDialog_cl::SetPartyMemberInfo(const SPartyInfo& member) {
    using PartyFrames::Number;
    // Health and name are separate movie calls, so a change of health alone can go through
    // SetPartyState without touching the name.
    SetPartyState(member.dwMemberID, member.nHP, member.dwMaxHP);
    InvokeRoot("SetPartyName",
               {Number(member.dwMemberID), Number(static_cast<int>(member.byLevel)), member.GetName()});
}

void PartyDialog_cl::SetPartyState(std::uint32_t id, int hp, std::uint32_t maxHp) {
    using PartyFrames::Number;
    InvokeRoot("SetPartyState", {Number(id), Number(hp), Number(maxHp)});
}

void PartyDialog_cl::SetPartyListState(std::uint32_t id, int state) {
    using PartyFrames::Number;
    // Leaves before LocationText does its party and table lookups when there is no movie to show
    // the result.
    if (!GetRootValue()) return;
    InvokeRoot("SetPartyListState", {Number(id), Number(state), LocationText(id, state)});
}

void PartyDialog_cl::SetPartyLeader(std::uint32_t id) { InvokeRoot("SetPartyLeader", {PartyFrames::Number(id)}); }

void PartyDialog_cl::SetPartyLeaderClear() { InvokeRoot("SetPartyLeaderClear"); }

void PartyDialog_cl::SetReady(std::uint32_t id, bool ready) {
    InvokeRoot("SetReady", {PartyFrames::Number(id), ready});
}

void PartyDialog_cl::ResetReady() { InvokeRoot("ResetReady"); }

void PartyDialog_cl::AddBuff(std::uint32_t id, std::uint32_t buffId, const std::wstring& iconPath,
                             std::uint32_t count, int type) {
    using PartyFrames::Number;
    InvokeRoot("AddBuff", {Number(id), Number(buffId), iconPath, Number(count), Number(type)});
}

void PartyDialog_cl::SetAddEff(std::uint32_t id, std::uint32_t buffId, int type) {
    using PartyFrames::Number;
    InvokeRoot("SetAddEff", {Number(id), Number(buffId), Number(type)});
}

void PartyDialog_cl::SetBuffCount(std::uint32_t id, std::uint32_t buffId, std::uint32_t count, int type) {
    using PartyFrames::Number;
    InvokeRoot("SetBuffCount", {Number(id), Number(buffId), Number(count), Number(type)});
}

void PartyDialog_cl::SetBuffDotCount(std::uint32_t id, std::uint32_t buffId, std::uint8_t count, int type) {
    using PartyFrames::Number;
    InvokeRoot("SetBuffDotCount", {Number(id), Number(buffId), Number(static_cast<int>(count)), Number(type)});
}

// Member id and buff id together name the buff to remove; ClearBuff instead goes by member and
// type.
void PartyDialog_cl::RemoveBuff(std::uint32_t id, std::uint32_t buffId) {
    using PartyFrames::Number;
    InvokeRoot("RemoveBuff", {Number(id), Number(buffId)});
}

void PartyDialog_cl::ClearBuff(std::uint32_t id, int type) {
    using PartyFrames::Number;
    InvokeRoot("ClearBuff", {Number(id), Number(type)});
}

void PartyDialog_cl::SetPartyVoiceRing(std::uint32_t id, std::uint32_t voiceRingId) {
    // The voice ring id is only checked against the table; the movie gets just the member id, and
    // an unknown ring shows nothing.
    if (!CTableManager::FindVoiceRing(voiceRingId)) return;
    InvokeRoot("SetPartyVoiceRing", {PartyFrames::Number(id)});
}

void PartyDialog_cl::SetPartyPhoto(std::uint32_t id, std::uint8_t character, std::uint8_t variant,
                                   std::uint32_t photoItemId) {
    const int photoItem = static_cast<int>(photoItemId);
    // The order differs from AddParty: both image paths come before the frame, and the frame goes
    // out as an integer.
    InvokeRoot("SetPartyPhoto", {PartyFrames::Number(id),
                                 CPhotoManager::GetPhotoImagePath(photoItem, PartyFrames::kPortraitSlot1),
                                 CPhotoManager::GetPhotoImagePath(photoItem, PartyFrames::kPortraitSlot2),
                                 PhotoFrameOf(SPartyInfo::kKindPlayer, character, variant, photoItemId)});
}

void PartyDialog_cl::SetPartyRankingTier(std::uint32_t id, std::uint32_t rankingPoints) {
    // The movie gets the tier worked out from the points, not the points themselves.
    InvokeRoot("SetPartyRankingTier",
               {PartyFrames::Number(id), CRankingManager::GetTierByPoint(static_cast<int>(rankingPoints))});
}

void PartyDialog_cl::SetPartyfindButton(bool shown, int count) {
    InvokeRoot("SetPartyfindButton", {shown, PartyFrames::Number(count)});
}

PartyDialog_cl* FindPartyDialog() { return FindInGameDialog<PartyDialog_cl>(); }

// ===== context-menu choices block =====
namespace {
constexpr int kPartyLeaveBox = 556;
constexpr int kPartyLeaveBossBox = 53029;
constexpr int kPartyLeaveMazeBox = 512;
constexpr int kPartyLeaveMazeConfirmBox = 513;
constexpr int kPartyLeaderBox = 514;
constexpr int kPartyKickBox = 515;
constexpr int kWhisperChannel = 5;
constexpr std::size_t kPartyMenuLabelUnits = 79;  // an 80-unit buffer with its terminator

CQMSocket& PartySocket() { return CPacketParser::GetInstance().GetSocket(); }
void PartyLeaveSend() { PartySocket().send_eSUB_CMD_PARTY_LEAVE(); }

void PartyLeaveAfterMazeConfirm(int button) {
    // Button 1 confirms here, unlike the other boxes in this dialog, where button 0 does.
    if (button != 1) return;
    // In a maze of kind 0 the summoned helpers are cleared locally before the leave request goes
    // out. The maze is checked at the moment of the answer, not when the menu was opened.
    if (g_bInMaze && g_pWorldResourceHandler && g_pWorldResourceHandler->GetCurrentMazeKind() == 0)
        CCommunityManager::GetInstance().GetHelperDatacontroller().ClearSummonedHelpers();
    PartyLeaveSend();
}

// What the member entries are decided on.
struct PartyMenuFacts {
    // Looked up when the menu is built and used only during that call.
    const SPartyInfo* member = nullptr;  // null: not in the member list
    bool localLeader = false;
};
bool PartyMemberOnline(const PartyMenuFacts& f) { return f.member && f.member->bLogin; }
bool PartyLeaderAndOnline(const PartyMenuFacts& f) { return f.localLeader && PartyMemberOnline(f); }
// Decides the kick entry. It doesn't ask whether the member is online, so an offline member can be
// kicked; only a maze of kind 0 rules it out for the leader.
bool PartyLeaderOutsideKind0(const PartyMenuFacts& f) {
    const bool kind0 = g_bInMaze && g_pWorldResourceHandler && g_pWorldResourceHandler->GetCurrentMazeKind() == 0;
    return f.localLeader && !kind0;
}
// Offers the friend invitation only for members the community manager counts as strangers; an id
// outside the party is never one.
bool PartyMemberStranger(const PartyMenuFacts& f) {
    return f.member && CCommunityManager::GetInstance().IsStranger(f.member->dwMemberID);
}
// Depends on the local player's world alone, not on the member.
bool PartyInDistrict(const PartyMenuFacts&) { return g_pWorldResourceHandler && g_pWorldResourceHandler->GetWorldType() == 0; }

// One entry of the member menu: its action, its label, whether it is offered
// at all (feature switch), and when it is enabled.
struct PartyMemberMenuRow {
    int action;
    int textId;
    int featureSwitch;  // -1: always offered
    // Called each time the menu is built, so the entry follows the state of that moment.
    bool (*enabled)(const PartyMenuFacts&);
};
// Columns are action, label text, feature switch and condition. The action is the number
// OnContextMenuClick switches on, so both must change together. Row {1, 502, -1, ...} is choice 1
// with text 502, offered at any time and enabled for a leader whose target is online.
constexpr PartyMemberMenuRow kPartyMemberMenu[] = {
    {0, 501, -1, &PartyMemberOnline},      {1, 502, -1, &PartyLeaderAndOnline},
    {2, 503, -1, &PartyLeaderOutsideKind0}, {4, 505, -1, &PartyMemberOnline},
    {5, 506, -1, &PartyMemberStranger},     {6, 29003, 1, &PartyInDistrict},
};
// Pairs of action and label text for the player's own helper: 7 sends back the one clicked, 8
// releases all of them.
constexpr int kHelperMenuActions[][2] = {{7, 21512}, {8, 21554}};

// The summoned helper of a member id when the local player owns it, or null.
const SummonedHelperData* PartyOwnHelper(std::uint32_t memberId) {
    const CMyPlayer* me = g_pObjectMng ? g_pObjectMng->GetMyPlayer() : nullptr;
    if (!me) return nullptr;
    const SummonedHelperData* helper =
        CCommunityManager::GetInstance().GetHelperDatacontroller().FindSummonedHelper(memberId);
    // The lookup goes by member id alone, so the owner is compared here; a helper of another
    // player gives null. The record stays with the helper data.
    return helper && helper->ownerId == me->GetID() ? helper : nullptr;
}

bool PartyOpenMenu(std::span<const RightMenuEntry> entries) {
    // The panel is told only after the menu has really opened, or it would count a menu that isn't
    // there.
    if (!OpenRightMenu(PartyDialog_cl::kRightMenuType, entries)) return false;
    if (InGamePanel_cl* panel = GetInGamePanel()) panel->SetRightMenuOpened(true);
    return true;
}

// A box by message id whose button 0 runs `onConfirm`.
void PartyConfirm(int messageId, void (*onConfirm)(std::uint32_t), std::uint32_t memberId, const std::wstring& name) {
    MessageBoxDialog_cl* box = UIManager::GetInstance().GetMessageBox();
    if (!box) return;
    // The member id is captured by value, so a right click on another frame while the box is open
    // doesn't change whom the answer hits. The action is a plain function pointer, so a lambda
    // passed for it can't capture anything.
    box->ShowMessageBox(messageId, messageId, [onConfirm, memberId](int button) {
        if (button == 0) onConfirm(memberId);
    }, name.c_str());
}
}  // namespace

std::vector<RightMenuEntry> PartyDialog_cl::MemberEntries(std::uint32_t memberId, bool localLeader) {
    PartyMenuFacts facts;
    facts.member = CParty::GetInstance().FindPartyUser(memberId);
    facts.localLeader = localLeader;
    std::vector<RightMenuEntry> entries;
    for (const PartyMemberMenuRow& row : kPartyMemberMenu) {
        // A feature that is switched off removes its entry; a failed condition only disables it.
        if (row.featureSwitch >= 0 && !CGeneral::GetInstance().IsFeatureEnabled(row.featureSwitch)) continue;
        // For an id no longer in the party the online and stranger conditions fail, yet a leader
        // outside a maze of kind 0 still gets kick enabled. Choosing it then does nothing, because
        // the click finds no name.
        entries.push_back({GetUITextW(static_cast<std::uint32_t>(row.textId)), row.action, row.enabled(facts)});
    }
    return entries;
}

void PartyDialog_cl::OpenMyRightMenu() {
    std::wstring label = GetUITextW(kOwnFrameText);
    // Without a label there is no entry to show, so the menu stays shut.
    if (label.empty()) return;
    TextConvert::CutToUtf16Units(label, kPartyMenuLabelUnits);
    const RightMenuEntry entry{label, kChoiceLeaveParty, true};
    PartyOpenMenu({&entry, 1});
}

void PartyDialog_cl::OpenMemberRightMenu(std::uint32_t memberId) {
    // Stored before any check, because the later click brings only the choice and takes the member
    // from here.
    m_dwSelectedMemberId = memberId;
    const SPartyInfo* member = CParty::GetInstance().FindPartyUser(memberId);
    if (member && member->dwKind == SPartyInfo::kKindHelper) {
        // Another player's helper gets no menu.
        if (!PartyOwnHelper(memberId)) return;
        std::vector<RightMenuEntry> entries;
        for (const auto& [action, text] : kHelperMenuActions)
            entries.push_back({GetUITextW(static_cast<std::uint32_t>(text)), action, true});
        PartyOpenMenu(entries);
        return;
    }
    PartyOpenMenu(MemberEntries(memberId, m_bLocalLeader));
}

bool PartyDialog_cl::OnContextMenuClick(int choice) {
    const std::uint32_t id = m_dwSelectedMemberId;
    std::wstring name;
    // The name is looked up at click time. If the member has left since, choices 1, 2, 4 and 5
    // send nothing but still count as handled.
    const bool named = CParty::GetInstance().GetPartyUserName(id, &name);
    switch (choice) {
    case 0:
        PartySocket().send_eSUB_CMD_OTHER_CHARACTER_INFO(id, 1, 1);
        return true;
    case 1:
        if (named)
            PartyConfirm(kPartyLeaderBox, [](std::uint32_t m) { PartySocket().send_eSUB_CMD_PARTY_CHANGE_MASTER(m); },
                         id, name);
        return true;
    case 2:
        if (named)
            PartyConfirm(kPartyKickBox, [](std::uint32_t m) { PartySocket().send_eSUB_CMD_PARTY_KICK_OUT(m); }, id,
                         name);
        return true;
    // The only choice that goes on below the switch, where the current place decides which box is
    // shown.
    case kChoiceLeaveParty:
        break;
    case 4:
        if (named) {
            if (ChattingDialog_cl* chat = FindInGameDialog<ChattingDialog_cl>()) {
                // The input line is activated first if needed; then the whisper channel is picked
                // with the member as its target.
                if (!chat->IsInputActive()) chat->ActivateInput();
                chat->SetDropdownSelected(kWhisperChannel, name);
            }
        }
        return true;
    case 5:
        // The invitation goes by name, not by member id.
        if (named) PartySocket().send_eSUB_CMD_FRIEND_INVITE(name.c_str());
        return true;
    case 6:
        // Checked again although the entry was enabled by the same test, since the player may have
        // changed worlds while the menu was open.
        if (g_pWorldResourceHandler && g_pWorldResourceHandler->GetWorldType() == 0)
            PartySocket().send_eSUB_CMD_MYROOM_ENTER_REQ(id, 0);
        return true;
    case 7: {
        const SummonedHelperData* helper = PartyOwnHelper(id);
        // The helper may have been recalled since the menu opened; this is the one case that
        // reports the click as not handled.
        if (!helper) return false;
        // Sends the helper's own id from its record, not the party member id; false asks for the
        // recall.
        PartySocket().send_eSUB_CMD_HELPER_SUMMON(helper->helper.id, false);
        return true;
    }
    case 8:
        // Works on the local player as a whole, whichever helper was clicked.
        if (CMyPlayer* me = g_pObjectMng ? g_pObjectMng->GetMyPlayer() : nullptr) me->ReleaseAllHelpers();
        return true;
    default:
        return true;
    }
    MessageBoxDialog_cl* box = UIManager::GetInstance().GetMessageBox();
    if (!box) {
        CDebugLog::ShowLog(2, "PartyDialog_cl::OnContextMenuClick>> no message box service");
        return true;
    }
    // -1 stands for no maze or no world handler. In a maze without a handler it matches none of
    // the kinds below, so the stricter boxes follow.
    const int kind = g_bInMaze && g_pWorldResourceHandler ? g_pWorldResourceHandler->GetCurrentMazeKind() : -1;
    // Outside mazes, and in kinds 5, 6 and 11, one confirmation is enough to leave.
    if (!g_bInMaze || kind == 5 || kind == 6 || kind == 11) {
        box->ShowMessageBox(kPartyLeaveBox, kPartyLeaveBox, [](int button) {
            if (button == 0) PartyLeaveSend();
        });
        return true;
    }
    if (g_pSectorHandler && g_pSectorHandler->IsCurrentSectorBoss()) {
        // In a boss sector the box is only a notice: its callback is empty, so no button leaves
        // the party.
        box->ShowMessageBox(kPartyLeaveBossBox, kPartyLeaveBossBox, [](int) {});
        return true;
    }
    // Leaving any other maze takes two answers. In a maze of kind 0, button 0 in box 512 brings up
    // box 513, and button 1 there clears the summoned helpers and sends the leave request.
    box->ShowMessageBox(kPartyLeaveMazeBox, kPartyLeaveMazeBox, [](int button) {
        if (button != 0) return;
        if (MessageBoxDialog_cl* next = UIManager::GetInstance().GetMessageBox())
            next->ReserveMessageBox(kPartyLeaveMazeConfirmBox, &PartyLeaveAfterMazeConfirm, false, nullptr, 0);
    });
    return true;
}
// ===== end of context-menu choices block =====
