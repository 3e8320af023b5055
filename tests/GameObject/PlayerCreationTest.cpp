// Player creation by the registry: classes and keys, a registered ID moved,
// resource paths by place, collision layers by maze kind and relation, the
// special-option request on the wire, pending players and social-item use
// records.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include <thread>

#include "GameObject/Monster/CMonster.h"
#include "GameObject/MyPlayer/CMyPlayer.h"
#include "GameObject/Objects/CPersonalShopObject.h"
#include "Physics/vHavokCharacterController.h"
#include "GamePlugin/GamePluginComponents.h"
#include "LoopbackServer.h"
#include "Support/ParserSocket.h"
#include "Network/CPacketParser.h"
#include "Engine/VisFile.h"
#include "Network/CQMSocket.h"
#include "PlayerFixture.h"
#include "Support/TestPaths.h"

namespace regtest {
namespace {

// Calls the fixture's object registry and judges each creation by the state of the returned
// player, the log lines and the journal lines read through Lines. Creation reads the globals
// g_nPlaceKind, g_bInMaze and g_nCurrentMazeKind, so a test that varies them sets them first. The
// row key comes from the class: class 3 gives 3000 in game and 3100 out of game. Pending players
// and social-item records are kept by ID and need no player entity. The wire tests add a loopback
// server, and the last test runs the same creation on sample tables and files.
TEST_F(PlayerTest, WrongClassesAreLoggedAndGiveNoPlayer) {
    for (std::uint8_t playerClass : {0, 10}) {
        EXPECT_EQ(m_registry->CreatePlayer(hkvVec3(), "x", playerClass, 5, 0, 0, 0, false), nullptr);
        // Counted before the out-of-game call, because that call's message ends in the same text.
        // The opening parenthesis in the pattern keeps class 0 from matching "(10)".
        EXPECT_EQ(LogLinesWith("Wrong class info.(" + std::to_string(playerClass) + ")").size(), 1u);
        EXPECT_EQ(m_registry->CreateOutGamePlayer(hkvVec3(), "x", playerClass, 5), nullptr);
        EXPECT_EQ(LogLinesWith("CreateOutGamePlayer : Wrong class info.(" + std::to_string(playerClass) + ")").size(),
                  1u);
    }
    // Four refused calls leave nothing behind: the class is checked before a player is registered
    // or an entity made.
    EXPECT_EQ(m_registry->GetPlayerCount(), 0);
    EXPECT_EQ(VisGame_cl::GetEntityCount(), 0);
}

TEST_F(PlayerTest, RegisteredIdIsMovedWithoutANewEntity) {
    CPlayer* first = NewPlayer(40);
    // Taken after the first creation, so an equal count later proves that the second call made no
    // entity.
    const int entities = VisGame_cl::GetEntityCount();
    CPlayer* again = m_registry->CreatePlayer(hkvVec3(500, 600, 0), "Other", kClass, 40, 0, 0, 0, false);
    EXPECT_EQ(again, first);
    EXPECT_EQ(VisGame_cl::GetEntityCount(), entities);
    ASSERT_NE(first->GetPhysicsControl(), nullptr);
    // The new position has to reach the physics controller as well, so it is read there: x is the
    // 500 of the second call.
    EXPECT_FLOAT_EQ(first->GetPhysicsControl()->GetPosition().x, 500.0f);
}

TEST_F(PlayerTest, MissingRowLeavesTheBarePlayerRegistered) {
    // Class 3 has neither an in-game (3000) nor an out-of-game (3100) row.
    CPlayer* bare = m_registry->CreatePlayer(hkvVec3(), "Bare", 3, 41, 0, 0, 0, false);
    // A class without a row is not a wrong class: the call logs the missing key but still returns
    // a registered player. Code that uses such a player must expect a null character info row.
    ASSERT_NE(bare, nullptr);
    EXPECT_EQ(LogLinesWith("TB_CHARACTER_INFO not found!! (3000)").size(), 1u);
    EXPECT_EQ(bare->GetCharacterInfoRow(), nullptr);
    EXPECT_EQ(m_registry->GetPlayer(41), bare);
    CPlayer* lobby = m_registry->CreateOutGamePlayer(hkvVec3(), "Lobby", 3, 42);
    ASSERT_NE(lobby, nullptr);
    EXPECT_EQ(LogLinesWith("CreateOutGamePlayer : TB_CHARACTER_INFO not found!! (3100)").size(), 1u);
    // The index is set even though the row lookup failed: 3 * 1000 + 100 = 3100.
    EXPECT_EQ(lobby->GetObjectIndex(), 3100u);
    EXPECT_EQ(lobby->GetClass(), 3);
}

TEST_F(PlayerTest, ResourcePathsFollowThePlace) {
    const TB_CHARACTER_INFO row = ClassRow(2000);
    struct Case {
        std::uint8_t place;
        const char* effect;
        const char* action;
    };
    // Place 0 adds "_Lobby" and place 1 adds "_District"; places 2 and 3 both use the plain name.
    // The effect path ends in ".XML", while the action path has no extension.
    const Case cases[] = {
        {0, "FXs\\PC_Blade_Lobby.XML", "Character\\ActionData\\PC_Blade_Lobby"},
        {1, "FXs\\PC_Blade_District.XML", "Character\\ActionData\\PC_Blade_District"},
        {2, "FXs\\PC_Blade.XML", "Character\\ActionData\\PC_Blade"},
        {3, "FXs\\PC_Blade.XML", "Character\\ActionData\\PC_Blade"},
    };
    for (const Case& c : cases) {
        // The path function takes no place argument; it reads this global at the time of the call.
        g_nPlaceKind = c.place;
        std::string effect, action;
        CObjectMng::GetCharacterResourcePaths(&row, &effect, &action);
        EXPECT_EQ(effect, c.effect) << int(c.place);
        EXPECT_EQ(action, c.action) << int(c.place);
    }
    // One string serves as both outputs, so a write through either pointer would replace "keep".
    // Without a row the outputs must stay as the caller set them.
    std::string untouched = "keep";
    CObjectMng::GetCharacterResourcePaths(nullptr, &untouched, &untouched);
    EXPECT_EQ(untouched, "keep");
}

TEST_F(PlayerTest, CreatedPlayerIsDressedAndConfigured) {
    // Membership and the in-game flag are set before creation, because the journal lines checked
    // below are written while the player is being made.
    m_players.force.insert(50);
    m_players.inGame = true;
    CPlayer* player = NewPlayer(50);
    ASSERT_NE(player, nullptr);
    EXPECT_EQ(player->GetClass(), kClass);
    EXPECT_EQ(player->GetObjectIndex(), 2000u);
    EXPECT_EQ(player->GetNation(), 4);
    EXPECT_EQ(player->GetCollisionRadius(), 30.0f);
    EXPECT_EQ(player->GetCollisionHeight(), 180.0f);
    EXPECT_EQ(player->GetCollisionLayer(), 15);
    // Its physics controller collides by the same layer and group.
    ASSERT_NE(player->GetPhysicsControl(), nullptr);
    EXPECT_EQ(player->GetPhysicsControl()->GetCollisionLayer(), 15);
    EXPECT_EQ(player->GetPhysicsControl()->GetCollisionGroup(), 1);
    EXPECT_EQ(player->GetResourceIndex(), 0);
    const auto* particles = static_cast<const VCharacterParticleComponent*>(
        player->GetComponentOfType(V_RUNTIME_CLASS(VCharacterParticleComponent)));
    ASSERT_NE(particles, nullptr);
    // The "_District" name is the path of place 1. This test relies on that place without setting
    // it.
    EXPECT_STREQ(particles->GetEffectPath(), "FXs\\PC_Blade_District.XML");
    EXPECT_EQ(particles->GetVisibleLevel(), 1);  // other players' effects are off
    const auto* triggers = static_cast<const AnimationTriggerDetectorComponent*>(
        player->GetComponentOfType(V_RUNTIME_CLASS(AnimationTriggerDetectorComponent)));
    ASSERT_NE(triggers, nullptr);
    EXPECT_STREQ(triggers->GetActionDataPath(), "Character\\ActionData\\PC_Blade_District");
    // The default upper body became the main mesh.
    EXPECT_STREQ(player->GetMeshModelPath(), "Character\\PC_Blade\\Upper.model");
    EXPECT_EQ(player->GetMeshFlag(), 1);
    // A size of exactly one catches a step that runs twice as well as one that is left out.
    EXPECT_EQ(Lines("InteractionAdd 50").size(), 1u);
    EXPECT_EQ(Lines("ApplyShadowOption 50").size(), 1u);
    EXPECT_EQ(Lines("AddPlayerMapIcon 50").size(), 1u);
    EXPECT_EQ(Lines("AddForceMemberFlags 50 2047").size(), 1u);
    EXPECT_EQ(Lines("CreateEntityDisplay 50 175").size(), 1u);
    EXPECT_EQ(Lines("SetCharacterNamePlate 50").size(), 1u);
    EXPECT_EQ(Lines("AnimConfigFlags 50 4").size(), 1u);
    // Its collaboration record as made.
    const CCollabo& collabo = player->GetCollabo();
    EXPECT_EQ(std::vector<int>(std::begin(collabo.values), std::end(collabo.values)), (std::vector<int>{-1, -1, -1}));
    EXPECT_TRUE(std::all_of(std::begin(collabo.block), std::end(collabo.block), [](std::uint8_t b) { return b == 0; }));
    EXPECT_EQ(collabo.references[0], nullptr);
    EXPECT_EQ(collabo.references[1], nullptr);
}

TEST_F(PlayerTest, CollisionLayerByMazeKindAndRelation) {
    struct Case {
        bool inMaze;
        std::uint8_t kind;
        bool local;
        bool party;
        int layer;
        int group;
    };
    // Outside a maze, and in maze kind 2, another player gets layer 15 and group 1. Kinds 5, 6 and
    // 10 give layer 16, and of these cases only the non-member in kind 10 falls into group 2. The
    // local player has layer 0 and group 0 outside a maze, but layer 16 and group 1 in kind 5.
    const Case cases[] = {
        {false, 0, false, false, 15, 1}, {true, 5, false, true, 16, 1}, {true, 10, false, false, 16, 2},
        {true, 6, false, false, 16, 1},  {true, 2, false, false, 15, 1}, {true, 5, true, false, 16, 1},
        {false, 0, true, false, 0, 0},
    };
    // Each case needs an ID of its own: a registered ID would return the earlier player, merely
    // moved. The seven cases use 60 to 66.
    std::uint32_t id = 60;
    for (const Case& c : cases) {
        g_bInMaze = c.inMaze;
        g_nCurrentMazeKind = c.kind;
        // The party is filled before creation, since the relation is looked up by ID while the
        // player is made. Only ID 61 joins it.
        if (c.party) m_players.party.insert(id);
        CPlayer* player = m_registry->CreatePlayer(hkvVec3(), "p", kClass, id, 0, 0, 0, c.local);
        ASSERT_NE(player, nullptr);
        EXPECT_EQ(player->GetCollisionLayer(), c.layer) << id;
        EXPECT_EQ(player->GetCollisionGroup(), c.group) << id;
        // The two local cases follow each other, so the first local player is destroyed before the
        // next one takes its place as the registry's own player.
        if (c.local) {
            EXPECT_EQ(m_registry->GetMyPlayer(), player);
            EXPECT_STREQ(player->GetObjectKey(), "MyPlayer");  // the client controls the local player
            m_registry->DestroyMyPlayer();
        }
        ++id;
    }
}

TEST_F(PlayerTest, OutGamePlayerUsesItsOwnRowAndPlainPaths) {
    // Place 0 would give an in-game player the "_Lobby" paths. Setting it here shows that the
    // out-of-game model ignores the place and keeps the plain path.
    g_nPlaceKind = 0;
    CPlayer* model = m_registry->CreateOutGamePlayer(hkvVec3(), "Model", kClass, 70);
    ASSERT_NE(model, nullptr);
    EXPECT_EQ(model->GetObjectIndex(), 2100u);
    const auto* particles = static_cast<const VCharacterParticleComponent*>(
        model->GetComponentOfType(V_RUNTIME_CLASS(VCharacterParticleComponent)));
    ASSERT_NE(particles, nullptr);
    EXPECT_STREQ(particles->GetEffectPath(), "FXs\\PC_Blade.XML");
    // The out-of-game model stays at level 0, unlike the other players in game, who get level 1.
    EXPECT_EQ(particles->GetVisibleLevel(), 0);
    EXPECT_EQ(model->GetCollisionLayer(), 0);
    EXPECT_TRUE(Lines("LoadJumpFile").empty());
}

TEST_F(PlayerTest, DestroyPlayerDropsItsPendingRecordAndShop) {
    CPlayer* player = NewPlayer(80);
    auto* shop = Add<CPersonalShopObject>("CPersonalShopObject", 81);
    // The player refers to its shop only by ID 81, so destroying the player has to find the shop
    // through the registry.
    player->SetPersonalShopObject(81);
    m_registry->AddPendingPlayer(80);
    EXPECT_TRUE(m_registry->DestroyPlayer(80));
    EXPECT_EQ(m_registry->FindPendingPlayer(80), nullptr);
    EXPECT_EQ(m_registry->GetPersonalShopObject(81), nullptr);
    (void)shop;
    // The ID is free again after the first call, so a second destroy finds nothing and returns
    // false.
    EXPECT_FALSE(m_registry->DestroyPlayer(80));
}

// --- Pending players and social-item records -----------------------------------------

TEST_F(PlayerTest, PendingStatCodesWriteTheirPositions) {
    struct Case {
        std::uint16_t code;
        int position;
    };
    // Positions 1 to 10 are the integer stats and 11 to 12 the float stats, both counted from 1.
    // Code 16 goes to position 3, which is stats[2]; code 18 goes to position 11, which is
    // floatStats[0]. No code in this table writes position 5 or 10.
    const Case cases[] = {{1, 1}, {2, 2}, {16, 3}, {3, 4}, {10, 6}, {12, 7}, {17, 8}, {14, 9}, {18, 11}, {19, 12}};
    for (const Case& c : cases) {
        // Clearing removes the value of the previous case. It also ends the life of the old
        // record, so the reference is bound anew in each round.
        m_registry->ClearPendingPlayers();
        CObjectMng::PendingPlayer& pending = m_registry->AddPendingPlayer(9);
        ASSERT_TRUE(m_registry->UpdatePendingPlayerStat(9, c.code, 42.75f)) << c.code;
        // The integer stats cut the fraction off: 42.75 becomes 42, where rounding would give 43.
        // Every other slot must still be 0.
        for (int p = 1; p <= 10; ++p) EXPECT_EQ(pending.stats[p - 1], p == c.position ? 42 : 0) << c.code;
        // The float stats keep the value whole, 42.75.
        for (int p = 11; p <= 12; ++p) EXPECT_EQ(pending.floatStats[p - 11], p == c.position ? 42.75f : 0.0f);
    }
    EXPECT_FALSE(m_registry->UpdatePendingPlayerStat(123, 1, 1.0f));  // no record
}

TEST_F(PlayerTest, UnknownStatCodeIsLoggedAndChangesNothing) {
    CObjectMng::PendingPlayer& pending = m_registry->AddPendingPlayer(9);
    // A record exists here, so false means the code was refused. The log line tells this apart
    // from the false given when there is no record.
    EXPECT_FALSE(m_registry->UpdatePendingPlayerStat(9, 4, 5.0f));
    EXPECT_EQ(LogLinesWith("Update Stat Type is Invalid.. Type : 4").size(), 1u);
    for (std::int32_t v : pending.stats) EXPECT_EQ(v, 0);
}

TEST_F(PlayerTest, PendingRevivalCopiesAndBuffsUpdateInPlace) {
    CObjectMng::PendingPlayer& pending = m_registry->AddPendingPlayer(9);
    // Distinct values show which slot is copied where. Stats 5, 6 and 8 are positions 6, 7 and 9,
    // and revival copies them to positions 1, 2 and 4.
    pending.stats[5] = 600, pending.stats[6] = 700, pending.stats[8] = 900, pending.further = 5;
    EXPECT_TRUE(m_registry->RevivePendingPlayer(9));
    EXPECT_EQ(pending.stats[0], 600);
    EXPECT_EQ(pending.stats[1], 700);
    EXPECT_EQ(pending.stats[3], 900);
    EXPECT_EQ(pending.further, 0u);
    EXPECT_FALSE(m_registry->RevivePendingPlayer(10));

    EXPECT_TRUE(m_registry->SetPendingPlayerBuff(9, 300, 5.0f, 1, 77, 1));
    EXPECT_TRUE(m_registry->SetPendingPlayerBuff(9, 301, 6.0f, 1, 77, 0));
    // Buff 300 is already listed, so its entry is overwritten in place: the list stays at two and
    // entry 0 now has time 9, stack 3 and caster 78.
    EXPECT_TRUE(m_registry->SetPendingPlayerBuff(9, 300, 9.0f, 3, 78, 0));
    ASSERT_EQ(pending.buffs.size(), 2u);
    EXPECT_EQ(pending.buffs[0].time, 9.0f);
    EXPECT_EQ(pending.buffs[0].stack, 3);
    EXPECT_EQ(pending.buffs[0].caster, 78u);
    EXPECT_FALSE(m_registry->SetPendingPlayerBuff(10, 300, 1.0f, 1, 1, 1));
    EXPECT_TRUE(m_registry->UpdatePendingPlayerPosition(9, hkvVec3(1, 2, 3), 0));
    EXPECT_EQ(pending.position.y, 2.0f);
    // The reference to the record must not be used after this call, so the record is looked up by
    // ID instead.
    m_registry->DestroyAllPlayer(true);
    EXPECT_EQ(m_registry->FindPendingPlayer(9), nullptr);
}

TEST_F(PlayerTest, SocialItemUseRecordsOnePerPlayer) {
    m_registry->AddSocialItemUseInfo(7, 11, 1000, 1, 2);
    m_registry->AddSocialItemUseInfo(7, 12, 2000, 3, 4);  // ignored
    EXPECT_TRUE(m_registry->HasSocialItemUseInfo(7));
    // Taking returns the first record and removes it. The extra parentheses keep the commas inside
    // the braces from splitting the macro's arguments.
    EXPECT_EQ(m_registry->TakeSocialItemUseInfo(7), (CObjectMng::SocialItemUseInfo{7, 11, 1000, 1, 2}));
    EXPECT_FALSE(m_registry->HasSocialItemUseInfo(7));
    // With no record the result is a default value and not an error, so a caller that must know
    // the difference asks HasSocialItemUseInfo first.
    EXPECT_EQ(m_registry->TakeSocialItemUseInfo(7), CObjectMng::SocialItemUseInfo{});
}

// --- The special-option request on the wire --------------------------------------------

class PlayerCreationServer : public PlayerTest {
protected:
    // The server has to be listening before the parser's socket connects to it, and the base
    // fixture comes before both.
    void SetUp() override {
        PlayerTest::SetUp();
        ASSERT_TRUE(server.Start());
        ASSERT_TRUE(qmtest::ConnectParserSocket(server));
    }
    // Undoes SetUp in reverse: the client socket is reset while the server still runs, and the
    // base fixture goes last.
    void TearDown() override {
        qmtest::ResetParserSocket();
        server.Stop();
        PlayerTest::TearDown();
    }
    CQMSocket& socket = CPacketParser::GetInstance().GetSocket();
    qmloop::LoopbackServer server;
};

TEST_F(PlayerCreationServer, CreationAsksForTheSpecialOptionsOfThePlayer) {
    // All four bytes of the ID differ, so a wrong byte order on the wire would show, for example
    // as 0x04030201.
    NewPlayer(0x01020304);
    ASSERT_TRUE(server.WaitForFrames(1, 5000));
    const auto frames = server.GetFrames();
    ASSERT_EQ(frames.size(), 1u);
    EXPECT_EQ(frames[0].Main(), 3);
    EXPECT_EQ(frames[0].Sub(), 71);
    XPacket view = frames[0].View();
    EXPECT_EQ(view.Read<std::uint32_t>(), 0x01020304u);
    // An out-of-game model asks for nothing.
    m_registry->CreateOutGamePlayer(hkvVec3(), "Model", kClass, 90);
    // A frame that must not come cannot be waited for. The pause gives a stray one time to arrive
    // before the count is checked again.
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_EQ(server.GetFrames().size(), 1u);
}

}  // namespace
}  // namespace regtest

namespace regtest {
namespace {

// The sample client root holds what one dressed player needs.
TEST_F(RegistryTest, SampleRootBuildsADressedPlayer) {
    ASSERT_TRUE(g_TableManager.LoadAllTables(::qmtest::InSampleRoot("/Table"), 0));
    ASSERT_TRUE(VisFile_cl::AddDataDirectory(QM_SAMPLE_ROOT));
    // Place 2 selects the paths without a suffix. The global outlives the test, so it is set back
    // right after creation.
    g_nPlaceKind = 2;
    CPlayer* player = m_registry->CreatePlayer(hkvVec3(), "Sample", 1, 3, 0, 0, 0, false);
    g_nPlaceKind = 0;
    // Removed before the first check of the player: a failing ASSERT leaves the test at once and
    // would leave the directory registered for later tests.
    VisFile_cl::RemoveDataDirectory(QM_SAMPLE_ROOT);
    ASSERT_NE(player, nullptr);
    ASSERT_NE(player->GetCharacterInfoRow(), nullptr);
    EXPECT_STREQ(player->GetMeshModelPath(), "Character\\PC_Sentinel\\Upper");
    EXPECT_EQ(player->GetCollisionRadius(), 30.0f);
    EXPECT_TRUE(player->HasHitCylinder());
    EXPECT_EQ(player->GetHitCollisions().size(), 2u);
    // Customisation, items and the equalizer from the sample rows.
    player->SetAppearanceKey(0, 101);
    player->ChangeCustomizePart(101, 0, false);
    EXPECT_STREQ(player->GetEquip()->GetBaseEquipItem(1)->GetModelPath(), "Character\\PC_Sentinel\\Hair");
    EXPECT_NE(player->ChangeBodyColor(202), nullptr);
    // The item is moved in as a unique_ptr, so the test holds no pointer to it afterwards.
    EXPECT_EQ(player->EquipChange(std::make_unique<CItem>(30008, 8), 0, 8), 1);
    player->ResumePostEffects();
    player->LoadActionEffectData(1, 1);
    char effect[128] = "";
    player->GetEqualizerEffectFileName(effect, sizeof(effect));
    EXPECT_STREQ(effect, "FXs\\Sentinel_Storm.XML");
}

}  // namespace
}  // namespace regtest
