#pragma once
// The defensive-weapon gauge of the head-up display (in-game UI 116, HUD UI
// 10): while the local player mounts a defensive weapon, the weapon's
// current value against its maximum. The weapon is held by object id and
// looked up at each poll; a poll reads it at most every 0.16 s and reaches
// the movie only when the value changed.
#include <cstdint>
#include <span>

#include "UI/Framework/InGameWindow_cl.h"

class CMoverEx;

class DefensiveWeaponUI_cl : public InGameWindow_cl<DefensiveWeaponUI_cl, 116, QuillmarchUIBase_cl> {
public:
    static constexpr const char* kClassName = "DefensiveWeaponUI_cl";
    static constexpr int kHudPosition = 10;
    static constexpr float kPollSeconds = 0.16f;
    static std::span<const UICallbackEntry> CallbackTable();

    DefensiveWeaponUI_cl();
    void Create() override;
    void Destroy() override;
    void Update(float seconds) override;
    void OnUnload() override;
    void ProcessToggleReservation() override;

    // The mounted weapon (null: none); its maximum and current value are read
    // at once.
    void SetWeapon(CMoverEx* weapon);
    void ShowGauge();
    void HideGauge();

    std::uint32_t GetWeaponId() const { return m_dwWeaponId; }
    std::int64_t GetCurrent() const { return m_iCurrent; }
    std::int64_t GetMaximum() const { return m_iMaximum; }
    bool IsShown() const { return m_byShown != 0; }

private:
    bool _CanCallMovie() const;
    void _Poll();

    std::uint32_t m_dwWeaponId = 0;  // 0: none
    std::int64_t m_iCurrent = 0;
    std::int64_t m_iMaximum = 1;
    std::uint8_t m_byShown = 0;
    float m_fPollTime = 0.0f;
};
