#pragma once
// Achievements. What the quick menu reads so far: the pending counts of the
// seven categories (the category array exists once the achievement list
// arrived).
#include <array>
#include <optional>

class CAchievementManager {
public:
    static constexpr int kCategoryCount = 7;

    static CAchievementManager& GetInstance() {
        static CAchievementManager instance;
        return instance;
    }
    void Init() {}
    // Drops what an earlier visit to the game left.
    void Reset() { m_CategoryCounts.reset(); }

    // The sum of the seven categories' pending counts; 0 without the array.
    int SumCategoryCounts() const {
        if (!m_CategoryCounts) return 0;
        int sum = 0;
        for (int n : *m_CategoryCounts) sum += n;
        return sum;
    }
    // Category 0..6; the array is made by the first count stored.
    void SetCategoryCount(int category, int count) {
        if (category < 0 || category >= kCategoryCount) return;
        if (!m_CategoryCounts) m_CategoryCounts.emplace();
        (*m_CategoryCounts)[static_cast<std::size_t>(category)] = count;
    }

    // The achievements that follow the character's level are looked at
    // again (their lists come with the achievement messages; so far the
    // manager counts the refreshes asked for).
    void RefreshLevelAchievements() { ++m_iLevelRefreshes; }
    int GetLevelRefreshCount() const { return m_iLevelRefreshes; }

private:
    std::optional<std::array<int, kCategoryCount>> m_CategoryCounts;
    int m_iLevelRefreshes = 0;
};
