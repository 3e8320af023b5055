// The party-member list's maze question.
#include "Manager/CForceMgr.h"
#include "Table/CTableManager.h"
#include "Table/Rows/TB_MAZE_INFO.h"

const TB_MAZE_INFO* CForceMgr::GetMembersMazeType() const {
    constexpr int kFirstMazeMap = 20000;
    constexpr int kFirstNonMazeMap = 30000;
    for (const SForceMemberInfo& member : m_Members) {
        if (!member.online || member.mapId < kFirstMazeMap || member.mapId >= kFirstNonMazeMap) continue;
        if (const TB_MAZE_INFO* row = CTableManager::FindMazeInfo(static_cast<std::uint16_t>(member.mapId))) return row;
    }
    return nullptr;
}
