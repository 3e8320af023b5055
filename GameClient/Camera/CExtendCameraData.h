#pragma once
// The per-maze camera distance and extra height the player last chose by
// zooming, kept in a small per-account profile file.
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

class CExtendCameraData {
public:
    struct Pair {
        float distance = 0.0f;
        float extraHeight = 0.0f;
    };

    // "<root>/UserData/User_<account>_ExtendCamera.dat"
    static std::string MakeFilePath(const char* rootDirectory, std::uint32_t accountNumber);
    void SetFilePath(std::string path) { m_path = std::move(path); }

    // Empties the entries and reads the pairs of the given camera keys (the
    // mazes that take part) from the file.
    bool Load(const std::vector<std::uint16_t>& cameraKeys);
    bool ReadFile(const std::vector<std::uint16_t>& cameraKeys);
    // The account's file below the root, with the camera keys of the maze
    // rows whose extended-camera mode is not 0 (called at login).
    bool LoadForAccount(const char* rootDirectory, std::uint32_t accountNumber);
    // "distance,extra": decimal integers, missing parts read 0, later parts
    // are ignored, out-of-range numbers are clamped.
    static Pair ParsePair(std::string_view text);
    // Writes every entry when something changed.
    void Save();
    void Set(std::uint16_t key, float distance, float extraHeight);
    const Pair* Find(std::uint16_t key) const;
    float GetDistance(std::uint16_t key) const;
    bool IsDirty() const { return m_bDirty; }
    void Clear();

private:
    std::map<std::uint16_t, Pair> m_entries;
    bool m_bDirty = false;
    std::string m_path;
};

inline CExtendCameraData g_ExtendCameraData;
