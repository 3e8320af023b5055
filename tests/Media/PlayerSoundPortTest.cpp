// The players' sound port as start-up fills it: events of the main project
// played where the player stands, each with a handle of its own by which a
// player asks whether it still plays (its queued sound waits for it).
#include <gtest/gtest.h>

#include <vector>

#include "GameObject/Player/PlayerNeighbours.h"
#include "Media/MediaTestSupport.h"
#include "Sound/VFmodManager.h"
#include "System/GameSoundSystem.h"

namespace mediatest::player_sound_port_test {
namespace {

using Op = VFmodJournalEntry::Op;

VFmodManager& Fmod() { return VFmodManager::GlobalManager(); }
IPlayerSound& Port() { return GameSoundSystem::PlayerSounds(); }

class PlayerSoundPort : public MediaTest {
protected:
    void SetUp() override {
        MediaTest::SetUp();
        Fmod().ClearJournal();
    }
    void Finish(float seconds) {
        Advance(seconds);
        Fmod().Update();
    }
};

TEST_F(PlayerSoundPort, AHandleSaysWhileItsEventPlaysAndEachStartGetsANewOne) {
    const hkvVec3 at(120.0f, 80.0f, 2.0f);
    const int first = Port().PlaySound3D("Effect/Hit", at);
    ASSERT_GT(first, 0);
    const std::vector<VFmodJournalEntry> started = Fmod().GetJournal(Op::Start);
    ASSERT_EQ(started.size(), 1u);
    EXPECT_EQ(started[0].name, "Effect/Hit");
    EXPECT_EQ(started[0].position, at);
    EXPECT_TRUE(Port().IsPlaying(first));

    // The one-second event ends: its handle says so; the next start gets a
    // handle of its own that plays while the first does not.
    Finish(1.1f);
    EXPECT_FALSE(Port().IsPlaying(first));
    const int second = Port().PlaySound3D("Effect/Hit", at);
    EXPECT_GT(second, first);
    EXPECT_TRUE(Port().IsPlaying(second));
    EXPECT_FALSE(Port().IsPlaying(first));
    EXPECT_FALSE(Port().IsPlaying(0));
}

// A player's loop sound stops by its handle (the furniture's release); an
// unknown handle stops nothing.
TEST_F(PlayerSoundPort, AHandleStopsItsEventAtOnce) {
    const int loop = Port().PlaySound3D("Effect/Hit", hkvVec3());
    const int other = Port().PlaySound3D("Effect/Hit", hkvVec3());
    ASSERT_TRUE(Port().IsPlaying(loop));
    Port().StopSound(loop + other + 7);
    EXPECT_TRUE(Fmod().GetJournal(Op::Stop).empty());
    Port().StopSound(loop);
    EXPECT_EQ(Fmod().GetJournal(Op::Stop).size(), 1u);
    EXPECT_FALSE(Port().IsPlaying(loop));
    EXPECT_TRUE(Port().IsPlaying(other));
}

TEST_F(PlayerSoundPort, NothingPlaysForAnUnknownOrEmptyEventOrWhileSoundsAreBlocked) {
    for (const char* event : {"No/Such_Event", "", static_cast<const char*>(nullptr)})
        EXPECT_EQ(Port().PlaySound3D(event, hkvVec3()), 0) << (event ? event : "null");
    GameSoundSystem::GetInstance().m_iBlockPlay = 1;
    EXPECT_EQ(Port().PlaySound3D("Effect/Hit", hkvVec3()), 0);
    GameSoundSystem::GetInstance().m_iBlockPlay = 0;
    EXPECT_TRUE(Fmod().GetJournal(Op::Start).empty());
}

TEST_F(PlayerSoundPort, AGroundEventCarriesItsMaterialAsTheFloorParameter) {
    const int step = Port().PlayObjectEvent("Effect/Step", 3, hkvVec3(5.0f, 6.0f, 0.0f));
    ASSERT_GT(step, 0);
    EXPECT_TRUE(Port().IsPlaying(step));
    bool floor = false;
    for (const VFmodJournalEntry& entry : Fmod().GetJournal(Op::Parameter))
        if (entry.name == "Effect/Step" && entry.param == "Mat_Floor") floor = entry.value == 3.0f;
    EXPECT_TRUE(floor);
}

}  // namespace
}  // namespace mediatest::player_sound_port_test
