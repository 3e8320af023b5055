#pragma once
// Overhead displays of characters and monsters. What is built so far: the
// portal displays (kind 4), by id: the marks over quest-target monsters with
// their state and whether they are shown, and the labels over a world's
// portal boxes with their text and anchor box.
#include <cstdint>
#include <map>
#include <string>

class EntityHeadUpDisplayMgr {
public:
    struct PortalDisplay {
        std::uint32_t id = 0;
        float height = 0.0f;
        int state = 0;
        bool shown = false;
        // Portal labels: the text and the event box the label stands above.
        std::wstring label;
        const void* anchor = nullptr;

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
    // A label over a portal box of the loaded world.
    PortalDisplay* CreatePortalDisplay(const wchar_t* label, std::uint32_t boxId, const void* anchor, float height) {
        PortalDisplay* display = CreatePortalDisplay(boxId, height);
        display->label = label ? label : L"";
        display->anchor = anchor;
        display->shown = true;
        return display;
    }
    void RemovePortalDisplay(std::uint32_t id) { m_Portals.erase(id); }
    static constexpr int kPortalKind = 4;
    // Every display of a kind goes (the portal displays are the only kind
    // kept so far).
    void RemoveAllOfKind(int kind) {
        if (kind == kPortalKind) m_Portals.clear();
    }
    std::size_t GetPortalDisplayCount() const { return m_Portals.size(); }

private:
    std::map<std::uint32_t, PortalDisplay> m_Portals;
};
