#pragma once
// The plug-in's record of a condition particle effect: two texts (the effect
// and its bone), a list of four condition names, a further text, two float
// triples, a byte, a float and a byte, as the create-effect trigger gives
// them.
#include <cstdint>
#include <string>

struct VSequenceConditionParticle_t {
    std::string effectName;
    std::string boneName;
    std::string conditionNames[4];
    std::string extraName;
    float firstValues[3] = {};
    float secondValues[3] = {};
    std::uint8_t firstByte = 0;
    float lastValue = 0.0f;
    std::uint8_t lastByte = 0;
};
