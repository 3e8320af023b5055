#include "Camera/CExtendCameraData.h"

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>

#include "Table/CTableManager.h"
#include "Table/Rows/TB_MAZE_INFO.h"
#include "Win32/Profile.h"

namespace {
constexpr const char* kSection = "Camera Info";
constexpr std::size_t kValueBuffer = 260;

// The leading decimal integer of a part, as atoi reads it, clamped to int.
int ReadInt(std::string_view part) {
    char text[32] = {};
    std::size_t n = 0;
    std::size_t i = 0;
    while (i < part.size() && (part[i] == ' ' || part[i] == '\t')) ++i;
    for (; i < part.size() && n + 1 < sizeof text; ++i) text[n++] = part[i];
    errno = 0;
    const long v = std::strtol(text, nullptr, 10);
    if (v > INT_MAX) return INT_MAX;
    if (v < INT_MIN) return INT_MIN;
    return static_cast<int>(v);
}

// Truncates towards zero into an int; values outside int are clamped.
int Truncate(float value) {
    if (!(value == value)) return 0;
    if (value >= 2147483520.0f) return INT_MAX;
    if (value <= -2147483648.0f) return INT_MIN;
    return static_cast<int>(value);
}
}  // namespace

std::string CExtendCameraData::MakeFilePath(const char* rootDirectory, std::uint32_t accountNumber) {
    char path[1024];
    std::snprintf(path, sizeof path, "%s/%s/%s%u%s", rootDirectory ? rootDirectory : ".", "UserData", "User_",
                  accountNumber, "_ExtendCamera.dat");
    return path;
}

void CExtendCameraData::Clear() {
    m_entries.clear();
    m_bDirty = false;
}

bool CExtendCameraData::Load(const std::vector<std::uint16_t>& cameraKeys) {
    Clear();
    return ReadFile(cameraKeys);
}

bool CExtendCameraData::ReadFile(const std::vector<std::uint16_t>& cameraKeys) {
    for (std::uint16_t key : cameraKeys) {
        char name[16];
        std::snprintf(name, sizeof name, "%d", key);
        char value[kValueBuffer] = {};
        GetPrivateProfileStringA(kSection, name, "0,0", value, sizeof value, m_path.c_str());
        value[kValueBuffer - 1] = '\0';
        if (value[0] == '\0') continue;
        m_entries[key] = ParsePair(value);
    }
    return true;
}

CExtendCameraData::Pair CExtendCameraData::ParsePair(std::string_view text) {
    Pair pair;
    const std::size_t comma = text.find(',');
    pair.distance = static_cast<float>(ReadInt(text.substr(0, comma)));
    if (comma != std::string_view::npos) {
        std::string_view rest = text.substr(comma + 1);
        pair.extraHeight = static_cast<float>(ReadInt(rest.substr(0, rest.find(','))));
    }
    return pair;
}

void CExtendCameraData::Save() {
    if (!m_bDirty) return;
    for (const auto& [key, pair] : m_entries) {
        char name[16];
        char value[32];
        std::snprintf(name, sizeof name, "%d", key);
        std::snprintf(value, sizeof value, "%d,%d", Truncate(pair.distance), Truncate(pair.extraHeight));
        WritePrivateProfileStringA(kSection, name, value, m_path.c_str());
    }
    m_bDirty = false;
}

void CExtendCameraData::Set(std::uint16_t key, float distance, float extraHeight) {
    auto it = m_entries.find(key);
    if (it == m_entries.end()) {
        m_entries[key] = Pair{distance, extraHeight};
        m_bDirty = true;
    } else if (it->second.distance != distance || it->second.extraHeight != extraHeight) {
        it->second = Pair{distance, extraHeight};
        m_bDirty = true;
    }
}

const CExtendCameraData::Pair* CExtendCameraData::Find(std::uint16_t key) const {
    auto it = m_entries.find(key);
    return it == m_entries.end() ? nullptr : &it->second;
}

float CExtendCameraData::GetDistance(std::uint16_t key) const {
    const Pair* pair = Find(key);
    return pair ? pair->distance : 0.0f;
}

bool CExtendCameraData::LoadForAccount(const char* rootDirectory, std::uint32_t accountNumber) {
    SetFilePath(MakeFilePath(rootDirectory, accountNumber));
    std::vector<std::uint16_t> keys;
    // tb_Maze_Info: mazeGroup is also the camera key.
    for (const TB_MAZE_INFO& row : CTableManager::GetTable<TB_MAZE_INFO>())
        if (row.extendedCameraMode != 0) keys.push_back(row.mazeGroup);
    return Load(keys);
}
