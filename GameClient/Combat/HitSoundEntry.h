#pragma once
// The hit-sound entry of a damage frame: the action-buffer entry (kind 21)
// queued once per frame time on the mover that plays the hit sound.
#include <cstdint>

#include "GamePlugin/ActionBuffer.h"

// Its payload: the judgment's number (trigger value 64), a combo value and
// the critical byte; it runs after `delay` seconds.
tagACTION_BUFFER MakeHitSoundEntry(float delay, std::uint32_t judgmentNumber, std::uint32_t combo, bool critical);
