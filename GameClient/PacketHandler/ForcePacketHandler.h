#pragma once
// The force invitation's box, the matching ready check's box and their
// answers.
#include <cstdint>

struct STPartyInviteInfo;

// The invitation box; its {0} is the inviter's name.
inline constexpr int kForceInviteBoxId = 60203;
// The ready check of a found force matching.
inline constexpr int kForceMatchingCheckBoxId = 60259;
// The refusal reason sent while a blocking box is open.
inline constexpr std::uint32_t kForceBusyReason = 60283;

// Button 0 accepts, button 1 declines (reason 0); true for those two, false
// (nothing sent) for any other.
bool ForceInviteAnswer(const STPartyInviteInfo& invite, int button);
// The ready check's answers are CommunityAnswers::ForceMatchingCheck's.
