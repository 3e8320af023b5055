#include "UI/Dialog/Quest/RewardPopupDialog_cl.h"

#include "UI/UIRegistry.h"

QM_REGISTER_INGAME_UI(RewardPopupDialog_cl);

std::span<const UICallbackEntry> RewardPopupDialog_cl::CallbackTable() {
    static constexpr UICallbackEntry kTable[] = {
        UILoadCallback("onLoadRewardPopup"),
    };
    return kTable;
}

void RewardPopupDialog_cl::ClearRewardText() { InvokeRoot("ClearRewardText"); }

void RewardPopupDialog_cl::AddRewardLine(const std::wstring& text, int kind) {
    InvokeRoot("AddRewardLine", {text, kind});
}

void RewardPopupDialog_cl::AddRewardItem(std::uint32_t itemId, int count, int kind) {
    InvokeRoot("AddRewardItem", {itemId, count, kind});
}

void RewardPopupDialog_cl::SetRewardList(int layout) {
    m_iShownLayout = layout;
    InvokeRoot("SetRewardList", {layout});
}
