#pragma once
// The battle operation's result window (in-game window 92): the own rank,
// the hot-time mark and one row per participant (other players' names
// masked). The operation opens it once the result has come and box 29111
// is gone; closing it takes the player out of the arena map. Esc does not
// close it and goes no further while it is open.
#include <span>

#include "UI/Framework/InGameWindow_cl.h"

class InGamePanel_cl;

class BattleArenaResultDialog_cl : public InGameWindow_cl<BattleArenaResultDialog_cl, 92> {
public:
    static constexpr const char* kClassName = "BattleArenaResultDialog_cl";
    static constexpr int kLeavePopup = 29105;
    static std::span<const UICallbackEntry> CallbackTable();

    BattleArenaResultDialog_cl();
    void OnLoadMovieValue(const char* name) override;
    void UnregisterCallbacks() override;
    void Open(void* openData) override;
    void Close() override;
    bool OnEscKey() override { return true; }

    void SetText();
    void Refresh();
    void SetRankInfo();

private:
    InGamePanel_cl* m_pInGamePanel = nullptr;
};
