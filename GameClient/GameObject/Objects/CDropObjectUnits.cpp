/*
 * Runs the particle effects and some of the sounds of one drop through idle, drop, loop and end.
 * Each Start function enters its state through Enter, which restarts the clock, and then makes or
 * finishes effects according to the kind's row in kBehaviour. The owner sets the duration, calls
 * Advance every frame and chooses the next state itself when Advance returns false. Loop, ground
 * and start effects are held in slots so that they can be moved, hidden and finished later;
 * one-shots are let go as soon as they are made.
 */
#include "GameObject/Objects/CDropObjectUnits.h"

#include <cstdlib>

#include "Engine/VisLoadableResources.h"
#include "Engine/VisParticleEffect.h"
#include "GameObject/MyPlayer/CMyPlayer.h"
#include "GameObject/Registry/CObjectMng.h"
#include "GamePlugin/AppearanceJournal.h"
#include "GamePlugin/CDebugLog.h"
#include "GamePlugin/CMover.h"
#include "System/GameSoundSystem.h"
#include "Table/Rows/TB_CHARACTER_INFO.h"
#include "Win32/CrtRandom.h"

namespace {

constexpr char kGoldStart[] = "FXs/Common/Drop_Gold_01_Start_All.vpfx";
constexpr char kGoldLoop[] = "FXs/Common/Drop_Gold_01_Loop_All.vpfx";
constexpr char kGoldEnd[] = "FXs/Common/Drop_Gold_01_End_All.vpfx";
// Has no extension because it goes to CreateLinkEffect as an effect name; the three above are
// loaded as files.
constexpr char kGoldGain[] = "FXs/Common/Drop_Gold_01_Gain_All";
constexpr char kUnitsSoundProject[] = "Sounds/QM_Project";

// What each kind does on entering a state, one row per kind.
struct UnitBehaviour {
    bool dropNeedsLoopFile;   // StartDrop fails without a loop file (soul vapour, ether)
    bool dropMakesLoop;       // StartDrop makes the loop effect from the loop file
    bool loopMakesEffects;    // StartLoop makes effects (gold, items)
    bool endFinishesLoop;     // StartEnd finishes the loop effect
    bool endOneShotFromFile;  // StartEnd makes a one-shot of the end file (ether)
    bool positionMovesStart;  // SetPosition moves the start effect too (items)
    bool positionMovesLoop;   // SetPosition moves the loop effect
};
// Indexed directly by m_eKind, so the rows must stay in the order of the Kind values. The ether
// row, for example, refuses to drop without a loop file, makes the loop on dropping and finishes
// it at the end.
constexpr UnitBehaviour kBehaviour[] = {
    /* gold */ {false, false, true, true, false, false, false},
    /* soul vapour */ {true, true, false, false, false, false, true},
    /* ether */ {true, true, false, true, true, false, true},
    /* item */ {false, false, true, true, false, true, true},
};

}  // namespace

IVDropUnit* IVDropUnit::Create(Kind kind) { return new IVDropUnit(kind); }

IVDropUnit::~IVDropUnit() = default;

bool IVDropUnit::Load(VSmartPtr<VisParticleEffectFile_cl>& slot, const char* file) {
    VisParticleEffectFile_cl* loaded = VisParticleGroupManager_cl::GlobalManager().LoadFromFile(file);
    // On failure the slot keeps the file it had.
    if (!loaded) return false;
    slot = loaded;
    return true;
}

// Gives null for a null file or a failed creation, so callers check the result or store it in a
// slot that may be empty. The line is the caller's, for the log.
VisParticleEffect_cl* IVDropUnit::Instance(VisParticleEffectFile_cl* file, const hkvVec3& at, int line, bool quiet) {
    VisParticleEffect_cl* effect =
        file ? file->CreateParticleEffectInstance(at, hkvVec3(), static_cast<unsigned>(QmRand() % 1000), 0) : nullptr;
    if (!effect && !quiet) CDebugLog::ShowLog(0, "Particle cannot Load : Line : %i, FIle : %s", line, __FILE__);
    return effect;
}

bool IVDropUnit::OneShot(const char* file, const hkvVec3& at, int line) {
    VisParticleEffectFile_cl* loaded = VisParticleGroupManager_cl::GlobalManager().LoadFromFile(file);
    if (!loaded) return false;
    VSmartPtr<VisParticleEffect_cl> effect = Instance(loaded, at, line);
    // No slot keeps this effect, so it has to remove itself. The result tells only whether the
    // file was loaded, not whether an effect was made.
    if (effect) effect->SetRemoveWhenFinished(true);
    return true;
}

// Takes the slot by reference and empties it, so a second call does nothing and callers need not
// test for null.
void IVDropUnit::Finish(VSmartPtr<VisParticleEffect_cl>& effect) {
    if (!effect) return;
    effect->SetRemoveWhenFinished(true);
    effect->SetFinished();
    effect = nullptr;
}

void IVDropUnit::Enter(int state, const hkvVec3& position, bool storePosition) {
    m_iState = state;
    // Only the clock restarts. The duration of the former state stays until the owner calls
    // SetDuration, which therefore follows the state change.
    m_fElapsed = 0.0f;
    if (storePosition) m_vPosition = position;
}

void IVDropUnit::SetStartEffect(VisParticleEffect_cl* effect) {
    // The slot holds one effect, so the former one is finished first. The new one is moved to the
    // bone at once if the unit follows one.
    Finish(m_spStart);
    m_spStart = effect;
    if (m_spStart) m_spStart->SetRemoveWhenFinished(true);
    UpdateBoneFollow();
}

void IVDropUnit::GainLinkEffect(const char* name, const char* bone, int rotation) {
    CMyPlayer* me = g_pObjectMng ? g_pObjectMng->GetMyPlayer() : nullptr;
    if (!me) return;
    AppearanceJournal::Add("CreateLinkEffect %u %s %s 1 %d", me->GetID(), name, bone, rotation);
    // Half-way up the player's class height.
    CMoverEx::LinkEffectRequest request;
    request.effect = name;
    request.bone = bone;
    request.attach = 1;
    request.updateRotation = rotation;
    const TB_CHARACTER_INFO* info = me->GetCharacterInfoRow();
    // Class height 180 gives an offset of 90; without a row the effect sits at the bone itself.
    request.offset = hkvVec3(0.0f, 0.0f, info ? static_cast<float>(info->classHeight) / 2.0f : 0.0f);
    me->CreateLinkEffect(request);
}

bool IVDropUnit::SetIdle(const hkvVec3& position) {
    Enter(STATE_IDLE, position, true);
    return true;
}

bool IVDropUnit::StartDrop(const hkvVec3& position) {
    const UnitBehaviour& b = kBehaviour[m_eKind];
    // The state is entered before anything can fail, so the unit is in STATE_DROP even when false
    // is returned.
    Enter(STATE_DROP, position, true);
    if (m_eKind == KIND_GOLD) {
        if (!OneShot(kGoldStart, m_vPosition, __LINE__)) return false;
        VFmodEvent* played = m_strSoundEvent.empty()
                                 ? nullptr
                                 : GameSoundSystem::GetInstance().PlaySound3D(kUnitsSoundProject, m_strSoundEvent.c_str(),
                                                                              m_vPosition, "Mat_Act", 0.0f, -1.0f, false);
        if (!played) CDebugLog::ShowLog(2, "Event Sound( event : %s ) will not play.", m_strSoundEvent.c_str());
        return true;
    }
    if (b.dropNeedsLoopFile && !m_spLoopFile) return false;
    // A soul vapour whose effect cannot be made is not logged.
    if (b.dropMakesLoop) m_spLoop = Instance(m_spLoopFile.GetPtr(), m_vPosition, __LINE__, m_eKind == KIND_SOUL_VAPOUR);
    if (m_eKind == KIND_NORMAL && m_spStartFile) SetStartEffect(Instance(m_spStartFile.GetPtr(), m_vPosition, __LINE__));
    return true;
}

bool IVDropUnit::StartLoop(const hkvVec3& position) {
    const bool item = m_eKind == KIND_NORMAL;
    // An item keeps the position from its drop or its bone; the other kinds take the one given.
    Enter(STATE_LOOP, position, !item);
    // Soul vapour and ether already got their loop effect in StartDrop.
    if (!kBehaviour[m_eKind].loopMakesEffects) return true;
    if (m_spLoopFile) m_spLoop = Instance(m_spLoopFile.GetPtr(), m_vPosition, __LINE__);
    if (m_eKind == KIND_GOLD) {
        VisParticleEffectFile_cl* start = VisParticleGroupManager_cl::GlobalManager().LoadFromFile(kGoldLoop);
        if (!start) return false;
        // Gold's loop on the ground sits in the start slot, which is why StartEnd finishes that
        // slot for gold.
        SetStartEffect(Instance(start, m_vPosition, __LINE__));
        return true;
    }
    if (m_spGroundFile) {
        // Searched on a copy, so the ground effect gets its own height and the unit's position
        // stays.
        hkvVec3 ground = m_vPosition;
        CMoverEx::FindGround(ground, 200.0f);
        m_spGround = Instance(m_spGroundFile.GetPtr(), ground, __LINE__);
    }
    return true;
}

bool IVDropUnit::StartEnd(const hkvVec3& position) {
    const UnitBehaviour& b = kBehaviour[m_eKind];
    Enter(STATE_END, position, m_eKind != KIND_NORMAL);
    if (b.endFinishesLoop) Finish(m_spLoop);
    switch (m_eKind) {
        case KIND_GOLD:
            Finish(m_spStart);
            OneShot(kGoldEnd, m_vPosition, __LINE__);
            GainLinkEffect(kGoldGain, "Fx_Bottom", 1);
            break;
        case KIND_ETHER:
            if (m_spEndFile) {
                // Held only by this local pointer, so later calls of SetPosition do not move it.
                VSmartPtr<VisParticleEffect_cl> effect = Instance(m_spEndFile.GetPtr(), m_vPosition, __LINE__);
                if (effect) effect->SetRemoveWhenFinished(true);
            }
            break;
        case KIND_NORMAL:
            Finish(m_spGround);
            // The end effect takes over the start slot: the former start effect is finished, and
            // the new one goes on following the bone.
            if (m_spEndFile) SetStartEffect(Instance(m_spEndFile.GetPtr(), m_vPosition, __LINE__));
            if (!m_strGainEffect.empty()) GainLinkEffect(m_strGainEffect.c_str(), "Fx_Bottom", 1);
            break;
        case KIND_SOUL_VAPOUR:
            break;  // the loop effect stays and follows the flight
    }
    return true;
}

void IVDropUnit::SetPosition(const hkvVec3& position) {
    // Moves effects only and leaves m_vPosition as it is. For gold both flags are false, so
    // nothing moves.
    const UnitBehaviour& b = kBehaviour[m_eKind];
    if (b.positionMovesStart && m_spStart) m_spStart->SetPosition(position);
    if (b.positionMovesLoop && m_spLoop) m_spLoop->SetPosition(position);
}

void IVDropUnit::SetVisible(bool visible) {
    // Reaches only effects that exist now; one made afterwards is not hidden, so the owner calls
    // this after the Start functions.
    for (VisParticleEffect_cl* effect : {m_spLoop.GetPtr(), m_spGround.GetPtr(), m_spStart.GetPtr()})
        if (effect) effect->SetVisible(visible);
}

void IVDropUnit::Clear() {
    Finish(m_spLoop);
    Finish(m_spGround);
    Finish(m_spStart);
    // With the files gone, soul vapour and ether cannot drop again until a loop file is loaded.
    m_spStartFile = nullptr, m_spLoopFile = nullptr, m_spGroundFile = nullptr, m_spEndFile = nullptr;
}

bool IVDropUnit::Advance(float dt) {
    if (m_eKind == KIND_NORMAL) {
        // A start effect that ended on its own is let go.
        if (m_spStart && m_spStart->IsDead()) m_spStart = nullptr;
        UpdateBoneFollow();
    }
    m_fElapsed += dt;
    // With duration 1.0 and steps of 0.4 the calls give true, true, false (1.2). It stays false on
    // later calls until a new state or a longer duration is set.
    return m_fElapsed < m_fDuration;
}

const char* IVDropUnit::GetSoulVapourLoopFile(std::uint32_t amount) {
    // 9 takes the first file, 10 and 30 the second, 31 the third.
    if (amount < 10) return "FXs/Common/Drop_SoulVapor_01.vpfx";
    if (amount <= 30) return "FXs/Common/Drop_SoulVapor_02.vpfx";
    return "FXs/Common/Drop_SoulVapor_03.vpfx";
}

void IVDropUnit::SelectLoopEffectByAmount(std::uint32_t amount) { LoadLoopEffect(GetSoulVapourLoopFile(amount)); }

void IVDropUnit::AttachToBone(VisBaseEntity_cl* entity, const char* bone) {
    auto* mover = dynamic_cast<CMover*>(entity);
    // An entity that is no CMover, a null name or an unknown bone leaves the unit not following
    // anything.
    if (!mover || !bone) return;
    const int index = mover->GetSkeleton().GetBoneIndexByName(bone);
    if (index < 0) return;
    m_pBoneOwner = entity;
    m_iBone = index;
    m_bFollowsBone = true;
    UpdateBoneFollow();
}

void IVDropUnit::UpdateBoneFollow() {
    auto* mover = dynamic_cast<CMover*>(m_pBoneOwner);
    if (!m_bFollowsBone || !mover) return;
    const VisSkeleton_cl::Bone* bone = mover->GetSkeleton().GetBone(m_iBone);
    hkvVec3 position;
    // If the bone gives no position, the effects stay where they were. The ground effect is not
    // moved with the bone.
    if (!bone || !mover->GetBoneWorldSpaceTransformation2(bone->name.c_str(), position)) return;
    m_vPosition = position;
    if (m_spLoop) m_spLoop->SetPosition(position);
    if (m_spStart) m_spStart->SetPosition(position);
}
