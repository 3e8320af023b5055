// The packet parser's world flag: 1 unless the world's district or maze row
// sets its world byte, computed when the play scene changes world.
#include <gtest/gtest.h>

#include "Network/CPacketParser.h"
#include "Support/TableRows.h"
#include "Table/Rows/TB_DISTRICT.h"
#include "Table/Rows/TB_MAZE_INFO.h"

namespace {

TEST(WorldFlag, IsClearedOnlyByARowWhoseWorldByteIsOne) {
    TB_DISTRICT plain{}, marked{};
    plain.key = 10;
    marked.key = 11;
    marked.f15 = 1;
    qmtest::LoadTableRows<TB_DISTRICT>({plain, marked});
    TB_MAZE_INFO mazePlain{}, mazeMarked{}, mazeTwo{};
    mazePlain.key = 20001;
    mazeMarked.key = 20002;
    mazeMarked.f48 = 1;
    mazeTwo.key = 20003;
    mazeTwo.f48 = 2;
    qmtest::LoadTableRows<TB_MAZE_INFO>({mazePlain, mazeMarked, mazeTwo});
    // World ids that only share their low 16 bits with a row name no row.
    const std::pair<int, int> cases[] = {{10, 1},         {11, 0},         {20001, 1},     {20002, 0},
                                         {20003, 1},      {12345, 1},      {0, 1},         {11 + 65536, 1},
                                         {20002 + 65536, 1}, {11 - 65536, 1}, {20002 - 65536, 1}};
    CPacketParser& parser = CPacketParser::GetInstance();
    for (const auto& [world, flag] : cases) {
        SCOPED_TRACE(world);
        parser.m_iWorldFlag = -1;
        parser.UpdateWorldFlag(world);
        EXPECT_EQ(parser.m_iWorldFlag, flag);
    }
    qmtest::LoadTableRows<TB_DISTRICT>({});
    qmtest::LoadTableRows<TB_MAZE_INFO>({});
    parser.m_iWorldFlag = 0;
}

}  // namespace
