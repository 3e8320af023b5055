#pragma once
// The capsule a gacha result shows in the result window's preview: a mover
// with a capsule model, three display stages (start, loop, end) whose
// animations chain, grade-coloured effects that follow its "Fx_Bone", and a
// background effect. The preview asks it for its particle groups.
#include <cstdint>
#include <memory>
#include <vector>

#include "Engine/VRefCounter.h"
#include "Engine/VisLoadableResources.h"
#include "Engine/VisParticleEffect.h"
#include "GameObject/Mover/CMoverEx.h"

class CGachaEffectObject : public CMoverEx {
    V_DECLARE_DYNCREATE(CGachaEffectObject)

public:
    enum Stage : std::uint32_t { STAGE_NONE = 0, STAGE_START = 1, STAGE_LOOP = 2, STAGE_END = 3 };
    enum Grade : int { GRADE_SILVER = 0, GRADE_GOLD = 1, GRADE_BRONZE = 2 };
    using ParticleGroups = std::vector<ParticleGroupBase_cl*>;

    // The effect file of a grade's stage (1-3), or null outside the grades.
    static const char* GetStageFile(int grade, int stage);
    static const char* GetStageAnimation(int stage);

    void SetGrade(int grade) { m_iGrade = grade; }
    int GetGrade() const { return m_iGrade; }
    std::uint32_t GetStage() const { return m_uStage; }
    bool IsFinished() const { return m_bFinished; }

    void Reset();
    void LoadEffects();
    void Start(std::uint32_t stage);
    void SetStage(std::uint32_t stage);
    void ClearEffects(bool withBackground);
    // Null in stage 0 or without a collection.
    ParticleGroups* CollectParticleGroups();
    VisParticleEffect_cl* GetStageEffect() const;
    VisParticleEffect_cl* GetBackgroundEffect() const { return m_spBackground.GetPtr(); }

    void InitFunction() override;
    void DeInitFunction() override;
    void ThinkFunction() override;

private:
    // A new instance of the file at the point, turned by 45 degrees.
    VisParticleEffect_cl* MakeTurned(VisParticleEffectFile_cl* file, const hkvVec3& at, unsigned seed);
    hkvVec3 BonePosition() const;

    std::uint32_t m_uStage = STAGE_NONE;
    bool m_bFinished = false;
    int m_iGrade = GRADE_SILVER;
    std::unique_ptr<ParticleGroups> m_pGroups;
    VSmartPtr<VisParticleEffect_cl> m_spStart, m_spLoop, m_spEnd, m_spBackground;
    VSmartPtr<VisParticleEffectFile_cl> m_spStartFile, m_spLoopFile, m_spEndFile, m_spBackgroundFile;
};
