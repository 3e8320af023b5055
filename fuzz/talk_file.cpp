// A talk file: any bytes read as the talk player's file, then every talk
// played by id and by group over its whole length; the steps raise the game
// plug-in callbacks, which nothing answers here.
#include <cstddef>
#include <cstdint>

#include "GamePlugin/VGroupTalkObject.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size > VGroupTalkObject::kMaxFileBytes) return 0;
    VGroupTalkObject player;
    if (!player.LoadText(reinterpret_cast<const char*>(data), size, "fuzz.xml")) {
        if (player.IsLoaded() || !player.GetTalks().empty()) __builtin_trap();
        return 0;
    }
    if (player.GetTalks().size() > VGroupTalkObject::kMaxTalks) __builtin_trap();
    if (!player.Start()) __builtin_trap();
    for (const VGroupTalkObject::Talk& talk : player.GetTalks()) {
        if (talk.GetSteps().size() > VGroupTalkObject::kMaxSteps) __builtin_trap();
        for (bool random : {false, true}) {
            if (!player.Play(nullptr, random ? talk.GetGroupID() : talk.GetID(), 1, false, random)) continue;
            for (float at : {0.0f, 0.5f, 10.0f, VGroupTalkObject::kMaxSeconds + 1.0f}) player.AdvanceTo(at);
            if (player.GetCurrentTalk()) __builtin_trap();
        }
    }
    return 0;
}
