#pragma once
// World events.
#include <cstdint>

class CWorldEventManager {
public:
    static CWorldEventManager& GetInstance() {
        static CWorldEventManager instance;
        return instance;
    }
    void Release() { m_dwCurrentEventId = 0; }

    // The running world event's tb_world_event key (0: none); the world
    // event answers set it.
    std::uint32_t GetCurrentEventId() const { return m_dwCurrentEventId; }
    void SetCurrentEventId(std::uint32_t id) { m_dwCurrentEventId = id; }

private:
    std::uint32_t m_dwCurrentEventId = 0;
};
