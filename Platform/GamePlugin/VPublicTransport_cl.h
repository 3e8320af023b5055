#pragma once
// The path follower of a mover on a public transport. The path comes from a
// small text file of our own: sections "[Name]" each followed by one point
// per line ("x y z", numbers separated by blanks); ';' starts a comment.
// Play loads one section; the follower then runs along the points at an even
// speed over the play time, from the first point to the last (or back with
// the reverse direction), and reports where it is and where it faces.
//
// The file is outside input: it is read up to kMaxFileBytes, a section takes
// at most kMaxPoints points, and a line that is not three finite numbers
// makes the whole file refused (nothing of it is used).
#include <cstddef>
#include <string>
#include <vector>

#include "Engine/hkvMat3.h"
#include "Engine/hkvMath.h"

class VPublicTransport_cl {
public:
    static constexpr std::size_t kMaxFileBytes = 64 * 1024;
    static constexpr std::size_t kMaxPoints = 1024;

    // The points of the named section; false (out untouched) when the text
    // is malformed, the section is missing or has fewer than two points.
    static bool ParsePath(const std::string& text, const std::string& section, std::vector<hkvVec3>& out);

    // Loads the section from the file and starts playing from time 0;
    // false (the follower stopped, no path) when it cannot.
    bool Play(const char* file, const char* section);
    void Stop();
    void Pause() { m_bPaused = true; }
    void Resume() { m_bPaused = false; }
    bool IsPlaying() const { return m_bPlaying; }
    bool IsPaused() const { return m_bPaused; }
    void SetReverseDir(bool reverse) { m_bReverse = reverse; }
    bool IsReverseDir() const { return m_bReverse; }
    // Seconds for the whole path (0 or less: it ends at once).
    void SetPlayTime(float seconds) { m_fPlayTime = seconds; }
    float GetPlayTime() const { return m_fPlayTime; }
    void SetCurTime(float seconds) { m_fCurTime = seconds < 0.0f ? 0.0f : seconds; }
    float GetCurTime() const { return m_fCurTime; }
    // Advances the time while playing and not paused; reaching the play
    // time ends the path (no longer playing).
    void Tick(float dt);

    const hkvVec3& GetFirstPosition() const { return m_Points.empty() ? kOrigin : m_Points.front(); }
    const hkvVec3& GetEndPosition() const { return m_Points.empty() ? kOrigin : m_Points.back(); }
    // Where the follower is now, and its heading (degrees about the
    // vertical axis, the direction of travel).
    hkvVec3 GetCurLocation() const;
    float GetCurYaw() const;
    hkvMat3 GetRotateMatrix() const;

    // Where the rider ends up (given by the caller; kept here).
    void SetFinalPos(const hkvVec3& pos) { m_vFinalPos = pos; }
    const hkvVec3& GetFinalPos() const { return m_vFinalPos; }
    void SetFinalYaw(float yaw) { m_fFinalYaw = yaw; }
    float GetFinalYaw() const { return m_fFinalYaw; }
    const std::vector<hkvVec3>& GetPoints() const { return m_Points; }

private:
    static constexpr hkvVec3 kOrigin{};
    // The segment index and the fraction along it at the current time.
    void Locate(std::size_t& segment, float& t) const;

    std::vector<hkvVec3> m_Points;
    std::vector<float> m_Lengths;  // running length at each point
    bool m_bPlaying = false;
    bool m_bPaused = false;
    bool m_bReverse = false;
    float m_fPlayTime = 0.0f;
    float m_fCurTime = 0.0f;
    hkvVec3 m_vFinalPos;
    float m_fFinalYaw = 0.0f;
};
