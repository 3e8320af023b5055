#pragma once
// The scene callback set: ten engine callbacks with tags of their own that
// the scene manager (members 0, 1 and 9) and the preload listener (member 2)
// register on. One global set exists from load time to process exit.
#include "Engine/VisCallback.h"

class IVisCallbackHandler_cl;

struct SceneCallbackSet {
    static constexpr int kMemberCount = 10;
    VisCallback_cl members[kMemberCount] = {VisCallback_cl(1002), VisCallback_cl(420),  VisCallback_cl(1001),
                                            VisCallback_cl(1003), VisCallback_cl(420),  VisCallback_cl(1005),
                                            VisCallback_cl(1006), VisCallback_cl(1007), VisCallback_cl(1008),
                                            VisCallback_cl(1009)};
};

SceneCallbackSet& GetSceneCallbacks();

// Hands a made-up click of a mouse button to a handler as if `sender` had
// triggered it; returns whether a handler was given.
bool InvokeMouseButtonCallback(IVisCallbackHandler_cl* handler, VCallback* sender, int button);
