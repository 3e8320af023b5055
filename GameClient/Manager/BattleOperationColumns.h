#pragma once
// The battle operation's record fields and tb_Maze_Info columns, read by
// position in one place: the operation and the revival window share them.
#include <cstdint>

#include "Network/Records/ModeBodyRecords.h"
#include "Table/Rows/TB_MAZE_INFO.h"

namespace BattleOperationColumns {

// Score entry of (51, 17): uint32, character id, name, team, points, state,
// flag.
inline std::uint32_t CharacterId(const STBattleOperationEntry& e) { return e.values[1]; }
inline std::uint32_t Team(const STBattleOperationEntry& e) { return e.moreValues[0]; }
inline void SetTeam(STBattleOperationEntry& e, std::uint32_t team) { e.moreValues[0] = team; }
inline std::uint32_t Points(const STBattleOperationEntry& e) { return e.moreValues[1]; }

// Result entry of (51, 19): id, uint16, name, uint32, reward item, reward
// count, four bytes, two uint32.
inline std::uint32_t RewardItem(const STBattleOperationRank& e) { return e.values[1]; }
inline std::uint32_t RewardCount(const STBattleOperationRank& e) { return e.values[2]; }
// What the result window shows of an entry: its rank, points and reward,
// and of its four bytes the left flag, the level and the character class.
inline int Rank(const STBattleOperationRank& e) { return e.value16; }
inline std::int32_t ResultPoints(const STBattleOperationRank& e) { return static_cast<std::int32_t>(e.values[0]); }
inline std::int32_t ResultReward(const STBattleOperationRank& e) { return static_cast<std::int32_t>(e.values[1]); }
inline bool HasLeft(const STBattleOperationRank& e) { return e.bytes[0] != 0; }
inline int Level(const STBattleOperationRank& e) { return e.bytes[1]; }
inline int CharacterClass(const STBattleOperationRank& e) { return e.bytes[2]; }

}  // namespace BattleOperationColumns
