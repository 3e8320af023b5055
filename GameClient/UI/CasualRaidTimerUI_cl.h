#pragma once
// The raid timer of the head-up display (in-game UI 114), shown while a
// special maze (the casual raid) runs. What the maze entry needs of it so
// far: its visibility; the last request is kept, so that a timer asked for
// before its movie has loaded is known to be wanted.
#include <span>

#include "UI/InGameWindow_cl.h"

class CasualRaidTimerUI_cl : public InGameWindow_cl<CasualRaidTimerUI_cl, 114, QuillmarchUIBase_cl> {
public:
    static constexpr const char* kClassName = "CasualRaidTimerUI_cl";
    static std::span<const UICallbackEntry> CallbackTable() { return {}; }

    void SetVisible(bool visible) override;
    bool IsShowRequested() const { return m_bShowRequested; }

private:
    bool m_bShowRequested = false;
};
