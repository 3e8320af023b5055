#pragma once
// Streams the resources of the current world and zones.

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

private:
    std::uint32_t m_dwRoomEntry = 0;
};

// Created by start-up, deleted by shutdown; null outside that time.
inline WorldResourceHandler* g_pWorldResourceHandler = nullptr;
