#pragma once
// The force auto-matching pop-up (in-game window 79): the matching state
// (0 idle, 1 searching, 2 found), the remaining time it counts down, the
// matched players of the non-empty slots, the rematch count, the matched
// value and the cancel button. Each setter stores its value and makes one
// call of the movie's function of the same name on the root
// "ForceAutoMatchingDialog" (none while the movie is not bound). The casual-
// raid entrance writes the name of the maze being matched into it.
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "UI/InGameWindow_cl.h"

struct STForceMatchingEnter;

class ForceAutoMatchingDialog_cl : public InGameWindow_cl<ForceAutoMatchingDialog_cl, 79> {
public:
    static constexpr const char* kClassName = "ForceAutoMatchingDialog_cl";
    static constexpr const char* kValueName = "ForceAutoMatchingDialog";
    static constexpr std::uint32_t kRematchText = 60293;
    static std::span<const UICallbackEntry> CallbackTable();

    // Counts the remaining time down.
    void Update(float seconds) override;

    void SetMazeName(std::wstring name) { m_sMazeName = std::move(name); }
    const std::wstring& GetMazeName() const { return m_sMazeName; }

    // The remaining time and the players of the non-empty slots.
    void SetMatchingInfo(const STForceMatchingEnter& matching);
    void SetMatchingState(int state);
    int GetMatchingState() const { return m_iMatchingState; }
    void SetRemainTime(float seconds);
    float GetRemainTime() const { return m_fRemainTime; }
    // 1 to 3 shows text 60293.
    void SetRematchInfo(std::uint32_t count);
    void SetMatchedValue(std::uint32_t value);
    std::uint32_t GetMatchedValue() const { return m_dwMatchedValue; }
    void SetPlayerEmpty(std::uint32_t id);
    void EnableCancelButton(bool enable);
    bool IsCancelEnabled() const { return m_bCancelEnabled; }
    // The ids of the listed players, in slot order.
    const std::vector<std::uint32_t>& GetPlayers() const { return m_Players; }

private:
    std::wstring m_sMazeName;
    int m_iMatchingState = 0;
    float m_fRemainTime = 0.0f;
    std::uint32_t m_dwMatchedValue = 0;
    bool m_bCancelEnabled = true;
    std::vector<std::uint32_t> m_Players;
};
