#pragma once
// The party invitation's box and its answer.
#include <cstdint>

struct STPartyInviteInfo;

// The invitation box; its {0} is the inviter's name.
inline constexpr int kPartyInviteBoxId = 511;
// The refusal reason sent while a blocking box is open.
inline constexpr std::uint32_t kPartyBusyReason = 53028;

// The answer of the invitation box: button 0 accepts, button 1 declines
// (reason 0); true for those two, false (nothing sent) for any other.
bool PartyInviteAnswer(const STPartyInviteInfo& invite, int button);
