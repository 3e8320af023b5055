#pragma once
// The party recruit board (in-game window 45). What is built so far: the
// recruit button's state for the shown tab ("SetRecruitBtnText",
// "SetRecruitBtnEnabled") and the own recruit's remaining time
// ("SetLimitTime", "SetVisibleLimitTime"), both on the bound value
// "PartySearchDialog". The own recruit's remaining seconds are the party
// search manager's first recruit value. The recruit list, the applications
// and a recruit's members are drawn from the party search manager.
#include <cstdint>
#include <span>
#include <vector>

#include "UI/InGameWindow_cl.h"

struct STPartyMemberInfo;

class PartySearchDialog_cl : public InGameWindow_cl<PartySearchDialog_cl, 45> {
public:
    static constexpr const char* kClassName = "PartySearchDialog_cl";
    static constexpr const char* kValueName = "PartySearchDialog";
    static std::span<const UICallbackEntry> CallbackTable();

    void Open(void* openData) override;
    void Close() override;

    // Set again when a character information request was answered.
    void SetInfoRequestAllowed(bool allowed) { m_bInfoRequestAllowed = allowed; }
    bool IsInfoRequestAllowed() const { return m_bInfoRequestAllowed; }
    // -1 none yet, 0 party recruits, 1 force recruits.
    void SetTab(int tab) { m_nTab = tab; }
    int GetTab() const { return m_nTab; }
    // -1 the button does nothing, 0 a recruit can be posted, 1 the own
    // recruit is shown.
    int GetRecruitBtnState() const { return m_nRecruitBtnState; }

    void RefreshMyRecruitState();
    void UpdateRecruitRemainTime();

    // The board redraws on its next update.
    void SetRefreshNeeded(bool on) { m_bRefreshNeeded = on; }
    bool IsRefreshNeeded() const { return m_bRefreshNeeded; }
    // The recruit the player picked on the board (0: none).
    void SetSelectedRecruit(std::uint32_t recruitId) { m_dwSelectedRecruit = recruitId; }
    std::uint32_t GetSelectedRecruit() const { return m_dwSelectedRecruit; }
    // The list of the shown tab from the manager: "ClearRecruitList", then
    // "AddRecruitList"(recruit id, title, leader, members, minutes) per notice.
    void SetRecruitList();
    void AddRecruitList(std::uint32_t recruitId);
    void DeleteRecruitList(std::uint32_t recruitId);
    // "SetMyApplyList"(count), then "SetMyApply"(recruit id) per application.
    void SetMyApplyList();
    void SetPartyPopupClose();
    // "ShowRecruitMembers"(recruit id, count), then "AddRecruitMember"(id,
    // name, level, class) per member.
    void ShowRecruitMembers(const std::vector<STPartyMemberInfo>& members, std::uint32_t recruitId);

private:
    bool m_bInfoRequestAllowed = true;
    int m_nTab = -1;
    int m_nRecruitBtnState = -1;
    bool m_bRefreshNeeded = false;
    std::uint32_t m_dwSelectedRecruit = 0;
};
