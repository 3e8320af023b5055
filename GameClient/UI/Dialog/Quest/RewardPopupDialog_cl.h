#pragma once
// The reward pop-up (in-game window 43), least form: its reward text
// cleared, lines of text, goods, a helper, the reward items (collected and
// drawn with the list), and the list shown in a layout. Each drawing is one
// call on the window's movie (skipped while the movie is not bound); the
// window keeps the layout it was last shown with.
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "UI/InGameWindow_cl.h"

class RewardPopupDialog_cl : public InGameWindow_cl<RewardPopupDialog_cl, 43> {
public:
    static constexpr const char* kClassName = "RewardPopupDialog_cl";
    static std::span<const UICallbackEntry> CallbackTable();

    // "ClearRewardText"().
    void ClearRewardText();
    // "AddRewardLine"(text, kind).
    void AddRewardLine(const std::wstring& text, int kind);
    // An item of the list (item id, count, kind); an entry equal in id and
    // kind only grows its count. The items are drawn when the list is shown.
    void AddRewardItem(std::uint32_t itemId, int count, int kind);
    // "AddRewardGoods"(experience, gold, battle points, ether, title 1,
    // title 2).
    void AddRewardGoods(std::int64_t experience, std::int64_t gold, std::int64_t battlePoints, std::int64_t ether,
                        std::uint32_t firstTitle, std::uint32_t secondTitle);
    // "AddRewardHelper"(helper id).
    void AddRewardHelper(std::uint32_t helperId);
    // "AddRewardItem"(item id, count, kind) for each collected item, then
    // "SetRewardList"(layout); the collected items are then emptied.
    void SetRewardList(int layout);
    int GetShownLayout() const { return m_iShownLayout; }

    struct RewardItem {
        std::uint32_t itemId = 0;
        int count = 0;
        int kind = 0;
        bool operator==(const RewardItem&) const = default;
    };
    // The items collected since the list was last shown.
    const std::vector<RewardItem>& GetPendingItems() const { return m_PendingItems; }

private:
    int m_iShownLayout = 0;
    std::vector<RewardItem> m_PendingItems;
};
