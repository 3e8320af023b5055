#pragma once
// Overhead displays of characters and monsters. What is built so far: the
// portal marks over quest-target monsters, by object id, with their state
// and whether they are shown.
#include <cstdint>
#include <map>

class EntityHeadUpDisplayMgr {
public:
    struct PortalDisplay {
        std::uint32_t id = 0;
        float height = 0.0f;
        int state = 0;
        bool shown = false;

        void SetState(int value) { state = value; }
        void Show() { shown = true; }
    };

    static EntityHeadUpDisplayMgr& GetInstance() {
        static EntityHeadUpDisplayMgr instance;
        return instance;
    }
    void Init() {}
    void Release() { m_Portals.clear(); }

    PortalDisplay* FindPortalDisplay(std::uint32_t id) {
        const auto it = m_Portals.find(id);
        return it == m_Portals.end() ? nullptr : &it->second;
    }
    // A portal mark over the object, at a height above its position.
    PortalDisplay* CreatePortalDisplay(std::uint32_t id, float height) {
        PortalDisplay& display = m_Portals[id];
        display.id = id;
        display.height = height;
        return &display;
    }
    void RemovePortalDisplay(std::uint32_t id) { m_Portals.erase(id); }

private:
    std::map<std::uint32_t, PortalDisplay> m_Portals;
};
