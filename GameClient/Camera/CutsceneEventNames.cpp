/*
 * Hands out one fixed table of clip event names by reference, so callers share a single copy and
 * find a name by its position.
 */
#include "Camera/CutsceneEventNames.h"

const std::array<VString, kCutsceneEventNameCount>& GetCutsceneEventNames() {
    // Built on the first call, which C++ guards between threads. Twenty-one names fill the array;
    // one fewer would still compile and leave an empty string last.
    static const std::array<VString, kCutsceneEventNameCount> names = {
        VString("PlayEffect"),       VString("Sound"),          VString("PlayActor"),
        VString("FadeInOut"),        VString("VisiblePlayers"), VString("ChangeLabel"),
        VString("MuteBGM"),          VString("RemoveActor"),    VString("VisibleActor"),
        VString("PlayPrefab"),       VString("VisibleMonsterAll"), VString("EulerAnglesActor"),
        VString("OrientationActor"), VString("FlashController"), VString("MyPlayerAction"),
        VString("FadeIn"),           VString("FadeOut"),        VString("VisibleLight"),
        VString("EssenceofSoul"),    VString("ScreenMask"),     VString("Movie")};
    return names;
}
