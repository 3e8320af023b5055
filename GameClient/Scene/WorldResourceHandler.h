#pragma once
// Streams the resources of the current world and zones, and keeps which
// world that is: its type (0 district, 1 maze, 2 none) and id.
#include <cstdint>

class WorldResourceHandler {
public:
    void RegisterCallbacks() {}
    void Update(float timeStep, int flags) { (void)timeStep; (void)flags; }
    void Release() {}

    int GetWorldType() const { return m_iWorldType; }
    void SetWorldType(int type) { m_iWorldType = type; }
    std::int16_t GetCurrentWorldId() const { return m_sWorldId; }
    void SetCurrentWorldId(std::int16_t id) { m_sWorldId = id; }

private:
    int m_iWorldType = 2;
    std::int16_t m_sWorldId = 0;
};

// Created by start-up, deleted by shutdown; null outside that time.
inline WorldResourceHandler* g_pWorldResourceHandler = nullptr;
