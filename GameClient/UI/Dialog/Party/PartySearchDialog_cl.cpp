/*
 * Runs the recruit board, where players browse party and force recruits, apply to them and publish
 * or withdraw their own. The movie calls the handlers listed in CallbackTable; they check the
 * window's state, then either send a request through the packet parser's socket or read
 * CPartySearchManager and push lists to the movie root. The window itself holds the tab, the
 * selected recruit id, two button states and the m_bRequestReady gate, while recruits and dungeon
 * data stay in the manager. ProcessToggleReservation has to run before Open sends list requests,
 * and SetRecruitMemberList has to run before an apply click can have an effect.
 */
#include "UI/Dialog/Party/PartySearchDialog_cl.h"

#include <string>

#include "Engine/TextConvert.h"
#include "GameObject/MyPlayer/CMyPlayer.h"
#include "GameObject/Registry/CObjectMng.h"
#include "Manager/CForceMgr.h"
#include "Manager/CParty.h"
#include "Manager/CPartySearchManager.h"
#include "Manager/CUISoundManager.h"
#include "Network/CPacketParser.h"
#include "Network/CQMSocket.h"
#include "Network/Records/PartyRecords.h"
#include "Network/Records/RankingRecords.h"
#include "Scene/WorldResourceHandler.h"
#include "System/CStringUtil.h"
#include "System/General.h"
#include "Table/CTableManager.h"
#include "Table/Rows/TB_DISTRICT.h"
#include "Table/Rows/TB_MAZE_INFO.h"
#include "Table/Rows/TB_UI_STRING.h"
#include "UI/Dialog/Community/ChattingDialog_cl.h"
#include "UI/Dialog/System/MessageBoxDialog_cl.h"
#include "UI/InGame/InGamePanel_cl.h"
#include "UI/InGame/InGameWindowIndex.h"
#include "UI/Framework/UICallback.h"
#include "UI/Framework/UIManager.h"
#include "UI/Framework/UIPanelLookup.h"
#include "UI/Framework/UIRegistry.h"
#include "UI/Framework/UIText.h"
#include "UiMovie/ScaleformMovie.h"
#include "UiMovie/VScaleformManager.h"
#include "UiMovie/VScaleformValue.h"

QM_REGISTER_INGAME_UI(PartySearchDialog_cl);

namespace RecruitBoard {

using Scaleform::GFx::Value;

// The order of the ids in these three tables is the argument order of the movie functions that
// receive them, so inserting or moving an id shifts the texts behind it.
constexpr std::uint32_t kBoardTexts[] = {31071, 31178, 31179, 31180, 31181, 31089,
                                         31090, 31091, 31092, 31098, 31078, 31203};
constexpr std::uint32_t kRecruitPopupTexts[] = {31187, 31189, 31089, 31188, 31090, 31095, 1, 2, 31100};
constexpr std::uint32_t kApplyPopupTexts[] = {31073, 31191, 31094, 31095, 31096, 31097, 31085, 2};
constexpr std::uint32_t kRemainMinutesText = 31079;
constexpr std::uint32_t kAllEntryText = 31182;
constexpr std::uint32_t kSpecialPlaceText = 31190;
constexpr std::uint32_t kOfflineText = 2502;
constexpr std::uint32_t kAppliedText = 31192;
constexpr std::uint32_t kApplyPartyText = 31080;
constexpr std::uint32_t kApplyForceText = 31191;
constexpr std::uint32_t kOutOfLevelText = 31193;
constexpr std::uint32_t kRemainTimeText = 31152;
constexpr int kNoPortalBox = 31194;
constexpr int kForceLevelBox = 31202;
constexpr int kLevelRangeBox = 31177;
constexpr std::uint32_t kLevelRangeTitle = 31125;
// Both limits serve twice: as the right half of the "2/4" member count in the list, and as the
// size at which a full group may no longer publish a recruit.
constexpr int kPartyLimit = 4;
constexpr int kForceLimit = 8;

CQMSocket& Socket() { return CPacketParser::GetInstance().GetSocket(); }
CPartySearchManager& Search() { return CPartySearchManager::GetInstance(); }
// Falls back to 0 without an object manager, the same value the click handlers treat as no id.
std::uint32_t MyId() { return g_pObjectMng ? g_pObjectMng->GetMyPlayerID() : 0; }
// Level 0 stands for no local player; SetRecruitMemberList tests for it so that the apply button
// stays disabled in that case.
int MyLevel() {
    const CMyPlayer* me = g_pObjectMng ? g_pObjectMng->GetMyPlayer() : nullptr;
    return me ? me->GetLevel() : 0;
}
// The fallbacks of these three helpers are chosen to fail the later tests: -1 matches no world
// type or maze kind that is checked, and world id 0 fails the tests for a positive id.
int WorldType() { return g_pWorldResourceHandler ? g_pWorldResourceHandler->GetWorldType() : -1; }
int WorldId() { return g_pWorldResourceHandler ? g_pWorldResourceHandler->GetCurrentWorldId() : 0; }
int MazeKind() { return g_pWorldResourceHandler ? g_pWorldResourceHandler->GetCurrentMazeKind() : -1; }
bool InParty() { return CParty::GetInstance().IsParty(); }
bool InForce() { return CForceMgr::GetInstance().GetForceId() != 0; }

// Passes the same number as both leading arguments and an empty callback, so pressing a button of
// the box triggers nothing here.
void Notice(int id) {
    if (MessageBoxDialog_cl* box = UIManager::GetInstance().GetMessageBox()) box->ShowMessageBox(id, id, [](int) {});
}
void OpenBox(std::wstring title, std::wstring body, int boxId, std::wstring button) {
    MessageBoxDialog_cl* box = UIManager::GetInstance().GetMessageBox();
    if (!box) return;
    MessageBoxRequest request;
    request.m_sTitle = std::move(title);
    request.m_sBody = std::move(body);
    request.m_iBoxId = boxId;
    request.m_Callback = [](int) {};
    request.m_sButton[0] = std::move(button);
    box->OpenMessageBox(std::move(request));
}

// Pads to two characters for the minute and second display: 5 gives "05", 12 stays "12". Expects
// zero or more, since a minus sign would end up behind the added zero.
std::wstring TwoDigits(int value) {
    std::wstring text = CStringUtil::GetInstance()->IntToWString(value);
    if (value < 10) text.insert(text.begin(), L'0');
    return text;
}

// Walks from the panel to the movie and gives null as soon as one link is absent. Callers need the
// movie itself because Scaleform objects and arrays are created through the movie that will use
// them.
Scaleform::GFx::Movie* PanelMovie() {
    InGamePanel_cl* panel = GetInGamePanel();
    VScaleformMovieInstance* instance = panel ? panel->GetMovieInstance() : nullptr;
    return instance ? instance->GetGFxMovieInstance() : nullptr;
}

// Ids travel as double, the number type of ActionScript, which holds each 32-bit id exactly. The
// member names "label" and "nId" are part of the contract with the movie.
void PushLabel(Scaleform::GFx::Movie& movie, Value& list, const std::wstring& label, double id) {
    Value item;
    movie.CreateObject(&item);
    item.SetMember("label", label);
    item.SetMember("nId", id);
    list.PushBack(item);
}

// Tab 0 counts party portals and each other value counts force portals, so callers rule out the
// unset tab -1 beforehand.
int PortalCount(const PartyDungeonCategory& district, int tab) {
    return tab == 0 ? district.CountPartyPortals() : district.CountForcePortals();
}

}  // namespace RecruitBoard

std::span<const UICallbackEntry> PartySearchDialog_cl::CallbackTable() {
    // The strings are the names and argument patterns the movie calls with; "snnn" matches the
    // text and three numbers that the confirm handler reads by position. The table is static
    // because the returned span only points to it.
    static constexpr UICallbackEntry kTable[] = {
        UILoadCallback("onLoadPartysearch", kValueName),
        UICallback<&PartySearchDialog_cl::onChangeTab>("onChangeTab", "n"),
        UICallback<&PartySearchDialog_cl::onClickPartySearchDistrictFilter>("onClickPartySearchDistrictFilter", "n"),
        UICallback<&PartySearchDialog_cl::onClickPartySearchRecruit>("onClickPartySearchRecruit", "*"),
        UICallback<&PartySearchDialog_cl::onClickPartySearchRecruitConfirm>("onClickPartySearchRecruitConfirm",
                                                                            "snnn"),
        UICallback<&PartySearchDialog_cl::onClickPartySearchRefresh>("onClickPartySearchRefresh", "*"),
        UICallback<&PartySearchDialog_cl::onClickPartySearchList>("onClickPartySearchList", "n"),
        UICallback<&PartySearchDialog_cl::onClickMyApplyList>("onClickMyApplyList", "*"),
        UICallback<&PartySearchDialog_cl::onClickPartySearchMemberInfo>("onClickPartySearchMemberInfo", "n"),
        UICallback<&PartySearchDialog_cl::onClickApplyPartySearch>("onClickApplyPartySearch", "*"),
        UICallback<&PartySearchDialog_cl::onChangePartySearchRecruitDistrict>("onChangePartySearchRecruitDistrict",
                                                                              "n"),
    };
    return kTable;
}

// ---- slots

void PartySearchDialog_cl::ResetFields() {
    // Opens the request gate and sets both buttons to -1, which makes their click handlers return
    // at once. m_nTab and m_bTextsReady are left alone, so a reopened window keeps its tab and
    // does not wait for the texts again.
    m_bRequestReady = true;
    m_nRecruitBtnState = -1;
    m_nApplyBtnState = -1;
    m_nSelectedRecruitId = 0;
}

// Clears the manager's lists before asking for both again, so old entries are not mixed with the
// new answers. It does not look at m_bRequestReady; a caller that must respect the gate, such as
// the refresh click, tests it first.
void PartySearchDialog_cl::RequestLists() {
    RecruitBoard::Search().ClearLists();
    RecruitBoard::Socket().send_eSUB_CMD_PARTY_RECRUIT_LIST();
    RecruitBoard::Socket().send_eSUB_CMD_PARTY_RECRUIT_MY_APPLY_LIST();
}

void PartySearchDialog_cl::Open(void* openData) {
    InGameWindow_cl::Open(openData);
    ResetFields();
    // Before the texts have been set, ProcessToggleReservation sends these requests itself; the
    // flag keeps Open from asking before the movie is prepared.
    if (m_bTextsReady) RequestLists();
    CUISoundManager::PlayButtonSound("Window_Normal", 2);
}

void PartySearchDialog_cl::Close() {
    InGameWindow_cl::Close();
    // Drops the selection and reopens the gate, so a request still waiting for its answer does not
    // block the window the next time it is opened.
    ResetFields();
    CUISoundManager::PlayButtonSound("Window_Normal", 3);
}

void PartySearchDialog_cl::ProcessToggleReservation() {
    InGameWindow_cl::ProcessToggleReservation();
    m_bTextsReady = true;
    VSmartPtr<VScaleformValue> root = GetRootValue();
    // Turns one id table into one call with a separate argument per text, in table order. The
    // arguments are built even without a root, but the call is then skipped.
    const auto send = [&root](const char* function, std::span<const std::uint32_t> ids) {
        VSmartPtr<VScaleformValueArg> args = new VScaleformValueArg();
        for (std::uint32_t id : ids) args->Add(GetUITextW(id));
        if (root) root->Invoke(function, args.GetPtr());
    };
    send("SetText", RecruitBoard::kBoardTexts);
    send("SetRecruitPopupText", RecruitBoard::kRecruitPopupTexts);
    send("SetApplyPopupText", RecruitBoard::kApplyPopupTexts);
    // The tab is set before the lists are requested because SetRecruitList and SetPortalList
    // return without doing anything while it is -1.
    m_nTab = 0;
    InvokeRoot("SetSelectTab", {0});
    RequestLists();
}

// Uses the key only while the recruit popup is visible, and then leaves the confirmation to the
// movie. Each step is checked, since the member may be absent or something other than a display
// object; in those cases false reports that the key was not used.
bool PartySearchDialog_cl::OnEnterKey() {
    if (!IsOpen()) return false;
    VSmartPtr<VScaleformValue> root = GetRootValue();
    VSmartPtr<VScaleformValue> popup = root ? root->GetMemberValue("RecruitPopup") : nullptr;
    if (!popup || !popup->IsDisplayObject()) return false;
    VSmartPtr<VScaleformValue> visible = popup->GetMemberValue("visible");
    if (!visible || !visible->IsBool() || !visible->GetBool()) return false;
    InvokeRoot("EnterRecruitPopup");
    return true;
}

// ---- callbacks

ScaleformListenerResult_t* PartySearchDialog_cl::onChangeTab(VOnExternalInterfaceCall* call) {
    m_nTab = UIArgInt(call, 0);
    // m_nTab must already hold the new tab here: the district list gets it as an argument, but
    // RefreshMyRecruitState reads the field to choose the button's text and state.
    SetDistrictList(m_nTab);
    RefreshMyRecruitState();
    return nullptr;
}

ScaleformListenerResult_t* PartySearchDialog_cl::onClickPartySearchDistrictFilter(VOnExternalInterfaceCall* call) {
    // Id 0 is the leading entry that SetDistrictList adds for no particular district; it has no
    // portals of its own, so the portal list is left as it is.
    if (const int id = UIArgInt(call, 0); id > 0) SetPortalList(id);
    return nullptr;
}

ScaleformListenerResult_t* PartySearchDialog_cl::onClickPartySearchRefresh(VOnExternalInterfaceCall*) {
    if (!m_bRequestReady) return nullptr;
    // Closing the gate before sending makes further clicks on refresh, a recruit, a member, apply
    // or confirm do nothing until it is opened again.
    m_bRequestReady = false;
    RequestLists();
    return nullptr;
}

ScaleformListenerResult_t* PartySearchDialog_cl::onClickPartySearchList(VOnExternalInterfaceCall* call) {
    const auto id = static_cast<std::uint32_t>(UIArgInt(call, 0));
    if (!m_bRequestReady || id == 0) return nullptr;
    m_bRequestReady = false;
    // Remembered because SetRecruitMemberList and the apply click later find the recruit through
    // this id; the member list passed in does not carry it.
    m_nSelectedRecruitId = id;
    RecruitBoard::Socket().send_eSUB_CMD_PARTY_RECRUIT_APPLY_INFO(id);
    return nullptr;
}

ScaleformListenerResult_t* PartySearchDialog_cl::onClickMyApplyList(VOnExternalInterfaceCall*) {
    SetMyApplyList();
    return nullptr;
}

ScaleformListenerResult_t* PartySearchDialog_cl::onClickPartySearchMemberInfo(VOnExternalInterfaceCall* call) {
    const auto id = static_cast<std::uint32_t>(UIArgInt(call, 0));
    // The local player's own entry is refused before the gate is closed, so clicking it does not
    // hold up other requests.
    if (!m_bRequestReady || id == 0 || id == RecruitBoard::MyId()) return nullptr;
    m_bRequestReady = false;
    RecruitBoard::Socket().send_eSUB_CMD_OTHER_CHARACTER_INFO(id, 1, 1);
    return nullptr;
}

ScaleformListenerResult_t* PartySearchDialog_cl::onClickApplyPartySearch(VOnExternalInterfaceCall*) {
    // The state comes from SetRecruitMemberList: -1 ignores the click, 0 applies and 1 withdraws
    // an earlier application.
    if (!m_bRequestReady || m_nApplyBtnState == -1) return nullptr;
    // Looked up again at click time, because the recruit may have left the manager's lists since
    // it was selected.
    const PartyRecruitEntry* recruit = RecruitBoard::Search().FindRecruit(m_nSelectedRecruitId);
    if (!recruit) return nullptr;
    const std::uint8_t type = recruit->info.groupKind;
    const std::uint32_t id = recruit->info.recruitId;
    // Group and place conditions matter only for a new application. Withdrawing skips them, so a
    // player who has since joined a group can still cancel.
    if (m_nApplyBtnState == 0) {
        const bool allowed = type == CPartySearchManager::kRecruitKindParty ? CheckPartyRecruitCondition(true)
                                                                            : CheckForceRecruitCondition(true);
        if (!allowed) return nullptr;
    }
    // Closed only after the checks have passed; a refused application leaves the gate open for
    // another try.
    m_bRequestReady = false;
    if (m_nApplyBtnState == 1)
        RecruitBoard::Socket().send_eSUB_CMD_PARTY_RECRUIT_APPLY_DEL(id);
    else
        RecruitBoard::Socket().send_eSUB_CMD_PARTY_RECRUIT_APPLY(id, type);
    return nullptr;
}

ScaleformListenerResult_t* PartySearchDialog_cl::onChangePartySearchRecruitDistrict(VOnExternalInterfaceCall* call) {
    // Id 0 is the special-place entry of the popup and keeps the current portal list. Passing true
    // marks a deliberate choice, which fills the portals even inside a special place.
    if (const int id = UIArgInt(call, 0); id > 0) SetPopupPortalList(id, true);
    return nullptr;
}

// ---- the recruit list

bool PartySearchDialog_cl::RecruitObject(const PartyRecruitEntry& entry, bool forceMap, Scaleform::GFx::Value& out) const {
    // A recruit whose portal is not in the dungeon data cannot name its destination; the false
    // result makes both callers leave it out instead of showing an incomplete row.
    const PartyDungeonEntry* portal = RecruitBoard::Search().FindDungeonEntry(entry.info.portalId);
    Scaleform::GFx::Movie* movie = RecruitBoard::PanelMovie();
    if (!portal || !movie) return false;
    movie->CreateObject(&out);
    // With three members the count reads "3/8" for a force and "3/4" for a party.
    const int limit = forceMap ? RecruitBoard::kForceLimit : RecruitBoard::kPartyLimit;
    const std::wstring number = std::to_wstring(entry.info.memberCount) + L"/" + std::to_wstring(limit);
    const std::wstring minutes = CStringUtil::GetInstance()->IntToWString(static_cast<int>(entry.remainMinutes));
    out.SetMember("nType", forceMap ? 1 : 0);
    out.SetMember("sTitle", entry.info.title);
    out.SetMember("sDestination", portal->name);
    out.SetMember("sLeaderName", entry.info.leaderName);
    out.SetMember("sNumber", number);
    out.SetMember("sRemainTime", FormatUITextW(RecruitBoard::kRemainMinutesText, {minutes.c_str()}));
    // The minutes go out twice, as formatted text for display and as a plain number. Both drop a
    // fraction, so they agree.
    out.SetMember("nRemainTime", static_cast<int>(entry.remainMinutes));
    out.SetMember("nDistrictId", static_cast<double>(portal->districtId));
    out.SetMember("nPortalId", static_cast<double>(entry.info.portalId));
    out.SetMember("nId", static_cast<double>(entry.info.recruitId));
    return true;
}

void PartySearchDialog_cl::SetRecruitList() {
    if (m_nTab == -1 || !GetRootValue()) return;
    Scaleform::GFx::Movie* movie = RecruitBoard::PanelMovie();
    if (!movie) return;
    Scaleform::GFx::Value list;
    movie->CreateArray(&list);
    // Both kinds go into one list whatever the tab is, parties first; "nType" (0 party, 1 force)
    // is what tells the rows apart in the movie.
    for (int kind : {CPartySearchManager::kRecruitKindParty, CPartySearchManager::kRecruitKindForce})
        for (const auto& [id, entry] : RecruitBoard::Search().GetRecruits(kind)) {
            Scaleform::GFx::Value item;
            if (RecruitObject(entry, kind == CPartySearchManager::kRecruitKindForce, item)) list.PushBack(item);
        }
    InvokeRoot("SetRecruitList", {list});
}

void PartySearchDialog_cl::AddRecruitList(std::uint32_t recruitId) {
    const PartyRecruitEntry* entry = RecruitBoard::Search().FindRecruit(recruitId);
    if (!entry || !GetRootValue()) return;
    Scaleform::GFx::Value item;
    // A group kind other than party is treated as a force here, which matches the two kinds
    // SetRecruitList walks through.
    if (!RecruitObject(*entry, entry->info.groupKind != CPartySearchManager::kRecruitKindParty, item)) return;
    InvokeRoot("AddRecruitList", {item});
}

void PartySearchDialog_cl::DeleteRecruitList(std::uint32_t recruitId) {
    // Works from the id alone, so it can be called after the manager has already dropped the
    // recruit.
    InvokeRoot("DeleteRecruitList", {static_cast<double>(recruitId)});
}

// ---- filters

void PartySearchDialog_cl::SetDistrictList(int tab) {
    Scaleform::GFx::Movie* movie = RecruitBoard::PanelMovie();
    if (tab == -1 || !movie || !GetRootValue()) return;
    Scaleform::GFx::Value list;
    movie->CreateArray(&list);
    RecruitBoard::PushLabel(*movie, list, GetUITextW(RecruitBoard::kAllEntryText), 0.0);
    // Districts without a portal for the tab are skipped. One with three party portals and no
    // force portals appears on tab 0 and not on tab 1.
    for (const auto& [id, district] : RecruitBoard::Search().GetDungeonCategories())
        if (RecruitBoard::PortalCount(district, tab) > 0)
            RecruitBoard::PushLabel(*movie, list, district.name, static_cast<double>(id));
    InvokeRoot("SetDistrictList", {list});
}

void PartySearchDialog_cl::SetPortalList(int districtId) {
    Scaleform::GFx::Movie* movie = RecruitBoard::PanelMovie();
    if (districtId <= 0 || m_nTab == -1 || !movie || !GetRootValue()) return;
    Scaleform::GFx::Value list;
    movie->CreateArray(&list);
    RecruitBoard::PushLabel(*movie, list, GetUITextW(RecruitBoard::kAllEntryText), 0.0);
    // An unknown district still sends a list, holding just the leading entry, so portals of the
    // district chosen before do not remain. A portal belongs to the tab when its marker is false
    // on tab 0 or true on another tab.
    if (const PartyDungeonCategory* district = RecruitBoard::Search().FindDungeonCategory(districtId))
        for (const PartyDungeonEntry& portal : district->entries)
            if (portal.marker == (m_nTab != 0))
                RecruitBoard::PushLabel(*movie, list, portal.name, static_cast<double>(portal.portalId));
    InvokeRoot("SetPortalList", {list});
}

// ---- members of a recruit

std::wstring PartySearchDialog_cl::GetMemberLocationText(std::uint32_t zoneId, std::uint8_t online) {
    if (online == 0) return GetUITextW(RecruitBoard::kOfflineText);
    // Only the low 16 bits count, and districts are searched before mazes. The district key is
    // signed and the maze key is not: zone 40000 is looked up as district -25536, then as maze
    // 40000. A zone found in neither gives an empty text.
    const auto key = static_cast<std::uint16_t>(zoneId);
    if (const TB_DISTRICT* district = CTableManager::FindDistrict(static_cast<std::int16_t>(key)))
        return GetUITextW(district->nameTextId);
    if (const TB_MAZE_INFO* maze = CTableManager::FindMazeInfo(key)) return GetUITextW(maze->nameTextId);
    return {};
}

void PartySearchDialog_cl::SetRecruitMemberList(const std::vector<STPartyMemberInfo>& members, std::uint32_t leaderId) {
    // Members are shown for the recruit clicked last. If it is no longer listed, the function
    // returns early and both the list and the apply button keep their state.
    const PartyRecruitEntry* recruit = RecruitBoard::Search().FindRecruit(m_nSelectedRecruitId);
    Scaleform::GFx::Movie* movie = RecruitBoard::PanelMovie();
    if (!recruit || !movie || !GetRootValue()) return;
    const std::uint32_t myId = RecruitBoard::MyId();
    const int myLevel = RecruitBoard::MyLevel();
    Scaleform::GFx::Value list;
    movie->CreateArray(&list);
    for (const STPartyMemberInfo& m : members) {
        Scaleform::GFx::Value item;
        movie->CreateObject(&item);
        const TB_UI_STRING* classText = CGeneral::GetInstance().GetClassNameText(m.byClass);
        item.SetMember("sName", m.name);
        item.SetMember("nLevel", static_cast<int>(m.byLevel));
        // A class without a name row gives an empty text, so the row is still shown.
        item.SetMember("sCharacter", classText ? classText->text : std::wstring());
        item.SetMember("sLocation", GetMemberLocationText(m.mazeKey, m.bLogin));
        item.SetMember("bLeader", m.characterId == leaderId);
        item.SetMember("nId", static_cast<double>(m.characterId));
        item.SetMember("bIsMyInfo", m.characterId == myId);
        list.PushBack(item);
    }
    const bool partyRecruit = recruit->info.groupKind == CPartySearchManager::kRecruitKindParty;
    // The group kind of the recruit decides which movie list is filled, not the tab that is open
    // at the moment.
    InvokeRoot(partyRecruit ? "SetPartyMemberList" : "SetForceMemberList", {list});
    std::uint32_t text = RecruitBoard::kAppliedText;
    bool enabled = true;
    // An existing application comes first: the button then withdraws and stays enabled even if the
    // player's level has left the recruit's range.
    if (RecruitBoard::Search().HasMyApply(recruit->info.recruitId)) {
        m_nApplyBtnState = 1;
    } else {
        text = partyRecruit ? RecruitBoard::kApplyPartyText : RecruitBoard::kApplyForceText;
        // Both ends of the range count. For 30 to 40, levels 30 and 40 may apply while 29 and 41
        // get the out-of-level text.
        enabled = myLevel > 0 && recruit->info.minLevel <= myLevel && myLevel <= recruit->info.maxLevel;
        if (!enabled) text = RecruitBoard::kOutOfLevelText;
        // When lastValue is the local player's id the button is disabled too, but it keeps the
        // text chosen above.
        if (myId == recruit->info.lastValue) enabled = false;
        // Keeps the click handler in step with the button: -1 makes it return even if the movie
        // still reports a click.
        m_nApplyBtnState = enabled ? 0 : -1;
    }
    InvokeRoot("SetApplyPopupBtnState", {GetUITextW(text), enabled});
}

void PartySearchDialog_cl::SetMyApplyList() {
    VSmartPtr<VScaleformValue> root = GetRootValue();
    if (!root) return;
    // Each id becomes its own argument, not an element of an array; with no applications the
    // function is called without arguments.
    VSmartPtr<VScaleformValueArg> args = new VScaleformValueArg();
    for (std::uint32_t id : RecruitBoard::Search().GetMyApplyList()) args->Add(static_cast<double>(id));
    root->Invoke("SetMyApplyList", args.GetPtr());
}

// ---- condition checks

bool PartySearchDialog_cl::CheckPartyRecruitCondition(bool apply) {
    using namespace RecruitBoard;
    // False means publishing a recruit, where a party leader may go on but a plain member, or
    // anyone in a force, is stopped. True means applying, which requires being in no group at all.
    if (!apply) {
        if (InParty() && !CParty::GetInstance().IsPartyLeader()) {
            Notice(31197);
            return false;
        }
        if (InForce()) {
            // A force master gets a different message from an ordinary force member, though both
            // are refused.
            Notice(CForceMgr::GetInstance().IsMaster() ? 31195 : 31197);
            return false;
        }
    } else if (InParty() || InForce()) {
        Notice(31198);
        return false;
    }
    // After the group checks the place decides, and a refusal here shows no box. World type 0
    // passes; in type 1, kind 6 passes, and kinds 5 and 11 pass only while the local player is in
    // an area event box.
    switch (WorldType()) {
    case 0:
        return true;
    case 1: {
        const int kind = MazeKind();
        if (kind == 6) return true;
        if (kind == 5 || kind == 11) {
            const CMyPlayer* me = g_pObjectMng ? g_pObjectMng->GetMyPlayer() : nullptr;
            return me && me->IsInAreaEventBox(false);
        }
        return false;
    }
    default:
        return false;
    }
}

bool PartySearchDialog_cl::CheckForceRecruitCondition(bool apply) {
    using namespace RecruitBoard;
    // Mirrors the party check with the roles exchanged: a force master may publish, while a party
    // leader and a party member are refused with different messages.
    if (!apply) {
        if (InForce() && !CForceMgr::GetInstance().IsMaster()) {
            Notice(31197);
            return false;
        }
        if (InParty()) {
            Notice(CParty::GetInstance().IsPartyLeader() ? 31196 : 31197);
            return false;
        }
    } else if (InParty() || InForce()) {
        Notice(31198);
        return false;
    }
    // Unlike a party, a force depends on the current world having its own entry with at least one
    // force portal, and each refusal is announced. World id 0 is treated as having no entry.
    const int worldId = WorldId();
    const PartyDungeonCategory* district = worldId > 0 ? Search().FindDungeonCategory(worldId) : nullptr;
    if (!district || district->CountForcePortals() <= 0) {
        Notice(apply ? 31199 : 31200);
        return false;
    }
    if (MyLevel() < kForceMinLevel) {
        Notice(31201);
        return false;
    }
    return true;
}

// ---- the own recruit

void PartySearchDialog_cl::RefreshMyRecruitState() {
    const PartyRecruitEntry* own = RecruitBoard::Search().FindRecruitByLeader(RecruitBoard::MyId());
    // First records whether an own recruit exists (1 withdraws, 0 publishes). The value is
    // replaced by -1 further down if the button turns out to be disabled.
    m_nRecruitBtnState = own ? 1 : 0;
    // Tab, own recruit (0 none, 1 party, 2 another type) -> text, enabled.
    struct Row {
        int tab;
        int own;
        std::uint32_t text;
        bool enabled;
    };
    // With an own party recruit, tab 0 offers text 31185 enabled, while tab 1 shows 31184
    // disabled, so a recruit is withdrawn from the tab of its kind. A tab without a row, such as
    // -1, leaves an empty text and a disabled button.
    static constexpr Row kRows[] = {
        {0, 0, 31183, true}, {0, 1, 31185, true}, {0, 2, 31183, false},
        {1, 0, 31184, true}, {1, 1, 31184, false}, {1, 2, 31186, true},
    };
    const int ownKind = !own ? 0 : own->info.groupKind == CPartySearchManager::kRecruitKindParty ? 1 : 2;
    std::wstring text;
    bool enabled = false;
    for (const Row& row : kRows)
        if (row.tab == m_nTab && row.own == ownKind) {
            text = GetUITextW(row.text);
            enabled = row.enabled;
        }
    // The remaining wait blocks publishing only; state 1 is exempt, so an existing recruit can be
    // withdrawn at any time. This must be tested before the next line overwrites the state.
    if (m_nRecruitBtnState == 0 && RecruitBoard::Search().GetMyRecruitRemain() > 0.0f) enabled = false;
    if (!enabled) m_nRecruitBtnState = -1;
    InvokeRoot("SetRecruitBtnText", {text});
    InvokeRoot("SetRecruitBtnEnabled", {enabled});
}

void PartySearchDialog_cl::UpdateRecruitRemainTime() {
    const float left = RecruitBoard::Search().GetMyRecruitRemain();
    if (left > 0.0f) {
        // Drops the fraction, then splits: 125.7 seconds become 125, shown as "02" and "05". Below
        // one second both parts read "00" until the time reaches zero and the display is hidden.
        const int whole = static_cast<int>(left);
        const std::wstring minutes = RecruitBoard::TwoDigits(whole / 60);
        const std::wstring seconds = RecruitBoard::TwoDigits(whole % 60);
        InvokeRoot("SetLimitTime", {FormatUITextW(RecruitBoard::kRemainTimeText, {minutes.c_str(), seconds.c_str()})});
        InvokeRoot("SetVisibleLimitTime", {true});
        return;
    }
    InvokeRoot("SetLimitTime", {std::wstring()});
    InvokeRoot("SetVisibleLimitTime", {false});
}

void PartySearchDialog_cl::SetPartyPopupClose() { InvokeRoot("SetPartyPopupClose"); }

// In maze kinds 5 and 11 the popup does not start from the current world's district; it preselects
// a separate entry with id 0 and an empty portal list.
bool PartySearchDialog_cl::IsSpecialPlace() {
    const int kind = RecruitBoard::MazeKind();
    return RecruitBoard::WorldType() == 1 && (kind == 5 || kind == 11);
}

ScaleformListenerResult_t* PartySearchDialog_cl::onClickPartySearchRecruit(VOnExternalInterfaceCall*) {
    if (m_nTab == -1 || m_nRecruitBtnState == -1) return nullptr;
    if (m_nRecruitBtnState == 1) {
        // Withdrawing asks first, and only button 0 sends the request. The callback captures
        // nothing from the window, so it stays valid if the window is closed while the box is
        // open.
        if (MessageBoxDialog_cl* box = UIManager::GetInstance().GetMessageBox())
            box->ShowMessageBox(20011, 20011, [](int button) {
                if (button == 0) RecruitBoard::Socket().send_eSUB_CMD_PARTY_RECRUIT_DEL();
            });
        return nullptr;
    }
    if (!(m_nTab == 0 ? CheckPartyRecruitCondition(false) : CheckForceRecruitCondition(false))) return nullptr;
    const int worldId = RecruitBoard::WorldId();
    if (worldId <= 0) return nullptr;
    // District and portal lists are filled before the popup opens, so it does not appear with
    // entries of an earlier tab or world. The last call gives it the level range it may offer,
    // which starts higher for a force.
    SetPopupDistrictList(m_nTab, worldId);
    SetPopupPortalList(worldId, false);
    InvokeRoot("SetPartyPopupOpen", {m_nTab != 0 ? kForceMinLevel : 1, kMaxLevel});
    return nullptr;
}

void PartySearchDialog_cl::SetPopupDistrictList(int tab, int worldId) {
    Scaleform::GFx::Movie* movie = RecruitBoard::PanelMovie();
    if (tab == -1 || worldId <= 0 || !movie || !GetRootValue()) return;
    const bool special = IsSpecialPlace();
    Scaleform::GFx::Value list;
    movie->CreateArray(&list);
    if (special) RecruitBoard::PushLabel(*movie, list, GetUITextW(RecruitBoard::kSpecialPlaceText), 0.0);
    for (const auto& [id, district] : RecruitBoard::Search().GetDungeonCategories())
        if (RecruitBoard::PortalCount(district, tab) > 0)
            RecruitBoard::PushLabel(*movie, list, district.name, static_cast<double>(id));
    // The first value is the district to preselect: the current world id, or 0 for the
    // special-place entry pushed above.
    InvokeRoot("SetPopupDistrictList", {special ? 0.0 : static_cast<double>(worldId), list});
}

void PartySearchDialog_cl::SetPopupPortalList(int districtId, bool chosen) {
    Scaleform::GFx::Movie* movie = RecruitBoard::PanelMovie();
    if (districtId <= 0 || m_nTab == -1 || !movie || !GetRootValue()) return;
    Scaleform::GFx::Value list;
    movie->CreateArray(&list);
    // In a special place the list stays empty until a district is picked. It is sent all the same,
    // which clears portals left from before.
    if (chosen || !IsSpecialPlace())
        if (const PartyDungeonCategory* district = RecruitBoard::Search().FindDungeonCategory(districtId))
            for (const PartyDungeonEntry& portal : district->entries)
                if (portal.marker == (m_nTab != 0))
                    RecruitBoard::PushLabel(*movie, list, portal.name, static_cast<double>(portal.portalId));
    InvokeRoot("SetPopupPortalList", {list});
}

STPartyRecruitInfo PartySearchDialog_cl::MakeRecruit(const std::wstring& title, std::uint32_t portalId, int minLevel,
                                                     int maxLevel) const {
    STPartyRecruitInfo recruit;
    const bool partyTab = m_nTab == 0;
    // The group id is filled only when the player is in a group of the tab's kind; otherwise the
    // field keeps its initial value.
    if (partyTab && RecruitBoard::InParty())
        recruit.groupId = CParty::GetInstance().GetPartyID();
    else if (!partyTab && RecruitBoard::InForce())
        recruit.groupId = CForceMgr::GetInstance().GetForceId();
    recruit.title = title;
    TextConvert::CutToUtf16Units(recruit.title, kTitleUnits);
    recruit.minLevel = static_cast<std::uint16_t>(minLevel);
    recruit.maxLevel = static_cast<std::uint16_t>(maxLevel);
    if (const CMyPlayer* me = g_pObjectMng ? g_pObjectMng->GetMyPlayer() : nullptr) {
        recruit.leaderName = me->GetNameW();
        TextConvert::CutToUtf16Units(recruit.leaderName, kTitleUnits);
    }
    // A player without a matching group counts as one member. Group size and id are read when the
    // recruit is sent, not when the popup was opened.
    int count = 1;
    if (partyTab && RecruitBoard::InParty()) count = CParty::GetInstance().GetPartyMemberCount();
    if (!partyTab && RecruitBoard::InForce()) count = CForceMgr::GetInstance().GetMemberCount();
    recruit.memberCount = static_cast<std::uint8_t>(count);
    recruit.portalId = portalId;
    recruit.groupKind = partyTab ? CPartySearchManager::kRecruitKindParty : CPartySearchManager::kRecruitKindForce;
    return recruit;
}

ScaleformListenerResult_t* PartySearchDialog_cl::onClickPartySearchRecruitConfirm(VOnExternalInterfaceCall* call) {
    using namespace RecruitBoard;
    if (!m_bRequestReady) return nullptr;
    // The title is read a little past the limit; the recruit cuts it.
    const std::wstring title = UIArgText(call, 0, 4 * kTitleUnits);
    const int portalId = UIArgInt(call, 1);
    const int minLevel = UIArgInt(call, 2);
    const int maxLevel = UIArgInt(call, 3);
    // Checks run from cheap to final and stop at the first failure, so one refusal shows one box.
    // A portal id of 0 or less means that no portal was chosen.
    if (portalId <= 0) {
        Notice(kNoPortalBox);
        return nullptr;
    }
    const bool partyTab = m_nTab == 0;
    const bool inGroup = partyTab ? InParty() : InForce();
    const int count = !inGroup ? 1
                      : partyTab ? CParty::GetInstance().GetPartyMemberCount()
                                 : CForceMgr::GetInstance().GetMemberCount();
    if (m_nTab == 1 && minLevel < kForceMinLevel) {
        Notice(kForceLevelBox);
        return nullptr;
    }
    const bool leader = partyTab ? CParty::GetInstance().IsPartyLeader() : CForceMgr::GetInstance().IsMaster();
    // The role and size tests apply only inside a group, so a single player passes. A party of
    // three led by the player passes as well; with four members it is full and refused.
    if (inGroup && (!leader || count >= (partyTab ? kPartyLimit : kForceLimit))) {
        OpenBox(L"Error", L"Party Error", 1, L"OK");
        return nullptr;
    }
    InGamePanel_cl* panel = GetInGamePanel();
    if (auto* chat = panel ? panel->GetDialogAs<ChattingDialog_cl>(InGameWindowIndex::kChatting) : nullptr) {
        // The filter takes a modifiable string, so it works on a copy and the title is sent as the
        // player typed it.
        std::wstring copy = title;
        if (chat->FilterBadWords(copy)) {
            if (MessageBoxDialog_cl* box = UIManager::GetInstance().GetMessageBox()) box->ShowBannedWordNotice();
            return nullptr;
        }
    }
    // Equal ends are allowed, so 20 to 20 is a valid range. These bounds also ensure positive
    // values before MakeRecruit narrows them to 16 bits.
    if (minLevel <= 0 || maxLevel <= 0 || minLevel > maxLevel || minLevel > kMaxLevel || maxLevel > kMaxLevel) {
        OpenBox(GetUITextW(kLevelRangeTitle), GetUITextW(kLevelRangeBox), kLevelRangeBox, GetUITextW(1));
        return nullptr;
    }
    // The gate closes only after the last check, so the player can correct a refused entry and
    // confirm again straight away.
    m_bRequestReady = false;
    Socket().send_eSUB_CMD_PARTY_RECRUIT_ADD(MakeRecruit(title, static_cast<std::uint32_t>(portalId), minLevel, maxLevel));
    return nullptr;
}
