// Action events that reach other objects: condition effects, summons of the
// general path and on this client, the release of a carried passenger, the
// collision change of a skill and the own player's camera zoom. Each event
// runs through ActionBufferProcess; what it did is read from the journal,
// the registry and the objects it touched.
#include <cstdio>
#include <vector>
#include <gtest/gtest.h>

#include "Camera/CLogicCamera_cl.h"
#include "Camera/CameraLookAtInputModifier.h"
#include "Combat/CMySkillList.h"
#include "GameObject/Monster/CMonster.h"
#include "GameObject/Monster/MonsterPresentation.h"
#include "GameObject/MyPlayer/CMyPlayer.h"
#include "GameObject/RegistryFixture.h"
#include "PlaySceneDelivery.h"
#include "GamePlugin/AppearanceJournal.h"
#include "GamePlugin/GamePlugin.h"
#include "GamePlugin/GamePluginComponents.h"
#include "GamePlugin/VEventObject.h"
#include "Manager/COptionManager.h"
#include "Scene/GameWorldManager.h"
#include "System/General.h"
#include "Support/ActionTriggerSupport.h"
#include "Table/Rows/AllRows.h"
#include "Win32/CrtRandom.h"

namespace regtest {
namespace {

using qmtest::EntryWith;
using qmtest::MakeTrigger;

// A mover that records its turns.
class TurningMonster : public CMonster {
    V_DECLARE_DYNCREATE(TurningMonster)

public:
    // Yaw is cut to a whole number, so a turn to 30.0 in mode 1 is recorded as "30/1". The call
    // goes on to CMonster, so the mover still turns and GetYaw stays meaningful.
    void ApplyYaw(float yaw, int mode) override {
        turns.push_back(std::to_string(static_cast<int>(yaw)) + "/" + std::to_string(mode));
        CMonster::ApplyYaw(yaw, mode);
    }
    std::vector<std::string> turns;
};
V_IMPLEMENT_DYNCREATE(TurningMonster, CMonster, &GetEngineModule())

// Records the general summon path's requests.
class RecordingSummons : public CMoverEx::ISummonSource {
public:
    // Records the request and makes nothing. The point is cut to whole numbers, which keeps the
    // expected text free of rounding in the float digits.
    CMoverEx* CreateSummon(int summonId, int classByte, int placement, const hkvVec3& point,
                           CMoverEx* owner) override {
        calls.push_back("create " + std::to_string(summonId) + " " + std::to_string(placement) + " at " +
                        std::to_string(static_cast<int>(point.x)) + "," + std::to_string(static_cast<int>(point.y)));
        (void)classByte, (void)owner;
        return nullptr;
    }
    void ReRegisterSummon(int, int, CMoverEx*, CMoverEx*) override {}
    CMoverEx* CreateAkashicObject(int, const hkvVec3&, std::uint32_t) override { return nullptr; }
    std::vector<std::string> calls;
};

// Gives each test a mover with id 31 at (100, 0, 0) and yaw 30. The expected owner ids, summon
// positions and turns below are worked out from these values.
class EventKinds : public RegistryTest {
protected:
    void SetUp() override {
        RegistryTest::SetUp();
        // Add names the class by a string, so the class is registered before the mover is made.
        V_REGISTER_CLASS(TurningMonster);
        AppearanceJournal::Enable(true);
        // The journal is static and outlives a test, so earlier lines are dropped before the mover
        // can add new ones.
        AppearanceJournal::Clear();
        mover = Add<TurningMonster>("TurningMonster", 31, hkvVec3(100.0f, 0.0f, 0.0f));
        mover->SetYaw(30.0f);
        TB_MONSTER_PARTS parts{};
        // MonsterRow points to this key through partsId. Change both together, or the monster row
        // no longer finds its parts row.
        parts.key = 7;
        parts.modelName = L"MOB_Wolf";
        LoadRows<TB_MONSTER_PARTS>("tb_Monster_Parts", {parts});
    }
    void TearDown() override {
        ActionTriggerTable::GetInstance().Clear();
        AppearanceJournal::Enable(false);
        // A test may have pointed this at a RecordingSummons on its own stack, which is gone by
        // now. Clearing it keeps a later summon from calling into a dead object.
        CMoverEx::s_pSummonSource = nullptr;
        RegistryTest::TearDown();
    }
    // The entry is taken by value and its cursor set to the start, so the handler reads the
    // payload from the beginning and the caller's entry can be run again.
    static bool Run(CMoverEx& target, tagACTION_BUFFER entry) {
        entry.wCursor = 0;
        return target.ActionBufferProcess(entry);
    }
    TurningMonster* mover = nullptr;
};

// ---- Kind 20: condition effects ---------------------------------------------

VSmartPtr<ActionTrigger> EffectTrigger() {
    // The third name is a list with an empty second item and five items in all. That shape shows
    // how the handler rewrites the list: the empty item must survive, the fourth is replaced and
    // the fifth is dropped.
    return MakeTrigger<CreateEffectTrigger>(0, 1, [](auto& t) {
        std::snprintf(t.name1, sizeof t.name1, "%s", "FXs/Aura_Fire");
        std::snprintf(t.name2, sizeof t.name2, "%s", "Bip01 Head");
        std::snprintf(t.name3, sizeof t.name3, "%s", "Stand;;Run;Walk;Extra");
        std::snprintf(t.name4, sizeof t.name4, "%s", "Glow");
        t.value5 = 1, t.value10 = 6, t.value11 = 2, t.value16 = 0.5f, t.value17 = 3;
    });
}

// The payload is an int followed by the yaw as a float. The handler reads them in this order, so
// the pushes must not be swapped.
tagACTION_BUFFER EffectEntry(ActionTrigger* trigger, float yaw) {
    tagACTION_BUFFER entry = EntryWith(20, trigger);
    entry.PushInt(0);
    entry.PushFloat(yaw);
    return entry;
}

TEST_F(EventKinds, ACreateEffectEventMakesTheConditionEffectFacingItsYawAndTurnsBack) {
    VSmartPtr<ActionTrigger> trigger = EffectTrigger();
    // This sequence name has to turn up in the journal line, in place of "Walk" from the trigger's
    // list.
    mover->ChangeSequence("B_Attack01");
    EXPECT_TRUE(Run(*mover, EffectEntry(trigger.GetPtr(), 90.0f)));
    // "Stand;;Run;Walk;Extra" becomes "Stand;;Run;B_Attack01": the first three items stay, the
    // empty one included, and the running sequence ends the list.
    EXPECT_EQ(AppearanceJournal::LinesStartingWith("CreateConditionEffect"),
              std::vector<std::string>{"CreateConditionEffect 31 FXs/Aura_Fire Bip01 Head Stand;;Run;B_Attack01 Glow"});
    EXPECT_EQ(mover->GetConditionEffectCount(), 1);
    // The mover faces 90 while the effect is made and then returns to its own 30. Both turns use
    // mode 1.
    EXPECT_EQ(mover->turns, (std::vector<std::string>{"90/1", "30/1"}));
    // Yaw -1000 keeps the yaw.
    mover->turns.clear();
    EXPECT_TRUE(Run(*mover, EffectEntry(trigger.GetPtr(), -1000.0f)));
    // The mover is still turned twice, both times to the yaw it already has. The value -1000 is
    // not taken as an angle.
    EXPECT_EQ(mover->turns, (std::vector<std::string>{"30/1", "30/1"}));
    EXPECT_FLOAT_EQ(mover->GetYaw(), 30.0f);
}

TEST_F(EventKinds, AHiddenMoverMakesNoConditionEffectUnlessItsEffectsShow) {
    VSmartPtr<ActionTrigger> trigger = EffectTrigger();
    mover->SetStatus(CMoverEx::ST_STEALTH);
    EXPECT_TRUE(Run(*mover, EffectEntry(trigger.GetPtr(), 0.0f)));
    EXPECT_EQ(mover->GetConditionEffectCount(), 0);
    // No turn was recorded either, so the hidden mover is refused before it is made to face the
    // effect's yaw.
    EXPECT_TRUE(mover->turns.empty());
    // A short payload ends the event.
    mover->ClearStatus(CMoverEx::ST_STEALTH);
    tagACTION_BUFFER shortEntry = EffectEntry(trigger.GetPtr(), 0.0f);
    // An int and a float need eight bytes. Six hold the int but cut the float short, so the yaw
    // cannot be read. With stealth cleared above, this alone stops the effect.
    shortEntry.wCapacity = 6;
    EXPECT_TRUE(Run(*mover, shortEntry));
    EXPECT_EQ(mover->GetConditionEffectCount(), 0);
    EXPECT_FALSE(LogLinesWith("short payload of kind 20").empty());
}

// ---- Kind 26: summons --------------------------------------------------------

TB_MONSTER MonsterRow(std::uint32_t key) {
    // A row for monsters that a test creates for real. It is loaded under key 400 because the
    // summon triggers below ask for that monsterId.
    TB_MONSTER row{};
    row.key = key;
    row.resourceName = L"MOB_Wolf";
    row.partsId = 7;  // its parts row
    row.scale = 1.0f;
    row.physicsRadius = 30;
    row.physicsHeight = 180;
    return row;
}

// The tests pass chance 10000 where the summon must happen and -1 where it must not. A box of 0
// leaves the place to the offset; another value is the id of an event object.
VSmartPtr<ActionTrigger> SummonTrigger(int mode, int chance, int local, int box = 0) {
    return MakeTrigger<SummonMonsterTrigger>(0, 1, [=](auto& t) {
        t.monsterId = 400;
        t.value9 = 12;  // the summon key
        t.offsetX = 0, t.offsetY = 50, t.offsetZ = 0;
        t.value8 = static_cast<std::uint8_t>(mode);
        t.value10 = chance;
        t.value25 = static_cast<std::uint8_t>(local);
        t.value12 = 1, t.value14 = 1;
        t.eventBoxId = box;
        std::snprintf(t.animationName, sizeof t.animationName, "%s", "Spawn");
    });
}

TEST_F(EventKinds, SummonMode0RunsTheGeneralSummonWithTheFlagBits) {
    RecordingSummons source;
    CMoverEx::s_pSummonSource = &source;
    // Yaw 0 leaves the offset unturned, so the expected point is plain addition: 100 + 0 and 0 +
    // 50.
    mover->SetYaw(0.0f);
    VSmartPtr<ActionTrigger> trigger = SummonTrigger(0, 10000, 1);
    EXPECT_TRUE(Run(*mover, EntryWith(26, trigger.GetPtr())));
    // Offset (0, 50) turned by yaw 0 from (100, 0).
    EXPECT_EQ(source.calls, std::vector<std::string>{"create 12 400 at 100,50"});
    // Mode 2 does nothing.
    VSmartPtr<ActionTrigger> idle = SummonTrigger(2, 10000, 1);
    EXPECT_TRUE(Run(*mover, EntryWith(26, idle.GetPtr())));
    // The count is still the one from the first event, so mode 2 never reached the source.
    EXPECT_EQ(source.calls.size(), 1u);
}

TEST_F(EventKinds, SummonMode1CreatesALocalMonsterByChanceAndOnlyWithTheLocalFlag) {
    LoadRows<TB_MONSTER>("tb_Monster", {MonsterRow(400)});
    mover->SetCurSkillRow(7);
    mover->SetModifierRow({5, 1, 0, 2.0f});
    mover->SetSummonGroup(3);
    // The counter holds the id that the next locally made monster will get. Reading it first gives
    // the test both a way to find the summon and a way to see that none was made.
    const std::uint32_t first = CMover::m_sCreateMonsterID;

    // A fixed seed makes the chance roll the same in every run.
    QmSrand(1);
    VSmartPtr<ActionTrigger> remote = SummonTrigger(1, 10000, 0);
    EXPECT_TRUE(Run(*mover, EntryWith(26, remote.GetPtr())));
    VSmartPtr<ActionTrigger> never = SummonTrigger(1, -1, 1);
    EXPECT_TRUE(Run(*mover, EntryWith(26, never.GetPtr())));
    // Both events were refused, for different reasons: the first has the local flag off with a
    // full chance, the second has the flag on with chance -1. An untouched counter means neither
    // used up an id.
    EXPECT_EQ(CMover::m_sCreateMonsterID, first);

    VSmartPtr<ActionTrigger> local = SummonTrigger(1, 10000, 1);
    EXPECT_TRUE(Run(*mover, EntryWith(26, local.GetPtr())));
    ASSERT_EQ(CMover::m_sCreateMonsterID, first + 1);
    CMonster* summon = m_registry->GetMonster(first);
    ASSERT_NE(summon, nullptr);
    // The summon belongs to the mover that ran the event, id 31, and the skill row, modifier row
    // and summon group set on that mover are copied to it.
    EXPECT_EQ(summon->m_dwOwnerID, 31u);
    EXPECT_EQ(summon->m_byOwnerType, CGameObject::TYPE_MONSTER);
    EXPECT_EQ(summon->GetCurSkillRow(), 7);
    EXPECT_EQ(summon->GetModifierRow().id, 5);
    EXPECT_EQ(summon->GetSummonGroup(), 3);
    // The offset (0, 50) is turned by the mover's yaw of 30: 100 - 50 * sin(30) = 100 - 25 = 75.
    EXPECT_NEAR(summon->GetPosition().x, 100.0f - 50.0f * std::sin(hkvMath::Deg2Rad(30.0f)), 0.01f);
    EXPECT_NEAR(summon->GetTargetYaw(), 30.0f, 0.01f);
}

TEST_F(EventKinds, ASpawnBoxOfMonsterTypeZeroPlacesTheLocalSummon) {
    LoadRows<TB_MONSTER>("tb_Monster", {MonsterRow(400)});
    VMonsterSpawnBox::Spawn spawn;
    // A waypoint of 9 is set so that the summon can be seen to take it from the box. The other
    // spawn fields keep their defaults.
    spawn.waypoint = 9;
    VGamePlugInSceneManager::GetInstance().AddEventObject(
        std::make_unique<VMonsterSpawnBox>(77, hkvVec3(500.0f, 600.0f, 0.0f), hkvVec3(45.0f, 0.0f, 0.0f), spawn));
    const std::uint32_t first = CMover::m_sCreateMonsterID;
    // This trigger still carries the offset (0, 50), so the exact box position expected below
    // shows that the box wins over both the offset and the mover's place.
    VSmartPtr<ActionTrigger> boxed = SummonTrigger(1, 10000, 1, 77);
    EXPECT_TRUE(Run(*mover, EntryWith(26, boxed.GetPtr())));
    CMonster* summon = m_registry->GetMonster(first);
    ASSERT_NE(summon, nullptr);
    EXPECT_EQ(summon->GetPosition(), hkvVec3(500.0f, 600.0f, 0.0f));
    // The yaw comes from the first component of the box's orientation, not from the mover, which
    // faces 30.
    EXPECT_NEAR(summon->GetTargetYaw(), 45.0f, 0.01f);
    EXPECT_EQ(summon->GetCurrentWaypoint(), 9);
    // The box is held by a singleton that the fixture's TearDown does not clear, so the test
    // removes it itself.
    VGamePlugInSceneManager::GetInstance().ClearEventObjects();
}

// In test-client mode no server sends the monster of a mode-2 summon: the
// skill list spawns it here, at its spawn box, with the caster's skill.
// The head-up display's target bars as far as a summon touches them.
class TargetBars : public IMonsterPresentation {
public:
    void CreateMonsterTarget(std::uint32_t) override {}
    // The one callback the tests look at. The ids are kept in order, so a second removal for the
    // same summon would show.
    void RemoveMonsterTarget(std::uint32_t id) override { removed.push_back(id); }
    void ShowMonsterRemainTime(std::uint32_t, float) override {}
    void ShowPortalDisplay(std::uint32_t, int, float) override {}
    void OnTargetRemoved(std::uint32_t) override {}
    void RemovePanelEntries(std::uint32_t) override {}
    void RaiseMonsterDeath(std::uint32_t) override {}
    void PrintText(float, float, const char*) override {}
    std::vector<std::uint32_t> removed;
};

// A summon event of the owner's own summon: its target bar goes, an
// allied player's summon shows its effects from level 1 unless other
// players' effects are shown, and a played animation starts with no
// sequence flags.
TEST_F(EventKinds, AnOwnSummonLosesItsTargetBarAndTakesItsEffectLevelAndAnimation) {
    TargetBars bars;
    // The global will point at an object on this stack, so the old pointer is kept and must be put
    // back before the test returns.
    IMonsterPresentation* const savedBars = g_pMonsterPresentation;
    g_pMonsterPresentation = &bars;
    LoadRows<TB_MONSTER>("tb_Monster", {MonsterRow(400)});
    COptionManager& options = COptionManager::GetInstance();
    // The option lives in a singleton shared with other tests, so its value is restored at the
    // end.
    const bool savedShow = options.m_Graphic.showOtherPlayerEffect;
    // No RecordingSummons is installed in this test: its null result would leave no summon to
    // examine. The mode 0 event has to produce a real monster here.
    auto summonEvent = [](float alpha) {
        return MakeTrigger<SummonMonsterTrigger>(0, 1, [=](auto& t) {
            t.monsterId = 400;  // a new summon of table 400
            t.value9 = 12;      // the summon key
            t.value8 = 0;       // the owner's own summon
            t.offsetX = 0, t.offsetY = 50, t.offsetZ = 0;
            t.alphaTarget = alpha;
            t.fadeTime = 0.5f;
            std::snprintf(t.animationName, sizeof t.animationName, "%s", "Spawn");
        });
    };
    VSmartPtr<ActionTrigger> first = summonEvent(1.0f);
    EXPECT_TRUE(Run(*mover, EntryWith(26, first.GetPtr())));
    // FindSummon turns the summon key 12 into a mover id, which the registry then resolves to the
    // monster.
    auto* summon = dynamic_cast<CMonster*>(m_registry->GetMoverObject(mover->FindSummon(12)));
    ASSERT_NE(summon, nullptr);
    EXPECT_EQ(bars.removed, std::vector<std::uint32_t>{summon->GetID()});

    // The same summon again, now an allied player's with its effects.
    auto* particles = new VCharacterParticleComponent("FXs\\Summon.XML");
    summon->AddComponent(particles);
    summon->m_bSummonedByAlly = 1;
    // Any value but 0 would do. It makes the 0 expected after the next event a real reset and not
    // a leftover default.
    summon->SetCurrentSequenceFlags(5);
    options.m_Graphic.showOtherPlayerEffect = false;
    // The key is 12 again, so the event finds the existing summon. A fresh monster would leave
    // this particle component untouched and the level check below would fail.
    VSmartPtr<ActionTrigger> again = summonEvent(1.0f);
    EXPECT_TRUE(Run(*mover, EntryWith(26, again.GetPtr())));
    EXPECT_EQ(particles->GetVisibleLevel(), 1);
    EXPECT_EQ(summon->GetCurrentSequenceFlags(), 0);
    options.m_Graphic.showOtherPlayerEffect = true;
    EXPECT_TRUE(Run(*mover, EntryWith(26, again.GetPtr())));
    // The level was 1 after the previous event, so 0 shows that the event writes the level again
    // and does not just raise it.
    EXPECT_EQ(particles->GetVisibleLevel(), 0) << "other players' effects shown";
    summon->m_bSummonedByAlly = 0;
    options.m_Graphic.showOtherPlayerEffect = false;
    EXPECT_TRUE(Run(*mover, EntryWith(26, again.GetPtr())));
    EXPECT_EQ(particles->GetVisibleLevel(), 0) << "not an allied player's";

    options.m_Graphic.showOtherPlayerEffect = savedShow;
    g_pMonsterPresentation = savedBars;
}

TEST_F(EventKinds, ATestClientSpawnsTheServersSummonAtItsBoxWithTheCastersSkill) {
    TargetBars bars;
    IMonsterPresentation* const savedBars = g_pMonsterPresentation;
    g_pMonsterPresentation = &bars;
    LoadRows<TB_MONSTER>("tb_Monster", {MonsterRow(400)});
    VMonsterSpawnBox::Spawn spawn;
    spawn.waypoint = 9;
    VGamePlugInSceneManager::GetInstance().AddEventObject(
        std::make_unique<VMonsterSpawnBox>(77, hkvVec3(500.0f, 600.0f, 0.0f), hkvVec3(45.0f, 0.0f, 0.0f), spawn));
    // The caster gets a skill row and a form that differ from the defaults, so the values found on
    // the summon can only have been carried over.
    mover->SetCurSkillRow(9001);
    mover->SetFormIndex(2);
    // A skill of 0 means the summon names none of its own and takes the caster's skill row. The
    // alpha decides whether it is marked as fading out.
    auto trap = [](float alpha, int skill) {
        return MakeTrigger<SummonMonsterTrigger>(0, 1, [=](auto& t) {
            t.monsterId = 400;
            t.value8 = 2;  // the server's summon
            t.eventBoxId = 77;
            t.value22 = 1;
            t.value26 = 7;
            t.value27 = 1.5f, t.value28 = 2.5f;
            t.alphaTarget = alpha;
            t.skillTableIndex = skill;
        });
    };
    VSmartPtr<ActionTrigger> trigger = trap(0.0f, 0);
    const std::uint32_t first = CMover::m_sCreateMonsterID;
    // In server mode the server sends it: nothing here.
    CGeneral::GetInstance().m_iTestClient = 0;
    EXPECT_TRUE(Run(*mover, EntryWith(26, trigger.GetPtr())));
    // The event itself does not make the monster; the skill list does so in its update. Updating
    // here too shows that nothing was queued, not merely that nothing was spawned yet.
    CMySkillList::GetInstance().Update(0.1f);
    EXPECT_EQ(CMover::m_sCreateMonsterID, first);
    CGeneral::GetInstance().m_iTestClient = 1;
    EXPECT_TRUE(Run(*mover, EntryWith(26, trigger.GetPtr())));
    CMySkillList::GetInstance().Update(0.1f);
    // The refused event used up no id, so the summon of the second run still gets the one read at
    // the start.
    CMonster* summon = m_registry->GetMonster(first);
    ASSERT_NE(summon, nullptr);
    EXPECT_EQ(summon->GetPosition(), hkvVec3(500.0f, 600.0f, 0.0f));
    EXPECT_NEAR(summon->GetYaw(), 45.0f, 0.01f);
    EXPECT_EQ(summon->GetCurrentWaypoint(), 9);
    // Skill row, form and owner come from the caster. Position, yaw and waypoint come from box 77,
    // and the user flag and two trap values come from the trigger's value26 to value28.
    EXPECT_EQ(summon->GetCurSkillRow(), 9001);
    EXPECT_EQ(summon->GetUserFlag(), 7);
    EXPECT_FLOAT_EQ(summon->GetTrapSummonValues().value27, 1.5f);
    EXPECT_FLOAT_EQ(summon->GetTrapSummonValues().value28, 2.5f);
    EXPECT_EQ(summon->m_dwOwnerID, 31u);
    EXPECT_EQ(summon->GetFormIndex(), 2) << "the caster's form";
    // Faded in to alpha 0: marked fading out, its target bar gone.
    EXPECT_TRUE(summon->IsFadingOut());
    EXPECT_EQ(bars.removed, (std::vector<std::uint32_t>{summon->GetID()}));
    // A summon that names its own skill starts that one.
    VSmartPtr<ActionTrigger> own = trap(1.0f, 2001);
    EXPECT_TRUE(Run(*mover, EntryWith(26, own.GetPtr())));
    CMySkillList::GetInstance().Update(0.1f);
    // One summon has been made since the counter was read, so this one has the next id.
    CMonster* second = m_registry->GetMonster(first + 1);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->GetCurSkillTableIdx(), 2001);
    // The caster still has row 9001. It is not copied when the trigger names a skill, so the row
    // stays 0 and the skill shows up as a table index.
    EXPECT_EQ(second->GetCurSkillRow(), 0);
    EXPECT_FALSE(second->IsFadingOut());
    g_pMonsterPresentation = savedBars;
    CGeneral::GetInstance().m_iTestClient = 0;
    // The skill list and the event objects are singletons, and the test-client mode is global. All
    // three are put back so that later tests start without them.
    CMySkillList::GetInstance().Clear();
    VGamePlugInSceneManager::GetInstance().ClearEventObjects();
}

// A summon that names no skill of its own carries the caster's: its skill
// row, its akashic transformation with the skill that set it (only while
// that skill is set) and its form.
TEST_F(EventKinds, ATestClientsSummonCarriesTheCastersSkillTransformationAndForm) {
    LoadRows<TB_MONSTER>("tb_Monster", {MonsterRow(400)});
    CGeneral::GetInstance().m_iTestClient = 1;
    CMoverEx::TransformRecord transform;
    // Four different numbers, so a field copied into the wrong place is noticed.
    transform.id = 55, transform.filterIndex = 3, transform.overrideKind = 2, transform.overrideValue = 7;
    // The second case has a transformation but skill 0 for it, so the summon must not take it. The
    // third passes no record at all. Skill row and form are carried in all three.
    const struct {
        const char* name;
        int skill;
        int transformSkill;  // -1: no transformation
        int form;
        bool carried;
    } cases[] = {
        {"a transformation of a skill", 9001, 900, 2, true},
        {"a transformation without its skill", 9001, 0, 1, false},
        {"no skill and no transformation", 0, -1, 0, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        mover->SetCurSkillRow(c.skill);
        // The record is set again in every round, and with -1 a null pointer removes what an
        // earlier case left on the shared mover.
        mover->SetTransform(c.transformSkill < 0 ? nullptr : &transform, c.transformSkill);
        mover->SetFormIndex(c.form);
        VSmartPtr<ActionTrigger> trigger = MakeTrigger<SummonMonsterTrigger>(0, 1, [](auto& t) {
            t.monsterId = 400;
            t.value8 = 2;  // the server's summon
            t.value9 = 1;  // shown as it is
        });
        // Read inside the loop, because the summon of each round moves the counter on by one.
        const std::uint32_t id = CMover::m_sCreateMonsterID;
        EXPECT_TRUE(Run(*mover, EntryWith(26, trigger.GetPtr())));
        CMySkillList::GetInstance().Update(0.1f);
        CMonster* summon = m_registry->GetMonster(id);
        ASSERT_NE(summon, nullptr);
        EXPECT_EQ(summon->GetCurSkillRow(), c.skill);
        const CMoverEx::TransformRecord* taken = summon->GetTransform();
        // An ASSERT, since the field checks that follow depend on whether there is a record.
        ASSERT_EQ(taken != nullptr, c.carried);
        if (taken) {
            EXPECT_EQ(taken->id, 55);
            EXPECT_EQ(taken->filterIndex, 3);
            EXPECT_EQ(taken->overrideKind, 2);
            EXPECT_EQ(taken->overrideValue, 7);
            EXPECT_EQ(summon->GetTransformSkill(), 900);
        }
        EXPECT_EQ(summon->GetFormIndex(), c.form);
    }
    CGeneral::GetInstance().m_iTestClient = 0;
    CMySkillList::GetInstance().Clear();
}

// ---- Kind 41: the held passenger's throw ------------------------------------

TEST_F(EventKinds, ADetachEventThrowsTheHeldPassengerToTheDestinationTheServerGave) {
    auto* passenger = Add<CMonster>("CMonster", 32, hkvVec3(0.0f, 0.0f, 0.0f));
    // The hold joins two bones: the grab block names the carrier's hand, and the passenger has its
    // own "Bip01". Both skeletons get their bone before StartHold is called.
    mover->GetSkeleton().AddBone("Bip01 R Hand", hkvVec3(0.0f, 0.0f, 80.0f));
    passenger->GetSkeleton().AddBone("Bip01", hkvVec3());
    const CMoverEx::GrabBlock grab{"Bip01 R Hand", hkvVec3(), hkvVec3()};
    ASSERT_TRUE(passenger->StartHold(mover, nullptr, &grab));
    ASSERT_EQ(mover->GetHeldPassengerID(), 32u);
    // Fixes where the throw starts. From here the destination (400, 300, 80) is at the same height
    // and 500 away, which gives the direction (0.8, 0.6).
    passenger->SetPosition_ForLua(hkvVec3(0.0f, 0.0f, 80.0f));
    // The server names where the passenger lands (5, 32).
    PlayScene scene;
    XPacket destination(5, 32);
    // The packet holds the passenger's id and then x, y and z as floats. The order of the writes
    // is the layout that the scene reads.
    destination.Write<std::uint32_t>(32);
    for (float v : {400.0f, 300.0f, 80.0f}) destination.Write<float>(v);
    DeliverToPlayScene(scene, destination);

    // A throw in no time is refused: the passenger stays at the bone.
    VSmartPtr<ActionTrigger> instant = MakeTrigger<DetachTrigger>(0, 1, [](auto& t) { t.value1 = 0.0f; });
    EXPECT_FALSE(Run(*mover, EntryWith(41, instant.GetPtr())));
    EXPECT_EQ(passenger->GetHoldState(), CMoverEx::HOLD_AT_BONE);

    VSmartPtr<ActionTrigger> detach = MakeTrigger<DetachTrigger>(0, 1, [](auto& t) { t.value1 = 2.0f; });
    // The result is false here as well as for the refused throw, so it says nothing about success.
    // The hold states do.
    EXPECT_FALSE(Run(*mover, EntryWith(41, detach.GetPtr())));
    EXPECT_EQ(passenger->GetHoldState(), CMoverEx::HOLD_THROWN);
    // The carrier changes state along with the passenger, so both sides know that the throw has
    // begun.
    EXPECT_EQ(mover->GetHoldState(), CMoverEx::HOLD_THROWN);
    EXPECT_EQ(passenger->GetThrowTrigger(), detach.GetPtr());
    EXPECT_EQ(passenger->GetFallState(), 6) << "falling as thrown";
    // Each frame flies it along (0.8, 0.6) at the speeds that arrive in 2 s.
    m_pTimer->SetTime(0.0f);
    m_pTimer->SetTimeDifference(0.5f);
    passenger->ResetMotionDelta();
    passenger->UpdateHold();
    // Over 2 s the axis speeds are 400 / 2 = 200 and 300 / 2 = 150. Weighted by the direction and
    // a frame of 0.5 s, that is 80 in x and 45 in y.
    EXPECT_NEAR(passenger->GetMotionDeltaWorldSpace().x, 0.8f * 200.0f * 0.5f, 1e-3f);
    EXPECT_NEAR(passenger->GetMotionDeltaWorldSpace().y, 0.6f * 150.0f * 0.5f, 1e-3f);
    // There, it waits thrown until the server lets it go.
    passenger->SetPosition_ForLua(hkvVec3(401.0f, 299.0f, 80.0f));
    passenger->ResetMotionDelta();
    passenger->UpdateHold();
    EXPECT_TRUE(passenger->GetMotionDeltaWorldSpace().isZero());
    EXPECT_EQ(passenger->GetHoldState(), CMoverEx::HOLD_THROWN);

    // A mover that holds nobody ignores the event.
    passenger->DetachRide();
    EXPECT_FALSE(Run(*mover, EntryWith(41, detach.GetPtr())));
    EXPECT_EQ(passenger->GetHoldState(), CMoverEx::HOLD_FREE);
}

// ---- Kind 44: collision of a skill ------------------------------------------------

TEST_F(EventKinds, ACollisionChangeDuringASkillIsUndoneByTheSkillsEnd) {
    VSmartPtr<ActionTrigger> off = MakeTrigger<CollisionChangeTrigger>(0, 1, [](auto& t) { t.value1 = 0; });
    // Without a skill the change stays.
    EXPECT_FALSE(Run(*mover, EntryWith(44, off.GetPtr())));
    // The change is not marked as belonging to a skill, so the EndSkill that follows has nothing
    // to undo and collision stays off.
    EXPECT_FALSE(mover->IsSkillCollisionChanged());
    mover->EndSkill();
    EXPECT_FALSE(mover->IsCollisionEnable());

    // From here a skill is running, and the same event is marked as the skill's own change.
    mover->SetCurSkillRow(9);
    EXPECT_FALSE(Run(*mover, EntryWith(44, off.GetPtr())));
    EXPECT_FALSE(mover->IsCollisionEnable());
    EXPECT_TRUE(mover->IsSkillCollisionChanged());
    mover->EndSkill();
    // Collision is on after the skill although the last check before it found collision off. The
    // mark is cleared too, so a later EndSkill does not act on this change again.
    EXPECT_TRUE(mover->IsCollisionEnable());
    EXPECT_FALSE(mover->IsSkillCollisionChanged());
}

// ---- Kind 45: the own player's camera zoom ----------------------------------------

// The zoom moves the follow camera's view from its base by the event's
// amount, holds it until the give-back event (amount 0), and a skill cut
// short while the give-back waits gives it back at the motion start.
TEST_F(EventKinds, TheOwnPlayersZoomMovesTheViewFromItsBaseAndACutShortSkillGivesItBack) {
    CMyPlayer* me = AddMyPlayer(1);
    g_spMainCamera = new CLogicCamera_cl();
    g_spMainCamera->CreateModifiers();
    // Modifiers exist only after CreateModifiers. The cast makes sure that number 1 is the follow
    // modifier that handles the zoom.
    auto* follow = dynamic_cast<CameraLookAtInputModifier*>(g_spMainCamera->GetModifier(1));
    ASSERT_NE(follow, nullptr);
    VisRenderContext_cl* context = VisRenderContext_cl::GetMainRenderContext();
    follow->SetTarget(me, 3, false);
    // Gives the player standing animations, as the test later calls SetMotion with MOTION_STAND.
    auto stand = std::make_shared<VAnimationSet>();
    ASSERT_EQ(stand->Parse("anim 1 1 0 0 N_Stand 2\nanim 2 1 0 1 B_Stand 2\n"), 0);
    me->GetAnimEntity().SetAnimationSet(stand);
    // The order matters: ResetState takes its base from the renderer, so the 60 degrees have to be
    // set first. Every expected view below is 60 plus an amount.
    context->SetFOV(60.0f, 0.0f);
    follow->ResetState();  // the base is what the renderer has now
    const auto fov = [&] {
        float x = 0.0f, y = 0.0f;
        context->GetFOV(x, y);
        return x;
    };
    // Mind the order: the lambda takes the amount first, while the trigger holds the seconds in
    // value1 and the amount in value2.
    const auto zoom = [](float amount, float seconds) {
        return MakeTrigger<CameraFOVTrigger>(0, 1, [=](auto& t) { t.value1 = seconds, t.value2 = amount; });
    };
    VSmartPtr<ActionTrigger> wide = zoom(20.0f, 0.4f), narrow = zoom(-10.0f, 0.4f), back = zoom(0.0f, 0.2f);

    EXPECT_FALSE(Run(*mover, EntryWith(45, wide.GetPtr())));
    EXPECT_FALSE(follow->IsFovChanging()) << "another mover's event leaves the camera alone";

    EXPECT_FALSE(Run(*me, EntryWith(45, wide.GetPtr())));
    // Half a second is longer than the 0.4 s of the zoom, so one update finishes it at 60 + 20 =
    // 80.
    follow->Update(0.5f);
    EXPECT_FLOAT_EQ(fov(), 80.0f);
    EXPECT_FALSE(Run(*me, EntryWith(45, narrow.GetPtr())));
    follow->Update(0.5f);
    // Had the second zoom been taken, the view would be 50 counted from the base, or 70 counted
    // from the current view.
    EXPECT_FLOAT_EQ(fov(), 80.0f) << "a held zoom refuses another";
    EXPECT_FALSE(Run(*me, EntryWith(45, back.GetPtr())));
    follow->Update(0.5f);
    // Amount 0 leads back to the base of 60 and also ends the hold, which is why the next wide
    // zoom is accepted.
    EXPECT_FLOAT_EQ(fov(), 60.0f);

    // Zoomed, the give-back still queued: a new motion cuts the skill short.
    EXPECT_FALSE(Run(*me, EntryWith(45, wide.GetPtr())));
    follow->Update(0.5f);
    tagACTION_BUFFER waiting = EntryWith(45, back.GetPtr());
    // The delay keeps the entry in the buffer, so it is still waiting when the new motion starts.
    // Run would have carried it out at once.
    waiting.fDelay = 2.0f;
    ASSERT_TRUE(me->AddActionBuffer(waiting));
    me->SetMotion(CMoverEx::MOTION_STAND, true, 1);
    // SetMotion takes the waiting entry out of the buffer. The view itself moves in the follow
    // camera's next update.
    EXPECT_EQ(me->GetActionBuffer().FindKind(45), nullptr);
    follow->Update(0.5f);
    EXPECT_FLOAT_EQ(fov(), 60.0f);
    EXPECT_FALSE(me->IsZoomActive());

    // A waiting zoom that is not a give-back is dropped with no change.
    EXPECT_FALSE(Run(*me, EntryWith(45, wide.GetPtr())));
    follow->Update(0.5f);
    tagACTION_BUFFER later = EntryWith(45, narrow.GetPtr());
    later.fDelay = 2.0f;
    ASSERT_TRUE(me->AddActionBuffer(later));
    me->SetMotion(CMoverEx::MOTION_STAND, true, 1);
    follow->Update(0.5f);
    // Compare the case before: there the dropped entry had amount 0 and the view went back to 60.
    // Here it had -10, so the view stays at 80, neither narrowed nor given back.
    EXPECT_FLOAT_EQ(fov(), 80.0f);
    // The render context and the main camera are global. The view is reset and the camera
    // released, so no zoom reaches a later test.
    context->ResetView();
    g_spMainCamera = nullptr;
}

}  // namespace
}  // namespace regtest
