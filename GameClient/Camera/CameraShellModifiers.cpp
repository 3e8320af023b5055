/*
 * Turns calls on the modifiers into text entries instead of moving a camera. The methods format
 * their arguments and pass them to Record, whose list GetCalls returns in order of arrival; only
 * Play also keeps state, the time a playback has left.
 */
#include "Camera/CameraShellModifiers.h"

#include <cstdio>

namespace {
std::string Vec(const hkvVec3& v) {
    char text[96];
    std::snprintf(text, sizeof text, "%g,%g,%g", v.x, v.y, v.z);
    return text;
}
constexpr std::size_t kMaxCalls = 256;
}  // namespace

void CameraShellModifier::SetEnable(bool enable) {
    CameraModifierBase_cl::SetEnable(enable);
    Record(enable ? "SetEnable(1)" : "SetEnable(0)");
}

void CameraShellModifier::Record(std::string call) {
    // At 256 entries the oldest is dropped, so an entry's index can shift between calls.
    if (m_calls.size() >= kMaxCalls) m_calls.erase(m_calls.begin());
    m_calls.push_back(std::move(call));
}

MaxCameraAnimationModifier::MaxCameraAnimationModifier(CLogicCamera_cl* owner) : CameraShellModifier(owner) {
    SetTypeAndOrder(3);
}

bool MaxCameraAnimationModifier::Play(const char* file, const hkvVec3&, float, float, float, const char*, int) {
    const std::string name = file ? file : "";
    Record("Play(" + name + ")");
    // The empty check matters because m_loadable is empty until SetLoadable is called, and two
    // empty names would match.
    const bool played = !name.empty() && name == m_loadable;
    // A refused play leaves the remaining time of an earlier one untouched.
    if (played) m_fRemaining = m_fLength;
    return played;
}

void CameraStaticPosModifier::SetPosition(const hkvVec3& position, const hkvVec3& target) {
    Record("SetPosition(" + Vec(position) + ";" + Vec(target) + ")");
}

void CameraFilmingModifier::SetStart(const hkvVec3& position, const hkvVec3& angles) {
    Record("SetStart(" + Vec(position) + ";" + Vec(angles) + ")");
}

CameraRidingModifier::CameraRidingModifier(CLogicCamera_cl* owner) : CameraShellModifier(owner) { SetTypeAndOrder(12); }

void CameraRidingModifier::StartZoom(float d, float h, float t) {
    Record("StartZoom(" + Vec(hkvVec3(d, h, t)) + ")");
}

void CameraBatchModifier::Start(const hkvVec3& position, const hkvVec3& angles) {
    Record("Start(" + Vec(position) + ";" + Vec(angles) + ")");
}
