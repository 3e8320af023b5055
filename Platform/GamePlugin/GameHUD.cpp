#include "GamePlugin/GameHUD.h"

#include "Engine/VisLoadableResources.h"
#include "Engine/VisParticleEffect.h"
#include "GamePlugin/AppearanceJournal.h"

VisParticleEffect_cl* GameHUD::CreateParticleEffect(const char* file, const hkvVec3& position,
                                                    const hkvVec3& orientation) {
    if (!file || !*file) return nullptr;
    AppearanceJournal::Add("HudParticle %s (%g,%g,%g) %g", file, position.x, position.y, position.z, orientation.x);
    VisParticleEffectFile_cl* effects = VisParticleGroupManager_cl::GlobalManager().LoadFromFile(file);
    return effects ? effects->CreateParticleEffectInstance(position, orientation, 0, 0) : nullptr;
}
