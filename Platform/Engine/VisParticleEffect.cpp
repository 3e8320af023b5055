/*
 * Keeps particle effects, their groups and the overlay's quads as plain data, with nothing
 * simulated or drawn. An effect file hands its group descriptions to Make, which resets a released
 * instance or builds a new one; the last release leads to DeleteThis, which keeps the instance or
 * deletes it. The list of kept instances is shared under a mutex. Overlay quads go into one ring
 * and are read back oldest first, and the render context turns world positions into screen
 * positions.
 */
#include "Engine/VisParticleEffect.h"

#include <array>
#include <atomic>
#include <cmath>
#include <mutex>

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define QM_EFFECT_POISON 1
#endif
#endif
#if !defined(QM_EFFECT_POISON) && defined(__SANITIZE_ADDRESS__)
#define QM_EFFECT_POISON 1
#endif
#ifdef QM_EFFECT_POISON
#include <sanitizer/asan_interface.h>
// A kept instance is poisoned, so a pointer held past the release still
// reads as a use after free under the sanitizer.
#define QM_EFFECT_KEEP(p) ASAN_POISON_MEMORY_REGION((p), sizeof(VisParticleEffect_cl))
#define QM_EFFECT_TAKE(p) ASAN_UNPOISON_MEMORY_REGION((p), sizeof(VisParticleEffect_cl))
#else
#define QM_EFFECT_KEEP(p) ((void)(p))
#define QM_EFFECT_TAKE(p) ((void)(p))
#endif

#include "Engine/VisLoadableResources.h"
#include "Engine/VisMeshBuffer.h"
#include "Engine/hkvMat3.h"

namespace {
int g_taskWaits = 0;
// Instances in use, not instances in memory: DeleteThis counts a kept one out and Reset counts it
// in again.
std::atomic<int> g_liveEffects{0};

struct QuadJournal {
    std::array<OverlayQuad, VisRenderLoopHelper_cl::kQuadJournalSize> ring{};
    std::size_t next = 0;
    std::size_t count = 0;  // since the last clear
    bool enabled = true;
    bool overlayFailing = false;
    int passes = 0;
};
QuadJournal& Journal() {
    static QuadJournal journal;
    return journal;
}

// Released effect instances waiting to be used again. The list owns them and
// deletes what is left when it ends at exit; an instance released after that
// is deleted at once.
std::atomic<bool> g_reuseClosed{false};
struct ReusableEffects {
    std::mutex lock;
    std::vector<VisParticleEffect_cl*> kept;
    ReusableEffects() { kept.reserve(VisParticleEffect_cl::kReuseLimit); }
    ~ReusableEffects() {
        g_reuseClosed = true;
        for (VisParticleEffect_cl* effect : kept) {
            QM_EFFECT_TAKE(effect);
            delete effect;
        }
    }
};
ReusableEffects* Reusable() {
    static ReusableEffects effects;
    // Once the list's destructor has run it must not be touched, so the flag, which outlives it,
    // is checked before the address is given out.
    return g_reuseClosed ? nullptr : &effects;
}
}  // namespace

void VThreadManager::WaitForTask(VThreadedTask* task, bool) {
    if (!task) return;
    ++g_taskWaits;
    if (auto* update = dynamic_cast<VisParticleGroupUpdateTask*>(task)) update->SetBusy(false);
}
int VThreadManager::GetWaitCount() { return g_taskWaits; }
void VThreadManager::ResetWaitCount() { g_taskWaits = 0; }

void VisParticleGroupDescriptor_cl::InitRandomParticle(Particle_t* particle, ParticleGroupBase_cl*, const void*,
                                                       int) const {
    if (!particle) return;
    particle->pos.setZero();
    particle->size = m_desc.size;
    particle->color = m_desc.colour;
    particle->valid = true;
}

// A capacity of zero or below gives an empty group; cast directly, -1 would become a huge size.
ParticleGroupBase_cl::ParticleGroupBase_cl(const VisParticleGroupDesc& desc)
    : m_descriptor(desc), m_particles(static_cast<std::size_t>(desc.capacity > 0 ? desc.capacity : 0)) {}

void ParticleGroupBase_cl::Reinit(const VisParticleGroupDesc& desc) {
    m_descriptor = VisParticleGroupDescriptor_cl(desc);
    m_iFadeMode = 0;
    m_fFadeStart = m_fFadeEnd = 0.0f;
    // The old buffer is reused if it is large enough, and every slot is wiped, so no particle of
    // the earlier use stays live.
    m_particles.assign(static_cast<std::size_t>(desc.capacity > 0 ? desc.capacity : 0), Particle_t{});
    m_task.SetBusy(false);
}

// Finding a particle does not reserve it: until the caller makes it valid, the next call returns
// the same one.
Particle_t* ParticleGroupBase_cl::GetFreeParticle() {
    for (auto& particle : m_particles)
        if (!particle.valid) return &particle;
    return nullptr;
}

VisParticleEffect_cl::VisParticleEffect_cl(const std::vector<VisParticleGroupDesc>& groups, const hkvVec3& position)
    : m_position(position) {
    for (const auto& desc : groups) m_groups.push_back(std::make_unique<ParticleGroupBase_cl>(desc));
    m_iGroupCount = static_cast<int>(m_groups.size());
    ++g_liveEffects;
}

VisParticleEffect_cl::~VisParticleEffect_cl() {
    // A kept instance was already counted out in DeleteThis; lowering the count here as well would
    // count it twice.
    if (!m_bKeptForReuse) --g_liveEffects;
}

VisParticleEffect_cl* VisParticleEffect_cl::Make(const std::vector<VisParticleGroupDesc>& groups,
                                                 const hkvVec3& position) {
    VisParticleEffect_cl* effect = nullptr;
    if (ReusableEffects* reusable = Reusable()) {
        const std::lock_guard<std::mutex> hold(reusable->lock);
        if (!reusable->kept.empty()) {
            effect = reusable->kept.back();
            reusable->kept.pop_back();
            QM_EFFECT_TAKE(effect);
        }
    }
    if (!effect) return new VisParticleEffect_cl(groups, position);
    effect->Reset(groups, position);
    return effect;
}

std::size_t VisParticleEffect_cl::GetReusableCount() {
    ReusableEffects* reusable = Reusable();
    if (!reusable) return 0;
    const std::lock_guard<std::mutex> hold(reusable->lock);
    return reusable->kept.size();
}

void VisParticleEffect_cl::KeepForReuse(const std::vector<VisParticleGroupDesc>& groups, std::size_t count) {
    // The cap also lets the loop below end: DeleteThis keeps no more than kReuseLimit, so with an
    // uncapped count of 5000 the list would stop at 1024 and never reach it.
    const std::size_t wanted = count < kReuseLimit ? count : kReuseLimit;
    for (;;) {
        ReusableEffects* reusable = Reusable();
        if (!reusable) return;
        {
            // The lock must end with this block, because Release reaches DeleteThis, which takes
            // the same non-recursive mutex.
            const std::lock_guard<std::mutex> hold(reusable->lock);
            if (reusable->kept.size() >= wanted) return;
        }
        auto* effect = new VisParticleEffect_cl(groups, hkvVec3());
        effect->m_strSourceFile.reserve(kNameRoom);
        effect->m_strObjectKey.reserve(kNameRoom);
        // Released at once: it goes to the kept instances (never counted live).
        effect->AddRef();
        effect->Release();
    }
}

// Brings every field back to what a new instance has, so a field added to the class needs its line
// here too. Groups are reused in place: when an instance with three groups is reset to one, the
// first is reinitialised and the other two stay as storage that GetParticleGroup does not hand
// out.
void VisParticleEffect_cl::Reset(const std::vector<VisParticleGroupDesc>& groups, const hkvVec3& position) {
    std::size_t index = 0;
    for (const auto& desc : groups) {
        if (index < m_groups.size()) m_groups[index]->Reinit(desc);
        else m_groups.push_back(std::make_unique<ParticleGroupBase_cl>(desc));
        ++index;
    }
    m_iGroupCount = static_cast<int>(groups.size());
    m_position = position;
    m_bFinished = false;
    m_bRemoveWhenFinished = false;
    m_bVisible = true;
    m_fScaling = 1.0f;
    m_bPaused = false;
    m_uObjectFlags = 0;
    m_iDetailLevel = 0;
    m_strObjectKey.clear();
    m_components.clear();
    m_strSourceFile.clear();
    m_uSeed = 0;
    m_orientation = hkvVec3();
    m_pParent = nullptr;
    m_bKeptForReuse = false;
    ++g_liveEffects;
}

void VisParticleEffect_cl::DeleteThis() {
    if (ReusableEffects* reusable = Reusable()) {
        const std::lock_guard<std::mutex> hold(reusable->lock);
        if (reusable->kept.size() < kReuseLimit) {
            m_bKeptForReuse = true;
            m_pParent = nullptr;
            m_components.clear();
            --g_liveEffects;
            reusable->kept.push_back(this);
            // Poisoning comes after the last write to the object, and under the lock, so that no
            // Make can take the instance between the push and the poisoning.
            QM_EFFECT_KEEP(this);
            return;
        }
    }
    delete this;
}

// Removal must be asked for before this call: SetRemoveWhenFinished(true) afterwards leaves the
// group count alone, and IsDead stays false while groups remain.
void VisParticleEffect_cl::SetFinished() {
    m_bFinished = true;
    // Nothing simulates here: a finished effect's groups die out at once.
    if (m_bRemoveWhenFinished) m_iGroupCount = 0;
}

int VisParticleEffect_cl::GetLiveCount() { return g_liveEffects.load(); }

VisParticleEffectFile_cl::VisParticleEffectFile_cl(VisResourceManager_cl* owner)
    : VManagedResource(owner), m_groups{VisParticleGroupDesc{}} {}

VisParticleEffectFile_cl::~VisParticleEffectFile_cl() = default;

VisParticleEffect_cl* VisParticleEffectFile_cl::CreateParticleEffectInstance(const hkvVec3& position, const hkvVec3&,
                                                                             unsigned seed, int detailLevel) {
    auto* effect = VisParticleEffect_cl::Make(m_groups, position);
    // Make clears the source and the detail level, so both are set after it.
    effect->SetSource(GetFilename(), seed);
    effect->SetDetailLevel(detailLevel);
    return effect;
}

void VisParticleEffectFile_cl::SetGroupDescs(const std::vector<VisParticleGroupDesc>& groups) { m_groups = groups; }
const std::vector<VisParticleGroupDesc>& VisParticleEffectFile_cl::GetGroupDescs() const { return m_groups; }

void VisRenderContext_cl::GetFocalLengths(float& focalX, float& focalY) const {
    // Half the screen over the tangent of half the view angle; an angle of
    // 0 follows the other one (square pixels), and with neither set the
    // engine's default angle across holds. An angle out of (0, 180) degrees
    // counts as not set.
    constexpr float kDegrees = 3.14159265358979f / 180.0f;
    const auto usable = [](float fov) { return std::isfinite(fov) && fov > 0.0f && fov < 180.0f; };
    const auto focal = [](int pixels, float fov) {
        return static_cast<float>(pixels) * 0.5f / std::tan(fov * 0.5f * kDegrees);
    };
    const bool across = usable(m_fFovX), up = usable(m_fFovY);
    if (!across && up) {
        focalY = focal(m_iHeight, m_fFovY);
        focalX = focalY;
        return;
    }
    focalX = focal(m_iWidth, across ? m_fFovX : kDefaultFovX);
    // With 90 degrees across, a width of 1280 and no angle up, both lengths are 640 / tan 45 =
    // 640; with both angles set, each axis has its own.
    focalY = up ? focal(m_iHeight, m_fFovY) : focalX;
}

bool VisRenderContext_cl::Project2D(const hkvVec3& world, float& x, float& y, float& depth) const {
    const hkvVec3 view = world - m_vCamera;
    const float ahead = view.dot(m_vLook);
    // Written as a negated test so that NaN is refused along with points behind or level with the
    // camera.
    if (!(ahead > 0.0f)) return false;
    float focalX = 0.0f, focalY = 0.0f;
    GetFocalLengths(focalX, focalY);
    // Screen x grows to the right and y downwards, hence the minus signs for left and up. With a
    // width of 1280 and a focal length of 640, a point 10 ahead and 5 to the left lands at 640 - 5
    // * 640 / 10 = 320.
    const float sx = static_cast<float>(m_iWidth) * 0.5f - view.dot(m_vLeft) * focalX / ahead;
    const float sy = static_cast<float>(m_iHeight) * 0.5f - view.dot(m_vUp) * focalY / ahead;
    // The outputs are written only after this check, so a failed call leaves the caller's values
    // as they were.
    if (!std::isfinite(sx) || !std::isfinite(sy) || !std::isfinite(ahead)) return false;
    x = sx;
    y = sy;
    depth = ahead / (ahead + kReferenceDistance);
    return true;
}

void VisRenderContext_cl::SetCameraRotation(const hkvMat3& rotation) {
    const hkvVec3 look = rotation.getColumn(0), left = rotation.getColumn(1), up = rotation.getColumn(2);
    // All three axes are checked before any is stored, so a bad matrix leaves the former camera
    // whole.
    for (const hkvVec3& axis : {look, left, up})
        if (!axis.isValid() || axis.isZero(0.000001f)) return;
    m_vLook = look;
    m_vLeft = left;
    m_vUp = up;
}

void IVRender2DInterface::DrawTexturedQuad(const hkvVec2& p1, const hkvVec2& p2, VTextureObject* texture,
                                           const hkvVec2&, const hkvVec2&, VColorRef colour,
                                           const VSimpleRenderState_t&) {
    QuadJournal& journal = Journal();
    ++journal.count;
    if (!journal.enabled) return;
    journal.ring[journal.next] = OverlayQuad{texture, p1, p2, colour, m_fDepth};
    journal.next = (journal.next + 1) % journal.ring.size();
}

void IVRender2DInterface::DrawSolidQuad(const hkvVec2& p1, const hkvVec2& p2, VColorRef colour,
                                        const VSimpleRenderState_t& state) {
    DrawTexturedQuad(p1, p2, nullptr, hkvVec2(), hkvVec2(), colour, state);
}

IVRender2DInterface* VisRenderLoopHelper_cl::BeginOverlayRendering() {
    static IVRender2DInterface overlay;
    if (Journal().overlayFailing) return nullptr;
    ++Journal().passes;
    // One interface serves every pass, so a depth left by the pass before is cleared.
    overlay.SetDepth(0.0f);
    return &overlay;
}

void VisRenderLoopHelper_cl::EndOverlayRendering() {}
void VisRenderLoopHelper_cl::SetOverlayFailing(bool failing) { Journal().overlayFailing = failing; }

VCallback& VisRenderLoopHelper_cl::OnRenderHook() {
    static VCallback callback;
    return callback;
}

void VisRenderLoopHelper_cl::TriggerRenderHook(unsigned entry) {
    VisRenderHookDataObject_cl data(&OnRenderHook(), entry);
    OnRenderHook().TriggerCallbacks(&data);
}

std::vector<OverlayQuad> VisRenderLoopHelper_cl::GetQuadJournal() {
    const QuadJournal& journal = Journal();
    const std::size_t size = journal.ring.size();
    const std::size_t kept = journal.count < size ? journal.count : size;
    std::vector<OverlayQuad> quads;
    quads.reserve(kept);
    // Starts at the oldest kept quad. After 3 recorded quads next is 3 and the first index is (3 +
    // 8192 - 3) % 8192 = 0; after 8200 next is 8 and so is the first index, the slot due to be
    // overwritten next.
    for (std::size_t i = 0; i < kept; ++i) quads.push_back(journal.ring[(journal.next + size - kept + i) % size]);
    return quads;
}

std::size_t VisRenderLoopHelper_cl::GetQuadCount() { return Journal().count; }

void VisRenderLoopHelper_cl::ClearQuadJournal() {
    // The slots keep their old quads, but a count of 0 hides them. The recording and failing
    // switches stay as they were set.
    Journal().next = 0;
    Journal().count = 0;
    Journal().passes = 0;
}

void VisRenderLoopHelper_cl::SetQuadJournalEnabled(bool on) { Journal().enabled = on; }
int VisRenderLoopHelper_cl::GetOverlayPassCount() { return Journal().passes; }
