#pragma once
// The result display of the head-up display (in-game UI 119): one item's
// result ("ShowResult"(kind, item id, a, b)) or a list of them
// ("ShowResultList"(kind, count)), each one call on the root value (skipped
// while it is unbound) and kept.
#include <cstdint>
#include <span>
#include <vector>

#include "UI/InGameWindow_cl.h"

class UpgradeResultUI_cl : public InGameWindow_cl<UpgradeResultUI_cl, 119, QuillmarchUIBase_cl> {
public:
    static constexpr const char* kClassName = "UpgradeResultUI_cl";
    static std::span<const UICallbackEntry> CallbackTable();

    struct Shown {
        int kind = 0;
        std::vector<std::uint32_t> items;
        bool operator==(const Shown&) const = default;
    };
    void ShowResult(int kind, std::uint32_t itemId, int first, int second);
    void ShowResultList(int kind, const std::vector<std::uint32_t>& itemIds);
    const std::vector<Shown>& GetShown() const { return m_Shown; }

private:
    std::vector<Shown> m_Shown;
};
