#include "Engine/VAnimationEntity.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>

namespace {

const std::string kNoName;

std::string_view NextToken(std::string_view& line) {
    std::size_t start = line.find_first_not_of(" \t\r");
    if (start == std::string_view::npos) {
        line = {};
        return {};
    }
    line.remove_prefix(start);
    std::size_t end = line.find_first_of(" \t\r");
    std::string_view token = line.substr(0, end);
    line.remove_prefix(end == std::string_view::npos ? line.size() : end);
    return token;
}

bool ToInt(std::string_view token, int& out) {
    if (token.empty()) return false;
    auto [ptr, ec] = std::from_chars(token.data(), token.data() + token.size(), out);
    return ec == std::errc() && ptr == token.data() + token.size();
}

bool ToFloat(std::string_view token, float& out) {
    if (token.empty() || token.size() > 32) return false;
    auto [ptr, ec] = std::from_chars(token.data(), token.data() + token.size(), out);
    return ec == std::errc() && ptr == token.data() + token.size() && std::isfinite(out);
}

}  // namespace

bool VAnimationSet::RegisterAnimInfo(int key, int motion, int variant, const char* name, int stance, float length) {
    if (key < 0 || key > MAX_KEY || m_Infos.count(key)) return false;
    VAnimationInfo& info = m_Infos[key];
    info.key = key;
    info.motion = motion;
    info.variant = variant;
    info.stance = stance;
    info.name = name ? name : "";
    info.length = length > 0.0f ? length : 0.0f;
    // The lowest key of each name and of each motion, variant and stance.
    if (!info.name.empty()) {
        auto [byName, added] = m_KeyByName.try_emplace(info.name, key);
        if (!added && key < byName->second) byName->second = key;
    }
    auto [byMotion, added] = m_KeyByMotion.try_emplace(MotionKey{motion, variant, stance}, key);
    if (!added && key < byMotion->second) byMotion->second = key;
    return true;
}

VAnimationInfo* VAnimationSet::GetInfo(int key) {
    auto it = m_Infos.find(key);
    return it == m_Infos.end() ? nullptr : &it->second;
}

const VAnimationInfo* VAnimationSet::GetInfo(int key) const {
    auto it = m_Infos.find(key);
    return it == m_Infos.end() ? nullptr : &it->second;
}

int VAnimationSet::GetAnimIndex(std::string_view name) const {
    if (name.empty()) return -1;
    auto it = m_KeyByName.find(name);
    return it == m_KeyByName.end() ? -1 : it->second;
}

int VAnimationSet::GetAnimIndex(int motion, int variant, int stance) const {
    auto it = m_KeyByMotion.find(MotionKey{motion, variant, stance});
    return it == m_KeyByMotion.end() ? -1 : it->second;
}

const std::string& VAnimationSet::GetAnimName(int key) const {
    const VAnimationInfo* info = GetInfo(key);
    return info ? info->name : kNoName;
}

int VAnimationSet::AnimKeyToMotion(int key) const {
    const VAnimationInfo* info = GetInfo(key);
    return info ? info->motion : -1;
}

bool VAnimationSet::HasSequence(int key) const { return GetSequenceLength(key) > 0.0f; }

float VAnimationSet::GetSequenceLength(int key) const {
    const VAnimationInfo* info = GetInfo(key);
    return info ? info->length : 0.0f;
}

const VAnimationEvent* VAnimationSet::FindStartEvent(int key) const {
    const VAnimationInfo* info = GetInfo(key);
    if (!info) return nullptr;
    for (const VAnimationEvent& event : info->events)
        if (event.family == 2) return &event;
    return nullptr;
}

std::vector<const VAnimationInfo*> VAnimationSet::GetInfos() const {
    std::vector<const VAnimationInfo*> infos;
    infos.reserve(m_Infos.size());
    for (const auto& entry : m_Infos) infos.push_back(&entry.second);
    std::sort(infos.begin(), infos.end(), [](const VAnimationInfo* a, const VAnimationInfo* b) { return a->key < b->key; });
    return infos;
}

int VAnimationSet::Parse(std::string_view text) {
    int skipped = 0;
    while (!text.empty()) {
        std::size_t eol = text.find('\n');
        std::string_view line = text.substr(0, eol);
        text.remove_prefix(eol == std::string_view::npos ? text.size() : eol + 1);
        std::string_view kind = NextToken(line);
        if (kind.empty() || kind.front() == '#') continue;
        bool ok = false;
        if (kind == "jump") {
            float t = 0.0f, h = 0.0f;
            ok = ToFloat(NextToken(line), t) && ToFloat(NextToken(line), h) && NextToken(line).empty() &&
                 m_JumpLine.size() < MAX_CURVE_POINTS && (m_JumpLine.empty() || t >= m_JumpLine.back().time);
            if (ok) m_JumpLine.push_back({t, h});
        } else if (kind == "config") {
            int flags = 0;
            ok = !m_bConfig && ToInt(NextToken(line), flags) && flags >= 0 && NextToken(line).empty();
            if (ok) m_bConfig = true, m_uConfigFlags = static_cast<unsigned>(flags);
        } else if (kind == "anim") {
            int key = 0, motion = 0, variant = 0, stance = 0;
            float length = 0.0f;
            std::string_view name;
            ok = ToInt(NextToken(line), key) && ToInt(NextToken(line), motion) && ToInt(NextToken(line), variant) &&
                 ToInt(NextToken(line), stance) && !(name = NextToken(line)).empty() && name.size() <= 63 &&
                 name.find('\0') == std::string_view::npos &&
                 ToFloat(NextToken(line), length) && length >= 0.0f && motion >= 0 && motion <= 0xFFFF &&
                 variant >= 0 && variant <= 255 && (stance == 0 || stance == 1);
            VAnimationInfo parsed;
            for (std::string_view flag = NextToken(line); ok && !flag.empty(); flag = NextToken(line)) {
                if (flag == "upper") {
                    parsed.upperBody = true;
                } else if (flag == "fixed") {
                    parsed.fixedMotion = true;
                } else if (flag.substr(0, 5) == "link=") {
                    ok = ToInt(flag.substr(5), parsed.linkId);
                } else if (flag.substr(0, 6) == "event=") {
                    std::string_view value = flag.substr(6);
                    std::size_t colon = value.find(':');
                    VAnimationEvent event;
                    ok = colon != std::string_view::npos && ToInt(value.substr(0, colon), event.family) &&
                         ToFloat(value.substr(colon + 1), event.time) &&
                         parsed.events.size() < static_cast<std::size_t>(MAX_EVENTS);
                    if (ok) parsed.events.push_back(event);
                } else {
                    ok = false;
                }
            }
            if (ok) ok = RegisterAnimInfo(key, motion, variant, std::string(name).c_str(), stance, length);
            if (ok) {
                VAnimationInfo& info = *GetInfo(key);
                info.upperBody = parsed.upperBody;
                info.fixedMotion = parsed.fixedMotion;
                info.linkId = parsed.linkId;
                info.events = std::move(parsed.events);
            }
        }
        if (!ok) ++skipped;
    }
    return skipped;
}

bool VAnimationSet::Load(const char* path, int* skipped) {
    if (!path) return false;
    FILE* f = std::fopen(path, "rb");
    if (!f) return false;
    std::string text;
    char buffer[4096];
    std::size_t n = 0;
    while ((n = std::fread(buffer, 1, sizeof buffer, f)) > 0 && text.size() <= (1u << 20)) text.append(buffer, n);
    std::fclose(f);
    if (text.size() > (1u << 20)) return false;
    const int bad = Parse(text);
    if (skipped) *skipped = bad;
    return true;
}

std::string VAnimationEntity_cl::GetUpperMotionName(std::string_view name, int moveDirection, int variantCount) {
    std::string result(name);
    result += "_U";
    if (variantCount > 1) result += static_cast<char>('0' + (moveDirection < 0 || moveDirection > 3 ? 0 : moveDirection));
    return result;
}

const std::string& VAnimationEntity_cl::GetAnimName(int key) const {
    return m_spSet ? m_spSet->GetAnimName(key) : kNoName;
}

void VAnimationEntity_cl::PlaySequence(int key, bool restart) {
    if (!HasSequence(key)) {
        StopSequence();
        return;
    }
    if (restart || key != m_iSeqKey) {
        // A sequence that starts alone: the full body's blend holds only it.
        m_fSeqTime = 0.0f;
        m_LowerMixer.Clear();
        m_LowerMixer.SetInput(0, key, 1.0f);
    }
    m_iSeqKey = key;
    m_fSeqLength = m_spSet->GetSequenceLength(key);
}

float VAnimationEntity_cl::GetSequenceFraction() const {
    return m_iSeqKey >= 0 && m_fSeqLength > 0.0f ? m_fSeqTime / m_fSeqLength : 0.0f;
}

bool VAnimationEntity_cl::Advance(float dt) {
    if (m_iSeqKey < 0 || m_bPaused || m_fSeqLength <= 0.0f) return false;
    m_fSeqTime += dt * m_fRate;
    if (m_fSeqTime < m_fSeqLength) return false;
    m_fSeqTime = std::fmod(m_fSeqTime, m_fSeqLength);
    return true;
}
