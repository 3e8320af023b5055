// Gestures and social-item poses of a player: which gesture plays, the seat
// bone a pose puts the player on, the outfit a posing object puts on and the
// leaving that puts the worn items back, seen in the player's motions, the
// appearance journal and the equipment.
#include <gtest/gtest.h>

#include "Engine/VAnimationEntity.h"
#include "GameObject/Registry/CObjectMng.h"
#include "GameObject/Objects/CSocialItemObject.h"
#include "Network/Records/SocialItemRecords.h"
#include "PlayerFixture.h"
#include "Table/CTableManager.h"
#include "Table/Rows/TB_GESTURE.h"
#include "GamePlugin/GamePluginComponents.h"
#include "Table/Rows/TB_MYROOM_FURNITURE.h"
#include "Table/Rows/TB_RESVFX.h"
#include "Table/Rows/TB_SOCIAL_ITEM.h"
#include "Table/Rows/TB_SOCIAL_MOTION.h"

namespace regtest {
namespace {

// Gesture ids double as keys of the rows SetUp loads. The wave and bench gestures name the same
// animation, "Wave", so a test tells them apart by id or row and not by motion. The animation of
// kUnregisteredGesture has a row but is left out of the set MakePlayer builds.
constexpr int kWaveGesture = 10, kSitGesture = 11, kUnregisteredGesture = 12, kBenchGesture = 13;
// The items differ in what the pose finds for them. The couch alone has a furniture row. The bench
// has motion records for the test class and for another one, kPlainItem has no motion record, and
// kPlainOtherClass has one for class kClass + 1 alone.
constexpr std::uint16_t kBench = 20, kPlainItem = 21, kPlainOtherClass = 22, kCouch = 23;
constexpr std::uint32_t kCouchFurniture = 300;
// Tests create an object under kCouchObject only. kBenchObject is passed as a bare id, which shows
// that a plain item applies its pose without an object in the registry.
constexpr std::uint32_t kCouchObject = 900, kBenchObject = 901;
// These numbers reappear as text in the journal checks: "AttachResVfx 5 44" is the couch effect on
// player 5, "AttachResVfx 5 45" the bench effect.
constexpr std::uint16_t kCouchEffect = 44, kBenchEffect = 45;

class PlayerGestures : public PlayerTest {
protected:
    void SetUp() override {
        PlayerTest::SetUp();
        // Kind 1 plays the first name alone, kind 2 runs the three names as start, loop and end.
        // The unused names of kind 1 are written once as "0" and once as empty text, and both
        // forms are played by the tests.
        auto gesture = [](std::uint32_t key, std::uint32_t kind, const wchar_t* a, const wchar_t* b, const wchar_t* c) {
            TB_GESTURE row{};
            row.key = key;
            row.playKind = kind;
            row.anims[0] = a, row.anims[1] = b, row.anims[2] = c;
            return row;
        };
        LoadRows<TB_GESTURE>("tb_Gesture", {gesture(kWaveGesture, 1, L"Wave", L"0", L"0"),
                                            gesture(kSitGesture, 2, L"Sit_Start", L"Sit_Loop", L"Sit_End"),
                                            gesture(kUnregisteredGesture, 1, L"Nobody_Has_This", L"", L""),
                                            gesture(kBenchGesture, 1, L"Wave", L"", L"")});
        auto social = [](std::uint16_t key, std::uint32_t furniture, std::uint8_t kind, std::uint16_t effect) {
            TB_SOCIAL_ITEM row{};
            row.key = key;
            row.effectId = effect;
            row.furnitureId = furniture;
            row.kind = kind;
            return row;
        };
        // Furniture 300 with kind 2 makes the couch a posing item that needs its object. The other
        // rows carry 0 for both and are handled as plain items.
        LoadRows<TB_SOCIAL_ITEM>("tb_Social_Item",
                                 {social(kCouch, kCouchFurniture, 2, kCouchEffect), social(kBench, 0, 0, kBenchEffect),
                                  social(kPlainItem, 0, 0, kBenchEffect), social(kPlainOtherClass, 0, 0, 0)});
        auto motion = [](std::uint16_t key, std::uint16_t item, std::uint8_t cls, std::uint16_t gestureId) {
            TB_SOCIAL_MOTION row{};
            row.key = key, row.itemId = item, row.classNumber = cls, row.gestureId = gestureId;
            return row;
        };
        // File order decides: the first record of the item and class wins.
        LoadRows<TB_SOCIAL_MOTION>("tb_Social_Motion", {motion(1, kBench, kClass + 1, kSitGesture),
                                                        motion(2, kBench, kClass, kBenchGesture),
                                                        motion(3, kBench, kClass, kSitGesture),
                                                        motion(4, kPlainOtherClass, kClass + 1, kWaveGesture)});
        TB_MYROOM_FURNITURE couch{};
        couch.key = kCouchFurniture;
        couch.outfitFlag = 1;  // the pose puts the outfit on
        couch.endSound = L"Couch_End";
        // The eight variants get distinct names, so a wrong index shows up in the bone or loop
        // that was picked. Variant 3 has "0" in place of a loop, which sends it back to variant 0.
        for (int v = 0; v < 8; ++v) {
            couch.loopAnimations[v] = v == 3 ? L"0" : (L"Couch_Loop_" + std::to_wstring(v));
            couch.idleAnimations[v] = L"Couch_Idle_" + std::to_wstring(v);
            // The seat number is appended to the suffix as two digits: variant 5 with seat 2 gives
            // "Seat5" + "02" = "Seat502".
            couch.seatSuffixes[v] = L"Seat" + std::to_wstring(v);
        }
        LoadRows<TB_MYROOM_FURNITURE>("tb_Myroom_Furniture", {couch});
        // The pose effects loop on the player.
        auto effect = [](std::uint16_t key, const wchar_t* name) {
            TB_RESVFX row{};
            row.key = key, row.effectName = name, row.attach = 1, row.looping = 1;
            return row;
        };
        LoadRows<TB_RESVFX>("tb_ResVFX", {effect(kCouchEffect, L"FX/Couch"), effect(kBenchEffect, L"FX/Bench")});
    }

    // Player 5 comes back ready to pose: its animations are registered and its creation step is
    // marked as run, so SetSocialItemState applies a pose at once. A test of the waiting state has
    // to switch that step off again.
    CPlayer* MakePlayer() {
        CPlayer* player = NewPlayer(5);
        auto set = std::make_shared<VAnimationSet>();
        int key = 1;
        for (const char* name : {"Wave", "Sit_Start", "Sit_Loop", "Sit_End"}) {
            // The four gesture animations take keys 1 to 4 and motions 61 to 64, so a gesture can
            // be recognised by its motion. The last argument is the length, one second, on which
            // the frame counts of the one-animation test depend.
            set->RegisterAnimInfo(key, 60 + key, 0, name, 0, 1.0f);
            ++key;
        }
        // Couch_Loop_3 is registered as well, although its table entry says "0". Falling back to
        // variant 0 is therefore decided by the row and not by a missing animation.
        for (int v = 0; v < 8; ++v)
            set->RegisterAnimInfo(key++, 99, 0, ("Couch_Loop_" + std::to_string(v)).c_str(), 0, 1.0f);
        player->GetAnimEntity().SetAnimationSet(set);
        player->SetCreateStepRun(true);
        player->AddComponent(new VCharacterParticleComponent("FXs\\P.XML"));
        return player;
    }
    // The object goes into the registry under the given id, and the pose looks it up by that id.
    // It has to exist before SetSocialItemState is called for the couch; otherwise nothing is
    // shown.
    CSocialItemObject* MakeObject(std::uint32_t objectId, std::uint16_t item) {
        STSocialItemInInfo record;
        record.info.objectId = objectId;
        record.info.socialItemId = item;
        return m_registry->CreateSocialItemObject(record);
    }
    // The server id and the upgrade are derived from the slot, 1005 and 5 for slot 5, so a test
    // can prove that the stash carries them along with the item id. They are set before the move,
    // which leaves the local pointer empty.
    void Wear(CPlayer* player, std::uint32_t id, int slot) {
        auto item = Item(id, slot);
        item->SetServerID(1000 + slot);
        item->SetUpgrade(slot);
        player->GetEquip()->AdoptEquipItem(slot, std::move(item));
    }
};

TEST_F(PlayerGestures, ASingleAnimationGestureNeedsItsAnimationButAlwaysStampsTheTime) {
    CPlayer* player = MakePlayer();
    const int before = player->GetCurMotion();
    Clock(12.5f);
    // The row exists but its animation does not, so the motion stays as it was while the start
    // time is still written.
    player->PlayGesture(kUnregisteredGesture);
    EXPECT_EQ(player->GetCurMotion(), before);
    EXPECT_FALSE(player->IsInLoopMotionBase());
    EXPECT_FLOAT_EQ(player->GetGestureStartTime(), 12.5f);

    Clock(14.0f);
    player->PlayGesture(kWaveGesture);
    EXPECT_TRUE(player->IsInLoopMotionBase());  // the gesture's motion counts as its own
    EXPECT_TRUE(player->IsEndRequest());        // and stops the mover when it ends
    EXPECT_FLOAT_EQ(player->GetGestureStartTime(), 14.0f);

    // No row: nothing at all, not even the time.
    Clock(20.0f);
    // Key 999 is in no loaded row. The time stays at 14.0 although the clock says 20.0, so the row
    // is looked up before the time is written.
    player->PlayGesture(999);
    EXPECT_FLOAT_EQ(player->GetGestureStartTime(), 14.0f);
}

// The motion end of the frame ends a one-animation gesture with its
// animation: the player keeps no gesture and its motion is no longer the
// gesture's own.
TEST_F(PlayerGestures, AOneAnimationGestureIsOverWhenItsAnimationHasPlayed) {
    CPlayer* player = MakePlayer();
    player->PlayGesture(kWaveGesture);
    // The motion is remembered here because IsLoopMotionAnim is asked about it again after the
    // gesture has ended.
    const int waveMotion = player->GetCurMotion();
    ASSERT_EQ(player->GetGestureRow(), CTableManager::FindGesture(kWaveGesture));
    ASSERT_TRUE(player->IsLoopMotionAnim(waveMotion));
    const float dt = 1.0f / 60.0f;
    float now = 1.0f;
    // Thirty frames of 1/60 s make 0.5 s, half of the one-second animation. The forty frames of
    // the next loop bring it to about 1.17 s, past the end. The clock and its step move together,
    // since the motion's progress is read from them.
    for (int i = 0; i < 30; ++i) {
        Clock(now += dt, dt);
        player->UpdateMotionState();
    }
    ASSERT_EQ(player->GetGestureRow(), CTableManager::FindGesture(kWaveGesture)) << "half-way it still plays";
    for (int i = 0; i < 40; ++i) {
        Clock(now += dt, dt);
        player->UpdateMotionState();
    }
    EXPECT_EQ(player->GetGestureRow(), nullptr);
    EXPECT_FALSE(player->IsInLoopMotionBase());
    EXPECT_FALSE(player->IsLoopMotionAnim(waveMotion));
}

TEST_F(PlayerGestures, AStartLoopEndGestureRunsAsALoopMotion) {
    CPlayer* player = MakePlayer();
    player->PlayGesture(kSitGesture);
    EXPECT_TRUE(player->IsLoopMotion());
    EXPECT_EQ(player->GetLoopMotionPhase(), 0);
    // Phase 0 is the start animation and phase 1 the loop. A true result means that the motion
    // goes on after the step.
    EXPECT_TRUE(player->AdvanceLoopMotion());
    EXPECT_EQ(player->GetLoopMotionPhase(), 1);
}

TEST_F(PlayerGestures, SeatBonesFollowTheClassLetterAndTheSeat) {
    TB_CHARACTER_INFO lettered = ClassRow(3000);
    // Letter 3 becomes "C" in the bone name. A row without a letter, or no row, gives
    // "PC_A_Root_Bone" whatever the seat.
    lettered.classLetter = 3;
    TB_CHARACTER_INFO unlettered = ClassRow(4000);
    struct Case {
        const TB_CHARACTER_INFO* row;
        int seat;
        const char* bone;
    };
    // Seat 0 adds no number, seat 2 adds "02" and seat 13 adds "13", which fixes both the padding
    // and the special case of zero.
    for (const Case& c : {Case{&lettered, 2, "PC_C_Sit02"}, Case{&lettered, 0, "PC_C_Sit"},
                          Case{&lettered, 13, "PC_C_Sit13"}, Case{&unlettered, 2, "PC_A_Root_Bone"},
                          Case{nullptr, 1, "PC_A_Root_Bone"}})
        EXPECT_EQ(CPlayer::MakeSeatBoneName(c.row, L"Sit", c.seat), c.bone) << c.bone << " " << c.seat;
}

TEST_F(PlayerGestures, APlainSocialItemPlaysTheFirstGestureOfItsClassAndAttachesItsEffect) {
    CPlayer* player = MakePlayer();
    // Record 1 is passed over for its class, record 2 matches and gives the bench gesture, and
    // record 3 would match too but comes later. With no record for the class the answer is 0.
    EXPECT_EQ(player->FindSocialItemGesture(kBench), kBenchGesture);
    EXPECT_EQ(player->FindSocialItemGesture(kPlainOtherClass), 0);
    player->SetSocialItemState(kBench, kBenchObject, 0, 0);
    EXPECT_TRUE(player->IsSocialPoseApplied());
    EXPECT_TRUE(player->IsInLoopMotionBase());  // "Wave" through the bench's gesture
    EXPECT_EQ(Appearance("AttachResVfx 5 45 255 0 -1").size(), 1u);

    // Without a record for the class: no gesture, the effect all the same.
    CPlayer* other = NewPlayer(6);
    other->SetCreateStepRun(true);
    other->SetSocialItemState(kPlainItem, kBenchObject, 0, 0);
    EXPECT_TRUE(other->IsSocialPoseApplied());
    EXPECT_FALSE(other->IsLoopMotion());
    EXPECT_EQ(Appearance("AttachResVfx 6 45 255 0 -1").size(), 1u);
}

TEST_F(PlayerGestures, AStateBeforeCreationWaitsAndAnUnknownItemStaysUnapplied) {
    CPlayer* player = MakePlayer();
    // With the creation step open the state is stored but not shown. ApplySocialItemPose later
    // works from the stored values, which is why it takes no arguments.
    player->SetCreateStepRun(false);
    player->SetSocialItemState(kBench, kBenchObject, 0, 0);
    EXPECT_FALSE(player->IsSocialPoseApplied());
    player->ApplySocialItemPose();  // the last creation step
    EXPECT_TRUE(player->IsSocialPoseApplied());

    CPlayer* other = NewPlayer(6);
    other->SetCreateStepRun(true);
    // Item 777 has no row. Keeping its id while the pose stays unapplied leaves a later call
    // something to work with.
    other->SetSocialItemState(777, kBenchObject, 0, 0);
    EXPECT_FALSE(other->IsSocialPoseApplied());
    EXPECT_EQ(other->GetSocialItemID(), 777);  // tried again by the next call
}

TEST_F(PlayerGestures, APosingObjectSeatsThePlayerOnItsBoneWithTheVariantsLoop) {
    MakeObject(kCouchObject, kCouch);
    CPlayer* player = MakePlayer();
    TB_CHARACTER_INFO row = ClassRow(kClass * 1000);
    // Letter 2 gives the "PC_B_" prefix of the expected bones.
    row.classLetter = 2;
    player->ApplyCharacterInfoRow(&row);
    struct Case {
        int variant;
        const char* bone;
    };
    // Variant 3's loop text starts with "0" and variant 9 is out of range:
    // both use variant 0.
    for (const Case& c : {Case{5, "PC_B_Seat502"}, Case{3, "PC_B_Seat002"}, Case{9, "PC_B_Seat002"}}) {
        // The journal is emptied for each variant because the checks below read its first bone
        // line and count exactly one effect line.
        AppearanceJournal::Clear();
        player->SetSocialItemState(kCouch, kCouchObject, 2, static_cast<std::uint8_t>(c.variant));
        ASSERT_TRUE(player->IsSocialPoseApplied()) << c.variant;
        EXPECT_EQ(Appearance("AttachUserToBone 5 ").at(0), std::string("AttachUserToBone 5 ") + c.bone);
        EXPECT_TRUE(player->IsLoopMotion());
        // The pose enters the loop phase directly, without a start animation.
        EXPECT_EQ(player->GetLoopMotionPhase(), 1);
        EXPECT_FALSE(player->IsCollisionEnable());
        EXPECT_TRUE(player->HasLocationFlag(8));
        EXPECT_EQ(Appearance("AttachResVfx 5 44 255 0 -1").size(), 1u);
        // Leaving at the end of each round clears the applied pose, so the next variant is applied
        // from the beginning.
        player->UpdateSocialItemState(hkvVec3(), 90.0f);
        EXPECT_FALSE(player->IsSocialPoseApplied());
    }
    // The row is a local variable, so the player is left without a row before it goes out of
    // scope.
    player->ApplyCharacterInfoRow(nullptr);
}

TEST_F(PlayerGestures, LeavingAPoseThatWasNeverShownDoesNothing) {
    CPlayer* player = MakePlayer();
    player->SetCreateStepRun(false);
    player->SetSocialItemState(kCouch, kCouchObject, 1, 0);  // no object: nothing shown
    // The position and angle passed here must have no effect. Leaving returns before it clears the
    // item id or detaches the effect.
    player->UpdateSocialItemState(hkvVec3(1, 2, 3), 45.0f);
    EXPECT_EQ(player->GetSocialItemID(), kCouch);  // not even cleared
    EXPECT_TRUE(Appearance("DetachEffect").empty());
}

TEST_F(PlayerGestures, TheOutfitStashesTheWornItemsAndLeavingPutsThemBackWhereTheServerSays) {
    MakeObject(kCouchObject, kCouch);
    CPlayer* player = MakePlayer();
    // Slots 3 and 5 lie in the range the outfit replaces and slot 12 does not, so one pose shows
    // both treatments.
    Wear(player, kHeadItem, 3);
    Wear(player, kGloves, 5);
    Wear(player, kHairItem, 12);
    player->SetSocialItemState(kCouch, kCouchObject, 1, 0);
    ASSERT_TRUE(player->IsSocialPoseApplied());
    EXPECT_EQ(player->GetStashedEquip(3).itemId, kHeadItem);
    EXPECT_EQ(player->GetStashedEquip(5).itemId, kGloves);
    EXPECT_TRUE(player->GetStashedEquip(12).IsEmpty());  // hair and face are left alone
    EXPECT_FALSE(player->GetEquip()->IsEquip(3));
    EXPECT_FALSE(player->GetEquip()->IsEquip(5));
    EXPECT_TRUE(player->GetEquip()->IsEquip(12));

    // The position given here is the one the player must stand at afterwards. Leaving also
    // rebuilds the worn items from the stash, empties it, and swaps location flag 8 for flag 4.
    player->UpdateSocialItemState(hkvVec3(400, 500, 0), 30.0f);
    EXPECT_EQ(player->GetPosition(), hkvVec3(400, 500, 0));
    EXPECT_TRUE(player->GetEquip()->IsEquip(3));
    ASSERT_TRUE(player->GetEquip()->IsEquip(5));
    EXPECT_EQ(player->GetEquip()->GetEquipItem(5)->GetServerID(), 1005u);
    EXPECT_EQ(player->GetEquip()->GetEquipItem(5)->GetUpgrade(), 5);
    EXPECT_TRUE(player->GetStashedEquip(5).IsEmpty());
    EXPECT_TRUE(player->IsCollisionEnable());
    EXPECT_FALSE(player->HasLocationFlag(8));
    EXPECT_TRUE(player->HasLocationFlag(4));
    EXPECT_EQ(Appearance("DetachEffect 5 ").size(), 1u);
    EXPECT_EQ(player->GetSocialItemID(), 0);
    EXPECT_EQ(player->GetSocialFurnitureID(), 0u);
    // "Couch_End" is the end sound of the furniture row, so the row has to be looked up before the
    // furniture id is cleared to 0.
    EXPECT_EQ(Lines("PlaySound3D Couch_End").size(), 1u);
}

TEST_F(PlayerGestures, AStashedItemThatLostItsRowIsSkippedAndTheLeaveStillFinishes) {
    MakeObject(kCouchObject, kCouch);
    CPlayer* player = MakePlayer();
    Wear(player, kHeadItem, 3);
    Wear(player, kGloves, 5);
    player->SetSocialItemState(kCouch, kCouchObject, 1, 0);
    ASSERT_EQ(player->GetStashedEquip(5).itemId, kGloves);
    // The tables change while seated: the gloves have no row any more.
    TB_ITEM head{};
    // The mask has 18 digits, matching the 18 equipment slots the loop below visits, and its digit
    // at index 3 is set for the head slot.
    head.key = kHeadItem, head.classifyId = 3, head.grade = 1, head.slotMask = L"000100000000000000";
    LoadRows<TB_ITEM>("tb_Item", {head});

    player->UpdateSocialItemState(hkvVec3(), 0.0f);
    EXPECT_TRUE(player->GetEquip()->IsEquip(3));
    EXPECT_FALSE(player->GetEquip()->IsEquip(5));
    // The entry of the gloves is emptied too, so an item that cannot be rebuilt is dropped and
    // does not stay behind in the stash.
    for (int slot = 0; slot < 18; ++slot) EXPECT_TRUE(player->GetStashedEquip(slot).IsEmpty()) << slot;
    EXPECT_EQ(player->GetPostEffectFlags() & CPlayer::PE_CHANGING, 0);  // post effects resumed
    EXPECT_FALSE(player->IsSocialPoseApplied());
    EXPECT_EQ(player->GetSocialItemID(), 0);
    EXPECT_EQ(Appearance("DetachEffect 5 ").size(), 1u);
}

}  // namespace
}  // namespace regtest
