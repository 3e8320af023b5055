#pragma once
// What each equipment slot of a player does beyond holding its item, as one
// table: read by putting items on and off and by the dye.
#include "GamePlugin/CItem.h"

namespace PlayerSlotRoles {

// What an equipment slot does beyond holding its item.
struct SlotRole {
    bool accessory;        // plays the "ACC_" animations, takes the place's accessory animation
    bool weapon;           // weapon effects come off with it
    bool socksFlag;        // a change or a dye re-applies the legwear textures
    bool upperCostumeFlag; // a change or a dye re-applies the upper costume and underwear
};
// clang-format off
inline constexpr SlotRole kSlotRoles[CEquipItem::kPlayerSlots] = {
    /* 0 weapon      */ {false, true,  false, false},
    /* 1 second      */ {false, false, false, false},
    /* 2 accessory   */ {true,  false, false, false},
    /* 3 head        */ {true,  false, false, false},
    /* 4             */ {false, false, false, false},
    /* 5             */ {false, false, false, false},
    /* 6             */ {false, false, false, false},
    /* 7 underwear   */ {false, false, false, true},
    /* 8 upper body  */ {false, false, true,  true},
    /* 9 accessory   */ {true,  false, false, false},
    /* 10 legwear    */ {false, false, true,  true},
    /* 11 clothing   */ {false, false, true,  false},
    /* 12 hair       */ {false, false, false, false},
    /* 13 face       */ {false, false, false, false},
    /* 14 costume wp */ {false, true,  false, false},
    /* 15 lower body */ {false, false, true,  true},
    /* 16 accessory  */ {true,  false, false, false},
    /* 17            */ {false, false, false, false},
};
// clang-format on

// A dye on the slot marks the legwear and underwear for re-applying.
inline constexpr bool DyeMarksLegwear(int slot) {
    return slot >= 0 && slot < CEquipItem::kPlayerSlots && (kSlotRoles[slot].socksFlag || kSlotRoles[slot].upperCostumeFlag);
}

}  // namespace PlayerSlotRoles
