#pragma once
// The movie-slot numbering of the equipment slot lists, shared by the own
// equipment window and the other player's information window: list 0 (the
// 20 equipment positions) draws positions 0..9 through one table and 10..19
// as they are, the costume list (2) in slots 20..33 and the appearance
// costume list (3) in slots 34..47. The table is its own inverse, so the way
// back (EquipmentDialog_cl::PositionToSlot) walks it too.
namespace EquipMovieSlot {

constexpr int kEquipmentList = 0;
constexpr int kCostumeList = 2;
constexpr int kAppearanceList = 3;
constexpr int kEquipmentPositions = 20;
constexpr int kCostumePositions = 14;
constexpr int kCostumeFirstSlot = 20;
constexpr int kAppearanceFirstSlot = 34;
constexpr int kLastSlot = 47;
constexpr int kEquipmentTable[10] = {0, 1, 6, 7, 8, 9, 2, 3, 4, 5};

}  // namespace EquipMovieSlot

// The movie slot of (list, position): true for lists 0, 2 and 3 (an
// equipment position outside 0..19 leaves `movieSlot` as it was), false for
// any other list.
constexpr bool GetEquipSlotPosition(int list, int position, int& movieSlot) {
    namespace S = EquipMovieSlot;
    switch (list) {
        case S::kEquipmentList:
            if (position >= 0 && position < 10) movieSlot = S::kEquipmentTable[position];
            else if (position >= 10 && position < S::kEquipmentPositions) movieSlot = position;
            return true;
        case S::kCostumeList: movieSlot = position + S::kCostumeFirstSlot; return true;
        case S::kAppearanceList: movieSlot = position + S::kAppearanceFirstSlot; return true;
        default: return false;
    }
}
