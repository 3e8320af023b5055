#pragma once
// Owns the current world and its data.
#include <optional>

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

    // Finds the ground below the position, at most maxDistance down: true
    // with the position's height set onto it; false (height -10000) when
    // there is none.
    bool SnapToGround(hkvVec3& position, float maxDistance) const;
    // The ground of the loaded world: a level plane at that height, or none.
    void SetGroundHeight(std::optional<float> height) { m_GroundHeight = height; }

private:
    std::optional<float> m_GroundHeight;
};
