#pragma once
// What the two option windows (in-game and out-game) put into their graphic
// tab's movie: the drop-down entry arrays, the resolution texts of a screen
// mode, the sliders' enabled value and the step texts.
#include <string>
#include <vector>

namespace Scaleform::GFx {
class Value;
}
class VScaleformMovieInstance;
class CGraphicOption;

namespace OptionGraphicTab {

constexpr int kGammaSlider = 2;
constexpr std::size_t kStepTextCount = 4;

// An array created through `movie` holding the non-empty texts at
// consecutive indexes; false (and `out` untouched) without a movie.
bool MakeEntryArray(VScaleformMovieInstance* movie, const std::vector<std::wstring>& texts,
                    Scaleform::GFx::Value& out);
// "width X height" of every entry of the resolution list of `screenMode`
// (the option manager's GetResolutionList).
std::vector<std::wstring> GetResolutionTexts(int screenMode);
// 0 for the gamma slider while the live screen mode is 0 (a window), else 1.
int GetSliderEnabled(int slider);
// The first four texts of the option manager's extra choice list 1.
std::vector<std::wstring> GetStepTexts();

// A new screen mode of an edited graphic group: the mode is stored and the
// resolution entry re-chosen for it (mode 1: the desktop size's entry, width
// and height kept, -1 when the list has none and nothing changes; mode 2
// the adapter mode of the size, other modes the supported-window entry,
// either at least 0). Answers the entry to select, or -1.
int ChangeScreenMode(CGraphicOption& copy, int mode);
// Entry `index` of the copy's resolution list into the copy (index, width,
// height); false (nothing changed) outside the list.
bool SelectResolution(CGraphicOption& copy, int index);
// The graphic reset: the preset of the detected level and, at level 0,
// 1024 x 768 with the supported-window entry nearest to it (never -1).
// Answers the level.
int ResetToDetectedLevel(CGraphicOption& copy);

}  // namespace OptionGraphicTab
