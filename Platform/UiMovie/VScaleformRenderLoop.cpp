#include "UiMovie/VScaleformRenderLoop.h"

#include <algorithm>

void VScaleformMovieExclusiveRenderLoop::AddInstance(VScaleformMovieInstance* movie) {
    if (!movie || std::find(m_Instances.begin(), m_Instances.end(), movie) != m_Instances.end()) return;
    m_Instances.push_back(movie);
}

void VScaleformMovieExclusiveRenderLoop::RemoveInstance(VScaleformMovieInstance* movie) {
    m_Instances.erase(std::remove(m_Instances.begin(), m_Instances.end(), movie), m_Instances.end());
}
