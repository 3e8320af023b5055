#pragma once
// The reward popup (in-game window 43): what the player has just received
// (experience, gold, BP and ether, titles, items and helper companions)
// under a title naming the kind of reward, with a confirm button. Server
// answers fill a pending reward through the add operations and then ask the
// popup to show it: the popup opens itself (waiting for its movie when it
// is still loading), lists the pending reward and empties it again. Items of
// one id and extra merge into one line.
#include <cstdint>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "UI/Framework/InGameWindow_cl.h"
#include "UI/Framework/VUserInterfaceHandler.h"

class InGamePanel_cl;

// One pending entry: kind 1 an item (a tb_Item id), any other kind a helper
// companion (a tb_Helper id); an extra above 0 shows " +" and the number
// after the item's name.
struct RewardPopupEntry {
    std::int32_t kind = 1;
    std::int32_t id = 0;
    std::int32_t count = 0;
    std::int32_t extra = 0;
    bool operator==(const RewardPopupEntry&) const = default;
};

class RewardPopupDialog_cl : public InGameWindow_cl<RewardPopupDialog_cl, 43>, public IUIPopupKeyTarget {
public:
    static constexpr const char* kClassName = "RewardPopupDialog_cl";
    static constexpr const char* kUIName = "RewardPopupDialog";
    static constexpr const char* kPadPanel = "RewardPopup";
    static constexpr int kKeyConfirm = 159;
    static constexpr std::int32_t kItemEntry = 1;
    static constexpr int kPackageBoxWindow = 44;
    static std::span<const UICallbackEntry> CallbackTable();

    void Create() override;
    void OnUnload() override;
    // The base step, then the reward waiting under m_nRewardKind is listed.
    void ProcessToggleReservation() override;
    // Both query slots confirm an open popup; true when it was open.
    bool OnEscKey() override { return ConfirmIfOpen(); }
    bool OnEnterKey() override { return ConfirmIfOpen(); }
    void Open(void* openData) override;
    void Close() override;

    // ---- The pending reward (the packet handlers' operations)
    void ClearRewardText();
    // The source label "[" + name + "]" (not listed) and its value; nothing
    // for a null name.
    void AddRewardLine(const wchar_t* name, std::int32_t value);
    void AddRewardLine(const std::wstring& name, std::int32_t value) { AddRewardLine(name.c_str(), value); }
    // Adds the amounts; a title pair with either id set is kept.
    void AddRewardGoods(std::int64_t exp, std::int64_t gold, std::int64_t bp, std::int64_t ether, std::int32_t titleA,
                        std::int32_t titleB);
    // An item (id and count above 0); one of the same id and extra grows.
    void AddRewardItem(std::int32_t id, std::int32_t count, std::int32_t extra);
    // A bonus item: count 1, extra 2, never merged.
    void AddBonusRewardItem(std::int32_t id);
    bool HasPendingReward() const;
    // Shows the pending reward under the kind's title (text 3100 + kind for
    // 0 to 5), opening the popup; nothing when nothing is pending.
    void SetRewardList(std::int32_t kind);

    // ---- Confirm
    // Closes the popup; the box window reopens on the next usable box of
    // the box item it was opened from.
    void ConfirmAndClose();
    bool ConfirmIfOpen();
    // The window keys: 159 confirms; every key is taken while open.
    bool HandleKey(int keyCode);
    bool OnPopupKey(int popupKeyCode) override { return HandleKey(popupKeyCode); }
    // The box window stores the box it sends for opening.
    void SetReopenBoxItemID(std::int32_t itemId) { m_nReopenBoxItemID = itemId; }
    std::int32_t GetReopenBoxItemID() const { return m_nReopenBoxItemID; }

    const std::wstring& GetSourceLabel() const { return m_strSourceLabel; }
    std::int32_t GetSourceValue() const { return m_nSourceValue; }
    std::int32_t GetRewardKind() const { return m_nRewardKind; }
    const std::vector<RewardPopupEntry>& GetPendingItems() const { return m_vecItem; }
    const std::vector<std::pair<std::int32_t, std::int32_t>>& GetPendingTitles() const { return m_vecTitle; }

    // Movie events.
    ScaleformListenerResult_t* OnClickConfirmbtn(VOnExternalInterfaceCall* call);
    ScaleformListenerResult_t* OnRewardPopupMousePoint(VOnExternalInterfaceCall* call);
    ScaleformListenerResult_t* OnOverRewardDialogItem(VOnExternalInterfaceCall* call);
    ScaleformListenerResult_t* OnOutRewardDialogItem(VOnExternalInterfaceCall* call);

private:
    void _AddGoodsLine(std::uint32_t textId, std::int64_t amount, const char* icon);
    void _AddTitleLine(std::int32_t a, std::int32_t b);
    void _AddItemLine(const RewardPopupEntry& entry);
    InGamePanel_cl* _Owner();

    InGamePanel_cl* m_pOwnerPanel = nullptr;
    std::wstring m_strSourceLabel;
    std::int32_t m_nSourceValue = 0;
    std::int32_t m_nRewardKind = -1;
    std::int64_t m_nExp = 0;
    std::int64_t m_nGold = 0;
    std::int64_t m_nBP = 0;
    std::int64_t m_nEther = 0;
    std::int32_t m_nReopenBoxItemID = 0;
    std::vector<RewardPopupEntry> m_vecItem;
    std::vector<std::pair<std::int32_t, std::int32_t>> m_vecTitle;
};
