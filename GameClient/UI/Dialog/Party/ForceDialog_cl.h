#pragma once
// The force window (in-game window 78): one row per other force member with
// portrait, level, name, HP, state or location, ranking tier, ready and
// leader marks and buff icons, all drawn from CForceMgr on the root
// "ForceDialog" (no call while the movie is not bound). The window keeps no
// member data: the manager marks change bits and the window pushes the
// changed fields of the dirty members every half second while it is open,
// HP changes batched into one array. A right-click on a row opens the member
// menu on the panel's "IconManager" (menu type 7), on the own entry the
// one-entry leave menu; the choices send the info, leader, kick, leave,
// friend and room requests behind their confirmation boxes.
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "UI/Framework/InGameWindow_cl.h"
#include "UI/Framework/RightMenu.h"

class ForceDialog_cl : public InGameWindow_cl<ForceDialog_cl, 78> {
public:
    static constexpr const char* kClassName = "ForceDialog_cl";
    static constexpr const char* kValueName = "ForceDialog";
    static constexpr int kRightMenuType = 7;
    static constexpr int kChoiceLeaveForce = 3;
    // The leave confirmation (also the prompt after a force maze).
    static constexpr int kReturnNoticeBox = 60277;
    static constexpr float kTickSeconds = 0.5f;
    static std::span<const UICallbackEntry> CallbackTable();

    // The half-second tick while open and in a force.
    void Update(float seconds) override;
    // The first opening sends the status and key texts.
    void Open(void* openData) override;

    // "AddParty" for a member other than the local player.
    void AddParty(std::uint32_t id);
    // Applies the member's change bits now.
    void RefreshMember(std::uint32_t id);
    // "AllClearParty" and the HUD's leader mark off.
    void ClearAll();
    // The full rebuild from the manager's member list.
    void RefreshPartyList();
    // The manager's list and master bits.
    void RefreshLeader();
    void SetStatusTexts();
    void SetReady(std::uint32_t id, bool ready);
    void SetForcePhoto(std::uint32_t id);
    void SetForceRankingTier(std::uint32_t id, int tier);
    // One "UpdateForceMemberHp" array of the queued members.
    void UpdateForceMemberHp();
    void AddForceMemberBuff(std::uint32_t id, std::uint32_t buffId);
    void RemoveForceMemberBuff(std::uint32_t id, std::uint32_t buffId);
    void ClearMemberBuff(std::uint32_t id, int type);
    void SetAddEff(std::uint32_t id, std::uint32_t buffId, int type);
    void SetBuffCount(std::uint32_t id, std::uint32_t buffId, std::uint32_t overlap, int type);
    void SetBuffDotCount(std::uint32_t id, std::uint32_t buffId, std::uint8_t count, int type);
    // "SetForceVoiceRing"(id) when the voice ring has a row.
    void SetForceVoiceRing(std::uint32_t id, std::uint32_t voiceRingId);

    // The member's location text for a state: only "elsewhere" has one.
    static std::wstring LocationText(std::uint64_t locationCode, int state);

    // Menus on the panel's "IconManager".
    void OpenRightMenu(std::uint32_t id);
    void OpenMemberMenu(std::uint32_t id);
    void OpenMyMenu();
    // The member menu's entries as sent (the room entry only with feature
    // switch 1).
    static std::vector<RightMenuEntry> MemberMenuEntries(std::uint32_t id);
    // False only when the selected member is no longer in the force and the
    // code is not the leave.
    bool OnContextMenuClick(int code);
    std::uint32_t GetSelectedMemberId() const { return m_dwSelectedMemberId; }
    const std::vector<std::uint32_t>& GetHpQueue() const { return m_HpQueue; }
    float GetRefreshTimer() const { return m_fRefreshTimer; }

private:
    ScaleformListenerResult_t* onClickRightForceMenu(VOnExternalInterfaceCall* call);
    void LeaveFlow();
    void SetLeaderMark();

    std::uint32_t m_dwSelectedMemberId = 0;
    float m_fRefreshTimer = 0.0f;
    std::vector<std::uint32_t> m_HpQueue;
    // Queues a member's HP for the tick's batch: once per member, members
    // only.
    void _QueueHp(std::uint32_t id);
};
