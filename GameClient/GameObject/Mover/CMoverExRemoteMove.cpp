// What relayed movement messages leave on a mover: trace values, anchor,
// attachment to a carrier, the end of a flight, dashes and motion classes.
#include <algorithm>

#include "GameObject/Mover/CMoverEx.h"

void CMoverEx::SetTraceInfo(const float (&values)[6], std::uint8_t flag) {
    std::copy(std::begin(values), std::end(values), m_RemoteTrace.values);
    m_RemoteTrace.flags[0] = flag;
}

void CMoverEx::SetTraceFields(std::uint8_t flag, const float (&fields)[13], std::uint16_t word,
                              std::vector<std::pair<std::uint32_t, float>> points) {
    m_RemoteTrace.flags[1] = flag;
    std::copy(std::begin(fields), std::end(fields), m_RemoteTrace.fields);
    m_RemoteTrace.word = word;
    m_RemoteTrace.points = std::move(points);
}

void CMoverEx::SetAttachedTo(std::uint32_t carrierId, const hkvVec3& offset) {
    m_dwCarrier = carrierId;
    m_vAttachOffset = offset;
    if (carrierId == kNoCarrier && !IsStatus(ST_DEAD)) SetCollisionEnable(true);
}

void CMoverEx::EndFlight() {
    SetFlying(false);
    SetMovingJump(false);
    StartVertical(0.0f, false);
}

void CMoverEx::StartDash() {
    SetStatus(ST_DASH);
    SetDashing(true);
    SetMotion(MOTION_DASH_START, false);
}

void CMoverEx::SetMotionClass(int motionClass, int subMotion) {
    (void)subMotion;  // the animation set of the stance picks the variant
    if (GetMotionClass() == motionClass && GetCurMotion() == motionClass) return;
    CMover::SetMotionClass(static_cast<short>(motionClass));
    SetMotion(motionClass, false);
}
