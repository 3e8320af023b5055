#include "Scene/WorldFlags.h"
#include "Scene/ServerErrorReplies.h"

#include <cstring>

#include "GameObject/MyPlayer/CMyPlayer.h"
#include "Manager/CMyRoomMgr.h"
#include "Manager/CParty.h"
#include "Table/CTableManager.h"
#include "Table/Rows/TB_ITEM.h"
#include "Table/Rows/TB_ITEM_SCRIPT.h"
#include "Table/Rows/TB_UI_STRING.h"
#include "UI/Dialog/Map/MiniMapControl_cl.h"
#include "UI/Dialog/Map/RegionalMovementDialog_cl.h"
#include "UI/Dialog/Community/ChattingDialog_cl.h"
#include "UI/Dialog/Community/MailMainDialog_cl.h"
#include "UI/Dialog/Skills/SkillDialog_cl.h"
#include "UI/Dialog/Character/TitleDialog_cl.h"
#include "UI/Dialog/Events/RouletteEventDialog_cl.h"
#include "UI/Dialog/Craft/ProductionDialog_cl.h"
#include "UI/Dialog/Items/CostumeDyeDialog_cl.h"
#include "UI/Dialog/Events/NetCafeBenefitDialog_cl.h"
#include "UI/Dialog/Shop/PackageRandomBoxDialog_cl.h"
#include "UI/Dialog/Shop/PersonalTradeDialog_cl.h"
#include "UI/Dialog/Craft/RandomOptionChangeDlg_cl.h"
#include "UI/Dialog/Craft/BroachComposeDialog_cl.h"
#include "UI/Dialog/Craft/SocketDialog_cl.h"
#include "UI/Dialog/Craft/UpgradeDialog_cl.h"
#include "UI/Dialog/Shop/GachaDialogs_cl.h"
#include "UI/Dialog/Cards/AkashicRecordDialog_cl.h"
#include "UI/Dialog/Maze/MazeResultDialog_cl.h"
#include "UI/Dialog/Guild/LeagueApplicantDialog_cl.h"
#include "UI/Dialog/Guild/LeagueInfoDialog_cl.h"
#include "UI/Dialog/Guild/LeagueListDialog_cl.h"
#include "UI/Dialog/Guild/LeagueManagerDialog_cl.h"
#include "UI/Dialog/Party/PartySearchDialog_cl.h"
#include "UI/Dialog/Maze/InfiniteTowerEnterUI_cl.h"
#include "UI/InGame/InGamePanel_cl.h"
#include "UI/Framework/UIPanelLookup.h"
#include "Network/XPacket.h"
#include "Manager/CRankingManager.h"
#include "Scene/AbstractScene.h"
#include "UI/Dialog/System/MessageBoxDialog_cl.h"
#include "UI/Framework/UIManager.h"
#include "UI/Framework/UIText.h"
#include "UI/InGame/InGameWindows.h"

namespace ServerErrorReplies {
namespace {

// The lock a waiting request sets on the local player.
constexpr std::uint32_t kRequestInputLock = 8;
constexpr std::uint8_t kRpsStartSub = 53;
constexpr std::uint8_t kDiceTrySub = 57;
constexpr std::uint32_t kApplicantInfoTitle = 49600, kApplicantInfoBody = 28080, kApplicantInfoButton = 1;

MessageBoxDialog_cl* Box() { return UIManager::GetInstance().GetMessageBox(); }

void ShowBox(int messageId, MessageBoxCallback answer, const wchar_t* text1 = nullptr) {
    if (MessageBoxDialog_cl* box = Box()) box->ShowMessageBox(messageId, messageId, std::move(answer), text1);
}

// A refused card use: the local player's shown card and its display time
// go.
bool HeldSkillState(Context&) {
    if (CMyPlayer* player = GetMyPlayer()) player->ClearAkashicDisplay();
    return false;
}

// A refused repackaging: the box window may send it again.
bool PackageBoxWait(Context&) {
    if (auto* window = FindInGameDialog<PackageRandomBoxDialog_cl>()) window->ClearResealSent();
    return false;
}

// Rows whose only step is the log line every reply writes first.
bool LogLineOnly(Context&) { return false; }

// A row whose step is the closing box alone (its substitution is the
// closing step's).
bool ClosingBoxOnly(Context&) { return false; }

// A refused trade request: the trade window forgets the partner it asked.
bool TradePartner(Context&) {
    if (auto* window = FindInGameDialog<PersonalTradeDialog_cl>()) window->SetTradeTarget(0, window->GetCountdown());
    return false;
}

// A refused dye: the dye window stops waiting for its answer.
bool DyeWait(Context&) {
    if (auto* window = FindInGameDialog<CostumeDyeDialog_cl>()) window->ClearRequestPending();
    return false;
}

// A refused benefit purchase: the internet-cafe window stops waiting.
bool NetCafeWait(Context&) {
    if (auto* window = FindInGameDialog<NetCafeBenefitDialog_cl>()) window->SetReceivePending(false);
    return false;
}

// A refused board request: the recruit board may send its next one.
bool PartySearchGate(Context&) {
    InGamePanel_cl* panel = GetInGamePanel();
    if (auto* board = panel ? panel->GetDialogAs<PartySearchDialog_cl>(PartySearchDialog_cl::kWindowIndex) : nullptr)
        board->SetRequestReady(true);
    return false;
}

// A refused transport request: the player's transport wait and its input
// hold end (the reply's own box still shows).
bool TransportWait(Context&) {
    RegionalMovementDialog_cl::ClearTransportRequest("error reply");
    return false;
}

// The chat window's system lines: type 7 on channel 4.
constexpr int kSystemLineType = 7;
constexpr int kSystemChannel = 4;
// The text of a failed world entry or channel change told in the chat.
constexpr std::uint32_t kChannelBusyText = 4029;
// The in-game index of the infinite tower's entry window.
constexpr int kTowerEnterIndex = 127;
constexpr const char* kTowerEnterClass = "InfiniteTowerEnterUI_cl";

void AddSystemLine(const std::wstring& text) {
    if (text.empty()) return;
    if (ChattingDialog_cl* chat = FindInGameDialog<ChattingDialog_cl>())
        chat->AddMessage(text, 0, nullptr, kSystemLineType, kSystemChannel, nullptr, L"", 0, L"");
}

// Text 4029, when the table has it.
void AddChannelBusyLine() {
    if (const TB_UI_STRING* row = CTableManager::FindUIString(kChannelBusyText)) AddSystemLine(row->text);
}

// A refused learn or sub-skill learn ends the skill window's wait, so its
// point buttons work again.
// A refused favourite: the open title window puts the pending title's check
// box back; the request is over.
bool TitleFavorite(Context&) {
    if (TitleDialog_cl* window = FindInGameDialog<TitleDialog_cl>()) {
        if (window->IsOpen() && window->IsFavoritePending()) window->SetTitleFavorite(window->GetPendingFavorite());
        window->ClearFavoritePending();
    }
    return false;
}

// A refused upgrade ends the window's effect and automatic mode and gives
// the cursor back; a refused transfer starts the transfer tab afresh.
// A refused option, rank or tag change: the window leaves its busy state.
bool RandomOptionRefused(Context& context) {
    if (auto* window = FindInGameDialog<RandomOptionChangeDlg_cl>()) window->SetErrorPacket(context.sub);
    return false;
}

// A refused production ends the motion while the window produces.
bool ProductionRefused(Context&) {
    if (auto* window = FindInGameDialog<ProductionDialog_cl>(); window && window->IsOpen() && window->IsProducing())
        window->EndProduction();
    return false;
}

// A refused card composition, making or combination: the card-making
// window empties its page as the answers do, so its effect mark and the
// page lock do not stay.
bool CardMakingRefused(Context&) {
    if (auto* window = FindInGameDialog<AkashicRecordDialog_cl>()) window->ResetCurrentPage();
    return false;
}

bool UpgradeRefused(Context&) {
    if (UpgradeDialog_cl* window = FindInGameDialog<UpgradeDialog_cl>()) window->OnUpgradeRequestRefused();
    return false;
}
// A refused draw closes the capsule window, which would stay busy with the
// input locked.
bool GachaRefused(Context&) {
    if (auto* window = FindInGameDialog<GachaUseDialog_cl>()) window->OnUseRefused();
    return false;
}
// A refused fitting shows the socket window's item again as the server
// keeps it.
bool SocketRefresh(Context&) {
    if (SocketDialog_cl* window = FindInGameDialog<SocketDialog_cl>()) window->RefreshItem();
    return false;
}
// A refused composition ends the wait, so the window can compose again.
bool BroachComposeRefused(Context&) {
    if (BroachComposeDialog_cl* window = FindInGameDialog<BroachComposeDialog_cl>()) window->SetWaiting(false);
    return false;
}
bool UpgradeResetTransfer(Context&) {
    if (UpgradeDialog_cl* window = FindInGameDialog<UpgradeDialog_cl>()) window->RestartTransferTab();
    return false;
}

// A refused offer purchase of the maze result ends its wait.
bool MazeRewardWait(Context&) {
    if (MazeResultDialog_cl* window = FindInGameDialog<MazeResultDialog_cl>()) window->SetPurchasePending(false);
    return false;
}

bool SkillRequestPending(Context&) {
    if (SkillDialog_cl* window = FindInGameDialog<SkillDialog_cl>()) window->SetLearnRequested(false);
    return false;
}

// The error code's own text as a system line.
bool CodeTextLine(Context& c) {
    if (const TB_UI_STRING* row = CTableManager::FindUIString(c.code)) AddSystemLine(row->text);
    return false;
}

// Reads the 32-bit id after the code, only when the body holds it.
bool ReadIdAfterCode(Context& c, std::uint32_t& id) {
    if (!c.packet || c.packet->GetRemaining() < sizeof(std::uint32_t)) return false;
    id = c.packet->Read<std::uint32_t>();
    return true;
}

// The script row of an item; null without the item or its script.
const TB_ITEM_SCRIPT* ItemScriptOf(std::uint32_t itemId) {
    const TB_ITEM* item = CTableManager::FindItem(itemId);
    return item ? CTableManager::FindItemScript(item->scriptId) : nullptr;
}

bool PartyMemberName(Context& c) {
    std::uint32_t id = 0;
    if (ReadIdAfterCode(c, id)) {
        const CMyPlayer* me = GetMyPlayer();
        const bool own = me && me->GetID() == id;
        if (const SPartyInfo* member = own ? nullptr : CParty::GetInstance().FindPartyUser(id))
            c.name = member->GetName();
    }
    c.partyNameMarked = true;
    return false;
}

bool WorldEnterChatLine(Context&) {
    AddChannelBusyLine();
    return false;
}

QuillmarchUIBase_cl* VisibleTowerEnterWindow() {
    InGamePanel_cl* panel = GetInGamePanel();
    QuillmarchUIBase_cl* window = panel ? panel->GetDialog(kTowerEnterIndex) : nullptr;
    if (!window || std::strcmp(window->GetClassName(), kTowerEnterClass) != 0 || !window->IsVisible()) return nullptr;
    return window;
}

// The box's answer lets the tower entrance send its entry request again.
bool TowerEnterBox(Context& c) {
    if (!VisibleTowerEnterWindow()) return false;
    ShowBox(c.code, [](int) {
        if (auto* entrance = dynamic_cast<InfiniteTowerEnterUI_cl*>(VisibleTowerEnterWindow())) entrance->ClearRequest();
    });
    return true;
}

bool TowerWaitBox(Context& c) {
    ShowBox(c.code, NoAnswer);
    return true;
}

bool ItemNameFromBody(Context& c) {
    std::uint32_t id = 0;
    if (ReadIdAfterCode(c, id))
        if (const TB_ITEM_SCRIPT* script = ItemScriptOf(id)) c.name = script->markedText;
    c.itemNameMarked = true;
    return false;
}

bool MarkItemName(Context& c) {
    c.itemNameMarked = true;
    return false;
}

bool EscapeTimer(Context&) {
    if (CMyPlayer* me = GetMyPlayer()) me->SetLastEscapeRequestTime(0.0f);
    return false;
}

bool MoveRequestGate(Context&) {
    if (CMyPlayer* me = GetMyPlayer()) me->SetMoveSync(true);
    return false;
}

bool WorldRequestCleanup(Context&) {
    g_bChangingWorld = false;
    if (CMyPlayer* me = GetMyPlayer()) {
        me->StepAwayFromUsedObject();
        me->SetUIInputLock(true);
    }
    return false;
}

bool BoxWithoutAnswer(Context& c) {
    ShowBox(c.code, nullptr);
    return true;
}

bool BoxNoAnswer(Context& c) {
    ShowBox(c.code, NoAnswer);
    return true;
}

bool ItemUseChatLine(Context& c) {
    CodeTextLine(c);
    if (CMyPlayer* me = GetMyPlayer()) me->SetUIInputLock(true);
    return true;
}

bool RoomItemUse(Context&) {
    if (CMyPlayer* me = GetMyPlayer()) me->SetRoomObjectInUse(false);
    return false;
}

// A refused ranking reward counts as received: the claim button goes off.
bool RankingRefused(Context&) {
    CRankingManager::GetInstance().SetRewardReceived(1);
    return false;
}

// A refused room entry: a new request may go 3 s from now.
bool RoomEnterCoolTime(Context&) {
    CMyRoomMgr::GetInstance().SetEnterCoolTime(false);
    return false;
}

// A refused item removal: the item add kept for after it goes.
bool RoomPendingDelete(Context&) {
    CMyRoomMgr::GetInstance().ClearPendingItemAdd();
    return false;
}

bool SocialItemGate(Context&) {
    if (CMyPlayer* me = GetMyPlayer()) me->SetSocialItemReady(true);
    return false;
}

bool ForceLeaveItemBox(Context& c) {
    std::uint32_t id = 0;
    if (!ReadIdAfterCode(c, id) || id == 0) return false;
    const TB_ITEM_SCRIPT* script = ItemScriptOf(id);
    if (!script) return false;
    const std::wstring shown = L"[" + script->markedText + L"]";
    ShowBox(c.code, NoAnswer, shown.c_str());
    return true;
}

bool ChannelChange(Context& c) {
    // The menu shows the channel the player is still on.
    if (MiniMapControl_cl* minimap = FindInGameDialog<MiniMapControl_cl>()) minimap->SetChannelSelect(g_byCurrentChannel);
    if (c.code != 50023) return false;
    AddChannelBusyLine();
    return true;
}

// A refused guild-name check: the name is not approved.
bool LeagueNameCheck(Context&) {
    if (auto* window = FindInGameDialog<LeagueManagerDialog_cl>()) window->SetNameApproved(false);
    return false;
}

// A refused mail refresh starts the cool-down as an answer would.
bool MailRefreshWait(Context&) {
    if (GetInGamePanel())
        if (auto* window = FindInGameDialog<MailMainDialog_cl>()) window->OnRefreshRefused();
    return false;
}

// A refused guild list or search: the list window may ask again.
bool LeagueListRequest(Context&) {
    if (auto* window = FindInGameDialog<LeagueListDialog_cl>()) window->SetRequestPending(false);
    return false;
}

// A refused accept or reject: the applicants' window may ask again.
bool LeagueApplicantRequest(Context&) {
    if (LeagueApplicantDialog_cl* window = InGameWindows::Dialog<LeagueApplicantDialog_cl>()) window->SetRequestPending(false);
    return false;
}

// A refused information request of the applicants' window: the window may
// ask again, and the closing box names the applicant it asked about.
bool LeagueApplicantInfoRequest(Context& c) {
    LeagueApplicantDialog_cl* window = InGameWindows::Dialog<LeagueApplicantDialog_cl>();
    if (!window || !window->IsRequestPending()) return false;
    window->SetRequestPending(false);
    c.applicantInfoTaken = true;
    c.name = window->GetRequestedName();
    return false;
}

// The notice that no information on the applicant can be had: title 49600,
// body 28080 naming the applicant, one button, no box id.
void ShowApplicantInfoRefused(const std::wstring& applicant) {
    MessageBoxDialog_cl* box = Box();
    if (!box) return;
    MessageBoxRequest request;
    request.m_sTitle = GetUITextW(kApplicantInfoTitle);
    request.m_sBody = FormatUITextW(kApplicantInfoBody, {applicant.c_str()});
    request.m_iBoxId = -1;
    request.m_sButton[0] = GetUITextW(kApplicantInfoButton);
    request.m_Callback = ReleaseInputLockAnswer;
    box->OpenMessageBox(std::move(request));
}

// A refused guild skill learn: the guild window may send the next one.
bool LeagueSkillLearnReady(Context&) {
    // The panel holds the guild window under its index (as the extended class).
    InGamePanel_cl* panel = GetInGamePanel();
    if (auto* window = panel ? panel->GetDialogAs<LeagueInfoDialog_cl>(LeagueInfoDialog_cl::kWindowIndex) : nullptr)
        window->SetSkillLearnReady(true);
    return false;
}

// A refused rock-scissors-paper start or dice roll: the event window stops
// waiting, so its play buttons and Escape work again.
bool MiniGameRefused(Context& c) {
    if (auto* window = FindInGameDialog<RouletteEventDialog_cl>()) {
        if (c.sub == kRpsStartSub) window->OnRPSGameRefused();
        if (c.sub == kDiceTrySub) window->OnDiceRollRefused();
    }
    return false;
}

// clang-format off
constexpr Row kRows[] = {
    // mains      subs                               codes                 step
    {{3},       {42},                             {},                   "TitleFavorite",          TitleFavorite,       Then::Closing},
    {{3},       {117},                            {},                   "PartySearchGate",        PartySearchGate,     Then::Next},
    {{3},       {117},                            {},                   "LeagueApplicantRequest", LeagueApplicantInfoRequest, Then::Closing},
    {{4},       {1},                              {55044},              "PartyMemberName",        PartyMemberName,     Then::Next},
    {{4},       {1},                              {50023},              "WorldEnterChatLine",     WorldEnterChatLine,        Then::Next},
    {{4},       {1},                              {},                   "TowerEnterBox",          TowerEnterBox,       Then::Next},
    {{4},       {65},                             {55035, 55056},       "ItemNameFromBody",       ItemNameFromBody,    Then::Next},
    {{4},       {65},                             {55057},              "MarkItemName",           MarkItemName,        Then::Next},
    {{4},       {51},                             {},                   "EscapeTimer",            EscapeTimer,        Then::Next},
    {{4, 17},   {36, 66, 2, 64},                  {},                   "MoveRequestGate",        MoveRequestGate,        Then::Next},
    {{4, 17},   {64},                             {},                   "TransportWait",          TransportWait,        Then::Next},
    {{4, 17},   {},                               {},                   "WorldRequestCleanup",    WorldRequestCleanup, Then::Closing},
    {{5},       {22},                             {},                   "TransportWait",          TransportWait,        Then::Closing},
    {{6},       {113, 119},                       {},                   "SkillRequestPending",    SkillRequestPending,        Then::Closing},
    {{6},       {33},                             {},                   "HeldSkillState",         HeldSkillState,        Then::Closing},
    {{7},       {},                               {},                   "ChatSystemText",         CodeTextLine,        Then::Closing},
    {{8},       {71},                             {},                   "MazeRewardWait",         MazeRewardWait,        Then::Stop},
    {{8},       {21},                             {},                   "BoxWithoutAnswer",       BoxWithoutAnswer,    Then::Stop},
    {{8},       {17},                             {},                   "ItemUseChatLine",        ItemUseChatLine,        Then::Stop},
    {{8},       {113},                            {},                   "PackageBoxWait",         PackageBoxWait,        Then::Next},
    {{8},       {83, 2, 113},                     {},                   "BoxNoAnswer",            BoxNoAnswer,         Then::Stop},
    {{8},       {},                               {},                   "LogLineOnly",            LogLineOnly,           Then::Stop},
    {{9},       {38},                             {},                   "GachaRefused",           GachaRefused,        Then::Closing},
    {{10},      {1},                              {},                   "TradePartner",           TradePartner,        Then::Closing},
    {{18},      {54, 55, 56, 57, 61, 62, 64, 65}, {},                   "PartySearchGate",        PartySearchGate,     Then::Closing},
    {{24},      {5},                              {},                   "SocketRefresh",          SocketRefresh,       Then::Closing},
    {{24},      {35},                             {},                   "BroachComposeRefused",   BroachComposeRefused, Then::Closing},
    {{24},      {39, 41, 55},                     {},                   "RandomOptionError",      RandomOptionRefused, Then::Closing},
    {{24},      {1},                              {},                   "ProductionEnd",          ProductionRefused,   Then::Closing},
    {{24},      {54},                             {},                   "DyeWait",                DyeWait,             Then::Closing},
    {{24},      {68},                             {},                   "UpgradeResetTransfer",   UpgradeResetTransfer, Then::Closing},
    {{24},      {2},                              {},                   "UpgradeRefused",         UpgradeRefused,      Then::Closing},
    {{24},      {23, 37, 51},                     {},                   "CardMakingRefused",      CardMakingRefused,   Then::Closing},
    {{25},      {33},                             {55106},              "BlockListFull",          ClosingBoxOnly,        Then::Closing},
    {{32},      {33},                             {},                   "MailRefreshWait",        MailRefreshWait,     Then::Closing},
    {{34},      {33},                             {},                   "LeagueNameCheck",        LeagueNameCheck,        Then::Closing},
    {{34},      {3, 32},                          {},                   "LeagueListRequest",      LeagueListRequest,   Then::Closing},
    {{34},      {24, 25},                         {},                   "LeagueApplicantRequest", LeagueApplicantRequest, Then::Closing},
    {{34},      {83},                             {},                   "LeagueSkillLearnReady",  LeagueSkillLearnReady, Then::Closing},
    {{38},      {34},                             {},                   "RoomItemUse",            RoomItemUse,        Then::Closing},
    {{38},      {33},                             {},                   "RoomPendingDelete",      RoomPendingDelete,        Then::Closing},
    {{38},      {17},                             {},                   "RoomEnterCoolTime",      RoomEnterCoolTime,        Then::Closing},
    {{40},      {2},                              {},                   "TowerWaitBox",           TowerWaitBox,        Then::Stop},
    {{42},      {42},                             {},                   "NetCafeWait",            NetCafeWait,         Then::Closing},
    {{42},      {kRpsStartSub, kDiceTrySub},      {},                   "MiniGameRefused",        MiniGameRefused,     Then::Next},
    {{42},      {},                               {},                   "ChatSystemText",         CodeTextLine,        Then::Closing},
    {{44},      {},                               {52011, 58502, 58504}, "RankingRefused",        RankingRefused,      Then::Closing},
    {{45},      {},                               {},                   "SocialItemGate",         SocialItemGate,        Then::Closing},
    {{46},      {5},                              {55035},              "ForceLeaveItemBox",      ForceLeaveItemBox,   Then::Closing},
    {{241},     {2},                              {},                   "ChannelChange",          ChannelChange,       Then::Closing},
};
// clang-format on

template <class T, std::size_t N>
bool InSet(const T (&set)[N], T value) {
    bool any = true;
    for (T item : set) {
        if (item == 0) continue;
        any = false;
        if (item == value) return true;
    }
    return any;
}

void ClosingStep(const Context& c) {
    if (c.partyNameMarked) {
        if (!c.name.empty())
            ShowBox(20031, ReleaseInputLockAnswer, c.name.c_str());
        else
            ShowBox(20030, ReleaseInputLockAnswer);
    } else if (c.itemNameMarked) {
        if (!c.name.empty())
            ShowBox(c.code, ReleaseInputLockAnswer, c.name.c_str());
        else
            ShowBox(55057, ReleaseInputLockAnswer);
    } else if (c.main == 3 && c.applicantInfoTaken) {
        ShowApplicantInfoRefused(c.name);
    } else if (c.main == 25 && c.sub == 33 && c.code == 55106) {
        ShowBox(c.code, ReleaseInputLockAnswer, L"50");
    } else {
        ShowBox(c.code, ReleaseInputLockAnswer);
    }
}

}  // namespace

std::span<const Row> Rows() { return kRows; }

bool Matches(const Row& row, std::uint8_t main, std::uint8_t sub, std::uint16_t code) {
    // The mains have no "any": an empty second slot is simply unused.
    const bool mainMatches = row.mains[0] == main || (row.mains[1] != 0 && row.mains[1] == main);
    return mainMatches && InSet(row.subs, sub) && InSet(row.codes, code);
}

void Handle(Context& context) {
    for (const Row& row : kRows) {
        if (!Matches(row, context.main, context.sub, context.code)) continue;
        if (row.step(context)) return;
        if (row.then == Then::Stop) return;
        if (row.then == Then::Closing) break;
    }
    ClosingStep(context);
}

void ReleaseInputLockAnswer(int) {
    CMyPlayer* player = GetMyPlayer();
    if (player && (player->GetInputLock() & kRequestInputLock)) player->RemoveInputLock(kRequestInputLock);
}

void NoAnswer(int) {}

}  // namespace ServerErrorReplies
