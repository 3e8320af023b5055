#pragma once
// The in-game panel a window's fuzz target drives: the UI manager started,
// quiet, with the game container movie loaded and reported, as in play.
// Called once, from the target's one-time set-up.
#include <cstdint>

#include "FuzzByteReader.h"
#include "GamePlugin/CDebugLog.h"
#include "UI/InGame/InGamePanel_cl.h"
#include "UI/Framework/UIManager.h"
#include "UI/Framework/UIPanelLookup.h"
#include "UiMovie/ScaleformMovie.h"
#include "UiMovie/UiMovieJournal.h"
#include "UiMovie/VScaleformManager.h"

namespace fuzzpanel {

struct GameContainer {
    VScaleformMovieInstance* movie = nullptr;
    InGamePanel_cl* panel = nullptr;
};

inline GameContainer StartGameContainer() {
    CDebugLog::SetEcho(false);
    UiMovie::SetJournalCapacity(0);
    UIManager& ui = UIManager::GetInstance();
    ui.PreInit();
    ui.Init();
    GameContainer container;
    container.panel = GetInGamePanel();
    container.movie = UiMovie::CreateMovie("GUI\\GameContainer.gfx");
    UiMovie::FireExternalInterface(container.movie, "onLoadGameContainer", {UiMovie::Root(container.movie)});
    return container;
}

// A movie argument of the kinds a window's number arguments meet: none, any
// double (infinities and NaN too), a small integer around zero, a flag.
inline Scaleform::GFx::Value NumberOrFlag(fuzzinput::ByteReader& in) {
    using Scaleform::GFx::Value;
    switch (in.Byte() % 4) {
    case 0: return Value();
    case 1: {
        double v;
        in.Bytes(&v, sizeof(v));
        return Value(v);
    }
    case 2: return Value(static_cast<double>(static_cast<int>(in.Byte()) - 8));
    default: return Value((in.Byte() & 1) != 0);
    }
}

}  // namespace fuzzpanel
