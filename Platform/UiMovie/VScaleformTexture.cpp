#include "UiMovie/VScaleformTexture.h"

#include <cstdio>

#include "Engine/VisTextureManager.h"
#include "UiMovie/ScaleformMovie.h"
#include "UiMovie/UiMovieJournal.h"
#include "UiMovie/VScaleformManager.h"
#include "Win32/Window.h"

namespace {
bool g_convertFailing = false;
}

VScaleformTexture* VScaleformManager::ConvertTexture(VTextureObject* texture) {
    if (!texture || g_convertFailing) return nullptr;
    return new VScaleformTexture(texture->GetFilename(), texture->GetTextureWidth(), texture->GetTextureHeight());
}

void VScaleformManager::GetCursorPos(float& x, float& y) const {
    POINT p{0, 0};
    ::GetCursorPos(&p);
    x = static_cast<float>(p.x);
    y = static_cast<float>(p.y);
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

void VScaleformImages::SetConvertFailing(bool failing) { g_convertFailing = failing; }
bool VScaleformImages::IsConvertFailing() { return g_convertFailing; }
