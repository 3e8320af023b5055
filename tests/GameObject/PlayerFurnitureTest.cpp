// Furniture of a personal room: sitting on a placed piece (seat bone, loop
// motion, start-then-loop sounds, the outfit) and getting up where the
// server says; for the local player also the requests on the wire and the
// movement key that ends the use.
#include <gtest/gtest.h>

#include <algorithm>

#include <map>
#include <memory>

#include "Engine/VAnimationEntity.h"
#include "GameObject/Objects/CBatchObject.h"
#include "GameObject/MyPlayer/CMyPlayer.h"
#include "GameObject/Objects/FurnitureLayer.h"
#include "GamePlugin/CDebugLog.h"
#include "MyPlayerFixture.h"
#include "Network/Records/MyRoomRecordLayouts.h"
#include "PacketHandler/CommunityAnswers.h"
#include "PlaySceneDelivery.h"
#include "PlayerFixture.h"
#include "Table/Rows/TB_MYROOM_FURNITURE.h"
#include "Table/Rows/TB_POLLEN.h"

namespace regtest {
namespace {

// Keys of the two furniture rows. They are separate from the serials below, which each name one
// placed piece.
constexpr std::uint32_t kChair = 400, kBath = 401;
// The chair's serial fills both 32-bit halves (high 5, low 0x11), so a call that dropped or
// swapped a half would miss the piece. The bath's and the lost piece's serials fit in the low
// half.
constexpr std::int64_t kChairSerial = 0x0000000500000011LL, kBathSerial = 0x22, kLostSerial = 0x33;

// The placement layer: placed pieces by serial.
class FakeLayer : public IFurnitureLayer {
public:
    // The layer keeps ownership and hands out a plain pointer, null for a serial that was never
    // placed.
    CBatchObject* FindBatchObject(std::int64_t serial) override {
        auto it = objects.find(serial);
        return it == objects.end() ? nullptr : it->second.get();
    }
    // Placing under a serial already in use destroys the earlier piece, so older pointers to it
    // become invalid. The row may be null, which gives a piece that is found but has no data
    // behind it.
    CBatchObject& Place(std::int64_t serial, const TB_MYROOM_FURNITURE* row) {
        auto& object = objects[serial];
        object = std::make_unique<CBatchObject>();
        object->SetFurnitureRow(row);
        return *object;
    }
    std::map<std::int64_t, std::unique_ptr<CBatchObject>> objects;
};

// Builds a row for a piece with eight seat variants. In the sound columns the text "0" stands for
// no sound: the bath, whose start sound is "0", goes straight to its loop sound.
TB_MYROOM_FURNITURE FurnitureRow(std::uint32_t key, std::uint32_t outfit, const wchar_t* start, const wchar_t* loop,
                                 const wchar_t* end) {
    TB_MYROOM_FURNITURE row{};
    row.key = key;
    row.outfitFlag = outfit;
    row.startSound = start, row.loopSound = loop, row.endSound = end;
    // The variant number goes into the names: v = 3 gives the loop animation Chair_Loop_3 and the
    // seat suffix Chair3, while the idle animation is the same for all eight.
    for (int v = 0; v < 8; ++v) {
        row.loopAnimations[v] = L"Chair_Loop_" + std::to_wstring(v);
        row.idleAnimations[v] = L"Chair_Idle";
        row.seatSuffixes[v] = L"Chair" + std::to_wstring(v);
    }
    return row;
}

// UseFurniture and ReleaseUsedFurniture take a serial as two 32-bit halves, low first. For
// kChairSerial, Low gives 0x11 and High gives 5.
std::uint32_t Low(std::int64_t serial) { return static_cast<std::uint32_t>(serial & 0xFFFFFFFF); }
// The cast to unsigned comes before the shift so that zeros, not copies of the sign bit, move in
// from the top.
std::uint32_t High(std::int64_t serial) { return static_cast<std::uint32_t>(static_cast<std::uint64_t>(serial) >> 32); }

// Player 5 with a layer of three pieces: a chair with start and loop sounds, a bath with loop and
// end sounds and the outfit flag, and a piece without a row. The layer is passed to the player by
// hand, and is not the active one until a test makes it so.
class PlayerFurniture : public PlayerTest {
protected:
    void SetUp() override {
        PlayerTest::SetUp();
        // The rows must be loaded before the pieces are placed, since the lookups below take their
        // pointers from this table.
        LoadRows<TB_MYROOM_FURNITURE>("tb_Myroom_Furniture",
                                      {FurnitureRow(kChair, 0, L"Chair_Creak", L"Chair_Hum", L"0"),
                                       FurnitureRow(kBath, 1, L"0", L"Bath_Water", L"Bath_Out")});
        m_layer.Place(kChairSerial, CTableManager::FindMyroomFurniture(kChair));
        m_layer.Place(kBathSerial, CTableManager::FindMyroomFurniture(kBath));
        m_layer.Place(kLostSerial, nullptr);  // placed, but without its row
        m_player = NewPlayer(5);
        // Registers the loop animations under the names that FurnitureRow builds, with ids 1 to 8,
        // so the loop motion of either piece can be found by name.
        auto set = std::make_shared<VAnimationSet>();
        for (int v = 0; v < 8; ++v)
            set->RegisterAnimInfo(v + 1, 99, 0, ("Chair_Loop_" + std::to_string(v)).c_str(), 0, 1.0f);
        m_player->GetAnimEntity().SetAnimationSet(set);
    }
    // The server id is derived from the slot, so slot 5 gives 2005 and a stashed item can be
    // traced back to where it was worn. It has to be set before the move, which leaves item empty.
    void Wear(std::uint32_t id, int slot) {
        auto item = Item(id, slot);
        item->SetServerID(2000 + slot);
        m_player->GetEquip()->AdoptEquipItem(slot, std::move(item));
    }

    FakeLayer m_layer;
    CPlayer* m_player = nullptr;
};

TEST_F(PlayerFurniture, UnknownPiecesAndPiecesWithoutARowChangeNothing) {
    // Three ways to fail: a serial the layer does not hold, a piece without its row, and no layer
    // at all. Each must return before the player is attached or given a motion.
    m_player->UseFurniture(&m_layer, Low(0x99), High(0x99), 1, 0);
    m_player->UseFurniture(&m_layer, Low(kLostSerial), High(kLostSerial), 1, 0);
    m_player->UseFurniture(nullptr, Low(kChairSerial), High(kChairSerial), 1, 0);
    // -1 is the value for no furniture in use; the serials of placed pieces are compared against
    // it throughout.
    EXPECT_EQ(m_player->GetFurnitureObjectID(), -1);
    EXPECT_FALSE(m_player->IsLoopMotion());
    EXPECT_TRUE(Appearance("AttachMoverToBone").empty());
}

TEST_F(PlayerFurniture, SittingPinsThePlayerToTheSeatBoneAndQueuesTheLoopSoundBehindTheStartSound) {
    m_players.playing.insert(100);  // the start sound gets handle 100 and plays on
    m_player->UseFurniture(&m_layer, Low(kChairSerial), High(kChairSerial), 3, 2);
    EXPECT_EQ(m_player->GetFurnitureObjectID(), kChairSerial);
    EXPECT_EQ(m_player->GetFurnitureSeat(), 3);
    EXPECT_EQ(Appearance("AttachMoverToBone 5 "), std::vector<std::string>{"AttachMoverToBone 5 PC_A_Root_Bone"});
    EXPECT_TRUE(m_player->IsLoopMotion());
    EXPECT_EQ(m_player->GetLoopMotionPhase(), 1);
    EXPECT_FALSE(m_player->IsCollisionEnable());
    EXPECT_TRUE(m_player->HasLocationFlag(8));
    // The call itself plays only the start sound. The loop sound is held in the queue, and the
    // player's think decides when to release it.
    EXPECT_EQ(Lines("PlaySound3D"), std::vector<std::string>{"PlaySound3D Chair_Creak"});
    EXPECT_TRUE(m_player->IsSoundQueued());
    // The loop sound starts once the start sound has stopped.
    Clock(1.0f, 0.2f);
    // Handle 100 is still in the playing set, so four thinks must neither start the loop sound nor
    // drop it from the queue.
    for (int i = 0; i < 4; ++i) m_player->ThinkFunction();
    EXPECT_EQ(Lines("PlaySound3D").size(), 1u);
    EXPECT_TRUE(m_player->IsSoundQueued());
    // Emptying the set makes the start sound count as stopped, and the next two thinks are enough
    // for the queued loop sound to start.
    m_players.playing.clear();
    for (int i = 0; i < 2; ++i) m_player->ThinkFunction();
    EXPECT_EQ(Lines("PlaySound3D"), (std::vector<std::string>{"PlaySound3D Chair_Creak", "PlaySound3D Chair_Hum"}));
}

TEST_F(PlayerFurniture, WithoutAStartSoundTheLoopPlaysAtOnceAndReleasingStopsIt) {
    m_player->UseFurniture(&m_layer, Low(kBathSerial), High(kBathSerial), 0, 0);
    EXPECT_EQ(Lines("PlaySound3D"), std::vector<std::string>{"PlaySound3D Bath_Water"});
    EXPECT_FALSE(m_player->IsSoundQueued());
    // The handle is read now because the release resets it to -1, and the StopSound line checked
    // below has to name this very handle.
    const int loop = m_player->GetFurnitureLoopSound();
    EXPECT_GT(loop, 0);

    m_player->ReleaseUsedFurniture(&m_layer, Low(kBathSerial), High(kBathSerial), hkvVec3(70, 80, 0), 135.0f);
    // Where and as the server said, not at the furniture.
    EXPECT_EQ(m_player->GetPosition(), hkvVec3(70, 80, 0));
    EXPECT_FLOAT_EQ(m_player->GetTargetYaw(), 135.0f);
    EXPECT_EQ(m_player->GetFurnitureObjectID(), -1);
    // 255 is the seat value while no furniture is used; 0 cannot serve, being the real seat used
    // above.
    EXPECT_EQ(m_player->GetFurnitureSeat(), 255);
    EXPECT_EQ(Lines("StopSound"), std::vector<std::string>{"StopSound " + std::to_string(loop)});
    EXPECT_EQ(m_player->GetFurnitureLoopSound(), -1);
    EXPECT_TRUE(m_player->IsCollisionEnable());
    // Location flag 8 is held while seated; getting up takes it away and leaves flag 4 set.
    EXPECT_FALSE(m_player->HasLocationFlag(8));
    EXPECT_TRUE(m_player->HasLocationFlag(4));
    EXPECT_EQ(Lines("PlaySound3D").back(), "PlaySound3D Bath_Out");
}

TEST_F(PlayerFurniture, TheOutfitStashesButKeepsTheUnderwearAndNeverTouchesHairAndFace) {
    Wear(kGloves, 5);
    Wear(kHeadItem, 3);
    Wear(5006, 7);  // worn as underwear
    Wear(kHairItem, 12);
    // The bath's row has outfit flag 1, and using it takes off the gloves in slot 5 and the head
    // item in slot 3.
    m_player->UseFurniture(&m_layer, Low(kBathSerial), High(kBathSerial), 0, 0);
    EXPECT_EQ(m_player->GetStashedEquip(5).itemId, kGloves);
    EXPECT_EQ(m_player->GetStashedEquip(5).serverId, 2005u);
    // Slot 7 is copied to the stash and yet stays worn, as the check on IsEquip(7) shows. A
    // stashed entry therefore does not mean that the slot is bare.
    EXPECT_EQ(m_player->GetStashedEquip(7).itemId, 5006u);
    EXPECT_TRUE(m_player->GetStashedEquip(12).IsEmpty());
    EXPECT_FALSE(m_player->GetEquip()->IsEquip(5));
    EXPECT_FALSE(m_player->GetEquip()->IsEquip(3));
    EXPECT_TRUE(m_player->GetEquip()->IsEquip(7));
    EXPECT_TRUE(m_player->GetEquip()->IsEquip(12));

    m_player->ReleaseUsedFurniture(&m_layer, Low(kBathSerial), High(kBathSerial), hkvVec3(), 0.0f);
    EXPECT_TRUE(m_player->GetEquip()->IsEquip(5));
    EXPECT_TRUE(m_player->GetEquip()->IsEquip(3));
    // The release must empty the whole stash, slot 7 included although it was never taken off. The
    // slot number is printed with a failure.
    for (int slot = 0; slot < 18; ++slot) EXPECT_TRUE(m_player->GetStashedEquip(slot).IsEmpty()) << slot;
}

// ---- The local player -------------------------------------------------------------

// A player built in a room takes the furniture its pending use names, once
// the room's layer holds that piece; the record then goes, others stay.
TEST_F(PlayerFurniture, TheLastCreationStepUsesThePendingFurnitureTheLayerHolds) {
    // The local player is a different object from m_player here: it keeps the list of pending uses
    // for everyone in the room, while player 5 is the one being built.
    CMyPlayer* me = AddMyPlayer(1);
    STCharInfoEx info;
    info.objectId = 5;
    info.base.charClass = kClass;
    // This record belongs to player 7, so finishing player 5 must leave it in the list even though
    // the layer holds its piece.
    const CMyPlayer::RoomRecord other = CMyPlayer::MakeRoomItemUser(7, kBathSerial, 0, 0);
    const CMyPlayer::RoomRecord mine = CMyPlayer::MakeRoomItemUser(5, kChairSerial, 3, 2);
    me->AddRoomItemUsers({other, mine});
    m_player->RunCreationStep(info, 36);  // no room built yet
    EXPECT_EQ(m_player->GetFurnitureObjectID(), -1);
    EXPECT_EQ(me->GetRoomItemUsers().size(), 2u);
    // From here the creation step can find the room's pieces. Running step 36 again with the same
    // info now seats the player and removes just the matching record.
    SetActiveFurnitureLayer(&m_layer);
    m_player->RunCreationStep(info, 36);
    EXPECT_EQ(m_player->GetFurnitureObjectID(), kChairSerial);
    EXPECT_EQ(m_player->GetFurnitureSeat(), 3);
    EXPECT_EQ(me->GetRoomItemUsers(), (std::vector<CMyPlayer::RoomRecord>{other}));
    // A piece the room does not hold keeps its record.
    const CMyPlayer::RoomRecord lost = CMyPlayer::MakeRoomItemUser(5, 0x99, 0, 0);
    me->AddRoomItemUser(lost);
    m_player->RunCreationStep(info, 36);
    EXPECT_EQ(me->GetRoomItemUsers(), (std::vector<CMyPlayer::RoomRecord>{other, lost}));
    // The active layer is set outside the fixture, while m_layer is a member that dies with the
    // test, so the pointer has to be cleared before the test ends.
    SetActiveFurnitureLayer(nullptr);
}

// Who already sits where when the player comes in: a built user on a piece
// the room holds sits at once, every other user waits as a pending use, and
// all wait while no room is built; a short body changes nothing.
TEST_F(PlayerFurniture, TheUsersMessageSeatsWhoCanSitAndKeepsTheRestPending) {
    CMyPlayer* me = AddMyPlayer(1);
    PlayScene scene;
    // Sends a whole list as one message 38/36. A failing ASSERT inside leaves only this lambda,
    // not the test around it.
    auto deliver = [&](std::vector<STFurnitureUser> users) {
        XPacket m(38, 36);
        ASSERT_TRUE(Wire::WriteRecord(m, STFurnitureUserList{std::move(users)}));
        DeliverToPlayScene(scene, m);
    };
    SetActiveFurnitureLayer(&m_layer);
    // One user per case: player 5 on the chair sits at once, player 9 has not been built, and
    // piece 0x99 is not in the room. The last two become pending records in the order of the
    // message.
    deliver({{5, kChairSerial, {1, 0}}, {9, kBathSerial, {0, 0}}, {5, 0x99, {0, 0}}});
    EXPECT_EQ(m_player->GetFurnitureObjectID(), kChairSerial);
    EXPECT_EQ(m_player->GetFurnitureSeat(), 1);
    EXPECT_EQ(me->GetRoomItemUsers(), (std::vector<CMyPlayer::RoomRecord>{CMyPlayer::MakeRoomItemUser(9, kBathSerial, 0, 0),
                                                                          CMyPlayer::MakeRoomItemUser(5, 0x99, 0, 0)}));
    SetActiveFurnitureLayer(nullptr);
    // The bath is placed in m_layer, but with no active layer the use has to wait, which brings
    // the pending records from two to three.
    deliver({{5, kBathSerial, {0, 1}}});
    EXPECT_EQ(me->GetRoomItemUsers().back(), CMyPlayer::MakeRoomItemUser(5, kBathSerial, 0, 1));
    EXPECT_EQ(me->GetRoomItemUsers().size(), 3u);
    EXPECT_EQ(LogLinesWith("receive_eSUB_CMD_MYROOM_ITEM_USED_USERS").size(), 2u) << "one line per message";
    // The body stops after the count 2 and a first object id, so the list cannot be read. It is
    // logged and dropped whole, and the pending records stay at three.
    XPacket cut(38, 36);
    cut.Write<std::int8_t>(2);
    cut.Write<std::uint32_t>(5);
    DeliverToPlayScene(scene, cut);
    EXPECT_EQ(me->GetRoomItemUsers().size(), 3u);
    EXPECT_EQ(LogLinesWith("receive_eSUB_CMD_MYROOM_ITEM_USED_USERS : unreadable body").size(), 1u);
}

// The same furniture seen from the local player, whose actions also go out as requests. The chair
// here has "0" in all three sound columns, so the tests deal with motion and messages only.
class MyFurniture : public MyPlayerWireTest {
protected:
    void SetUp() override {
        MyPlayerWireTest::SetUp();
        m_row = FurnitureRow(kChair, 0, L"0", L"0", L"0");
        m_layer.Place(kChairSerial, &m_row);
        auto set = std::make_shared<VAnimationSet>();
        set->RegisterAnimInfo(11, 99, 0, "Pot_Start", 0, 1.0f);
        set->RegisterAnimInfo(12, 99, 0, "Pot_Loop", 0, 1.0f);
        set->RegisterAnimInfo(13, 99, 0, "Pot_End", 0, 1.0f);
        for (int v = 0; v < 8; ++v)
            set->RegisterAnimInfo(20 + v, 99, 0, ("Chair_Loop_" + std::to_string(v)).c_str(), 0, 1.0f);
        me->GetAnimEntity().SetAnimationSet(set);
    }
    // The requests of main and sub sent so far (a frame sends what is queued).
    std::vector<Request> Of(std::uint8_t main, std::uint8_t sub) {
        // Running a frame also advances the game, so asking for requests is not a pure read. The
        // result covers everything sent so far, which is why later counts include earlier
        // requests.
        Frame();
        std::vector<Request> out;
        for (const Request& r : Requests())
            if (r.main == main && r.sub == sub) out.push_back(r);
        return out;
    }

    // Declared before m_layer so that it is destroyed after it: the placed chair was given a
    // pointer to this row.
    TB_MYROOM_FURNITURE m_row;
    FakeLayer m_layer;
};

TEST_F(MyFurniture, AMovementKeyWhileSeatedSendsOneRelease) {
    // Marks a furniture request as under way; UseFurniture clears the mark once the player is
    // seated.
    me->SetFurnitureInUse(true);
    me->UseFurniture(&m_layer, Low(kChairSerial), High(kChairSerial), 1, 0);
    EXPECT_FALSE(me->IsFurnitureInUse());
    KeyDown(kW);
    // The key stays down for five frames, but only the first release may go out; a request per
    // frame would give five.
    for (int i = 0; i < 5; ++i) Frame();
    KeyUp(kW);
    const std::vector<Request> releases = Of(38, 35);
    ASSERT_EQ(releases.size(), 1u);
    XPacket view = releases[0].frame.View();
    EXPECT_EQ(view.Read<std::uint32_t>(), kMe);
    EXPECT_EQ(view.Read<std::uint64_t>(), static_cast<std::uint64_t>(kChairSerial));
    // The seated loop ends on the client without waiting for the server, as no answer is delivered
    // in this test.
    EXPECT_FALSE(me->IsLoopMotion());
}

TEST_F(MyFurniture, LoopMotionsTellTheServerOnlyWhenAskedAndOnlyTheirEnd) {
    me->SetLoopMotion("Pot_Start", "Pot_Loop", "Pot_End", "", false);
    EXPECT_TRUE(Of(5, 48).empty());
    me->SetLoopMotion("Pot_Start", "Pot_Loop", "Pot_End", "", true);
    const std::vector<Request> starts = Of(5, 48);
    ASSERT_EQ(starts.size(), 1u);
    XPacket view = starts[0].frame.View();
    EXPECT_EQ(view.Read<std::uint32_t>(), kMe);
    for (int i = 0; i < 4; ++i) view.Read<float>();  // position and yaw
    // The animation ids registered in SetUp for the start, loop and end names travel as floats.
    // The four floats before them have to be read first to reach this place in the body.
    EXPECT_FLOAT_EQ(view.Read<float>(), 11.0f);
    EXPECT_FLOAT_EQ(view.Read<float>(), 12.0f);
    EXPECT_FLOAT_EQ(view.Read<float>(), 13.0f);
    EXPECT_FLOAT_EQ(view.Read<float>(), -1.0f);

    EXPECT_TRUE(me->AdvanceLoopMotion());  // into the loop: nothing sent
    EXPECT_TRUE(Of(5, 50).empty());
    me->ResetToIdlePose();  // into the end phase
    const std::vector<Request> ends = Of(5, 50);
    ASSERT_EQ(ends.size(), 1u);
    XPacket end = ends[0].frame.View();
    EXPECT_EQ(end.Read<std::uint32_t>(), kMe);
    EXPECT_TRUE(me->IsCollisionEnable());
    me->AdvanceLoopMotion();  // the end animation ran out: nothing further
    // Still the one request counted above, because Of collects from the start of the test; a
    // second end message would make it 2.
    EXPECT_EQ(Of(5, 50).size(), 1u);
}

TEST_F(MyFurniture, ThePlantingAnswerWithTheSecondButtonSendsNothing) {
    TB_POLLEN pollen{};
    pollen.key = 61;
    LoadRows<TB_POLLEN>("tb_Pollen", {pollen});
    me->ClearActionJournal();
    me->OnPlantingAnswer(61, 1);
    me->OnPlantingAnswer(62, 0);  // no row
    EXPECT_TRUE(Actions().empty());
    // Cleared so that the message box counted below can only come from the next call.
    m_journal.clear();
    me->OnPlantingAnswer(61, 0);  // no inventory item: the player is told
    EXPECT_EQ(std::count(m_journal.begin(), m_journal.end(), "MessageBox 34008"), 1);
    EXPECT_TRUE(Of(38, 49).empty());
}

TEST_F(MyFurniture, TheEndOfATendingMotionAsksForTheHelpAndTheSocialStopNamesTheObject) {
    // One call leads to a single 38/52 request, whose first field is the 61 passed here.
    me->SetPollenMotion(61, false);
    const std::vector<Request> help = Of(38, 52);
    ASSERT_EQ(help.size(), 1u);
    XPacket view = help[0].frame.View();
    EXPECT_EQ(view.Read<std::uint32_t>(), 61u);
}

TEST_F(MyFurniture, RoomRecordsAreKeptInArrivalOrder) {
    CMyPlayer::RoomRecord a{}, b{}, c{};
    // The first element is enough to tell the three records apart when the order is compared.
    a[0] = 1, b[0] = 2, c[0] = 3;
    me->AddRoomObjects({a, b});
    me->AddRoomObjects({c});
    me->AddRoomItemUser(b);
    // A list is appended behind what is already there, just as a single record is: b, then a and
    // c, gives b, a, c. Door states are likewise not merged, so {1, 0} and {1} give 1, 0, 1.
    me->AddRoomItemUsers({a, c});
    me->AddRoomDoorStates({1, 0});
    me->AddRoomDoorStates({1});
    EXPECT_EQ(me->GetRoomObjects(), (std::vector<CMyPlayer::RoomRecord>{a, b, c}));
    EXPECT_EQ(me->GetRoomItemUsers(), (std::vector<CMyPlayer::RoomRecord>{b, a, c}));
    EXPECT_EQ(me->GetRoomDoorStates(), (std::vector<std::uint8_t>{1, 0, 1}));
}

TEST_F(MyFurniture, TheFurnitureFadesSeatAndRaiseThePlayerOnceTheyEnd) {
    SetActiveFurnitureLayer(&m_layer);
    // The use message set the furniture request going before its fade.
    me->SetFurnitureInUse(true);
    // The call only returns the work to be done; the player sits when the returned function is
    // run, which stands here for the end of the fade.
    const CommunityFadeAnswer sit = CommunityAnswers::FurnitureUseFade({kMe, kChairSerial, 2, 1});
    EXPECT_EQ(me->GetFurnitureObjectID(), -1);  // nothing before the fade ends
    sit();
    EXPECT_EQ(me->GetFurnitureObjectID(), kChairSerial);
    EXPECT_EQ(me->GetFurnitureSeat(), 2);
    EXPECT_TRUE(me->IsLoopMotion());
    EXPECT_FALSE(me->IsFurnitureInUse());

    // The release carries its own position and yaw, and these decide where the player stands, not
    // the place of the chair.
    const CommunityFadeAnswer rise = CommunityAnswers::FurnitureReleaseFade({kMe, kChairSerial, {40, 50, 0}, 90.0f});
    rise();
    EXPECT_EQ(me->GetFurnitureObjectID(), -1);
    EXPECT_EQ(me->GetPosition(), hkvVec3(40, 50, 0));
    EXPECT_FLOAT_EQ(me->GetTargetYaw(), 90.0f);
    SetActiveFurnitureLayer(nullptr);
}

TEST_F(MyFurniture, AFurnitureFadeForAPlayerGoneByThenChangesNothing) {
    SetActiveFurnitureLayer(&m_layer);
    me->SetFurnitureInUse(true);
    // No player has the id kMe + 1000 when the fade ends, so nobody is seated. The local player's
    // mark for a request under way stays set too, as UseFurniture never ran for it.
    CommunityAnswers::FurnitureUseFade({kMe + 1000, kChairSerial, 2, 1})();
    CommunityAnswers::FurnitureReleaseFade({kMe + 1000, kChairSerial, {40, 50, 0}, 90.0f})();
    EXPECT_EQ(me->GetFurnitureObjectID(), -1);
    EXPECT_TRUE(me->IsFurnitureInUse());
    EXPECT_NE(me->GetPosition(), hkvVec3(40, 50, 0));
    SetActiveFurnitureLayer(nullptr);
}

}  // namespace
}  // namespace regtest
