#include "UI/Dialog/Quest/RewardPopupDialog_cl.h"

#include "UI/InGamePanel_cl.h"
#include "UI/UIPanelLookup.h"
#include "UI/UIRegistry.h"

QM_REGISTER_INGAME_UI(RewardPopupDialog_cl);

std::span<const UICallbackEntry> RewardPopupDialog_cl::CallbackTable() {
    static constexpr UICallbackEntry kTable[] = {
        UILoadCallback("onLoadRewardPopup"),
    };
    return kTable;
}

void RewardPopupDialog_cl::ClearRewardText() {
    m_PendingLines.clear();
    m_PendingGoods.clear();
    m_PendingHelpers.clear();
    m_PendingItems.clear();
    m_iWaitingLayout = -1;
    InvokeRoot("ClearRewardText");
}

void RewardPopupDialog_cl::AddRewardLine(const std::wstring& text, int kind) { m_PendingLines.push_back({text, kind}); }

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
    m_PendingGoods.push_back({{experience, gold, battlePoints, ether}, {firstTitle, secondTitle}});
}

void RewardPopupDialog_cl::AddRewardHelper(std::uint32_t helperId) { m_PendingHelpers.push_back(helperId); }

void RewardPopupDialog_cl::SetRewardList(int layout) {
    m_iShownLayout = layout;
    if (IsLoaded()) return _Draw(layout);
    // The content waits for the movie, which the panel loads on the toggle.
    m_iWaitingLayout = layout;
    if (InGamePanel_cl* panel = GetInGamePanel()) panel->Toggle(kWindowIndex, nullptr);
}

void RewardPopupDialog_cl::ProcessToggleReservation() {
    QuillmarchDialogBase_cl::ProcessToggleReservation();
    if (m_iWaitingLayout >= 0 && IsLoaded()) _Draw(m_iWaitingLayout);
}

void RewardPopupDialog_cl::_Draw(int layout) {
    for (const Line& line : m_PendingLines) InvokeRoot("AddRewardLine", {line.text, line.kind});
    for (const Goods& goods : m_PendingGoods)
        InvokeRoot("AddRewardGoods", {goods.amounts[0], goods.amounts[1], goods.amounts[2], goods.amounts[3],
                                      goods.titles[0], goods.titles[1]});
    for (const RewardItem& item : m_PendingItems) InvokeRoot("AddRewardItem", {item.itemId, item.count, item.kind});
    for (std::uint32_t helper : m_PendingHelpers) InvokeRoot("AddRewardHelper", {helper});
    m_PendingLines.clear();
    m_PendingGoods.clear();
    m_PendingHelpers.clear();
    m_PendingItems.clear();
    m_iWaitingLayout = -1;
    InvokeRoot("SetRewardList", {layout});
}
