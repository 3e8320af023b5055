#pragma once
// A video shown inside a movie element (the class videos of character
// creation). The stand-in plays nothing: it checks that the file exists and
// keeps what it was asked to show.
#include <string>

class VScaleformMovieInstance;

class VUserInterfaceMovie {
public:
    explicit VUserInterfaceMovie(VScaleformMovieInstance* movie) : m_pMovie(movie) {}
    virtual ~VUserInterfaceMovie() = default;
    VUserInterfaceMovie(const VUserInterfaceMovie&) = delete;
    VUserInterfaceMovie& operator=(const VUserInterfaceMovie&) = delete;

    // Shows `file` in the movie element `element` at the size given; false
    // (nothing shown) when the movie or the file is missing.
    bool Play(const char* element, const char* file, int width, int height, int flags, int offsetX, int offsetY);
    void Stop();

    bool IsPlaying() const { return m_bPlaying; }
    const std::string& GetElement() const { return m_sElement; }
    const std::string& GetFile() const { return m_sFile; }
    int GetWidth() const { return m_iWidth; }
    int GetHeight() const { return m_iHeight; }
    VScaleformMovieInstance* GetMovie() const { return m_pMovie; }

private:
    VScaleformMovieInstance* m_pMovie;
    bool m_bPlaying = false;
    std::string m_sElement;
    std::string m_sFile;
    int m_iWidth = 0;
    int m_iHeight = 0;
};
