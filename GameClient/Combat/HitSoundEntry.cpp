/*
 * Builds a hit-sound action entry by resetting it, writing the payload in fixed order and
 * rewinding the cursor, so reading starts at the judgment number.
 */
#include "Combat/HitSoundEntry.h"

#include "GameObject/Mover/CMoverEx.h"

tagACTION_BUFFER MakeHitSoundEntry(float delay, std::uint32_t judgmentNumber, std::uint32_t combo, bool critical) {
    tagACTION_BUFFER entry;
    entry.Reset();
    entry.byKind = CMoverEx::ACT_HIT_SOUND;
    entry.fDelay = delay;
    entry.WriteDWord(judgmentNumber);
    entry.WriteDWord(combo);
    entry.WriteByte(critical ? 1 : 0);
    entry.wCursor = 0;
    return entry;
}
