/*
 * Keeps one running total per stage and a stack of current stages. Each change of stage first
 * charges the time since the previous change to the stage on top, then alters the stack, so no
 * stretch is counted twice. The state is shared without a lock.
 */
#include "System/FrameStageClock.h"

#include <chrono>

namespace FrameStageClock {

namespace {

constexpr int kMaxStageDepth = 32;

struct StageClockState {
    std::uint64_t totals[kStageCount] = {};
    Stage stack[kMaxStageDepth] = {};
    int depth = 0;  // stack[0] is the base stage
    int overflow = 0;  // scopes entered past the stack's depth (charged to the top)
    std::uint64_t since = 0;
};

StageClockState& ClockState() {
    static StageClockState state;
    return state;
}

std::uint64_t StageClockNowNs() {
    return static_cast<std::uint64_t>(
        std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch())
            .count());
}

// Charges the stretch since the last change to the current stage.
void ChargeCurrentStage(StageClockState& s) {
    const std::uint64_t now = StageClockNowNs();
    // `since` moves to the same reading that was charged, so no time falls between two stretches.
    // Marks at 100 and 250 charge 150.
    s.totals[static_cast<int>(s.stack[s.depth])] += now - s.since;
    s.since = now;
}

}  // namespace

const char* StageName(Stage stage) {
    static constexpr const char* kNames[kStageCount] = {"other",  "network pump", "deferred packets", "registry",
                                                        "movers", "AI",           "combat",           "camera",
                                                        "UI",     "sound"};
    const int i = static_cast<int>(stage);
    return i >= 0 && i < kStageCount ? kNames[i] : "?";
}

void SetEnabled(bool on) {
    StageClockState& s = ClockState();
    s = StageClockState{};
    s.since = StageClockNowNs();
    g_bEnabled = on;
}

void SetBase(Stage stage) {
    if (!g_bEnabled) return;
    StageClockState& s = ClockState();
    // Charged first, or the time already spent would go to the new base stage.
    ChargeCurrentStage(s);
    s.stack[0] = stage;
}

void ReadTotals(std::uint64_t (&nanoseconds)[kStageCount]) {
    StageClockState& s = ClockState();
    if (g_bEnabled) ChargeCurrentStage(s);
    for (int i = 0; i < kStageCount; ++i) nanoseconds[i] = s.totals[i];
}

void Enter(Stage stage) {
    StageClockState& s = ClockState();
    // Depth stops at 31: the base stage and 31 nested scopes.
    if (s.depth + 1 >= kMaxStageDepth) {
        ++s.overflow;
        return;
    }
    ChargeCurrentStage(s);
    s.stack[++s.depth] = stage;
}

void Leave() {
    StageClockState& s = ClockState();
    // Scopes end innermost first, so the ones that found no room are also the first to leave.
    if (s.overflow > 0) {
        --s.overflow;
        return;
    }
    // SetEnabled resets the depth, so a scope entered before that can leave with nothing on the
    // stack; the base stage must stay.
    if (s.depth == 0) return;
    ChargeCurrentStage(s);
    --s.depth;
}

}  // namespace FrameStageClock
