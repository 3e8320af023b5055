#pragma once
// The engine's game services the client calls: the screenshot writer. There
// is no frame buffer in this build; a screenshot is a real image file of the
// headless frame (a plain grey picture), so that the file, its name and its
// format can be checked.
#include <cstdint>
#include <string>
#include <vector>

class VisObject3D_cl;
class hkvVec3;

class VisGame_cl {
public:
    // Delivers an engine message to an object at once (its MessageFunction).
    static void SendMsg(VisObject3D_cl* object, int id, std::intptr_t paramA, std::intptr_t paramB);
    // The direction of a trace line of `length` through the screen point
    // (client-area pixels) from the camera.
    static hkvVec3 GetTraceDirFromScreenPos(float x, float y, float length);

    // Writes a screenshot to `fileName` ('\' reads as '/'). `jpeg` selects
    // JPEG (".jpg"), otherwise PNG (".png"); with `addExtension` the engine
    // appends the format's extension to the name. True when the file was
    // written.
    static bool SaveScreenShot(const char* fileName, bool jpeg, bool addExtension);

    static constexpr int kShotWidth = 320;
    static constexpr int kShotHeight = 180;

    struct ScreenShot {
        std::string path;  // the file written (or attempted)
        bool jpeg;
        bool written;
    };
    static const std::vector<ScreenShot>& GetScreenShots();
    static void ClearScreenShots();
};
