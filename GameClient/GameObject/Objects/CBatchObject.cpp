/*
 * Holds one placed model, either a single alpha entity or the objects of a prefab instance, and
 * passes moves, turns, visibility and tint on to it. Load fills one of the two pointers and
 * Release destroys what they point to, while Reset and DetachModel only drop them. CreateRigidBody
 * and ApplySurfaceRotation depend on the furniture row and a loaded model, so both are set up
 * first. Position and turn changes reach the model before the rigid body, which follows it.
 * Loading, releasing, moving and turning raise the shared change count; visibility, tint and body
 * creation do not.
 */
#include "GameObject/Objects/CBatchObject.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "Engine/TextConvert.h"
#include "Engine/VPrefab.h"
#include "Engine/VisBaseEntity.h"
#include "Engine/VisGame.h"
#include "GameObject/Mover/CMoverEx.h"
#include "GamePlugin/PlanarWater.h"
#include "GamePlugin/VGateEntity.h"
#include "Physics/vHavokRigidBody.h"
#include "Table/Rows/TB_MYROOM_FURNITURE.h"

namespace {
constexpr float kBatchRadToDeg = 57.2957763671875f;
constexpr int kFloorFurniture = 1;
constexpr int kMotionFixed = 5;
constexpr int kQualityFixed = 0;
constexpr int kFurnitureLayer = 21;
constexpr int kFurnitureSubsystem = 2;
constexpr float kBlockedAlpha = 0.5f;

// Water planes and mirrors are shapes of their own, not models.
bool IsModelEntity(const VisBaseEntity_cl* entity) {
    return entity && !dynamic_cast<const PlanarWater_cl*>(entity) && !dynamic_cast<const VisMirror_cl*>(entity);
}

// How the surface rotation treats a furniture kind.
enum class Mount { Floor, Wall, None };
// Kinds 8 and 9 turn like 1 and 2, but CreateRigidBody accepts kind 1 alone, so a kind 8 piece is
// turned as floor furniture and gets no body. Other kinds keep the orientation they have.
Mount MountOf(int kind) {
    if (kind == 1 || kind == 8) return Mount::Floor;
    if (kind == 2 || kind == 9) return Mount::Wall;
    return Mount::None;
}

// The extra turn of each wall surface (index: surface 0 to 4).
constexpr float kWallTurn[5] = {0.0f, 0.0f, 180.0f, 270.0f, 90.0f};

void TintAlphaEntity(VAlphaStaticEntity_cl& entity, bool blocked) {
    if (blocked) {
        entity.SetAlpha(kBlockedAlpha);
        entity.SetAdditiveColor(hkvVec3(0.7f, 0.0f, 0.0f));
    } else {
        entity.SetAdditiveColor(hkvVec3(0.0f, 0.0f, 0.0f));
    }
    entity.SetActive_TempItem(blocked);
}
}  // namespace

CBatchObject::CBatchObject() = default;

// Destroying the object also destroys its model. Where a copy shares the pointers, only one of the
// two may still hold them by then; the other is cleared beforehand with DetachModel or Reset.
CBatchObject::~CBatchObject() { Release(); }

CBatchObject::CBatchObject(const CBatchObject& other) { *this = other; }

CBatchObject& CBatchObject::operator=(const CBatchObject& other) {
    // Without this check a self-assignment would null the body pointer below and lose the
    // reference it holds. A model or body the target already has is overwritten, not released, so
    // the caller releases it first.
    if (this == &other) return *this;
    NoteChange();
    m_dwSerialLow = other.m_dwSerialLow;
    m_dwSerialHigh = other.m_dwSerialHigh;
    m_dwItemId = other.m_dwItemId;
    m_dwCell = other.m_dwCell;
    m_iDirection = other.m_iDirection;
    m_iWidth = other.m_iWidth;
    m_iDepth = other.m_iDepth;
    m_bChanged = other.m_bChanged;
    m_fOffsetX = other.m_fOffsetX;
    m_fOffsetY = other.m_fOffsetY;
    m_pEntity = other.m_pEntity;
    m_pPrefab = other.m_pPrefab;
    m_pFurniture = other.m_pFurniture;
    // The body is the other object's; a copy makes its own.
    m_pRigidBody = nullptr;
    return *this;
}

void CBatchObject::Reset() {
    NoteChange();
    // All bits set is the pair IsEmpty tests for, which leaves serial 0 usable as a real value.
    m_dwSerialLow = m_dwSerialHigh = 0xFFFFFFFFu;
    m_dwItemId = m_dwCell = 0;
    m_iDirection = m_iWidth = m_iDepth = 0;
    m_bChanged = 0;
    m_fOffsetX = m_fOffsetY = 0.0f;
    m_pEntity = nullptr;
    m_pPrefab = nullptr;
    m_pFurniture = nullptr;
    m_pRigidBody = nullptr;
}

// Meant for a copy whose model belongs to another object: the item, grid values, furniture row and
// body pointer stay as they are.
void CBatchObject::DetachModel() {
    NoteChange();
    m_pEntity = nullptr;
    m_pPrefab = nullptr;
}

bool CBatchObject::Load(int kind, const char* name) {
    if (!name || !*name) return false;
    // Counted before the outcome is known, so a failed load also raises the count. That can only
    // make a drawn list seem outdated, never wrongly current.
    NoteChange();
    if (kind == KIND_MODEL) {
        VisBaseEntity_cl* made = VisGame_cl::CreateEntity("VAlphaStaticEntity_cl", hkvVec3());
        auto* entity = dynamic_cast<VAlphaStaticEntity_cl*>(made);
        if (!entity) {
            // An entity of an unexpected class is held by no pointer of this object, so it is
            // removed at once instead of staying in the world.
            if (made) VisGame_cl::RemoveEntity(made);
            return false;
        }
        const std::string file = std::string(name) + ".model";
        // The mesh is not checked, so true means that the entity exists. The bounding box,
        // diameter and height readers therefore test for a missing mesh themselves.
        entity->SetMesh(VisGame_cl::LoadDynamicMesh(file.c_str(), true, true));
        m_pEntity = entity;
        return true;
    }
    if (kind != KIND_PREFAB) return false;
    const std::string file = std::string(name) + ".vprefab";
    const VPrefab* prefab = VPrefabManager::GlobalManager().LoadPrefab(file.c_str());
    if (!prefab) return false;
    auto* instance = new VPrefabInstanceInfo();
    // Has to be set before Instantiate: it makes the instance list the objects it creates, and
    // every later loop over GetCount and GetObject relies on that list.
    instance->m_bOutputInstances = true;
    prefab->Instantiate(*instance);
    for (int i = 0; i < instance->GetCount(); ++i)
        if (auto* alpha = dynamic_cast<VAlphaStaticEntity_cl*>(instance->GetObject(i))) alpha->SetFrom(instance);
    m_pPrefab = instance;
    return true;
}

// Water planes, mirrors and empty slots are passed over. A prefab holding nothing else falls
// through to the single entity, which is null unless one was loaded too.
VisBaseEntity_cl* CBatchObject::GetEntity() const {
    if (m_pPrefab)
        for (int i = 0; i < m_pPrefab->GetCount(); ++i)
            if (VisBaseEntity_cl* object = m_pPrefab->GetObject(i); IsModelEntity(object)) return object;
    return m_pEntity;
}

VisBaseEntity_cl* CBatchObject::GetModelEntity() const { return m_pEntity; }

bool CBatchObject::ContainsEntity(const VisBaseEntity_cl* entity) const {
    // An unloaded object has a null entity pointer, so without this test a null argument would
    // count as contained. Within a prefab only alpha static entities match, so its water planes do
    // not.
    if (!entity) return false;
    if (m_pPrefab)
        for (int i = 0; i < m_pPrefab->GetCount(); ++i)
            if (m_pPrefab->GetObject(i) == entity && dynamic_cast<const VAlphaStaticEntity_cl*>(entity)) return true;
    return m_pEntity == entity;
}

void CBatchObject::DisposeRigidBody() {
    if (!m_pRigidBody) return;
    // The body is taken off its entity first, and then the reference taken by CreateRigidBody is
    // given back. After that the pointer may no longer be valid, so it is cleared.
    if (auto* owner = dynamic_cast<VisTypedEngineObject_cl*>(m_pRigidBody->GetOwner()))
        owner->RemoveComponent(m_pRigidBody);
    m_pRigidBody->Release();
    m_pRigidBody = nullptr;
}

void CBatchObject::CreateRigidBody() {
    if (!m_pFurniture || static_cast<int>(m_pFurniture->kind) != kFloorFurniture) return;
    // A repeated call replaces the earlier body, so none is left attached to the entity.
    DisposeRigidBody();
    m_pRigidBody = new vHavokRigidBody();
    // This object's own reference, separate from the entity's hold on its component;
    // DisposeRigidBody returns it.
    m_pRigidBody->AddRef();
    vHavokRigidBody::InitTemplate init{kMotionFixed, kQualityFixed, 0.0f};
    VisBaseEntity_cl* entity = GetEntity();
    if (!entity) return;
    const std::string collision = TextConvert::WideToUtf8(m_pFurniture->collisionMesh);
    // The text "0" stands for no collision mesh, and the model's own bounding box is used instead.
    if (collision != "0") {
        const std::string file = collision + ".vmesh";
        if (VDynamicMesh* mesh = VisGame_cl::LoadDynamicMesh(file.c_str(), true, true))
            m_pRigidBody->InitMeshRb(mesh, hkvVec3(1.0f, 1.0f, 1.0f), init, mesh->GetBoundingBox());
    } else {
        hkvAlignedBBox box;
        if (const VDynamicMesh* mesh = entity->GetMesh()) box = mesh->GetBoundingBox();
        // The box is given by its full size: corners (-50, -50, 0) and (50, 50, 80) give 100 by
        // 100 by 80.
        m_pRigidBody->InitBoxRb(box.m_vMax - box.m_vMin, init);
    }
    m_pRigidBody->SetFriction(0.0f);
    m_pRigidBody->SetLinearDamping(0.0f);
    m_pRigidBody->SetCollisionInfo(kFurnitureLayer, kFurnitureSubsystem, 0, 0);
    // Attached last, when shape, damping and collision layer are already set.
    entity->AddComponent(m_pRigidBody);
}

hkvVec3 CBatchObject::GetPosition() const {
    if (m_pPrefab) return m_pPrefab->m_vInstancePos;
    return m_pEntity ? m_pEntity->GetPosition() : hkvVec3();
}

void CBatchObject::SetPosition(const hkvVec3& position) {
    NoteChange();
    if (m_pPrefab) {
        // GetPosition reads this stored value, so it must change together with the objects. Each
        // object is put at the same point, with no offset of its own.
        m_pPrefab->m_vInstancePos = position;
        for (int i = 0; i < m_pPrefab->GetCount(); ++i)
            if (VisBaseEntity_cl* object = m_pPrefab->GetObject(i)) object->SetPosition(position);
    }
    if (m_pEntity) m_pEntity->SetPosition(position);
    // Comes after the entities have moved, because the body takes its transform from the entity it
    // is attached to.
    if (m_pRigidBody) m_pRigidBody->UpdateVision2Havok();
}

hkvVec3 CBatchObject::GetOrientation() const {
    if (m_pPrefab) return m_pPrefab->m_vInstanceEuler;
    return m_pEntity ? m_pEntity->GetOrientation() : hkvVec3();
}

void CBatchObject::SetOrientation(float yaw, float pitch, float roll) {
    NoteChange();
    const hkvVec3 orientation(yaw, pitch, roll);
    if (m_pPrefab) {
        m_pPrefab->m_vInstanceEuler = orientation;
        for (int i = 0; i < m_pPrefab->GetCount(); ++i)
            if (VisBaseEntity_cl* object = m_pPrefab->GetObject(i)) object->SetOrientation(orientation);
    }
    if (m_pEntity) m_pEntity->SetOrientation(orientation);
    if (m_pRigidBody) m_pRigidBody->UpdateVision2Havok();
}

// Floor example: room yaw 0 and direction 3 give 180 + 270 = 450, which wraps to 90. One
// subtraction is enough for directions 0 to 3 and a room yaw of zero or more; exactly 360 stays
// 360.
void CBatchObject::ApplySurfaceRotation(int surface, float roomYaw) {
    if (!IsLoaded() || !m_pFurniture) return;
    const Mount mount = MountOf(static_cast<int>(m_pFurniture->kind));
    float a = 180.0f - roomYaw;
    if (mount == Mount::Floor) {
        a += static_cast<float>(m_iDirection) * 90.0f;
        if (a > 360.0f) a -= 360.0f;
        SetOrientation(a, 0.0f, 0.0f);
    } else if (mount == Mount::Wall) {
        // A surface outside 0 to 4 adds no turn and never indexes the table. Surface 3 in a room
        // with yaw 0 gives 180 + 270 = 450, so 90.
        if (surface >= 0 && surface < 5) a += kWallTurn[surface];
        if (a > 360.0f) a -= 360.0f;
        // The yaw is already fixed by the wall, so the piece's direction goes into the pitch:
        // direction 1 tilts it by 90 degrees.
        SetOrientation(a, static_cast<float>(m_iDirection) * 90.0f, 0.0f);
    }
}

void CBatchObject::SetWaterDepthTexture(bool on) {
    if (!m_pPrefab) return;
    for (int i = 0; i < m_pPrefab->GetCount(); ++i)
        if (auto* water = dynamic_cast<PlanarWater_cl*>(m_pPrefab->GetObject(i))) water->SetRequiresDepthTexture(on);
}

void CBatchObject::SetVisible(bool visible) {
    const unsigned mask = visible ? 0xFFFFFFFFu : 0u;
    if (m_pPrefab)
        for (int i = 0; i < m_pPrefab->GetCount(); ++i)
            if (VisBaseEntity_cl* object = m_pPrefab->GetObject(i)) object->SetVisibleBitmask(mask);
    if (m_pEntity) m_pEntity->SetVisibleBitmask(mask);
}

hkvAlignedBBox CBatchObject::GetBoundingBox() const {
    hkvAlignedBBox box;
    const VisBaseEntity_cl* entity = GetEntity();
    if (entity && entity->GetMesh()) box = entity->GetMesh()->GetBoundingBox();
    return box;
}

// The value is the longest distance from a model's origin to its box's upper corner, not twice a
// radius: a corner at (30, 40, 0) gives 50. The lower corner is ignored, and 0 means that no valid
// box was found.
float CBatchObject::GetDiameter() const {
    float best = 0.0f;
    auto consider = [&best](const VisBaseEntity_cl* entity) {
        if (!IsModelEntity(entity) || !entity->GetMesh()) return;
        const hkvAlignedBBox& box = entity->GetMesh()->GetBoundingBox();
        if (box.isValid()) best = std::max(best, box.m_vMax.getLength());
    };
    if (m_pPrefab)
        for (int i = 0; i < m_pPrefab->GetCount(); ++i) consider(m_pPrefab->GetObject(i));
    consider(m_pEntity);
    return best;
}

// Takes the tallest single object rather than the extent of all together: boxes from 0 to 40 and
// from 30 to 100 give 70, not 100.
float CBatchObject::GetHeight() const {
    float best = 0.0f;
    auto consider = [&best](const VisBaseEntity_cl* entity) {
        if (!IsModelEntity(entity) || !entity->GetMesh()) return;
        const hkvAlignedBBox& box = entity->GetMesh()->GetBoundingBox();
        if (box.isValid()) best = std::max(best, box.m_vMax.z - box.m_vMin.z);
    };
    if (m_pPrefab)
        for (int i = 0; i < m_pPrefab->GetCount(); ++i) consider(m_pPrefab->GetObject(i));
    consider(m_pEntity);
    return best;
}

void CBatchObject::SetPlacementTint(bool blocked) {
    if (m_pPrefab) {
        for (int i = 0; i < m_pPrefab->GetCount(); ++i) {
            VisBaseEntity_cl* object = m_pPrefab->GetObject(i);
            if (auto* water = dynamic_cast<PlanarWater_cl*>(object)) {
                if (!water->HasSurfaceList()) return;
                for (PlanarWater_cl::Surface& surface : water->GetSurfaces()) {
                    if (blocked) {
                        surface.transparencySwitch = false;
                        surface.transparencyMode = 2;
                        surface.hasEffect = false;
                    } else {
                        surface.transparencySwitch = true;
                    }
                }
                continue;
            }
            if (auto* alpha = dynamic_cast<VAlphaStaticEntity_cl*>(object)) {
                TintAlphaEntity(*alpha, blocked);
                // The walk ends at the first alpha entity, so water planes are adjusted only when
                // they come before it in the instance.
                return;
            }
        }
        return;
    }
    if (m_pEntity) TintAlphaEntity(*m_pEntity, blocked);
}

void CBatchObject::SnapMoverToBone(CMoverEx* mover, const char* boneName) const {
    VisBaseEntity_cl* entity = GetEntity();
    if (!mover || !boneName || !*boneName || !entity) return;
    // A name the skeleton does not know is caught by the null check on the bone, before the mover
    // has been touched.
    const VisSkeleton_cl::Bone* bone = m_Skeleton.GetBone(m_Skeleton.GetBoneIndexByName(boneName));
    if (!bone) return;
    float x = 0.0f, y = 0.0f, z = 0.0f;
    hkvEulerUtil::ConvertMat3ToEuler_Rad(bone->rotation, x, y, z);
    // The z angle alone is used, so the mover stays upright whatever the bone's tilt. It arrives
    // in radians: 1.5708 becomes about 90 degrees.
    mover->ApplyYaw(z * kBatchRadToDeg, 1);
    mover->SetPosition_ForLua(entity->GetPosition() + bone->offset);
}

CBatchObject& CBatchObject::Release() {
    NoteChange();
    // The body is one of the model's components and goes with it.
    DisposeRigidBody();
    // The body has to be gone by now, because DisposeRigidBody asks it for its owner, which is
    // destroyed below. Clearing each pointer makes a second Release, such as the destructor's, do
    // nothing more. Item data and furniture row survive, so the object can load again.
    if (m_pPrefab) {
        m_pPrefab->Clear();
        delete m_pPrefab;
        m_pPrefab = nullptr;
    }
    if (m_pEntity) {
        VisGame_cl::RemoveEntity(m_pEntity);
        m_pEntity = nullptr;
    }
    return *this;
}
