/*
 * Reads one named path out of a sectioned text and moves a time-driven follower along it. Play
 * fills the points and, in step with them, their running lengths; Tick only advances the clock.
 * The location and yaw getters work out the place from the clock on each call through Locate, so a
 * changed time, play time or direction shows at once. Play leaves the play time and direction as
 * they were set.
 */
#include "GamePlugin/VPublicTransport_cl.h"

#include <cmath>
#include <cstdlib>
#include <sstream>

#include "Engine/VisFile.h"
#include "GamePlugin/AppearanceJournal.h"

namespace {

std::string Trim(const std::string& s) {
    const std::size_t a = s.find_first_not_of(" \t\r");
    if (a == std::string::npos) return {};
    const std::size_t b = s.find_last_not_of(" \t\r");
    return s.substr(a, b - a + 1);
}

// Three finite numbers and nothing else.
bool ParsePoint(const std::string& line, hkvVec3& out) {
    float v[3];
    const char* p = line.c_str();
    for (float& f : v) {
        char* end = nullptr;
        f = std::strtof(p, &end);
        if (end == p || !std::isfinite(f)) return false;
        p = end;
    }
    while (*p == ' ' || *p == '\t') ++p;
    if (*p != '\0') return false;
    out.set(v[0], v[1], v[2]);
    return true;
}

}  // namespace

bool VPublicTransport_cl::ParsePath(const std::string& text, const std::string& section, std::vector<hkvVec3>& out) {
    if (text.size() > kMaxFileBytes) return false;
    std::vector<hkvVec3> points;
    bool inSection = false, found = false;
    std::istringstream in(text);
    std::string raw;
    while (std::getline(in, raw)) {
        // Without a ';' find gives npos, and substr then keeps the whole line.
        std::string line = raw.substr(0, raw.find(';'));
        line = Trim(line);
        if (line.empty()) continue;
        if (line.front() == '[') {
            if (line.back() != ']' || line.size() < 3) return false;
            // The name between the brackets is compared exactly, so case and inner blanks count:
            // "[ A ]" names " A ", not "A".
            inSection = line.substr(1, line.size() - 2) == section;
            if (inSection && found) return false;  // the same section twice
            found = found || inSection;
            continue;
        }
        hkvVec3 point;
        // Lines of other sections are parsed too, and so are lines before the first header, so one
        // bad line anywhere refuses the text.
        if (!ParsePoint(line, point)) return false;
        if (!inSection) continue;
        if (points.size() >= kMaxPoints) return false;
        points.push_back(point);
    }
    if (points.size() < 2) return false;
    out = std::move(points);
    return true;
}

bool VPublicTransport_cl::Play(const char* file, const char* section) {
    // The old path goes before anything is loaded, so a refused Play can't leave the follower on
    // the previous route.
    Stop();
    m_Points.clear();
    m_Lengths.clear();
    std::string text;
    std::vector<hkvVec3> points;
    if (!file || !section || !VisFile_cl::LoadFile(file, text, kMaxFileBytes) || !ParsePath(text, section, points)) {
        AppearanceJournal::Add("TransportPlay %s %s refused", file ? file : "", section ? section : "");
        return false;
    }
    m_Points = std::move(points);
    float total = 0.0f;
    // Each entry is the distance from the first point: points (0,0,0), (3,4,0), (3,4,5) give 0, 5,
    // 10.
    m_Lengths.push_back(0.0f);
    for (std::size_t i = 1; i < m_Points.size(); ++i) {
        const hkvVec3& a = m_Points[i - 1];
        const hkvVec3& b = m_Points[i];
        total += std::sqrt((b.x - a.x) * (b.x - a.x) + (b.y - a.y) * (b.y - a.y) + (b.z - a.z) * (b.z - a.z));
        m_Lengths.push_back(total);
    }
    m_bPlaying = true;
    m_bPaused = false;
    m_fCurTime = 0.0f;
    AppearanceJournal::Add("TransportPlay %s %s %zu", file, section, m_Points.size());
    return true;
}

void VPublicTransport_cl::Stop() {
    m_bPlaying = false;
    m_bPaused = false;
}

void VPublicTransport_cl::Tick(float dt) {
    // Written as a negated comparison so that a NaN step is turned away along with zero and
    // negative ones.
    if (!m_bPlaying || m_bPaused || !(dt > 0.0f)) return;
    m_fCurTime += dt;
    if (m_fCurTime >= m_fPlayTime) {
        m_fCurTime = m_fPlayTime > 0.0f ? m_fPlayTime : 0.0f;
        m_bPlaying = false;
    }
}

void VPublicTransport_cl::Locate(std::size_t& segment, float& t) const {
    segment = 0;
    t = 0.0f;
    if (m_Points.size() < 2) return;
    // Without a positive play time the follower counts as having arrived, which also avoids
    // dividing by zero.
    float progress = m_fPlayTime > 0.0f ? m_fCurTime / m_fPlayTime : 1.0f;
    progress = progress < 0.0f ? 0.0f : progress > 1.0f ? 1.0f : progress;
    if (m_bReverse) progress = 1.0f - progress;
    const float total = m_Lengths.back();
    const float at = progress * total;
    segment = m_Points.size() - 2;
    for (std::size_t i = 1; i < m_Lengths.size(); ++i) {
        // With lengths 0, 5, 10 and a place at 7.5, the loop stops at i = 2: segment 1, fraction
        // (7.5 - 5) / 5 = 0.5.
        if (at <= m_Lengths[i]) {
            segment = i - 1;
            break;
        }
    }
    const float length = m_Lengths[segment + 1] - m_Lengths[segment];
    // Two equal points in a row make a segment of length zero, which must not be divided by.
    t = length > 0.0f ? (at - m_Lengths[segment]) / length : 0.0f;
    t = t < 0.0f ? 0.0f : t > 1.0f ? 1.0f : t;
}

hkvVec3 VPublicTransport_cl::GetCurLocation() const {
    if (m_Points.empty()) return {};
    if (m_Points.size() < 2) return m_Points.front();
    std::size_t segment;
    float t;
    Locate(segment, t);
    const hkvVec3& a = m_Points[segment];
    const hkvVec3& b = m_Points[segment + 1];
    return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t};
}

float VPublicTransport_cl::GetCurYaw() const {
    if (m_Points.size() < 2) return 0.0f;
    std::size_t segment;
    float t;
    Locate(segment, t);
    hkvVec3 a = m_Points[segment], b = m_Points[segment + 1];
    // Segments are numbered from first to last point in both directions, so travelling back needs
    // the ends swapped to face forward.
    if (m_bReverse) std::swap(a, b);
    if (a.x == b.x && a.y == b.y) return 0.0f;
    return std::atan2(b.y - a.y, b.x - a.x) * 180.0f / 3.14159265358979f;
}

hkvMat3 VPublicTransport_cl::GetRotateMatrix() const {
    hkvMat3 m;
    m.setRotationMatrixZ(GetCurYaw());
    return m;
}
