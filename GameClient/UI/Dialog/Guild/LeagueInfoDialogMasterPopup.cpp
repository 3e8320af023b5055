// The guild window's master popup: the public setting, the names of the three
// custom positions, and per position its authority mask and withdrawal value.
// The popup edits copies; only applying (and confirming) sends them.
#include <cstdint>
#include <iterator>
#include <string>

#include "GameObject/MyPlayer/LocalPlayer.h"
#include "Manager/CLeagueManager.h"
#include "Manager/CUISoundManager.h"
#include "Network/CPacketParser.h"
#include "Network/CQMSocket.h"
#include "UI/Dialog/Guild/LeagueInfoDialog_cl.h"
#include "UI/Dialog/System/MessageBoxDialog_cl.h"
#include "UI/InGame/InGamePanel_cl.h"
#include "UI/Framework/UICallback.h"
#include "UI/Framework/UIManager.h"
#include "UI/Framework/UIPanelLookup.h"
#include "UiMovie/VScaleformManager.h"
#include "UiMovie/VScaleformValue.h"

namespace LeagueMasterPopupRules {

// The dropdown's rows when every custom position is named.
constexpr int kRowPositions[] = {7, 5, 4, 0, 3, 2, 1};
// The first four entries of kRowPositions (7, 5, 4, 0) are listed whatever their name; from row 4
// on come the custom positions 3, 2, 1, which need one. Reordering the array means keeping this
// split.
constexpr int kFixedRows = 4;
// Check box -> the bits it changes (0: none).
constexpr std::uint32_t kBoxBits[6][2] = {{16, 0}, {1, 0}, {2, 0}, {32, 0}, {4, 8}, {4, 8}};
// The order SetLeagueMasterCheckBtn shows the bits in.
constexpr std::uint32_t kShownBits[6] = {16, 1, 2, 32, 4, 8};
// A named object because GetEditPositionName returns a reference; a temporary there would dangle.
const std::wstring kNoName;

CQMSocket& Socket() { return CPacketParser::GetInstance().GetSocket(); }

// Expects 1, 2 or 3. Every value other than 1 and 2 yields the third name, so callers rule out the
// remaining positions first.
const std::wstring& CustomName(const STLeagueInfo& league, int position) {
    return position == 1 ? league.positionName1 : position == 2 ? league.positionName2 : league.positionName3;
}

}  // namespace LeagueMasterPopupRules

// ---- Display and loading ------------------------------------------------------------

void LeagueInfoDialog_cl::RefreshPublicSetting() {
    const CLeagueManager& manager = CLeagueManager::GetInstance();
    if (!manager.GetMyLeagueInfo()) return;
    InvokeMovieValue(kMasterPopupValue, "SetPublicToggleSetting", {manager.IsPublic()});
}

// Overwrites the edit copies with the league's stored names, so text typed earlier and not applied
// is dropped. The movie gets them in the order 3, 2, 1, the same order in which
// onClickLeagueMasterTitleBtn reads them back.
void LeagueInfoDialog_cl::LoadPositionNames() {
    const STLeagueInfo* league = CLeagueManager::GetInstance().GetMyLeagueInfo();
    if (!league) return;
    m_sEditPositionName3 = league->positionName3;
    m_sEditPositionName2 = league->positionName2;
    m_sEditPositionName1 = league->positionName1;
    SetLeagueMasterPopupTitleName(m_sEditPositionName3, m_sEditPositionName2, m_sEditPositionName1);
}

void LeagueInfoDialog_cl::LoadAuthoritySettings() {
    const STLeagueInfo* league = CLeagueManager::GetInstance().GetMyLeagueInfo();
    if (!league) return;
    for (int i = 0; i < kPositionSlots; ++i) {
        m_EditAuthority[i] = league->authorityBits[i];
        // The league holds these values unsigned, the edit copy signed. _ApplyAuthorities compares
        // through the same cast, so an untouched slot counts as unchanged, and casts back before
        // sending.
        m_EditWithdrawal[i] = static_cast<std::int32_t>(league->authorityValues[i]);
    }
    // Position 7 is the first entry of kRowPositions, so the check boxes and the withdrawal value
    // start out matching the dropdown's top row. It also indexes m_EditWithdrawal below and must
    // stay under kPositionSlots.
    m_iEditPosition = 7;
    SetLeagueMasterPopupPermissionDropdownMenu();
    SetLeagueMasterCheckBtn(m_iEditPosition);
    SetLeagueMasterWithdrawal(m_EditWithdrawal[m_iEditPosition]);
}

void LeagueInfoDialog_cl::SetLeagueMasterPopupTitleName(const std::wstring& a, const std::wstring& b,
                                                        const std::wstring& c) {
    InvokeMovieValue(kMasterPopupValue, "SetLeagueMasterPopupTitleName", {a, b, c, c, c});
}

// Builds m_DropdownPositions, the map from a dropdown row to its position, and then the matching
// names for the movie. With only position 2 named and a count of 5, the map is 7, 5, 4, 0, 2, so
// row 4 means position 2. Both lists must keep the same order, as the change callback receives
// nothing but the row.
void LeagueInfoDialog_cl::SetLeagueMasterPopupPermissionDropdownMenu() {
    namespace R = LeagueMasterPopupRules;
    const CLeagueManager& manager = CLeagueManager::GetInstance();
    const STLeagueInfo* league = manager.GetMyLeagueInfo();
    const int count = manager.GetPositionCount();
    // Cleared before the early return, so without a league no row resolves to a position and the
    // callback keeps the current one.
    m_DropdownPositions.clear();
    if (!league || count == 0) return;
    for (int row = 0; row < static_cast<int>(std::size(R::kRowPositions)); ++row) {
        const int position = R::kRowPositions[row];
        // The row test has to come first: CustomName would answer with the third name for 7, 5, 4
        // or 0.
        if (row >= R::kFixedRows && R::CustomName(*league, position).empty()) continue;
        // The count caps the list; once it is reached, further named positions are left out, 1
        // being the first to go and 3 the last.
        if (static_cast<int>(m_DropdownPositions.size()) < count) m_DropdownPositions.push_back(position);
    }
    InGamePanel_cl* panel = GetInGamePanel();
    VScaleformMovieInstance* instance = panel ? panel->GetMovieInstance() : nullptr;
    Scaleform::GFx::Movie* movie = instance ? instance->GetGFxMovieInstance() : nullptr;
    if (!movie || !GetMovieValue(kMasterPopupValue)) return;
    Scaleform::GFx::Value names;
    movie->CreateArray(&names);
    for (int position : m_DropdownPositions) {
        std::wstring name;
        manager.GetPositionName(position, name);
        names.PushBack(Scaleform::GFx::Value(name));
    }
    InvokeMovieValue(kMasterPopupValue, "SetLeagueMasterPopupPermissionDropdownMenu", {names});
}

// Sends six booleans in the order of kShownBits, not in ascending bit order. If bits 16, 1 and 4
// are set, the movie receives true, true, false, false, true, false.
void LeagueInfoDialog_cl::SetLeagueMasterCheckBtn(int position) {
    namespace R = LeagueMasterPopupRules;
    VSmartPtr<VScaleformValue> popup = GetMovieValue(kMasterPopupValue);
    if (!popup) return;
    VSmartPtr<VScaleformValueArg> args = new VScaleformValueArg();
    for (std::uint32_t bit : R::kShownBits) args->Add(HasEditedAuthority(position, bit));
    popup->Invoke("SetLeagueMasterCheckBtn", args.GetPtr());
}

void LeagueInfoDialog_cl::SetLeagueMasterWithdrawal(int value) {
    InvokeMovieValue(kMasterPopupValue, "SetLeagueMasterWithdrawal", {static_cast<double>(value)});
}

// Pass one bit at a time. Setting is skipped as soon as any bit of the mask is present: word 4
// with mask 12 would stay 4 instead of becoming 12. onLeagueMasterCheckToggle therefore calls this
// once per bit.
void LeagueInfoDialog_cl::SetAuthorityBit(std::uint32_t& word, std::uint32_t mask, bool set) {
    if (set && (word & mask) == 0) word |= mask;
    else if (!set && (word & mask) != 0) word &= ~mask;
}

std::int32_t LeagueInfoDialog_cl::GetEditWithdrawal(int positionIndex) const {
    if (positionIndex < 0 || positionIndex >= kPositionSlots) return 0;
    return m_EditWithdrawal[positionIndex];
}

// Returns a reference to the live edit copy, so the text seen through it changes with the next
// load or rename.
const std::wstring& LeagueInfoDialog_cl::GetEditPositionName(int position) const {
    switch (position) {
    case 1: return m_sEditPositionName1;
    case 2: return m_sEditPositionName2;
    case 3: return m_sEditPositionName3;
    default: return LeagueMasterPopupRules::kNoName;
    }
}

// ---- Callbacks ----------------------------------------------------------------------

ScaleformListenerResult_t* LeagueInfoDialog_cl::onClickLeagueWindowMasterBtn(VOnExternalInterfaceCall*) {
    if (!CLeagueManager::GetInstance().HasAuthority(_MyId(), kPopupAuthority)) return nullptr;
    RefreshPublicSetting();
    LoadPositionNames();
    LoadAuthoritySettings();
    RefreshMasterPopupPages();
    // Shown last, after the loads above have replaced whatever an earlier session of the popup
    // left in the edit copies.
    SetLeagueMasterPopupVisible(true);
    return nullptr;
}

ScaleformListenerResult_t* LeagueInfoDialog_cl::onLeagueMasterClose(VOnExternalInterfaceCall*) {
    m_bMasterPopupOpen = false;
    CUISoundManager::PlayButtonSound("Window_Normal", 3);
    return nullptr;
}

ScaleformListenerResult_t* LeagueInfoDialog_cl::onLeagueMasterSelectPublicToggle(VOnExternalInterfaceCall* call) {
    CLeagueManager& manager = CLeagueManager::GetInstance();
    const STLeagueInfo* league = manager.GetMyLeagueInfo();
    const bool open = UIArgBool(call, 0);
    // A toggle that matches the current state ends here, with no sound and no request.
    if (!league || open == manager.IsPublic()) return nullptr;
    CUISoundManager::PlayActSound(open ? "GameSetting_On" : "GameSetting_Off", 4);
    // Opening the popup takes only kPopupAuthority, while this setting is reserved for the master,
    // so a member may get this far and still be refused.
    if (!manager.IsMaster(_MyId())) {
        if (MessageBoxDialog_cl* box = UIManager::GetInstance().GetMessageBox())
            box->ShowMessageBox(kPublicRefusedBox, kPublicRefusedBox, nullptr);
        return nullptr;
    }
    LeagueMasterPopupRules::Socket().send_eSUB_CMD_LEAGUE_OPEN_OR_NOT(league->leagueId, open ? 1 : 0);
    return nullptr;
}

ScaleformListenerResult_t* LeagueInfoDialog_cl::onClickLeagueMasterTitleBtn(VOnExternalInterfaceCall* call) {
    _RenamePositions(UIArgText(call, 0, kPositionNameUnits), UIArgText(call, 1, kPositionNameUnits),
                     UIArgText(call, 2, kPositionNameUnits));
    return nullptr;
}

// Stores the typed names, then sends one request for each that differs from the league's. The
// names are judged separately: if name 3 is new and accepted, name 2 is banned and name 1 is
// unchanged, only name 3 is sent and the notice still appears.
void LeagueInfoDialog_cl::_RenamePositions(const std::wstring& name3, const std::wstring& name2,
                                           const std::wstring& name1) {
    namespace R = LeagueMasterPopupRules;
    const CLeagueManager& manager = CLeagueManager::GetInstance();
    const STLeagueInfo* league = manager.GetMyLeagueInfo();
    if (!league) return;
    m_sEditPositionName3 = name3;
    m_sEditPositionName2 = name2;
    m_sEditPositionName1 = name1;
    if (!manager.HasAuthority(_MyId(), kPopupAuthority)) return;
    bool banned = false;
    bool sent = false;
    for (int position : {3, 2, 1}) {
        std::wstring& edit = position == 3 ? m_sEditPositionName3 : position == 2 ? m_sEditPositionName2
                                                                                  : m_sEditPositionName1;
        // An unchanged name is passed over before the word check, so it can neither raise the
        // notice nor cost a request.
        if (edit == R::CustomName(*league, position)) continue;
        if (_HasBannedWord(edit)) {
            banned = true;
            continue;
        }
        R::Socket().send_eSUB_CMD_LEAGUE_POSITION_NAME_CHANGE(static_cast<std::uint32_t>(position), edit.c_str());
        sent = true;
    }
    if (!banned) return;
    // Puts the stored names back on display only if no request went out; after a partial success
    // the fields keep what was typed.
    if (!sent) SetLeagueMasterPopupTitleName(league->positionName3, league->positionName2, league->positionName1);
    if (MessageBoxDialog_cl* box = UIManager::GetInstance().GetMessageBox()) box->ShowBannedWordNotice();
}

ScaleformListenerResult_t* LeagueInfoDialog_cl::onLeagueMasterPopupPermissionDropdownMenuChange(
    VOnExternalInterfaceCall* call) {
    // Both arguments are needed: the newly chosen row, and the withdrawal value entered for the
    // position being left.
    if (!call || call->m_iArgCount < 2) return nullptr;
    const int row = UIArgInt(call, 0);
    const int value = UIArgInt(call, 1);
    // Must run before m_iEditPosition moves on, or the value would land on the new position. With
    // 7 being edited, 500 entered and a row for position 3 chosen, slot 7 takes 500 and the popup
    // then shows slot 3's own value.
    if (m_iEditPosition >= 0 && m_iEditPosition < kPositionSlots && m_EditWithdrawal[m_iEditPosition] != value)
        m_EditWithdrawal[m_iEditPosition] = value;
    // The row stands for the position the dropdown showed in it.
    if (row >= 0 && row < static_cast<int>(m_DropdownPositions.size())) m_iEditPosition = m_DropdownPositions[row];
    SetLeagueMasterCheckBtn(m_iEditPosition);
    SetLeagueMasterWithdrawal(GetEditWithdrawal(m_iEditPosition));
    return nullptr;
}

ScaleformListenerResult_t* LeagueInfoDialog_cl::onLeagueMasterCheckToggle(VOnExternalInterfaceCall* call) {
    namespace R = LeagueMasterPopupRules;
    const int box = UIArgInt(call, 0);
    const bool on = UIArgBool(call, 1);
    if (box < 0 || box >= static_cast<int>(std::size(R::kBoxBits))) return nullptr;
    if (m_iEditPosition < 0 || m_iEditPosition >= kPositionSlots) return nullptr;
    // Boxes 4 and 5 each drive bits 4 and 8 together: a mask of 1 becomes 13 when either is
    // switched on, and 1 again when either is switched off. The other boxes have a 0 as second
    // entry, which is skipped.
    for (std::uint32_t bit : R::kBoxBits[box])
        if (bit) SetAuthorityBit(m_EditAuthority[m_iEditPosition], bit, on);
    return nullptr;
}

ScaleformListenerResult_t* LeagueInfoDialog_cl::onClickLeagueMasterPermissionBtn(VOnExternalInterfaceCall* call) {
    _ApplyAuthorities(UIArgInt(call, 0));
    return nullptr;
}

void LeagueInfoDialog_cl::_ApplyAuthorities(int withdrawal) {
    const CLeagueManager& manager = CLeagueManager::GetInstance();
    const STLeagueInfo* league = manager.GetMyLeagueInfo();
    if (!league) return;
    // The dropdown callback stores a withdrawal value only when the row changes, so the one for
    // the position still selected has to be taken over here, before the comparison.
    if (m_iEditPosition >= 0 && m_iEditPosition < kPositionSlots && m_EditWithdrawal[m_iEditPosition] != withdrawal)
        m_EditWithdrawal[m_iEditPosition] = withdrawal;
    bool authorityChanged = false;
    bool withdrawalChanged = false;
    std::wstring names;
    for (int i = 0; i < kPositionSlots; ++i) {
        const bool masks = m_EditAuthority[i] != league->authorityBits[i];
        const bool values = m_EditWithdrawal[i] != static_cast<std::int32_t>(league->authorityValues[i]);
        authorityChanged = authorityChanged || masks;
        withdrawalChanged = withdrawalChanged || values;
        if (!masks && !values) continue;
        std::wstring name;
        manager.GetPositionName(i, name);
        // A changed slot without a name still counts as a change and is sent; it is merely left
        // out of the list in the box.
        if (name.empty()) continue;
        if (!names.empty()) names += L", ";
        names += name;
    }
    const std::uint32_t me = _MyId();
    // Each kind of change needs its own right, and lacking one drops the whole request: with masks
    // and values both edited, holding only kPopupAuthority sends nothing.
    if (authorityChanged && !manager.HasAuthority(me, kPopupAuthority)) return;
    if (withdrawalChanged && !manager.HasAuthority(me, kWithdrawalAuthority)) return;
    MessageBoxDialog_cl* box = UIManager::GetInstance().GetMessageBox();
    if (!(authorityChanged || withdrawalChanged) || !box) return;
    // The callback reads the edit copies when the button is pressed, not when the box opens, and
    // sends all slots, changed or not. Button 0 confirms; any other leaves the edits unsent. It
    // captures this, so the dialog must still exist when the box answers.
    box->ShowMessageBox(kAuthorityConfirmBox, kAuthorityConfirmBox,
                        [this](int button) {
                            if (button != 0) return;
                            std::uint32_t values[kPositionSlots] = {};
                            for (int i = 0; i < kPositionSlots; ++i)
                                values[i] = static_cast<std::uint32_t>(m_EditWithdrawal[i]);
                            LeagueMasterPopupRules::Socket().send_eSUB_CMD_LEAGUE_AUTH_CHANGE(m_EditAuthority, values);
                        },
                        names.c_str());
}
