#pragma once
// The catalogue of a window that lists the cash shop's goods, least form: the
// owned appearances by appearance id with the server's 64-bit value.
#include <cstdint>
#include <map>
#include <span>

// One owned appearance of a loaded list.
struct CashShopAppearance {
    std::uint16_t appearanceId = 0;
    std::int64_t value = 0;
};

// The appearance parts a character's change put on: each the newly shown
// value, or 0 where it did not change.
struct FashionChange {
    std::uint16_t hairStyle = 0;
    std::uint16_t hairColour = 0;
    std::uint16_t eyeTexture = 0;
    std::uint16_t skinColour = 0;
    std::uint16_t face = 0;
    bool operator==(const FashionChange&) const = default;
};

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
    // The owned appearances become the list.
    void LoadAppearances(std::span<const CashShopAppearance> list) {
        m_Appearances.clear();
        for (const CashShopAppearance& entry : list) m_Appearances[entry.appearanceId] = entry.value;
    }

private:
    std::map<std::uint16_t, std::int64_t> m_Appearances;
};
