#pragma once
// The in-game panel shown on the movie stand-in, as the benchmarks of its
// windows need it: the UI manager initialised, the panel current and its
// game container loaded. Needs the panel's movie file (qmbench::MovieRoot).
#include "UI/InGame/InGamePanel_cl.h"
#include "UI/Framework/UIManager.h"
#include "UI/Framework/UIPanelLookup.h"
#include "UiMovie/UiMovieJournal.h"
#include "UiMovie/VScaleformManager.h"

namespace qmbench {

struct ShownPanel {
    InGamePanel_cl* panel = nullptr;
    VScaleformMovieInstance* movie = nullptr;
    Scaleform::GFx::Value root;
    explicit operator bool() const { return panel && movie; }
};

// Empty when the panel or its movie is missing.
inline ShownPanel ShowInGamePanel() {
    ShownPanel shown;
    UIManager::GetInstance().PreInit();
    UIManager::GetInstance().Init();
    InGamePanel_cl* panel = GetInGamePanel();
    if (!panel) return shown;
    UIManager::SetCurrentPanel(panel);
    VScaleformMovieInstance* movie = VScaleformManager::GlobalManager().GetMovie("GUI\\GameContainer.gfx");
    if (!movie) return shown;
    shown.panel = panel;
    shown.movie = movie;
    shown.root = UiMovie::Root(movie);
    UiMovie::FireExternalInterface(movie, "onLoadGameContainer", {shown.root});
    return shown;
}

}  // namespace qmbench
