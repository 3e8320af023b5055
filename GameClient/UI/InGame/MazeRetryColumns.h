#pragma once
// The tb_Maze_Info and tb_ApplyChallenge columns the maze retry button reads.
#include <cstdint>

#include "Table/Rows/TB_APPLYCHALLENGE.h"
#include "Table/Rows/TB_MAZE_INFO.h"

namespace MazeRetryColumns {
// 0: no retry button; 2: the system menu also offers the restart.
inline int RetryOffered(const TB_MAZE_INFO& r) { return r.retryMode; }
constexpr int kRestartAllowed = 2;
// The entries a day and the internet-cafe extra.
inline int EntryLimit(const TB_MAZE_INFO& r) { return r.entryLimit; }
inline int NetCafeExtra(const TB_MAZE_INFO& r) { return r.netCafeExtraEntries; }
inline int MazeType(const TB_MAZE_INFO& r) { return r.mazeKind; }
// The share group whose points a challenge maze counts.
inline std::uint16_t ChallengeGroup(const TB_APPLYCHALLENGE& r) { return r.shareGroups[5]; }
}  // namespace MazeRetryColumns
