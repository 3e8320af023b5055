#include "UI/Framework/VUserInterfaceMovie.h"

#include "System/GameVideoSystem.h"
#include "UiMovie/ScaleformMovie.h"
#include "UiMovie/VScaleformManager.h"
#include "UiMovie/VScaleformTexture.h"

VUserInterfaceMovie::~VUserInterfaceMovie() {
    Stop();
    m_spMovieDefinition.reset();
}

bool VUserInterfaceMovie::Play(const char* element, const char* file, int width, int height, int flags, int offsetX,
                               int offsetY) {
    (void)offsetX, (void)offsetY;
    // A stopped widget is done with its movie: its owner makes a new one.
    if (!m_pMovie || !element || !file || !*file) return false;
    GameVideoSystem& videos = GameVideoSystem::GetInstance();
    if (m_pVideo) {
        videos.RemoveVideoObject(m_pVideo);
        m_pVideo = nullptr;
    }
    const bool loop = (flags & 1) != 0;
    GameVideo* video = videos.CreateVideoObjectA(file, 0, 0, 0, 0);
    if (!video) return false;
    m_pVideo = video;
    (void)video->Start(loop);  // its answer does not change Play's
    m_sFile = file;
    m_iWidth = width;
    m_iHeight = height;
    _Attach(element);
    return true;
}

void VUserInterfaceMovie::_Attach(const char* bitmapName) {
    m_sBitmapName = bitmapName;
    Scaleform::GFx::Movie* movie = m_pMovie->GetGFxMovieInstance();
    if (!movie) return;
    if (!m_spMovieDefinition) m_spMovieDefinition = movie->shared_from_this();
    (void)VScaleformImages::ShowTexture(movie, bitmapName, m_pVideo->GetTexture(), m_iWidth, m_iHeight);
}

bool VUserInterfaceMovie::Stop() {
    m_pMovie = nullptr;
    if (m_pVideo) {
        GameVideoSystem::GetInstance().RemoveVideoObject(m_pVideo);
        m_pVideo = nullptr;
    }
    return true;
}
