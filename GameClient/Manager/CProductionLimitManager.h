#pragma once
// Production limits by key: the server's values of the key, passed through
// to the production window.
#include <cstdint>
#include <map>

class CProductionLimitManager {
public:
    struct Limit {
        std::uint32_t value = 0;
        std::uint16_t count = 0;
        std::int64_t value64 = 0;
        bool operator==(const Limit&) const = default;
    };
    static CProductionLimitManager& GetInstance() {
        static CProductionLimitManager instance;
        return instance;
    }
    void ClearManagerMap() { Clear(); }
    void Release() { Clear(); }
    void Clear() { m_Limits.clear(); }
    // Adds the key's limit or overwrites it.
    void SetLimit(std::uint32_t key, std::uint32_t value, std::uint16_t count, std::int64_t value64) {
        m_Limits[key] = Limit{value, count, value64};
    }
    const Limit* FindLimit(std::uint32_t key) const {
        const auto found = m_Limits.find(key);
        return found == m_Limits.end() ? nullptr : &found->second;
    }
    std::size_t GetCount() const { return m_Limits.size(); }

private:
    std::map<std::uint32_t, Limit> m_Limits;
};
