// The mover's first motion, its mesh collision shape and the still body that
// blocks other movers.
#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

#include "Engine/VisGame.h"
#include "Engine/VisMeshBuffer.h"
#include "GameObject/Monster/CMonster.h"
#include "GameObject/Mover/CMoverEx.h"
#include "Table/Rows/TB_MONSTER.h"
#include "Physics/vHavokCharacterController.h"
#include "Physics/vHavokRigidBody.h"

namespace {

constexpr float kInstanceRaise = 10.0f;  // the mesh instance stands this high
constexpr float kBodyLift = 5.0f;        // the cylinder body's foot above the ground

// A monster whose row asks for it takes the larger half extent as its radius.
bool UsesLargerExtent(const CMoverEx& mover) {
    const auto* monster = dynamic_cast<const CMonster*>(&mover);
    const TB_MONSTER* row = monster ? monster->GetMonsterRow() : nullptr;
    return row && row->largerExtentRadius != 0;
}

std::string MeshFile(const std::string& name) {
    static const std::string kExtension = ".vmesh";
    if (name.size() >= kExtension.size() && name.compare(name.size() - kExtension.size(), kExtension.size(), kExtension) == 0)
        return name;
    return name + kExtension;
}

}  // namespace

void CMoverEx::SetupCollisionShape() {
    if (!HasCollisionMeshName()) return;
    const std::string file = MeshFile(m_strCollisionMesh);
    m_pCollisionMesh = VisGame_cl::LoadDynamicMesh(file.c_str(), true, true);
    vHavokCharacterController* controller = GetPhysicsControl();
    if (!m_pCollisionMesh) {
        // The physics kit loads the shape from the file itself.
        if (controller) controller->ChangePhysicsShape(file.c_str(), 1.0f);
        return;
    }
    hkvAlignedBBox box = m_pCollisionMesh->GetBoundingBox();
    if (!box.isValid()) {
        // A mesh without a known box keeps the capsule's sizes.
        if (controller) controller->ChangePhysicsShape(file.c_str(), 1.0f);
        return;
    }
    box.m_vMin.z += kInstanceRaise;
    box.m_vMax.z += kInstanceRaise;
    if (controller) controller->ChangePhysicsShape(box, 1.0f);
    const float a = (box.m_vMax.x - box.m_vMin.x) * 0.5f;
    const float b = (box.m_vMax.y - box.m_vMin.y) * 0.5f;
    const float radius = UsesLargerExtent(*this) ? std::max(a, b) : std::sqrt(a * a + b * b);
    SetCollisionSize(radius, box.m_vMax.z - box.m_vMin.z);
}

void CMoverEx::CreateBlockingBody(float radius, float height) {
    SetCollisionSize(radius, height);
    const vHavokRigidBody::InitTemplate init{5, 0, 0.0f};
    auto body = std::make_shared<vHavokRigidBody>();
    if (!HasCollisionMeshName()) {
        body->InitCylinderRb(hkvVec3(0.0f, 0.0f, height + kBodyLift), hkvVec3(0.0f, 0.0f, kBodyLift), radius, 1.0f,
                             init);
    } else {
        const std::string file = MeshFile(m_strCollisionMesh);
        VDynamicMesh* mesh = VisGame_cl::LoadDynamicMesh(file.c_str(), true, false);
        if (!mesh) return;  // no body; the controller keeps colliding
        body->InitMeshRb(mesh, hkvVec3(1.0f, 1.0f, 1.0f), init, mesh->GetBoundingBox());
    }
    body->SetFriction(0.0f);
    body->SetLinearDamping(0.0f);
    body->SetCollisionInfo(GetCollisionLayer(), GetCollisionGroup(), 0, 0);
    SetRigidBody(std::move(body));
    SetCollisionEnable(false);
}
