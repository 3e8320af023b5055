// Effects that follow a mover: particle effects on a bone or on the mover
// (link effects), effect rows of tb_ResVFX that become a link effect or an
// attached mesh, and the mover's one-shot sound. The handle returned is what
// removes the effect later; -1 means nothing was made.
#include <cmath>
#include <string>

#include "Camera/CutSceneManager_cl.h"
#include "Combat/MeshAttachmentManager.h"
#include "Engine/TextConvert.h"
#include "Engine/VisAnimation.h"
#include "Engine/VisGame.h"
#include "GameObject/Monster/CMonster.h"
#include "GameObject/Mover/CMoverEx.h"
#include "GameObject/MyPlayer/CMyPlayer.h"
#include "GameObject/Registry/CObjectMng.h"
#include "GameObject/Player/CPlayer.h"
#include "GamePlugin/AppearanceJournal.h"
#include "GamePlugin/CDebugLog.h"
#include "GamePlugin/GameParticle.h"
#include "GamePlugin/GamePluginComponents.h"
#include "GamePlugin/ParticleData/CharacterParticleDataManager.h"
#include "System/GameSoundSystem.h"
#include "Table/CTableManager.h"
#include "Table/Rows/AllRows.h"

namespace {

constexpr float kLinkDegToRad = 0.017453292f;

// Gives null for a mover without the component, so each caller tests the result.
VCharacterParticleComponent* ParticleComponentOf(const MoverExBase& mover) {
    return static_cast<VCharacterParticleComponent*>(
        mover.GetComponentOfType(V_RUNTIME_CLASS(VCharacterParticleComponent)));
}

// A bone name of "0" means no bone, like an empty one.
bool IsBoneGiven(const std::string& bone) { return !bone.empty() && bone != "0"; }

// Without a local player the result is 0xFFFFFFFF. CreateResVFX handles that owner value in a
// branch of its own, so the two never match by accident.
std::uint32_t LinkLocalPlayerId() {
    CMyPlayer* me = g_pObjectMng ? g_pObjectMng->GetMyPlayer() : nullptr;
    return me ? static_cast<const CMoverEx*>(me)->GetID() : 0xFFFFFFFFu;
}

// The tb_ResVFX fields the effects read, in the row's order.
struct ResVfxView {
    std::string name;
    // Chooses between an attached model entity and a particle effect.
    bool mesh = false;
    std::string anim;
    std::string bone;
    // 0 leaves a particle at the place where it was made; any other value makes it follow the
    // mover or the bone.
    int attach = 0;
    int updateRotation = 0;
    hkvVec3 offset;
    bool looping = false;
    bool ownOnly = false;
};

bool ReadResVfx(int id, ResVfxView& out) {
    // The range test comes before the narrowing cast; without it an ID of 65537 would be read as
    // row 1.
    const TB_RESVFX* row = id > 0 && id <= 0xFFFF ? CTableManager::FindResVFX(static_cast<std::uint16_t>(id)) : nullptr;
    if (!row) return false;
    out.name = TextConvert::WideToUtf8(row->effectName);
    out.mesh = row->meshEffect != 0;
    out.anim = TextConvert::WideToUtf8(row->animName);
    out.bone = TextConvert::WideToUtf8(row->boneName);
    // Clears one-character names such as "0", so later code sees them as no bone.
    if (out.bone.size() <= 1) out.bone.clear();
    out.attach = row->attach;
    out.updateRotation = row->updateRotation;
    out.offset = hkvVec3(row->offset[0], row->offset[1], row->offset[2]);
    out.looping = row->looping == 1;
    out.ownOnly = row->ownOnly == 1;
    return true;
}

}  // namespace

// Scale for effects on this mover: players and monsters supply their own, any other mover uses 1.
float MoverExBase::GetLinkEffectSizeOfMover() const {
    if (const auto* player = dynamic_cast<const CPlayer*>(this)) return player->GetLinkEffectScale();
    if (const auto* monster = dynamic_cast<const CMonster*>(this)) return monster->GetLinkEffectScale();
    return 1.0f;
}

float MoverExBase::GetLinkEffectHeightOfMover() const {
    if (const auto* player = dynamic_cast<const CPlayer*>(this)) return player->GetLinkEffectOffsetZ();
    if (const auto* monster = dynamic_cast<const CMonster*>(this)) return monster->GetLinkEffectOffsetZ();
    return 0.0f;
}

// Shorthand that packs its arguments into a request: kind becomes attach and layer becomes
// updateRotation. Null strings become empty ones.
int MoverExBase::CreateLinkEffect(const char* file, const char* bone, int kind, int layer) {
    LinkEffectRequest request;
    request.effect = file ? file : "";
    request.bone = bone ? bone : "";
    request.attach = kind;
    request.updateRotation = layer;
    return CreateLinkEffect(request);
}

// Makes a particle and returns its handle, or -1. The tests for cutscene, visibility, stealth and
// component come before the entity is created, so a refused call leaves nothing behind.
int MoverExBase::CreateLinkEffect(const LinkEffectRequest& request) {
    if (g_pCutSceneManager && g_pCutSceneManager->IsPlay()) return -1;
    if (!IsParticleVisible()) return -1;
    // A mover in stealth shows link effects only if bit 2 of its stealth options is set.
    if (IsStatus(ST_STEALTH) && !(GetStealthOptions() & 2)) return -1;
    VCharacterParticleComponent* component = ParticleComponentOf(*this);
    if (!component) return -1;
    auto* particle = dynamic_cast<GameParticle_cl*>(VisGame_cl::CreateEntity("GameParticleEffect_cl", hkvVec3()));
    if (!particle) return -1;
    particle->LoadEffect((request.effect + ".xml").c_str());

    hkvVec3 offset = request.offset;
    constexpr float kZero = 0.00001f;
    // An offset that is practically zero on all three axes is replaced by the mover's effect
    // height: (0, 0, 0) with height 1.5 becomes (0, 0, 1.5). An offset of (0, 0.2, 0) is kept and
    // gets no height added.
    if (std::fabs(offset.x) <= kZero && std::fabs(offset.y) <= kZero && std::fabs(offset.z) <= kZero)
        offset = hkvVec3(0.0f, 0.0f, GetLinkEffectHeightOfMover());

    const bool bone = IsBoneGiven(request.bone);
    if (request.attach) {
        hkvVec3 bonePosition;
        // The position is only a by-product here; the call serves to test that the bone exists
        // before attaching to it.
        if (bone && GetBoneWorldSpaceTransformation2(request.bone.c_str(), bonePosition)) {
            particle->AttachToBone(this, request.bone.c_str(), offset, hkvMat3());
        } else {
            // Logged only when a bone was named but not found. Either way the effect falls back to
            // the mover itself.
            if (bone) CDebugLog::ShowLog(0, "CreateLinkEffect>> Not found bone : %s.", request.bone.c_str());
            particle->AttachToEntity(this, offset);
        }
    } else {
        hkvVec3 at = GetPosition();
        if (bone) GetBoneWorldSpaceTransformation2(request.bone.c_str(), at);
        // The offset is added along the world axes; the mover's rotation turns the particle but
        // not its offset.
        particle->SetPosition(at + offset);
        particle->SetRotationMatrix(GetRotationMatrix());
        AppearanceJournal::Add("Particle %d at (%g,%g,%g)", particle->GetParticleHandle(), at.x + offset.x,
                               at.y + offset.y, at.z + offset.z);
    }
    particle->SetUpdateRot(request.updateRotation != 0);
    particle->SetParticleScale(GetLinkEffectSizeOfMover());
    // Registering under the handle is what lets RemoveLinkEffect find the particle later.
    component->RegisterExtraParticle(particle, particle->GetParticleHandle(), request.first, request.second);
    return particle->GetParticleHandle();
}

void MoverExBase::RemoveLinkEffect(int handle) {
    if (handle == -1) return;
    // A handle names either a particle or an attached mesh, never both.
    if (VCharacterParticleComponent* component = ParticleComponentOf(*this)) {
        // True means the handle was a particle, so the mesh manager is not asked.
        if (component->UnRegisterExtraParticle(handle)) {
            AppearanceJournal::Add("Particle %d removed", handle);
            return;
        }
    }
    MeshAttachmentManager::GetInstance().DetachHandleMesh(this, handle);
}

// Reaches only what the particle component holds; meshes attached by handle belong to
// MeshAttachmentManager and stay.
void MoverExBase::ClearExtraParticles() {
    if (VCharacterParticleComponent* component = ParticleComponentOf(*this)) component->ClearAllParticles();
}

namespace {

// A mesh row: a model entity attached to the mover under a new handle.
int AttachResVfxMesh(MoverExBase& mover, const ResVfxView& row, bool noAttach, float scale) {
    VisBaseEntity_cl* entity = VisGame_cl::CreateEntity("VisBaseEntity_cl", hkvVec3());
    if (!entity) return -1;
    const std::string model = row.name + ".model";
    entity->SetMesh(VisGame_cl::LoadDynamicMesh(model.c_str(), false, true));
    entity->SetScaling(hkvVec3(scale, scale, scale));
    const int handle = CharacterParticleDataManager::GetUniqueHandle();
    // Names shorter than two characters, such as "0", mean the mesh has no animation.
    if (row.anim.size() >= 2) {
        VisAnimConfig_cl::StartSkeletalAnimation(entity, row.anim.c_str(),
                                                 row.looping ? VisAnimConfig_cl::kStartLooped : 0u);
        AppearanceJournal::Add("MeshAnimation %d %s %s", handle, row.anim.c_str(), row.looping ? "loop" : "once");
    }
    // noAttach overrides the row's attach value with 0. The argument after updateRotation is 0 for
    // a looping row and 1 for one that plays once.
    MeshAttachmentManager::GetInstance().AttachHandleMesh(&mover, handle, row.offset, noAttach ? 0 : row.attach,
                                                          row.updateRotation, row.looping ? 0 : 1,
                                                          row.bone.c_str(), entity);
    AppearanceJournal::Add("Mesh %d %u %s", handle, mover.GetID(), model.c_str());
    return handle;
}

}  // namespace

// A loopFilter of 0 lets only one-shot rows through, 1 only looping rows, and any other value
// both.
int MoverExBase::CreateResVFX(int id, int loopFilter, bool noAttach, std::uint32_t ownerId) {
    ResVfxView row;
    if (!IsParticleVisible() || !ReadResVfx(id, row)) return -1;
    if (row.ownOnly) {
        // An owner of 0xFFFFFFFF means none was given, so the mover itself must be the local
        // player's. Otherwise the owner's ID has to be the local player's ID.
        const bool shown = ownerId == 0xFFFFFFFFu ? IsMyPlayer() : ownerId == LinkLocalPlayerId();
        if (!shown) return -1;
    }
    if ((loopFilter == 0 && row.looping) || (loopFilter == 1 && !row.looping)) return -1;
    // A mesh returns its handle whether it loops or not, unlike the particle path below.
    if (row.mesh) return AttachResVfxMesh(*this, row, noAttach, GetLinkEffectSizeOfMover());
    LinkEffectRequest request;
    request.effect = row.name;
    request.bone = row.bone;
    request.attach = noAttach ? 0 : row.attach;
    request.updateRotation = row.updateRotation;
    request.offset = row.offset;
    const int handle = CreateLinkEffect(request);
    // A one-shot particle gives -1 even though it was made, so -1 does not tell the caller that
    // nothing plays.
    return row.looping ? handle : -1;
}

// Places the effect at the target by giving CreateLinkEffect the way from the mover to it as the
// offset. The row's bone is not passed on for particles.
int MoverExBase::CreateResVFXToward(int id, const hkvVec3& target, std::uint32_t unused, bool skipLooping,
                                 bool noAttach) {
    (void)unused;
    ResVfxView row;
    if (!IsParticleVisible() || !ReadResVfx(id, row)) return -1;
    if (skipLooping && row.looping) return -1;
    if (row.mesh) return AttachResVfxMesh(*this, row, noAttach, GetLinkEffectSizeOfMover());
    // With the mover at (10, 0, 0) and the target at (13, 4, 0) this is (3, 4, 0), its length is
    // 5, and the yaw is taken from (0.6, 0.8).
    hkvVec3 v = target - GetPosition();
    const float length = std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z);
    // A target at the mover's own position has length 0; yaw 0 is used then to avoid dividing by
    // zero.
    const float yaw = length > 0.0f ? GetYawFromVector(v.x / length, v.y / length) : 0.0f;
    const float c = std::cos(yaw * kLinkDegToRad), s = std::sin(yaw * kLinkDegToRad);
    // Turns the row's offset by the yaw in the ground plane: at yaw 90 an offset of (1, 0, 0)
    // becomes (0, 1, 0). The height is added unchanged.
    v += hkvVec3(row.offset.x * c - row.offset.y * s, row.offset.x * s + row.offset.y * c, row.offset.z);
    LinkEffectRequest request;
    request.effect = row.name;
    request.attach = noAttach ? 0 : row.attach;
    request.updateRotation = row.updateRotation;
    // If this comes out practically zero, CreateLinkEffect puts the mover's effect height in its
    // place.
    request.offset = v;
    const int handle = CreateLinkEffect(request);
    return row.looping ? handle : -1;
}

void MoverExBase::PlayMoverSound(const char* name) {
    // A mover hidden by a visible bitmask of 0 makes no sound, and an empty name is ignored.
    if (!name || !*name || GetVisibleBitmask() == 0) return;
    GameSoundSystem::GetInstance().PlaySound3D("Sounds/QM_Project", name, GetPosition(), nullptr, 0.0f, -1.0f, false);
}
