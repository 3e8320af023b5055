// The tutorial's end button on the game container.
#include "UI/InGame/InGamePanel_cl.h"
#include "UI/Framework/UIText.h"

namespace {
constexpr std::uint32_t kTutorialEndButtonText = 25000;
}  // namespace

void InGamePanel_cl::ShowTutorialEndButton(bool show) {
    InvokeRoot("ShowTutorialEndButton", {show, GetUITextW(kTutorialEndButtonText)});
}
