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

    // ===== emblem counts block =====
public:
    // Per category: the sizes of its two achievement lists (-1 while a list
    // is missing) and its total (0 while missing).
    void SetCategoryLists(int category, int firstCount, int secondCount, int total) {
        if (category < 0 || category >= kCategoryCount) return;
        m_Emblems[static_cast<std::size_t>(category)] = {firstCount, secondCount, total};
    }
    int GetCategoryFirstCount(int category) const { return _Emblem(category).first; }
    int GetCategorySecondCount(int category) const { return _Emblem(category).second; }
    int GetCategoryTotal(int category) const { return _Emblem(category).total; }
    // The emblem tier 4..0 whose tb_Achievement_Emblem threshold (row 4000 +
    // category, in ten-thousandths) the category's ratio reaches; -1 without
    // the row, with nothing done, with a total of 0 or when none is reached.
    int GetEmblemTier(int category) const;
    void ResetEmblemCounts() { m_Emblems = {}; }

private:
    struct EmblemCounts {
        int first = -1;
        int second = -1;
        int total = 0;
    };
    const EmblemCounts& _Emblem(int category) const {
        static const EmblemCounts kNone;
        return category >= 0 && category < kCategoryCount ? m_Emblems[static_cast<std::size_t>(category)] : kNone;
    }
    std::array<EmblemCounts, kCategoryCount> m_Emblems{};
    // ===== end of emblem counts block =====
};
