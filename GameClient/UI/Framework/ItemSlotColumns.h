#pragma once
// The table columns and item record fields the item slot widget reads
// (limit states, the slot-info object, the cool-down and the reserved
// units), and the cursor-mode item actions with it. Columns the table files
// leave unnamed are read by position here, in one place.
#include <cstdint>
#include <string>

#include "Network/Records/ItemRecords.h"
#include "Table/Rows/TB_AKASHIC_MAKE.h"
#include "Table/Rows/TB_AKASHIC_RECORDS.h"
#include "Table/Rows/TB_DYE.h"
#include "Table/Rows/TB_ITEM.h"
#include "Table/Rows/TB_ITEM_CLASSIFY.h"
#include "Table/Rows/TB_ITEM_SCRIPT.h"
#include "Table/Rows/TB_MYROOM_FURNITURE.h"
#include "Table/Rows/TB_RANDOM_OPTION.h"
#include "Table/Rows/TB_REINFORCE.h"
#include "Table/Rows/TB_REPACKAGECOSTUME.h"

namespace ItemSlotColumns {

// ---- tb_item_script: the six icon names.
constexpr int kIconNames = 6;
inline const std::wstring* IconName(const TB_ITEM_SCRIPT& r, int n) {
    if (n == 0) return &r.iconName;
    return n > 0 && n < kIconNames ? &r.extraIconNames[n - 1] : nullptr;
}

// ---- tb_Dye: the icon name and the colour bytes.
inline const std::wstring& DyeIcon(const TB_DYE& r) { return r.iconName; }
inline std::uint32_t DyeColour(const TB_DYE& r) {
    return static_cast<std::uint32_t>(r.red) * 65536u + static_cast<std::uint32_t>(r.green) * 256u + r.blue;
}

// ---- tb_Akashic_Records
inline std::uint32_t CardTextId(const TB_AKASHIC_RECORDS& r) { return r.nameTextId; }
inline std::uint32_t CardField2(const TB_AKASHIC_RECORDS& r) { return r.f3; }
inline std::uint8_t CardType(const TB_AKASHIC_RECORDS& r) { return r.kind; }
inline std::uint8_t CardRank(const TB_AKASHIC_RECORDS& r) { return r.rank; }
inline std::uint8_t CardGrade(const TB_AKASHIC_RECORDS& r) { return r.rarity; }
inline std::uint8_t CardField11(const TB_AKASHIC_RECORDS& r) { return r.hidden; }
inline const std::wstring& CardFirstIcon(const TB_AKASHIC_RECORDS& r) { return r.imageName; }
inline const std::wstring& CardSecondIcon(const TB_AKASHIC_RECORDS& r) { return r.youngImageName; }
inline std::uint8_t CardFlags(const TB_AKASHIC_RECORDS& r) { return r.f30; }
inline std::uint32_t CardExpNeeded(const TB_AKASHIC_RECORDS& r) { return r.f35; }

// ---- tb_Reinforce, tb_Akashic_Make, tb_Random_Option, tb_RepackageCostume
inline std::uint16_t MaxUpgradeLevel(const TB_REINFORCE& r) { return r.f3; }
inline std::uint32_t MakeField11(const TB_AKASHIC_MAKE& r) { return r.f12; }
inline std::uint32_t MakeField12(const TB_AKASHIC_MAKE& r) { return r.f13; }
inline std::uint32_t RandomChangeKey(const TB_RANDOM_OPTION& r) { return r.f80; }
constexpr int kRepackageItems = 13;
inline std::uint32_t RepackageItem(const TB_REPACKAGECOSTUME& r, int i) {
    const std::uint32_t ids[kRepackageItems] = {r.itemIds[0], r.itemIds[1], r.itemIds[2], r.itemIds[3], r.itemIds[4], r.itemIds[5], r.itemIds[6],
                                                r.itemIds[7], r.itemIds[8], r.itemIds[9], r.itemIds[10], r.itemIds[11], r.itemIds[12]};
    return i >= 0 && i < kRepackageItems ? ids[i] : 0;
}

// ---- STItemInfo, by the names of the item record.
inline std::uint8_t BindState(const STItemInfo& i) { return i.state; }
inline std::uint8_t StateByte(const STItemInfo& i) { return i.flagA; }
constexpr std::uint8_t kDestroyedState = 2;
inline std::uint8_t UpgradeLevel(const STItemInfo& i) { return i.upgrade; }
inline std::int64_t ExpiryTime(const STItemInfo& i) { return i.value64; }
inline std::uint8_t UpgradeCount(const STItemInfo& i) { return i.flagC; }
inline std::uint8_t MaxUpgradeCount(const STItemInfo& i) { return i.flagD; }
inline std::uint32_t CardExperience(const STItemInfo& i) { return i.value32; }
inline std::uint8_t ThirdLimitCount(const STItemInfo& i) { return i.flagE; }
inline std::uint8_t UsedUpgrades(const STItemInfo& i) { return i.flagF; }
inline std::uint8_t UpgradeFlag(const STItemInfo& i) { return i.flagG; }

}  // namespace ItemSlotColumns
