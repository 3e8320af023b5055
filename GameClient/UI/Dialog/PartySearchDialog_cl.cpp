/*
 * Shows the party search manager's data on the board's movie. The list methods read the manager
 * afresh and send one call per row, so the manager has to be up to date before they run. The
 * selected tab decides both which recruits are listed and what the recruit button says. The
 * recruit button and the remaining time read the same manager value but are refreshed by separate
 * methods.
 */
#include "UI/Dialog/PartySearchDialog_cl.h"

#include <string>

#include "Manager/CPartySearchManager.h"
#include "Network/Records/RankingRecords.h"
#include "System/CStringUtil.h"
#include "UI/UIRegistry.h"
#include "UI/UIText.h"

QM_REGISTER_INGAME_UI(PartySearchDialog_cl);

namespace {
enum : std::uint32_t {
    kRecruitPartyText = 31183,
    kRecruitForceText = 31184,
    kRecruitRemainTimeText = 31152,
};

// Pads to at least two digits: 5 becomes "05", 75 stays "75" and 120 keeps all three.
std::wstring RecruitTimeDigits(int value) {
    std::wstring text = CStringUtil::GetInstance()->IntToWString(value);
    if (value < 10) text.insert(text.begin(), L'0');
    return text;
}
}  // namespace

std::span<const UICallbackEntry> PartySearchDialog_cl::CallbackTable() {
    static constexpr UICallbackEntry kTable[] = {
        UILoadCallback("onLoadPartysearch", kValueName),
    };
    return kTable;
}

void PartySearchDialog_cl::Open(void* openData) {
    InGameWindow_cl::Open(openData);
    // -1 stands for a button that cannot be used; it holds until RefreshMyRecruitState runs for
    // the current tab.
    m_nRecruitBtnState = -1;
}

void PartySearchDialog_cl::Close() {
    InGameWindow_cl::Close();
    m_nRecruitBtnState = -1;
}

void PartySearchDialog_cl::RefreshMyRecruitState() {
    // No recruit of the player's own is on the board.
    m_nRecruitBtnState = 0;
    // A tab other than 0 or 1, such as the initial -1, leaves the text empty and the button off.
    std::wstring text;
    bool enabled = false;
    if (m_nTab == 0) {
        text = GetUITextW(kRecruitPartyText);
        enabled = true;
    } else if (m_nTab == 1) {
        text = GetUITextW(kRecruitForceText);
        enabled = true;
    }
    // A recruit still counting down keeps the button off.
    if (m_nRecruitBtnState == 0 && CPartySearchManager::GetInstance().GetRecruitValue(0) > 0) enabled = false;
    // The state ends as 0 with the button on or -1 with it off. The end of a countdown does not
    // switch it back by itself; this method has to be called again.
    if (!enabled) m_nRecruitBtnState = -1;
    InvokeRoot("SetRecruitBtnText", {text.c_str()});
    InvokeRoot("SetRecruitBtnEnabled", {enabled});
}

void PartySearchDialog_cl::UpdateRecruitRemainTime() {
    const std::uint32_t left = CPartySearchManager::GetInstance().GetRecruitValue(0);
    if (left > 0) {
        // The value is split as seconds: 125 gives "02" and "05". Hours are not split off, so 4500
        // gives "75" and "00".
        const std::wstring minutes = RecruitTimeDigits(static_cast<int>(left / 60));
        const std::wstring seconds = RecruitTimeDigits(static_cast<int>(left % 60));
        const std::wstring text = FormatUITextW(kRecruitRemainTimeText, {minutes.c_str(), seconds.c_str()});
        InvokeRoot("SetLimitTime", {text.c_str()});
        InvokeRoot("SetVisibleLimitTime", {true});
        return;
    }
    // At zero the text is emptied as well as hidden, so no old time is left behind.
    InvokeRoot("SetLimitTime", {L""});
    InvokeRoot("SetVisibleLimitTime", {false});
}

void PartySearchDialog_cl::SetRecruitList() {
    InvokeRoot("ClearRecruitList");
    // Every tab but 1 lists the party kind, also before a tab has been chosen.
    const int kind = m_nTab == 1 ? CPartySearchManager::kRecruitKindForce : CPartySearchManager::kRecruitKindParty;
    for (const auto& [id, entry] : CPartySearchManager::GetInstance().GetRecruits(kind)) AddRecruitList(id);
}

void PartySearchDialog_cl::AddRecruitList(std::uint32_t recruitId) {
    // The row is built from the manager's entry, so a recruit has to be stored there before it is
    // added here; an unknown id adds nothing.
    const PartyRecruitEntry* entry = CPartySearchManager::GetInstance().FindRecruit(recruitId);
    if (!entry) return;
    InvokeRoot("AddRecruitList", {static_cast<double>(recruitId), entry->info.title.c_str(),
                                  entry->info.leaderName.c_str(), entry->info.memberCount,
                                  static_cast<double>(entry->remainMinutes)});
}

void PartySearchDialog_cl::DeleteRecruitList(std::uint32_t recruitId) {
    // Removes only the movie's row; the manager's entry is not changed.
    InvokeRoot("DeleteRecruitList", {static_cast<double>(recruitId)});
}

void PartySearchDialog_cl::SetMyApplyList() {
    const std::vector<std::uint32_t>& applies = CPartySearchManager::GetInstance().GetMyApplyList();
    // The count goes first, then one call per id; an empty list still sends 0.
    InvokeRoot("SetMyApplyList", {static_cast<double>(applies.size())});
    for (std::uint32_t id : applies) InvokeRoot("SetMyApply", {static_cast<double>(id)});
}

void PartySearchDialog_cl::SetPartyPopupClose() { InvokeRoot("SetPartyPopupClose"); }

void PartySearchDialog_cl::ShowRecruitMembers(const std::vector<STPartyMemberInfo>& members,
                                              std::uint32_t recruitId) {
    // Recruit id and member count precede the rows, so an empty list still reaches the movie as a
    // count of 0.
    InvokeRoot("ShowRecruitMembers", {static_cast<double>(recruitId), static_cast<double>(members.size())});
    for (const STPartyMemberInfo& m : members)
        InvokeRoot("AddRecruitMember", {static_cast<double>(m.characterId), m.name.c_str(), m.byLevel, m.byClass});
}
