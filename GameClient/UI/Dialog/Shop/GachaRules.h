#pragma once
// What the gacha windows and the inventory's capsule use share: a capsule's
// rows, its gacha kind with the confirmation and loading sound of each kind,
// the room rule by item type and the sale period of the capsule's group.
#include <cstdint>
#include <string>

struct TB_ITEM;
struct TB_ITEM_CLASSIFY;
struct TB_ITEM_SCRIPT;
struct TB_RANDOM_GET_GROUP;

namespace GachaRules {

// tb_Item's use type that marks a capsule.
inline constexpr std::uint16_t kCapsuleUseType = 5;
inline constexpr int kNoRoomBox = 45301;
inline constexpr int kPeriodOverBox = 45302;

struct Capsule {
    const TB_ITEM* item = nullptr;
    const TB_ITEM_CLASSIFY* classify = nullptr;
    const TB_ITEM_SCRIPT* script = nullptr;
    const TB_RANDOM_GET_GROUP* group = nullptr;
};
Capsule Find(std::uint32_t itemId);
// The item's icon (the script row's icon + ".png") and its grade frame;
// both empty without the rows. The name is empty without a script row.
std::wstring IconPath(const TB_ITEM* item, const TB_ITEM_SCRIPT* script);
std::wstring FramePath(const TB_ITEM* item);
std::wstring Name(const TB_ITEM_SCRIPT* script);
// The group's kind, -1 without a group.
int Kind(const Capsule& capsule);

struct KindEntry {
    int message;        // -1: no confirmation
    const char* sound;  // null: none
};
KindEntry KindOf(int kind);

// Whether the window that takes the new items has n free places: the cube
// inventory for item type 94, else the inventory bag the type selects.
bool HasRoom(std::uint8_t itemType, int n);
// Local midnight at the end of the day, as seconds since 1970.
std::int64_t EndOfDay(int year, int month, int day);
// A period-limited group whose end the server clock passed (0 while the
// server time is unknown, so nothing has ended then).
bool IsPeriodOver(const TB_RANDOM_GET_GROUP* group);

}  // namespace GachaRules
