#pragma once
// Drop directing units: each owns the particle effects of one dropped thing
// and the timer of its current presentation state (0 idle wait, 1 dropping,
// 2 on the ground, 4 picked up). The four kinds differ only in which effects
// they make in which state (gold, soul vapour, ether, any other item).
#include <string>

#include "Engine/VRefCounter.h"
#include "Engine/VisLoadableResources.h"
#include "Engine/VisParticleEffect.h"
#include "Engine/hkvMath.h"

class VisBaseEntity_cl;

class IVDropUnit {
public:
    enum State : int { STATE_NONE = -1, STATE_IDLE = 0, STATE_DROP = 1, STATE_LOOP = 2, STATE_END = 4 };
    enum Kind : int { KIND_GOLD, KIND_SOUL_VAPOUR, KIND_ETHER, KIND_NORMAL };

    virtual ~IVDropUnit();
    // Makes the unit of a kind.
    static IVDropUnit* Create(Kind kind);
    Kind GetKind() const { return m_eKind; }

    bool SetIdle(const hkvVec3& position);
    bool StartDrop(const hkvVec3& position);
    bool StartLoop(const hkvVec3& position);
    bool StartEnd(const hkvVec3& position);
    // Loaders: a file that does not load keeps the old resource (false).
    bool LoadStartEffect(const char* file) { return Load(m_spStartFile, file); }
    bool LoadLoopEffect(const char* file) { return Load(m_spLoopFile, file); }
    bool LoadGroundEffect(const char* file) { return Load(m_spGroundFile, file); }
    bool LoadEndEffect(const char* file) { return Load(m_spEndFile, file); }
    // The effect files loaded for each state (null: none).
    VisParticleEffectFile_cl* GetStartFile() const { return m_spStartFile.GetPtr(); }
    VisParticleEffectFile_cl* GetLoopFile() const { return m_spLoopFile.GetPtr(); }
    VisParticleEffectFile_cl* GetGroundFile() const { return m_spGroundFile.GetPtr(); }
    VisParticleEffectFile_cl* GetEndFile() const { return m_spEndFile.GetPtr(); }
    // Moves the kind's effects that follow the flights.
    void SetPosition(const hkvVec3& position);
    void SetVisible(bool visible);
    // Finishes the kept effects and releases the files.
    void Clear();
    // elapsed += dt; true while the state still runs.
    bool Advance(float dt);
    // Soul vapour: the loop file by the amount (below 10, up to 30, above).
    void SelectLoopEffectByAmount(std::uint32_t amount);
    static const char* GetSoulVapourLoopFile(std::uint32_t amount);
    void SetGainEffectName(const char* name) { m_strGainEffect = name ? name : ""; }
    void AttachToBone(VisBaseEntity_cl* entity, const char* bone);
    void UpdateBoneFollow();

    void SetDuration(float seconds) { m_fDuration = seconds; }
    float GetDuration() const { return m_fDuration; }
    float GetElapsed() const { return m_fElapsed; }
    int GetState() const { return m_iState; }
    const hkvVec3& GetPosition() const { return m_vPosition; }
    bool FollowsBone() const { return m_bFollowsBone; }
    void SetSoundEvent(const char* event) { m_strSoundEvent = event ? event : ""; }
    VisParticleEffect_cl* GetStartEffect() const { return m_spStart.GetPtr(); }
    VisParticleEffect_cl* GetLoopEffect() const { return m_spLoop.GetPtr(); }
    VisParticleEffect_cl* GetGroundEffect() const { return m_spGround.GetPtr(); }

private:
    explicit IVDropUnit(Kind kind) : m_eKind(kind) {}
    bool Load(VSmartPtr<VisParticleEffectFile_cl>& slot, const char* file);
    // An instance at the point; logged when it cannot be made (unless quiet).
    VisParticleEffect_cl* Instance(VisParticleEffectFile_cl* file, const hkvVec3& at, int line, bool quiet = false);
    bool OneShot(const char* file, const hkvVec3& at, int line);
    static void Finish(VSmartPtr<VisParticleEffect_cl>& effect);
    void Enter(int state, const hkvVec3& position, bool storePosition);
    void SetStartEffect(VisParticleEffect_cl* effect);
    void GainLinkEffect(const char* name, const char* bone, int rotation);

    Kind m_eKind;
    float m_fDuration = 0.0f;
    float m_fElapsed = 0.0f;
    int m_iState = STATE_NONE;
    hkvVec3 m_vPosition;
    bool m_bFollowsBone = false;
    int m_iBone = -1;
    VisBaseEntity_cl* m_pBoneOwner = nullptr;
    std::string m_strSoundEvent;
    std::string m_strGainEffect;
    VSmartPtr<VisParticleEffect_cl> m_spStart, m_spLoop, m_spGround;
    VSmartPtr<VisParticleEffectFile_cl> m_spStartFile, m_spLoopFile, m_spGroundFile, m_spEndFile;
};
