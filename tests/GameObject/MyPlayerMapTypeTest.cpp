// The local player's map type (the loaded maze's kind byte, a district
// counting as a town) and the UI key rules' view of the same world.
#include <gtest/gtest.h>

#include "GameObject/MyPlayer/MyPlayerNeighbours.h"
#include "Manager/CBattleArenaManager.h"
#include "Network/CPacketParser.h"
#include "Scene/WorldFlags.h"
#include "Support/LocalPlayer.h"
#include "UI/InGame/InGameInputState.h"

namespace {

class MyPlayerMapType : public ::testing::Test {
protected:
    void SetUp() override { SetMyPlayerWorld(nullptr); }
    void TearDown() override {
        g_bInMaze = 0;
        g_nCurrentMazeKind = 0;
        CPacketParser::GetInstance().m_iWorldEntered = m_savedEntered;
    }
    int m_savedEntered = CPacketParser::GetInstance().m_iWorldEntered;
};

TEST_F(MyPlayerMapType, TheMazesKindIsTheMapTypeAndADistrictIsATown) {
    struct Case {
        int inMaze;
        int mazeKind;
        int mapType;
    };
    for (const Case c : {Case{1, 6, 6}, Case{1, 10, 10}, Case{1, 1, 1}, Case{1, 0, 0}, Case{0, 10, 6}}) {
        g_bInMaze = static_cast<std::uint8_t>(c.inMaze);
        g_nCurrentMazeKind = static_cast<std::uint8_t>(c.mazeKind);
        EXPECT_EQ(MyPlayerWorld().GetMapType(), c.mapType) << c.inMaze << " " << c.mazeKind;
        EXPECT_EQ(InGameInputState::GetInstance().GetCurrentMapType(), c.mapType) << "the UI reads the same";
    }
}

TEST_F(MyPlayerMapType, TheInputHandlersGameStateReadsTheWorld) {
    const InGameInputState& state = InGameInputState::GetInstance();
    CPacketParser::GetInstance().m_iWorldEntered = 0;
    EXPECT_FALSE(state.IsWorldEntered());
    CPacketParser::GetInstance().m_iWorldEntered = 1;
    EXPECT_TRUE(state.IsWorldEntered());
    EXPECT_EQ(state.GetMainCameraMode(), 0) << "no main camera";
    EXPECT_EQ(state.GetBattleArenaState(), 0);
    // The arena's matching state locks the keys (2) for the UI and the
    // local player alike.
    CBattleArenaManager::GetInstance().SetMatchingState(2);
    EXPECT_EQ(state.GetBattleArenaState(), 2);
    EXPECT_EQ(MyPlayerWorld().GetArenaMatchingState(), 2);
    CBattleArenaManager::GetInstance().SetMatchingState(0);
    EXPECT_EQ(state.GetBattleArenaState(), 0);
    {
        qmtest::ScopedLocalPlayer me;
        EXPECT_EQ(state.GetLocalPlayerCharacterInfo(), 1);
    }
    EXPECT_EQ(state.GetLocalPlayerCharacterInfo(), 0) << "no local player";
}

}  // namespace
