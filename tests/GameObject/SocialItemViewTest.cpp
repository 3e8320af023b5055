// Social items through the play scene's handlers: the registry's objects,
// the own item's map icon, loaded players taking and leaving their seats,
// the seats kept for users that are not loaded, the local player's request
// gate and own item, the end of an item, and bodies that do not read.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GameObject/MyPlayer/CMyPlayer.h"
#include "GameObject/Player/CPlayer.h"
#include "GameObject/Objects/CSocialItemObject.h"
#include "GameObject/Registry/ObjectMngNeighbours.h"
#include "Network/Records/RecordCodec.h"
#include "Network/CPacketParser.h"
#include "Network/CQMSocket.h"
#include "Network/Records/SocialItemRecordLayouts.h"
#include "Network/XPacket.h"
#include "PlaySceneDelivery.h"
#include "RegistryFixture.h"
#include "Scene/PlayScene.h"
#include "Table/Rows/TB_SOCIAL_ITEM.h"

namespace regtest::social_item_view_test {
namespace {

// Records the ids for which a mover icon is asked and ignores the other calls, so its list can be
// compared as a whole.
class IconJournal : public IRegistryMapIcons {
public:
    void ClearMapIconCategory(int) override {}
    void AddObjectMapIcon(VEventObject*) override {}
    void AddMoverMapIcon(std::uint32_t id) override { calls.push_back("add " + std::to_string(id)); }
    std::vector<std::string> calls;
};

// Drives the handlers the way the network does: each record is written into a packet of command 45
// and delivered to the play scene. The sub-commands used are 1 start, 2 use, 3 stop, 4 end, 5
// enter, 6 list and 7 leave.
class SocialItemView : public RegistryTest {
protected:
    void SetUp() override {
        RegistryTest::SetUp();
        TB_SOCIAL_ITEM row{};
        row.key = 3, row.footprint = 80, row.resourceName = L"Bench", row.modelName = L"Props/Bench.model";
        // A copy of the bench row, so that the key and the kind are the only differences behind
        // what a card table does.
        TB_SOCIAL_ITEM cards = row;
        cards.key = 4, cards.kind = 3;  // a card-match table
        LoadRows<TB_SOCIAL_ITEM>("tb_Social_Item", {row, cards});
        // The icon pointer is global and the journal is a member of this fixture. The old value is
        // kept and put back in the teardown so that it does not outlive the journal.
        m_saved = GetObjectMngNeighbours().mapIcons;
        GetObjectMngNeighbours().mapIcons = &m_icons;
        // The local player has id 1, so an item whose owner is 1 is the player's own.
        AddMyPlayer(1);
    }
    void TearDown() override {
        GetObjectMngNeighbours().mapIcons = m_saved;
        // An empty table replaces the rows so that later tests do not find these two keys.
        LoadRows<TB_SOCIAL_ITEM>("tb_Social_Item", {});
        RegistryTest::TearDown();
    }
    // An item of row 3 with no users. A test that wants seats fills in the users and the slots
    // afterwards.
    static STSocialItemInInfo Placed(std::uint32_t id, std::uint32_t owner, float x) {
        STSocialItemInInfo record;
        record.info.objectId = id;
        record.info.ownerId = owner;
        record.info.socialItemId = 3;
        record.x = x;
        record.direction = 90.0f;
        return record;
    }
    // A failed assertion in this helper leaves only the helper: the test is marked as failed but
    // carries on with the next line.
    void In(const STSocialItemInInfo& record) {
        XPacket m(45, 5);
        ASSERT_TRUE(Wire::WriteRecord(m, record));
        DeliverToPlayScene(m_scene, m);
    }
    void Infos(const std::vector<STSocialItemInInfo>& records) {
        XPacket m(45, 6);
        ASSERT_TRUE(Wire::WriteRecord(m, STSocialItemInfos{records}));
        DeliverToPlayScene(m_scene, m);
    }
    void Out(const STSocialItemInfo& info) { Send(7, info); }
    // Serves the records that go out on their own, whereas the list above needs a wrapper around
    // its records.
    template <class Body>
    void Send(std::uint8_t sub, const Body& body) {
        XPacket m(45, sub);
        ASSERT_TRUE(Wire::WriteRecord(m, body));
        DeliverToPlayScene(m_scene, m);
    }
    // A loaded player whose creation has run (its pose shows at once).
    CPlayer* LoadedPlayer(std::uint32_t id) {
        auto* player = Add<CPlayer>("CPlayer", id);
        player->SetType(CGameObject::TYPE_PLAYER);
        player->SetCreateStepRun(true);
        return player;
    }
    // The owner is 2, so these items are not the local player's by owner id.
    static STSocialItemInfo Item(std::uint32_t id, std::uint16_t socialItemId, std::vector<std::uint32_t> users = {}) {
        STSocialItemInfo info;
        info.objectId = id, info.ownerId = 2, info.socialItemId = socialItemId, info.users = std::move(users);
        return info;
    }

    IconJournal m_icons;
    IRegistryMapIcons* m_saved = nullptr;
    PlayScene m_scene;
};

TEST_F(SocialItemView, EnteringItemsAreBuiltAndOnlyTheOwnGetsAnIcon) {
    In(Placed(900, 1, 100.0f));
    In(Placed(901, 2, 300.0f));
    CSocialItemObject* own = m_registry->GetSocialItemObject(900);
    ASSERT_NE(own, nullptr);
    ASSERT_NE(m_registry->GetSocialItemObject(901), nullptr);
    EXPECT_EQ(own->GetOwnerID(), 1u);
    EXPECT_FLOAT_EQ(own->GetRadius(), 40.0f);  // the row's size, halved: SetInfo ran
    // Item 901 belongs to player 2 and gets no icon, which comparing the whole list confirms.
    EXPECT_EQ(m_icons.calls, (std::vector<std::string>{"add 900"}));
    EXPECT_EQ(LogLinesWith("receive_eSUB_CMD_SOCIAL_ITEM_IN").size(), 2u);

    // A repeat moves the item; it is not built twice.
    In(Placed(901, 2, 320.0f));
    EXPECT_FLOAT_EQ(m_registry->GetSocialItemObject(901)->GetPosition().x, 320.0f);
}

TEST_F(SocialItemView, AListBuildsEveryItemAndKeepsSeatsOfUsersNotLoaded) {
    STSocialItemInInfo bench = Placed(900, 2, 100.0f);
    // Two absent users and the loaded local player: a seat is reserved for an absent user until
    // that player is built, while a loaded one is seated at once.
    bench.info.users = {70, 71, 1};
    bench.info.slots[2] = {71, 4};  // only the second user has a seat on the wire
    bench.info.slots[3] = {1, 2};
    Infos({bench, Placed(901, 2, 300.0f)});
    EXPECT_NE(m_registry->GetSocialItemObject(900), nullptr);
    EXPECT_NE(m_registry->GetSocialItemObject(901), nullptr);
    EXPECT_EQ(LogLinesWith("receive_eSUB_CMD_SOCIAL_ITEM_INFOS").size(), 1u);

    // The loaded local player keeps no reservation; the others do.
    EXPECT_FALSE(m_registry->HasSocialItemUseInfo(1));
    // The fields are user, row, item, seat and state. User 70 is in no slot and gets seat 0 and
    // state 0; user 71 is in slot 2 with state 4, so the index of the slot is the seat.
    const CObjectMng::SocialItemUseInfo first = m_registry->TakeSocialItemUseInfo(70);
    EXPECT_EQ(first, (CObjectMng::SocialItemUseInfo{70, 3, 900, 0, 0}));
    const CObjectMng::SocialItemUseInfo second = m_registry->TakeSocialItemUseInfo(71);
    EXPECT_EQ(second, (CObjectMng::SocialItemUseInfo{71, 3, 900, 2, 4}));
}

TEST_F(SocialItemView, ALeavingItemEndsAndDropsTheSeatsOfAbsentUsers) {
    STSocialItemInInfo bench = Placed(900, 2, 100.0f);
    bench.info.users = {70};
    In(bench);
    ASSERT_TRUE(m_registry->HasSocialItemUseInfo(70));
    CSocialItemObject* item = m_registry->GetSocialItemObject(900);
    ASSERT_NE(item, nullptr);
    // Set by hand so that finding it false after the message is the handler's doing.
    item->SetUsable(true);

    // The reservations to drop come from the user list in the message, so the record has to name
    // user 70.
    Out(bench.info);
    EXPECT_FALSE(m_registry->HasSocialItemUseInfo(70));
    EXPECT_FALSE(item->IsUsable());
    EXPECT_FLOAT_EQ(item->GetDestroyCountdown(), CSocialItemObject::kDestroyDelay);
    EXPECT_EQ(LogLinesWith("receive_eSUB_CMD_SOCIAL_ITEM_OUT").size(), 1u);
    // A second later the item asks to go, and the registry's frame removes it.
    m_pTimer->SetTimeDifference(0.6f);
    item->ThinkFunction();
    // The steps add up to 1.2 s, past the delay. The item merely files a request; it is still in
    // the registry until the update below carries that request out.
    item->ThinkFunction();
    ASSERT_EQ(m_registry->GetDestroyRequestCount(), 1);
    m_registry->Update(0.016f);
    EXPECT_EQ(m_registry->GetSocialItemObject(900), nullptr);

    // An item that is not there: only the reservations go.
    STSocialItemInfo gone;
    gone.objectId = 950;
    gone.users = {71};
    // No item 950 was built, so the reservation must go by the user list alone and not through an
    // object.
    m_registry->AddSocialItemUseInfo(71, 3, 950, 1, 1);
    Out(gone);
    EXPECT_FALSE(m_registry->HasSocialItemUseInfo(71));
}

// A channel change takes the items: the local player stands up where it
// sat, loses the item it aimed at (and picks again), and the seats kept for
// players not built yet go too, with or without items.
TEST_F(SocialItemView, ClearingTheItemsStandsThePlayerUpAndDropsTheKeptSeats) {
    CMyPlayer* me = m_registry->GetMyPlayer();
    me->SetCreateStepRun(true);  // built: its pose shows at once
    STSocialItemInInfo bench = Placed(900, 2, 100.0f);
    // One loaded and one absent user, so that the clear has both a player to stand up and a kept
    // seat to drop.
    bench.info.users = {1, 70};
    bench.info.slots[1] = {1, 3};
    In(bench);
    // Checked beforehand, since the later checks would pass without any clearing if the player had
    // not been seated.
    ASSERT_TRUE(me->IsSocialPoseApplied());
    ASSERT_TRUE(m_registry->HasSocialItemUseInfo(70));
    me->SetDropTarget(900);

    m_registry->DestroyAllForChannelChange();
    EXPECT_EQ(m_registry->GetSocialItemObject(900), nullptr);
    EXPECT_FALSE(me->IsSocialPoseApplied());
    EXPECT_EQ(me->GetDropTarget(), CPlayer::kNoObject);
    EXPECT_FALSE(m_registry->HasSocialItemUseInfo(70));

    m_registry->AddSocialItemUseInfo(71, 3, 950, 1, 1);
    // The second call runs with no item in the registry, so the kept seats must be dropped outside
    // any loop over the items.
    m_registry->DestroyAllForChannelChange();  // no items left
    EXPECT_FALSE(m_registry->HasSocialItemUseInfo(71));
}

TEST_F(SocialItemView, ALoadedPlayerIsSeatedOnEntryAndStandsUpOnItsStop) {
    CPlayer* player = LoadedPlayer(5);
    STSocialItemInInfo bench = Placed(900, 2, 100.0f);
    bench.info.users = {5};
    // Seat 1 is the slot's index; the 3 beside the user id is its state and not the seat.
    bench.info.slots[1] = {5, 3};
    In(bench);
    EXPECT_EQ(player->GetSocialItemID(), 3);
    EXPECT_EQ(player->GetSocialObjectID(), 900u);
    EXPECT_EQ(player->GetSocialSeat(), 1);
    EXPECT_TRUE(player->IsSocialPoseApplied());
    // A player who is already built is seated directly, so no reservation is left that could seat
    // him again later.
    EXPECT_FALSE(m_registry->HasSocialItemUseInfo(5));

    STSocialItemStopResult stop;
    stop.userId = 5, stop.info = bench.info, stop.x = 40.0f, stop.direction = 180.0f;
    // The record carries the item's users after the stop, so the one who left is taken out of the
    // list.
    stop.info.users.clear();
    Send(3, stop);
    EXPECT_EQ(player->GetSocialItemID(), 0);
    EXPECT_FALSE(player->IsSocialPoseApplied());
    EXPECT_EQ(LogLinesWith("receive_eSUB_CMD_SOCIAL_ITEM_USE").size(), 1u);
    // A stop of a user not loaded drops its reservation.
    m_registry->AddSocialItemUseInfo(70, 3, 900, 0, 0);
    stop.userId = 70;
    // The same record with an absent user: there is no player to stand up, so the reservation is
    // all there is to undo.
    Send(3, stop);
    EXPECT_FALSE(m_registry->HasSocialItemUseInfo(70));
}

TEST_F(SocialItemView, AUseSeatsThePlayerWhereTheServerSaysAndOnlyTheOwnAnswerOpensTheGate) {
    In(Placed(900, 2, 100.0f));
    CPlayer* player = LoadedPlayer(5);
    CMyPlayer* me = m_registry->GetMyPlayer();
    // Closed first, so that the test can tell which of the three answers opens it.
    me->SetSocialItemReady(false);

    STSocialItemUseResult use;
    use.userId = 5, use.info = Item(900, 3, {5}), use.x = 10.0f, use.y = 20.0f, use.direction = 270.0f;
    use.slotIndex = 2, use.slotState = 1;
    Send(2, use);
    // The position and yaw come from the answer and not from the item, which stands at x 100.
    EXPECT_EQ(player->GetPosition(), hkvVec3(10.0f, 20.0f, 0.0f));
    EXPECT_FLOAT_EQ(player->GetYaw(), 270.0f);
    EXPECT_EQ(player->GetSocialSeat(), 2);
    EXPECT_EQ(player->GetSocialObjectID(), 900u);
    EXPECT_FALSE(me->IsSocialItemReady()) << "another user's answer";
    EXPECT_TRUE(m_registry->GetSocialItemObject(900)->IsUser(5));  // the record replaced the users

    use.userId = 77, use.slotIndex = 1, use.slotState = 4;  // not loaded: reserved
    Send(2, use);
    // The answer for an absent user is kept in the same form as a seat from an entering item: seat
    // 1, state 4.
    EXPECT_EQ(m_registry->TakeSocialItemUseInfo(77), (CObjectMng::SocialItemUseInfo{77, 3, 900, 1, 4}));
    use.userId = 1;
    // The user id is now that of the local player, and this answer opens the gate where the one
    // for user 5 did not.
    Send(2, use);
    EXPECT_TRUE(me->IsSocialItemReady());
}

// An end differs from a leave: the item stays and can be used again, and the seat kept for an
// absent user is not dropped.
TEST_F(SocialItemView, AnEndStandsEveryoneUpKeepsAbsentSeatsAndOpensTheGate) {
    CPlayer* player = LoadedPlayer(5);
    STSocialItemInInfo bench = Placed(900, 2, 100.0f);
    bench.info.users = {5, 70};
    In(bench);
    ASSERT_TRUE(player->IsSocialPoseApplied());
    ASSERT_TRUE(m_registry->HasSocialItemUseInfo(70));
    CMyPlayer* me = m_registry->GetMyPlayer();
    me->SetSocialItemReady(false);

    // The message still lists users 5 and 70, yet the item ends up with none, so the handler
    // empties the list and does not copy it from the record.
    Send(4, bench.info);
    EXPECT_EQ(player->GetSocialItemID(), 0);
    EXPECT_TRUE(m_registry->HasSocialItemUseInfo(70));
    // The seats empty; the bench stays, usable, with no removal counting down.
    CSocialItemObject* object = m_registry->GetSocialItemObject(900);
    ASSERT_NE(object, nullptr);
    EXPECT_TRUE(object->IsUsable());
    EXPECT_TRUE(object->GetUsers().empty());
    EXPECT_FLOAT_EQ(object->GetDestroyCountdown(), 0.0f);
    EXPECT_EQ(me->GetSocialItemStateValue(), 1);
    EXPECT_TRUE(me->IsSocialItemReady());
    EXPECT_EQ(LogLinesWith("receive_eSUB_CMD_SOCIAL_ITEM_END").size(), 1u);
}

TEST_F(SocialItemView, AStartMarksTheOwnItemAndACardTableIsTakenAtOnce) {
    CMyPlayer* me = m_registry->GetMyPlayer();
    auto& sent = CPacketParser::GetInstance().GetSocket().m_SentRequests;
    // The list belongs to the parser singleton, so requests from earlier tests would spoil the
    // counts below.
    sent.clear();
    me->SetSocialItemReady(false);
    // The start names object 900 of row 3. It becomes the current item although its owner is 2,
    // and for a bench no request follows.
    Send(1, Item(900, 3));
    EXPECT_EQ(m_registry->GetCurrentSocialItemID(), 900u);
    EXPECT_TRUE(me->IsSocialItemReady());
    EXPECT_TRUE(sent.empty());

    // Row 4 is the card table. Its start opens the gate and at once sends the use request 45, 2,
    // which closes the gate again until the server answers.
    Send(1, Item(901, 4));
    EXPECT_EQ(m_registry->GetCurrentSocialItemID(), 901u);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0], (std::pair<std::uint8_t, std::uint8_t>{45, 2}));
    EXPECT_FALSE(me->IsSocialItemReady()) << "the use request took the gate";

    // Item 900 is no longer the current one, so its leaving must not reset the current id; the
    // leaving of 901, which matches, sets it to 0.
    Out(Item(900, 3));
    EXPECT_EQ(m_registry->GetCurrentSocialItemID(), 901u);
    Out(Item(901, 4));
    EXPECT_EQ(m_registry->GetCurrentSocialItemID(), 0u);
    // Leaves the shared request list empty for the tests that follow.
    sent.clear();
}

// A record is applied whole or not at all. The first body holds a readable id, 900, but no item
// may be built from it.
TEST_F(SocialItemView, UnreadableBodiesChangeNothing) {
    XPacket in(45, 5);
    in.Write<std::uint32_t>(900);  // the record stops after its id
    DeliverToPlayScene(m_scene, in);
    XPacket infos(45, 6);
    infos.Write<std::int8_t>(2);  // two records announced, none there
    DeliverToPlayScene(m_scene, infos);
    XPacket out(45, 7);
    // Two bytes, where the item's id alone takes four.
    out.Write<std::uint16_t>(1);
    DeliverToPlayScene(m_scene, out);
    EXPECT_EQ(m_registry->GetSocialItemObject(900), nullptr);
    // Each bad body must also leave the map icons alone and write one log line that names its own
    // message.
    EXPECT_TRUE(m_icons.calls.empty());
    EXPECT_EQ(LogLinesWith("receive_eSUB_CMD_SOCIAL_ITEM_IN : unreadable body").size(), 1u);
    EXPECT_EQ(LogLinesWith("receive_eSUB_CMD_SOCIAL_ITEM_INFOS : unreadable body").size(), 1u);
    EXPECT_EQ(LogLinesWith("receive_eSUB_CMD_SOCIAL_ITEM_OUT : unreadable body").size(), 1u);
}

}  // namespace
}  // namespace regtest::social_item_view_test
