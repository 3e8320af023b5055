#include "UI/Dialog/Quest/RewardPopupDialog_cl.h"

#include "UI/UIRegistry.h"

QM_REGISTER_INGAME_UI(RewardPopupDialog_cl);

std::span<const UICallbackEntry> RewardPopupDialog_cl::CallbackTable() {
    static constexpr UICallbackEntry kTable[] = {
        UILoadCallback("onLoadRewardPopup"),
    };
    return kTable;
}

void RewardPopupDialog_cl::ClearRewardText() {
    m_PendingItems.clear();
    InvokeRoot("ClearRewardText");
}

void RewardPopupDialog_cl::AddRewardLine(const std::wstring& text, int kind) {
    InvokeRoot("AddRewardLine", {text, kind});
}

void RewardPopupDialog_cl::AddRewardItem(std::uint32_t itemId, int count, int kind) {
    for (RewardItem& item : m_PendingItems)
        if (item.itemId == itemId && item.kind == kind) {
            item.count += count;
            return;
        }
    m_PendingItems.push_back({itemId, count, kind});
}

void RewardPopupDialog_cl::AddRewardGoods(std::int64_t experience, std::int64_t gold, std::int64_t battlePoints,
                                          std::int64_t ether, std::uint32_t firstTitle, std::uint32_t secondTitle) {
    InvokeRoot("AddRewardGoods", {experience, gold, battlePoints, ether, firstTitle, secondTitle});
}

void RewardPopupDialog_cl::AddRewardHelper(std::uint32_t helperId) { InvokeRoot("AddRewardHelper", {helperId}); }

void RewardPopupDialog_cl::SetRewardList(int layout) {
    for (const RewardItem& item : m_PendingItems) InvokeRoot("AddRewardItem", {item.itemId, item.count, item.kind});
    m_PendingItems.clear();
    m_iShownLayout = layout;
    InvokeRoot("SetRewardList", {layout});
}
