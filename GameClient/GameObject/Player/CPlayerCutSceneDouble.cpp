// The cutscene double of a player: a bare model of the player's class that
// the cutscene manager shows in the player's place. The engine owns the
// entity; the player keeps a reference and treats a removed entity as none.
#include <string>

#include "Engine/TextConvert.h"
#include "Engine/VisAnimation.h"
#include "Engine/VisBaseEntity.h"
#include "Engine/VisGame.h"
#include "Engine/VisLoadableResources.h"
#include "Engine/hkvMat3.h"
#include "GameObject/Player/CPlayer.h"
#include "GameObject/Player/PlayerTables.h"
#include "GamePlugin/CMover.h"
#include "Table/CTableManager.h"

namespace {

// Creates, moves, hides, removes and animates one extra entity that has the model of the player's
// class. CreateCutSceneDouble has to come first; the other methods reach the entity through
// GetCutSceneDouble, which gives null for a missing or removed one, and then do nothing.
// PlayCutSceneDoubleAnimation looks for a sequence on the mesh, loads a set file if needed, and
// falls back to the first sequence of the mesh's first set. The Play helper turns the chosen
// sequences into an animation configuration and sets it on the entity.
constexpr unsigned kAllContexts = 0xFFFFFFFFu;

// "<model file without its leading separator and ".model">_<name>.anim".
std::string SequenceSetFile(const VDynamicMesh& mesh, const char* name) {
    // For example, the mesh file "\Char\a.model" with the name "idle" gives "Char\a_idle.anim".
    std::string base = mesh.GetFilename();
    while (!base.empty() && (base.front() == '\\' || base.front() == '/')) base.erase(0, 1);
    // The 6 is the length of ".model": the ending is cut only when it closes the name, so
    // "a.model.bak" stays whole.
    if (const std::size_t at = base.rfind(".model"); at != std::string::npos && at + 6 == base.size()) base.resize(at);
    return base + "_" + name + ".anim";
}

// The configuration of one or both sequences; the control made last.
VisAnimControl_cl* Play(VisBaseEntity_cl& entity, VisAnimSequence_cl* skeletal, VisAnimSequence_cl* vertex, bool loop) {
    // A vertex sequence without length has no time to run through, so it is used as a morph target
    // and gets no control.
    const bool morph = vertex && vertex->GetLength() <= 0.0f;
    VisAnimConfig_cl::Kind kind = VisAnimConfig_cl::SKELETAL;
    if (skeletal && vertex) kind = VisAnimConfig_cl::SKELETAL_AND_VERTEX;
    else if (vertex) kind = morph ? VisAnimConfig_cl::MORPHING : VisAnimConfig_cl::VERTEX;
    VSmartPtr<VisAnimConfig_cl> config = new VisAnimConfig_cl(kind);
    VisAnimControl_cl* last = nullptr;
    if (skeletal) {
        // Only a CMover can supply its skeleton here. For another kind of entity the control is
        // created with a null skeleton.
        const auto* mover = dynamic_cast<const CMover*>(&entity);
        VisSkeletalAnimControl_cl* control =
            VisSkeletalAnimControl_cl::Create(mover ? &mover->GetSkeleton() : nullptr, skeletal, loop, 1.0f, true);
        config->SetSkeletalInput(control);
        last = control;
    }
    if (vertex && !morph) {
        VisVertexAnimControl_cl* control = VisVertexAnimControl_cl::Create(vertex, loop, 1.0f, true);
        config->SetVertexInput(control);
        last = control;
    } else if (vertex) {
        // No control exists on this path, so a morph target on its own makes the function return
        // null although a configuration has been set. Callers can't take null as proof that
        // nothing was applied.
        config->SetMorphTarget(vertex);
    }
    entity.SetAnimConfig(config.GetPtr());
    return last;
}

}  // namespace

// The player's reference can outlast the entity's life in the scene, so a pointer that is not null
// is not enough; the removed state is checked on each call.
VisBaseEntity_cl* CPlayer::GetCutSceneDouble() const {
    VisBaseEntity_cl* entity = m_spCutSceneDouble.GetPtr();
    return entity && !entity->IsRemoved() ? entity : nullptr;
}

void CPlayer::CreateCutSceneDouble() {
    // A live double is kept, so calling this twice does not leave a second entity in the scene.
    if (GetCutSceneDouble()) return;
    // A reference to a removed entity is dropped before the lookup, so that a missing row or a
    // failed creation leaves no double at all.
    m_spCutSceneDouble = nullptr;
    const TB_CHARACTER_INFO* row = CTableManager::FindCharacterInfo(GetClass() * 1000);
    if (row) {
        if (VisBaseEntity_cl* entity = VisGame_cl::CreateEntity("CMover", hkvVec3())) {
            const std::string model = TextConvert::WideToUtf8(row->modelName) + ".model";
            entity->SetMesh(VisGame_cl::LoadDynamicMesh(model.c_str(), true, false));
            m_spCutSceneDouble = entity;
        }
    }
    // The entity is fetched again through the getter, which covers both failures above: without a
    // row or an entity there is nothing to show.
    if (VisBaseEntity_cl* entity = GetCutSceneDouble()) entity->SetVisibleBitmask(kAllContexts);
}

void CPlayer::HideCutSceneDouble() {
    // A mask of 0 takes the entity out of every render context. The entity and the reference
    // remain, unlike in RemoveCutSceneDouble.
    if (VisBaseEntity_cl* entity = GetCutSceneDouble()) entity->SetVisibleBitmask(0);
}

void CPlayer::RemoveCutSceneDouble() {
    if (VisBaseEntity_cl* entity = GetCutSceneDouble()) entity->Remove();
    // With the reference cleared, the next CreateCutSceneDouble builds a new entity.
    m_spCutSceneDouble = nullptr;
}

void CPlayer::SetCutSceneDoublePosition(const hkvVec3& position) {
    if (VisBaseEntity_cl* entity = GetCutSceneDouble()) entity->SetPosition(position);
}

void CPlayer::SetCutSceneDoubleYaw(float yaw) {
    VisBaseEntity_cl* entity = GetCutSceneDouble();
    if (!entity) return;
    // An entity that uses Euler angles takes the yaw together with the player's own other two
    // angles. One that uses a matrix gets a pure rotation about the z axis, so the player's tilt
    // is not carried over.
    if (entity->GetUseEulerAngles()) {
        const hkvVec3& own = GetOrientation();
        entity->SetOrientation(yaw, own.y, own.z);
        return;
    }
    hkvMat3 rotation;
    rotation.setRotationMatrix(hkvVec3(0.0f, 0.0f, 1.0f), yaw);
    entity->SetRotationMatrix(rotation);
}

VisAnimControl_cl* CPlayer::PlayCutSceneDoubleAnimation(const char* name, bool loop) {
    VisBaseEntity_cl* entity = GetCutSceneDouble();
    VDynamicMesh* mesh = entity ? entity->GetMesh() : nullptr;
    // A mesh without sequence sets is turned away before any file is loaded. This check also
    // guarantees that set 0 exists for the fallback at the end.
    if (!name || !mesh || mesh->GetSequenceSetCount() == 0) return nullptr;
    VisAnimSequence_cl* skeletal = mesh->GetSequence(name, VIS_MODELANIM_SKELETAL);
    VisAnimSequence_cl* vertex = mesh->GetSequence(name, VIS_MODELANIM_VERTEX);
    // The set file is loaded only when the mesh lacks a skeletal sequence of that name, even if a
    // vertex one was found. The loaded set is added to the mesh, so a later call with the same
    // name can find the sequence there.
    if (!skeletal) {
        const std::string file = SequenceSetFile(*mesh, name);
        if (VisAnimSequenceSet_cl* set = VisAnimManager_cl::GetSequenceSetManager().LoadAnimSequenceSet(file.c_str())) {
            mesh->AddSequenceSet(set);
            skeletal = mesh->GetSequence(name, VIS_MODELANIM_SKELETAL);
        }
    }
    if (skeletal || vertex) return Play(*entity, skeletal, vertex, loop);
    // Nothing of that name: the model's first sequence plays instead.
    const VisAnimSequenceSet_cl* first = mesh->GetSequenceSet(0);
    // A skeletal sequence is preferred and a vertex one is the last resort. If the first set has
    // neither, the result is null and the entity's current animation is untouched.
    if (VisAnimSequence_cl* fallback = first->GetFirstSequence(VIS_MODELANIM_SKELETAL))
        return Play(*entity, fallback, nullptr, loop);
    if (VisAnimSequence_cl* fallback = first->GetFirstSequence(VIS_MODELANIM_VERTEX))
        return Play(*entity, nullptr, fallback, loop);
    return nullptr;
}
