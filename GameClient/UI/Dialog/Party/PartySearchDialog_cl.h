#pragma once
// The party recruit board (in-game window 45) on the root "PartySearchDialog":
// the party (tab 0) and force (tab 1) recruits of the party search manager
// with their district and portal filters, a recruit's members with the apply
// button, the player's applications, and the own recruit: the recruit button
// (post through the form, or delete), the form's checks and the remaining
// time. One board request waits for its answer at a time (`m_bRequestReady`),
// reopened by the answers and the server's error replies.
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "UI/Framework/InGameWindow_cl.h"

struct STPartyMemberInfo;
struct STPartyRecruitInfo;
struct PartyRecruitEntry;

class PartySearchDialog_cl : public InGameWindow_cl<PartySearchDialog_cl, 45> {
public:
    static constexpr const char* kClassName = "PartySearchDialog_cl";
    static constexpr const char* kValueName = "PartySearchDialog";
    static constexpr int kMaxLevel = 76;
    static constexpr int kForceMinLevel = 55;
    static constexpr std::size_t kTitleUnits = 20;
    static std::span<const UICallbackEntry> CallbackTable();

    void Open(void* openData) override;
    void Close() override;
    void ProcessToggleReservation() override;
    bool OnEnterKey() override;

    // The gate of the board's requests.
    void SetRequestReady(bool ready) { m_bRequestReady = ready; }
    bool IsRequestReady() const { return m_bRequestReady; }
    bool AreTextsReady() const { return m_bTextsReady; }
    void SetTab(int tab) { m_nTab = tab; }
    int GetTab() const { return m_nTab; }
    int GetRecruitBtnState() const { return m_nRecruitBtnState; }
    int GetApplyBtnState() const { return m_nApplyBtnState; }
    std::uint32_t GetSelectedRecruit() const { return m_nSelectedRecruitId; }

    // ---- browsing
    void SetRecruitList();
    void AddRecruitList(std::uint32_t recruitId);
    void DeleteRecruitList(std::uint32_t recruitId);
    void SetDistrictList(int tab);
    void SetPortalList(int districtId);
    void SetRecruitMemberList(const std::vector<STPartyMemberInfo>& members, std::uint32_t leaderId);
    static std::wstring GetMemberLocationText(std::uint32_t zoneId, std::uint8_t online);
    void SetMyApplyList();
    // post: false, apply: true.
    bool CheckPartyRecruitCondition(bool apply);
    bool CheckForceRecruitCondition(bool apply);

    // ---- the own recruit
    void RefreshMyRecruitState();
    void UpdateRecruitRemainTime();
    void SetPartyPopupClose();
    void SetPopupDistrictList(int tab, int worldId);
    void SetPopupPortalList(int districtId, bool chosen);
    // The recruit the form sends (title cut to 20 units).
    STPartyRecruitInfo MakeRecruit(const std::wstring& title, std::uint32_t portalId, int minLevel,
                                   int maxLevel) const;
    // Whether the world is a maze of kind 5 or 11.
    static bool IsSpecialPlace();

private:
    ScaleformListenerResult_t* onChangeTab(VOnExternalInterfaceCall* call);
    ScaleformListenerResult_t* onClickPartySearchDistrictFilter(VOnExternalInterfaceCall* call);
    ScaleformListenerResult_t* onClickPartySearchRecruit(VOnExternalInterfaceCall* call);
    ScaleformListenerResult_t* onClickPartySearchRecruitConfirm(VOnExternalInterfaceCall* call);
    ScaleformListenerResult_t* onClickPartySearchRefresh(VOnExternalInterfaceCall* call);
    ScaleformListenerResult_t* onClickPartySearchList(VOnExternalInterfaceCall* call);
    ScaleformListenerResult_t* onClickMyApplyList(VOnExternalInterfaceCall* call);
    ScaleformListenerResult_t* onClickPartySearchMemberInfo(VOnExternalInterfaceCall* call);
    ScaleformListenerResult_t* onClickApplyPartySearch(VOnExternalInterfaceCall* call);
    ScaleformListenerResult_t* onChangePartySearchRecruitDistrict(VOnExternalInterfaceCall* call);
    void ResetFields();
    void RequestLists();
    bool RecruitObject(const PartyRecruitEntry& entry, bool forceMap, Scaleform::GFx::Value& out) const;

    bool m_bTextsReady = false;
    int m_nTab = -1;
    bool m_bRequestReady = true;
    int m_nRecruitBtnState = -1;
    int m_nApplyBtnState = -1;
    std::uint32_t m_nSelectedRecruitId = 0;
};
