// The player's head top: the nominal class height above the position, or the
// "Fx_Top" bone while the running action asks for it, with a short blend back;
// and the heights the follow camera takes from it.
#include <cmath>

#include "Camera/CLogicCamera_cl.h"
#include "Engine/IVTimer.h"
#include "Engine/VAnimationEntity.h"
#include "Engine/Vision.h"
#include "GameObject/Player/CPlayer.h"
#include "GameObject/Player/PlayerTables.h"
#include "Table/Rows/TB_MYROOM_FURNITURE.h"

namespace {

constexpr float kDefaultClassHeight = 160.0f;
constexpr float kHeadBlendTime = 0.1f;
// How fast the head-height offset returns to the class height once the bone
// no longer drives it (units per second).
constexpr float kHeadOffsetReturnSpeed = 100.0f;
constexpr const char* kHeadTopBone = "Fx_Top";

}  // namespace

float CPlayer::GetClassHeight() const {
    return m_pCharacterInfoRow ? static_cast<float>(m_pCharacterInfoRow->classHeight) : kDefaultClassHeight;
}

const VAnimationInfo* CPlayer::_RunningActionRecord() {
    const int key = GetCurAnimKey();
    return key >= 0 ? GetAnimEntity().GetActionDesc(key) : nullptr;
}

float CPlayer::MeasureHeadTopOffset() {
    hkvVec3 bone;
    if (!GetBoneWorldSpaceTransformation2(kHeadTopBone, bone)) return 0.0f;
    return GetClassHeight() - (bone.z - GetPosition().z);
}

hkvVec3& CPlayer::GetHeadTopPosition(hkvVec3& out) {
    const hkvVec3 p = GetPosition();
    const float h = GetClassHeight();
    // Time moves once per frame however many callers ask.
    IVTimer* timer = Vision::GetTimer();
    const float now = timer ? timer->GetTime() : 0.0f;
    const float dt = (timer && now != m_fHeadTopStepTime) ? timer->GetTimeDifference() : 0.0f;
    m_fHeadTopStepTime = now;

    const VAnimationInfo* action = _RunningActionRecord();
    if (!action) {
        m_fPoseHeadHeight = 0.0f;
        m_fHeadHeightOffset = 0.0f;
        out = {p.x, p.y, p.z + h};
        return out;
    }
    const int mode = action->headMode;
    if (mode != 0)
        m_fHeadBlendTime = kHeadBlendTime;
    else if (m_fHeadBlendTime > 0.0f)
        m_fHeadBlendTime = std::fmax(0.0f, m_fHeadBlendTime - dt);

    hkvVec3 bone;
    float z = p.z + h;
    if (m_fHeadBlendTime > 0.0f && GetBoneWorldSpaceTransformation2(kHeadTopBone, bone)) {
        if (m_fPoseHeadHeight == 0.0f) m_fPoseHeadHeight = h - (bone.z - p.z);
        const float top = bone.z + m_fPoseHeadHeight;
        z = m_fHeadBlendTime < kHeadBlendTime ? (p.z + h) - ((p.z + h) - top) * (m_fHeadBlendTime / kHeadBlendTime)
                                              : top;
    } else {
        m_fPoseHeadHeight = 0.0f;
        m_fHeadHeightOffset = 0.0f;
        out = {p.x, p.y, p.z + h};
        return out;
    }

    if (mode == 2 || mode == 3) {
        m_fHeadHeightOffset = z - p.z;
    } else if (m_fHeadHeightOffset != 0.0f) {
        // Back to the class height, then no offset at all.
        const float step = dt * kHeadOffsetReturnSpeed;
        if (m_fHeadHeightOffset > h) {
            m_fHeadHeightOffset -= step;
            if (m_fHeadHeightOffset < h) m_fHeadHeightOffset = 0.0f;
        } else {
            m_fHeadHeightOffset += step;
            if (m_fHeadHeightOffset > h) m_fHeadHeightOffset = 0.0f;
        }
    }
    out = (mode == 1 || mode == 3) ? hkvVec3(p.x, p.y, z) : hkvVec3(p.x, p.y, p.z + h);
    return out;
}

float CPlayer::GetCameraHeadOffset() const {
    return m_fHeadHeightOffset == 0.0f ? 0.0f : m_fHeadHeightOffset - GetClassHeight();
}

float CPlayer::GetUsedObjectCameraHeight() const {
    if (GetFurnitureObjectID() == -1 || !g_pCameraHousingLayer) return 0.0f;
    const TB_MYROOM_FURNITURE* row = g_pCameraHousingLayer->FindFurnitureRow(GetFurnitureObjectID());
    return row ? static_cast<float>(row->topHeight) : 0.0f;
}
