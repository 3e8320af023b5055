#pragma once
// Camera-animation files (".CAM"): recorded camera tracks, each a list of key
// frames (time, field of view, position, look-at target and, in newer files,
// an up vector) in the local frame of a placement that the player of the
// file supplies. The layout and its version rules are in docs/chunk-files.md
// ("Camera-animation files"); the camera-animation modifier loads each file
// once through these classes and evaluates it over time.
#include <cstdint>
#include <vector>

#include "Engine/VString.h"
#include "Engine/VType.h"
#include "Engine/hkvMath.h"

class VChunkFile;
class MaxCameraAnimationModifier;

// The version words of the format and the legacy marker that an old file
// carries in its chunk header's length field.
namespace CameraAnimationFormat {
constexpr std::uint32_t kLegacyMarker = 0x20130507u;
constexpr std::uint32_t kVersionLegacyEndTime = 0x20130507u;  // up to it: the end time is in the file
constexpr std::uint32_t kVersionTrackFlags = 0x20130604u;     // from it: flags and range; oldest current layout
constexpr std::uint32_t kVersionAxisFrames = 0x20150423u;     // from it: frames carry four axis columns
// Limits of a file this reader accepts (the format has none of its own).
constexpr std::uint32_t kMaxNameBytes = 80;
}  // namespace CameraAnimationFormat

// One key frame.
class MaxCameraAnimationFrame {
public:
    virtual ~MaxCameraAnimationFrame() = default;
    float m_fTime = 0.0f;  // seconds from the start of the track
    float m_fFov = 0.0f;   // degrees
    hkvVec3 m_vPosition;   // placement-local
    hkvVec3 m_vUp;         // (0, 0, 0) when the file carries none
    hkvVec3 m_vTarget;     // placement-local
};

// One track.
class MaxCamera : public VTypedObject {
public:
    static constexpr std::uint32_t kFlagRange = 0x01;    // answers only inside its range
    static constexpr std::uint32_t kFlagReverse = 0x02;  // evaluated backwards

    // How a track read ended: read, refused by its camera-kind rule (the
    // file is closed then), or cut short / out of the reader's limits.
    enum class ReadResult { Read, KindRefused, Malformed };

    // Reads one track at the file's position with the file's version. On a
    // camera-kind refusal it closes the file itself.
    [[nodiscard]] bool ReadFromChunk(VChunkFile& file, std::uint32_t version);
    [[nodiscard]] ReadResult Read(VChunkFile& file, std::uint32_t version);

    // The index of the segment at time t (see the modifier's evaluation), or
    // -1 when the track has none there.
    int FindSegment(float t) const;
    void SetReverse(bool on);
    bool IsReverse() const { return (m_uiFlags & kFlagReverse) != 0; }

    std::uint32_t m_uiFlags = 0;
    int m_iFrameCount = 0;
    std::vector<MaxCameraAnimationFrame> m_Frames;
    bool m_bNoUpVector = false;
    float m_fBaseFov = 0.0f;  // degrees; kept, not used by playback
    float m_fNearClip = 0.0f;
    float m_fFarClip = 0.0f;
    float m_fRangeStart = 0.0f;
    float m_fRangeEnd = 0.0f;
    float m_fEndTime = 0.0f;

private:
    // Frame times never fall: the segment search may then halve its range.
    bool m_bTimesAscending = true;
};

// One loaded file.
class MaxCameraAnimation : public VTypedObject {
public:
    // `name` is the name the file was asked for (the cache finds it by it),
    // `key` its name key, `path` the file read.
    MaxCameraAnimation(MaxCameraAnimationModifier* owner, int key, const char* path, const char* name = nullptr);

    // Reads the file at the path; false when it is not a usable animation
    // (the caller then discards the object). The file is closed on every path.
    [[nodiscard]] bool Load();

    // Starts (or restarts) playback at the fraction of the duration, forwards
    // or backwards.
    void SetStart(float fraction, bool reverse);
    // Advances by dt and writes the values of the new time to the owner's
    // position, target, field of view and up, and the clip distances to the
    // renderer. False once the end is reached (or with no tracks).
    bool Update(float dt);

    MaxCameraAnimationModifier* GetOwner() const { return m_pOwner; }
    int GetKey() const { return m_iKey; }
    const VString& GetPath() const { return m_sPath; }
    const VString& GetName() const { return m_sName; }
    int GetTrackCount() const { return m_iTrackCount; }
    const MaxCamera* GetTrack(int i) const {
        return i >= 0 && i < GetTrackCount() ? &m_Tracks[static_cast<std::size_t>(i)] : nullptr;
    }
    float GetDuration() const { return m_fDuration; }
    float GetCurrentTime() const { return m_fCurrentTime; }
    void SetCurrentTime(float t) { m_fCurrentTime = t; }
    bool IsReverse() const { return m_bReverse; }

private:
    bool _Load(VChunkFile& file);
    void _WriteFrame(const MaxCamera& track, const MaxCameraAnimationFrame& frame, bool up) const;
    void _WriteBlend(const MaxCamera& track, const MaxCameraAnimationFrame& a, const MaxCameraAnimationFrame& b,
                     float u, bool up) const;

    MaxCameraAnimationModifier* m_pOwner;
    int m_iKey;
    VString m_sPath;
    VString m_sName;
    int m_iTrackCount = 0;
    std::vector<MaxCamera> m_Tracks;
    float m_fDuration = 0.0f;
    float m_fCurrentTime = 0.0f;
    bool m_bReverse = false;
};
