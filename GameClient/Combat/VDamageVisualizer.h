#pragma once
// Floating combat texts: damage and heal numbers built from digit glyphs and
// one-glyph labels (miss, critical, guard ...). Each text rides on an
// invisible, paused particle effect whose live particles are only anchors:
// the visualizer draws the glyphs itself as screen quads at each particle's
// projected position, sized and tinted by the particle. It also keeps a pool
// of the hit effects movers spawn, bounded by the particle-quality option.
//
// One global instance (g_DamageVisualizer). The game scene's activation
// calls Init, its deactivation DeInit; show requests outside that window do
// nothing.
#include <cstdint>
#include <list>
#include <memory>
#include <string>
#include <vector>

#include "Engine/VCallback.h"
#include "Engine/VRefCounter.h"
#include "Engine/hkvMath.h"

class TiXmlElement;
class VTextureObject;
class VisParticleEffect_cl;
class VisParticleEffectFile_cl;

enum DamageKind : int {
    DS_NORMAL_CONTEXT = 0,
    DS_NORMAL_NORMAL = 1,
    DS_NORMAL_SMALL = 2,
    DS_NORMAL_PLAYER = 3,
    DS_MAX = 4,
};

enum DamageTextureSet : int {
    DTS_White = 0,
    DTS_Gray,
    DTS_Green,
    DTS_LargeRed_My,
    DTS_LargeRed,
    DTS_Red,
    DTS_Party,
    DTS_Critical,
    DTS_Fail,
    DTS_Miss,
    DTS_GuardBreak,
    DTS_SuperArmorBreak,
    DTS_Guard,
    DTS_SuperArmor,
    DTS_HardArmor,
    DTS_Invincible,
    DTS_AerialHit,
    DTS_DownHit,
    DTS_MAX,
};

class VDamageVisualizer : public IVisCallbackHandler_cl {
public:
    static constexpr const char* kConfigPath = "GUI/Damage_Font/DamageVisualizer.xml";
    static constexpr int kSignGlyph = 10;
    static constexpr int kDefaultFontSize = 22;
    // The render hook entry the texts are drawn in, and the render flag the
    // current context must carry.
    static constexpr unsigned kRenderHookEntry = 0x20000;
    static constexpr unsigned kRenderFlagRequired = 0x80000;

    VDamageVisualizer();
    ~VDamageVisualizer() override;

    // The kind's and the set's names as the XML writes them ("DS_NORMAL_...",
    // "DTS_..."); null outside the range.
    static const char* GetKindName(int kind);
    static const char* GetTextureSetName(int set);
    // Glyphs of a set: 11 for the numeric sets (digits, then the sign), 1
    // otherwise; 0 outside the range.
    static int GetGlyphCount(int set);

    // Reads the XML configuration; true when every kind and set got a path.
    // What was read stays set either way.
    bool LoadConfig(const char* path);
    // The same over XML text in memory.
    bool LoadConfigText(const char* text, std::size_t length);
    void Init();
    void DeInit();
    bool IsInitialised() const { return m_bInitialised; }

    void OnHandleCallback(IVisCallbackDataObject_cl* data) override;

    // A number of a numeric set (0..6) at the world position; `position`
    // receives the scattered position.
    void ShowDamageNumber(int kind, int set, hkvVec3& position, std::int64_t value, bool withSign, bool scatter,
                          bool follow);
    // Glyph 0 of the set at the position; never scattered, never follows.
    void ShowDamageLabel(int kind, int set, const hkvVec3& position);
    // Keeps a reference to a hit effect; the pool's size after the call.
    int AddHitEffect(VisParticleEffect_cl* effect);

    // Limits by the particle visibility option (0, 1, 2; others: 0).
    int GetMaxDamageTexts() const;
    int GetMaxHitEffects() const;

    void RenderDamageTexts();

    // While set nothing is drawn and no text ages (the local player sets it
    // with the interface hidden).
    bool m_bHidden = false;

    // ---- what tests and the benchmark read ----
    struct TextureSetConfig {
        std::string path;
        float offsetX = 0.0f, offsetY = 0.0f;
        int fontSize = kDefaultFontSize;
        float scale = 1.0f;
    };
    const std::string& GetParticlePath(int kind) const;
    const TextureSetConfig& GetTextureSetConfig(int set) const;
    int GetLoadedGlyphCount(int set) const;
    int GetDamageTextCount() const { return static_cast<int>(m_Texts.size()); }
    // Texts that still hold their effect.
    int GetActiveDamageTextCount() const;
    int GetHitEffectCount() const { return static_cast<int>(m_HitEffects.size()); }
    // The latest number calls as made (at most kNumberCallRecords, oldest
    // first), whether or not a text could start.
    struct NumberCall {
        int style = 0, colour = 0;
        std::int64_t amount = 0;
        bool sign = false, scatter = false, follow = false;
        hkvVec3 position;  // where the number was asked for
    };
    static constexpr std::size_t kNumberCallRecords = 16;
    const std::vector<NumberCall>& GetNumberCalls() const { return m_NumberCalls; }
    void ClearNumberCalls() { m_NumberCalls.clear(); }

private:
    struct DamageParticleSet;
    bool ReadConfig(TiXmlElement* root);
    struct DamageTextEntry;
    void AcquireEntry(std::unique_ptr<DamageTextEntry>& out, bool& ok);
    bool StartText(int kind, int set, const hkvVec3& position, bool follow, std::unique_ptr<DamageTextEntry>& entry);
    void SpawnParticles(VisParticleEffect_cl* effect, const hkvVec3& position);
    static void ExpireEntry(DamageTextEntry& entry);
    void ClearTexts();
    void ClearHitEffects();

    bool m_bInitialised = false;
    std::unique_ptr<DamageParticleSet> m_ParticleSets[DS_MAX];
    std::string m_ParticlePaths[DS_MAX];
    TextureSetConfig m_TextureSets[DTS_MAX];
    std::vector<VSmartPtr<VTextureObject>> m_Glyphs[DTS_MAX];
    std::list<std::unique_ptr<DamageTextEntry>> m_Texts;
    // Emptied nodes of m_Texts, spliced back in for the next text: a new
    // text reuses the node of the one it replaced.
    std::list<std::unique_ptr<DamageTextEntry>> m_SpareTextNodes;
    // Entries not in use, with their storage: a text that starts while
    // fewer than the limit show takes one of these. Init makes as many
    // entries, list nodes and effect instances as the highest limits need,
    // so that the first hits of a fight allocate nothing.
    std::vector<std::unique_ptr<DamageTextEntry>> m_SpareEntries;
    void PushText(std::unique_ptr<DamageTextEntry> entry);
    void ReleaseEntry(std::unique_ptr<DamageTextEntry> entry);
    void PrepareStorage();
    std::list<VSmartPtr<VisParticleEffect_cl>> m_HitEffects;
    // Empty nodes for m_HitEffects, as m_SpareTextNodes for the texts.
    std::list<VSmartPtr<VisParticleEffect_cl>> m_SpareHitNodes;
    std::vector<NumberCall> m_NumberCalls;
};

extern VDamageVisualizer g_DamageVisualizer;
