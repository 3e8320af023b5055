#pragma once
// The party matching's ready check box and the recruit refusals.
#include <cstdint>

// The ready check of a found party matching.
inline constexpr int kPartyMatchingCheckBoxId = 20002;

// Button 0 answers ready (1), button 1 not ready (0); any other answer
// reserves box 20003 and closes the matching window (false).
bool PartyMatchingCheckAnswer(int button);
// The box of an application refusal reason; 0 for none (reason 3 and
// unknown reasons).
int RecruitRefusalBox(std::uint8_t reason);
