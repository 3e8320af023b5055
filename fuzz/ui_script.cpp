// The headless user's script reader on any bytes, and the runner over a small
// journal: a refused script yields no rule; an accepted one keeps every limit
// and fires only on movies that are loaded.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "FuzzBody.h"
#include "System/UiScript.h"
#include "UiMovie/UiMovieJournal.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    qmfuzz::QuietLog();
    const std::string text(reinterpret_cast<const char*>(data), size);
    std::vector<UiScriptRule> rules;
    std::string error;
    const bool ok = UiScript::Parse(text, rules, error);
    if (!ok && (!rules.empty() || error.empty())) std::abort();
    if (!ok) return 0;
    if (rules.size() > UiScript::kMaxRules) std::abort();
    int steps = 0;
    for (const UiScriptRule& rule : rules) {
        // A repeat: a step with its text, going back 1 to kMaxAgainSteps of
        // the steps before it, and nothing else.
        if (rule.again != 0) {
            if (rule.again < 0 || rule.again > UiScript::kMaxAgainSteps || rule.again > steps || rule.every ||
                rule.text.empty() || rule.after >= 0.0f || rule.quit || !rule.movie.empty() || !rule.args.empty())
                std::abort();
            ++steps;
            continue;
        }
        steps += rule.every ? 0 : 1;
        const bool timed = rule.after >= 0.0f;
        if (timed == !rule.text.empty() || rule.args.size() > UiScript::kMaxArgs) std::abort();
        if (timed && (rule.every || !(rule.after <= UiScript::kMaxAfterSeconds))) std::abort();
        const bool input = rule.input != UiScriptInput::None;
        const bool setting = rule.setting != UiScriptSetting::None;
        // A key or button code, or a wheel turn of at most kMaxWheelNotches.
        const bool wheel = rule.input == UiScriptInput::MouseWheel;
        if (input && !wheel && (rule.code < 0 || rule.code > UiScript::kMaxKeyCode)) std::abort();
        if (wheel && (rule.code < -UiScript::kMaxWheelNotches || rule.code > UiScript::kMaxWheelNotches)) std::abort();
        // Each setting's value within its own bounds.
        const bool pointer = rule.setting == UiScriptSetting::Pointer;
        int maxCode = UiScript::kMaxArenaMatching;
        if (rule.setting == UiScriptSetting::ToggleWindow) maxCode = UiScript::kMaxWindowIndex;
        if (rule.setting == UiScriptSetting::NpcLeagueFunction) maxCode = 5;
        if (rule.setting == UiScriptSetting::RandomSeed) maxCode = UiScript::kMaxRandomSeed;
        if (rule.setting == UiScriptSetting::CopyData) maxCode = UiScript::kMaxCopyDataNumber;
        if (pointer) maxCode = UiScript::kMaxPointerCoordinate;
        if (setting && (input || rule.quit || rule.code < 0 || rule.code > maxCode)) std::abort();
        if (pointer && (rule.code2 < 0 || rule.code2 > UiScript::kMaxPointerCoordinate)) std::abort();
        // A member step: a movie, a clip, a member name and one value.
        if (rule.setting == UiScriptSetting::Member &&
            (rule.movie.empty() || rule.callback.empty() || rule.args.size() != 2 || rule.args[0].clip.empty() ||
             rule.args[1].root))
            std::abort();
        if (!rule.quit && !input && !setting && (rule.movie.empty() || rule.movie.size() > UiScript::kMaxNameBytes))
            std::abort();
        for (const UiScriptArg& arg : rule.args) {
            if (!arg.array && !arg.objects.empty()) std::abort();
            if (arg.objects.size() > UiScript::kMaxArrayElements) std::abort();
            for (const UiScriptObject& object : arg.objects)
                if (object.size() > UiScript::kMaxObjectMembers) std::abort();
        }
        // Quitting needs an application; none is running here.
    }
    UiMovie::ResetAll();
    UiScriptRunner runner(std::move(rules));
    UiMovie::CreateMovie("GUI\\loginScene.gfx");
    UiMovie::CreateMovie("GUI\\outgamescenechange.gfx");
    for (int i = 0; i < 3; ++i) runner.Poll();
    UiMovie::ResetAll();
    return 0;
}
