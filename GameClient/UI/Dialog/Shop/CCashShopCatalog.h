#pragma once
// The catalogue of a window that lists the cash shop's goods, least form: the
// owned appearances by appearance id with the server's 64-bit value.
#include <cstdint>
#include <map>

class CCashShopCatalog {
public:
    // Adds the owned appearance or refreshes its value.
    void UpdateAppearance(std::uint16_t appearanceId, std::int64_t value) { m_Appearances[appearanceId] = value; }
    bool HasAppearance(std::uint16_t appearanceId) const { return m_Appearances.count(appearanceId) != 0; }
    std::int64_t GetAppearanceValue(std::uint16_t appearanceId) const {
        const auto found = m_Appearances.find(appearanceId);
        return found == m_Appearances.end() ? 0 : found->second;
    }
    std::size_t GetAppearanceCount() const { return m_Appearances.size(); }

private:
    std::map<std::uint16_t, std::int64_t> m_Appearances;
};
