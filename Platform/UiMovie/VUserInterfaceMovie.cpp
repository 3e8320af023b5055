#include "UiMovie/VUserInterfaceMovie.h"

#include "Engine/VisFile.h"

bool VUserInterfaceMovie::Play(const char* element, const char* file, int width, int height, int flags, int offsetX,
                               int offsetY) {
    (void)flags, (void)offsetX, (void)offsetY;
    if (!m_pMovie || !element || !file || !*file || !VisFile_cl::Exists(file)) return false;
    m_sElement = element;
    m_sFile = file;
    m_iWidth = width;
    m_iHeight = height;
    m_bPlaying = true;
    return true;
}

void VUserInterfaceMovie::Stop() { m_bPlaying = false; }
