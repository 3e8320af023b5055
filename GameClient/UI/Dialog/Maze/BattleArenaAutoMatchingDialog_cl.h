#pragma once
// The arena's auto-matching window (in-game window 91), shown while the
// server looks for a match: the matching state's text (1 queued, 3 matched,
// 4 ended; the arena manager supplies the texts), the seconds spent
// searching ("%02d:%02d") and the cancel button with its confirmation.
#include <span>
#include <string>

#include "UI/Framework/InGameWindow_cl.h"

class InGamePanel_cl;

class BattleArenaAutoMatchingDialog_cl : public InGameWindow_cl<BattleArenaAutoMatchingDialog_cl, 91> {
public:
    static constexpr const char* kClassName = "BattleArenaAutoMatchingDialog_cl";
    static std::span<const UICallbackEntry> CallbackTable();
    static constexpr std::uint32_t kTitleText = 1490;
    static constexpr int kCancelBox = 1492;

    void OnLoadMovieValue(const char* name) override;
    void UnregisterCallbacks() override;
    void Open(void* openData) override;
    void Update(float seconds) override;

    // Stores the state; an open window shows it with its text, a closed one
    // at its next opening.
    void SetMatchingState(int state);
    void StoreMatchingState(int state) { m_nMatchingState = state; }
    int GetMatchingState() const { return m_nMatchingState; }
    // The clock back to 0.
    void ClearMatching();
    float GetAccumulator() const { return m_fAccumulator; }
    int GetElapsedSeconds() const { return m_nElapsedSeconds; }
    int GetClearCount() const { return m_iClears; }
    // "%02d:%02d" of whole seconds (minutes not capped).
    static std::wstring FormatElapsed(int seconds);
    void onClickMatchingCancel();

private:
    ScaleformListenerResult_t* OnClickMatchingCancelCall(VOnExternalInterfaceCall* call);

    float m_fAccumulator = 0.0f;
    int m_nElapsedSeconds = 0;
    InGamePanel_cl* m_pInGamePanel = nullptr;
    int m_nMatchingState = 0;
    int m_iClears = 0;
};
