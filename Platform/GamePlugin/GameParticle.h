#pragma once
// A particle effect of the game plug-in placed as an entity: it loads an
// effect description file and either follows a mover (on a bone or on the
// mover itself) or stays where it was put. Handles are unique per run
// (shared with attached meshes) and never 0 or -1. Each call is written to
// the appearance journal as "Particle <handle> ..." so that what a player
// would see can be checked.
#include <string>

#include "Engine/VisBaseEntity.h"

class CMover;

class GameParticle_cl : public VisBaseEntity_cl {
    V_DECLARE_DYNCREATE(GameParticle_cl)

public:
    GameParticle_cl();
    // The effect description file ("<name>.xml").
    void LoadEffect(const char* file);
    const std::string& GetEffectFile() const { return m_strEffectFile; }
    // Follows the mover's bone at the offset (turned by the rotation).
    void AttachToBone(CMover* mover, const char* bone, const hkvVec3& offset, const hkvMat3& rotation);
    // Follows the entity at the offset.
    void AttachToEntity(VisBaseEntity_cl* entity, const hkvVec3& offset);
    void SetUpdateRot(bool on);
    bool GetUpdateRot() const { return m_bUpdateRot; }
    void SetParticleScale(float scale);
    // Follows only the bone's position, not its turns.
    void SetEnableOnlyTranslateBonePos(bool on);
    bool IsOnlyTranslateBonePos() const { return m_bOnlyTranslate; }
    float GetParticleScale() const { return m_fScale; }
    int GetParticleHandle() const { return m_iHandle; }
    // What it follows: 0 nothing (placed), 1 a bone, 2 an entity.
    int GetAttachKind() const { return m_iAttachKind; }
    const std::string& GetAttachBone() const { return m_strBone; }
    const hkvVec3& GetAttachOffset() const { return m_vOffset; }

private:
    std::string m_strEffectFile;
    std::string m_strBone;
    hkvVec3 m_vOffset;
    int m_iHandle;
    int m_iAttachKind = 0;
    float m_fScale = 1.0f;
    bool m_bUpdateRot = false;
    bool m_bOnlyTranslate = false;
};

// The entity class the client creates by name for its link effects.
class GameParticleEffect_cl : public GameParticle_cl {
    V_DECLARE_DYNCREATE(GameParticleEffect_cl)
};
