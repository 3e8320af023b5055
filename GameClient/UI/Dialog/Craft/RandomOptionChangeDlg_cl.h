#pragma once
// The random-option window (in-game window 84): the page it shows (2 the
// rank-change page), the redraw of the rank-change materials
// ("SetItemRankChangeMaterialInfo", counted), the option-change, rank-change
// and title-change results, the byte the rank change hands it and the
// mileage gauge. Each drawing step is one call on the root value (skipped
// while it is unbound).
#include <cstdint>
#include <span>
#include <utility>
#include <vector>

#include "Network/Records/ItemRecords.h"
#include "UI/InGameWindow_cl.h"
#include "UI/ItemHandOff.h"

struct STItemRefineResult;

class RandomOptionChangeDlg_cl : public InGameWindow_cl<RandomOptionChangeDlg_cl, 84> {
public:
    static constexpr const char* kClassName = "RandomOptionChangeDlg_cl";
    // An inventory item handed over (target -1: the window picks the slot),
    // recorded in the script journal until the window takes items itself.
    bool OnMoveItemIcon(VUserInterfaceItem* dragged, int targetSlot) override {
        return ItemHandOff::Record(kClassName, "OnMoveItemIcon", dragged, targetSlot);
    }
    static constexpr int kRankChangePage = 2;
    static std::span<const UICallbackEntry> CallbackTable();

    int GetPage() const { return m_iPage; }
    void SetPage(int page) { m_iPage = page; }
    void SetItemRankChangeMaterialInfo();
    int GetMaterialRefreshCount() const { return m_iMaterialRefreshes; }

    // The option change: the inventory slot of the record's serial takes the
    // five options; with flag 0 the result is shown ("ResultItemOptionChange").
    void OnRenovateResult(const STItemInfo& item, std::uint8_t flag);
    // The rank change: the inventory slot at the record's place takes the
    // item and its five options ("ResultItemRankChange").
    void SetRefineValue(std::uint8_t value) { m_byRefineValue = value; }
    std::uint8_t GetRefineValue() const { return m_byRefineValue; }
    void OnRefineResult(const STItemRefineResult& result);
    // The title change ("OnTitleChangeResult"(success, serial)).
    void OnTitleChangeResult(std::uint8_t success, std::int64_t serial);
    const std::vector<std::pair<std::uint8_t, std::int64_t>>& GetTitleChangeResults() const { return m_TitleResults; }
    // The mileage gauge shows the local player's option-change mileage
    // ("RefreshMileage"(mileage)).
    void RefreshMileage();
    int GetShownMileage() const { return m_iShownMileage; }
    int GetResultCount() const { return m_iResults; }

private:
    int m_iPage = 0;
    int m_iMaterialRefreshes = 0;
    int m_iResults = 0;
    int m_iShownMileage = 0;
    std::uint8_t m_byRefineValue = 0;
    std::vector<std::pair<std::uint8_t, std::int64_t>> m_TitleResults;

    // ---- The option-change mileage redrawn (item use)
public:
    int GetMileageRefreshCount() const { return m_iMileageRefreshes; }

private:
    int m_iMileageRefreshes = 0;
};
