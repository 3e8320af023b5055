#pragma once
// Own repackaged costumes: the resealed packages the server lists, by item
// serial, each with its content records (four 32-bit values each).
#include <array>
#include <cstddef>
#include <cstdint>
#include <map>
#include <vector>

struct STTradeItemInfo;

class CMyRePackageCostumeItemManager {
public:
    using Content = std::array<std::uint32_t, 4>;

    static CMyRePackageCostumeItemManager& GetInstance() {
        static CMyRePackageCostumeItemManager instance;
        return instance;
    }
    void Clear() { m_Packages.clear(); }
    void ClearOwnItemMap() { Clear(); }
    void Release() { Clear(); }
    // Adds or replaces the package of the entry's serial; a serial of 0 is
    // ignored (false).
    bool AddItem(const STTradeItemInfo& package);
    // The contents of a package, or null.
    const std::vector<Content>* FindItem(std::int64_t serial) const;
    std::size_t GetCount() const { return m_Packages.size(); }

private:
    std::map<std::int64_t, std::vector<Content>> m_Packages;
};
