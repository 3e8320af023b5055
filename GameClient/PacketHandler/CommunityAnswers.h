#pragma once
// The answers of the boxes the community and content handlers open, one
// named factory each. An answer takes the pressed button's index (0 the
// first button, 1 the second, higher for a third button or an answer the box
// gives itself) and returns a flag the box does not use. Answers hold ids
// and copies, never pointers: a window or player gone by the time of the
// answer makes the answer do nothing.
#include <cstdint>
#include <functional>
#include <string>

using CommunityAnswer = std::function<bool(int button)>;
// The answer of a screen fade, run once when the fade's timer ends.
using CommunityFadeAnswer = std::function<void()>;

struct STFriendlyMatchInfo;

// What a furniture fade holds of the server's use message (38, 34): the
// player, the furniture's item serial and the seat and variant bytes.
struct FurnitureUseAnswerRecord {
    std::uint32_t playerId = 0;
    std::int64_t serial = 0;
    std::uint8_t seat = 0;
    std::uint8_t variant = 0;
};
// ... and of the release message (38, 35): the player, the serial, where the
// player stands up and its facing.
struct FurnitureReleaseAnswerRecord {
    std::uint32_t playerId = 0;
    std::int64_t serial = 0;
    float position[3] = {};
    float yaw = 0.0f;
};

// The boxes these answers keep for later or look at.
inline constexpr int kPartyMatchingKeptBox = 20003;
inline constexpr int kForceMatchingKeptBox = 60260;
inline constexpr int kLeagueManagerWindow = 37;
inline constexpr int kPartyAutoSearchWindow = 47;
inline constexpr int kForceAutoMatchingWindow = 79;
inline constexpr std::uint32_t kGoBackLobbyInputLock = 8;
inline constexpr std::uint32_t kChannelChangedText = 861;
inline constexpr int kFriendlyDuelBox = 3122;

namespace CommunityAnswers {

// The informational boxes' answer: nothing, true.
CommunityAnswer DoNothing();

// The message box's callback form of an answer (the flag is dropped).
std::function<void(int)> ForBox(CommunityAnswer answer);

// Box 21005 (league created) and box 21010 (league deleted): button 0
// closes the open league window (37).
CommunityAnswer LeagueWindowClose();

// The result box of the league-name check: button 0, with the league
// window (37) there, marks the name approved when it is free; a taken name
// is not approved and the typed name is cleared.
CommunityAnswer LeagueNameCheck(bool nameTaken);

// Box 2124 (a friend invitation): false without a local player or without
// the inviter's id (0: not in the friend list); button 0 accepts, any other
// button refuses (own id, inviter's id and name).
CommunityAnswer FriendInvitation(std::uint32_t inviterId, std::wstring inviterName);

// The UI pop-up 49004 of the return to the lobby: any button releases the
// local player's input lock 8.
CommunityAnswer GoBackLobby();

// Timed box 20002 (the matched party): button 0 takes it, button 1
// declines; any other answer keeps box 20003 for later and closes the open
// party auto-search window (47).
CommunityAnswer PartyMatchingCheck();

// Timed box 60259 (the matched force): the same with box 60260 and the
// force auto-matching window (79).
CommunityAnswer ForceMatchingCheck();

// Timed box 60203 (a force invitation): button 0 accepts, button 1 refuses
// with 0; higher indexes nothing.
CommunityAnswer ForceInvitation(std::uint32_t inviterId, std::wstring inviterName);

// The force's spawn-box readiness of a (17, 75) request. The master's box
// 60285: button 0 answers not ready. A member's confirmation 60286:
// button 0 answers ready with a weapon in slot 0 (the social item's look
// left first), else shows line 55016 and answers not ready; button 1 (and
// any answer without a local player) answers not ready; higher nothing.
CommunityAnswer ForceSpawnBoxMaster(std::uint32_t value);
CommunityAnswer ForceSpawnBoxMember(std::uint32_t value);

// The channel-change fade: with the in-game panel current, text 861 with
// the channel number goes to the chat as a system line and becomes the
// panel's notice.
CommunityFadeAnswer ChannelChangeFade(int channel);

// The furniture fades of the local player: the player found again by its id
// sits down (its furniture request then ends) or stands up in the room's
// placement layer; a player gone by then changes nothing.
CommunityFadeAnswer FurnitureUseFade(FurnitureUseAnswerRecord record);
CommunityFadeAnswer FurnitureReleaseFade(FurnitureReleaseAnswerRecord record);

// Box 3122 (a friendly duel): the invitation record as the server sent it
// and the own id taken with it (the held copy's seventh 32-bit value).
// Button 0 accepts with the record; button 1 drops the pending pair and
// refuses with the own id and the inviter's (the record's first id); higher
// indexes nothing.
CommunityAnswer FriendlyDuelInvitation(const STFriendlyMatchInfo& invitation, std::uint32_t ownId);

}  // namespace CommunityAnswers
