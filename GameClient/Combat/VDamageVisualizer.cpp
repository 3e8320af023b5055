/*
 * Shows damage numbers and labels by pairing a hidden particle effect, which supplies position,
 * size and colour, with a row of glyph textures drawn over the scene. Init reads the
 * configuration, loads the files, prepares the storage and registers the render hook; until then
 * StartText refuses every text. A show call goes through StartText, PushText and SpawnParticles,
 * and the hook later calls RenderDamageTexts, which ages and draws what is in m_Texts. Texts and
 * hit effects sit in lists ordered oldest first, whose nodes move to and from spare lists so that
 * steady use allocates little.
 */
#include "Combat/VDamageVisualizer.h"

#include <cmath>
#include <cstdio>
#include <cstring>

#include "Engine/IVTimer.h"
#include "Engine/VString.h"
#include "Engine/VisLoadableResources.h"
#include "Engine/VisMeshBuffer.h"
#include "Engine/VisParticleEffect.h"
#include "Engine/VisTextureManager.h"
#include "Engine/VisXml.h"
#include "Engine/Vision.h"
#include "GamePlugin/CDebugLog.h"
#include "GamePlugin/CMover.h"
#include "Manager/COptionManager.h"
#include "Win32/CrtRandom.h"
#include "System/FrameStageClock.h"

VDamageVisualizer g_DamageVisualizer;

namespace {

// The position of a name is the kind's value, so this order has to follow the DS_ enumeration.
constexpr const char* kKindNames[DS_MAX] = {"DS_NORMAL_CONTEXT", "DS_NORMAL_NORMAL", "DS_NORMAL_SMALL",
                                            "DS_NORMAL_PLAYER"};

// The texture sets: name, glyphs (11 numeric, 1 label) and the sign glyph's
// file suffix of a numeric set.
struct TextureSetRow {
    const char* name;
    int glyphs;
    const char* sign;
};
// Rows are indexed by the DTS_ value. Label rows can leave the sign null because Init builds a
// sign file name only for sets with more than one glyph.
constexpr TextureSetRow kTextureSets[DTS_MAX] = {
    {"DTS_White", 11, "-"},        {"DTS_Gray", 11, "-"},        {"DTS_Green", 11, "+"},
    {"DTS_LargeRed_My", 11, "-"},  {"DTS_LargeRed", 11, "-"},    {"DTS_Red", 11, "-"},
    {"DTS_Party", 11, "-"},        {"DTS_Critical", 1, nullptr}, {"DTS_Fail", 1, nullptr},
    {"DTS_Miss", 1, nullptr},      {"DTS_GuardBreak", 1, nullptr}, {"DTS_SuperArmorBreak", 1, nullptr},
    {"DTS_Guard", 1, nullptr},     {"DTS_SuperArmor", 1, nullptr}, {"DTS_HardArmor", 1, nullptr},
    {"DTS_Invincible", 1, nullptr}, {"DTS_AerialHit", 1, nullptr}, {"DTS_DownHit", 1, nullptr},
};

// Limits by particle visibility: damage texts, pooled hit effects.
struct LimitRow {
    int texts;
    int hitEffects;
};
// The row index is the particle visibility option; a value outside the table gives no row, which
// the callers turn into a limit of 0.
constexpr LimitRow kLimits[] = {{30, 10}, {50, 30}, {100, 50}};
constexpr LimitRow kHighestLimits = {100, 50};
// PrepareStorage sizes the spares by kHighestLimits, so a row raised above it would outgrow the
// prepared storage; this stops the build instead.
static_assert([] {
    for (const LimitRow& row : kLimits)
        if (row.texts > kHighestLimits.texts || row.hitEffects > kHighestLimits.hitEffects) return false;
    return true;
}());
// The glyphs of the longest number: the sign and the 19 digits of a 64-bit
// magnitude.
constexpr std::size_t kMostGlyphs = 20;

// The single-precision multiplier of the scatter: 2 / 32767.
constexpr float kRandScale = 6.1037019e-05f;
constexpr float kAnchorEpsilon = 1e-05f;
constexpr int kTransparencyType = 12;
constexpr unsigned kRenderStateFlags = 0x405;
constexpr unsigned kEffectObjectFlags = 0x20;

int FindName(const char* text, const char* const* names, int count) {
    if (!text) return -1;
    for (int i = 0; i < count; ++i)
        if (std::strcmp(text, names[i]) == 0) return i;
    return -1;
}

int FindTextureSet(const char* text) {
    if (!text) return -1;
    for (int i = 0; i < DTS_MAX; ++i)
        if (std::strcmp(text, kTextureSets[i].name) == 0) return i;
    return -1;
}

const LimitRow* Limits() {
    const int visibility = COptionManager::GetInstance().GetParticleVisibility();
    return visibility >= 0 && visibility < static_cast<int>(std::size(kLimits)) ? &kLimits[visibility] : nullptr;
}

// Waits for a group's running update task before its particles are touched.
void WaitForParticleGroupUpdate(ParticleGroupBase_cl* group) {
    VisParticleGroupUpdateTask* task = group->GetUpdateTask();
    if (task && !task->IsIdle()) VThreadManager::WaitForTask(task, true);
}

// Tells a following text from a fixed one, as a zero anchor stands for a text that does not follow
// the player.
bool IsNonZero(const hkvVec3& v) {
    return std::fabs(v.x) > kAnchorEpsilon || std::fabs(v.y) > kAnchorEpsilon || std::fabs(v.z) > kAnchorEpsilon;
}

}  // namespace

struct VDamageVisualizer::DamageParticleSet {
    int kind = 0;
    VSmartPtr<VisParticleEffectFile_cl> file;
};

// One text on screen. An entry whose effect is null has expired but may stay in m_Texts until
// newer texts push it out.
struct VDamageVisualizer::DamageTextEntry {
    std::vector<VTextureObject*> glyphs;  // the set's glyph lists own them
    VSmartPtr<VisParticleEffect_cl> effect;
    float scale = 1.0f;
    float offsetX = 0.0f, offsetY = 0.0f;
    // Seconds left, counted down by RenderDamageTexts.
    float lifetime = 0.0f;
    int fontSize = 0;
    // The player's position when a following text started, or zero for a fixed text.
    hkvVec3 anchor;
};

VDamageVisualizer::VDamageVisualizer() { m_NumberCalls.reserve(kNumberCallRecords); }

VDamageVisualizer::~VDamageVisualizer() {
    ClearTexts();
    ClearHitEffects();
}

const char* VDamageVisualizer::GetKindName(int kind) { return kind >= 0 && kind < DS_MAX ? kKindNames[kind] : nullptr; }

const char* VDamageVisualizer::GetTextureSetName(int set) {
    return set >= 0 && set < DTS_MAX ? kTextureSets[set].name : nullptr;
}

int VDamageVisualizer::GetGlyphCount(int set) { return set >= 0 && set < DTS_MAX ? kTextureSets[set].glyphs : 0; }

bool VDamageVisualizer::LoadConfig(const char* path) {
    if (!path || !*path) return false;
    TiXmlDocument document;
    if (!document.LoadFile(path)) return false;
    return ReadConfig(document.RootElement());
}

bool VDamageVisualizer::LoadConfigText(const char* text, std::size_t length) {
    TiXmlDocument document;
    if (!text || !document.Parse(text, length)) return false;
    return ReadConfig(document.RootElement());
}

// Fills the paths and texture settings in document order and returns false at the first missing
// section or path, keeping what it has stored so far. A missing particle path therefore leaves the
// texture section unread.
bool VDamageVisualizer::ReadConfig(TiXmlElement* root) {
    if (!root) return false;

    TiXmlElement* behaviour = root->FirstChildElement("damagebehavior");
    if (!behaviour) {
        CDebugLog::ShowLog(1, "VDamageVisualizer >> do not load damage particle files.");
        return false;
    }
    for (TiXmlElement* e = behaviour->FirstChildElement("particle"); e; e = e->NextSiblingElement("particle")) {
        const int kind = FindName(e->Attribute("type"), kKindNames, DS_MAX);
        // Unknown types are skipped, and a repeated type overwrites the earlier one.
        if (kind < 0) continue;
        VString particlePath;
        XMLHelper::Exchange_VString(e, "path", particlePath, false);
        m_ParticlePaths[kind] = particlePath.AsChar();
    }
    // Tests the stored paths, so a path kept from an earlier read also satisfies it.
    for (int kind = 0; kind < DS_MAX; ++kind) {
        if (m_ParticlePaths[kind].empty()) {
            CDebugLog::ShowLog(1, "VDamageVisualizer >> do not load damage particle file(%s).", kKindNames[kind]);
            return false;
        }
    }

    TiXmlElement* textures = root->FirstChildElement("damagetextures");
    if (!textures) {
        CDebugLog::ShowLog(1, "VDamageVisualizer >> do not load damage texture files.");
        return false;
    }
    for (TiXmlElement* e = textures->FirstChildElement("texture"); e; e = e->NextSiblingElement("texture")) {
        const int set = FindTextureSet(e->Attribute("type"));
        if (set < 0) continue;
        // A fresh config for each element means a repeated set replaces the earlier one whole,
        // with defaults for whatever the later element leaves out.
        TextureSetConfig config;
        VString texturePath;
        XMLHelper::Exchange_VString(e, "path", texturePath, false);
        config.path = texturePath.AsChar();
        if (!XMLHelper::Exchange_Float(e, "OffsetX", config.offsetX, false)) config.offsetX = 0.0f;
        if (!XMLHelper::Exchange_Float(e, "OffsetY", config.offsetY, false)) config.offsetY = 0.0f;
        if (!XMLHelper::Exchange_Int(e, "FontSize", config.fontSize, false)) config.fontSize = kDefaultFontSize;
        if (!XMLHelper::Exchange_Float(e, "Scale", config.scale, false)) config.scale = 1.0f;
        m_TextureSets[set] = config;
    }
    for (int set = 0; set < DTS_MAX; ++set) {
        if (m_TextureSets[set].path.empty()) {
            CDebugLog::ShowLog(1, "VDamageVisualizer >> do not load damage particle file(%s).",
                               kTextureSets[set].name);
            return false;
        }
    }
    return true;
}

void VDamageVisualizer::Init() {
    (void)LoadConfig(kConfigPath);  // what was read is used; the rest stays empty
    // Each kind gets a set even without a path, so a missing file shows up later as a text whose
    // effect cannot be created rather than as a null set.
    for (int kind = 0; kind < DS_MAX; ++kind) {
        m_ParticleSets[kind] = std::make_unique<DamageParticleSet>();
        m_ParticleSets[kind]->kind = kind;
        if (!m_ParticlePaths[kind].empty())
            m_ParticleSets[kind]->file =
                VisParticleGroupManager_cl::GlobalManager().LoadFromFile(m_ParticlePaths[kind].c_str(), false, false);
    }
    char name[512];
    for (int set = 0; set < DTS_MAX; ++set) {
        m_Glyphs[set].clear();
        const std::string& stem = m_TextureSets[set].path;
        if (stem.empty()) continue;
        const TextureSetRow& row = kTextureSets[set];
        // A digit's texture has to land at the index equal to the digit, since ShowDamageNumber
        // looks it up that way: with the stem "ui/a", glyph 7 comes from "ui/aNum_7.dds". The
        // sign's file is the stem followed directly by the set's sign.
        for (int glyph = 0; glyph < row.glyphs; ++glyph) {
            if (row.glyphs == 1)
                std::snprintf(name, sizeof(name), "%s.dds", stem.c_str());
            else if (glyph < kSignGlyph)
                std::snprintf(name, sizeof(name), "%sNum_%d.dds", stem.c_str(), glyph);
            else
                std::snprintf(name, sizeof(name), "%s%s.dds", stem.c_str(), row.sign);
            // Added even when the load yields null, so the glyphs after it keep their indices.
            m_Glyphs[set].emplace_back(VisTextureManager_cl::Load2DTexture(name, 0));
        }
    }
    // The two clears also empty the spare lists, so PrepareStorage has to come after them.
    ClearTexts();
    ClearHitEffects();
    PrepareStorage();
    VisRenderLoopHelper_cl::OnRenderHook().RegisterCallback(this);
    m_bInitialised = true;
}

// Fills the spares for the highest limits rather than the current ones, so raising the visibility
// option later needs no new storage. With limits of 100 texts and 50 hit effects, 150 instances
// are requested for each loaded particle file.
void VDamageVisualizer::PrepareStorage() {
    const std::size_t texts = static_cast<std::size_t>(kHighestLimits.texts);
    m_SpareEntries.reserve(texts);
    while (m_SpareEntries.size() < texts) {
        auto entry = std::make_unique<DamageTextEntry>();
        entry->glyphs.reserve(kMostGlyphs);
        m_SpareEntries.push_back(std::move(entry));
    }
    while (m_SpareTextNodes.size() < texts) m_SpareTextNodes.emplace_back();
    const std::size_t hitEffects = static_cast<std::size_t>(kHighestLimits.hitEffects);
    while (m_SpareHitNodes.size() < hitEffects) m_SpareHitNodes.emplace_back();
    // Every text and every pooled hit effect rides on an effect instance:
    // the engine keeps that many instances ready, shaped as the damage
    // particle files' effects.
    const std::size_t instances = texts + static_cast<std::size_t>(kHighestLimits.hitEffects);
    for (const auto& set : m_ParticleSets)
        if (set && set->file) VisParticleEffect_cl::KeepForReuse(set->file->GetGroupDescs(), instances);
}

// Dropping the particle sets makes StartText refuse new texts until Init runs again. The particle
// paths are kept, unlike the texture paths.
void VDamageVisualizer::DeInit() {
    for (auto& set : m_ParticleSets) set.reset();
    for (int set = 0; set < DTS_MAX; ++set) {
        m_TextureSets[set].path.clear();
        m_Glyphs[set].clear();
    }
    ClearTexts();
    ClearHitEffects();
    VisRenderLoopHelper_cl::OnRenderHook().DeregisterCallback(this);
    m_bInitialised = false;
}

// Ends the effect but leaves the entry where it is, so it can be called while m_Texts is being
// walked. Clearing the glyphs keeps the vector's capacity for the next text.
void VDamageVisualizer::ExpireEntry(DamageTextEntry& entry) {
    entry.glyphs.clear();
    if (entry.effect) entry.effect->SetFinished();
    entry.effect = nullptr;
}

// Also throws away the spares; later texts then allocate their entries and nodes until
// PrepareStorage runs again.
void VDamageVisualizer::ClearTexts() {
    for (auto& entry : m_Texts) ExpireEntry(*entry);
    m_Texts.clear();
    m_SpareTextNodes.clear();
    m_SpareEntries.clear();
}

// Takes ownership and expires the entry first, so that spare entries hold no effect or glyphs from
// an earlier text.
void VDamageVisualizer::ReleaseEntry(std::unique_ptr<DamageTextEntry> entry) {
    if (!entry) return;
    ExpireEntry(*entry);
    m_SpareEntries.push_back(std::move(entry));
}

void VDamageVisualizer::ClearHitEffects() {
    for (auto& effect : m_HitEffects)
        if (effect) effect->SetFinished();
    m_HitEffects.clear();
    m_SpareHitNodes.clear();
}

void VDamageVisualizer::OnHandleCallback(IVisCallbackDataObject_cl* data) {
    // The sender has to be checked before the cast below, which is valid only for the render
    // hook's own data type.
    if (!data || data->m_pSender != &VisRenderLoopHelper_cl::OnRenderHook()) return;
    if (static_cast<VisRenderHookDataObject_cl*>(data)->m_iEntryConst == kRenderHookEntry) RenderDamageTexts();
}

int VDamageVisualizer::GetMaxDamageTexts() const {
    const LimitRow* row = Limits();
    return row ? row->texts : 0;
}

int VDamageVisualizer::GetMaxHitEffects() const {
    const LimitRow* row = Limits();
    return row ? row->hitEffects : 0;
}

// Hands out an entry that is no longer in m_Texts; the caller gives it back through PushText or
// ReleaseEntry. With ok false, out is left untouched.
void VDamageVisualizer::AcquireEntry(std::unique_ptr<DamageTextEntry>& out, bool& ok) {
    const std::size_t limit = static_cast<std::size_t>(GetMaxDamageTexts());
    // Needed when the option was lowered: with 80 texts and a new limit of 30, the 50 oldest are
    // released here, and the oldest of the remaining 30 is then recycled below. The limit counts
    // expired entries too.
    while (m_Texts.size() > limit) {
        ReleaseEntry(std::move(m_Texts.front()));
        // The node's pointer has been moved out by now, so an empty node goes to the spares.
        m_SpareTextNodes.splice(m_SpareTextNodes.end(), m_Texts, m_Texts.begin());
    }
    ok = limit > 0;
    if (!ok) return;
    if (m_Texts.size() < limit) {
        if (m_SpareEntries.empty()) {
            out = std::make_unique<DamageTextEntry>();
        } else {
            out = std::move(m_SpareEntries.back());
            m_SpareEntries.pop_back();
        }
        return;
    }
    out = std::move(m_Texts.front());
    m_SpareTextNodes.splice(m_SpareTextNodes.end(), m_Texts, m_Texts.begin());
    ExpireEntry(*out);
}

// Appends at the back, which keeps the front of m_Texts the oldest. Splicing moves a spare node
// across without allocating.
void VDamageVisualizer::PushText(std::unique_ptr<DamageTextEntry> entry) {
    if (m_SpareTextNodes.empty()) {
        m_Texts.push_back(std::move(entry));
        return;
    }
    m_SpareTextNodes.front() = std::move(entry);
    m_Texts.splice(m_Texts.end(), m_SpareTextNodes, m_SpareTextNodes.begin());
}

// Prepares everything but the glyphs and the particles. On failure the caller's entry ends up
// empty, yet an older text may already have been evicted to make room.
bool VDamageVisualizer::StartText(int kind, int set, const hkvVec3& position, bool follow,
                                  std::unique_ptr<DamageTextEntry>& entry) {
    if (kind < 0 || kind >= DS_MAX || !m_ParticleSets[kind]) return false;
    bool ok = false;
    AcquireEntry(entry, ok);
    if (!ok) return false;
    VisParticleEffectFile_cl* file = m_ParticleSets[kind]->file.GetPtr();
    if (file) entry->effect = file->CreateParticleEffectInstance(position, hkvVec3(), 0, 0);
    if (!entry->effect) {
        ReleaseEntry(std::move(entry));
        return false;
    }
    VisParticleEffect_cl& effect = *entry->effect;
    effect.SetObjectFlags(kEffectObjectFlags);
    effect.SetRemoveWhenFinished(true);
    // Hidden and paused because RenderDamageTexts draws glyphs at the particles' positions in
    // place of the effect itself.
    effect.SetVisible(false);
    effect.SetPause(true);
    const TextureSetConfig& config = GetTextureSetConfig(set);
    entry->scale = config.scale;
    entry->fontSize = config.fontSize;
    entry->offsetX = config.offsetX;
    entry->offsetY = config.offsetY;
    entry->lifetime = 1.0f;
    // A following text started with the player within kAnchorEpsilon of the origin on all axes is
    // treated as fixed, since its anchor reads as zero.
    entry->anchor = follow ? CMover::m_vMyPlayerPos : hkvVec3();
    entry->glyphs.clear();
    return true;
}

// Puts one particle into each group, stopping at the first group that has none free.
void VDamageVisualizer::SpawnParticles(VisParticleEffect_cl* effect, const hkvVec3& position) {
    for (int i = 0; i < effect->GetParticleGroupCount(); ++i) {
        ParticleGroupBase_cl* group = effect->GetParticleGroup(i);
        WaitForParticleGroupUpdate(group);
        Particle_t* particle = group->GetFreeParticle();
        if (!particle) return;
        group->GetDescriptor()->InitRandomParticle(particle, group, nullptr, 0);
        // Set after InitRandomParticle so that the text's own position is the one that stays.
        particle->pos = position;
    }
}

// Position is both input and output: with scatter the shifted position is written back to the
// caller's variable. The call record and the effect instance use the unshifted one.
void VDamageVisualizer::ShowDamageNumber(int kind, int set, hkvVec3& position, std::int64_t value, bool withSign,
                                         bool scatter, bool follow) {
    // Recorded before any check, so refused calls are listed as well; the oldest record makes way
    // once the list is full.
    if (m_NumberCalls.size() >= kNumberCallRecords) m_NumberCalls.erase(m_NumberCalls.begin());
    m_NumberCalls.push_back({kind, set, value, withSign, scatter, follow, position});
    std::unique_ptr<DamageTextEntry> entry;
    if (!StartText(kind, set, position, follow, entry)) return;
    // No screen shows the number: the debug log records it.
    const char* setName = GetTextureSetName(set);
    CDebugLog::ShowLog(2, "ShowDamageNumber>> %lld (%s, %s)", static_cast<long long>(value), GetKindName(kind),
                       setName ? setName : "-");
    const bool known = set >= 0 && set < DTS_MAX;
    // The fallback to set 0 only gives the reference something to bind to; the lookup below
    // returns null for an unknown set.
    const auto& glyphs = known ? m_Glyphs[set] : m_Glyphs[0];
    auto glyph = [&](int index) -> VTextureObject* {
        return known && index >= 0 && index < static_cast<int>(glyphs.size()) ? glyphs[index].GetPtr() : nullptr;
    };
    // Glyphs a set lacks show nothing.
    auto append = [&](int index) {
        if (VTextureObject* texture = glyph(index)) entry->glyphs.push_back(texture);
    };
    // The sign comes from the set and not from the value: DTS_Green shows "+" even for a negative
    // number. A value of -1250 gives the sign, 1, 2, 5 and 0 with withSign, and just 1250 without
    // it.
    if (withSign) append(kSignGlyph);
    char digits[24];
    const int length = std::snprintf(digits, sizeof(digits), "%lld", static_cast<long long>(value < 0 ? -value : value));
    for (int i = 0; i < length; ++i) append(digits[i] - '0');
    // Read before the entry is moved into the list, after which the local pointer is null. The
    // listed entry keeps the effect alive.
    VisParticleEffect_cl* effect = entry->effect.GetPtr();
    const float fontSize = static_cast<float>(entry->fontSize);
    PushText(std::move(entry));

    if (scatter) {
        // A draw of 0 gives -1 and 32767 gives about 1, so with a font size of 20 the text shifts
        // by up to 60 units along x and z. The first draw goes to z and the second to x.
        const float r1 = static_cast<float>(QmRand()) * kRandScale - 1.0f;
        const float r2 = static_cast<float>(QmRand()) * kRandScale - 1.0f;
        position.x += 3.0f * fontSize * r2;
        position.z += 3.0f * fontSize * r1;
    }
    SpawnParticles(effect, position);
}

// Draws the set's glyph 0 alone, never follows the player and leaves no call record. If that glyph
// is missing, the text still takes a place but draws nothing.
void VDamageVisualizer::ShowDamageLabel(int kind, int set, const hkvVec3& position) {
    std::unique_ptr<DamageTextEntry> entry;
    if (!StartText(kind, set, position, false, entry)) return;
    if (set >= 0 && set < DTS_MAX && !m_Glyphs[set].empty() && m_Glyphs[set][0])
        entry->glyphs.push_back(m_Glyphs[set][0].GetPtr());
    VisParticleEffect_cl* effect = entry->effect.GetPtr();
    PushText(std::move(entry));
    SpawnParticles(effect, position);
}

void VDamageVisualizer::RenderDamageTexts() {
    const FrameStageClock::Scope stageScope(FrameStageClock::Stage::Combat);
    // Texts do not age while hidden, because their lifetime is counted down only in the loop
    // below.
    if (m_bHidden || m_Texts.empty()) return;
    VisRenderContext_cl* context = VisRenderContext_cl::GetCurrentContext();
    // Passes without the required flag neither draw the texts nor age them.
    if (!context || !(context->GetRenderFlags() & kRenderFlagRequired)) return;
    IVRender2DInterface* overlay = VisRenderLoopHelper_cl::BeginOverlayRendering();
    if (!overlay) return;
    IVTimer* timer = Vision::GetTimer();
    const float dt = timer ? timer->GetTimeDifference() : 0.0f;
    VSimpleRenderState_t state;
    state.transparency = kTransparencyType;
    state.flags = kRenderStateFlags;
    const hkvVec2 uv1(0.0f, 0.0f), uv2(1.0f, 1.0f);

    for (auto& entry : m_Texts) {
        if (!entry->effect) continue;
        entry->lifetime -= dt;
        if (entry->effect->IsDead() || entry->lifetime < 0.0f) {
            // The entry stays in the list, so the loop's iteration is undisturbed; AcquireEntry
            // recycles it once it is the oldest.
            ExpireEntry(*entry);
            continue;
        }
        const bool follows = IsNonZero(entry->anchor);
        // With a font size of 20 and a scale of 1.5, glyphs stand 30 apart; four of them make a
        // width of 120, so the row starts 60 left of the projected point before the offset is
        // added.
        const float advance = static_cast<float>(entry->fontSize) * entry->scale;
        const float width = static_cast<float>(entry->glyphs.size()) * advance;
        VisParticleEffect_cl& effect = *entry->effect;
        for (int g = 0; g < effect.GetParticleGroupCount(); ++g) {
            ParticleGroupBase_cl* group = effect.GetParticleGroup(g);
            WaitForParticleGroupUpdate(group);
            Particle_t* particles = group->GetParticles();
            // Each valid particle draws the whole text, so an effect with two groups shows it
            // twice.
            for (int p = 0; p < group->GetNumOfParticles(); ++p) {
                const Particle_t& particle = particles[p];
                if (!particle.valid) continue;
                hkvVec3 point = particle.pos;
                // Adds the player's movement since the text began: with an anchor x of 100 and the
                // player now at 130, the point moves by 30 and keeps its place relative to the
                // player.
                if (follows) point += CMover::m_vMyPlayerPos - entry->anchor;
                float sx, sy, depth;
                if (!context->Project2D(point, sx, sy, depth)) continue;
                overlay->SetDepth(depth);
                float x = sx - width / 2.0f + entry->offsetX;
                const float y = sy + entry->offsetY;
                // The quad's size comes from the particle while the spacing comes from the font
                // size, so glyphs overlap or leave gaps where the two differ.
                const float size = particle.size * entry->scale;
                for (VTextureObject* texture : entry->glyphs) {
                    overlay->DrawTexturedQuad(hkvVec2(x, y), hkvVec2(x + size, y + size), texture, uv1, uv2,
                                              particle.color, state);
                    x += advance;
                }
            }
        }
    }
    // Has to be reached once overlay rendering has begun, so the loop above may skip entries but
    // must not return.
    VisRenderLoopHelper_cl::EndOverlayRendering();
}

// Keeps a reference to the effect and finishes the oldest ones to stay within the current limit.
// Returns the number of slots in use.
int VDamageVisualizer::AddHitEffect(VisParticleEffect_cl* effect) {
    const std::size_t limit = static_cast<std::size_t>(GetMaxHitEffects());
    while (m_HitEffects.size() > limit) {
        if (m_HitEffects.front()) m_HitEffects.front()->SetFinished();
        m_HitEffects.front() = nullptr;
        m_SpareHitNodes.splice(m_SpareHitNodes.end(), m_HitEffects, m_HitEffects.begin());
    }
    // The trimming above has emptied the list here; the new effect is neither kept nor finished.
    if (limit == 0) return static_cast<int>(m_HitEffects.size());
    if (m_HitEffects.size() == limit) {
        // Reuse the oldest slot's node: no allocation once the pool is full.
        auto oldest = m_HitEffects.begin();
        // Finished before its reference is replaced, and the node then moves to the back as the
        // newest.
        if (*oldest) (*oldest)->SetFinished();
        *oldest = effect;
        m_HitEffects.splice(m_HitEffects.end(), m_HitEffects, oldest);
    } else if (!m_SpareHitNodes.empty()) {
        m_SpareHitNodes.front() = effect;
        m_HitEffects.splice(m_HitEffects.end(), m_SpareHitNodes, m_SpareHitNodes.begin());
    } else {
        m_HitEffects.emplace_back(effect);
    }
    return static_cast<int>(m_HitEffects.size());
}

const std::string& VDamageVisualizer::GetParticlePath(int kind) const {
    // Static so that a bad kind can still be answered with a reference that outlives the call.
    static const std::string empty;
    return kind >= 0 && kind < DS_MAX ? m_ParticlePaths[kind] : empty;
}

const VDamageVisualizer::TextureSetConfig& VDamageVisualizer::GetTextureSetConfig(int set) const {
    static const TextureSetConfig none;
    return set >= 0 && set < DTS_MAX ? m_TextureSets[set] : none;
}

// Counts the textures that did load; GetGlyphCount gives the number the set is meant to have.
int VDamageVisualizer::GetLoadedGlyphCount(int set) const {
    if (set < 0 || set >= DTS_MAX) return 0;
    int loaded = 0;
    for (const auto& glyph : m_Glyphs[set]) loaded += glyph ? 1 : 0;
    return loaded;
}

int VDamageVisualizer::GetActiveDamageTextCount() const {
    int active = 0;
    // Expired entries stay in the list with a null effect, so the list's size would count too
    // many.
    for (const auto& entry : m_Texts) active += entry->effect ? 1 : 0;
    return active;
}
