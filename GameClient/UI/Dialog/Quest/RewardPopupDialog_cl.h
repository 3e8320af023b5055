#pragma once
// The reward pop-up (in-game window 43), least form. It collects its
// content until the list is shown: lines of text, goods, helpers and the
// reward items (an item equal in id and kind only grows its count). Showing
// the list draws the content, one movie call per entry, then
// "SetRewardList"(layout); while the movie is not loaded the content waits,
// the pop-up asks the in-game panel for its movie and shows it once loaded.
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "UI/InGameWindow_cl.h"

class RewardPopupDialog_cl : public InGameWindow_cl<RewardPopupDialog_cl, 43> {
public:
    static constexpr const char* kClassName = "RewardPopupDialog_cl";
    static std::span<const UICallbackEntry> CallbackTable();

    // Drops the collected content ("ClearRewardText"()).
    void ClearRewardText();
    // A line: "AddRewardLine"(text, kind).
    void AddRewardLine(const std::wstring& text, int kind);
    // An item: "AddRewardItem"(item id, count, kind).
    void AddRewardItem(std::uint32_t itemId, int count, int kind);
    // Goods: "AddRewardGoods"(experience, gold, battle points, ether,
    // title 1, title 2).
    void AddRewardGoods(std::int64_t experience, std::int64_t gold, std::int64_t battlePoints, std::int64_t ether,
                        std::uint32_t firstTitle, std::uint32_t secondTitle);
    // A helper: "AddRewardHelper"(helper id).
    void AddRewardHelper(std::uint32_t helperId);
    // Draws the collected content, then "SetRewardList"(layout); the content
    // is then emptied. Without the movie the content waits for it.
    void SetRewardList(int layout);
    int GetShownLayout() const { return m_iShownLayout; }
    void ProcessToggleReservation() override;

    struct RewardItem {
        std::uint32_t itemId = 0;
        int count = 0;
        int kind = 0;
        bool operator==(const RewardItem&) const = default;
    };
    // The items collected since the list was last shown.
    const std::vector<RewardItem>& GetPendingItems() const { return m_PendingItems; }
    // The layout waiting for the movie (-1: none).
    int GetWaitingLayout() const { return m_iWaitingLayout; }

private:
    struct Line {
        std::wstring text;
        int kind = 0;
    };
    struct Goods {
        std::int64_t amounts[4] = {};
        std::uint32_t titles[2] = {};
    };
    void _Draw(int layout);

    int m_iShownLayout = 0;
    int m_iWaitingLayout = -1;
    std::vector<Line> m_PendingLines;
    std::vector<Goods> m_PendingGoods;
    std::vector<std::uint32_t> m_PendingHelpers;
    std::vector<RewardItem> m_PendingItems;
};
