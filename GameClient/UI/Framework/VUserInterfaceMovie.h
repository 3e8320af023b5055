#pragma once
// A video shown inside a movie: the client's video system decodes the file
// into a texture, and the widget hands that texture to the movie as the
// image of a named bitmap resource, scaled to the size asked for, so every
// display object that shows the bitmap shows the running video. The movie
// registers the bitmap name beforehand.
//
// A stopped widget has no movie instance: its owner deletes it and makes a
// new one for the next video. Play after Stop answers false and makes no
// video.
//
// The video system deletes every video at each scene load, so the widget
// keeps its video by handle: once the video has gone the widget shows
// nothing and its Stop removes nothing.
#include <cstdint>
#include <memory>
#include <string>

class GameVideo;
class VScaleformMovieInstance;
namespace Scaleform::GFx {
class Movie;
}

class VUserInterfaceMovie {
public:
    explicit VUserInterfaceMovie(VScaleformMovieInstance* movie) : m_pMovie(movie) {}
    // Stops (the video removed from the video system), then lets the movie
    // definition go.
    virtual ~VUserInterfaceMovie();
    VUserInterfaceMovie(const VUserInterfaceMovie&) = delete;
    VUserInterfaceMovie& operator=(const VUserInterfaceMovie&) = delete;

    // The previous video is removed; a new one is made for `file` and played
    // (flags bit 0: loop), then shown as the image of the bitmap `element`
    // at width × height. False when the widget was stopped, a name is
    // missing or the video cannot be made (the previous one is gone then
    // too). The two offsets are not read.
    virtual bool Play(const char* element, const char* file, int width, int height, int flags, int offsetX,
                      int offsetY);
    // No movie instance and no video afterwards; always true.
    virtual bool Stop();

    // Whether its video is still in the video system's list.
    bool IsPlaying() const { return GetVideo() != nullptr; }
    // The video while the video system keeps it, else null.
    GameVideo* GetVideo() const;
    const std::string& GetElement() const { return m_sBitmapName; }
    const std::string& GetFile() const { return m_sFile; }
    int GetWidth() const { return m_iWidth; }
    int GetHeight() const { return m_iHeight; }
    VScaleformMovieInstance* GetMovie() const { return m_pMovie; }
    // The GFx movie whose definition the widget holds (null before the first
    // attach).
    Scaleform::GFx::Movie* GetMovieDefinition() const { return m_spMovieDefinition.get(); }

private:
    void _Attach(const char* bitmapName, GameVideo& video);

    std::shared_ptr<Scaleform::GFx::Movie> m_spMovieDefinition;
    VScaleformMovieInstance* m_pMovie;
    std::string m_sBitmapName;
    std::uint32_t m_uVideo = 0;  // GameVideoSystem::FindVideo
    int m_iWidth = 0;
    int m_iHeight = 0;
    std::string m_sFile;
};
