/*
 * Starts and stops one recorded direction at a time and keeps its kind and value. Camera work is
 * left to modifiers on the main camera, looked up anew at each use, and the video is reached
 * through its stored handle. Starting a direction overwrites the kind. Update clears the camera
 * animation and path kinds once their modifier is off, while a video or a caller-run path keeps
 * its kind until StopDirection, Reset or another start.
 */
#include "Scene/EventDirectionManager.h"

#include <cstdio>
#include <string>

#include "Camera/CLogicCamera_cl.h"
#include "Camera/CameraModifierBase_cl.h"
#include "Engine/Vision.h"
#include "GamePlugin/CDebugLog.h"
#include "System/GameVideoSystem.h"
#include "System/General.h"

namespace {

CameraModifierBase_cl* Modifier(int type) {
    CLogicCamera_cl* camera = g_spMainCamera.GetPtr();
    return camera ? camera->GetModifier(type) : nullptr;
}

// False also when there is no main camera or no such modifier, so Update then treats a camera
// direction as ended.
bool ModifierActive(int type) {
    const CameraModifierBase_cl* modifier = Modifier(type);
    return modifier && modifier->IsEnabled();
}

void StopModifier(int type) {
    if (CameraModifierBase_cl* modifier = Modifier(type)) modifier->SetEnable(false);
}

}  // namespace

EventDirectionManager& EventDirectionManager::GetInstance() {
    static EventDirectionManager instance;
    return instance;
}

EventDirectionManager::~EventDirectionManager() = default;

void EventDirectionManager::Reset() {
    _StopVideo();
    m_iKind = eKind_None;
    m_iValue = 0;
}

GameVideo* EventDirectionManager::GetVideo() const { return GameVideoSystem::GetInstance().FindVideo(m_uVideo); }

void EventDirectionManager::_StopVideo() {
    if (m_uVideo == 0) return;
    // A video a scene load deleted meanwhile is not looked for.
    GameVideoSystem::GetInstance().RemoveVideo(m_uVideo);
    m_uVideo = 0;
}

void EventDirectionManager::StartDirection(const char* file, const hkvVec3& position, float a, float b, int value,
                                           int flag) {
    // A video left running would keep playing over the new direction.
    _StopVideo();
    // Recorded before the camera is checked: if no animation runs afterwards, the next Update
    // finds the modifier off and sets the kind back to none.
    m_iKind = eKind_CameraAnimation;
    m_iValue = value;
    CLogicCamera_cl* camera = g_spMainCamera.GetPtr();
    if (!camera || !file) return;
    const int mode = value != 0 ? 0 : (flag == 1 ? 40 : 8);
    if (!camera->PlayCameraAnimation(file, position, a, b, 0.0f, nullptr, mode))
        CDebugLog::ShowLog(1, "EventDirectionManager::StartDirection>> camera animation not played");
}

bool EventDirectionManager::StartVideo(const char* name, int value, const int rectangle[4], bool hasExtension) {
    _StopVideo();
    m_iKind = eKind_Video;
    m_iValue = value;
    if (!name) return false;
    // With packaged assets the name gets no directory. Otherwise "intro" without an extension
    // becomes "../Assets/intro.avi".
    std::string path = CGeneral::GetInstance().m_bPackagedAssets ? std::string() : std::string("../Assets/");
    path += name;
    if (!hasExtension) path += ".avi";
    if (path.size() >= 4096) return false;
    int left = 0, top = 0, right = 0, bottom = 0;
    // The caller's rectangle counts only with a value other than 0; a value of 0 or a null
    // rectangle selects the corner.
    if (value != 0 && rectangle) {
        left = rectangle[0];
        top = rectangle[1];
        right = rectangle[2];
        bottom = rectangle[3];
    } else {
        // The top right corner: on a screen 1920 wide the video spans x 1600 to 1920 and y 0 to
        // 180.
        const int width = Vision::Video::GetXRes();
        left = width - kCornerVideoWidth;
        right = width;
        bottom = kCornerVideoHeight;
    }
    GameVideo* video = GameVideoSystem::GetInstance().CreateVideoObjectA(path.c_str(), left, top, right, bottom);
    m_uVideo = video ? video->GetHandle() : 0;
    return video != nullptr;
}

bool EventDirectionManager::SetPathDirection(int value) {
    m_iKind = eKind_PathByCaller;
    m_iValue = value;
    return true;
}

void EventDirectionManager::SetVideoState(bool on) {
    // The parameter means running, while Pause takes the opposite. Nothing happens once the video
    // is gone.
    if (GameVideo* video = GetVideo()) video->Pause(!on);
}

void EventDirectionManager::StopDirection(int kind) {
    // The kind asked for is stopped whether or not it is the recorded one. Both path kinds run on
    // the same modifier.
    switch (kind) {
        case eKind_CameraAnimation:
            StopModifier(kAnimationModifier);
            break;
        case eKind_Path:
        case eKind_PathByCaller:
            StopModifier(kPathModifier);
            break;
        case eKind_Video:
            _StopVideo();
            break;
        default:
            break;
    }
    // Only a matching kind is cleared, so stopping a camera animation does not make the manager
    // forget a video that is still running.
    if (kind == m_iKind) m_iKind = eKind_None;
}

void EventDirectionManager::Update() {
    if (m_iKind == eKind_CameraAnimation && !ModifierActive(kAnimationModifier)) m_iKind = eKind_None;
    else if (m_iKind == eKind_Path && !ModifierActive(kPathModifier)) m_iKind = eKind_None;
}
