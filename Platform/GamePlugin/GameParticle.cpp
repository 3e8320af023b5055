#include "GamePlugin/GameParticle.h"

#include "GamePlugin/AppearanceJournal.h"
#include "GamePlugin/CMover.h"
#include "GamePlugin/ParticleData/CharacterParticleDataManager.h"

V_IMPLEMENT_DYNCREATE(GameParticle_cl, VisBaseEntity_cl, &GetEngineModule())
V_IMPLEMENT_DYNCREATE(GameParticleEffect_cl, GameParticle_cl, &GetEngineModule())

// Particle handles come from the same counter as the handles of attached
// meshes, so that one handle never names both.
GameParticle_cl::GameParticle_cl() : m_iHandle(CharacterParticleDataManager::GetUniqueHandle()) {}

void GameParticle_cl::LoadEffect(const char* file) {
    m_strEffectFile = file ? file : "";
    AppearanceJournal::Add("Particle %d load %s", m_iHandle, m_strEffectFile.c_str());
}

void GameParticle_cl::AttachToBone(CMover* mover, const char* bone, const hkvVec3& offset, const hkvMat3& rotation) {
    (void)rotation;
    m_iAttachKind = 1;
    m_strBone = bone ? bone : "";
    m_vOffset = offset;
    if (mover) SetPosition(mover->GetPosition() + offset);
    AppearanceJournal::Add("Particle %d bone %u %s (%g,%g,%g)", m_iHandle, mover ? mover->GetID() : 0u,
                           m_strBone.c_str(), offset.x, offset.y, offset.z);
}

void GameParticle_cl::AttachToEntity(VisBaseEntity_cl* entity, const hkvVec3& offset) {
    m_iAttachKind = 2;
    m_strBone.clear();
    m_vOffset = offset;
    if (entity) SetPosition(entity->GetPosition() + offset);
    const CMover* mover = dynamic_cast<const CMover*>(entity);
    AppearanceJournal::Add("Particle %d entity %u (%g,%g,%g)", m_iHandle, mover ? mover->GetID() : 0u, offset.x,
                           offset.y, offset.z);
}

void GameParticle_cl::SetUpdateRot(bool on) { m_bUpdateRot = on; }

void GameParticle_cl::SetParticleScale(float scale) { m_fScale = scale; }

void GameParticle_cl::SetEnableOnlyTranslateBonePos(bool on) {
    m_bOnlyTranslate = on;
    AppearanceJournal::Add("Particle %d translate only %d", m_iHandle, on ? 1 : 0);
}
