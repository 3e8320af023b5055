#pragma once
// Lookups of panels and in-game windows by class name, the current-panel
// queries and the movie values most code needs. Lookups answer null when the
// object is missing or of another class.
#include "Engine/VRefCounter.h"
#include "UI/Framework/QuillmarchPanelBase_cl.h"

class InGamePanel_cl;
class CharacterCreatePanel_cl;
class VScaleformValue;
namespace Scaleform::GFx {
class Value;
}

// The registered panel of that name, or null.
QuillmarchPanelBase_cl* UIFindPanel(const char* name);

template <class T>
T* FindUIPanel() {
    return dynamic_cast<T*>(UIFindPanel(T::kClassName));
}

InGamePanel_cl* GetInGamePanel();
CharacterCreatePanel_cl* FindCharacterCreatePanel();

// A child of the in-game panel by class.
template <class T>
T* FindInGameDialog() {
    QuillmarchPanelBase_cl* panel = UIFindPanel("InGamePanel_cl");
    return panel ? dynamic_cast<T*>(panel->FindChild(T::kClassName)) : nullptr;
}
template <class T>
T* GetInGameUI() {
    return FindInGameDialog<T>();
}

bool IsInGamePanelCurrent();
bool IsLoadingPanelCurrent();
bool IsLoginPanelCurrent();
bool IsCharacterSelectPanelCurrent();
bool IsCharacterCreatePanelCurrent();

// The current panel's root value; the in-game panel's values "InGamePanel"
// and "IconManager". Null when missing or not bound.
VSmartPtr<VScaleformValue> GetCurrentPanelRootValue();
VSmartPtr<VScaleformValue> GetInGamePanelValue();
VSmartPtr<VScaleformValue> GetIconManagerValue();

// An empty array made in the movie of the in-game panel (inGame) or of the
// current panel; `out` is left as it is when that panel has no movie.
void CreatePanelMovieArray(Scaleform::GFx::Value& out, bool inGame);
// An empty object made the same way.
void CreatePanelMovieObject(Scaleform::GFx::Value& out, bool inGame);
