/*
 * Ties one video at a time to a named bitmap of a movie. Play swaps the old video for a new one,
 * and _Attach hands its texture to the movie. The video is kept only as a handle, so GetVideo
 * looks it up again on each call. Stop clears the movie pointer that Play tests first, which makes
 * stopping final for the widget.
 */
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
    videos.RemoveVideo(m_uVideo);  // nothing once a scene load took it
    m_uVideo = 0;
    const bool loop = (flags & 1) != 0;
    GameVideo* video = videos.CreateVideoObjectA(file, 0, 0, 0, 0);
    if (!video) return false;
    m_uVideo = video->GetHandle();
    (void)video->Start(loop);  // its answer does not change Play's
    m_sFile = file;
    // The size has to be stored before _Attach, which reads both members when it shows the
    // texture.
    m_iWidth = width;
    m_iHeight = height;
    _Attach(element, *video);
    return true;
}

GameVideo* VUserInterfaceMovie::GetVideo() const { return GameVideoSystem::GetInstance().FindVideo(m_uVideo); }

void VUserInterfaceMovie::_Attach(const char* bitmapName, GameVideo& video) {
    m_sBitmapName = bitmapName;
    Scaleform::GFx::Movie* movie = m_pMovie->GetGFxMovieInstance();
    if (!movie) return;
    // Taken on the first attach that finds a movie and kept through Stop; the destructor lets it
    // go.
    if (!m_spMovieDefinition) m_spMovieDefinition = movie->shared_from_this();
    (void)VScaleformImages::ShowTexture(movie, bitmapName, video.GetTexture(), m_iWidth, m_iHeight);
}

bool VUserInterfaceMovie::Stop() {
    m_pMovie = nullptr;
    GameVideoSystem::GetInstance().RemoveVideo(m_uVideo);
    m_uVideo = 0;
    return true;
}
