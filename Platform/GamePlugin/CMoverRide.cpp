// The ride share of the plug-in's mover: bones by name, the ride partner and
// the arm's look-at.
#include "GamePlugin/CMover.h"

bool CMover::GetBoneWorldSpaceTransformation2(const char* boneName, hkvVec3& position, hkvMat3& rotation,
                                              bool local) const {
    (void)local;
    const VisSkeleton_cl::Bone* bone = m_Skeleton.GetBone(m_Skeleton.GetBoneIndexByName(boneName));
    if (!bone) return false;
    position = GetPosition() + bone->offset;
    rotation = bone->rotation;
    return true;
}

int CMover::UpdateLookatArmRotation(float dt) {
    (void)dt;
    hkvVec3 point;
    if (!GetArmLookTarget(point)) return 0;
    m_Ride.armPoint = point;
    ++m_Ride.armLooks;
    return 1;
}

void CMover::RestoreLookatArmRotation(float dt) {
    (void)dt;
    ++m_Ride.armRestores;
}
