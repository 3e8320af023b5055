// The play scene's mover commands (main 6): special weapon modes on the own
// cross-hair, stance and target, the place that only turns over a hole,
// combo motions within their limit, the hit slow resumed and ended, the stop-at a held mover ignores, extra moves
// and their list, the world's slow motion (also without the named player)
// the skill-layer defence type with its mismatch log, and the card summon
// (its own id or the client's next monster id, the offset turned by the yaw).
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "Engine/IVTimer.h"
#include "Engine/VAnimationEntity.h"
#include "Engine/VisGame.h"
#include "Network/Records/SkillRecords.h"
#include "Network/Records/RecordCodec.h"
#include "Network/Records/SkillRecordLayouts.h"
#include "UI/Dialog/Skills/QuickSlotDialog_cl.h"
#include "UI/InGame/HeadUpDisplay_cl.h"
#include "UI/Framework/ScaleformListener.h"
#include "UiMovie/UiMovieJournal.h"
#include "UiMovie/VScaleformValue.h"
#include "Table/Rows/TB_AKASHIC_RECORDS.h"
#include "Scene/GameWorldManager.h"
#include "Support/ManualTimer.h"
#include "PlayMessagesFixture.h"

namespace mover_commands_test {

namespace movercmdtest {
namespace {

using playmsgtest::kMe;
using playmsgtest::kOther;

// Base fixture for the tests below. It puts a second player at a known point and builds packets
// whose field order must match the body that the handler reads, because the writes are positional
// and carry no names.
class MoverCommands : public playmsgtest::PlayMessagesTest {
protected:
    void SetUp() override {
        PlayMessagesTest::SetUp();
        // This start point is what later numbers count from: slides begin at (-260, 130) and
        // summon places add their offset to (-260, 130, 100). Moving it means recalculating those
        // expectations.
        other = AddPlayer(kOther, L"Rival", hkvVec3(-260.0f, 130.0f, 100.0f));
    }
    void TearDown() override {
        // The ground height lives in a singleton that outlasts the test, so it is cleared here.
        // Otherwise a height set by one test would still decide where movers land in the next.
        GameWorldManager::GetInstance().SetGroundHeight(std::nullopt);
        PlayMessagesTest::TearDown();
    }
    // Body of a place message: id, x, y, z, yaw, then a 16-bit value and two single bytes. The
    // three trailing values are zero in these tests but still have to be written to keep the body
    // at its full 24 bytes.
    static XPacket Place(std::uint32_t id, hkvVec3 at, float yaw) {
        XPacket m(6, 70);
        m.Write<std::uint32_t>(id);
        for (float v : {at.x, at.y, at.z, yaw}) m.Write<float>(v);
        m.Write<std::int16_t>(0);
        m.Write<std::uint8_t>(0);
        m.Write<std::uint8_t>(0);
        return m;
    }
    // The scale is written unchecked, so the refusal test can send zero, NaN or infinity through
    // the same builder.
    static XPacket SlowStart(std::uint32_t id, float scale) {
        XPacket m(6, 97);
        m.Write<std::uint32_t>(id);
        m.Write<float>(scale);
        return m;
    }
    static XPacket SlowEnd(std::uint32_t id) {
        XPacket m(6, 98);
        m.Write<std::uint32_t>(id);
        return m;
    }
    // The type comes before the on flag. Both are single bytes, so swapping them would still give
    // a body of the right length, only with another meaning.
    static XPacket Defence(std::uint32_t id, std::uint8_t type, std::uint8_t on) {
        XPacket m(6, 125);
        m.Write<std::uint32_t>(id);
        m.Write<std::uint8_t>(type);
        m.Write<std::uint8_t>(on);
        return m;
    }
    // Filled in SetUp by AddPlayer. The fixture keeps only the pointer and does not delete the
    // player.
    CPlayer* other = nullptr;
    // As a member, the timer is in place before SetUp runs and goes away only after TearDown, so
    // both run on manual time.
    qmtest::ScopedManualTimer timer;
};

TEST_F(MoverCommands, APlaceOverGroundMovesAndTurnsAndOverAHoleOnlyTurns) {
    // The place asks for z 150 and the ground is at 60, a drop of 90, which is inside the 200
    // units searched. The mover therefore ends at the ground's z and not at the z in the message.
    GameWorldManager::GetInstance().SetGroundHeight(60.0f);
    Deliver(Place(kOther, hkvVec3(310.0f, -45.0f, 150.0f), 90.0f));
    EXPECT_EQ(other->GetPosition(), hkvVec3(310.0f, -45.0f, 60.0f));
    EXPECT_FLOAT_EQ(other->GetTargetYaw(), 90.0f);
    // The ground lies 400 below: past the 200 units the place looks.
    GameWorldManager::GetInstance().SetGroundHeight(-250.0f);
    Deliver(Place(kOther, hkvVec3(-20.0f, 75.0f, 150.0f), 180.0f));
    // The expected position is still the one from the first place, while the yaw goes from 90 to
    // 180. Finding no ground cancels the move but not the turn.
    EXPECT_EQ(other->GetPosition(), hkvVec3(310.0f, -45.0f, 60.0f));
    EXPECT_FLOAT_EQ(other->GetTargetYaw(), 180.0f);
}

TEST_F(MoverCommands, AStopAtForAHeldMoverChangesNothing) {
    // The extra move must be running before the stop-at arrives. Its survival is the second sign,
    // beside the unchanged position, that a held mover skips the whole message.
    other->SetExtraMoving(3.0f, 4.0f, 5.0f, 0);
    other->SetHold(true);
    XPacket m(6, 72);
    m.Write<std::uint32_t>(kOther);
    for (float v : {500.0f, 500.0f, 0.0f, 45.0f}) m.Write<float>(v);
    Deliver(m);
    EXPECT_EQ(other->GetPosition(), hkvVec3(-260.0f, 130.0f, 100.0f));
    EXPECT_FALSE(other->GetExtraMoving().isZero()) << "the extra move goes on";
}

// The stop drops the movement asked for this frame (and the animation's
// share) before it places the mover, so the frame's end moves it no further.
TEST_F(MoverCommands, AStopAtDropsTheFramesMotionDelta) {
    other->SetMotionDeltaWorldSpace(hkvVec3(30.0f, 0.0f, 0.0f));
    other->SetMotionDeltaAnim(hkvVec3(0.0f, 12.0f, 0.0f));
    XPacket m(6, 72);
    m.Write<std::uint32_t>(kOther);
    for (float v : {500.0f, 500.0f, 0.0f, 45.0f}) m.Write<float>(v);
    Deliver(m);
    EXPECT_TRUE(other->GetMotionDeltaWorldSpace().isZero());
    EXPECT_TRUE(other->GetMotionDeltaAnim().isZero());
}

TEST_F(MoverCommands, ExtraMovesKeepTheirVectorAndTheListSkipsMissingMovers) {
    XPacket single(6, 73);
    single.Write<std::uint32_t>(kOther);
    for (float v : {12.0f, -7.0f, 0.0f, 300.0f, 30.0f}) single.Write<float>(v);  // vector, push, yaw
    Deliver(single);
    EXPECT_EQ(other->GetExtraMoveVector(), hkvVec3(12.0f, -7.0f, 0.0f));
    // The extra move is kept as one vector whose x and y are the direction values and whose z slot
    // holds the push. (12, -7, 0) with push 300 therefore reads back as (12, -7, 300).
    EXPECT_EQ(other->GetExtraMoving(), hkvVec3(12.0f, -7.0f, 300.0f));
    // The single message sets the target yaw, whereas the list further down is checked on GetYaw,
    // the current one. The two messages differ in how they turn the mover as well as in field
    // order.
    EXPECT_FLOAT_EQ(other->GetTargetYaw(), 30.0f);

    XPacket list(6, 83);
    list.Write<std::uint32_t>(0);
    list.Write<std::uint8_t>(2);
    // The entry of an absent mover still has to be read in full, its id and five floats. Stopping
    // or skipping early would make the next entry start in the wrong place, and the own player's
    // values would come out shifted.
    list.Write<std::uint32_t>(4040);  // nobody
    for (float v : {1.0f, 1.0f, 0.0f, 10.0f, 50.0f}) list.Write<float>(v);
    list.Write<std::uint32_t>(kMe);
    // Here the yaw stands before the push, the reverse of the single message. Reading 270 as the
    // push would give (-5, 8, 270) in place of the expected (-5, 8, 120).
    for (float v : {-5.0f, 8.0f, 0.0f, 270.0f, 120.0f}) list.Write<float>(v);  // vector, yaw, push
    Deliver(list);
    EXPECT_EQ(me().GetExtraMoving(), hkvVec3(-5.0f, 8.0f, 120.0f));
    EXPECT_FLOAT_EQ(me().GetYaw(), 270.0f) << "the list turns at once";
}

// An extra move names the point the mover is carried to and its speed in
// units a millisecond; a stop-at a few units away slides there at 0.1. The
// mover goes there frame by frame and then stands.
TEST_F(MoverCommands, ExtraMovesAndTheStopSlideCarryTheMoverToTheirPointThenStop) {
    XPacket single(6, 73);
    single.Write<std::uint32_t>(kOther);
    for (float v : {-200.0f, 130.0f, 0.0f, 0.3f, 90.0f}) single.Write<float>(v);  // vector, push, yaw
    XPacket list(6, 83);
    list.Write<std::uint32_t>(0);
    list.Write<std::uint8_t>(1);
    list.Write<std::uint32_t>(kOther);
    for (float v : {-260.0f, 70.0f, 0.0f, 0.0f, 0.2f}) list.Write<float>(v);  // vector, yaw, push
    XPacket stopAt(6, 72);
    stopAt.Write<std::uint32_t>(kOther);
    for (float v : {-230.0f, 130.0f, 100.0f, 45.0f}) stopAt.Write<float>(v);
    // A case without a message is the control: it shows that the frames alone do not move the
    // player.
    struct Case {
        const char* name;
        const XPacket* message;
        // Speeds are per millisecond and a frame is 100 ms, so 0.3 gives 30 units a frame, 0.2
        // gives 20 and 0.1 gives 10. Each moving case has one frame more than it needs, which
        // catches a mover that overshoots its point or keeps going.
        std::vector<hkvVec2> at;  // (x, y) after each frame of 0.1 s
    };
    const Case cases[] = {
        {"extra move: 60 units at 0.3", &single, {{-230, 130}, {-200, 130}, {-200, 130}}},
        {"extra-move list: 60 units at 0.2", &list, {{-260, 110}, {-260, 90}, {-260, 70}, {-260, 70}}},
        {"stop-at 30 units away: a slide at 0.1", &stopAt, {{-250, 130}, {-240, 130}, {-230, 130}, {-230, 130}}},
        {"no message: nothing moves", nullptr, {{-260, 130}, {-260, 130}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one mover, so the leftover move and the position are reset first.
        // Without this a case would start from where the previous one ended.
        other->ReleaseExtraMoving();
        other->SetPosition_ForLua(hkvVec3(-260.0f, 130.0f, 100.0f));
        if (c.message) Deliver(*c.message);
        for (std::size_t frame = 0; frame < c.at.size(); ++frame) {
            // The timer step and the entity pass are given the same 0.1 s, so code that reads
            // either one sees the same frame length.
            timer.SetStep(0.1f);
            VisGame_cl::RunEntityPass(0.1f);
            EXPECT_NEAR(other->GetPosition().x, c.at[frame].x, 1e-3f) << "frame " << frame;
            EXPECT_NEAR(other->GetPosition().y, c.at[frame].y, 1e-3f) << "frame " << frame;
        }
        // Reaching the point must also end the extra move. A mover that stands still while the
        // move is flagged as running would pass the position checks and fail here.
        EXPECT_FALSE(other->IsExtraMoving());
    }
}

TEST_F(MoverCommands, StanceAndTargetReachTheMover) {
    XPacket stance(6, 66);
    stance.Write<std::uint32_t>(kOther);
    stance.Write<std::uint8_t>(1);
    Deliver(stance);
    XPacket target(6, 68);
    target.Write<std::uint32_t>(kOther);
    // Two ids follow each other, first the mover and then the one it targets. Reversed, the
    // message would be about the own player.
    target.Write<std::uint32_t>(kMe);
    Deliver(target);
    EXPECT_EQ(other->GetTargetID(), kMe);
}

TEST_F(MoverCommands, SlowMotionWithoutThePlayerStillSlowsTheWorldAndTheEndRestoresIt) {
    // Nobody in the scene has this id. The world's slow motion must not depend on finding the
    // player, since only the pace correction needs one.
    Deliver(SlowStart(4242, 0.25f));
    EXPECT_TRUE(Vision::GetTimer()->m_bSlowMotion);
    EXPECT_FLOAT_EQ(Vision::GetTimer()->m_fSlowMotionFactor, 0.25f);
    Deliver(SlowEnd(4242));
    EXPECT_FALSE(Vision::GetTimer()->m_bSlowMotion);
    EXPECT_FLOAT_EQ(Vision::GetTimer()->m_fSlowMotionFactor, 1.0f);
}

TEST_F(MoverCommands, TheNamedPlayerKeepsItsPaceInSlowMotion) {
    Deliver(SlowStart(kOther, 0.5f));
    // The named player runs at the inverse of the world's scale: 1 / 0.5 = 2. Doubled speed in a
    // world at half speed keeps its visible pace unchanged, and both animation and attack speed
    // need it.
    EXPECT_FLOAT_EQ(other->GetAnimSpeed(), 2.0f);
    EXPECT_FLOAT_EQ(other->GetAttackSpeed(), 2.0f);
    Deliver(SlowEnd(kOther));
    EXPECT_FLOAT_EQ(other->GetAnimSpeed(), 1.0f);
    EXPECT_FLOAT_EQ(other->GetAttackSpeed(), 1.0f);
}

TEST_F(MoverCommands, ASlowMotionScaleThatIsNotAPositiveNumberOrPastTheTimersRangeIsRefused) {
    // 1e30 overflowed the engine timer's scaled ticks; 1e-30 made the
    // player's pace 1e30.
    for (float scale : {0.0f, -2.0f, std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity(),
                        1e30f, 1e-30f, 1000.5f, 0.0009f}) {
        // The log is emptied for each scale, so the single expected line belongs to this scale and
        // not to an earlier one.
        CDebugLog::ClearAll();
        Deliver(SlowStart(kOther, scale));
        EXPECT_FALSE(Vision::GetTimer()->m_bSlowMotion) << scale;
        // A refused start must leave the player alone too. Correcting its pace without slowing the
        // world would make it run too fast, or too slow for a scale above one.
        EXPECT_FLOAT_EQ(other->GetAnimSpeed(), 1.0f) << scale;
        EXPECT_EQ(uitest::LogLinesWith("receive_eSUB_CMD_SKILL_SLOW_MOTION_START : time scale").size(), 1u) << scale;
    }
}

TEST_F(MoverCommands, TheDefenceTypeOffLogsOnlyAMismatch) {
    Deliver(Defence(kOther, 3, 1));
    EXPECT_EQ(other->GetDefenseType(), 3) << "invincible on the skill layer";
    // Cleared so that the emptiness check below judges only the off message that follows.
    CDebugLog::ClearAll();
    Deliver(Defence(kOther, 0, 0));
    EXPECT_EQ(other->GetDefenseType(), 0);
    EXPECT_TRUE(uitest::LogLinesWith("Miss match defense type").empty()) << "the types match";
    Deliver(Defence(kOther, 3, 1));
    Deliver(Defence(kOther, 3, 0));
    // C(0) shows that the mover's type is compared after the off has been applied. It was 3 before
    // this message, is 0 afterwards, and so an off naming type 3 is logged, while the earlier off
    // naming type 0 matched.
    EXPECT_EQ(uitest::LogLinesWith("receive_eSUB_CMD_SKILL_DEFENCE_TYPE - Miss match defense type S(3) / C(0)").size(), 1u);
}

// Where the card's monsters would come from: each request is recorded (card,
// object id, place) and none is made.
struct RecordingCardSource : CMoverEx::ISummonSource {
    CMoverEx* CreateSummon(int, int, int, const hkvVec3&, CMoverEx*) override { return nullptr; }
    void ReRegisterSummon(int, int, CMoverEx*, CMoverEx*) override {}
    // Returns null after noting the request, so the handler must cope with a summon that yields no
    // object. The card is still expected to become the summon card in that case.
    CMoverEx* CreateAkashicObject(int akashicId, const hkvVec3& point, std::uint32_t objectId) override {
        char place[96];
        // One fixed decimal gives a place exactly one spelling, such as -260.0 140.0 100.0, and
        // lets the tests compare whole strings despite tiny rounding in the turned offset.
        std::snprintf(place, sizeof place, " at %.1f %.1f %.1f", point.x, point.y, point.z);
        calls.push_back("card " + std::to_string(akashicId) + " id " + std::to_string(objectId) + place);
        return nullptr;
    }
    std::vector<std::string> calls;
};

// Adds a one-row card table and the recording source to the mover fixture. Both are global state,
// so what SetUp installs TearDown has to remove.
class CardSummon : public MoverCommands {
protected:
    void SetUp() override {
        MoverCommands::SetUp();
        TB_AKASHIC_RECORDS card{};
        card.key = 950;
        // The two ids differ on purpose in the test data: if the name text were taken for the
        // skill, the record would show 9001 where 9100 is expected.
        card.nameTextId = 9001;  // the name text: not the skill
        card.skillId = 9100;     // the skill its monster starts with
        qmtest::LoadTableRows<TB_AKASHIC_RECORDS>({card});
        CMoverEx::s_pSummonSource = &source;
    }
    void TearDown() override {
        // The static pointer refers to a member of this fixture. Left set, it would dangle once
        // the fixture is destroyed, and the next summon would call into a dead object.
        CMoverEx::s_pSummonSource = nullptr;
        qmtest::LoadTableRows<TB_AKASHIC_RECORDS>({});
        MoverCommands::TearDown();
    }
    static XPacket Summon(std::uint32_t mover, std::uint32_t object, std::uint32_t card) {
        XPacket m(6, 123);
        m.Write<std::uint32_t>(mover);
        m.Write<std::uint32_t>(object);
        for (float v : {0.8f, 0.5f, 10.0f, 0.0f, 0.0f}) m.Write<float>(v);  // fade, offset
        m.Write<std::uint8_t>(0);
        // With yaw 90 the offset (10, 0, 0) turns to (0, 10, 0). Added to the mover's (-260, 130,
        // 100) this gives (-260, 140, 100), the place expected in the recorded calls.
        m.Write<float>(90.0f);  // the yaw turns the offset onto +y
        m.Write<std::uint32_t>(card);
        return m;
    }
    RecordingCardSource source;
};

TEST_F(CardSummon, ObjectIdZeroTakesTheNextClientIdAndTheCardBecomesTheSummonCard) {
    // The counter is static and keeps its value between tests, so it is read here and compared
    // relative to that value. A fixed number would depend on which tests ran before.
    const std::uint32_t counter = CMover::m_sCreateMonsterID;
    Deliver(Summon(kOther, 0, 950));
    EXPECT_EQ(source.calls, std::vector<std::string>{"card 950 id " + std::to_string(counter) + " at -260.0 140.0 100.0"});
    EXPECT_EQ(CMover::m_sCreateMonsterID, counter + 1);
    // The argument selects one of two records: true is the summon card read here, false is the
    // last used card that the next test sets.
    const CMoverEx::AkashicRecord* record = other->GetAkashicRecord(true);
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(record->akashicId, 950);
    EXPECT_EQ(record->skillId, 9100);

    // The server's own id is used as it stands.
    source.calls.clear();
    Deliver(Summon(kOther, 70001, 950));
    EXPECT_EQ(source.calls, std::vector<std::string>{"card 950 id 70001 at -260.0 140.0 100.0"});
    // A server id must not use up a client id, so the counter stays where the first summon left
    // it.
    EXPECT_EQ(CMover::m_sCreateMonsterID, counter + 1);
}

TEST_F(CardSummon, AnUnknownCardTakesTheLastUsedCardOrNothing) {
    // The table holds only card 950, so 951 is not found. With no used card to fall back on,
    // nothing is requested and no summon card is recorded.
    Deliver(Summon(kOther, 0, 951));
    EXPECT_TRUE(source.calls.empty()) << "no card and no card used";
    EXPECT_EQ(other->GetAkashicRecord(true), nullptr);

    const CMoverEx::AkashicRecord used{960, 9200};
    // Fills the used-card slot. The same unknown card 951 now resolves to 960, which is not in the
    // table either, so the values must come from this record.
    other->SetAkashicRecord(false, &used, 3);
    Deliver(Summon(kOther, 70002, 951));
    EXPECT_EQ(source.calls, std::vector<std::string>{"card 960 id 70002 at -260.0 140.0 100.0"});
    other->ClearAkashicSlot();
}

TEST_F(CardSummon, AShortBodyOrAnAbsentMoverSummonsNothing) {
    // The body ends after the two ids, before the floats and the card id. The handler must give up
    // before it creates anything or records a card.
    XPacket cut(6, 123);
    cut.Write<std::uint32_t>(kOther);
    cut.Write<std::uint32_t>(0);
    Deliver(cut);
    Deliver(Summon(0x7FFF0001, 0, 950));
    EXPECT_TRUE(source.calls.empty());
    EXPECT_EQ(other->GetAkashicRecord(true), nullptr);
}

// ---- Special weapon modes --------------------------------------------------------

class SpecialModes : public MoverCommands {
protected:
    void SetUp() override {
        MoverCommands::SetUp();
        // The cross-hair calls can only be observed on a movie, so one is made with a CrossHair
        // clip and bound to the head-up display under that name.
        VScaleformMovieInstance* movie = MakeMovie("GUI\\cues.gfx");
        const Scaleform::GFx::Value cross = UiMovie::AddClip(UiMovie::Root(movie), "CrossHair");
        ScaleformListener_cl::BindMovieValue(FindInGameDialog<HeadUpDisplay_cl>(), "CrossHair", cross);
        // Emptied last, so that calls made while setting up are not counted as the effect of a
        // mode message.
        UiMovie::ClearJournal();
    }
    static XPacket Mode(std::uint32_t id, std::uint32_t mode, float seconds, std::uint8_t charges) {
        XPacket m(6, 60);
        m.Write<std::uint32_t>(id);
        m.Write<std::uint32_t>(mode);
        m.Write<float>(seconds);
        m.Write<std::uint8_t>(charges);
        return m;
    }
    static std::vector<std::string> CrossHairCalls() {
        std::vector<std::string> out;
        for (const std::string& line : UiMovie::JournalLines({UiMovie::EntryKind::Invoke}))
            if (line.find("CrossHair.") != std::string::npos) out.push_back(line.substr(line.find("CrossHair.") + 10));
        return out;
    }
};

// One row of the class table: the calls are the full expected sequence, so an empty list means the
// cross-hair must not be touched at all.
struct SpecialModeCase {
    const char* name;
    int charClass;
    std::uint32_t mode;
    std::vector<std::string> calls;
};

class OwnSpecialModes : public SpecialModes, public ::testing::WithParamInterface<SpecialModeCase> {};

TEST_P(OwnSpecialModes, TheOwnCrossHairShowsTheModeOfItsClass) {
    const SpecialModeCase& c = GetParam();
    me().SetClass(c.charClass);
    // The time goes out in seconds and reaches the cross-hair in milliseconds: 2.5 becomes
    // SetCounterTime(2500). The player itself keeps 2.5.
    Deliver(Mode(kMe, c.mode, 2.5f, 3));
    EXPECT_EQ(CrossHairCalls(), c.calls);
    // Checked for each class, including the one with no cross-hair display: storing the mode does
    // not depend on showing it.
    EXPECT_EQ(me().GetSpecialModeId(), c.mode);
    EXPECT_FLOAT_EQ(me().GetSpecialModeTime(), 2.5f);
    EXPECT_EQ(me().GetSpecialModeCharge(), 3);
    EXPECT_EQ(me().GetSpecialShotCount(), 3) << "the own charges are spent from the server's count";
}

// The row name becomes part of the test name, so it must be unique and made of letters and digits.
// In the rows for class 9 mode 1 shows the display and mode 2 hides it, while class 4 is hidden by
// mode 0.
INSTANTIATE_TEST_SUITE_P(
    Classes, OwnSpecialModes,
    ::testing::Values(
        SpecialModeCase{"CounterOn", 4, 1,
                        {"SetCounterTime(2500)", "SetCounterUseCount(3)", "SetVisibleCounterCrosshair(true)"}},
        SpecialModeCase{"CounterOff", 4, 0,
                        {"SetCounterTime(2500)", "SetCounterUseCount(3)", "SetVisibleCounterCrosshair(false)"}},
        SpecialModeCase{"ReinforcedShotOn", 9, 1, {"SetReinforcedShotCount(3)", "SetVisibleReinforcedShot(true)"}},
        SpecialModeCase{"ReinforcedShotOff", 9, 2, {"SetReinforcedShotCount(3)", "SetVisibleReinforcedShot(false)"}},
        SpecialModeCase{"OtherClassStoresOnly", 5, 1, {}}),
    [](const auto& info) { return std::string(info.param.name); });

// A shot the server's skill answer reports as using a charge counts down on
// the counter the class's mode put on the cross-hair.
TEST_F(SpecialModes, AChargeUsedCountsDownOnTheCounterTheModeShows) {
    // The classes count down through different calls: class 4 has a separate update call, class 9
    // repeats the one that set the count. Both go from 3 to 2.
    struct Case {
        int charClass;
        std::vector<std::string> calls;
    };
    const Case cases[] = {
        {4, {"SetCounterTime(2500)", "SetCounterUseCount(3)", "SetVisibleCounterCrosshair(true)",
             "UpdateCounterUseCount(2)"}},
        {9, {"SetReinforcedShotCount(3)", "SetVisibleReinforcedShot(true)", "SetReinforcedShotCount(2)"}},
    };
    me().SetStanceRevertTime(20.0f);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.charClass);
        // Each case compares the whole sequence from mode to countdown, so the calls of the
        // previous class must be gone.
        UiMovie::ClearJournal();
        me().SetClass(c.charClass);
        Deliver(Mode(kMe, 1, 2.5f, 3));
        CMyPlayer::SetPendingSkill(0);
        STSkillUseResult answer;
        answer.chargeUsed = 1;
        XPacket used(6, 9);
        Wire::WriteRecord(used, answer);
        Deliver(used);
        EXPECT_EQ(CrossHairCalls(), c.calls);
        EXPECT_EQ(me().GetSpecialShotCount(), 2);
    }
    me().SetStanceRevertTime(0.0f);
}

TEST_F(SpecialModes, AnotherPlayersModeIsStoredWithoutTheOwnCrossHair) {
    me().SetClass(4);
    // Both players get class 4, the class whose mode does reach the cross-hair. The empty call
    // list can then only come from the mode belonging to someone else.
    other->SetClass(4);
    Deliver(Mode(kOther, 1, 6.0f, 255));
    EXPECT_EQ(other->GetSpecialModeId(), 1u);
    EXPECT_FLOAT_EQ(other->GetSpecialModeTime(), 6.0f);
    // The charge is an unsigned byte, so 255 must come back as 255 and not as -1.
    EXPECT_EQ(other->GetSpecialModeCharge(), 255);
    EXPECT_TRUE(CrossHairCalls().empty());
    EXPECT_EQ(me().GetSpecialModeId(), 0u);
}

TEST_F(SpecialModes, TheBarsModeDisplayFollowsTheOwnSpecialModeOneOfClassesFourFiveAndNine) {
    QuickSlotDialog_cl* bar = FindInGameDialog<QuickSlotDialog_cl>();
    ASSERT_NE(bar, nullptr);
    other->SetClass(4);
    struct Case {
        const char* what;
        std::uint32_t player;
        int charClass;
        std::uint32_t mode;
        bool before;
        bool after;
    };
    const Case cases[] = {
        {"class 4, mode 1", kMe, 4, 1, false, true},
        {"class 4, mode 0", kMe, 4, 0, true, false},
        {"class 5, mode 1", kMe, 5, 1, false, true},
        {"class 9, mode 1", kMe, 9, 1, false, true},
        {"class 9, mode 2", kMe, 9, 2, true, false},
        {"class 3 leaves the display", kMe, 3, 1, false, false},
        {"class 3 leaves the display on", kMe, 3, 0, true, true},
        {"another player's mode", kOther, 4, 1, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        me().SetClass(c.charClass);
        // The display is forced to a known state before each message. The two class 3 rows need
        // both states, since a display left alone and one switched off look the same when it
        // starts off.
        bar->SetSpecialModeDisplay(c.before);
        Deliver(Mode(c.player, c.mode, 2.0f, 3));
        EXPECT_EQ(bar->IsSpecialModeDisplayOn(), c.after);
    }
}

TEST_F(SpecialModes, AModeTimeThatIsNotANumberOrAShortBodyChangesNothing) {
    me().SetClass(4);
    Deliver(Mode(kMe, 1, std::numeric_limits<float>::quiet_NaN(), 3));
    EXPECT_EQ(uitest::LogLinesWith("receive_eSUB_CMD_SKILL_SPECIAL_MODE : mode time not finite").size(), 1u);
    Deliver(Mode(kMe, 1, 2.0f, 3), 11);  // the charge byte is missing
    EXPECT_EQ(uitest::LogLinesWith("receive_eSUB_CMD_SKILL_SPECIAL_MODE : unreadable body").size(), 1u);
    EXPECT_EQ(me().GetSpecialModeId(), 0u);
    // 255 is the charge a player holds before a mode arrives, so neither refused message may have
    // stored its 3.
    EXPECT_EQ(me().GetSpecialModeCharge(), 255);
    EXPECT_TRUE(CrossHairCalls().empty());
}

// ---- Combo motions and the hit slow -------------------------------------------------

class MoverSkillCommands : public MoverCommands {
protected:
    static constexpr int kComboKey = 40;
    static constexpr int kSecondComboKey = 41;
    void SetUp() override {
        MoverCommands::SetUp();
        auto set = std::make_shared<VAnimationSet>();
        set->RegisterAnimInfo(1, 1, 0, "Stand", 0, 1.0f);
        set->RegisterAnimInfo(kComboKey, 24, 0, "Combo_A", 0, 0.8f);
        // Both steps share the value 24 and differ in the one after it, 0 and 1. That is the index
        // the chain test reads back through GetSubComboIndex.
        set->RegisterAnimInfo(kSecondComboKey, 24, 1, "Combo_B", 0, 0.6f);
        other->GetAnimEntity().SetAnimationSet(set);
    }
    // A combo step plays only while a skill row is set and the mover is in its action state.
    // Without this call the message just turns the mover.
    void RunSkill() {
        other->SetCurSkillRow(500);
        other->SetStatus(CMoverEx::ST_ACTION);
    }
    static XPacket Combo(std::uint32_t id, std::uint32_t key, float yaw) {
        XPacket m(6, 75);
        m.Write<std::uint32_t>(id);
        m.Write<std::uint32_t>(key);
        m.Write<float>(yaw);
        return m;
    }
    // The second value is optional so that one builder serves the resume, which carries just an
    // id, and the slow end, both whole and cut short.
    static XPacket IdOnly(std::uint8_t sub, std::uint32_t id, bool second = false) {
        XPacket m(6, sub);
        m.Write<std::uint32_t>(id);
        if (second) m.Write<std::uint32_t>(0);
        return m;
    }
};

TEST_F(MoverSkillCommands, ComboMotionsStepTheSubComboChainWithinItsLimitAndThenEndIt) {
    RunSkill();
    other->SetSubComboLimit(2);
    Deliver(Combo(kOther, kComboKey, 135.0f));
    EXPECT_FLOAT_EQ(other->GetYaw(), 135.0f) << "the turn is at once";
    EXPECT_EQ(other->GetCurAnimKey(), kComboKey);
    EXPECT_EQ(other->GetSubComboAnim(), kComboKey);
    EXPECT_EQ(other->GetSubComboCount(), 1);
    EXPECT_EQ(other->GetSubComboIndex(true), 0);
    Deliver(Combo(kOther, kSecondComboKey, 135.0f));
    EXPECT_EQ(other->GetCurAnimKey(), kSecondComboKey);
    EXPECT_EQ(other->GetSubComboCount(), 2);
    EXPECT_EQ(other->GetSubComboIndex(true), 1);
    // The limit is reached: the chain ends (step -1, limit -1, count 0, the
    // end time now) and the step is not played.
    timer.Set(7.5f);
    Deliver(Combo(kOther, kComboKey, 90.0f));
    EXPECT_NE(other->GetCurAnimKey(), kComboKey);
    EXPECT_EQ(other->GetSubComboAnim(), -1);
    EXPECT_EQ(other->GetSubComboLimit(), -1);
    EXPECT_EQ(other->GetSubComboCount(), 0);
    EXPECT_FLOAT_EQ(other->GetSubComboEndTime(), 7.5f);
    // Without a limit any number of steps plays; key -1 ends the chain.
    RunSkill();
    // The ended chain left the limit at -1, which means unlimited. The keys alternate as 40, 41,
    // 40, 41, so four steps are counted and 41 is the last one playing.
    for (int i = 0; i < 4; ++i) Deliver(Combo(kOther, i % 2 ? kSecondComboKey : kComboKey, 90.0f));
    EXPECT_EQ(other->GetSubComboCount(), 4);
    EXPECT_EQ(other->GetCurAnimKey(), kSecondComboKey);
    // As a signed value 0xFFFFFFFF is -1, the key that ends the chain in place of naming an
    // animation.
    Deliver(Combo(kOther, 0xFFFFFFFFu, 90.0f));
    EXPECT_EQ(other->GetSubComboCount(), 0);
    EXPECT_EQ(other->GetSubComboAnim(), -1);
}

TEST_F(MoverSkillCommands, AComboMotionWithoutASkillInUseOnlyTurns) {
    const int before = other->GetCurAnimKey();
    Deliver(Combo(kOther, kComboKey, 200.0f));
    EXPECT_FLOAT_EQ(other->GetYaw(), 200.0f);
    EXPECT_EQ(other->GetCurAnimKey(), before);
    EXPECT_EQ(other->GetSubComboCount(), 0);
    EXPECT_EQ(other->GetSubComboAnim(), -1);
}

TEST_F(MoverSkillCommands, TheHitSlowResumesWhatIsLeftAndMovesTheSkillEnd) {
    other->ApplyHitSlow(0.25f, 1.5f, 0.0f);
    // Something else gave the normal speed back before the slow ran out.
    other->CMover::SetSlowTime(0.0f, 1.0f);
    other->SetReactionRate(1.0f);
    other->GetAnimEntity().PlaySequence(kComboKey, true);
    other->GetAnimEntity().SetSequenceTime(0.3f);
    other->SetAnimSpeed(0.5f);
    other->SetSkillEndTimer(2.0f);
    Deliver(IdOnly(77, kOther));
    EXPECT_FLOAT_EQ(other->GetSlowTime(), 1.5f);
    EXPECT_FLOAT_EQ(other->GetReactionRate(), 0.25f);
    // The sequence is 0.8 s long and stands at 0.3, which leaves 0.5 s. At speed 0.5 that takes
    // 0.5 / 0.5 = 1 s, so the skill end moves from 2.0 to 1.0.
    EXPECT_FLOAT_EQ(other->GetSkillEndTimer(), 1.0f) << "0.5 s of animation left at half speed";
}

TEST_F(MoverSkillCommands, AResumeWithNoSlowLeftChangesNothing) {
    // The skill end is given a value no recalculation would be expected to produce, since no
    // sequence is started here; with no slow left it must stay at 2.0.
    other->SetSkillEndTimer(2.0f);
    Deliver(IdOnly(77, kOther));
    EXPECT_FLOAT_EQ(other->GetSlowTime(), 0.0f);
    EXPECT_FLOAT_EQ(other->GetReactionRate(), 1.0f);
    EXPECT_FLOAT_EQ(other->GetSkillEndTimer(), 2.0f);
}

TEST_F(MoverSkillCommands, TheHitSlowEndGivesTheNormalSpeedBackAndClearsTheChain) {
    for (int i = 0; i < 3; ++i) other->ApplyHitSlow(0.2f, 0.5f, 0.0f);
    // An assertion that stops the test: if the three hits had not been counted, the zero after the
    // end message would prove nothing.
    ASSERT_EQ(other->GetHitSlowCount(), 3);
    Deliver(IdOnly(80, kOther, true));
    EXPECT_EQ(other->GetHitSlowCount(), 0);
    EXPECT_FLOAT_EQ(other->GetHitSlowTime(), 0.0f);
    EXPECT_FLOAT_EQ(other->GetSlowTime(), 0.0f);
    EXPECT_FLOAT_EQ(other->GetReactionRate(), 1.0f);
    // A cut body (the second value missing) ends nothing.
    other->ApplyHitSlow(0.2f, 0.5f, 0.0f);
    Deliver(IdOnly(80, kOther, false));
    // The count was cleared above, so the new slow brings it to 1. It stays there because the
    // short body is dropped before any state changes.
    EXPECT_EQ(other->GetHitSlowCount(), 1);
}

}  // namespace
}  // namespace movercmdtest

}  // namespace mover_commands_test
