#pragma once
// The PvP room's result window (in-game window 83), least form: each
// operation is the movie call of its name on the window's root.
#include <cstdint>
#include <span>

#include "UI/InGameWindow_cl.h"

class PvpResultDialog : public InGameWindow_cl<PvpResultDialog, 83> {
public:
    static constexpr const char* kClassName = "PvpResultDialog";
    static constexpr const char* kValueName = "PvpResultDialog";
    static std::span<const UICallbackEntry> CallbackTable();

    // The movie shown or hidden ("SetVisible").
    void SetMovieVisible(bool visible);
    void SetRoundStart();
    void SetRoundResult(bool finalRound, int value);
    void SetGameResult(bool finalRound, int outcome, std::uint32_t points, int value, std::uint32_t other,
                       int extra);
};
