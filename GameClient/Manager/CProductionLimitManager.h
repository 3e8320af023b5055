#pragma once
// Production limits by recipe: the limit record the server keeps for each
// limited recipe (how often it was made in the current period), and the
// two limit texts the production window shows for a recipe.
#include <cstddef>
#include <cstdint>
#include <map>
#include <string>

// One limit record, the fields of the wire record in order.
struct ProductionLimit {
    std::uint32_t recipeId = 0;
    std::uint32_t count = 0;
    std::uint16_t value16 = 0;
    std::uint64_t value64 = 0;

    bool operator==(const ProductionLimit&) const = default;
};

class CProductionLimitManager {
public:
    static constexpr std::uint32_t kLimitKindOneText = 21106;
    static constexpr std::uint32_t kLimitKindOtherText = 21107;
    static constexpr std::uint32_t kLimitPeriodFirstText = 21108;

    static CProductionLimitManager& GetInstance() {
        static CProductionLimitManager instance;
        return instance;
    }
    virtual ~CProductionLimitManager() = default;
    void Release() { Clear(); }
    void Clear() { m_Limits.clear(); }
    // Stores a copy under the record's recipe, replacing the stored values.
    void SetLimit(const ProductionLimit& record) { m_Limits[record.recipeId] = record; }
    const ProductionLimit* FindLimit(std::uint32_t recipeId) const {
        const auto found = m_Limits.find(recipeId);
        return found == m_Limits.end() ? nullptr : &found->second;
    }
    std::size_t GetCount() const { return m_Limits.size(); }
    // Both emptied first. For a tb_Make row whose limit kind is not 0: the
    // kind's text (21106 for kind 1, else 21107) and, when its period byte is
    // not 0, the period's text (21108 plus the byte); a missing text stays
    // empty.
    static void GetLimitTexts(std::uint32_t recipeId, std::wstring& text1, std::wstring& text2);

private:
    std::map<std::uint32_t, ProductionLimit> m_Limits;
};
