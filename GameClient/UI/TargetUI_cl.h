#pragma once
// The target window of the head-up display (in-game UI 128). What is built
// so far is what the object registry and the monsters tell it: an object it
// may show went away, stamped with the time (engine timer seconds), and the
// buff icons of the object it shows.
#include <cstdint>
#include <map>
#include <vector>

#include "UI/InGameWindow_cl.h"

class TargetUI_cl : public InGameWindow_cl<TargetUI_cl, 128, QuillmarchUIBase_cl> {
public:
    static constexpr const char* kClassName = "TargetUI_cl";

    // The object is gone: its slot is marked removed at the current time.
    void OnTargetRemoved(std::uint32_t id);
    bool IsTargetRemoved(std::uint32_t id) const { return m_Removed.count(id) != 0; }
    float GetRemovalTime(std::uint32_t id) const;

    // The object the window shows (0: none); its display index is 0, any
    // other object has none (-1). Showing another object drops the icons.
    void SetShownObject(std::uint32_t id);
    std::uint32_t GetShownObject() const { return m_dwShown; }
    int GetDisplayIndex(std::uint32_t id) const { return id != 0 && id == m_dwShown ? 0 : -1; }
    // The buff icons of the shown object: added or refreshed, their time and
    // stack count, their tick count, removed. Nothing happens for another
    // object or another display index.
    struct BuffIcon {
        std::uint16_t buffId = 0;
        int stack = 1;
        float seconds = 0.0f;
        int ticks = 0;
    };
    void AddBuffIcon(std::uint32_t id, std::uint16_t buffId, int displayIndex);
    void SetBuffIconTime(std::uint32_t id, std::uint16_t buffId, int stack, float seconds, int displayIndex);
    void SetBuffIconTicks(std::uint32_t id, std::uint16_t buffId, int ticks, int displayIndex);
    void RemoveBuffIcon(std::uint32_t id, std::uint16_t buffId, int displayIndex);
    const std::vector<BuffIcon>& GetBuffIcons() const { return m_BuffIcons; }

private:
    BuffIcon* _Icon(std::uint32_t id, std::uint16_t buffId, int displayIndex);
    std::map<std::uint32_t, float> m_Removed;
    std::uint32_t m_dwShown = 0;
    std::vector<BuffIcon> m_BuffIcons;

    // ---- Refresh requests
public:
    // The frame redraws the object's values at its next update (the ids
    // asked for, in order).
    void RequestRefresh(std::uint32_t id) { m_RefreshRequests.push_back(id); }
    const std::vector<std::uint32_t>& GetRefreshRequests() const { return m_RefreshRequests; }

private:
    std::vector<std::uint32_t> m_RefreshRequests;
};
