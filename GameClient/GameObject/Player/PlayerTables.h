#pragma once
// The table columns a player reads, named in one place: each row kind's
// columns by what they mean to the player.
#include <cstdint>
#include <string>

#include "Table/Rows/TB_APPEARANCE.h"
#include "Table/Rows/TB_CHARACTER_INFO.h"
#include "Table/Rows/TB_CHARACTER_PARTS.h"
#include "Table/Rows/TB_EQUALIZER_INFO.h"
#include "Table/Rows/TB_EQUALIZER_SUMMON.h"
#include "Table/Rows/TB_GESTURE.h"
#include "Table/Rows/TB_ITEM.h"
#include "Table/Rows/TB_ITEM_CLASSIFY.h"
#include "Table/Rows/TB_ITEM_COSTUMESET.h"
#include "Table/Rows/TB_ITEM_MODEL.h"
#include "Table/Rows/TB_ITEM_SUBMODEL.h"
#include "Table/Rows/TB_COLOR.h"
#include "Table/Rows/TB_MYROOM_FURNITURE.h"
#include "Table/Rows/TB_POLLEN.h"

namespace PlayerColumns {

// tb_Character_Info.
// Default parts: face appearance, upper body, lower body, the fourth and
// fifth parts, and the upper and lower body under an underwear item.
// The nominal head-top height above the position; the camera takes the same
// column as the class's base camera height.
// Speeds (units per second): walk, run, run in battle pose, jump travel,
// jump travel in battle pose, dash. The row keeps them in columns that are
// not known, and cameraHeightAtMax to cameraAimOffset are the camera's, so
// every class moves at the speeds a player without a row gets.
struct ClassSpeeds {
    float walk = 100.0f;
    float run = 300.0f;
    float battleRun = 300.0f;
    float jumpTravel = 300.0f;
    float battleJumpTravel = 400.0f;
    float dash = 700.0f;
};
inline constexpr ClassSpeeds kClassSpeeds{};
inline float WalkSpeed(const TB_CHARACTER_INFO&) { return kClassSpeeds.walk; }
inline float RunSpeed(const TB_CHARACTER_INFO&) { return kClassSpeeds.run; }
inline float BattleRunSpeed(const TB_CHARACTER_INFO&) { return kClassSpeeds.battleRun; }
inline float JumpTravel(const TB_CHARACTER_INFO&) { return kClassSpeeds.jumpTravel; }
inline float BattleJumpTravel(const TB_CHARACTER_INFO&) { return kClassSpeeds.battleJumpTravel; }
inline float DashSpeed(const TB_CHARACTER_INFO&) { return kClassSpeeds.dash; }
// The model name of the class's bare model (the cutscene double), the
// sixth text.
// Footsteps: the ground-sound and the ground-effect rows are both keyed by
// the row's groundMaterialKey. The hit-effect id is hitEffectId.

// tb_Appearance: its parts key (hair style, eyes, face), its colour key
// (hair and skin colour) and the hair-colour material byte.
// tb_Color: 16 bytes in five groups (RGB, RGBA, RGB, RGB, RGB), each byte a
// channel of 255ths. Group 1..5 as RGBA floats (alpha 1 for the RGB groups).
struct Colour {
    float r = 0, g = 0, b = 0, a = 1;
};
inline Colour ColourGroup(const TB_COLOR& row, int group) {
    const std::uint8_t bytes[16] = {row.channels[0],  row.channels[1],  row.channels[2],  row.channels[3],  row.channels[4],  row.channels[5],  row.channels[6],  row.channels[7],
                                    row.channels[8], row.channels[9], row.channels[10], row.channels[11], row.channels[12], row.channels[13], row.channels[14], row.channels[15]};
    const int start[6] = {0, 0, 3, 7, 10, 13};
    if (group < 1 || group > 5) return {};
    const std::uint8_t* c = bytes + start[group];
    return {c[0] / 255.0f, c[1] / 255.0f, c[2] / 255.0f, group == 2 ? c[3] / 255.0f : 1.0f};
}

// The furniture pose of variant 0..7: the loop animation, the
// idle-variation animation and the seat-bone suffix.
struct FurniturePose {
    std::string loop, idle, seatSuffix;
};
// Variant 1..7 when its loop text does not start with '0', else variant 0.
FurniturePose PickFurniturePose(const TB_MYROOM_FURNITURE& r, int variant);

// A text field counts as present only when it is longer than one character.
inline bool Present(const std::wstring& text) { return text.size() > 1; }

}  // namespace PlayerColumns
