#pragma once
// The NPC shop window (in-game window 5). What the item handlers need of it
// so far: its currency display is refreshed for a currency kind
// ("RefreshMoney"(kind), skipped while the root value is unbound); the
// window keeps the kinds asked for.
#include <span>
#include <vector>

#include "UI/InGameWindow_cl.h"

class ShopDialog_cl : public InGameWindow_cl<ShopDialog_cl, 5> {
public:
    static constexpr const char* kClassName = "ShopDialog_cl";
    // The movie's load call binds its root clip under the catalogue row's name.
    static std::span<const UICallbackEntry> CallbackTable() {
        static constexpr UICallbackEntry kTable[] = {UILoadCallback("onLoadShop")};
        return kTable;
    }

    void RefreshMoney(int kind);
    const std::vector<int>& GetRefreshedMoneyKinds() const { return m_RefreshedKinds; }

private:
    std::vector<int> m_RefreshedKinds;
};
