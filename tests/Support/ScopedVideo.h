#pragma once
// A video of a given size for one test: the engine noted as started when it
// was not, the size set, and both given back when the scope ends.
#include "Engine/Vision.h"

namespace qmtest {

class ScopedVideo {
public:
    ScopedVideo(int width, int height)
        : m_width(Vision::Video::GetXRes()), m_height(Vision::Video::GetYRes()),
          m_started(!Vision::Video::IsInitialized()) {
        if (m_started) Vision::NoteEngineStarted("Quillmarch");
        Vision::Video::SetVideoMode(width, height);
    }
    ~ScopedVideo() {
        Vision::Video::SetVideoMode(m_width, m_height);
        if (m_started) Vision::NoteEngineEnded();
    }
    ScopedVideo(const ScopedVideo&) = delete;
    ScopedVideo& operator=(const ScopedVideo&) = delete;

private:
    int m_width, m_height;
    bool m_started;
};

}  // namespace qmtest
