// The head-up display's gain figures: what a quest, an item or a collection
// pays out, shown over the character, and the dropped-item figure.
#include "UI/HeadUpDisplay_cl.h"

#include "UI/UIConfig.h"

void HeadUpDisplay_cl::ShowRewardGain(const CMover* mover, int kind, std::uint32_t value) {
    if (!mover || kind < 0 || kind > 6) return;
    m_RewardGains.emplace_back(kind, value);
    InvokeMovieValue("CrossHair", "ShowRewardGain", {kind, value});
}

void HeadUpDisplay_cl::SetDropItemInfo(const std::wstring& icon, const std::wstring& text, float screenX,
                                       float screenY, int value, int grade, bool flag) {
    // The movie lays out in a 1920 x 1080 frame whatever the screen's size.
    const float width = static_cast<float>(UIConfig::GetScreenWidth());
    const float height = static_cast<float>(UIConfig::GetScreenHeight());
    const double x = width > 0.0f ? screenX * 1920.0 / width : screenX;
    const double y = height > 0.0f ? screenY * 1080.0 / height : screenY;
    InvokeMovieValue("CrossHair", "SetDropItemInfo", {icon, text, x, y, value, grade, flag});
}
