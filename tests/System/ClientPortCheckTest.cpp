// The set-up's check of the ports: an empty port is named on the line the
// scenario runner fails on, a port whose window has not loaded waits with
// its reason instead, and a filled port is not named. (The real client's
// wiring, every port filled, is the demo run's and every scenario's.)
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "GameObject/Npc/NpcNeighbours.h"
#include "GameObject/Player/PlayerNeighbours.h"
#include "GameObject/Registry/ObjectMngNeighbours.h"
#include "Manager/OptionNeighbours.h"
#include "System/ClientPortCheck.h"
#include "System/GameSoundSystem.h"

namespace client_port_check_test {
namespace {

bool Lists(const std::vector<std::string>& names, const std::string& name) {
    return std::find(names.begin(), names.end(), name) != names.end();
}

class PortCheck : public ::testing::Test {
protected:
    void SetUp() override {
        m_players = GetPlayerNeighbours();
        m_options = GetOptionNeighbours();
        m_registry = GetObjectMngNeighbours();
        GetPlayerNeighbours() = {};
        GetOptionNeighbours() = {};
        GetObjectMngNeighbours() = {};
    }
    void TearDown() override {
        GetPlayerNeighbours() = m_players;
        GetOptionNeighbours() = m_options;
        GetObjectMngNeighbours() = m_registry;
    }
    PlayerNeighbours m_players;
    OptionNeighbours m_options;
    ObjectMngNeighbours m_registry;
};

TEST_F(PortCheck, AnEmptyPortIsNamedAWindowsPortWaitsForItsWindowAFilledOneIsNot) {
    ClientPortCheck::Result result = ClientPortCheck::Check();
    for (const char* name : {"PlayerNeighbours.sound", "PlayerNeighbours.interaction", "OptionNeighbours.objects",
                             "OptionNeighbours.camera", "ObjectMngNeighbours.feralogue", "ObjectMngNeighbours.camera"})
        EXPECT_TRUE(Lists(result.empty, name)) << name;
    // No in-game panel: the windows' ports wait, with their reasons.
    EXPECT_FALSE(Lists(result.empty, "OptionNeighbours.miniMap"));
    EXPECT_TRUE(Lists(result.waiting, "OptionNeighbours.miniMap (the minimap)"));
    EXPECT_TRUE(Lists(result.waiting, "OptionNeighbours.quickMenu (the quick menu)"));
    const std::string line = ClientPortCheck::Line(result);
    EXPECT_EQ(line.rfind(std::string(ClientPortCheck::kEmptyMarker) + "PlayerNeighbours.headUp, ", 0), 0u) << line;
    EXPECT_NE(line.find("; empty until their window loads: OptionNeighbours.quickMenu (the quick menu), "),
              std::string::npos)
        << line;

    GetPlayerNeighbours().sound = &GameSoundSystem::PlayerSounds();
    result = ClientPortCheck::Check();
    EXPECT_FALSE(Lists(result.empty, "PlayerNeighbours.sound"));
    EXPECT_TRUE(Lists(result.empty, "PlayerNeighbours.interaction"));
}

TEST_F(PortCheck, TheNpcServiceIsFilledOnceTheClientsOwnIsInstalled) {
    SetNpcWorld(nullptr);
    EXPECT_TRUE(Lists(ClientPortCheck::Check().empty, "NpcWorld"));
    SetNpcWorld(&ClientNpcWorld());
    EXPECT_FALSE(Lists(ClientPortCheck::Check().empty, "NpcWorld"));
    SetNpcWorld(nullptr);
}

TEST(PortCheckLine, NothingEmptySaysEveryPortIsFilled) {
    EXPECT_EQ(ClientPortCheck::Line({}), ClientPortCheck::kAllFilled);
    ClientPortCheck::Result waiting;
    waiting.waiting = {"OptionNeighbours.miniMap (the minimap)"};
    EXPECT_EQ(ClientPortCheck::Line(waiting),
              "PortCheck>> every port is filled; empty until their window loads: OptionNeighbours.miniMap (the minimap)");
}

}  // namespace
}  // namespace client_port_check_test
