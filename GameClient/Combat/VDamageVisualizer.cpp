#include "Combat/VDamageVisualizer.h"

#include "Engine/VisLoadableResources.h"
#include "Engine/VisParticleEffect.h"
#include "Engine/VisTextureManager.h"

VDamageVisualizer g_DamageVisualizer;

struct VDamageVisualizer::DamageParticleSet {
    int kind = 0;
    VSmartPtr<VisParticleEffectFile_cl> file;
};

struct VDamageVisualizer::DamageTextEntry {
    std::vector<VTextureObject*> glyphs;
    VSmartPtr<VisParticleEffect_cl> effect;
    float scale = 1.0f;
    float offsetX = 0.0f, offsetY = 0.0f;
    float lifetime = 0.0f;
    int fontSize = 0;
    hkvVec3 anchor;
};

VDamageVisualizer::VDamageVisualizer() = default;
VDamageVisualizer::~VDamageVisualizer() = default;

const char* VDamageVisualizer::GetKindName(int) { return nullptr; }
const char* VDamageVisualizer::GetTextureSetName(int) { return nullptr; }
int VDamageVisualizer::GetGlyphCount(int) { return 0; }
bool VDamageVisualizer::LoadConfig(const char*) { return false; }
bool VDamageVisualizer::LoadConfigText(const char*, std::size_t) { return false; }
void VDamageVisualizer::Init() { m_bInitialised = true; }
void VDamageVisualizer::DeInit() { m_bInitialised = false; }
void VDamageVisualizer::OnHandleCallback(IVisCallbackDataObject_cl*) {}
void VDamageVisualizer::ShowDamageNumber(int, int, hkvVec3&, std::int64_t, bool, bool, bool) {}
void VDamageVisualizer::ShowDamageLabel(int, int, const hkvVec3&) {}
int VDamageVisualizer::AddHitEffect(VisParticleEffect_cl*) { return 0; }
int VDamageVisualizer::GetMaxDamageTexts() const { return 0; }
int VDamageVisualizer::GetMaxHitEffects() const { return 0; }
void VDamageVisualizer::RenderDamageTexts() {}
const std::string& VDamageVisualizer::GetParticlePath(int kind) const {
    static const std::string empty;
    return kind >= 0 && kind < DS_MAX ? m_ParticlePaths[kind] : empty;
}
const VDamageVisualizer::TextureSetConfig& VDamageVisualizer::GetTextureSetConfig(int set) const {
    static const TextureSetConfig none;
    return set >= 0 && set < DTS_MAX ? m_TextureSets[set] : none;
}
int VDamageVisualizer::GetLoadedGlyphCount(int set) const {
    return set >= 0 && set < DTS_MAX ? static_cast<int>(m_Glyphs[set].size()) : 0;
}
int VDamageVisualizer::GetActiveDamageTextCount() const { return 0; }
