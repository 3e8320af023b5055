// The server's skill-object messages reaching the play scene as bytes: a
// projectile or trap made from the skill's attack event (none during a cut
// scene, logged when the skill row or the event is missing), the current trap
// that moves, chains of the right kind only, the target queue of other
// movers, and the projectile and chain steered, attached and ended by id.
#include <gtest/gtest.h>

#include <span>
#include <string>
#include <vector>

#include "Camera/CutSceneManager_cl.h"
#include "Engine/VisFile.h"
#include "GamePlugin/ActionFileWriter.h"
#include "GamePlugin/GamePluginComponents.h"
#include "JudgmentFixture.h"
#include "Network/NetworkTestUtil.h"
#include "Network/RemoteSnapshot.h"
#include "Scene/PlayScene.h"
#include "Support/PlayingCut.h"
#include "System/General.h"
#include "System/ResourceManagers.h"
#include "Table/Rows/TB_ITEM.h"
#include "Table/Rows/TB_ITEM_MODEL.h"
#include "UI/Framework/UIManager.h"
#include "UI/Framework/UIPanelLookup.h"
#include "UI/InGame/HeadUpDisplay_cl.h"

namespace judgetest {
namespace {

using nettest::Bytes;

// These ids are written into the action file as the triggers' ids, and the messages name them in
// their event index field.
constexpr std::uint16_t kShot = 1, kTrap = 2, kChain = 3, kSummon = 4;
constexpr std::uint32_t kCaster = 20, kVictim = 21;

// Copies the value's bytes as they lie in memory, so the type decides the width. A plain 0 would
// add four bytes; AppendField<std::int16_t>(out, 0) adds two. That is why many calls name the
// type.
template <class T>
void AppendField(Bytes& out, T value) {
    const auto* p = reinterpret_cast<const std::uint8_t*>(&value);
    out.insert(out.end(), p, p + sizeof(T));
}
// The comma operator runs its parts from left to right, which fixes the order x, y, z on the wire.
void AppendVec(Bytes& out, float x, float y, float z) { AppendField(out, x), AppendField(out, y), AppendField(out, z); }

// (6, 50): mover, skill, event index, start, direction, five unused floats,
// two unused 16-bit values, the session id and an unused value (66 bytes).
Bytes ProjectileMessage(std::uint32_t mover, std::uint32_t skill, std::int16_t event, std::uint32_t session,
                        float x = 10.0f) {
    Bytes out;
    // The size adds up as 4 + 4 + 2 for the ids, 24 for the two vectors, 20 for the floats, 4 for
    // the two short values and 8 for the last two, 66 in all.
    AppendField(out, mover), AppendField(out, skill), AppendField(out, event);
    AppendVec(out, x, 20.0f, 0.0f);
    AppendVec(out, 0.0f, -1.0f, 0.0f);
    for (int i = 0; i < 5; ++i) AppendField(out, 0.0f);
    AppendField<std::int16_t>(out, 0), AppendField<std::int16_t>(out, 0);
    AppendField(out, session), AppendField<std::uint32_t>(out, 0);
    return out;
}
// (6, 56): mover, skill, event index, start, direction, session, first target.
Bytes ChainMessage(std::uint32_t mover, std::uint32_t skill, std::int16_t event, std::uint32_t session,
                   std::uint32_t firstTarget = kVictim) {
    Bytes out;
    // Ten bytes of ids, 24 of vectors and 8 for session and target make 42. Unlike the projectile
    // message, nothing lies between the direction and the session.
    AppendField(out, mover), AppendField(out, skill), AppendField(out, event);
    AppendVec(out, 1.0f, 2.0f, 3.0f);
    AppendVec(out, 0.0f, 1.0f, 0.0f);
    AppendField(out, session), AppendField(out, firstTarget);
    return out;
}

// Sets up a caster whose attack events are read from an action file written to a temporary
// directory, so a message runs through skill row, event and object creation as a whole.
class SkillObjectMessages : public JudgmentTest {
protected:
    void SetUp() override {
        JudgmentTest::SetUp();
        // A created chain carries this value in its record, so it starts from a known 0.
        CGeneral::GetInstance().m_iTestClient = 0;
        // The file has to be on disk and its directory registered before the component below is
        // added, since that component names the file.
        WriteActionData();
        ASSERT_TRUE(VisFile_cl::AddDataDirectory(m_data.path().c_str()));
        RegisterGameResourceManagers();
        caster = AddMonster(kCaster, {0, 0, 0});
        victim = AddMonster(kVictim, {0, -300, 0});
        caster->AddComponent(new AnimationTriggerDetectorComponent("Character\\ActionData\\Objects"));
        skill.executionType = 4;  // type 4: its trap is the caster's current trap
        LoadRows<TB_SKILL>("tb_Skill", {skill});
        // Shows that the action file was found and read. Without this check a broken path would
        // surface later as a missing event in every test.
        ASSERT_NE(caster->GetAttackEvent(kShot), nullptr);
    }
    void TearDown() override {
        // The cut-scene test and the lines here share this global; it must not outlast the local
        // manager it was pointed at.
        g_pCutSceneManager = nullptr;
        // One Release for each trigger that Judgment created. They are kept until here because the
        // action data refers to them by pointer.
        for (ActionTrigger* t : made) t->Release();
        UnregisterGameResourceManagers();
        // Unregistered while the temporary directory still exists; m_data goes away later, with
        // the fixture.
        VisFile_cl::RemoveDataDirectory(m_data.path().c_str());
        JudgmentTest::TearDown();
    }
    // Creates one attack event and notes it in the list that TearDown releases. The static_cast
    // checks nothing at run time, so it relies on trigger type 3 being an AttackJudgmentTrigger.
    AttackJudgmentTrigger* Judgment(std::uint16_t id, int kind) {
        ActionTrigger* t = NewActionTrigger(3);
        t->m_wID = id;
        made.push_back(t);
        auto* judgment = static_cast<AttackJudgmentTrigger*>(t);
        judgment->judgmentKind = static_cast<std::int16_t>(kind);
        return judgment;
    }
    // Writes one action holding four events, one of each kind the tests need. The trap and the
    // summon do not ask for the weapon's mesh.
    void WriteActionData() {
        VAnimationInfo action;
        action.name = "Skill_Objects";
        AttackJudgmentTrigger* shot = Judgment(kShot, JUDGE_PROJECTILE);
        AttackJudgmentTrigger* chain = Judgment(kChain, JUDGE_CHAIN);
        shot->useEquippedItemModel = 1;  // both take the weapon's mesh
        chain->useEquippedItemModel = 1;
        action.triggers = {shot, Judgment(kTrap, JUDGE_TRAP), chain, Judgment(kSummon, JUDGE_SUMMON)};
        VAnimationInfo actions[1] = {action};
        // The component gives this path from the data directory without the extension and with
        // backslashes. The two must name the same file.
        qmtest::WriteFile(m_data / "Character/ActionData/Objects.adf", WriteActionFile(257, {}, actions));
    }
    // Hands a message to the scene without a network connection. Frame, view and snapshot are
    // locals that refer to one another, so the scene has to be finished with the bytes when Notify
    // returns.
    void Deliver(std::uint8_t sub, const Bytes& fields) {
        const Bytes frame = nettest::FrameWithFields(fields, 6, sub);
        XPacket view{std::span<const std::uint8_t>(frame)};
        IRemoteSnapshot snapshot;
        snapshot.SetCurrent(&view);
        m_scene.Notify(snapshot, 6, STNotifyArgs{sub});
    }
    // Counts entities by exact class name, so an object of a derived class is not counted under
    // its base. Empty slots and entities already marked as removed are skipped.
    std::size_t LiveCount(const char* className) const {
        std::size_t n = 0;
        for (int i = 0; i < VisGame_cl::GetEntityCount(); ++i) {
            VisBaseEntity_cl* e = VisGame_cl::GetEntity(i);
            if (e && !e->IsRemoved() && std::string(e->GetTypeId()->m_lpszClassName) == className) ++n;
        }
        return n;
    }

    PlayScene m_scene;
    CMonster* caster = nullptr;
    CMonster* victim = nullptr;
    std::vector<ActionTrigger*> made;
    qmtest::TempDir m_data;
};

// The same message with session 77 is sent twice. The second one making a projectile shows that
// the cut scene, and not the message, stopped the first.
TEST_F(SkillObjectMessages, AProjectileIsMadeRegisteredAndNotDuringACutScene) {
    {
        CutSceneManager_cl cutscenes;
        qmtest::StartTestCut(cutscenes);
        g_pCutSceneManager = &cutscenes;
        Deliver(50, ProjectileMessage(kCaster, skill.key, kShot, 77));
        // Cleared inside the block, because the manager it points to is destroyed at the closing
        // brace.
        g_pCutSceneManager = nullptr;
    }
    EXPECT_EQ(g_pObjectMng->GetProjectile(77), nullptr);
    EXPECT_EQ(LiveCount("Bullet") + LiveCount("Missile"), 0u);

    Deliver(50, ProjectileMessage(kCaster, skill.key, kShot, 77));
    GameProjectile* shot = g_pObjectMng->GetProjectile(77);
    ASSERT_NE(shot, nullptr);
    EXPECT_EQ(shot->GetSessionID(), 77u);
    EXPECT_EQ(shot->GetRecord().skillId, skill.key);
    EXPECT_EQ(shot->GetRecord().attackId, kShot);
}

// The numbers in each log text are the skill id and the event index, so "4242 1" is the unknown
// skill with kShot. Skill 5000 exists, but no event 33 was written to the action file.
TEST_F(SkillObjectMessages, AMissingSkillRowOrAttackEventIsLoggedAndMakesNothing) {
    Deliver(50, ProjectileMessage(kCaster, 4242, kShot, 5));
    EXPECT_EQ(LogLinesWith("eSUB_CMD_PROJECTILE_BT : Wrong Skill ID>> 4242 1").size(), 1u);
    Deliver(50, ProjectileMessage(kCaster, skill.key, 33, 5));
    EXPECT_EQ(LogLinesWith("Missiing ActionEvent>> 5000 33").size(), 1u);
    Deliver(56, ChainMessage(kCaster, 4242, kChain, 6));
    EXPECT_EQ(LogLinesWith("eSUB_CMD_CHAIN_BT : Wrong Skill ID>> 4242 3").size(), 1u);
    EXPECT_EQ(g_pObjectMng->GetProjectile(5), nullptr);
    EXPECT_EQ(g_pObjectMng->GetChainLightning(6), nullptr);
    // Unknown movers are dropped without a word.
    CDebugLog::ClearAll();
    Deliver(50, ProjectileMessage(99, skill.key, kShot, 5));
    Deliver(56, ChainMessage(99, skill.key, kChain, 6));
    EXPECT_TRUE(LogLinesWith(">>").empty());
}

// The skill's execution type makes its trap the caster's current one. A further message then moves
// that trap even though it brings another session id, 41 instead of 40.
TEST_F(SkillObjectMessages, ASecondTrapMessageMovesTheCurrentTrap) {
    Deliver(50, ProjectileMessage(kCaster, skill.key, kTrap, 40, 10.0f));
    ASSERT_EQ(LiveCount("FlareHole_cl"), 1u);
    EXPECT_EQ(caster->GetCurrentTrapSession(), 40u);
    FlareHole_cl* trap = FindSkillTrap(kCaster, 40);
    ASSERT_NE(trap, nullptr);
    EXPECT_FLOAT_EQ(trap->GetPosition().x, 10.0f);
    Deliver(50, ProjectileMessage(kCaster, skill.key, kTrap, 41, 55.0f));
    EXPECT_EQ(LiveCount("FlareHole_cl"), 1u) << "no second trap";
    // Read through the pointer taken before the second message, which shows that the same object
    // was moved from 10 to 55.
    EXPECT_FLOAT_EQ(trap->GetPosition().x, 55.0f);
    // The trap-move message moves it too.
    Bytes move;
    AppendField(move, kCaster), AppendField(move, skill.key), AppendField<std::int16_t>(move, kTrap);
    // This message carries a position and no session id, so the trap has to be found through the
    // caster.
    AppendVec(move, -5.0f, 6.0f, 7.0f);
    Deliver(52, move);
    EXPECT_EQ(trap->GetPosition(), hkvVec3(-5.0f, 6.0f, 7.0f));
    // Once it has ended, the next message lays a new one.
    trap->End();
    Deliver(50, ProjectileMessage(kCaster, skill.key, kTrap, 42, 1.0f));
    EXPECT_EQ(caster->GetCurrentTrapSession(), 42u);
    EXPECT_NE(FindSkillTrap(kCaster, 42), nullptr);
}

TEST_F(SkillObjectMessages, ChainsOfTheRightKindOnlyAndADuplicateIdTakesOver) {
    // The summon event exists but is not of the chain kind. It makes nothing and, unlike a missing
    // event, writes no log line.
    Deliver(56, ChainMessage(kCaster, skill.key, kSummon, 6));
    EXPECT_EQ(LiveCount("ChainLightning"), 0u);
    EXPECT_TRUE(LogLinesWith(">>").empty());
    Deliver(56, ChainMessage(kCaster, skill.key, kChain, 6));
    ChainLightning* first = g_pObjectMng->GetChainLightning(6);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->GetSessionID(), 6u);
    EXPECT_EQ(first->GetRecord().skillId, skill.key);
    EXPECT_FALSE(first->GetRecord().testClient);
    // The local-play value travels onto the chain.
    CGeneral::GetInstance().m_iTestClient = 1;
    Deliver(56, ChainMessage(kCaster, skill.key, kChain, 6));
    CGeneral::GetInstance().m_iTestClient = 0;
    EXPECT_EQ(LogLinesWith("Chain got a same SessionID - 6.").size(), 1u);
    ChainLightning* second = g_pObjectMng->GetChainLightning(6);
    ASSERT_NE(second, nullptr);
    // The first chain is marked as removed but can still be read here, so the two pointers can be
    // compared.
    EXPECT_NE(second, first);
    EXPECT_TRUE(first->IsRemoved());
    EXPECT_TRUE(second->GetRecord().testClient);
    // (6, 57): the flag chooses the chain's target operation.
    Bytes nonZero, zero, unknown;
    // The layout is chain id, flag byte and mover id, 9 bytes in all.
    AppendField<std::uint32_t>(nonZero, 6), nonZero.push_back(1), AppendField(nonZero, kVictim);
    AppendField<std::uint32_t>(zero, 6), zero.push_back(0), AppendField(zero, kVictim);
    AppendField<std::uint32_t>(unknown, 6), unknown.push_back(0), AppendField<std::uint32_t>(unknown, 99);
    Deliver(57, nonZero);
    Deliver(57, zero);
    Deliver(57, unknown);
    // Three messages give three entries in order of arrival. The flag byte 1 becomes true and 0
    // becomes false; mover 99 is not held and is recorded as 0.
    EXPECT_EQ(second->GetChainTargetCalls(), (std::vector<ChainLightning::ChainTargetCall>{
                                                 {kVictim, true}, {kVictim, false}, {0, false}}));
}

// The chain starts at the mover the client holds under the message's first
// target id, found when the message arrives; an id it does not hold starts
// it with none. The later targets come by (6, 57) as before.
TEST_F(SkillObjectMessages, AChainStartsAtItsFirstTargetWhenTheClientHoldsIt) {
    struct Case {
        const char* name;
        std::uint32_t firstTarget;
        std::uint32_t expected;
    };
    const Case cases[] = {{"a held mover", kVictim, kVictim}, {"an unknown id", 99, 0}, {"the caster itself", kCaster, kCaster}};
    std::uint32_t session = 30;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The id is raised before use, so the cases run with sessions 31, 32 and 33 and do not
        // meet the handling of a duplicate id.
        Deliver(56, ChainMessage(kCaster, skill.key, kChain, ++session, c.firstTarget));
        ChainLightning* chain = g_pObjectMng->GetChainLightning(session);
        ASSERT_NE(chain, nullptr);
        EXPECT_EQ(chain->GetFirstChainTarget(), c.expected);
        EXPECT_TRUE(chain->GetChainTargetCalls().empty()) << "the first target is not a later one";
        EXPECT_EQ(chain->GetPosition(), hkvVec3(1.0f, 2.0f, 3.0f));
    }
}

TEST_F(SkillObjectMessages, TheTargetQueueOfAnotherMoverStartsItsRun) {
    // The local player's own queue is its own business.
    Bytes mine;
    // The message holds the mover, a count byte and then that many ids. This one is well formed,
    // so it is the mover being the local player that keeps it from being applied.
    AppendField(mine, kMe), mine.push_back(1), AppendField(mine, kVictim);
    Deliver(54, mine);
    EXPECT_TRUE(me->GetTargetQueue().empty());
    // An empty list: phase 1 and the default motion.
    caster->SetSkillPhase(3);
    Bytes empty;
    AppendField(empty, kCaster), empty.push_back(0);
    Deliver(54, empty);
    EXPECT_EQ(caster->GetSkillPhase(), 1);
    EXPECT_EQ(caster->GetCurMotion(), CMoverEx::MOTION_STAND);
    // Two targets, in order; a count beyond the bytes applies nothing.
    Bytes two;
    // The ids are queued as sent. The fixture adds no mover 22, and it is still kept in its place.
    AppendField(two, kCaster), two.push_back(2), AppendField(two, kVictim), AppendField<std::uint32_t>(two, 22);
    Deliver(54, two);
    EXPECT_EQ(caster->GetTargetQueue(), (std::vector<std::uint32_t>{kVictim, 22}));
    Bytes cut;
    // A count of 3 calls for 12 bytes of ids and 4 follow. The queue of two from the message
    // before must stay whole, not be cleared or partly replaced.
    AppendField(cut, kCaster), cut.push_back(3), AppendField(cut, kVictim);
    Deliver(54, cut);
    EXPECT_EQ(caster->GetTargetQueue().size(), 2u);
    EXPECT_EQ(LogLinesWith("receive_eSUB_CMD_SKILL_TARGET_QUEUE : unreadable body").size(), 1u);
}

// A local player whose aim point rests on a chosen mover.
class AimedPlayer : public CMyPlayer {
public:
    // Replaces the search for a mover under the aim, so a test decides by id what the lock-on
    // finds.
    std::uint32_t PickLockOnCandidate() override { return aimedAt; }
    std::uint32_t aimedAt = 0;
};

TEST_F(SkillObjectMessages, AQueuedTargetSkillsProjectilesTakeTheCastersQueueInOrderAndClearItsMarkers) {
    UIManager::GetInstance().PreInit();
    // The targeting markers are kept by the head-up display, so this test needs the UI running,
    // with PreInit before Init.
    UIManager::GetInstance().Init();
    HeadUpDisplay_cl* hud = FindInGameDialog<HeadUpDisplay_cl>();
    ASSERT_NE(hud, nullptr);
    TB_SKILL queued = skill;
    queued.key = 5006;
    queued.executionType = 6;  // its projectiles fly at the queued targets
    // The type-4 skill is loaded again next to the new one, because the test fires both.
    LoadRows<TB_SKILL>("tb_Skill", {skill, queued});
    // The victim is marked by a multi-target lock-on.
    AimedPlayer marker;
    marker.SetID(50);
    marker.SetNation(1);
    marker.SetCurSkillRow(5006);
    // The lock-on is started first and the aim set after it, so the update that follows picks up
    // the victim and sets its marker.
    marker.StartLockOn(5.0f, 4);
    marker.aimedAt = kVictim;
    marker.UpdateLockOnTargets(0.1f);
    ASSERT_TRUE(hud->HasTargetingMarker(kVictim));

    Bytes two;
    AppendField(two, kCaster), two.push_back(2), AppendField(two, kVictim), AppendField<std::uint32_t>(two, 22);
    Deliver(54, two);
    // Another type's projectile leaves the queue alone.
    Deliver(50, ProjectileMessage(kCaster, skill.key, kShot, 80));
    EXPECT_EQ(caster->GetTargetQueue(), (std::vector<std::uint32_t>{kVictim, 22}));
    // Each type-6 projectile takes the front of the queue as the caster's target: from {21, 22}
    // session 81 takes 21, then session 82 takes 22 and leaves the queue empty.
    Deliver(50, ProjectileMessage(kCaster, 5006, kShot, 81));
    EXPECT_EQ(caster->GetTargetID(), kVictim);
    EXPECT_EQ(caster->GetTargetQueue(), std::vector<std::uint32_t>{22});
    EXPECT_FALSE(hud->HasTargetingMarker(kVictim)) << "the target it flies at loses its marker";
    Deliver(50, ProjectileMessage(kCaster, 5006, kShot, 82));
    EXPECT_EQ(caster->GetTargetID(), 22u);
    EXPECT_TRUE(caster->GetTargetQueue().empty());
    Deliver(50, ProjectileMessage(kCaster, 5006, kShot, 83));  // nothing left: the target stays
    EXPECT_EQ(caster->GetTargetID(), 22u);
    EXPECT_NE(g_pObjectMng->GetProjectile(83), nullptr);

    // The UI manager is a single shared object, so it is shut down again for the tests that
    // follow.
    UIManager::GetInstance().Shutdown();
}

TEST_F(SkillObjectMessages, ProjectilesAreAttachedRetargetedAndEndedById) {
    victim->GetSkeleton().AddBone("Bip01 Head", hkvVec3(0, 0, 150));
    victim->GetSkeleton().AddBone("Bip01 Spine", hkvVec3(0, 0, 90));
    Deliver(50, ProjectileMessage(kCaster, skill.key, kShot, 70));
    GameProjectile* shot = g_pObjectMng->GetProjectile(70);
    ASSERT_NE(shot, nullptr);
    // The victim stands at (0, -300, 0), so the head bone is at height 150 and the spine at 90.
    // From height 100 the distances are 50 and 10, and the spine is the nearer one.
    shot->SetPosition(hkvVec3(0, -300, 100));
    // (6, 53): the nearest bone of the mover.
    Bytes attach;
    AppendField<std::uint32_t>(attach, 70);
    // Twelve zero bytes lie between the projectile's id and the mover's, so the mover id has to be
    // read from byte 16 on.
    for (int i = 0; i < 3; ++i) AppendField<std::uint32_t>(attach, 0);
    AppendField(attach, kVictim);
    Deliver(53, attach);
    EXPECT_EQ(shot->GetAttachedMoverID(), kVictim);
    EXPECT_EQ(shot->GetAttachedBone(), "Bip01 Spine");
    // (6, 58): the target, none for a mover the client does not hold.
    Bytes target;
    AppendField<std::uint32_t>(target, 70), AppendField(target, kVictim);
    Deliver(58, target);
    EXPECT_EQ(shot->GetTargetID(), kVictim);
    Bytes lost;
    AppendField<std::uint32_t>(lost, 70), AppendField<std::uint32_t>(lost, 99);
    // The shot had the victim as its target until now, so the 0 shows that an unknown id clears
    // the target and does not leave the old one.
    Deliver(58, lost);
    EXPECT_EQ(shot->GetTargetID(), 0u);
    // (6, 59): an unknown id does nothing; the registered projectile ends on
    // its next update.
    Bytes unknownEnd, end;
    AppendField<std::uint32_t>(unknownEnd, 71);
    AppendField<std::uint32_t>(end, 70);
    Deliver(59, unknownEnd);
    // The remaining life is below zero while the shot is still flying, so a negative value alone
    // does not mean that it has ended.
    EXPECT_LT(shot->GetRemainLife(), 0.0f);
    Deliver(59, end);
    // The message itself removes nothing. The entity pass below runs the update in which the shot
    // goes.
    EXPECT_FALSE(shot->IsRemoved());
    m_pTimer->SetTimeDifference(1.0f / 60.0f);
    VisGame_cl::RunEntityPass(1.0f / 60.0f);
    EXPECT_TRUE(shot->IsRemoved());
}

// The mesh is found in steps: the caster's equipment slot gives the item id, the item's row gives
// model id 7, and that model's row gives the path.
TEST_F(SkillObjectMessages, ProjectilesAndChainsTakeTheWeaponsMeshWhenTheEventAsks) {
    // Without a weapon the objects keep their own mesh.
    Deliver(50, ProjectileMessage(kCaster, skill.key, kShot, 80));
    ASSERT_NE(g_pObjectMng->GetProjectile(80), nullptr);
    // The event asks for the weapon's mesh here too, but with nothing equipped the record's mesh
    // stays empty and the projectile is still made.
    EXPECT_EQ(g_pObjectMng->GetProjectile(80)->GetRecord().mesh, "");
    TB_ITEM item{};
    item.key = 111000001;
    item.modelId = 7;  // its model row
    LoadRows<TB_ITEM>("tb_Item", {item});
    TB_ITEM_MODEL model{};
    model.key = 7;
    model.modelPath = L"Weapon/Spear.model";
    LoadRows<TB_ITEM_MODEL>("tb_item_model", {model});
    // The item id is written straight into slot 1, after both tables are loaded, so the next
    // message can follow it to the model.
    caster->GetEquipSlot(1).itemId = 111000001;
    Deliver(50, ProjectileMessage(kCaster, skill.key, kShot, 81));
    ASSERT_NE(g_pObjectMng->GetProjectile(81), nullptr);
    EXPECT_EQ(g_pObjectMng->GetProjectile(81)->GetRecord().mesh, "Weapon/Spear.model");
    // The chain's event has the same setting, so it must arrive at the same path as the
    // projectile.
    Deliver(56, ChainMessage(kCaster, skill.key, kChain, 82));
    ASSERT_NE(g_pObjectMng->GetChainLightning(82), nullptr);
    EXPECT_EQ(g_pObjectMng->GetChainLightning(82)->GetRecord().mesh, "Weapon/Spear.model");
}

}  // namespace
}  // namespace judgetest
