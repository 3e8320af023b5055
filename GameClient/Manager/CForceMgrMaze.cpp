// The maze the force's members stand in.
#include <algorithm>
#include <iterator>

#include "Manager/CForceMgr.h"
#include "Table/CTableManager.h"
#include "Table/Rows/TB_MAZE_INFO.h"

const TB_MAZE_INFO* CForceMgr::GetMembersMazeType() const {
    // Members on a map below this may stand in a maze with a row.
    constexpr std::uint32_t kFirstNonMazeMap = 30000;
    // The maze types that count as the force's maze.
    constexpr std::uint8_t kForceMazeKinds[] = {0, 2, 8, 9, 20, 21};
    for (const auto& [id, member] : m_Members) {
        if (!member.online || member.mapId >= kFirstNonMazeMap) continue;
        const TB_MAZE_INFO* row = CTableManager::FindMazeInfo(static_cast<std::uint16_t>(member.mapId));
        if (row && std::find(std::begin(kForceMazeKinds), std::end(kForceMazeKinds), row->mazeKind) !=
                       std::end(kForceMazeKinds))
            return row;
    }
    return nullptr;
}
