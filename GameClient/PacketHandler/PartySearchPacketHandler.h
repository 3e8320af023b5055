#pragma once
// The party matching's ready check box and the recruit refusals.
#include <cstdint>

// The ready check of a found party matching.
inline constexpr int kPartyMatchingCheckBoxId = 20002;

// Its answers are CommunityAnswers::PartyMatchingCheck's.
// The box of an application refusal reason; 0 for none (reason 3 and
// unknown reasons).
int RecruitRefusalBox(std::uint8_t reason);
