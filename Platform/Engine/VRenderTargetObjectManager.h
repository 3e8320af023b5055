#pragma once
// Render targets of single objects. Headless, a mover's picture is the
// headless frame written as a real PNG file under the given name (the
// screen-shot journal of VisGame_cl records every save).
class VisBaseEntity_cl;

class VRenderTargetObjectManager {
public:
    // Saves the entity's picture as a PNG under the file name; false when
    // there is no entity or name, or the file could not be written.
    static bool SavePNGMover(VisBaseEntity_cl* entity, const char* fileName);
};
