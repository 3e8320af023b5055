#pragma once
// Streams the resources of the current world and zones, and keeps which
// world that is: its type (0 district, 1 maze, 2 none) and id.
#include <cstdint>

class WorldResourceHandler {
public:
    void RegisterCallbacks() {}
    void Update(float timeStep, int flags) { (void)timeStep; (void)flags; }
    void Release() {}

    // Room entry: set to 1 by the personal-room enter request once it was
    // sent; the confirmation of leaving the room sets it to 0 before the exit
    // request.
    std::uint32_t GetRoomEntry() const { return m_dwRoomEntry; }
    void SetRoomEntry(std::uint32_t value) { m_dwRoomEntry = value; }

    int GetWorldType() const { return m_iWorldType; }
    void SetWorldType(int type) { m_iWorldType = type; }
    std::int16_t GetCurrentWorldId() const { return m_sWorldId; }
    void SetCurrentWorldId(std::int16_t id) { m_sWorldId = id; }

private:
    std::uint32_t m_dwRoomEntry = 0;
    int m_iWorldType = 2;
    std::int16_t m_sWorldId = 0;
};

// Created by start-up, deleted by shutdown; null outside that time.
inline WorldResourceHandler* g_pWorldResourceHandler = nullptr;
