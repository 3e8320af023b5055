/*
 * Turns raw table rows and item records into named values through small inline readers that keep
 * no state and change nothing. Simple readers return one field, while indexed readers gather
 * numbered columns into a local array and pick one entry. An index outside the range gives zeros
 * instead of an error, so a caller can't tell a bad index from an entry that is really zero. The
 * column lists depend on the field order of the row structs, so a column inserted there shifts
 * what these readers return without a compile error.
 */
#pragma once
// The table columns and item record fields the upgrade window reads. Columns
// the table files leave unnamed are read by position here, in one place;
// where another reader already names a column, its name is used.
#include <cstdint>

#include "Network/Records/ItemRecords.h"
#include "Table/Rows/TB_ITEM.h"
#include "Table/Rows/TB_ITEM_EVOLUTION.h"
#include "Table/Rows/TB_ITEM_TITLE_VALUE.h"
#include "Table/Rows/TB_RANDOM_OPTION.h"
#include "Table/Rows/TB_REINFORCE.h"
#include "Table/Rows/TB_REINFORCE_EXCHANGE.h"
#include "Table/Rows/TB_REINFORCE_OPTION.h"
#include "Table/Rows/TB_TRANSFER.h"

namespace UpgradeColumns {

// ---- tb_Item

// ---- STItemInfo
inline std::uint8_t Level(const STItemInfo& i) { return i.upgrade; }
inline std::uint8_t ReceivedUpgrades(const STItemInfo& i) { return i.flagC; }
inline std::uint32_t AttackStat(const STItemInfo& i) { return i.valueA; }
inline std::uint32_t DefenceStat(const STItemInfo& i) { return i.valueB; }
inline std::uint32_t TagId(const STItemInfo& i) { return i.valueC; }
// Reads flagI, the field the transfer tab compares with the item row's transferLimit and copies
// back from a transfer answer. Both sides must go on meaning the same field.
inline std::uint8_t TransferCount(const STItemInfo& i) { return i.flagI; }

// ---- tb_Reinforce: warning level, maximum level, upgrade limit, then ten
// entries per step (the step from level L is entry L).
constexpr int kSteps = 10;
inline std::uint8_t WarningLevel(const TB_REINFORCE& r) { return r.f2; }
inline std::uint16_t MaxLevel(const TB_REINFORCE& r) { return r.maxLevel; }
inline std::uint16_t UpgradeLimit(const TB_REINFORCE& r) { return r.f4; }
// The costs and gain of one upgrade step. Step fills it by position, so the member order must stay
// the same as the order in its return statement; two swapped members of the same type would still
// compile.
struct ReinforceStep {
    std::uint32_t ether = 0;
    std::uint32_t gold = 0;
    std::uint32_t soul = 0;
    std::uint32_t material1 = 0;
    std::uint16_t material1Count = 0;
    std::uint32_t material2 = 0;
    std::uint16_t material2Count = 0;
    float increase = 0.0f;
};
// Collects one step from eight column groups of ten, where entry L of each group belongs to level
// L. For level 3 that gives f9, f19, f29, f39, f49, f59, f69 and f79.
inline ReinforceStep Step(const TB_REINFORCE& r, int level) {
    // Valid levels are 0 to 9. Level 10 has no further step and gets an all-zero result, which
    // must not be taken for a free upgrade.
    if (level < 0 || level >= kSteps) return {};
    const std::uint32_t ether[kSteps] = {r.f6, r.f7, r.f8, r.f9, r.f10, r.f11, r.f12, r.f13, r.f14, r.f15};
    const std::uint32_t gold[kSteps] = {r.f16, r.f17, r.f18, r.f19, r.f20, r.f21, r.f22, r.f23, r.f24, r.f25};
    const std::uint32_t soul[kSteps] = {r.f26, r.f27, r.f28, r.f29, r.f30, r.f31, r.f32, r.f33, r.f34, r.f35};
    const std::uint32_t m1[kSteps] = {r.f36, r.f37, r.f38, r.f39, r.f40, r.f41, r.f42, r.f43, r.f44, r.f45};
    const std::uint16_t c1[kSteps] = {r.f46, r.f47, r.f48, r.f49, r.f50, r.f51, r.f52, r.f53, r.f54, r.f55};
    const std::uint32_t m2[kSteps] = {r.f56, r.f57, r.f58, r.f59, r.f60, r.f61, r.f62, r.f63, r.f64, r.f65};
    const std::uint16_t c2[kSteps] = {r.f66, r.f67, r.f68, r.f69, r.f70, r.f71, r.f72, r.f73, r.f74, r.f75};
    const float inc[kSteps] = {r.f76, r.f77, r.f78, r.f79, r.f80, r.f81, r.f82, r.f83, r.f84, r.f85};
    const auto i = static_cast<std::size_t>(level);
    return {ether[i], gold[i], soul[i], m1[i], c1[i], m2[i], c2[i], inc[i]};
}

// ---- tb_Reinforce_Option: five entries of level, option id and value.
constexpr int kReinforceOptions = 5;
// Filled by position in ReinforceOption, so the order level, id, value is part of the contract.
struct ReinforceOptionEntry {
    std::uint8_t level = 0;
    std::uint16_t optionId = 0;
    std::uint32_t value = 0;
};
// Joins three parallel arrays of the row: index i must mean the same entry in stepKinds,
// stepOptions and stepValues. Indexes 0 to 4 are valid, others give an entry with option id 0.
inline ReinforceOptionEntry ReinforceOption(const TB_REINFORCE_OPTION& r, int i) {
    if (i < 0 || i >= kReinforceOptions) return {};
    const std::uint8_t levels[kReinforceOptions] = {r.stepKinds[0], r.stepKinds[1], r.stepKinds[2], r.stepKinds[3], r.stepKinds[4]};
    const std::uint16_t ids[kReinforceOptions] = {r.stepOptions[0], r.stepOptions[1], r.stepOptions[2], r.stepOptions[3], r.stepOptions[4]};
    const std::uint32_t values[kReinforceOptions] = {r.stepValues[0], r.stepValues[1], r.stepValues[2], r.stepValues[3], r.stepValues[4]};
    const auto k = static_cast<std::size_t>(i);
    return {levels[k], ids[k], values[k]};
}

// ---- tb_item_Title_Value: three entries of bonus kind and signed value.
constexpr int kTitleEntries = 3;
// The range test comes before the array access, so index 3 or -1 never touches the row and gives
// 0. TitleValue follows the same rule, which keeps kind and value paired for a given index.
inline std::uint32_t TitleKind(const TB_ITEM_TITLE_VALUE& r, int i) {
    return i >= 0 && i < kTitleEntries ? r.optionKinds[i] : 0;
}
inline std::int16_t TitleValue(const TB_ITEM_TITLE_VALUE& r, int i) {
    return i >= 0 && i < kTitleEntries ? r.optionValues[i] : 0;
}

// ---- tb_Item_Evolution
constexpr int kEvolutionResults = 6;
// This count is not consulted by EvolutionResult, which accepts indexes 0 to 5 whatever the row
// says. A caller that wants just the counted results has to bound its own loop.
inline std::uint8_t ResultCount(const TB_ITEM_EVOLUTION& r) { return r.f2; }
inline std::uint32_t EvolutionMaterial(const TB_ITEM_EVOLUTION& r) { return r.f4; }
inline std::uint32_t EvolutionMaterialCount(const TB_ITEM_EVOLUTION& r) { return r.f5; }
inline std::uint32_t EvolutionEther(const TB_ITEM_EVOLUTION& r) { return r.f6; }
inline std::uint32_t EvolutionGold(const TB_ITEM_EVOLUTION& r) { return r.f7; }
inline std::uint32_t EvolutionSoul(const TB_ITEM_EVOLUTION& r) { return r.f8; }
// Index 2 gives f11. An index outside 0 to 5 gives 0, the same value an unused column holding zero
// would give.
inline std::uint32_t EvolutionResult(const TB_ITEM_EVOLUTION& r, int i) {
    const std::uint32_t ids[kEvolutionResults] = {r.f9, r.f10, r.f11, r.f12, r.f13, r.f14};
    return i >= 0 && i < kEvolutionResults ? ids[i] : 0;
}

// ---- tb_Reinforce_Exchange
inline std::uint8_t ExchangeGroup(const TB_REINFORCE_EXCHANGE& r) { return r.f2; }
inline std::uint32_t ExchangeMaterial(const TB_REINFORCE_EXCHANGE& r) { return r.f3; }
inline std::uint8_t ExchangeMaterialCount(const TB_REINFORCE_EXCHANGE& r) { return r.f4; }
inline std::uint32_t ExchangeResult(const TB_REINFORCE_EXCHANGE& r) { return r.f5; }
inline std::uint8_t ExchangeResultCount(const TB_REINFORCE_EXCHANGE& r) { return r.f6; }

// ---- tb_Random_Option: 25 entries of option id, minimum and maximum.
constexpr int kPoolEntries = 25;
// Pool builds this by position. The bounds are signed, so a range may reach below zero.
struct PoolEntry {
    std::uint16_t optionId = 0;
    std::int32_t minimum = 0;
    std::int32_t maximum = 0;
};
// Entry i is spread over three column runs that lie 25 apart: f5 + i, f30 + i and f55 + i. Entry 0
// is f5, f30, f55 and entry 24 is f29, f54, f79; a change to kPoolEntries means all three lists
// must change with it.
inline PoolEntry Pool(const TB_RANDOM_OPTION& r, int i) {
    if (i < 0 || i >= kPoolEntries) return {};
    const std::uint16_t ids[kPoolEntries] = {r.f5,  r.f6,  r.f7,  r.f8,  r.f9,  r.f10, r.f11, r.f12, r.f13,
                                             r.f14, r.f15, r.f16, r.f17, r.f18, r.f19, r.f20, r.f21, r.f22,
                                             r.f23, r.f24, r.f25, r.f26, r.f27, r.f28, r.f29};
    const std::int32_t mins[kPoolEntries] = {r.f30, r.f31, r.f32, r.f33, r.f34, r.f35, r.f36, r.f37, r.f38,
                                             r.f39, r.f40, r.f41, r.f42, r.f43, r.f44, r.f45, r.f46, r.f47,
                                             r.f48, r.f49, r.f50, r.f51, r.f52, r.f53, r.f54};
    const std::int32_t maxs[kPoolEntries] = {r.f55, r.f56, r.f57, r.f58, r.f59, r.f60, r.f61, r.f62, r.f63,
                                             r.f64, r.f65, r.f66, r.f67, r.f68, r.f69, r.f70, r.f71, r.f72,
                                             r.f73, r.f74, r.f75, r.f76, r.f77, r.f78, r.f79};
    const auto k = static_cast<std::size_t>(i);
    return {ids[k], mins[k], maxs[k]};
}

// ---- tb_Transfer (named columns): the three costs are money, ether, soul
// points; material 1 the base material, 2 the upgrade ticket, 3 the option
// ticket; the two variant values the downgrade without and with the ticket.
inline std::uint16_t Downgrade(const TB_TRANSFER& r, bool ticket) {
    return ticket ? r.secondVariantValue : r.firstVariantValue;
}

}  // namespace UpgradeColumns
