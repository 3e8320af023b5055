/*
 * Plays a three-stage display on a capsule, where the end of one stage's animation starts the
 * next, and keeps the stage's particle effect on a bone. The order of calls matters: Reset puts
 * the grade back to silver and drops the files, so the grade is set after it, then LoadEffects
 * fetches that grade's files, then Start enters a stage. From there ThinkFunction drives the chain
 * through SetStage, until the end stage clears the stage effects and raises the finished flag. The
 * background effect belongs to no stage and outlives that clearing.
 */
#include "GameObject/Objects/CGachaEffectObject.h"
#include "Win32/CrtRandom.h"

#include <cstdlib>

V_IMPLEMENT_DYNCREATE_VARLIST(CGachaEffectObject, CMoverEx, &GetEngineModule(), "CGachaEffectObject Class")

namespace {

constexpr char kBone[] = "Fx_Bone";
constexpr char kBackgroundFile[] = "FXs\\Common\\EF_Common_Gacha_BG.vpfx";
constexpr std::size_t kGroupCapacity = 512;
constexpr float kTurnDegrees = 45.0f;

// The stage files by grade: start, loop, end.
constexpr const char* kStageFiles[3][3] = {
    {"FXs\\Common\\EF_Common_Gacha_Silver_Start.vpfx", "FXs\\Common\\EF_Common_Gacha_Silver_Loop.vpfx",
     "FXs\\Common\\EF_Common_Gacha_Silver_End.vpfx"},
    {"FXs\\Common\\EF_Common_Gacha_Gold_Start.vpfx", "FXs\\Common\\EF_Common_Gacha_Gold_Loop.vpfx",
     "FXs\\Common\\EF_Common_Gacha_Gold_End.vpfx"},
    {"FXs\\Common\\EF_Common_Gacha_Bronze_Start.vpfx", "FXs\\Common\\EF_Common_Gacha_Bronze_Loop.vpfx",
     "FXs\\Common\\EF_Common_Gacha_Bronze_End.vpfx"},
};
constexpr const char* kStageAnimations[3] = {"Gacha_Display_Start", "Gacha_Display_Loop", "Gacha_Display_End"};

// The effect is marked for removal before it is told to finish, and the reference is dropped last,
// so the effect is still held during both calls. An empty slot is left alone.
void Finish(VSmartPtr<VisParticleEffect_cl>& effect) {
    if (!effect) return;
    effect->SetRemoveWhenFinished(true);
    effect->SetFinished();
    effect = nullptr;
}

void LoadInto(VSmartPtr<VisParticleEffectFile_cl>& slot, const char* file) {
    if (!file) return;
    // A failed load keeps the file already in the slot.
    if (VisParticleEffectFile_cl* loaded = VisParticleGroupManager_cl::GlobalManager().LoadFromFile(file)) slot = loaded;
}

}  // namespace

const char* CGachaEffectObject::GetStageFile(int grade, int stage) {
    // Stages count from 1 and the table from 0: grade 1 with stage 3 reads kStageFiles[1][2], the
    // gold end file.
    if (grade < 0 || grade > 2 || stage < 1 || stage > 3) return nullptr;
    return kStageFiles[grade][stage - 1];
}

const char* CGachaEffectObject::GetStageAnimation(int stage) {
    return stage >= 1 && stage <= 3 ? kStageAnimations[stage - 1] : nullptr;
}

void CGachaEffectObject::Reset() {
    m_uStage = STAGE_NONE;
    m_bFinished = false;
    m_iGrade = GRADE_SILVER;
    ClearEffects(true);
}

void CGachaEffectObject::LoadEffects() {
    LoadInto(m_spStartFile, GetStageFile(m_iGrade, STAGE_START));
    LoadInto(m_spLoopFile, GetStageFile(m_iGrade, STAGE_LOOP));
    LoadInto(m_spEndFile, GetStageFile(m_iGrade, STAGE_END));
    LoadInto(m_spBackgroundFile, kBackgroundFile);
    // ClearEffects drops this collection together with the stage files, so a new display needs
    // LoadEffects again before its groups can be collected. The reserve spares the vector regrowth
    // while it is filled up to 512 groups.
    if (!m_pGroups) {
        m_pGroups = std::make_unique<ParticleGroups>();
        m_pGroups->reserve(kGroupCapacity);
    }
}

void CGachaEffectObject::Start(std::uint32_t stage) {
    if (stage == STAGE_NONE) return;
    // The flag is cleared even when SetStage then ignores the request because that stage is
    // already running.
    m_bFinished = false;
    SetStage(stage);
}

hkvVec3 CGachaEffectObject::BonePosition() const {
    // Starts from the object's own position, which is what the caller gets if the bone lookup
    // leaves it unchanged.
    hkvVec3 position = GetPosition();
    GetBoneWorldSpaceTransformation2(kBone, position);
    return position;
}

VisParticleEffect_cl* CGachaEffectObject::MakeTurned(VisParticleEffectFile_cl* file, const hkvVec3& at, unsigned seed) {
    VisParticleEffect_cl* effect = file->CreateParticleEffectInstance(at, hkvVec3(), seed, 0);
    // The effects are turned by 45 degrees about the vertical axis like the capsule.
    if (effect) effect->SetOrientation(hkvVec3(kTurnDegrees, 0.0f, 0.0f));
    return effect;
}

void CGachaEffectObject::SetStage(std::uint32_t stage) {
    // A request for the running stage is dropped, so its animation and effect do not restart.
    if (stage == STAGE_NONE || stage == m_uStage || stage > STAGE_END) return;
    m_uStage = stage;
    ChangeMotion(GetStageAnimation(static_cast<int>(stage)), true);
    // A seed from 0 to 999, shared by the stage effect and a background made in the same call.
    const unsigned seed = static_cast<unsigned>(QmRand() % 1000);
    const hkvVec3 bone = BonePosition();
    if (stage == STAGE_START && m_spStartFile) {
        m_spStart = MakeTurned(m_spStartFile.GetPtr(), bone, seed);
        if (m_spStart) m_spStart->SetRemoveWhenFinished(true);
    } else if (stage == STAGE_LOOP && m_spLoopFile) {
        // Unlike the start and end effects, the loop effect is not marked for removal here; it
        // stays held until ClearEffects finishes it.
        m_spLoop = MakeTurned(m_spLoopFile.GetPtr(), bone, seed);
    } else if (stage == STAGE_END && m_spEndFile) {
        m_spEnd = MakeTurned(m_spEndFile.GetPtr(), bone, seed);
        if (m_spEnd) m_spEnd->SetRemoveWhenFinished(true);
    }
    // Made on the first stage change that finds no background, at the world origin; later stages
    // reuse it, and ThinkFunction does not move it with the bone.
    if (m_spBackgroundFile && !m_spBackground) {
        m_spBackground = m_spBackgroundFile->CreateParticleEffectInstance(hkvVec3(), hkvVec3(), seed, 0);
        if (m_spBackground) m_spBackground->SetRemoveWhenFinished(true);
    }
}

void CGachaEffectObject::ClearEffects(bool withBackground) {
    m_pGroups.reset();
    Finish(m_spStart);
    Finish(m_spLoop);
    Finish(m_spEnd);
    m_spStartFile = nullptr, m_spLoopFile = nullptr, m_spEndFile = nullptr;
    if (!withBackground) return;
    Finish(m_spBackground);
    m_spBackgroundFile = nullptr;
}

VisParticleEffect_cl* CGachaEffectObject::GetStageEffect() const {
    switch (m_uStage) {
        case STAGE_START: return m_spStart.GetPtr();
        case STAGE_LOOP: return m_spLoop.GetPtr();
        case STAGE_END: return m_spEnd.GetPtr();
        default: return nullptr;
    }
}

// The list is rebuilt on each call, so the returned pointer stays owned by this object, and its
// contents hold only until the next call or ClearEffects.
CGachaEffectObject::ParticleGroups* CGachaEffectObject::CollectParticleGroups() {
    if (m_uStage == STAGE_NONE || !m_pGroups) return nullptr;
    m_pGroups->clear();
    for (VisParticleEffect_cl* effect : {GetStageEffect(), m_spBackground.GetPtr()}) {
        if (!effect) continue;
        for (int i = 0; i < effect->GetParticleGroupCount(); ++i) m_pGroups->push_back(effect->GetParticleGroup(i));
    }
    return m_pGroups.get();
}

void CGachaEffectObject::InitFunction() {
    CMoverEx::InitFunction();
    Reset();
}

void CGachaEffectObject::DeInitFunction() {
    CMoverEx::DeInitFunction();
    Reset();
}

void CGachaEffectObject::ThinkFunction() {
    CMoverEx::ThinkFunction();
    if (m_uStage == STAGE_NONE) return;
    // The stage's animation is over when its play time does not grow across
    // the animation step (it ended and wrapped, or nothing plays): start goes
    // to loop, loop to end, end finishes.
    const float before = GetAnimEntity().GetSequenceTime();
    CheckAnimationEnd(FrameTime());
    if (!(GetAnimEntity().GetSequenceTime() > before)) {
        if (m_uStage == STAGE_END) {
            // The background is kept, so only the stage effects and files go. The stage is set to
            // none afterwards, which makes the next frames return early.
            ClearEffects(false);
            m_uStage = STAGE_NONE;
            m_bFinished = true;
            return;
        }
        // The end stage has returned above, so this goes from 1 to 2 or from 2 to 3 and cannot
        // pass the last stage.
        SetStage(m_uStage + 1);
    }
    // Read after a possible stage change, so a newly made effect is already placed on the bone in
    // the same frame.
    if (VisParticleEffect_cl* effect = GetStageEffect()) effect->SetPosition(BonePosition());
}
