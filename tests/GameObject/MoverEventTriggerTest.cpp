// Action events that read their trigger's fields: the trigger is a loose
// file trigger registered behind the queued entry's handle, the event runs
// through ActionBufferProcess, and what the mover did is read back from its
// state, a journal of its hooks, its mesh's surfaces and the log.
#include <cstdio>
#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>
#include <gtest/gtest.h>

#include "Combat/MeshAttachmentManager.h"
#include "Engine/VAnimationEntity.h"
#include "Engine/VScriptManager.h"
#include "Engine/VisGame.h"
#include "Engine/VisMeshBuffer.h"
#include "Engine/VisSurfaceEffects.h"
#include "Engine/Vision.h"
#include "GameObject/Monster/CMonster.h"
#include "GameObject/Mover/CMoverEx.h"
#include "GameObject/MoverTestSupport.h"
#include "GamePlugin/ActionBuffer.h"
#include "GamePlugin/ActionTrigger.h"
#include "GamePlugin/CDebugLog.h"
#include "GamePlugin/GamePlugin.h"
#include "Support/ActionTriggerSupport.h"
#include "Support/CameraFileRoot.h"
#include "Support/PlayingCut.h"
#include "Support/TestSupport.h"

namespace {

using movertest::ManualClock;

// Matches by substring over the whole history, so a test can name just the part of a line it cares
// about. Lines from before the last CDebugLog::ClearAll are gone and cannot match.
bool LogHas(const std::string& part) {
    for (const auto& line : CDebugLog::GetHistory())
        if (line.find(part) != std::string::npos) return true;
    return false;
}

// Replaces three mover hooks with text records. The overrides do not call the base class, so a
// hook's own effect does not happen in these tests; what shows is which hook was reached, with
// which arguments and in what order.
class TriggerMover : public CMoverEx {
public:
    void SetWeaponTrajectoryActive(bool active, bool second) override {
        // std::to_string takes a bool as an int, so true is written as 1 and false as 0: switching
        // the second trail on gives "trail 1 1".
        journal.push_back("trail " + std::to_string(active) + " " + std::to_string(second));
    }
    void OnUserDataEvent(int kind, int a, int b, float duration) override {
        // The duration is written in whole tenths, cut off rather than rounded, which keeps the
        // text free of decimals: 2.5 becomes 25.
        journal.push_back("user " + std::to_string(kind) + " " + std::to_string(a) + " " + std::to_string(b) + " " +
                          std::to_string(static_cast<int>(duration * 10)));
    }
    void SendMoverMsg(int kind, float value) override {
        journal.push_back("msg " + std::to_string(kind) + " " + std::to_string(static_cast<int>(value)));
    }
    std::vector<std::string> journal;
};

using qmtest::EntryWith;
using qmtest::MakeTrigger;

// Shared base of the event tests. It gives each test a fresh mover and a clock that moves only
// when told to, and offers Run to push one event through the buffer.
class EventTriggerTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The clock is installed before the mover is built, so a time read during construction
        // already comes from it.
        m_pClock = new ManualClock();
        Vision::SetTimer(m_pClock);
        mover = std::make_unique<TriggerMover>();
        // The type says monster, but the object is not a CMonster. The death shader case needs the
        // monster type to get its fade, while the script test for a mover that is no monster or
        // player needs the class to be something else.
        mover->SetType(CGameObject::TYPE_MONSTER);
        // This id is half of the key under which the attachment tests look up a mesh, as in
        // FindKeyed(31, 4).
        mover->SetID(31);
        // Cleared after the mover is built, so a test that expects an empty log counts only what
        // its event wrote.
        CDebugLog::ClearAll();
    }
    void TearDown() override {
        // The mover goes first, while the clock and the trigger table it may still refer to are in
        // place. The table is emptied next so no trigger handle carries over into another test.
        mover.reset();
        ActionTriggerTable::GetInstance().Clear();
        Vision::SetTimer(nullptr);
    }
    // Takes the target as an argument so the script tests can pass a CMonster instead of the
    // fixture's mover. The caller has to keep the trigger alive during the call; a temporary such
    // as death(0).GetPtr() lasts until the end of the full expression, which is long enough.
    bool Run(CMoverEx& target, std::uint8_t kind, ActionTrigger* trigger) {
        tagACTION_BUFFER entry = EntryWith(kind, trigger);
        return target.ActionBufferProcess(entry);
    }
    ManualClock* m_pClock = nullptr;
    std::unique_ptr<TriggerMover> mover;
};

// One row of the table below: an event kind with its trigger, and the return value, hook calls and
// state expected afterwards. The rows are filled by position, so the order of the fields matters.
struct TriggerCase {
    const char* name;
    std::uint8_t kind;
    // A factory and not a finished trigger, because the parameter list is built when the tests are
    // registered, before SetUp has run. The trigger is made inside the test body, and TearDown
    // clears the table after it.
    std::function<VSmartPtr<ActionTrigger>()> trigger;
    // The expected return value of ActionBufferProcess. It is no sign of success: the combo window
    // case changes the mover and expects false, while a trigger of the wrong class does nothing
    // and expects true.
    bool result;
    std::vector<std::string> journal;
    // May be null when the return value and the journal say enough.
    std::function<void(TriggerMover&)> check;
};

// GoogleTest finds this function through the argument's namespace and prints the case's name in a
// failure message instead of the raw bytes of the struct.
void PrintTo(const TriggerCase& c, std::ostream* os) { *os << c.name; }

class TriggerEvents : public EventTriggerTest, public ::testing::WithParamInterface<TriggerCase> {};

TEST_P(TriggerEvents, TriggerInStateOut) {
    const TriggerCase& c = GetParam();
    // A start time other than zero tells times counted from the clock apart from times copied out
    // of the trigger: the combo window ends at 10 + 2 = 12, but the camera lock at its trigger's
    // own 1.75.
    m_pClock->SetTime(10.0f);
    VSmartPtr<ActionTrigger> trigger = c.trigger();
    EXPECT_EQ(Run(*mover, c.kind, trigger.GetPtr()), c.result);
    // Compares the complete list, so an extra, missing or reordered hook call fails the case even
    // when the return value is right.
    EXPECT_EQ(mover->journal, c.journal);
    if (c.check) c.check(*mover);
}

// The first two arguments of MakeTrigger are the start and end time of the trigger, and the
// function after them fills in its fields. In the trail rows kind 12 switches on and kind 13 off,
// while value1 picks the trail: 3 and 2 both give the second one, 0 gives the first.
INSTANTIATE_TEST_SUITE_P(
    Kinds, TriggerEvents,
    ::testing::Values(
        TriggerCase{"trail on", 12,
                    [] { return MakeTrigger<TrajectoryTrigger>(0, 1, [](auto& t) { t.value1 = 3; }); }, true,
                    {"trail 1 1"}, nullptr},
        TriggerCase{"trail off", 13,
                    [] { return MakeTrigger<TrajectoryTrigger>(0, 1, [](auto& t) { t.value1 = 2; }); }, true,
                    {"trail 0 1"}, nullptr},
        TriggerCase{"trail index 0 is the first trail", 12,
                    [] { return MakeTrigger<TrajectoryTrigger>(0, 1, [](auto& t) { t.value1 = 0; }); }, true,
                    {"trail 1 0"}, nullptr},
        TriggerCase{"user data takes its three values and the duration", 18,
                    [] {
                        // The duration handed to the hook is the span of the trigger: 3.5 - 1.0 =
                        // 2.5, which the journal writes as 25.
                        return MakeTrigger<UserDataTrigger>(1.0f, 3.5f, [](auto& t) {
                            t.value1 = 5, t.value2 = 7, t.value3 = 9;
                        });
                    },
                    true, {"user 5 7 9 25"}, nullptr},
        TriggerCase{"jump attack starts a jump and keeps the third and fourth values", 19,
                    [] {
                        // The third and fourth values end up in slots 0 and 1 of the jump attack
                        // values. The jump itself is seen in the message of kind 1 and in a jump
                        // speed above zero.
                        return MakeTrigger<JumpAttackTrigger>(0, 1, [](auto& t) {
                            t.value1 = 120, t.value2 = 1, t.value3 = 4, t.value4 = 6;
                        });
                    },
                    true, {"msg 1 0"},
                    [](TriggerMover& m) {
                        // Checks only that a jump has begun; the exact speed is left open, so a
                        // change to the jump formula does not break this case.
                        EXPECT_GT(m.GetJumpSpeed(), 0.0f);
                        EXPECT_FLOAT_EQ(m.GetJumpAttackValue(0), 4.0f);
                        EXPECT_FLOAT_EQ(m.GetJumpAttackValue(1), 6.0f);
                    }},
        TriggerCase{"combo window ends after its time", 31,
                    [] {
                        // value41 is a length of time added to the clock, so the window ends at 10
                        // + 2 = 12. The next case leaves value41 unset and expects an end of 0,
                        // not 10: without a time there is no end to reach.
                        return MakeTrigger<SubordinationComboTrigger>(0, 1, [](auto& t) {
                            t.value41 = 2.0f, t.value42 = 17;
                        });
                    },
                    false, {},
                    [](TriggerMover& m) {
                        EXPECT_FLOAT_EQ(m.GetComboWindowEnd(), 12.0f);
                        EXPECT_EQ(m.GetComboWindowValue(), 17u);
                    }},
        TriggerCase{"combo window of time 0 has no end", 31,
                    [] { return MakeTrigger<SubordinationComboTrigger>(0, 1, [](auto& t) { t.value42 = 1; }); },
                    false, {}, [](TriggerMover& m) { EXPECT_FLOAT_EQ(m.GetComboWindowEnd(), 0.0f); }},
        TriggerCase{"attach to attacker keeps its values", 32,
                    [] {
                        return MakeTrigger<AttachToAttackerTrigger>(0, 1, [](auto& t) {
                            t.value1 = 1, t.value4 = 4, t.value6 = 6, t.value7 = 70;
                        });
                    },
                    false, {},
                    [](TriggerMover& m) {
                        EXPECT_TRUE(m.GetAttachToAttacker().on);
                        // The array counts from zero while the trigger's fields count from one, so
                        // values[5] holds value6. The id comes from value7.
                        EXPECT_FLOAT_EQ(m.GetAttachToAttacker().values[5], 6.0f);
                        EXPECT_EQ(m.GetAttachToAttacker().id, 70);
                        // The same values start the charge: carry offset and block rank.
                        EXPECT_TRUE(m.IsChargeActive());
                        // The carry offset takes x from value4 and z from value6, and value7
                        // serves as both the attachment's id and the block rank. Changing how one
                        // of these fields is read therefore affects two features.
                        EXPECT_FLOAT_EQ(m.GetChargeCarryOffset().x, 4.0f);
                        EXPECT_FLOAT_EQ(m.GetChargeCarryOffset().z, 6.0f);
                        EXPECT_EQ(m.GetChargeBlockRank(), 70);
                    }},
        TriggerCase{"anim speed slows for span over speed", 33,
                    [] { return MakeTrigger<AnimSpeedTrigger>(1.0f, 3.0f, [](auto& t) { t.value1 = 0.5f; }); },
                    false, {},
                    [](TriggerMover& m) {
                        // The slow time is the span divided by the speed: (3.0 - 1.0) / 0.5 = 4.0.
                        // A speed of 0 cannot be divided by, so the next case expects the plain
                        // span of 2.0.
                        EXPECT_FLOAT_EQ(m.GetSlowTime(), 4.0f);
                        EXPECT_TRUE(m.IsEventSlowTime());
                    }},
        TriggerCase{"anim speed of 0 slows for the span", 33,
                    [] { return MakeTrigger<AnimSpeedTrigger>(1.0f, 3.0f, [](auto& t) { t.value1 = 0.0f; }); },
                    false, {}, [](TriggerMover& m) { EXPECT_FLOAT_EQ(m.GetSlowTime(), 2.0f); }},
        TriggerCase{"counter attack opens the stance", 34,
                    [] {
                        return MakeTrigger<CounterAttackTrigger>(0, 2, [](auto& t) {
                            t.value1 = 10, t.value2 = 200, t.value3 = 80, t.value5 = 10000;
                        });
                    },
                    false, {}, [](TriggerMover& m) { EXPECT_TRUE(m.IsCounterStance()); }},
        TriggerCase{"charging input starts the gauge", 35,
                    [] {
                        // The expected gauge duration of 1.5 matches the trigger's end time with a
                        // start of 0, and neither of the two values set here. The gauge itself
                        // begins at 0.
                        return MakeTrigger<ChargingInputTrigger>(0, 1.5f, [](auto& t) {
                            t.value1 = 0.5f, t.value2 = 3.0f;
                        });
                    },
                    false, {},
                    [](TriggerMover& m) {
                        EXPECT_FLOAT_EQ(m.GetChargeDuration(), 1.5f);
                        EXPECT_FLOAT_EQ(m.GetChargeValue(), 0.0f);
                    }},
        TriggerCase{"defence type without the restore stance changes nothing", 36,
                    [] {
                        // The same three field values are used in
                        // DefenceTypeInTheRestoreStanceAddsTheActionSource, where they do take
                        // effect. The stance is the difference that matters between the two tests.
                        return MakeTrigger<DefenseTypeTrigger>(0, 2, [](auto& t) {
                            t.defenceType = 2, t.value2 = 1, t.value3 = 5;
                        });
                    },
                    false, {},
                    [](TriggerMover& m) {
                        EXPECT_EQ(m.GetDefenseSourceBits(), 0u);
                        EXPECT_FALSE(m.IsImmunityStatus(2));
                        EXPECT_EQ(m.GetHitEffectStatus(1), 0);
                    }},
        TriggerCase{"death shader fades a monster out and sets the flag", 39,
                    [] {
                        return MakeTrigger<DeathShaderTrigger>(0, 1, [](auto& t) {
                            // Bounding the copy by the size of the array keeps it inside the fixed
                            // field and always ends it with a zero byte; a longer name would be
                            // cut.
                            std::snprintf(t.name, sizeof t.name, "%s", "FXs/Die_Burn.vpfx");
                        });
                    },
                    false, {},
                    [](TriggerMover& m) {
                        EXPECT_TRUE(m.HasDeathShaderEffect());
                        EXPECT_TRUE(m.GetAlphaFade().active);
                        EXPECT_FLOAT_EQ(m.GetAlphaFade().to, 0.0f);
                    }},
        TriggerCase{"camera lock holds movement until the end time", 40,
                    [] { return MakeTrigger<CharacterCameraLockTrigger>(0.5f, 1.75f, [](auto&) {}); }, false, {},
                    [](TriggerMover& m) {
                        EXPECT_TRUE(m.IsEventMoveLocked());
                        // The end is the trigger's end time taken as it is. Adding the span of
                        // 1.25 to the clock would give 11.25 instead.
                        EXPECT_FLOAT_EQ(m.GetEventMoveLockEnd(), 1.75f);
                    }},
        TriggerCase{"collision change 0 turns collision off", 44,
                    [] { return MakeTrigger<CollisionChangeTrigger>(0, 1, [](auto& t) { t.value1 = 0; }); }, false,
                    {}, [](TriggerMover& m) { EXPECT_FALSE(m.IsCollisionEnable()); }},
        TriggerCase{"auto rotation stores second then first", 46,
                    [] {
                        return MakeTrigger<AutoRotationTrigger>(0, 1, [](auto& t) { t.value1 = 10, t.value2 = 20; });
                    },
                    false, {},
                    [](TriggerMover& m) {
                        // The order is swapped on purpose of the stored layout: slot 0 holds
                        // value2 and slot 1 holds value1. Code reading these slots must not assume
                        // the trigger's order.
                        EXPECT_FLOAT_EQ(m.GetAutoRotationValue(0), 20.0f);
                        EXPECT_FLOAT_EQ(m.GetAutoRotationValue(1), 10.0f);
                    }},
        TriggerCase{"alpha with both fade bytes runs kind 8 from the trigger's value", 17,
                    [] {
                        return MakeTrigger<AlphaBlendingTrigger>(0, 2, [](auto& t) {
                            t.value1 = 0.8f, t.value2 = 0.2f, t.value3 = 1, t.value4 = 1;
                        });
                    },
                    true, {},
                    [](TriggerMover& m) {
                        // With value3 and value4 both set, the fade runs on the weapon from value1
                        // to value2, 0.8 to 0.2, and the alpha fade of the mover itself must stay
                        // idle.
                        EXPECT_TRUE(m.GetWeaponFade().active);
                        EXPECT_FLOAT_EQ(m.GetWeaponFade().from, 0.8f);
                        EXPECT_FLOAT_EQ(m.GetWeaponFade().to, 0.2f);
                        EXPECT_TRUE(m.IsFadePromotionWeapon());
                        EXPECT_FALSE(m.GetAlphaFade().active);
                    }},
        TriggerCase{"alpha with neither fade byte fades from the current alpha", 17,
                    [] {
                        return MakeTrigger<AlphaBlendingTrigger>(0, 2, [](auto& t) {
                            t.value1 = 0.3f, t.value2 = 0.0f;
                        });
                    },
                    false, {},
                    [](TriggerMover& m) {
                        // With both bytes left unset, value1 is not the starting point: the fade
                        // begins at the mover's present alpha of 1.0 and not at 0.3. Its duration
                        // is the span, 2 - 0 = 2.
                        EXPECT_FLOAT_EQ(m.GetAlphaFade().from, 1.0f);
                        EXPECT_FLOAT_EQ(m.GetAlphaFade().duration, 2.0f);
                    }},
        TriggerCase{"a trigger of another class is no trigger", 12,
                    [] { return MakeTrigger<UserDataTrigger>(0, 1, [](auto&) {}); }, true, {}, nullptr},
        TriggerCase{"camera shake without a camera shakes nothing", 2,
                    [] {
                        // The fixture sets up no camera, so this case shows that the event still
                        // completes and returns true without touching the mover's hooks.
                        return MakeTrigger<CameraShakingTrigger>(0, 1, [](auto& t) {
                            t.value2 = 5, t.value3 = 100, t.value4 = 300;
                        });
                    },
                    true, {}, nullptr}),
    [](const auto& info) {
        // GoogleTest takes only letters, digits and underscores in a parameter name and rejects
        // duplicates, so "trail on" becomes "trail_on". Two case names that differ only in
        // punctuation would collide here.
        std::string name = info.param.name;
        for (char& ch : name)
            if (!isalnum(static_cast<unsigned char>(ch))) ch = '_';
        return name;
    });

TEST_F(EventTriggerTest, DefenceTypeInTheRestoreStanceAddsTheActionSource) {
    // The stance has to be set before the event runs, since the event looks at it to decide
    // whether the trigger applies.
    mover->SetDefenseType(CMoverEx::DEF_RESTORE);
    VSmartPtr<ActionTrigger> trigger = MakeTrigger<DefenseTypeTrigger>(1.0f, 3.0f, [](auto& t) {
        t.defenceType = 2, t.value2 = 1, t.value3 = 5;
    });
    EXPECT_FALSE(Run(*mover, 36, trigger.GetPtr()));
    // The action's defence lasts for the span of the trigger, 3.0 - 1.0 = 2.0. defenceType 2
    // becomes immunity 2, and value2 and value3 become hit effect 1 with the value 5.
    EXPECT_FLOAT_EQ(mover->GetActionDefenseTime(), 2.0f);
    EXPECT_TRUE(mover->IsImmunityStatus(2));
    EXPECT_EQ(mover->GetHitEffectStatus(1), 5);
}

TEST_F(EventTriggerTest, DeathTriggerDiesWithItsAnimationOnlyWhenItsAlwaysByteIsSet) {
    // The death trigger refers to its animation by name, so the set must contain B_Die. The stand
    // motion is set first so that the later change to the death stand can be seen.
    auto set = std::make_shared<VAnimationSet>();
    ASSERT_EQ(set->Parse("anim 1 1 0 0 N_Stand 2.0\nanim 2 1 0 1 B_Stand 2.0\nanim 120 12 0 1 B_Die 1.0\n"), 0);
    mover->GetAnimEntity().SetAnimationSet(set);
    mover->SetMotion(CMoverEx::MOTION_STAND, false);
    auto death = [](int always) {
        return MakeTrigger<DeathTrigger>(0, 1, [always](auto& t) {
            std::snprintf(t.name, sizeof t.name, "%s", "B_Die");
            t.flag1 = static_cast<std::uint8_t>(always);
        });
    };
    // The run without the byte comes first because both runs share one mover, and the second
    // leaves it dead.
    EXPECT_FALSE(Run(*mover, 23, death(0).GetPtr()));
    EXPECT_FALSE(mover->IsStatus(CMoverEx::ST_DEAD));
    EXPECT_TRUE(Run(*mover, 23, death(1).GetPtr()));
    EXPECT_TRUE(mover->IsStatus(CMoverEx::ST_DEAD));
    EXPECT_EQ(mover->GetCurMotion(), CMoverEx::MOTION_DEATH_STAND);
}

TEST_F(EventTriggerTest, MeshAttachmentPutsTheMeshOnTheBoneAndTakesItOff) {
    // Builds the same attachment request each time and varies only flag13: 1 puts the mesh on, 0
    // takes it off. value15 is the attachment id, which together with the mover's id names the
    // mesh.
    auto mesh = [](int show) {
        return MakeTrigger<MeshAttachmentTrigger>(0, 1, [show](auto& t) {
            t.value1 = 5.0f, t.value6 = 90.0f;
            t.value7 = t.value8 = t.value9 = 2.0f;
            std::snprintf(t.name1, sizeof t.name1, "%s", "Bip01 R Hand");
            std::snprintf(t.name2, sizeof t.name2, "%s", "Models/Torch.model");
            t.flag13 = static_cast<std::uint8_t>(show);
            t.value15 = 4;
        });
    };
    MeshAttachmentManager& attachments = MeshAttachmentManager::GetInstance();
    VTypeManager::RegisterType(V_RUNTIME_CLASS(VisBaseEntity_cl));
    // Set before attaching, because the new mesh takes over the mover's shadow setting at that
    // moment.
    mover->SetCastShadows(true);
    EXPECT_FALSE(Run(*mover, 29, mesh(1).GetPtr()));
    const auto* attached = attachments.FindKeyed(31, 4);
    ASSERT_NE(attached, nullptr);
    EXPECT_EQ(attached->boneName, "Bip01 R Hand");
    EXPECT_FLOAT_EQ(attached->offset.x, 5.0f);
    // value1 is the x offset, value6 the z angle, and value7 to value9 are the scale on the three
    // axes.
    EXPECT_FLOAT_EQ(attached->orientation.z, 90.0f);
    ASSERT_NE(attached->Entity(), nullptr);
    EXPECT_FLOAT_EQ(attached->Entity()->GetScaling().y, 2.0f);
    // The new mesh glows with the scene's fake-HDR entities, casts a shadow
    // as its mover does and shows outside a cut scene.
    EXPECT_TRUE(VGamePlugInSceneManager::GetInstance().HasFakeHDREntity(attached->Entity()));
    EXPECT_TRUE(attached->Entity()->GetCastShadows());
    EXPECT_NE(attached->Entity()->GetVisibleBitmask(), 0u);
    // The same attachment id again keeps the mesh already on the bone: no
    // second entity is made and the first stays.
    VisBaseEntity_cl* first = attached->Entity();
    // Counted just before the repeat, so a second entity would show even if the lookup still
    // returned the first one.
    const int entities = VisGame_cl::GetEntityCount();
    EXPECT_FALSE(Run(*mover, 29, mesh(1).GetPtr()));
    ASSERT_NE(attachments.FindKeyed(31, 4), nullptr);
    EXPECT_EQ(attachments.FindKeyed(31, 4)->Entity(), first);
    EXPECT_FALSE(first->IsRemoved());
    EXPECT_EQ(VisGame_cl::GetEntityCount(), entities);
    EXPECT_FALSE(Run(*mover, 29, mesh(0).GetPtr()));
    EXPECT_EQ(attachments.FindKeyed(31, 4), nullptr);
    // One made while a cut scene plays stays hidden.
    {
        CutSceneManager_cl cutscenes;
        qmtest::StartTestCut(cutscenes);
        // The global points at a local object, so it has to be set back to null before this block
        // ends; otherwise later events would read a destroyed manager.
        g_pCutSceneManager = &cutscenes;
        EXPECT_FALSE(Run(*mover, 29, mesh(1).GetPtr()));
        g_pCutSceneManager = nullptr;
    }
    ASSERT_NE(attachments.FindKeyed(31, 4), nullptr);
    ASSERT_NE(attachments.FindKeyed(31, 4)->Entity(), nullptr);
    // The mask is still 0 although the cut scene is no longer current: visibility was decided when
    // the mesh was attached.
    EXPECT_EQ(attachments.FindKeyed(31, 4)->Entity()->GetVisibleBitmask(), 0u);
    EXPECT_FALSE(Run(*mover, 29, mesh(0).GetPtr()));
    // A hidden mover attaches nothing.
    mover->SetStatus(CMoverEx::ST_STEALTH);
    // A hidden mover yields true where the earlier runs gave false, and the lookup below confirms
    // that no mesh was made.
    EXPECT_TRUE(Run(*mover, 29, mesh(1).GetPtr()));
    EXPECT_EQ(attachments.FindKeyed(31, 4), nullptr);
    // The attachment manager and the entity list are global and the fixture does not empty them,
    // so the test does it itself. Attachments go first because they refer to the entities.
    attachments.Clear();
    VisGame_cl::RemoveAllEntities();
}

// The trigger's third name is the animation the attached mesh plays: looped
// as the mover's own playing sequence is, once while the mover plays none.
TEST_F(EventTriggerTest, AnAttachedMeshPlaysTheTriggersAnimationAsTheMoverPlaysItsOwn) {
    qmtest::ScopedCameraFiles files;
    files.AddBytes("Models/Banner.model", "model");
    // Loaded ahead of the event so that the sequence can be added to it. The trigger names the
    // same file, and the attached entity must get this very mesh for Banner_Wave to be found.
    VDynamicMesh* model = VisGame_cl::LoadDynamicMesh("Models/Banner.model", false, true);
    ASSERT_NE(model, nullptr);
    VSmartPtr<VisAnimSequenceSet_cl> sequences = new VisAnimSequenceSet_cl(nullptr);
    sequences->AddSequence("Banner_Wave", VIS_MODELANIM_SKELETAL, 1.2f);
    model->AddSequenceSet(sequences.GetPtr());
    VTypeManager::RegisterType(V_RUNTIME_CLASS(VisBaseEntity_cl));
    // The key becomes the attachment id. The two halves of the test use 6 and 7, because repeating
    // an id would keep the first mesh and its animation.
    auto banner = [](int key) {
        return MakeTrigger<MeshAttachmentTrigger>(0, 1, [key](auto& t) {
            t.value7 = t.value8 = t.value9 = 1.0f;
            std::snprintf(t.name1, sizeof t.name1, "%s", "Bip01 Spine");
            std::snprintf(t.name2, sizeof t.name2, "%s", "Models/Banner.model");
            std::snprintf(t.name3, sizeof t.name3, "%s", "Banner_Wave");
            t.flag13 = 1;
            t.value15 = static_cast<std::uint32_t>(key);
        });
    };
    MeshAttachmentManager& attachments = MeshAttachmentManager::GetInstance();
    // Gives null when the attachment, its entity or its animation config is absent, so the
    // ASSERT_NE after each event stops the test before a null pointer is read.
    const auto playing = [&](int key) -> const VisSkeletalAnimControl_cl* {
        const auto* attached = attachments.FindKeyed(31, key);
        const VisAnimConfig_cl* config = attached && attached->Entity() ? attached->Entity()->GetAnimConfig() : nullptr;
        return config ? config->GetSkeletalInput() : nullptr;
    };
    // The mover plays nothing: the mesh's animation runs once, whatever the
    // mover's sequence flags say.
    mover->SetCurrentSequenceFlags(static_cast<int>(VisAnimConfig_cl::kStartLooped));
    EXPECT_FALSE(Run(*mover, 29, banner(6).GetPtr()));
    ASSERT_NE(playing(6), nullptr);
    EXPECT_STREQ(playing(6)->GetAnimSequence()->GetName(), "Banner_Wave");
    EXPECT_TRUE(playing(6)->IsPlaying());
    EXPECT_FALSE(playing(6)->IsLooped());
    // The mover plays a looped sequence: so does the mesh.
    VSmartPtr<VisAnimConfig_cl> own = new VisAnimConfig_cl(VisAnimConfig_cl::SKELETAL);
    own->SetSkeletalInput(
        VisSkeletalAnimControl_cl::Create(nullptr, sequences->GetSequence("Banner_Wave", VIS_MODELANIM_SKELETAL), true,
                                          1.0f, true));
    mover->SetAnimConfig(own.GetPtr());
    EXPECT_FALSE(Run(*mover, 29, banner(7).GetPtr()));
    ASSERT_NE(playing(7), nullptr);
    EXPECT_TRUE(playing(7)->IsLooped());
    // The mover lives on until TearDown, past the end of this body, so it lets go of the config
    // while the local objects behind it still exist.
    mover->SetAnimConfig(nullptr);
    attachments.Clear();
    VisGame_cl::RemoveAllEntities();
}

TEST_F(EventTriggerTest, AnUnloadedOrMissingTriggerLeavesTheMoverAlone) {
    // What an event returns without a trigger depends on its kind: 18 gives true, 33 and 27 give
    // false.
    EXPECT_TRUE(Run(*mover, 18, nullptr));
    EXPECT_FALSE(Run(*mover, 33, nullptr));
    EXPECT_FALSE(Run(*mover, 27, nullptr));
    EXPECT_TRUE(mover->journal.empty());
    EXPECT_FLOAT_EQ(mover->GetSlowTime(), 0.0f);
    // Silence matters for kind 27 in particular, which does write a log line when its trigger is
    // present but names an unknown function.
    EXPECT_TRUE(CDebugLog::GetHistory().empty());
}

// ---- Shader parameter rewrites ---------------------------------------------

struct RewriteCase {
    const char* params;
    const char* name;
    bool found;
    const char* result;
};

// Pins down the text format: parameters are name=value pairs split by semicolons, and a value runs
// to the next semicolon or to the end of the string. The new value is written with six decimals,
// so 0.25 becomes 0.250000.
class ShaderRewrite : public ::testing::TestWithParam<RewriteCase> {};

TEST_P(ShaderRewrite, TheValueFollowsTheNameAndTheRestStays) {
    const RewriteCase& c = GetParam();
    // A marker text, so the cases without a match can show that the output argument was not
    // written at all.
    std::string out = "untouched";
    EXPECT_EQ(CMoverEx::RewriteShaderParameter(c.params, c.name, 0.25f, out), c.found);
    EXPECT_EQ(out, c.result);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ShaderRewrite,
    ::testing::Values(RewriteCase{"Color=1;Glow=0.5;Rim=2", "Glow", true, "Color=1;Glow=0.250000;Rim=2"},
                      RewriteCase{"Glow=0.5", "Glow", true, "Glow=0.250000"},
                      RewriteCase{"Glow=;Rim=2", "Glow", true, "Glow=0.250000;Rim=2"},
                      RewriteCase{"Color=1;Rim=2", "Glow", false, "untouched"},
                      RewriteCase{"Color=1", "", false, "untouched"}));

TEST(ShaderRewriteLong, StringsPastAHundredAndTwentyEightBytesAreWholeInTheResult) {
    // The 200 leading characters put the parameter itself beyond 128 bytes, and the 300 trailing
    // ones check that the rest is not cut. The result is 200 + 15 + 300 = 515 characters long.
    const std::string head(200, 'a');
    const std::string tail(300, 'b');
    std::string out;
    ASSERT_TRUE(CMoverEx::RewriteShaderParameter(head + ";Glow=1;" + tail, "Glow", 2.0f, out));
    EXPECT_EQ(out, head + ";Glow=2.000000;" + tail);
}

class ShaderChangeTest : public EventTriggerTest {
protected:
    void SetUp() override {
        // The base class goes first because it creates the mover that receives the mesh below.
        EventTriggerTest::SetUp();
        VisShaders_cl::Reset();
        mesh = new VDynamicMesh(3);
        mover->SetMesh(mesh);
        // The three surfaces cover the combinations that count: skin has the technique and the
        // parameter, other has the parameter under another technique, and plain has the technique
        // without the parameter. Only skin should change.
        skin = VisSurfaceEffects::Add(mesh, "Shaders/Old.ShaderLib", "Skin", "Color=1;Glow=0.5;Rim=2");
        other = VisSurfaceEffects::Add(mesh, "Shaders/Old.ShaderLib", "Cloth", "Glow=0.5");
        plain = VisSurfaceEffects::Add(mesh, "Shaders/Old.ShaderLib", "Skin", "Color=1");
        // name1 is the shader library to load, name2 the technique a surface must have, name3 the
        // parameter to rewrite and value4 its new number.
        trigger = MakeTrigger<ShaderChangeTrigger>(0, 1, [](auto& t) {
            std::snprintf(t.name1, sizeof t.name1, "%s", "Shaders/Body.ShaderLib");
            std::snprintf(t.name2, sizeof t.name2, "%s", "Skin");
            std::snprintf(t.name3, sizeof t.name3, "%s", "Glow");
            t.value4 = 0.75f;
        });
    }
    void TearDown() override {
        // Load failure is a global switch that one of the tests turns on, so it is reset here and
        // again in SetUp. After the surface effects are reset, the skin, other and plain pointers
        // must not be used.
        VisShaders_cl::Reset();
        VisSurfaceEffects::Reset();
        EventTriggerTest::TearDown();
    }
    VDynamicMesh* mesh = nullptr;
    VisSurfaceEffects::SurfaceEffect* skin = nullptr;
    VisSurfaceEffects::SurfaceEffect* other = nullptr;
    VisSurfaceEffects::SurfaceEffect* plain = nullptr;
    VSmartPtr<ActionTrigger> trigger;
};

TEST_F(ShaderChangeTest, OnlyMatchingSurfacesWithTheParameterChange) {
    EXPECT_TRUE(Run(*mover, 22, trigger.GetPtr()));
    EXPECT_EQ(skin->params, "Color=1;Glow=0.750000;Rim=2");
    // A surface starts without a technique object, so having one proves the new effect was
    // assigned and not just the text edited.
    ASSERT_TRUE(skin->technique);
    EXPECT_STREQ(skin->technique->GetName(), "Skin");
    EXPECT_EQ(skin->library, "Shaders/Body.ShaderLib");
    EXPECT_EQ(other->params, "Glow=0.5");
    EXPECT_FALSE(other->technique);
    EXPECT_EQ(plain->params, "Color=1");
    EXPECT_FALSE(plain->technique);
}

TEST_F(ShaderChangeTest, AMissingLibraryIsLoggedAndChangesNothing) {
    // The surfaces must stay as they were when the library cannot be loaded, so a failed load
    // never leaves new parameters on an old shader.
    VisShaders_cl::SetLoadFailing(true);
    EXPECT_FALSE(Run(*mover, 22, trigger.GetPtr()));
    EXPECT_TRUE(LogHas("Not Found ShaderLib: Shaders/Body.ShaderLib"));
    EXPECT_EQ(skin->params, "Color=1;Glow=0.5;Rim=2");
    EXPECT_FALSE(skin->technique);
}

TEST_F(ShaderChangeTest, AHiddenMoverKeepsItsShaders) {
    mover->SetStatus(CMoverEx::ST_STEALTH);
    EXPECT_TRUE(Run(*mover, 22, trigger.GetPtr()));
    EXPECT_EQ(skin->params, "Color=1;Glow=0.5;Rim=2");
}

// ---- Script calls ------------------------------------------------------------

class ScriptEventTest : public EventTriggerTest {
protected:
    void SetUp() override {
        EventTriggerTest::SetUp();
        // Both files define a function of the same name and differ only in the text they print.
        // Script output reaches the debug log, so the log tells which file was called.
        qmtest::WriteFile(dir / "main.lua", "function OnSkillEvent(mover, skill) print('game event ' .. skill) end\n");
        qmtest::WriteFile(dir / "own.lua", "function OnSkillEvent(mover, skill) print('own event ' .. skill) end\n");
        // Scripting is enabled and then initialised before the manager instance is used to create
        // a script.
        VScriptResourceManager::SetScriptingEnabled(true);
        VScriptResourceManager::InitScripting();
        ASSERT_NE(VScriptResourceManager::GetInstance(), nullptr);
        script = VScriptResourceManager::GetInstance()->CreateScriptInstanceFromFile((dir / "main.lua").c_str());
        ASSERT_TRUE(script);
        VScriptResourceManager::GetInstance()->SetGameScript(script.GetPtr());
        // Cleared a second time, so lines written while scripting started up do not count against
        // the test that expects an empty log.
        CDebugLog::ClearAll();
    }
    void TearDown() override {
        // The steps of SetUp in reverse: the manager drops the game script and the fixture its own
        // reference while the script system still runs, and only then is it shut down.
        VScriptResourceManager::GetInstance()->SetGameScript(nullptr);
        script = nullptr;
        VScriptResourceManager::DeInitScripting();
        EventTriggerTest::TearDown();
    }
    // text1 is the script file and text2 the function to call. An empty file name selects the game
    // script set in SetUp.
    static VSmartPtr<ActionTrigger> Call(const std::string& file, const char* function) {
        return MakeTrigger<LuaFunctionCallTrigger>(0, 1, [&](auto& t) {
            std::snprintf(t.text1, sizeof t.text1, "%s", file.c_str());
            std::snprintf(t.text2, sizeof t.text2, "%s", function);
        });
    }
    qmtest::TempDir dir;
    VSmartPtr<IVScriptInstance> script;
};

TEST_F(ScriptEventTest, AnEmptyFileNameCallsTheGameScriptWithTheMoverAndItsSkill) {
    VSmartPtr<CMonster> monster(new CMonster());
    // The script's second argument is this skill index, so the number printed after the event text
    // shows that it was passed through.
    monster->SetCurSkillTableIdx(42);
    Run(*monster, 27, Call("", "OnSkillEvent").GetPtr());
    EXPECT_TRUE(LogHas("game event 42"));
}

TEST_F(ScriptEventTest, AFileNameCallsThatFilesScript) {
    VSmartPtr<CMonster> monster(new CMonster());
    monster->SetCurSkillTableIdx(7);
    Run(*monster, 27, Call(dir / "own.lua", "OnSkillEvent").GetPtr());
    EXPECT_TRUE(LogHas("own event 7"));
    // Rules out that the game script runs as well, which the check above alone would not notice.
    EXPECT_FALSE(LogHas("game event"));
}

TEST_F(ScriptEventTest, AMoverThatIsNoMonsterOrPlayerCallsNothingAndLogsNothing) {
    // The function exists and would print when called, so the empty log shows that the call was
    // never made and that skipping it is not reported either.
    EXPECT_FALSE(Run(*mover, 27, Call("", "OnSkillEvent").GetPtr()));
    EXPECT_TRUE(CDebugLog::GetHistory().empty());
}

TEST_F(ScriptEventTest, AMissingFunctionIsLogged) {
    VSmartPtr<CMonster> monster(new CMonster());
    // The script loads but has no such function; the event then returns false and the log line
    // names the function that was asked for.
    EXPECT_FALSE(Run(*monster, 27, Call("", "NoSuchFunction").GetPtr()));
    EXPECT_TRUE(LogHas("Debugging(ActionBuffer) : 'NoSuchFunction' has not LuaFunction"));
}

}  // namespace
