// The packet parser's world flag: 1 unless the world's district or maze row
// sets its world byte, computed when the play scene changes world.
#include <gtest/gtest.h>

#include "Network/CPacketParser.h"
#include "Scene/WorldResourceHandler.h"
#include "Support/TableRows.h"
#include "Table/Rows/TB_DISTRICT.h"
#include "Table/Rows/TB_MAZE_INFO.h"

namespace {

TEST(WorldFlag, IsClearedOnlyByARowWhoseWorldByteIsOne) {
    TB_DISTRICT plain{}, marked{};
    plain.key = 10;
    marked.key = 11;
    marked.worldFlag = 1;
    qmtest::LoadTableRows<TB_DISTRICT>({plain, marked});
    TB_MAZE_INFO mazePlain{}, mazeMarked{}, mazeTwo{};
    mazePlain.key = 20001;
    mazeMarked.key = 20002;
    mazeMarked.worldFlag = 1;
    mazeTwo.key = 20003;
    mazeTwo.worldFlag = 2;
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

// A world's scene is named by the row of its whole id: an id that only
// shares its low 16 bits with a row names no scene.
TEST(WorldScene, IsTheRowOfTheWholeWorldId) {
    TB_DISTRICT district{};
    district.key = 10001;
    district.sceneName = L"District_1";
    qmtest::LoadTableRows<TB_DISTRICT>({district});
    TB_MAZE_INFO maze{};
    maze.key = 20001;
    maze.sceneName = L"Maze_1";
    qmtest::LoadTableRows<TB_MAZE_INFO>({maze});
    struct Case {
        int type, id;
        const char* scene;  // null: none
    };
    const Case cases[] = {{0, 10001, "District_1"}, {0, 10001 + 65536, nullptr}, {0, 10001 - 65536, nullptr},
                          {1, 20001, "Maze_1"},     {1, 20001 + 65536, nullptr}, {1, 20001 - 65536, nullptr}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        const char* scene = WorldResourceHandler::GetSceneName(c.type, c.id);
        if (c.scene)
            EXPECT_STREQ(scene, c.scene);
        else
            EXPECT_EQ(scene, nullptr);
    }
    qmtest::LoadTableRows<TB_DISTRICT>({});
    qmtest::LoadTableRows<TB_MAZE_INFO>({});
}

}  // namespace
