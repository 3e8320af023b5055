#pragma once
// The engine's simple render state: a transparency kind and state flags.

struct VSimpleRenderState_t {
    int transparency = 0;
    unsigned flags = 0;
};
