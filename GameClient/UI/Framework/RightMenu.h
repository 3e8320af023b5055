#pragma once
// The right-click menus of the guild and friend windows: one function lays a
// menu out on the in-game panel's "IconManager" value, "RightMenuType"(menu
// type) and then "RightMenuOpen" with 3N arguments for N entries: the N
// labels, the N entry ids as numbers, the N enabled flags. The chosen entry
// comes back through the panel with the entry id and the menu type.
#include <span>
#include <string>

struct RightMenuEntry {
    std::wstring label;
    int id = 0;
    bool enabled = false;
};

// Menu types by window.
inline constexpr int kRightMenuLeagueMembers = 4;

// False (nothing called) while "IconManager" is not bound.
bool OpenRightMenu(int menuType, std::span<const RightMenuEntry> entries);
