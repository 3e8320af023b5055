#pragma once
// The party frames (in-game window 10): one frame per other member of the
// party, with name, level, hit points, leader and ready marks, state, buffs,
// voice ring, portrait and ranking tier, and the party-finder button. The
// window keeps no party data: CParty calls its setters, and each setter is
// one or two calls of the movie's ActionScript functions on the window's
// root "onLoadParty" (none while the movie is not bound).
#include <cstdint>
#include <span>
#include <string>

#include "UI/InGameWindow_cl.h"

struct SPartyInfo;

class PartyDialog_cl : public InGameWindow_cl<PartyDialog_cl, 10> {
public:
    static constexpr const char* kClassName = "PartyDialog_cl";
    static std::span<const UICallbackEntry> CallbackTable();

    // "AddParty"(kind, id, level, name, HP shown, maximum HP, photo frame,
    // ranking tier, portrait path 1, portrait path 2).
    void AddParty(const SPartyInfo& member);
    void AllClearParty();
    // "SetPartyState"(id, HP, maximum HP), then "SetPartyName"(id, level, name).
    void SetPartyMemberInfo(const SPartyInfo& member);
    void SetPartyState(std::uint32_t id, int hp, std::uint32_t maxHp);
    // "SetPartyListState"(id, state, location text).
    void SetPartyListState(std::uint32_t id, int state);
    void SetPartyLeader(std::uint32_t id);
    void SetPartyLeaderClear();
    // Whether the local player leads (no movie call).
    void SetLeaderFlag(bool leader) { m_bLocalLeader = leader; }
    bool IsLocalLeader() const { return m_bLocalLeader; }
    void SetReady(std::uint32_t id, bool ready);
    void ResetReady();
    void AddBuff(std::uint32_t id, std::uint32_t buffId, const std::wstring& iconPath, std::uint32_t count, int type);
    void SetAddEff(std::uint32_t id, std::uint32_t buffId, int type);
    void SetBuffCount(std::uint32_t id, std::uint32_t buffId, std::uint32_t count, int type);
    void SetBuffDotCount(std::uint32_t id, std::uint32_t buffId, std::uint8_t count, int type);
    void RemoveBuff(std::uint32_t id, std::uint32_t buffId);
    void ClearBuff(std::uint32_t id, int type);
    // "SetPartyVoiceRing"(id) when the voice ring has a table row.
    void SetPartyVoiceRing(std::uint32_t id, std::uint32_t voiceRingId);
    // "SetPartyPhoto"(id, portrait path 1, portrait path 2, photo frame).
    void SetPartyPhoto(std::uint32_t id, std::uint8_t character, std::uint8_t variant, std::uint32_t photoItemId);
    void SetPartyRankingTier(std::uint32_t id, std::uint32_t rankingPoints);
    void SetPartyfindButton(bool shown, int count);

    // The photo frame of a member: the photo manager's for a player, the
    // character byte minus 99 for a helper.
    static int PhotoFrameOf(std::uint32_t kind, std::uint8_t character, std::uint8_t variant,
                            std::uint32_t photoItemId);

private:
    bool m_bLocalLeader = false;

    // ===== context-menu choices block =====
public:
    // Carries out a context-menu choice; true when the choice was taken.
    // Choice 3 leaves the party after a confirmation: outside a maze and in
    // mazes of kind 5, 6 and 11 box 556 (button 0 leaves); in a boss sector
    // box 53029 (leaving refused); in any other maze box 512, whose button 0
    // reserves box 513, whose button 1 leaves (in a maze of kind 0 after
    // emptying the helper companions lent to the party). The other choices
    // are taken and do nothing yet.
    bool OnContextMenuClick(int choice);
    static constexpr int kChoiceLeaveParty = 3;
    // ===== end of context-menu choices block =====
};

// The party frames of the in-game panel, or null.
PartyDialog_cl* FindPartyDialog();
