#pragma once
// The own character's title list: every tb_Title_Info title its class may
// wear, with its name, stat lines and their texts, its state and favourite
// mark, in display order; and the four equipped title ids. The title
// messages fill it; the title and status windows read it.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

struct TB_TITLE_INFO;

class CTitleManager {
public:
    static CTitleManager& GetInstance() {
        static CTitleManager instance;
        return instance;
    }

    static constexpr int kStateNotOwned = 0;
    static constexpr int kStateOpen = 1;
    static constexpr int kStateAcquired = 2;
    static constexpr int kStatLines = 5;
    static constexpr int kEquipSlots = 4;

    struct StatLine {
        std::uint32_t type = 0;
        std::uint16_t optionId = 0;
        float value = 0.0f;
    };
    struct TitleEntry {
        const TB_TITLE_INFO* row = nullptr;
        StatLine stats[kStatLines];
        std::wstring name;
        std::vector<std::wstring> optionTexts;
        int state = kStateNotOwned;
        std::uint8_t category = 0;
        std::uint16_t orderValue = 0;
        std::uint8_t favorite = 0;
    };

    // The list for the own character's class: every title new, then the
    // acquired ones (with their favourite byte) and the open ones; sorted.
    // Nothing without an own character.
    void BuildTitleList(const std::vector<std::pair<std::uint32_t, std::uint8_t>>& acquired,
                        const std::vector<std::uint32_t>& open);
    TitleEntry* FindTitle(std::uint32_t id);
    const TitleEntry* FindTitle(std::uint32_t id) const;
    void SetTitleState(std::uint32_t id, int state);
    void SetTitleFavorite(std::uint32_t id, std::uint8_t favorite);
    int CountFavorites(std::uint8_t category) const;
    // The record's four values: slots 1 to 4 take the third, fourth, first
    // and second.
    void SetEquipped(std::uint32_t first, std::uint32_t second, std::uint32_t third, std::uint32_t fourth);
    // Empties every slot wearing it and makes it not owned.
    void RemoveTitle(std::uint32_t id);
    void Clear();
    // Stable: acquired titles first, each group by order value.
    void SortTitles();

    // The text of one stat line (type 0, value not 0): false when the line
    // has no text (its option row's kind is 4).
    static bool MakeOptionText(const StatLine& line, std::wstring& text);

    std::uint32_t GetEquipped(int slot) const { return slot >= 1 && slot <= kEquipSlots ? m_Equipped[slot - 1] : 0; }
    const std::vector<TitleEntry*>& GetOrder() const { return m_Order; }
    int GetTitleCount() const { return static_cast<int>(m_Titles.size()); }

private:
    std::map<std::uint32_t, std::unique_ptr<TitleEntry>> m_Titles;
    std::vector<TitleEntry*> m_Order;
    std::uint32_t m_Equipped[kEquipSlots] = {};
};
