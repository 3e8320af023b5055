#pragma once
// The random-option window (in-game window 84). What the item handlers need
// of it so far: the page it shows (2 the rank-change page) and the redraw of
// the rank-change materials ("SetItemRankChangeMaterialInfo", skipped while
// the root value is unbound; counted).
#include <span>

#include "UI/InGameWindow_cl.h"

class RandomOptionChangeDlg_cl : public InGameWindow_cl<RandomOptionChangeDlg_cl, 84> {
public:
    static constexpr const char* kClassName = "RandomOptionChangeDlg_cl";
    static constexpr int kRankChangePage = 2;
    // The movie's load call binds its root clip under the catalogue row's name.
    static std::span<const UICallbackEntry> CallbackTable() {
        static constexpr UICallbackEntry kTable[] = {UILoadCallback("onLoadItemOptionChange")};
        return kTable;
    }

    int GetPage() const { return m_iPage; }
    void SetPage(int page) { m_iPage = page; }
    void SetItemRankChangeMaterialInfo();
    int GetMaterialRefreshCount() const { return m_iMaterialRefreshes; }

private:
    int m_iPage = 0;
    int m_iMaterialRefreshes = 0;

    // ---- The option-change mileage redrawn (item use)
public:
    // "RefreshMileage"(the local player's option-change mileage).
    void RefreshMileage();
    int GetMileageRefreshCount() const { return m_iMileageRefreshes; }

private:
    int m_iMileageRefreshes = 0;
};
