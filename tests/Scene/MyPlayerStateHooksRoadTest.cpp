// The local player's state hooks as the server's messages reach them: the
// own revival gives the head-up display's super-armour gauge back whole, and
// a channel change brings a player in its second form back to its first.
#include <gtest/gtest.h>

#include "Network/Records/RecordCodec.h"
#include "Network/Records/WorldEntryRecordLayouts.h"
#include "PlayMessagesFixture.h"
#include "UI/InGame/HeadUpDisplay_cl.h"

namespace my_player_state_hooks_road_test {
namespace {

using playmsgtest::kMe;

class StateHooksRoad : public playmsgtest::PlayMessagesTest {};

// The revival (3, 68) of the local player resets the gauge a fight broke.
TEST_F(StateHooksRoad, TheOwnRevivalGivesTheSuperArmourGaugeBackWhole) {
    HeadUpDisplay_cl* hud = FindInGameDialog<HeadUpDisplay_cl>();
    ASSERT_NE(hud, nullptr);
    hud->SetSuperArmorGaugeOn(true);
    hud->SetSuperArmorGaugeAmount(0.0f);
    me().SetHP(0);
    me().SetStatus(CMoverEx::ST_DEAD);
    XPacket m(3, 68);
    m.Write<std::uint32_t>(kMe);
    m.Write<std::uint32_t>(0);
    m.Write<std::uint8_t>(1);
    for (float v : {10.0f, 20.0f, 30.0f, 90.0f}) m.Write<float>(v);
    Deliver(m);
    ASSERT_FALSE(me().IsStatus(CMoverEx::ST_DEAD));
    EXPECT_FALSE(hud->IsSuperArmorGaugeOn()) << "the broken mark is gone";
    EXPECT_FLOAT_EQ(hud->GetSuperArmorGaugeAmount(), 1.0f);
}

// A player frozen when it falls stands up free: the revival (3, 68) ends
// the freeze the way its own end does, so the server's motion messages
// (3, 70) reach the player again afterwards.
TEST_F(StateHooksRoad, TheOwnRevivalEndsAFreeze) {
    me().SetHold(true);
    ASSERT_TRUE(me().IsStatus(CMoverEx::ST_PAUSED));
    me().SetHP(0);
    me().SetStatus(CMoverEx::ST_DEAD);
    XPacket revive(3, 68);
    revive.Write<std::uint32_t>(kMe);
    revive.Write<std::uint32_t>(0);
    revive.Write<std::uint8_t>(1);
    for (float v : {10.0f, 20.0f, 30.0f, 90.0f}) revive.Write<float>(v);
    Deliver(revive);
    ASSERT_FALSE(me().IsStatus(CMoverEx::ST_DEAD));
    EXPECT_FALSE(me().IsStatus(CMoverEx::ST_PAUSED));
    EXPECT_FALSE(me().IsHold()) << "the freeze has ended";
    EXPECT_EQ(me().GetCurMotion(), CMoverEx::MOTION_STAND);

    // A forced flinch takes its hit status only on a player not held.
    XPacket motion(3, 70);
    motion.Write<std::uint32_t>(kMe);
    motion.Write<std::int16_t>(15);
    motion.Write<std::int16_t>(7);
    Deliver(motion);
    EXPECT_EQ(me().GetServerNotice().hitStatus, 7) << "the server's forced motion reaches the player";
}

// The channel change answer (241, 2) with result 0 ends the second form.
TEST_F(StateHooksRoad, AChannelChangeBringsTheSecondFormBack) {
    me().SetForm(1);
    ASSERT_EQ(me().GetFormState(), 1);
    STWorldEnterAnswer answer;
    answer.head.serverAddress = "127.0.0.1";
    XPacket built(241, 2);
    ASSERT_TRUE(Wire::WriteRecord(built, answer));
    Deliver(built);
    ASSERT_EQ(uitest::LogLinesWith("receive_eSUB_CMD_CHANNEL_CHANGE : Result(0)").size(), 1u);
    EXPECT_EQ(me().GetFormState(), 0);
}

}  // namespace
}  // namespace my_player_state_hooks_road_test
