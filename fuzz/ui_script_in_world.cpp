// UI scripts of any text with the client in play (FuzzPlayWorld.h): a script
// the headless user's reader accepts is run against the world (key, mouse
// and wheel input, window toggles, settings, movie calls on the loaded
// container with its windows, `at` answers to journal lines) over a few
// frames, polled as the client polls its own script. Quitting is left out
// (it would end the client, not a fault); everything else may not crash it.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "FuzzPlayWorld.h"
#include "System/UiScript.h"

namespace {
constexpr int kFrames = 8;
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzzworld::Start();
    fuzzworld::InClientRoot inRoot;
    std::vector<UiScriptRule> rules;
    std::string error;
    if (!UiScript::Parse(std::string_view(reinterpret_cast<const char*>(data), size), rules, error)) return 0;
    std::erase_if(rules, [](const UiScriptRule& rule) { return rule.quit; });
    {
        UiScriptRunner runner(std::move(rules));
        for (int i = 0; i < kFrames && !runner.IsFinished(); ++i) {
            runner.Poll();
            fuzzworld::Frame();
        }
        runner.Poll();
    }
    fuzzworld::EndInput();
    return 0;
}
