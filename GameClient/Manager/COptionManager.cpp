#include "Manager/COptionManager.h"

#include <cstdint>

#include "Win32/Window.h"

COptionManager& COptionManager::GetInstance() {
    static COptionManager instance;
    return instance;
}

void COptionManager::SelectResolution(int width, int height) {
    m_Graphic.width = width;
    m_Graphic.height = height;
}

void COptionManager::ApplyGraphicOption(int level, bool) {
    if (level >= 0 && level <= 2) m_Graphic.quality = level;
}

void ApplyGraphicOption(int level, bool newlyDetected) {
    COptionManager::GetInstance().ApplyGraphicOption(level, newlyDetected);
}

void COptionManager::ApplyMouseSpeed() {
    SystemParametersInfoA(SPI_SETMOUSESPEED, 0,
                          reinterpret_cast<void*>(static_cast<std::intptr_t>(m_Control.mouseSpeed)),
                          SPIF_SENDCHANGE);  // for this session only: the user's profile keeps its own
}
