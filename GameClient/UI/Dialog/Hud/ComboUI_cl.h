#pragma once
// The combo counter of the head-up display (in-game UI 112, HUD UI 6): the
// local player's running hit combo, a grade flourish when the combo passes a
// grade threshold, and short buff notices. The player gives it every change
// of its combo count; the counter forwards the latest count to its movie at
// most once per 0.1 s of engine time, and never an unchanged count.
#include <cstdint>
#include <span>
#include <string>

#include "UI/Framework/InGameWindow_cl.h"

class ComboUI_cl : public InGameWindow_cl<ComboUI_cl, 112, QuillmarchUIBase_cl> {
public:
    static constexpr const char* kClassName = "ComboUI_cl";
    static constexpr float kSendGapSeconds = 0.1f;
    static constexpr int kHelpPopupCount = 100;
    static constexpr int kHelpPopupId = 202;
    static std::span<const UICallbackEntry> CallbackTable();

    ComboUI_cl();
    void Create() override;
    void Update(float seconds) override;
    void OnUnload() override;

    // The latest count and whether it is the player's best so far; sent at
    // the next update that may send.
    void SetComboCount(int count, bool newBest);
    // The grade flourish, with its sound.
    void SetGrade(int grade);
    void AddBuff(int buffId, const std::wstring& name, const std::wstring& iconFile);

    int GetTargetCount() const { return m_iTargetCount; }
    int GetShownCount() const { return m_iShownCount; }
    bool IsNewBest() const { return m_byNewBest != 0; }
    float GetLastSendTime() const { return m_fLastSendTime; }

private:
    int m_iTargetCount = 0;
    int m_iShownCount = 0;
    std::uint8_t m_byNewBest = 0;
    float m_fLastSendTime = 0.0f;
};
