#include "Network/CPacketParser.h"
#include "Table/CTableManager.h"
#include "Table/Rows/TB_DISTRICT.h"
#include "Table/Rows/TB_MAZE_INFO.h"

void CPacketParser::UpdateWorldFlag(int worldId) {
    const auto id = static_cast<std::uint16_t>(worldId);
    const TB_DISTRICT* district = CTableManager::FindDistrict(id);
    const TB_MAZE_INFO* maze = CTableManager::FindMazeInfo(id);
    // District byte 160 and maze byte 304 of the packed rows.
    const bool set = (district && district->f15 == 1) || (maze && maze->f48 == 1);
    m_iWorldFlag = set ? 0 : 1;
}
