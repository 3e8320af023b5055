// Effects of the resource effect table attached to a mover: the attach call
// of other blocks, journalled, made by the mover's one resource-effect
// operation.
#include "GameObject/Mover/CMoverEx.h"
#include "GamePlugin/AppearanceJournal.h"

int CMoverEx::AttachResVfx(int effectId, int a, int b, int c) {
    if (!IsParticleVisible()) return -1;
    AppearanceJournal::Add("AttachResVfx %u %d %d %d %d", GetID(), effectId, a, b, c);
    return CreateResVFX(effectId, a, b != 0, static_cast<std::uint32_t>(c));
}
