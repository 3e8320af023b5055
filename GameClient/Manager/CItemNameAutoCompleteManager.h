#pragma once
// Item-name completion for the market's search box: an index from every
// character that occurs in an item name to the items whose names hold it,
// built once at start-up, and the search that answers a typed text with the
// items whose names contain all of it, in ascending item id.
#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

class CItemNameAutoCompleteManager {
public:
    using Matches = std::map<std::int32_t, std::wstring>;

    static CItemNameAutoCompleteManager& GetInstance();
    virtual ~CItemNameAutoCompleteManager() { Release(); }

    // A search text is looked at within this many units (the search box's
    // buffer holds one more, its terminator).
    static constexpr std::size_t kSearchUnits = 63;

    // Fills the index from the item table: items the market cannot trade
    // (market kind 2) and items without a script row are left out.
    void Build();
    void Release() {
        m_Index.clear();
        m_Names.clear();
    }
    // Empties result, then fills it with the items whose names contain the
    // text (its first kSearchUnits units), compared exactly.
    void Search(std::wstring_view text, Matches& result) const;

    // Whether a character is a key of the index: the digits 1 to 9, the
    // blank and the brackets are not ("0" is).
    static bool IsIndexed(wchar_t c);
    std::size_t GetKeyCount() const { return m_Index.size(); }

private:
    // An item under one character: its id and its name's place in m_Names.
    struct Candidate {
        std::int32_t id;
        std::uint32_t name;
    };
    // Each indexed character's items in ascending id, one entry per item.
    std::map<wchar_t, std::vector<Candidate>> m_Index;
    std::vector<std::wstring> m_Names;
};
