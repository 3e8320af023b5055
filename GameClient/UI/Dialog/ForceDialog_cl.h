#pragma once
// The force window (in-game window 78): one row per force member and its
// buffs, drawn from CForceMgr. Each operation is one call of the movie's
// ActionScript function of the same name on the root "ForceDialog" (none
// while the movie is not bound); the window consumes the manager's change
// bits on RefreshMember and shows the return notice (message 60277) once on
// its update. Its context-menu choice is kept (choice 3 leaves the force) and
// a choice outside 0-9 is refused and logged.
#include <cstdint>
#include <span>

#include "UI/InGameWindow_cl.h"

class ForceDialog_cl : public InGameWindow_cl<ForceDialog_cl, 78> {
public:
    static constexpr const char* kClassName = "ForceDialog_cl";
    static constexpr const char* kValueName = "ForceDialog";
    static constexpr int kReturnNoticeBox = 60277;
    static std::span<const UICallbackEntry> CallbackTable();

    // Shows the return notice while the manager has it pending.
    void Update(float seconds) override;

    // "AddParty"(id, name, level).
    void AddParty(std::uint32_t id);
    // Consumes the member's change bits: for bit 5 the location state is
    // recomputed first; "RefreshMember"(id, bits, state).
    void RefreshMember(std::uint32_t id);
    void ClearParty();
    void AddForceMemberBuff(std::uint32_t id, std::uint32_t buffId);
    void RemoveForceMemberBuff(std::uint32_t id, std::uint32_t buffId);
    void ClearMemberBuff(std::uint32_t id, int type);
    void SetAddEff(std::uint32_t id, std::uint32_t buffId, int type);
    void SetBuffCount(std::uint32_t id, std::uint32_t buffId, std::uint32_t overlap, int type);
    void SetBuffDotCount(std::uint32_t id, std::uint32_t buffId, std::uint8_t count, int type);
    void ShowMemberVoiceRing(std::uint32_t id, std::uint32_t voiceRingId);

    static constexpr int kChoiceLeaveForce = 3;
    // False (logged "ForceDialog_cl::OnContextMenuClick invalid value(%d)")
    // for a choice outside 0-9.
    bool OnContextMenuClick(int choice);
    // The last choice taken, -1 before the first.
    int GetLastContextMenuChoice() const { return m_iLastChoice; }
    int GetContextMenuChoiceCount() const { return m_iChoices; }

private:
    int m_iLastChoice = -1;
    int m_iChoices = 0;
};
