#pragma once
// Own repackaged costumes: the repackaging information of items that can be
// resealed, by item serial. An entry's records are four 32-bit words each, of
// which the third is a key and the fourth its value; the first two are kept
// as received.
#include <array>
#include <cstddef>
#include <cstdint>
#include <map>
#include <vector>

struct STTradeItemInfo;

class CMyRePackageCostumeItemManager {
public:
    using Content = std::array<std::uint32_t, 4>;
    struct Entry {
        std::int64_t serial = -1;
        std::vector<Content> contents;

        bool operator==(const Entry&) const = default;
    };
    static constexpr std::int64_t kEmptySerial = -1;
    // A package record as the manager keeps it (its serial and contents).
    static Entry EntryOf(const STTradeItemInfo& package);

    static CMyRePackageCostumeItemManager& GetInstance() {
        static CMyRePackageCostumeItemManager instance;
        return instance;
    }
    void Clear() { m_Packages.clear(); }
    void Release() { Clear(); }
    // Finds or makes the serial's entry and replaces its records with the
    // package's; nothing (false) for null or the empty serial.
    bool AddItem(const STTradeItemInfo* package);
    // The entry of a serial, or null (also for the empty serial).
    const Entry* FindItem(std::int64_t serial) const;
    // The value of the first record whose key matches, else 0.
    std::uint32_t GetPackageValue(std::int64_t serial, std::uint32_t key) const;
    std::size_t GetCount() const { return m_Packages.size(); }

private:
    std::map<std::int64_t, Entry> m_Packages;
};
