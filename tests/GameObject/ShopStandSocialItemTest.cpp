// Shop stands (the browse request on the loopback server, the own stand,
// every pick kind) and social items (who may join, holding in place, the
// countdowns, the end presentation and its sounds).
#include <cmath>

#include "Engine/VisFile.h"
#include "Engine/VisLoadableResources.h"
#include "Engine/VisParticleEffect.h"
#include "GameObject/MyPlayer/CMyPlayer.h"
#include "GameObject/Objects/CPersonalShopObject.h"
#include "GameObject/Objects/CSocialItemObject.h"
#include "LoopbackServer.h"
#include "Network/CPacketParser.h"
#include "Network/CQMSocket.h"
#include "Network/Records/SocialItemRecords.h"
#include "NpcWorldFake.h"
#include "RegistryFixture.h"
#include "Sound/VFmodManager.h"
#include "System/GameSoundSystem.h"
#include "Support/ParserSocket.h"
#include "Table/Rows/TB_SOCIAL_ITEM.h"

namespace regtest::shop_stand_social_item_test {
namespace {

using npctest::RecordingNpcWorld;
using qmloop::Bytes;
using qmloop::LoopbackServer;
using qmloop::Put;

// The ids differ from each other and from the users 1, 2 and 3 in the cases below, so a mix-up of
// stand, item, owner and player shows up as a wrong number.
constexpr std::uint32_t kMe = 7;
constexpr std::uint32_t kStand = 610;
constexpr std::uint32_t kItem = 620;
constexpr std::uint32_t kOwner = 30;
constexpr std::uint16_t kItemRow = 77;

// Sets up the local player, one stand at the origin and a recording world whose dialogs, panel and
// journal each test sets directly.
class ShopStandTest : public RegistryTest {
protected:
    void SetUp() override {
        RegistryTest::SetUp();
        // The fake goes in before the player and the stand are created, so whatever they ask of
        // the world meanwhile reaches it.
        SetNpcWorld(&world);
        world.dialogs = {{CPersonalShopObject::kTradeDialog, INpcWorld::kHidden}};
        me = AddMyPlayer(kMe);
        stand = Add<CPersonalShopObject>("CPersonalShopObject", kStand, {0, 0, 0});
    }
    void TearDown() override {
        // The fake is a member of this fixture, so the global pointer has to let go of it before
        // the fixture is destroyed.
        SetNpcWorld(nullptr);
        RegistryTest::TearDown();
    }
    // Gives the list by reference so that a test can clear it. It belongs to the parser singleton
    // and not to the fixture, so a test that counts requests empties it first. Each pair is the
    // command and the sub-command; the body is not kept here.
    static std::vector<std::pair<std::uint8_t, std::uint8_t>>& Sent() {
        return CPacketParser::GetInstance().GetSocket().m_SentRequests;
    }
    RecordingNpcWorld world;
    CMyPlayer* me = nullptr;
    CPersonalShopObject* stand = nullptr;
};

// The stand is at the origin, so the player's x is the distance. Each row changes the distance,
// the pick kind, the trade dialog or the panel, and counts the requests that one pick produces.
TEST_F(ShopStandTest, APickWithinReachAsksForTheShop) {
    struct Case {
        const char* name;
        float distance;
        int kind;
        bool trade;
        bool panel;
        bool asks;
    };
    // The reach includes its limit: 300 asks and 300.01 does not. Kinds 100, 102 and 0 all ask, so
    // the kind does not decide. An open trade or a missing panel refuses a pick that is well
    // within reach.
    const Case cases[] = {
        {"a click at 300", 300.0f, 100, false, true, true},
        {"a click at 300.01", 300.01f, 100, false, true, false},
        {"a second pick event", 10.0f, 102, false, true, true},
        {"kind 0", 10.0f, 0, false, true, true},
        {"personal trade open", 10.0f, 100, true, true, false},
        {"no in-game panel", 10.0f, 100, false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Sent().clear();
        world.journal.clear();
        world.panel = c.panel;
        world.dialogs[CPersonalShopObject::kTradeDialog] = c.trade ? INpcWorld::kVisible : INpcWorld::kHidden;
        me->SetPosition({c.distance, 0, 0});
        // Switched on first, so that finding it off after the pick proves that the pick did it.
        stand->SetHighlightStatus(true);
        // Cleared a second time because setting up the case can write to the journal too; the
        // comparison below wants just the lines that the pick wrote.
        world.journal.clear();
        stand->OnPicked(c.kind);
        ASSERT_EQ(Sent().size(), c.asks ? 1u : 0u);
        // For a refused pick the empty request list is the whole check; the highlight and the
        // journal are not compared.
        if (!c.asks) continue;
        EXPECT_EQ(Sent()[0], (std::pair<std::uint8_t, std::uint8_t>{10, 14}));
        EXPECT_FALSE(stand->GetHighlightStatus()) << "the highlight goes off first";
        EXPECT_EQ(world.journal, std::vector<std::string>{"CrossHair 0"});
    }
}

// The list of sent requests holds just the two command bytes, so the stand's id can be checked
// only on a frame that reached a server.
TEST_F(ShopStandTest, TheOwnStandIsNeverOpenedAndTheRequestCarriesTheStandsId) {
    LoopbackServer server;
    ASSERT_TRUE(server.Start());
    ASSERT_TRUE(qmtest::ConnectParserSocket(server));
    // Added under 1007 and then given the local player's id, 7, because that id is what makes a
    // stand the player's own. The id is put back before the teardown.
    auto* own = Add<CPersonalShopObject>("CPersonalShopObject", kMe + 1000, {0, 0, 0});
    own->SetID(kMe);
    me->SetPosition({10, 0, 0});
    // Both stands are within reach and the own one is picked first. If it asked too, its frame
    // would arrive ahead of the other and carry 7 where 610 is expected.
    own->OnPicked(100);
    stand->OnPicked(100);
    ASSERT_TRUE(server.WaitForFrames(1, 5000));
    const auto frames = server.GetFrames();
    ASSERT_EQ(frames.size(), 1u);
    // Six bytes in all: the command, the sub-command and the stand's id in four bytes.
    Bytes expected{10, 14};
    Put<std::uint32_t>(expected, kStand);
    EXPECT_EQ(frames[0].body, expected);
    own->SetID(kMe + 1000);
    // The parser outlives this test while the server is a local of it, so the connection is reset
    // before the server stops.
    qmtest::ResetParserSocket();
    server.Stop();
}

// ---- Social items -------------------------------------------------------------------------

TB_SOCIAL_ITEM ItemRow(std::uint8_t maxUsers) {
    TB_SOCIAL_ITEM row{};
    row.key = kItemRow;
    row.footprint = 150;  // size
    row.maxUsers = maxUsers;
    row.idleEffect = L"fx/idle.vpfx";
    // Read back below on the x of the idle effect, whereas the end offset is read on the z of the
    // end effect. The two differ in sign and size, so a swap would be noticed.
    row.idleEffectOffset = 10;
    row.idleSound = L"Social/Idle";
    row.endEffect = L"fx/end.vpfx";
    row.endEffectOffset = -5;
    row.endSound = L"Social/End";
    return row;
}

STSocialItemInfo Info(std::vector<std::uint32_t> users) {
    STSocialItemInfo info;
    info.objectId = kItem;
    info.ownerId = kOwner;
    info.socialItemId = kItemRow;
    // The remaining time in milliseconds: one step of 2.0 s brings it to 3000.
    info.socialValue64 = 5000;
    info.users = std::move(users);
    return info;
}

// Gives each test one item with two places, effect files in a temporary data directory and a small
// sound project, so that the end presentation can run with effects and sounds that load.
class SocialItemTest : public RegistryTest {
protected:
    void SetUp() override {
        RegistryTest::SetUp();
        ASSERT_TRUE(VisFile_cl::AddDataDirectory(m_fx.path().c_str()));
        qmtest::WriteFile(m_fx / "fx/idle.vpfx", "fx");
        qmtest::WriteFile(m_fx / "fx/end.vpfx", "fx");
        // The idle event loops, so it is still playing when a test ends the item; the end event is
        // a single run of length 1.
        qmtest::WriteFile(m_fx / "Sounds/QM_Project.sndproj",
                          "event Social/Idle category=SFX length=5 loop=1\nevent Social/End category=SFX length=1\n");
        // Both sound managers are singletons, so what an earlier test left in them is cleared
        // before the callbacks are registered.
        VFmodManager::GlobalManager().ResetForTests();
        GameSoundSystem::GetInstance().ResetForTests();
        GameSoundSystem::GetInstance().RegisterCallbacks();
        // The row has to be loaded before the item gets its info, which refers to it by key 77.
        LoadRows<TB_SOCIAL_ITEM>("tb_Social_Item", {ItemRow(2)});
        // With a zero step the item's think function moves no countdown until a test sets a step
        // of its own.
        m_pTimer->SetTimeDifference(0.0f);
        item = Add<CSocialItemObject>("CSocialItemObject", kItem, {0, 0, 0});
        item->SetInfo(Info({}));
    }
    void TearDown() override {
        item->StopSound();  // the sound system goes first below
        GameSoundSystem::GetInstance().Shutdown();
        GameSoundSystem::GetInstance().ResetForTests();
        VFmodManager::GlobalManager().ResetForTests();
        VisFile_cl::RemoveDataDirectory(m_fx.path().c_str());
        ResetLoadableResourceManagers();
        RegistryTest::TearDown();
    }
    qmtest::TempDir m_fx;
    CSocialItemObject* item = nullptr;
};

// The limit counts the users other than the owner. The owner can be in the list, and can join a
// full item, without using up a place.
TEST_F(SocialItemTest, TheOwnerNeverTakesAPlace) {
    struct Case {
        const char* name;
        std::vector<std::uint32_t> users;
        std::uint32_t who;
        bool can;
    };
    // With two places, [owner, 1] counts as one user and lets 2 in, while [owner, 1, 2] counts as
    // two and refuses 3. Whoever is already in the list is refused, the owner included, even when
    // a place is free.
    const Case cases[] = {
        {"[owner, A] -> B joins", {kOwner, 1}, 2, true},
        {"[owner, A, B] -> C may not", {kOwner, 1, 2}, 3, false},
        {"[A, B] -> C may not", {1, 2}, 3, false},
        {"[A] -> B joins", {1}, 2, true},
        {"the owner on a full item", {1, 2}, kOwner, true},
        {"the owner already a user", {kOwner}, kOwner, false},
        {"a user asking again", {kOwner, 1}, 1, false},
    };
    for (const Case& c : cases) {
        item->SetInfo(Info(c.users));
        EXPECT_EQ(item->CanUse(c.who), c.can) << c.name;
    }
    item->SetInfo(Info({kOwner, 1, 2}));
    // Three ids give a count of 2 because the owner is left out, yet the user lookup still finds
    // him.
    EXPECT_EQ(item->GetUserCount(), 2);
    EXPECT_TRUE(item->IsUser(kOwner));
    // The row's size is a full width, so 150 gives a radius of 75.
    EXPECT_FLOAT_EQ(item->GetRadius(), 75.0f);
    EXPECT_EQ(item->GetMaxUsers(), 2);
}

// Key 999 has no row. The info still names the owner, so he gets in, while others find no place,
// and the use range falls back to 100.
TEST_F(SocialItemTest, WithoutARowOnlyTheOwnerMayUseIt) {
    auto* bare = Add<CSocialItemObject>("CSocialItemObject", kItem + 1, {0, 0, 0});
    STSocialItemInfo info = Info({});
    info.socialItemId = 999;
    bare->SetInfo(info);
    EXPECT_FALSE(bare->CanUse(1));
    EXPECT_TRUE(bare->CanUse(kOwner));
    EXPECT_FLOAT_EQ(bare->GetUseRange(), 100.0f);
}

TEST_F(SocialItemTest, TheItemIsHeldInPlace) {
    struct Case {
        const char* name;
        hkvVec3 pushedTo;
        float yaw;
        bool moved, turned;
    };
    // Position and yaw are judged separately, and each row moves at most one of them past its
    // limit. The yaw difference is not wrapped: 359 against 1 counts as 358 and is turned back,
    // though the two are 2 degrees apart round the circle, while 5.5 against 1 is 4.5 and stays.
    const Case cases[] = {
        {"pushed 100.5 away", {100.5f, 0, 0}, 1.0f, true, false},
        {"pushed 99 away", {99.0f, 0, 0}, 1.0f, false, false},
        {"yaw 359 against 1", {0, 0, 0}, 359.0f, false, true},
        {"yaw 5.5 against 1", {0, 0, 0}, 5.5f, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The placement is the home that the think function compares with. It is set before the
        // yaw and position, which then displace the item from it.
        item->SetPlacement({0, 0, 0}, 1.0f);
        item->SetYaw(c.yaw);
        item->SetPosition(c.pushedTo);
        item->ThinkFunction();
        // A correction goes all the way home, not to the edge of the tolerance; a smaller push is
        // left as it is.
        EXPECT_FLOAT_EQ(item->GetPosition().x, c.moved ? 0.0f : c.pushedTo.x);
        EXPECT_FLOAT_EQ(item->GetYaw(), c.turned ? 1.0f : c.yaw);
    }
}

// Starting from 5000, three steps of 2 s would give 3000, 1000 and -1000; the last is held at 0.
TEST_F(SocialItemTest, TheRemainingTimeNeverGoesBelowZero) {
    m_pTimer->SetTimeDifference(2.0f);
    item->ThinkFunction();
    EXPECT_EQ(item->GetRemainTime(), 3000);
    item->ThinkFunction();
    item->ThinkFunction();
    EXPECT_EQ(item->GetRemainTime(), 0);
}

// Follows one item from its idle presentation to its removal request. The order matters: the idle
// sound must stop before the end sound takes over the item's single sound event.
TEST_F(SocialItemTest, EndingShowsTheEndEffectHidesAndAsksForDestructionOnce) {
    item->PlayIdleEffect();
    VisParticleEffect_cl* idle = item->GetIdleEffect();
    ASSERT_NE(idle, nullptr);
    EXPECT_FLOAT_EQ(idle->GetPosition().x, 10.0f) << "the idle offset";
    // Kept because the item's own pointer moves on to the end sound, after which the idle event
    // can be checked only through this one.
    VFmodEvent* idleSound = item->GetSoundEvent();
    ASSERT_NE(idleSound, nullptr);
    item->End();
    EXPECT_FALSE(item->IsUsable());
    EXPECT_EQ(item->GetIdleEffect(), nullptr);
    ASSERT_NE(item->GetEndEffect(), nullptr);
    EXPECT_FLOAT_EQ(item->GetEndEffect()->GetPosition().z, -5.0f);
    EXPECT_FALSE(idleSound->IsPlaying()) << "the idle sound stops before the end sound";
    ASSERT_NE(item->GetSoundEvent(), nullptr);
    EXPECT_STREQ(item->GetSoundEvent()->GetName(), "Social/End");
    EXPECT_FALSE(item->IsVisible());
    // Comparing pointers shows that the second call makes no new effect, which a null check would
    // miss.
    VisParticleEffect_cl* end = item->GetEndEffect();
    item->End();
    EXPECT_EQ(item->GetEndEffect(), end) << "End twice does nothing the second time";
    // The countdown: nothing before 1.0 s, the request once after.
    m_pTimer->SetTimeDifference(0.6f);
    item->ThinkFunction();
    EXPECT_EQ(m_registry->GetDestroyRequestCount(), 0);
    // The steps add up to 0.6, 1.2 and 1.8 s. The second passes 1.0 and asks; the third must not
    // ask again, so the count stays at 1.
    item->ThinkFunction();
    item->ThinkFunction();
    EXPECT_EQ(m_registry->GetDestroyRequestCount(), 1);
}

TEST_F(SocialItemTest, TheSoundSystemsEndForgetsTheEvent) {
    item->PlayIdleEffect();
    VFmodEvent* event = item->GetSoundEvent();
    ASSERT_NE(event, nullptr);
    // The callback data is built by hand and handed straight to the item, so the test does not
    // depend on when the sound system would report.
    VFmodEventCallbackData started(&VFmodManager::GlobalManager().OnEventCallback, event, VFMOD_EVENTCALLBACK_STARTED);
    item->OnHandleCallback(&started);
    EXPECT_EQ(item->GetSoundEvent(), event);
    VFmodEventCallbackData finished(&VFmodManager::GlobalManager().OnEventCallback, event,
                                    VFMOD_EVENTCALLBACK_FINISHED);
    // A finished event must be forgotten, or the item would go on using a pointer to a sound that
    // has ended; a started one, above, is kept.
    item->OnHandleCallback(&finished);
    EXPECT_EQ(item->GetSoundEvent(), nullptr);
}

}  // namespace
}  // namespace regtest::shop_stand_social_item_test
