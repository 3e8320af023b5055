#pragma once
// The target window of the head-up display (in-game UI 128). What is built
// so far is what the object registry and the monsters tell it: an object it
// may show went away, stamped with the time (engine timer seconds).
#include <cstdint>
#include <map>

#include "UI/InGameWindow_cl.h"

class TargetUI_cl : public InGameWindow_cl<TargetUI_cl, 128, QuillmarchUIBase_cl> {
public:
    static constexpr const char* kClassName = "TargetUI_cl";

    // The object is gone: its slot is marked removed at the current time.
    void OnTargetRemoved(std::uint32_t id);
    bool IsTargetRemoved(std::uint32_t id) const { return m_Removed.count(id) != 0; }
    float GetRemovalTime(std::uint32_t id) const;

private:
    std::map<std::uint32_t, float> m_Removed;
};
