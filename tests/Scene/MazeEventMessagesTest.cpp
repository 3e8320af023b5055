// A maze's scripted events (main 17) through the play scene's receive table:
// an entity's directing plays a numbered event, a script-function box is made
// ready to fire again.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "GamePlugin/GamePlugin.h"
#include "GamePlugin/VDirectingOfEntityComponent.h"
#include "GamePlugin/VEventBoxes.h"
#include "PlayMessagesFixture.h"

namespace maze_event_messages_test {
namespace {

// Fixture for the messages of main 17 that need real entities or boxes. Tests create entities
// through Entity(), send packets with Deliver() and then read the component, the box or the log.
class MazeEventMessages : public playmsgtest::PlayMessagesTest {
protected:
    void TearDown() override {
        // The manager is a singleton, so boxes left in it would be found by the next test.
        // Entities go before the base teardown as well, since they were created after its setup.
        VGamePlugInSceneManager::GetInstance().ClearEventObjects();
        for (VisBaseEntity_cl* entity : entities) VisGame_cl::RemoveEntity(entity);
        PlayMessagesTest::TearDown();
    }
    VisBaseEntity_cl* Entity(const char* key) {
        VisBaseEntity_cl* entity = VisGame_cl::CreateEntity("VisBaseEntity_cl", hkvVec3());
        EXPECT_NE(entity, nullptr);
        if (entity) {
            entity->SetObjectKey(key);
            // Remembered for TearDown, which removes each entity made here.
            entities.push_back(entity);
        }
        return entity;
    }
    // Builds the body by hand: a 32-bit number, a 16-bit key length, then the key's bytes with no
    // terminator. "Gate_A" gives length 6, and an empty key gives length 0 with nothing after it.
    static XPacket PlayEvent(std::uint32_t number, const std::string& key) {
        XPacket m(17, 5);
        m.Write<std::uint32_t>(number);
        m.Write<std::uint16_t>(static_cast<std::uint16_t>(key.size()));
        for (char c : key) m.Write<std::uint8_t>(static_cast<std::uint8_t>(c));
        return m;
    }
    std::vector<VisBaseEntity_cl*> entities;
};

TEST_F(MazeEventMessages, TheEntitysDirectingPlaysTheEventAndEveryCaseWritesTheLine) {
    VisBaseEntity_cl* gate = Entity("Gate_A");
    ASSERT_NE(gate, nullptr);
    auto* directing = new VDirectingOfEntityComponent();
    gate->AddComponent(directing);
    Entity("Bare");  // no directing
    Deliver(PlayEvent(4, "Gate_A"));
    EXPECT_EQ(directing->GetLastEvent(), 4);
    EXPECT_EQ(directing->GetEventsPlayed(), 1);
    // "Bare" exists without a directing and "Nowhere" is no entity. Both still write their line,
    // while the play count stays at 1.
    Deliver(PlayEvent(5, "Bare"));
    Deliver(PlayEvent(6, "Nowhere"));
    EXPECT_EQ(directing->GetEventsPlayed(), 1);
    for (const char* line : {"receive_eSUB_CMD_MAZE_PLAY_EVENT Gate_A - 4", "receive_eSUB_CMD_MAZE_PLAY_EVENT Bare - 5",
                             "receive_eSUB_CMD_MAZE_PLAY_EVENT Nowhere - 6"})
        EXPECT_EQ(LogCount(line), 1) << line;
    // A key of no bytes does not read: one line, nothing played.
    CDebugLog::ClearAll();
    Deliver(PlayEvent(7, ""));
    EXPECT_EQ(directing->GetEventsPlayed(), 1);
    EXPECT_EQ(LogCount("receive_eSUB_CMD_MAZE_PLAY_EVENT : unreadable body"), 1);
    // The prefix also occurs in the unreadable line, so a count of 1 shows that no ordinary line
    // was written beside it.
    EXPECT_EQ(LogCount("receive_eSUB_CMD_MAZE_PLAY_EVENT "), 1);
}

TEST_F(MazeEventMessages, OnlyAScriptFunctionBoxIsMadeReadyAgain) {
    auto& boxes = VGamePlugInSceneManager::GetInstance();
    boxes.ClearEventObjects();
    auto lua = std::make_unique<VLuaFunctionBox>(31, hkvVec3(), hkvVec3(), 0, "OnBox", 0);
    VLuaFunctionBox* script = lua.get();
    // Disarmed first, so that the step to 1 can be seen.
    script->m_byArmed = 0;
    boxes.AddEventObject(std::move(lua));
    boxes.AddEventObject(std::make_unique<VEventBox>(13, 32, hkvVec3()));
    // A box of another type, an id with no box, then the script box. Id 31 has to come last: once
    // armed, the box would stay at 1 and break the checks for the others.
    for (std::uint32_t id : {32u, 99u, 31u}) {
        XPacket m(17, 6);
        m.Write<std::uint32_t>(id);
        Deliver(m);
        EXPECT_EQ(LogCount("receive_eSUB_CMD_MAZE_RESET_LUA_FUNCTION_BOX " + std::to_string(id)), 1) << id;
        EXPECT_EQ(script->m_byArmed, id == 31 ? 1 : 0) << id;
    }
}

}  // namespace
}  // namespace maze_event_messages_test
