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

}  // namespace OptionGraphicTab
