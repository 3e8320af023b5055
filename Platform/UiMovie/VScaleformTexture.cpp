#include "UiMovie/VScaleformTexture.h"

#include <cstdio>

#include "Engine/VInputManager.h"
#include "Engine/VisTextureManager.h"
#include "UiMovie/ScaleformMovie.h"
#include "UiMovie/UiMovieJournal.h"
#include "UiMovie/VScaleformManager.h"

namespace {
bool g_convertFailing = false;
}

VScaleformTexture* VScaleformManager::ConvertTexture(VTextureObject* texture) {
    if (!texture || g_convertFailing) return nullptr;
    return new VScaleformTexture(texture->GetFilename(), texture->GetTextureWidth(), texture->GetTextureHeight());
}

// The UI kit follows the engine mouse, in the movie's own (client-area)
// pixels; the system cursor is in desktop pixels and is not looked at.
void VScaleformManager::GetCursorPos(float& x, float& y) const {
    const VMousePC& mouse = VInputManagerPC::GetMouse();
    x = mouse.GetX();
    y = mouse.GetY();
}

bool VScaleformImages::SetImage(Scaleform::GFx::Movie* movie, const char* imageName, VScaleformTexture* texture,
                                float scaleX, float scaleY) {
    if (!movie || !movie->IsAlive() || !texture) return false;
    char scale[64];
    std::snprintf(scale, sizeof(scale), "%g,%g", static_cast<double>(scaleX), static_cast<double>(scaleY));
    const std::string image = imageName ? imageName : "";
    UiMovie::RecordMovieEntry(UiMovie::EntryKind::Movie, movie, "SetImage",
                              "SetImage " + movie->GetName() + " " + image + " " + texture->GetName() + " " + scale,
                              {image, texture->GetName(), scaleX, scaleY});
    return true;
}

void VScaleformImages::Refresh(Scaleform::GFx::Movie* movie) {
    if (movie && movie->IsAlive())
        UiMovie::RecordMovieEntry(UiMovie::EntryKind::Movie, movie, "Refresh", "Refresh " + movie->GetName());
}

bool VScaleformImages::ShowTexture(Scaleform::GFx::Movie* movie, const char* imageName, VTextureObject* texture,
                                   int width, int height) {
    VScaleformTexture* converted = VScaleformManager::GlobalManager().ConvertTexture(texture);
    if (!converted) return false;
    converted->AddRef();
    bool shown = false;
    if (converted->GetWidth() > 0 && converted->GetHeight() > 0) {
        const float scaleX = static_cast<float>(width) / static_cast<float>(converted->GetWidth());
        const float scaleY = static_cast<float>(height) / static_cast<float>(converted->GetHeight());
        shown = SetImage(movie, imageName, converted, scaleX, scaleY);
        if (shown) Refresh(movie);
    }
    converted->Release();
    return shown;
}

void VScaleformImages::SetConvertFailing(bool failing) { g_convertFailing = failing; }
bool VScaleformImages::IsConvertFailing() { return g_convertFailing; }
