#pragma once
// The PvP room's result window (in-game window 83): the round-start
// animation, each round's result, the game result with its point texts and
// the exit button. It keeps its shown state in bit 8 of the dialog state
// word; closing it gives the player back only while it was shown.
#include <cstdint>
#include <span>
#include <string>

#include "UI/Framework/InGameWindow_cl.h"

class PvpResultDialog : public InGameWindow_cl<PvpResultDialog, 83> {
public:
    static constexpr const char* kClassName = "PvpResultDialog";
    static constexpr unsigned kShownBit = 8;
    static constexpr std::uint32_t kPointsText = 1509;
    static constexpr std::uint32_t kValuesText = 1527;
    static constexpr std::uint32_t kExitText = 1511;
    static std::span<const UICallbackEntry> CallbackTable();

    void Open(void* openData) override;
    void Close() override;
    bool IsShown() const { return (m_dwState & kShownBit) != 0; }

    // The movie shown or hidden ("SetVisible").
    void SetMovieVisible(bool visible);
    void SetRoundStart();
    void SetRoundResult(bool roundEnded, bool result);
    // Point texts are empty when the room's tb_PvP_Role showsPoints is 0.
    void SetGameResult(bool roundEnded, bool result, int pointsA, int valueB, int valueC);
    void OnClickExit();

private:
    ScaleformListenerResult_t* OnEndAnimation(VOnExternalInterfaceCall* call);
    ScaleformListenerResult_t* OnClickExitCall(VOnExternalInterfaceCall* call);
};
