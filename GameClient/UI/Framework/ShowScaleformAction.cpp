/*
 * Flips a file-local flag on every run and hands the new state to the movie manager; the first run
 * hides.
 */
#include "UI/Framework/ShowScaleformAction.h"

#include "UiMovie/VScaleformManager.h"

V_IMPLEMENT_DYNCREATE(ShowScaleformAction, VAction, &GetEngineModule())

namespace {
bool g_bShowAllMovies = true;
}

bool ShowScaleformAction::Do(const std::vector<std::string>&) {
    g_bShowAllMovies = !g_bShowAllMovies;
    VScaleformManager::GlobalManager().ShowAll(g_bShowAllMovies);
    return true;
}
