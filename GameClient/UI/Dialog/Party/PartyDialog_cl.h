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
#include <vector>

#include "UI/Framework/InGameWindow_cl.h"
#include "UI/Framework/RightMenu.h"

struct SPartyInfo;

class PartyDialog_cl : public InGameWindow_cl<PartyDialog_cl, 10> {
public:
    static constexpr const char* kClassName = "PartyDialog_cl";
    static std::span<const UICallbackEntry> CallbackTable();
    static constexpr const char* kRootValue = "onLoadParty";
    static constexpr int kPartyFinderWindow = 46;
    static constexpr int kReadyText = 31047;
    static constexpr int kStatusTexts[3] = {8400, 8402, 8403};  // dead, elsewhere, offline
    static constexpr int kDistrictChannelText = 53302;
    static constexpr int kFirstMazeZone = 20000;

    // ---- window slots
    void Create() override;
    // The fixed texts once per movie load ("SetReadyString", "SetStatusText").
    void OnLoadMovieValue(const char* name) override;
    // Base open, then the voice-ring key text.
    void Open(void* openData) override;
    // The frames do no per-frame work (no reserved toggle either).
    void Update(float seconds) override {}
    // The party-finder button: toggles window 46 outside a maze, in a maze of
    // kind 6, and in kinds 5 and 11 while the sector's event value is set.
    ScaleformListenerResult_t* onClickPartyfindBtn(VOnExternalInterfaceCall* call);
    // The text shown under a member's state: for state 2 the maze's name or
    // the district's name with the channel; empty otherwise.
    static std::wstring LocationText(std::uint32_t id, int state);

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
    // Carries out a frame-menu action (0 information, 1 leader, 2 kick, 3
    // leave, 4 whisper, 5 friend, 6 personal room, 7 call the helper back,
    // 8 release every helper). True except for action 7 without the helper
    // record or the local player; ids above 8 do nothing.
    // Leaving (3) asks first: outside a maze and in mazes of kind 5, 6 and
    // 11 box 556 (button 0 leaves); in a boss sector box 53029 (leaving
    // refused); in any other maze box 512, whose button 0 reserves box 513,
    // whose button 1 leaves (in a maze of kind 0 after emptying the helper
    // companions lent to the party).
    bool OnContextMenuClick(int choice);
    static constexpr int kChoiceLeaveParty = 3;
    static constexpr int kRightMenuType = 2;
    static constexpr int kOwnFrameText = 504;
    // The own frame's menu: the leave entry alone; none without its text.
    void OpenMyRightMenu();
    // Another frame's menu: the two helper entries for a helper of the local
    // player (none for another player's helper), else the member entries.
    void OpenMemberRightMenu(std::uint32_t memberId);
    std::uint32_t GetSelectedMemberId() const { return m_dwSelectedMemberId; }
    // The member entries as the menu would show them for the id.
    static std::vector<RightMenuEntry> MemberEntries(std::uint32_t memberId, bool localLeader);

private:
    std::uint32_t m_dwSelectedMemberId = 0;
    // ===== end of context-menu choices block =====
};

// The party frames of the in-game panel, or null.
PartyDialog_cl* FindPartyDialog();
