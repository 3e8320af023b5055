#pragma once
// Writers of action, akashic trigger and jump files in the chunk layout their
// loaders read (VActionResourceLump.h): used by the file compiler in tools/,
// the tests and the fuzz seeds.
#include <span>
#include <string>
#include <vector>

#include "Engine/VAnimationEntity.h"

class ActionTrigger;
struct JumpCurve;

// An action file: chunk V (version) holding C (action count), L (values) and
// A (the actions with their trigger chunks, and K / U when the action has
// keys / curves; scalar curves only from version 241).
std::string WriteActionFile(int version, std::span<const float> values, std::span<const VAnimationInfo> actions);

struct AkashicFileEntry {
    std::string name;
    std::vector<ActionTrigger*> triggers;  // not owned
};
// An akashic trigger file: chunk V holding C (entry count) and E (entries).
std::string WriteAkashicFile(int version, std::span<const AkashicFileEntry> entries);

// A jump file: chunk V (version) holding chunk R (name, count, points).
std::string WriteJumpFile(int version, const JumpCurve& curve);
