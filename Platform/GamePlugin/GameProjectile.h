#pragma once
// Short-lived skill entities of the game plug-in that the server names by a
// session ID: projectiles ("Bullet", "Missile", "GuidedMissile",
// "CurveMissile", "GroundMissile") and chain lightnings ("ChainLightning").
// Each knows the mover that cast it (a counted reference that reads as null
// once the caster left the engine). When one ends, it tells its caster
// (message 10 for a projectile, 18 for a chain, with itself as the first
// parameter) and removes itself from the engine.
//
// The stand-ins keep what the client hands them (recording setters) and the
// least flight: a missile flies straight by its velocity and raises message
// 14 at the first other mover it touches, then ends; a trap ("FlareHole_cl")
// raises message 14 at every mover in its radius once its explode delay has
// passed, then ends. Tests switch the flight off (SetFlightEnabled).
#include <cstdint>
#include <string>
#include <vector>

#include "Engine/VisBaseEntity.h"

class CMover;
class ISoundObject;
class VFmodEvent;

enum : int { VIS_MSG_PROJECTILE_ENDED = 10, VIS_MSG_SKILL_OBJECT_HIT = 14, VIS_MSG_CHAIN_ENDED = 18 };

// What the skill entities of the client record: the skill, the judgment (by
// attack id), the test-client flag and the named particles and sounds.
struct SkillObjectRecord {
    std::uint32_t skillId = 0;
    std::uint16_t attackId = 0;
    bool testClient = false;
    std::string particles[3];  // empty: none (or hidden)
    bool particleSet[3] = {};  // set, with a null name when hidden
    std::string hitSound;
    std::string startSound;
    std::string loopSound;
    std::string mesh;
};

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

    // Recording setters (null names are recorded as hidden).
    void SetParticle(int index, const char* name);
    void SetHitSound(const char* name) { m_Record.hitSound = name ? name : ""; }
    void SetStartSoundObject(const char* name) { m_Record.startSound = name ? name : ""; }
    void SetLoopSoundObject(const char* name) { m_Record.loopSound = name ? name : ""; }
    void SetSkillInfo(std::uint32_t skillId, std::uint16_t attackId) {
        m_Record.skillId = skillId, m_Record.attackId = attackId;
    }
    void SetTestClient(bool on) { m_Record.testClient = on; }
    void SetMeshInfo(const char* name) { m_Record.mesh = name ? name : ""; }
    const SkillObjectRecord& GetRecord() const { return m_Record; }
    // Values handed on unchanged, by trigger value number (0 when not set).
    void SetValue(int number, float value);
    float GetValue(int number) const { return number >= 0 && number < kValueCount ? m_Values[number] : 0.0f; }
    static constexpr int kValueCount = 160;
    // Names handed on unchanged, by trigger value number ("" when not set).
    void SetNamedValue(int number, const char* name);
    const std::string& GetNamedValue(int number) const;

    // The least flight of missiles and traps (on by default).
    static void SetFlightEnabled(bool on);
    static bool IsFlightEnabled();

protected:
    virtual int GetEndMessage() const = 0;

    SkillObjectRecord m_Record;

private:
    std::uint32_t m_dwSessionID = 0;
    VSmartPtr<CMover> m_spCaster;
    float m_Values[kValueCount] = {};
    std::vector<std::pair<int, std::string>> m_NamedValues;
};

class GameProjectile : public VSkillObject_cl {
    V_DECLARE_DYNAMIC(GameProjectile)

public:
    // Starts the flight: velocity (units per second) and owner.
    void StartFlight(const hkvVec3& velocity, CMover* owner);
    const hkvVec3& GetVelocity() const { return m_vVelocity; }
    void SetParticleOrientation(const hkvVec3& euler) { m_vParticleOrientation = euler; }
    const hkvVec3& GetParticleOrientation() const { return m_vParticleOrientation; }
    void SetGround(bool on) { m_bGround = on; }
    bool IsGround() const { return m_bGround; }
    // The downward pull of the flight (units per second squared).
    void SetGravity(float gravity) { m_fGravity = gravity; }
    float GetGravity() const { return m_fGravity; }
    void SetTimeValue(float seconds) { m_fTimeValue = seconds; }
    float GetTimeValue() const { return m_fTimeValue; }
    void SetPathAnimInfo(const char* name) { m_strPathAnim = name ? name : ""; }
    const std::string& GetPathAnim() const { return m_strPathAnim; }
    // Fixed to a mover's bone (null mover: loose again); the mover is kept
    // by id.
    void SetAttachedInfo(CMover* mover, const std::string& bone);
    std::uint32_t GetAttachedMoverID() const { return m_dwAttachedMover; }
    const std::string& GetAttachedBone() const { return m_strAttachedBone; }
    // The mover the projectile flies at (null: none), kept by id.
    void SetTarget(CMover* target);
    std::uint32_t GetTargetID() const { return m_dwTarget; }
    // The time left before the projectile ends (negative: no limit); it
    // ends on the update that uses it up.
    void SetRemainLife(float seconds) { m_fRemainLife = seconds; }
    float GetRemainLife() const { return m_fRemainLife; }
    // Straight flight: message 14 to the caster at the first other mover
    // touched (the mover as parameter A), then the end.
    void ThinkFunction() override;

protected:
    int GetEndMessage() const override { return VIS_MSG_PROJECTILE_ENDED; }

private:
    hkvVec3 m_vVelocity;
    hkvVec3 m_vParticleOrientation;
    bool m_bFlying = false;
    bool m_bGround = false;
    float m_fTimeValue = 0.0f;
    float m_fGravity = 0.0f;
    std::string m_strPathAnim;
    std::uint32_t m_dwAttachedMover = 0;
    std::string m_strAttachedBone;
    std::uint32_t m_dwTarget = 0;
    float m_fRemainLife = -1.0f;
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
    void SetLaser(const char* a, const char* b) { m_bLaser = true, m_strLinkA = a ? a : "", m_strLinkB = b ? b : ""; }
    void SetContinuity(const char* a, const char* b) {
        m_bLaser = false, m_strLinkA = a ? a : "", m_strLinkB = b ? b : "";
    }
    bool IsLaser() const { return m_bLaser; }
    void SetSoundObject(const char* name) { SetLoopSoundObject(name); }
    // Starts the chain from the start along the chain vector at its first
    // target (null: none the client holds). The target is kept by its id, as
    // the later ones are.
    void StartChain(const hkvVec3& start, const hkvVec3& chain, CMover* caster, CMover* firstTarget);
    const hkvVec3& GetChainVector() const { return m_vChain; }
    // The first target's id (0: none).
    std::uint32_t GetFirstChainTarget() const { return m_dwFirstTarget; }
    // The server names the chain's next mover (null when the client does not
    // hold it): one operation for a nonzero flag, the other for 0. Both are
    // recorded, with the flag that chose them.
    void SetNextChainTarget(CMover* target);
    void SetLastChainTarget(CMover* target);
    struct ChainTargetCall {
        std::uint32_t moverId = 0;  // 0: none
        bool byNonZeroFlag = false;
        bool operator==(const ChainTargetCall&) const = default;
    };
    const std::vector<ChainTargetCall>& GetChainTargetCalls() const { return m_TargetCalls; }

    // De-initialising a chain that is still in the engine ends it there.
    void DeInitFunction() override;

protected:
    int GetEndMessage() const override { return VIS_MSG_CHAIN_ENDED; }

private:
    bool m_bLaser = false;
    std::string m_strLinkA, m_strLinkB;
    hkvVec3 m_vChain;
    std::uint32_t m_dwFirstTarget = 0;
    std::vector<ChainTargetCall> m_TargetCalls;
};

// A trap of a trap judgment: explodes on the movers in its radius once its
// explode delay has passed.
class FlareHole_cl : public VSkillObject_cl {
    V_DECLARE_DYNCREATE(FlareHole_cl)

public:
    void SetExplodeSound(const char* name) { SetHitSound(name); }
    void SetInfluenceInterval(float seconds) { m_fInfluenceInterval = seconds; }
    float GetInfluenceInterval() const { return m_fInfluenceInterval; }
    void SetInfluenceRadius(float radius) { m_fRadius = radius; }
    float GetInfluenceRadius() const { return m_fRadius; }
    void SetExplodeType(int type) { m_iExplodeType = type; }
    int GetExplodeType() const { return m_iExplodeType; }
    void SetExplodeRange(const float (&range)[9]) {
        for (int i = 0; i < 9; ++i) m_fRange[i] = range[i];
    }
    void SetExplodeDelayTime(float seconds) { m_fDelay = seconds; }
    float GetExplodeDelayTime() const { return m_fDelay; }
    void SetExplodeFaction(int faction) { m_iFaction = faction; }
    void SetShapeBytes(std::uint8_t hitType, std::uint8_t shape) { m_byHitType = hitType, m_byShape = shape; }
    // The loop sound playing at the trap, kept (and its name recorded) until
    // the trap leaves the engine, which stops it. A null event records the
    // name only.
    void SetSoundObject(const char* name, VFmodEvent* loop);
    VFmodEvent* GetSoundObject() const;
    // Leaving the engine stops the loop sound.
    void DeInitFunction() override;
    // Set-up: placed at the position, owned by the caster.
    virtual void SetupTrap(const hkvVec3& position, CMover* caster) { SetPosition(position), SetCaster(caster); }
    // After the delay: message 14 to the caster for every other mover
    // within the radius, then the end.
    void ThinkFunction() override;

protected:
    int GetEndMessage() const override { return VIS_MSG_PROJECTILE_ENDED; }

private:
    VSmartPtr<VisObject3D_cl> m_spLoopSound;
    float m_fInfluenceInterval = 0.0f;
    float m_fRadius = 0.0f;
    int m_iExplodeType = 0;
    float m_fRange[9] = {};
    float m_fDelay = 0.0f;
    float m_fElapsed = 0.0f;
    int m_iFaction = 0;
    std::uint8_t m_byHitType = 0;
    std::uint8_t m_byShape = 0;
};
