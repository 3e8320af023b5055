#pragma once
// Owns the current world and its data.
#include <cstdint>
#include <optional>
#include <string>

class hkvVec3;

class GameWorldManager {
public:
    static GameWorldManager& GetInstance() {
        static GameWorldManager instance;
        return instance;
    }
    void ResetWorldData() {}
    void Init(void* sceneManager) { (void)sceneManager; }
    void Shutdown() {}

    // The current world: its id (the first field of its table row) and the
    // name of its scene; SetCurrentWorld(0, nullptr) leaves no world.
    void SetCurrentWorld(std::uint16_t worldId, const wchar_t* sceneName) {
        m_bHasWorld = sceneName != nullptr;
        m_usWorldId = m_bHasWorld ? worldId : 0;
        m_sceneName = sceneName ? sceneName : L"";
    }
    bool HasCurrentWorld() const { return m_bHasWorld; }
    // 0 when no world is loaded.
    std::uint16_t GetCurrentWorldId() const { return m_usWorldId; }
    // Null when no world is loaded.
    const wchar_t* GetCurrentSceneName() const { return m_bHasWorld ? m_sceneName.c_str() : nullptr; }

    // The maze table id stored when a maze has finished loading (0: none);
    // the gate and tutorial-skip requests send it.
    std::uint32_t GetCurrentMazeId() const { return m_dwCurrentMazeId; }
    void SetCurrentMazeId(std::uint32_t mazeId) { m_dwCurrentMazeId = mazeId; }

    // Finds the ground below the position, at most maxDistance down: true
    // with the position's height set onto it; false (height -10000) when
    // there is none.
    bool SnapToGround(hkvVec3& position, float maxDistance) const;
    // The ground of the loaded world: a level plane at that height, or none.
    void SetGroundHeight(std::optional<float> height) { m_GroundHeight = height; }

private:
    bool m_bHasWorld = false;
    std::uint32_t m_dwCurrentMazeId = 0;
    std::uint16_t m_usWorldId = 0;
    std::wstring m_sceneName;
    std::optional<float> m_GroundHeight;
};
