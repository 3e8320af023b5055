/*
 * Loads a particle effect by file name and puts one instance of it into the engine's effect
 * collection, or refuses it under the player's particle options. CreateParticleEffect rejects
 * blank names, journals the request, loads the file and calls CreateInstance with both the cap and
 * the cull switched on. CreateInstance takes the detail level and the limits from the camera
 * position and SystemOption, then sets the fade of the instance's groups. No state is kept here
 * between calls, and null is an ordinary result that callers must expect.
 */
#include "Camera/ParticleEffectSpawner.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstring>
#include <memory>
#include <string>

#include "Engine/VString.h"
#include "Engine/VisCamera.h"
#include "Engine/VisLoadableResources.h"
#include "Engine/VisParticleEffect.h"
#include "Engine/hkvMath.h"
#include "GamePlugin/AppearanceJournal.h"
#include "GamePlugin/GamePluginComponents.h"
#include "GamePlugin/SystemOption.h"

namespace {

// The distances below which an effect gets level 0 and level 1, per
// particle visibility option; farther away it gets level 2.
struct DetailBounds {
    float level0;
    float level1;
};
constexpr DetailBounds kDetailBounds[] = {
    {0.0f, 1500.0f},
    {1500.0f, 2500.0f},
    {2000.0f, 4000.0f},
};

// The descriptor names a decal group: the whole word "decal" past the
// name's first character, in the lower-cased name.
bool NamesDecal(const std::string& name) {
    if (name.empty()) return false;
    std::string lower(name);
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return VString(lower)._FindWholeWord("decal", 0, VString::Delimiter_EnglishText) > 0;
}

}  // namespace

int ParticleEffectSpawner::DetailLevel(int option, float distance) {
    // The clamp keeps an option outside 0 to 2 within the table. Option 0 has a first bound of 0,
    // so even an effect right at the camera gets level 1. With option 1, a distance of exactly
    // 1500 gives level 1 and exactly 2500 gives level 2.
    const DetailBounds& bounds = kDetailBounds[std::clamp(option, 0, 2)];
    if (distance < bounds.level0) return 0;
    if (distance < bounds.level1) return 1;
    return 2;
}

float ParticleEffectSpawner::CullDistance() {
    const SystemOption& options = SystemOption::GetInstance();
    return std::min(options.GetParticleVisibilityValue(), options.GetObjectVisibilityValue());
}

VisParticleEffect_cl* ParticleEffectSpawner::CreateParticleEffect(const char* file, const hkvVec3& position,
                                                                  const hkvVec3& orientation, const char* objectKey) {
    if (!file || !*file || std::strcmp(file, "0") == 0) return nullptr;
    // Written before the load, so a request that then fails or is refused is still journaled,
    // while an empty name or "0" leaves no entry.
    AppearanceJournal::Add("HudParticle %s (%g,%g,%g) %g", file, static_cast<double>(position.x),
                           static_cast<double>(position.y), static_cast<double>(position.z),
                           static_cast<double>(orientation.x));
    VisParticleEffectFile_cl* effects = VisParticleGroupManager_cl::GlobalManager().LoadFromFile(file);
    if (!effects) return nullptr;
    effects->SetResourceFlags(static_cast<std::uint16_t>(effects->GetResourceFlags() | kFileResourceFlags));
    VisParticleEffect_cl* instance = CreateInstance(effects, position, orientation, 0, true, true);
    if (!instance) return nullptr;
    if (objectKey) instance->SetObjectKey(objectKey);
    instance->SetRemoveWhenFinished(true);
    // The engine owns the effect from here; the caller may hold it too.
    VisParticleGroupManager_cl::GlobalManager().AddEffect(instance);
    return instance;
}

VisParticleEffect_cl* ParticleEffectSpawner::CreateInstance(VisParticleEffectFile_cl* file, const hkvVec3& position,
                                                            const hkvVec3& orientation, unsigned seed, bool applyCull,
                                                            bool applyCap) {
    const hkvVec3 camera = Vision::Camera().GetPosition();
    const hkvVec3 offset = position - camera;
    const float squared = offset.dot(offset);
    const int level = DetailLevel(SystemOption::GetInstance().GetParticleVisibility(), std::sqrt(squared));
    if (!file) return nullptr;
    // The test is strict: at exactly 1000 live groups the effect is still made.
    if (applyCap && VisParticleGroupManager_cl::GlobalManager().GetCurrentParticleGroupCount() > kMaxLiveGroups)
        return nullptr;
    const float cull = CullDistance();
    // Squared values are compared, so an effect exactly at the cull distance still passes.
    if (applyCull && squared > cull * cull) return nullptr;
    VisParticleEffect_cl* instance = file->CreateParticleEffectInstance(position, orientation, seed, level);
    if (!instance) return nullptr;
    for (int i = 0; i < instance->GetParticleGroupCount(); ++i) {
        ParticleGroupBase_cl* group = instance->GetParticleGroup(i);
        if (!group || group->IsExcluded()) continue;
        group->SetFadeMode(ParticleGroupBase_cl::kFadeModeCustom);
        VisParticleGroupDescriptor_cl* descriptor = group->GetDescriptor();
        if (!descriptor) continue;
        group->SetCustomFadeRange(descriptor->GetFadeStart(), cull);
        // A fade end of 0 counts as unset and becomes the cull distance; any other value is kept.
        descriptor->SetCustomFade(descriptor->GetFadeStart(), descriptor->GetFadeEnd() != 0.0f ? descriptor->GetFadeEnd() : cull);
        // The first decal group ends the loop, so an instance gets at most one decal component
        // here.
        if (NamesDecal(descriptor->GetName())) {
            instance->AddComponent(std::make_shared<DecalParticleComponent>());
            break;
        }
    }
    return instance;
}

void ParticleEffectSpawner::Release() {
    VisParticleGroupManager_cl& manager = VisParticleGroupManager_cl::GlobalManager();
    if (manager.GetEffectCount() > 0) manager.PurgeEffects(false);
}
