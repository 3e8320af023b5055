#pragma once
// Which window owns an item position: one row per store type (eINVEN_TYPE,
// UI/InGame/InGamePanel_cl.h). The item handlers and InGamePanel_cl::SearchDialog
// both read this table; a type without a row (7 to 9, 10, 12, 19 and the
// item sources of other windows, 100, 102, 105) belongs to no window.
#include <cstdint>

namespace ItemStoreRouting {

enum class Store : std::uint8_t { None, Equipment, Inventory, Bank, Cube, League };

struct Row {
    int type;
    Store store;
    int dialog;      // in-game window index
    int baseRows;    // opened rows before any expansion (0: the window keeps none)
};

inline constexpr Row kRows[] = {
    {0, Store::Equipment, 1, 0},  {1, Store::Equipment, 1, 0},  {3, Store::Equipment, 1, 0},
    {2, Store::Inventory, 0, 3},  {4, Store::Inventory, 0, 4},  {13, Store::Inventory, 0, 32},
    {5, Store::Bank, 2, 2},       {6, Store::Bank, 2, 4},       {14, Store::Bank, 2, 32},
    {16, Store::Bank, 2, 2},      {17, Store::Bank, 2, 4},      {18, Store::Bank, 2, 32},
    {11, Store::Cube, 52, 4},     {15, Store::League, 76, 0},
};

inline constexpr const Row* Find(int type) {
    for (const Row& row : kRows)
        if (row.type == type) return &row;
    return nullptr;
}
inline constexpr Store StoreOf(int type) {
    const Row* row = Find(type);
    return row ? row->store : Store::None;
}
// The in-game window index of the type's owner, or -1.
inline constexpr int DialogOf(int type) {
    const Row* row = Find(type);
    return row ? row->dialog : -1;
}
inline constexpr int BaseRowsOf(int type) {
    const Row* row = Find(type);
    return row ? row->baseRows : 0;
}
inline constexpr bool IsEquipType(int type) { return StoreOf(type) == Store::Equipment; }
inline constexpr bool IsInventoryType(int type) { return StoreOf(type) == Store::Inventory; }
inline constexpr bool IsBankType(int type) { return StoreOf(type) == Store::Bank; }

// A bag shows its slots in pages of this many.
inline constexpr int kSlotsPerPage = 48;

}  // namespace ItemStoreRouting
