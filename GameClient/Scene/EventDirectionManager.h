#pragma once
// Remembers which event direction runs (a camera animation, a camera path or
// a small video) so that it can be stopped by kind and so that the game scene
// notices when a camera direction has ended. The camera work runs on the
// main camera's modifiers, the video on the video system, which deletes its
// videos at every scene load: the direction keeps the video's handle and
// finds it again when it acts.
#include <cstdint>

#include "Engine/hkvMath.h"

class GameVideo;

class EventDirectionManager {
public:
    enum eKind : int { eKind_None = 0, eKind_CameraAnimation = 1, eKind_Path = 2, eKind_Video = 3, eKind_PathByCaller = 4 };
    // The main camera's modifier types the directions run on.
    static constexpr int kAnimationModifier = 3;
    static constexpr int kPathModifier = 8;
    // The corner a video takes when the caller chose no rectangle.
    static constexpr int kCornerVideoWidth = 320;
    static constexpr int kCornerVideoHeight = 180;

    static EventDirectionManager& GetInstance();
    virtual ~EventDirectionManager();

    // A camera animation; a value of 0 plays it with mode 40 (flag 1) or 8,
    // any other value with mode 0. A running video is stopped first.
    void StartDirection(const char* file, const hkvVec3& position, float a, float b, int value, int flag);
    // A small video; true when its video object was made. A running video is
    // stopped first.
    bool StartVideo(const char* name, int value, const int rectangle[4], bool hasExtension);
    // The caller has started the path camera itself.
    bool SetPathDirection(int value);
    // A direction someone else runs (a staged performance): the path state
    // with the kind as its value, stopped by StopDirection(4).
    void RequestDirection(int kind) { (void)SetPathDirection(kind); }
    void SetVideoState(bool on);
    // The cutscenes' names for the same two: a video by name (the name as
    // it stands when it has its extension) and its running state.
    bool PlayVideo(const char* name, int value, const int rectangle[4], bool hasExtension) {
        return StartVideo(name, value, rectangle, hasExtension);
    }
    void SetVideoActive(bool on) { SetVideoState(on); }
    void StopDirection(int kind);
    // Once per frame: a camera direction whose modifier stopped has ended.
    void Update();

    int GetKind() const { return m_iKind; }
    int GetValue() const { return m_iValue; }
    // The direction's video while it exists (null once a scene load or a
    // stop deleted it).
    GameVideo* GetVideo() const;
    std::uint32_t GetVideoHandle() const { return m_uVideo; }
    // Back to the state at creation (tests).
    void Reset();

private:
    EventDirectionManager() = default;
    void _StopVideo();

    int m_iKind = 0;
    int m_iValue = 0;
    std::uint32_t m_uVideo = 0;  // GameVideoSystem handle; 0: none
};
