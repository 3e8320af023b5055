#pragma once
// Short-lived skill entities of the game plug-in that the server names by a
// session ID: projectiles ("Bullet", "Missile", "GuidedMissile",
// "CurveMissile", "GroundMissile") and chain lightnings ("ChainLightning").
// Each knows the mover that cast it (a counted reference that reads as null
// once the caster left the engine). When one ends, it tells its caster
// (message 10 for a projectile, 18 for a chain, with itself as the first
// parameter) and removes itself from the engine.
#include <cstdint>

#include "Engine/VisBaseEntity.h"

class CMover;

enum : int { VIS_MSG_PROJECTILE_ENDED = 10, VIS_MSG_CHAIN_ENDED = 18 };

// What projectiles and chains share.
class VSkillObject_cl : public VisBaseEntity_cl {
    V_DECLARE_DYNAMIC(VSkillObject_cl)

public:
    VSkillObject_cl();
    ~VSkillObject_cl() override;

    std::uint32_t GetSessionID() const { return m_dwSessionID; }
    void SetSessionID(std::uint32_t id) { m_dwSessionID = id; }
    // The caster while it is in the engine, else null.
    CMover* GetCaster() const;
    void SetCaster(CMover* caster);
    // Tells the caster and leaves the engine (once).
    void End();

protected:
    virtual int GetEndMessage() const = 0;

private:
    std::uint32_t m_dwSessionID = 0;
    VSmartPtr<CMover> m_spCaster;
};

class GameProjectile : public VSkillObject_cl {
    V_DECLARE_DYNAMIC(GameProjectile)

protected:
    int GetEndMessage() const override { return VIS_MSG_PROJECTILE_ENDED; }
};

class Bullet : public GameProjectile {
    V_DECLARE_DYNCREATE(Bullet)
};
class Missile : public GameProjectile {
    V_DECLARE_DYNCREATE(Missile)
};
class GuidedMissile : public Missile {
    V_DECLARE_DYNCREATE(GuidedMissile)
};
class CurveMissile : public Missile {
    V_DECLARE_DYNCREATE(CurveMissile)
};
class GroundMissile : public Missile {
    V_DECLARE_DYNCREATE(GroundMissile)
};

class ChainLightning : public VSkillObject_cl {
    V_DECLARE_DYNCREATE(ChainLightning)

public:
    // De-initialising a chain that is still in the engine ends it there.
    void DeInitFunction() override;

protected:
    int GetEndMessage() const override { return VIS_MSG_CHAIN_ENDED; }
};
