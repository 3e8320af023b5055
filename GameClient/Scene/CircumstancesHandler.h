#pragma once
// Adapts the background music to what happens around the player. Owned by
// the game world manager, which registers its callbacks, drives its update
// and tells it the world's music names when a world starts its music.
// - Boss music: a few seconds after a boss appears or the player enters a
//   boss sector the world music switches to the boss music (held while a
//   cutscene plays), and back when the boss sector is cleared.
// - Sector parameter: entering a sector sets the music's "sector" value.
// - Combat intensity: in worlds with an interactive cue, recent hits drive
//   "District6_Parameters", decaying over time, with a floor of 3 outside
//   safe areas.
// - Sector event: the event value of the last sector callback (entered,
//   left or cleared; 0 before the first), which the party frames read.
// It also reports every cutscene's start and end to the server.
#include <cstdint>
#include <string>

#include "Engine/VCallback.h"
#include "GameObject/Mover/CombatNotice.h"

class CMoverEx;

// The first handler made takes the movers' combat notice port until it goes.
class CircumstancesHandler : public IVisCallbackHandler_cl, public ICombatNotice {
public:
    enum eState : int { kStateNormal = 0, kStateStatus2 = 2, kStateSafeArea = 3 };
    static constexpr float kBossDelay = 3.0f;
    static constexpr float kBossHeld = -1.0f;
    static constexpr float kMaxIntensity = 6.0f;
    static constexpr float kOutsideFloor = 3.0f;
    static constexpr const char* kIntensityParameter = "District6_Parameters";

    CircumstancesHandler();
    ~CircumstancesHandler() override;

    void SetBossBGMInfo(const char* worldMusic, const char* bossMusic);
    void Update(float dt);
    void OnBossEnter();
    // A hit: kind 1 counts against players, kind 2 on other targets.
    void OnCombat(CMoverEx* mover, int kind) override;
    // Switches to the boss music (when the name has more than one character).
    void ChangeBossBGM();
    void RestoreMazeBGM();
    void RegisterCallbacks();
    void DeregisterCallbacks();
    void OnHandleCallback(IVisCallbackDataObject_cl* data) override;

    // The world starts its music: cue mode for interactive-cue worlds, both
    // intensities back to 0.
    void SetCueMode(int mode) { m_iCueMode = mode; }
    void ResetIntensities() { m_fIntensity1 = m_fIntensity2 = 0.0f; }

    int GetCueMode() const { return m_iCueMode; }
    bool IsBossAvailable() const { return m_iBossAvailable != 0; }
    bool IsBossMusicActive() const { return m_bBossPlaying != 0; }
    float GetBossTimer() const { return m_fBossTimer; }
    float GetIntensity1() const { return m_fIntensity1; }
    float GetIntensity2() const { return m_fIntensity2; }
    int GetState() const { return m_iState; }
    std::uint32_t GetSectorEventValue() const { return m_dwSectorEvent; }
    bool IsInSafeArea() const { return m_iInSafeArea != 0; }

private:
    void _UpdateState();
    void _OnSectorEvent(IVisCallbackDataObject_cl* data);
    void _OnCutsceneEvent(int kind);
    void _OnSafeArea(bool inside);

    int m_iCueMode = 0;
    int m_iInSafeArea = 0;
    std::string m_strWorldBGM;
    std::string m_strBossBGM;
    int m_iBossAvailable = 0;
    std::uint8_t m_bBossPlaying = 0;
    float m_fBossTimer = 0.0f;
    float m_fIntensity1 = 0.0f;
    float m_fIntensity2 = 0.0f;
    int m_iState = kStateNormal;
    std::uint32_t m_dwSectorEvent = 0;
};

// The world manager's handler; null while it has none.
inline CircumstancesHandler* g_pCircumstancesHandler = nullptr;
