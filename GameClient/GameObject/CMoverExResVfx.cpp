// Effects of the resource effect table attached to a mover. The particle
// system is the engine's; the client keeps the handles it hands out.
#include "GameObject/CMoverEx.h"
#include "GamePlugin/AppearanceJournal.h"

int CMoverEx::AttachResVfx(int effectId, int a, int b, int c) {
    if (!IsParticleVisible()) return -1;
    AppearanceJournal::Add("AttachResVfx %u %d %d %d %d", GetID(), effectId, a, b, c);
    return m_iNextResVfxHandle++;
}
