#pragma once
// Where a frame's time goes, by stage, for the whole-frame benchmark and for
// diagnostics: the network pump, the deferred packets, the registry update,
// the movers, the monster AI, combat, the camera, the windows and sound.
//
// Off unless turned on: a scope then costs one test of a flag. While on, the
// time between two changes is charged to the stage that was current; a scope
// makes its stage current until it ends, so a nested stage's time is its own
// and not its caller's (the AI inside a monster's think is AI, not movers).
// One thread (the main thread) uses it.
#include <cstdint>

namespace FrameStageClock {

enum class Stage : std::uint8_t {
    Other,
    NetworkPump,
    DeferredPackets,
    Registry,
    Movers,
    Ai,
    Combat,
    Camera,
    Ui,
    Sound,
    Count
};
inline constexpr int kStageCount = static_cast<int>(Stage::Count);

const char* StageName(Stage stage);

inline bool g_bEnabled = false;
// Turning it on starts with every total 0 and Other current.
void SetEnabled(bool on);
inline bool IsEnabled() { return g_bEnabled; }

// Makes `stage` the base stage (what runs outside every scope), e.g. at a
// frame step's start.
void SetBase(Stage stage);
// Nanoseconds charged to each stage so far (the current stretch included).
void ReadTotals(std::uint64_t (&nanoseconds)[kStageCount]);

void Enter(Stage stage);
void Leave();

class Scope {
public:
    explicit Scope(Stage stage) : m_bOn(g_bEnabled) {
        if (m_bOn) Enter(stage);
    }
    ~Scope() {
        if (m_bOn) Leave();
    }
    Scope(const Scope&) = delete;
    Scope& operator=(const Scope&) = delete;

private:
    bool m_bOn;
};

}  // namespace FrameStageClock
