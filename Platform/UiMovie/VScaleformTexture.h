#pragma once
// Engine textures shown inside movies: the UI kit's copy of a texture, and
// the movie's named images that show one. Installing an image and refreshing
// a movie are journalled ("SetImage", "Refresh").
#include <string>

#include "Engine/VRefCounter.h"

namespace Scaleform::GFx {
class Movie;
}
class VTextureObject;

class VScaleformTexture : public VRefCounter {
public:
    VScaleformTexture(std::string name, int width, int height)
        : m_name(std::move(name)), m_iWidth(width), m_iHeight(height) {}
    const std::string& GetName() const { return m_name; }
    int GetWidth() const { return m_iWidth; }
    int GetHeight() const { return m_iHeight; }

private:
    std::string m_name;
    int m_iWidth, m_iHeight;
};

namespace VScaleformImages {
// Shows `texture` as the movie's image `imageName`, scaled; false for a
// movie that is gone.
bool SetImage(Scaleform::GFx::Movie* movie, const char* imageName, VScaleformTexture* texture, float scaleX,
              float scaleY);
void Refresh(Scaleform::GFx::Movie* movie);
// Converts the engine texture, shows it as the image `imageName` scaled to
// width × height pixels (width ÷ the image's width, height ÷ its height, in
// single precision) and tells the movie once that its images changed; false
// when the texture cannot be converted or the movie is gone.
bool ShowTexture(Scaleform::GFx::Movie* movie, const char* imageName, VTextureObject* texture, int width,
                 int height);
// Makes texture conversion fail.
void SetConvertFailing(bool failing);
bool IsConvertFailing();
}  // namespace VScaleformImages
