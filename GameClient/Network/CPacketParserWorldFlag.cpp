#include "Network/CPacketParser.h"
#include "Table/CTableManager.h"
#include "Table/Rows/TB_DISTRICT.h"
#include "Table/Rows/TB_MAZE_INFO.h"

void CPacketParser::UpdateWorldFlag(int worldId) {
    // The whole id: a world id beyond a table's key range names no row.
    const TB_DISTRICT* district = CTableManager::FindDistrict(worldId);
    const TB_MAZE_INFO* maze = CTableManager::FindMazeInfo(worldId);
    // District byte 160 and maze byte 304 of the packed rows.
    const bool set = (district && district->worldFlag == 1) || (maze && maze->worldFlag == 1);
    m_iWorldFlag = set ? 0 : 1;
}
