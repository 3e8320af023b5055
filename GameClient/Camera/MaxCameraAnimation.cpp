/*
 * Loads camera animation files into tracks of timed frames and writes the view for the current
 * time into the owning modifier. Load comes first, then SetStart, which scales the loaded duration
 * and sets the direction on the loaded tracks. Each Update advances the clock, asks the tracks for
 * the segment holding that time and passes its frames to _WriteFrame or _WriteBlend. Those two
 * also set the main render context's clip planes, so playing changes state outside the owner.
 */
#include "Camera/MaxCameraAnimation.h"

#include <algorithm>
#include <cmath>

#include "Camera/MaxCameraAnimationModifier.h"
#include "Engine/VChunkFile.h"
#include "Engine/VisMeshBuffer.h"

namespace {

namespace CamFmt = CameraAnimationFormat;

// The file's radians to the degrees the client keeps, in single precision
// as the format's writer reads them back.
constexpr float kBaseFovFactor = 57.32484f;  // 180 / 3.14
// Scale and divisor turn radians into degrees: 0.785 * 90 / 1.57 = 45.
constexpr float kFrameFovScale = 90.0f;
constexpr float kFrameFovDivisor = 1.57f;
constexpr float kMinNearClip = 0.01f;
constexpr float kAxisTargetDistance = 200.0f;

// The bytes of the smallest track and of one frame of a version.
std::size_t CamMinTrackBytes(std::uint32_t v) {
    // Counts a track with an empty name and no frames: 36 bytes with the flag fields, 24 without.
    // It must follow what MaxCamera::Read consumes.
    return 4 /*name length*/ + (v >= CamFmt::kVersionTrackFlags ? 12 : 0) + 4 /*kind*/ + 12 /*fov, clips*/ +
           4 /*frame count*/;
}
// Time and fov take 8 bytes; four vectors of 12 make 56, two make 32. A change to the frame layout
// in Read must be made here too.
std::size_t CamFrameBytes(std::uint32_t v) { return v >= CamFmt::kVersionAxisFrames ? 56 : 32; }

bool ReadCamFloat(VChunkFile& file, float& out) { return file.ReadDWord(&out) == 4; }
bool ReadCamVec(VChunkFile& file, hkvVec3& out) {
    return ReadCamFloat(file, out.x) && ReadCamFloat(file, out.y) && ReadCamFloat(file, out.z);
}

hkvVec3 LerpCamVec(const hkvVec3& a, const hkvVec3& b, float u) { return a + (b - a) * u; }

void SetCamRendererClips(const MaxCamera& track) {
    VisRenderContext_cl::GetMainRenderContext()->SetClipPlanes(track.m_fNearClip, track.m_fFarClip);
}

}  // namespace

// ---- MaxCamera ----------------------------------------------------------------

bool MaxCamera::ReadFromChunk(VChunkFile& file, std::uint32_t version) { return Read(file, version) == ReadResult::Read; }

// KindRefused leaves an empty track that the single-track format accepts, while ReadFromChunk
// turns it into a failure like Malformed.
MaxCamera::ReadResult MaxCamera::Read(VChunkFile& file, std::uint32_t v) {
    std::uint32_t nameBytes = 0;
    // The length is checked against the fixed buffer and the bytes left before reading. The name
    // is read only to move past it.
    if (file.ReadDWord(&nameBytes) != 4 || nameBytes > CamFmt::kMaxNameBytes || nameBytes > file.GetBytesLeft())
        return ReadResult::Malformed;
    char name[CamFmt::kMaxNameBytes];
    if (nameBytes && file.Read(name, static_cast<int>(nameBytes)) != static_cast<int>(nameBytes))
        return ReadResult::Malformed;
    if (v >= CamFmt::kVersionTrackFlags) {
        if (file.ReadDWord(&m_uiFlags) != 4 || !ReadCamFloat(file, m_fRangeStart) || !ReadCamFloat(file, m_fRangeEnd))
            return ReadResult::Malformed;
    }
    std::uint32_t kind = 0;
    if (file.ReadDWord(&kind) != 4) return ReadResult::Malformed;
    // Later versions accept any kind. The file is closed here, which is why Load asks IsOpen
    // before closing.
    if (kind != 1 && v <= CamFmt::kVersionTrackFlags) {
        file.Close();
        return ReadResult::KindRefused;
    }
    // Set for versions whose frames carry no up axis; Update then leaves the owner's up vector
    // alone when it shows this track's frames.
    m_bNoUpVector = v <= CamFmt::kVersionTrackFlags;
    if (!ReadCamFloat(file, m_fBaseFov) || !ReadCamFloat(file, m_fNearClip) || !ReadCamFloat(file, m_fFarClip))
        return ReadResult::Malformed;
    if (m_fNearClip < kMinNearClip) m_fNearClip = kMinNearClip;
    m_fBaseFov *= kBaseFovFactor;
    std::int32_t count = 0;
    if (file.ReadDWord(&count) != 4) return ReadResult::Malformed;
    // An empty track is valid, and Read returns before any end time is read.
    if (count <= 0) return ReadResult::Read;
    if (v <= CamFmt::kVersionLegacyEndTime && !ReadCamFloat(file, m_fEndTime)) return ReadResult::Malformed;
    // A count the bytes left cannot hold is refused before anything is made.
    if (static_cast<std::size_t>(count) > file.GetBytesLeft() / CamFrameBytes(v)) return ReadResult::Malformed;
    m_Frames.resize(static_cast<std::size_t>(count));
    m_iFrameCount = count;
    for (std::size_t i = 0; i < m_Frames.size(); ++i) {
        MaxCameraAnimationFrame& f = m_Frames[i];
        if (!ReadCamFloat(file, f.m_fTime)) return ReadResult::Malformed;
        if (v >= CamFmt::kVersionTrackFlags && f.m_fTime > m_fEndTime) m_fEndTime = f.m_fTime;
        // The negated comparison also catches a time that is not a number. Equal times still count
        // as ascending; anything else sends FindSegment to its linear scan, since a binary search
        // needs sorted times.
        if (i > 0 && !(f.m_fTime >= m_Frames[i - 1].m_fTime)) m_bTimesAscending = false;
        float fov = 0.0f;
        if (!ReadCamFloat(file, fov)) return ReadResult::Malformed;
        f.m_fFov = fov * kFrameFovScale / kFrameFovDivisor;
        if (v < CamFmt::kVersionAxisFrames) {
            if (!ReadCamVec(file, f.m_vPosition) || !ReadCamVec(file, f.m_vTarget)) return ReadResult::Malformed;
        } else {
            hkvVec3 x, y, z;
            if (!ReadCamVec(file, x) || !ReadCamVec(file, y) || !ReadCamVec(file, z) || !ReadCamVec(file, f.m_vPosition))
                return ReadResult::Malformed;
            f.m_vUp = y;
            // These frames store axes and no target, so one is placed 200 units against z:
            // position (0, 0, 100) with z (0, 0, 1) gives (0, 0, -100).
            f.m_vTarget = f.m_vPosition - z * kAxisTargetDistance;
        }
    }
    return ReadResult::Read;
}

// Returns the earlier frame's index forwards, the later frame's in reverse, or -1 when nothing
// holds t. With frames at 0, 10 and 20 and end time 20, reverse t = 5 becomes x = 15, lies in
// segment 1 and returns 2.
int MaxCamera::FindSegment(float t) const {
    const float x = IsReverse() ? m_fEndTime - t : t;
    // The end is excluded, so two tracks that meet at one time do not both answer there.
    if ((m_uiFlags & kFlagRange) && (m_fRangeStart > x || x >= m_fRangeEnd)) return -1;
    const std::size_t n = m_Frames.size();
    if (n < 2) return -1;
    std::size_t i = n;
    if (m_bTimesAscending) {
        // The first frame later than x closes the one segment that holds x.
        const auto later = std::upper_bound(m_Frames.begin(), m_Frames.end(), x,
                                            [](float value, const MaxCameraAnimationFrame& f) { return value < f.m_fTime; });
        // With times 0, 10, 10, 20 and x = 10, j is 3 and segment 2 is taken, passing over the
        // zero-length one. j = 0 lies before the first frame and j = n at or after the last; both
        // give -1.
        const std::size_t j = static_cast<std::size_t>(later - m_Frames.begin());
        if (j > 0 && j < n) i = j - 1;
    } else {
        for (std::size_t k = 0; k + 1 < n; ++k) {
            if (m_Frames[k].m_fTime <= x && x < m_Frames[k + 1].m_fTime) {
                i = k;
                break;
            }
        }
    }
    if (i == n) return -1;
    return static_cast<int>(IsReverse() ? i + 1 : i);
}

void MaxCamera::SetReverse(bool on) { m_uiFlags = on ? (m_uiFlags | kFlagReverse) : (m_uiFlags & ~kFlagReverse); }

// ---- MaxCameraAnimation ---------------------------------------------------------

MaxCameraAnimation::MaxCameraAnimation(MaxCameraAnimationModifier* owner, int key, const char* path, const char* name)
    : m_pOwner(owner), m_iKey(key), m_sPath(path), m_sName(name ? name : (path ? path : "")) {}

// A failed load can leave tracks partly filled, so the object must not be played after false.
bool MaxCameraAnimation::Load() {
    VChunkFile file;
    if (!file.Open(m_sPath.AsChar())) return false;
    const bool loaded = _Load(file);
    if (file.IsOpen()) file.Close();
    return loaded;
}

bool MaxCameraAnimation::_Load(VChunkFile& file) {
    std::uint32_t marker = 0;
    if (!file.OpenChunk(nullptr, &marker, -1, CamFmt::kLegacyMarker)) return false;
    std::uint32_t version = 0;
    if (file.ReadDWord(&version) != 4) return false;
    if (marker == CamFmt::kLegacyMarker) {
        // One track; its camera-kind refusal still leaves a usable (empty)
        // track, a track cut short does not.
        m_Tracks.resize(1);
        m_iTrackCount = 1;
        if (m_Tracks[0].Read(file, version) == MaxCamera::ReadResult::Malformed) return false;
        m_fDuration = m_Tracks[0].m_fEndTime;
        return true;
    }
    if (version < CamFmt::kVersionTrackFlags) return false;
    std::uint32_t count = 0;
    if (file.ReadDWord(&count) != 4 || count == 0) return false;
    float duration = 0.0f;
    if (file.ReadDWord(&duration) != 4) return false;
    // Checked before the resize, so a damaged count cannot ask for a huge allocation: 360 bytes
    // left at 36 per track allow at most 10.
    if (count > file.GetBytesLeft() / CamMinTrackBytes(version)) return false;
    m_Tracks.resize(count);
    m_iTrackCount = static_cast<int>(count);
    m_fDuration = duration;
    for (MaxCamera& track : m_Tracks)
        if (!track.ReadFromChunk(file, version)) return false;
    return true;
}

// The clock runs upwards in both directions; reverse play mirrors the time when frames are looked
// up. A fraction of 0.25 of 8 seconds starts at 2.
void MaxCameraAnimation::SetStart(float fraction, bool reverse) {
    m_fCurrentTime = m_fDuration * fraction;
    m_bReverse = reverse;
    for (MaxCamera& track : m_Tracks) track.SetReverse(reverse);
}

void MaxCameraAnimation::_WriteFrame(const MaxCamera& track, const MaxCameraAnimationFrame& f, bool up) const {
    if (!m_pOwner) return;
    m_pOwner->m_bEvaluated = true;
    m_pOwner->m_vPosition = f.m_vPosition;
    m_pOwner->m_vTarget = f.m_vTarget;
    m_pOwner->m_fFov = f.m_fFov;
    if (up) m_pOwner->m_vUp = f.m_vUp;
    SetCamRendererClips(track);
}

// u = 0 gives a and u = 1 gives b. It is not clamped, and Update's fallback relies on that to run
// past the two frames.
void MaxCameraAnimation::_WriteBlend(const MaxCamera& track, const MaxCameraAnimationFrame& a,
                                     const MaxCameraAnimationFrame& b, float u, bool up) const {
    if (!m_pOwner) return;
    m_pOwner->m_bEvaluated = true;
    m_pOwner->m_vPosition = LerpCamVec(a.m_vPosition, b.m_vPosition, u);
    m_pOwner->m_vTarget = LerpCamVec(a.m_vTarget, b.m_vTarget, u);
    m_pOwner->m_fFov = a.m_fFov + (b.m_fFov - a.m_fFov) * u;
    if (up) m_pOwner->m_vUp = LerpCamVec(a.m_vUp, b.m_vUp, u);
    SetCamRendererClips(track);
}

bool MaxCameraAnimation::Update(float dt) {
    m_fCurrentTime += dt;
    const float t = m_fCurrentTime;
    // The closing frame is written before false is returned, so the view rests on it even when a
    // long dt jumps past the end.
    if (t >= m_fDuration) {
        if (m_Tracks.empty()) return false;
        // Backwards the end is the track that starts first, forwards the one
        // that ends last (the first on ties); a track without frames shows
        // nothing.
        const MaxCamera* chosen = &m_Tracks[0];
        for (const MaxCamera& track : m_Tracks) {
            if (m_bReverse ? track.m_fRangeStart < chosen->m_fRangeStart : track.m_fRangeEnd > chosen->m_fRangeEnd)
                chosen = &track;
        }
        if (!chosen->m_Frames.empty())
            _WriteFrame(*chosen, m_bReverse ? chosen->m_Frames.front() : chosen->m_Frames.back(), !chosen->m_bNoUpVector);
        return false;
    }
    for (const MaxCamera& track : m_Tracks) {
        const int k = track.FindSegment(t);
        // Where ranges overlap, the earlier track in the file wins.
        if (k < 0) continue;
        const std::size_t at = static_cast<std::size_t>(k);
        const bool up = !track.m_bNoUpVector;
        if (m_bReverse) {
            // In reverse FindSegment returns the later frame, at least 1, so at - 1 is a valid
            // index.
            const MaxCameraAnimationFrame& a = track.m_Frames[at - 1];
            const MaxCameraAnimationFrame& b = track.m_Frames[at];
            const float span = b.m_fTime - a.m_fTime;
            // Mirrored time, with the later frame passed first. For a at 10, b at 20, duration 20
            // and t = 2, r is 18 and u is 0.2: a fifth of the way from b back to a.
            const float r = m_fDuration - t;
            // Each value = B + (A - B) * u.
            if (span > 0.0f) _WriteBlend(track, b, a, (b.m_fTime - r) / span, up);
            else _WriteFrame(track, b, up);
        } else {
            const MaxCameraAnimationFrame& a = track.m_Frames[at];
            const MaxCameraAnimationFrame& b = track.m_Frames[at + 1];
            const float span = b.m_fTime - a.m_fTime;
            if (span > 0.0f) _WriteBlend(track, a, b, (t - a.m_fTime) / span, up);
            else _WriteFrame(track, b, up);
        }
        return true;
    }
    if (m_Tracks.empty()) return false;
    // No track answers now: the line through track 0's first two frames,
    // forwards, with the world's up. One frame is held; none shows nothing.
    const MaxCamera& first = m_Tracks[0];
    if (first.m_Frames.empty()) return true;
    // Set by hand because the writes below pass false for up and would leave the old vector
    // standing.
    if (m_pOwner) m_pOwner->m_vUp.set(0.0f, 0.0f, 1.0f);
    if (first.m_Frames.size() < 2) {
        _WriteFrame(first, first.m_Frames[0], false);
        return true;
    }
    // u may fall outside 0 to 1: frames at 2 and 4 with t = 1 give -0.5, which extends the line
    // back before the first frame.
    const MaxCameraAnimationFrame& a = first.m_Frames[0];
    const MaxCameraAnimationFrame& b = first.m_Frames[1];
    const float span = b.m_fTime - a.m_fTime;
    // A span of zero (or not a number) takes the later frame.
    if (span > 0.0f || span < 0.0f) _WriteBlend(first, a, b, (t - a.m_fTime) / span, false);
    else _WriteFrame(first, b, false);
    return true;
}
