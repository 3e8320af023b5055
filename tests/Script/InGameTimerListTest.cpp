// The in-game panel's script timers: firing into the scene script, removal
// by ID, deferred changes during a pass, behaviours owned by their timers,
// and the name counter of named timers.
#include <gtest/gtest.h>

#include <string>

#include "Engine/VHashString.h"
#include "Engine/VisBaseEntity.h"
#include "Engine/VisError.h"
#include "Engine/VisGame.h"
#include "GamePlugin/CDebugLog.h"
#include "Engine/VisFile.h"
#include "GamePlugin/GamePlugin.h"
#include "GamePlugin/VDirectingOfEntityComponent.h"
#include "Physics/vHavokRigidBody.h"
#include "Script/VGameHelper.h"
#include "System/LoadTimeObjects.h"
#include "Script/GameScriptManager.h"
#include "Script/ScriptHookJournal.h"
#include "ScriptTestSupport.h"
#include "Support/TestSupport.h"
#include "UI/InGame/InGameTimerList.h"

namespace {

// Feeds seconds by hand to a timer list and reads what fired from a small Lua scene script that
// records every call. A test adds timers, may plant an action that the script runs when a given ID
// fires, calls UpdateTimers and compares the record. Planted actions call back into the list
// through this pointer, which SetUp points at the fixture's list and TearDown clears. Changes made
// that way arrive in the middle of a pass, so they show how the list queues additions, removals
// and clears until the pass is over.
InGameTimerList* g_list = nullptr;

// Scripts change the list through these while a timer calls them.
int AddFromScript(lua_State* L) {
    const auto handle = g_list->AddTimer(static_cast<int>(lua_tonumber(L, 1)), static_cast<float>(lua_tonumber(L, 2)));
    // The handle has to work at once, even in mid-pass: the flag must reach a timer that is still
    // waiting to join the list.
    g_list->SetParameterFlag(handle, 0x100);
    lua_pushnumber(L, handle);
    return 1;
}
int AddNamedFromScript(lua_State* L) {
    // During a pass AddTimerEx answers 0, and the script gets that number like any other handle.
    lua_pushnumber(L, g_list->AddTimerEx(lua_tostring(L, 1), static_cast<float>(lua_tonumber(L, 2))));
    return 1;
}
int RemoveFromScript(lua_State* L) {
    g_list->RemoveTimer(static_cast<int>(lua_tonumber(L, 1)));
    return 0;
}
int ClearFromScript(lua_State*) {
    g_list->ClearAllTimers();
    return 0;
}

class InGameTimerListTest : public ::testing::Test {
protected:
    void SetUp() override {
        RunLoadTimeList();
        RegisterGamePluginTypes();
        V_REGISTER_CLASS(VisBaseEntity_cl);
        CDebugLog::ClearAll();
        VisError_cl::ClearJournal();
        ScriptHookJournal::Clear();
        g_list = &list;
        lua_register(env.L(), "AddFromScript", AddFromScript);
        lua_register(env.L(), "AddNamedFromScript", AddNamedFromScript);
        lua_register(env.L(), "RemoveFromScript", RemoveFromScript);
        lua_register(env.L(), "ClearFromScript", ClearFromScript);
        // OnTimerComplete takes an action out of the table before running it, so a planted action
        // runs once even if its ID fires again. Seen empties the record as it returns it, so a
        // check sees just what fired since the previous one. ClearOnFire clears first and adds
        // timer 77 afterwards in the same action, which tests the order of the two.
        qmtest::WriteFile(dir / "Scene.lua",
                          "seen = {}\n"
                          "actions = {}\n"
                          "function OnStartSceneScript() end\n"
                          "function OnTimerComplete(id)\n"
                          "  seen[#seen + 1] = tostring(id)\n"
                          "  local a = actions[id]\n"
                          "  if a then actions[id] = nil a() end\n"
                          "end\n"
                          "function Named() seen[#seen + 1] = 'Named' end\n"
                          "function Seen() local s = table.concat(seen, ',') seen = {} return s end\n"
                          "function AddOnFire(id, newId, secs) actions[id] = function() AddFromScript(newId, secs) end end\n"
                          "function RemoveOnFire(id, other) actions[id] = function() RemoveFromScript(other) end end\n"
                          "function ClearOnFire(id) actions[id] = function() ClearFromScript() AddFromScript(77, 0) end end\n"
                          "function NamedOnFire(id) actions[id] = function() named = AddNamedFromScript('Named', 0) end end\n"
                          "function Named2() return named end\n");
        GameScriptManager::GetInstance().RunSceneScript((dir / "Scene.lua").c_str());
    }
    // The list is destroyed after TearDown, so the pointer is dropped first.
    void TearDown() override { g_list = nullptr; }
    // Answers "?" when the scene script or the call fails, which keeps a failure apart from the
    // empty string of a pass where nothing fired.
    std::string Seen() {
        IVScriptInstance* scene = VScriptResourceManager::GetInstance()->GetSceneScript();
        const char* text = nullptr;
        if (!scene || !scene->CallFunction("Seen", ">s", &text) || !text) return "?";
        // Copied before the stack is cleared, because the text may belong to a Lua string that the
        // stack keeps alive.
        std::string out = text;
        lua_settop(env.L(), 0);
        return out;
    }
    // The format has one letter per argument, such as "iii" for three integers. A failed ASSERT
    // here leaves only this helper, and the calling test goes on.
    template <class... Args>
    void Call(const char* function, const char* format, Args... args) {
        IVScriptInstance* scene = VScriptResourceManager::GetInstance()->GetSceneScript();
        ASSERT_NE(scene, nullptr);
        ASSERT_TRUE(scene->CallFunction(function, format, args...));
    }
    bool Logged(const std::string& line) const {
        for (const auto& l : CDebugLog::GetHistory())
            if (l == line) return true;
        return false;
    }
    // Members are destroyed in reverse order, so the list goes first, while the Lua state it fires
    // into still exists.
    qmtest::ScriptEnvironment env;
    qmtest::TempDir dir;
    InGameTimerList list;
};

TEST_F(InGameTimerListTest, TimersFireOnceIntoTheSceneScriptAndGo) {
    list.AddTimer(5, 1.0f);
    list.AddTimer(5, 1.0f);
    list.AddTimer(6, 0.0f);
    // After this half second the two timers of ID 5 have 0.5 left; the next update brings them to
    // exactly zero.
    list.UpdateTimers(0.5f);
    EXPECT_EQ(Seen(), "6") << "a timer of no time fires at the next update";
    list.UpdateTimers(0.5f);
    EXPECT_EQ(Seen(), "5,5") << "two timers of one ID run once each";
    EXPECT_EQ(list.GetActiveCount(), 0u);
    list.UpdateTimers(5.0f);
    EXPECT_EQ(Seen(), "");
}

TEST_F(InGameTimerListTest, RemovalTakesTheFirstOfItsID) {
    // Handles tell apart two timers that share an ID: RemoveTimer goes by ID, Find by handle.
    const auto first = list.AddTimer(5, 1.0f);
    const auto second = list.AddTimer(5, 2.0f);
    list.RemoveTimer(5);
    EXPECT_EQ(list.Find(first), nullptr);
    ASSERT_NE(list.Find(second), nullptr);
    list.RemoveTimer(99);  // no such ID: nothing
    EXPECT_EQ(list.GetActiveCount(), 1u);
    list.UpdateTimers(2.0f);
    EXPECT_EQ(Seen(), "5");
}

// An expired timer removes itself, not an earlier timer of the same ID.
TEST_F(InGameTimerListTest, AnExpiredTimerRemovesItself) {
    const auto slow = list.AddTimer(5, 5.0f);
    const auto fast = list.AddTimer(5, 1.0f);
    list.UpdateTimers(1.0f);
    EXPECT_EQ(Seen(), "5");
    EXPECT_NE(list.Find(slow), nullptr);
    EXPECT_EQ(list.Find(fast), nullptr);
    // 1 + 4 seconds reach the slow timer's 5, so it fires now, which proves it survived the first
    // expiry.
    list.UpdateTimers(4.0f);
    EXPECT_EQ(Seen(), "5");
}

TEST_F(InGameTimerListTest, ChangesDuringAPassWaitForItsEnd) {
    list.AddTimer(1, 1.0f);
    list.AddTimer(2, 1.0f);
    list.AddTimer(3, 1.0f);
    Call("AddOnFire", "iii", 1, 40, 0);  // a new timer joins at the end and fires next frame
    Call("RemoveOnFire", "ii", 2, 3);    // removed, yet still advanced (and fired) in this pass
    // Timer 1 fires and queues 40, timer 2 fires and queues the removal of 3, and 3 still fires.
    // When the pass ends both queues are applied, leaving 40 alone in the list.
    list.UpdateTimers(1.0f);
    EXPECT_EQ(Seen(), "1,2,3");
    ASSERT_EQ(list.GetActiveCount(), 1u);
    EXPECT_EQ(list.GetPendingAddCount(), 0u);
    EXPECT_EQ(list.GetPendingRemoveCount(), 0u);
    list.UpdateTimers(0.0f);
    EXPECT_EQ(Seen(), "40");
}

TEST_F(InGameTimerListTest, AnAdditionDuringAPassKeepsItsFlagsAndBehavior) {
    const auto handle = list.AddTimer(1, 1.0f);
    Call("AddOnFire", "iii", 1, 41, 3);
    list.UpdateTimers(1.0f);
    ASSERT_EQ(list.GetActiveCount(), 1u);
    (void)handle;
    // The script's flag 0x100 travelled with the timer.
    bool found = false;
    // The handle made inside the script isn't passed back, so the low handles are searched for ID
    // 41. This relies on handles being small numbers.
    for (std::uint32_t h = 1; h < 10; ++h)
        if (LogicTimer* t = list.Find(h); t && t->GetID() == 41) {
            found = true;
            EXPECT_TRUE(t->IsParameterFlagSet(0x100));
            EXPECT_FLOAT_EQ(t->GetMaxTimer(), 3.0f);
        }
    // Without this check the test would pass even if the loop never met the timer.
    EXPECT_TRUE(found);
}

TEST_F(InGameTimerListTest, NamedTimersDuringAPassAnswerNoHandle) {
    list.AddTimer(1, 0.0f);
    Call("NamedOnFire", "i", 1);
    list.UpdateTimers(0.0f);
    EXPECT_EQ(Seen(), "1");
    IVScriptInstance* scene = VScriptResourceManager::GetInstance()->GetSceneScript();
    // Starts at -1 so that the expected 0 can only have come from the script.
    int named = -1;
    ASSERT_TRUE(scene->CallFunction("Named2", ">i", &named));
    EXPECT_EQ(named, 0);
    list.UpdateTimers(0.0f);
    EXPECT_EQ(Seen(), "Named") << "a named timer calls its function, not OnTimerComplete";
}

TEST_F(InGameTimerListTest, ClearDuringAPassWaitsAndKeepsLaterAdditions) {
    list.AddTimer(1, 1.0f);
    list.AddTimer(2, 1.0f);
    list.AddTimer(3, 5.0f);
    Call("ClearOnFire", "i", 1);
    // Timer 1 clears the list and then adds 77. Timer 2 is due in this same pass but no longer
    // fires, timer 3 is dropped with 4 seconds left, and 77 stays because it was added after the
    // clear.
    list.UpdateTimers(1.0f);
    EXPECT_EQ(Seen(), "1") << "the rest of the pass is skipped once cleared";
    ASSERT_EQ(list.GetActiveCount(), 1u);
    list.UpdateTimers(0.0f);
    EXPECT_EQ(Seen(), "77");
}

TEST_F(InGameTimerListTest, NameCounterMakesDistinctIDsAndWraps) {
    const auto a = list.AddTimerEx("Named", 1.0f);
    const auto b = list.AddTimerEx("Named", 1.0f);
    // A named timer's ID is the hash of its name plus a running counter, here 1 and then 2. The
    // sum is taken unsigned so that a large hash wraps instead of overflowing.
    const auto hash = static_cast<std::uint32_t>(VHashString::GetHash("Named"));
    EXPECT_EQ(static_cast<std::uint32_t>(list.Find(a)->GetID()), hash + 1);
    EXPECT_EQ(static_cast<std::uint32_t>(list.Find(b)->GetID()), hash + 2);
    // The ID no longer equals the plain hash, so the timer keeps the name itself as well.
    EXPECT_STREQ(list.Find(a)->GetUserString(), "Named");
    // From 1000001 the counter is back at 0 for the next timer, whose ID is then the bare hash.
    list.SetNameCounter(1000001);
    const auto c = list.AddTimerEx("Named", 1.0f);
    EXPECT_EQ(static_cast<std::uint32_t>(list.Find(c)->GetID()), hash);
}

// Behaviours belong to their timer: run on expiry, run at once (logged) on
// removal, freed unrun when cleared; every kind reaches its stand-in.
TEST_F(InGameTimerListTest, BehaviorsRunOnceByTheirTimer) {
    VisBaseEntity_cl* door = VisGame_cl::CreateEntity("VisBaseEntity_cl", hkvVec3(1, 2, 3));
    ASSERT_NE(door, nullptr);
    door->SetObjectKey("door");
    // The entity's key, the behaviours' target and the hashed timer ID all come from the one name
    // "door".
    const int id = VHashString::GetHash("door");
    auto make = [](int kind) {
        auto b = std::make_unique<VObjectBehavior_t>();
        b->kind = kind;
        b->target = "door";
        b->parameter = "p";
        return b;
    };
    VSmartPtr<vHavokRigidBody> body(new vHavokRigidBody());
    ASSERT_TRUE(door->AddComponent(body.GetPtr()));
    // "p" is the effect file the VFX kind loads.
    qmtest::WriteFile(dir / "p", "fx");
    ASSERT_TRUE(VisFile_cl::AddDataDirectory(dir.path().c_str()));
    // The effect count runs on across tests, so later checks compare against this starting value.
    const int effects = VGameHelper::GetBehaviorEffectCount();
    // Eight timers share one ID, and each behaviour is tied to its own timer by handle. All are
    // due after one second, so a single update runs every kind.
    for (int kind = 0; kind <= 7; ++kind) list.AttachBehavior(list.AddTimer(id, 1.0f), make(kind));
    list.UpdateTimers(1.0f);
    auto* directing = static_cast<VDirectingOfEntityComponent*>(
        door->GetComponentOfType(V_RUNTIME_CLASS(VDirectingOfEntityComponent)));
    ASSERT_NE(directing, nullptr);
    EXPECT_STREQ(directing->GetDirect(), "p");
    EXPECT_EQ(directing->GetDirectValue(), -1);
    EXPECT_EQ(body->GetSwitchCount(), 2);
    EXPECT_FALSE(body->IsActive()) << "activated, then deactivated";
    EXPECT_EQ(VGameHelper::GetBehaviorEffectCount(), effects + 1);
    // A second directing behaviour reuses the entity's component.
    list.AttachBehavior(list.AddTimer(id, 0.0f), make(BT_Play_Object));
    list.UpdateTimers(0.0f);
    // The two are the rigid body and the directing component; a third would mean that a second
    // directing component had been made.
    EXPECT_EQ(door->Components().size(), 2u);

    list.AttachBehavior(list.AddTimer(id, 9.0f), make(BT_Play_VFX));
    // Removed long before its 9 seconds are up, the behaviour runs right here, which raises the
    // count to effects + 2.
    list.RemoveTimer(id);
    EXPECT_TRUE(Logged("RemoveTimer CustomData Not Release"));
    EXPECT_EQ(VGameHelper::GetBehaviorEffectCount(), effects + 2);
    list.UpdateTimers(10.0f);
    EXPECT_EQ(VGameHelper::GetBehaviorEffectCount(), effects + 2) << "the removed behaviour ran once";

    list.AttachBehavior(list.AddTimer(id, 1.0f), make(BT_Play_VFX));
    list.ClearAllTimers();
    list.UpdateTimers(2.0f);
    EXPECT_EQ(VGameHelper::GetBehaviorEffectCount(), effects + 2) << "cleared behaviours are freed unrun";
    // No timer has this handle, so nothing is attached and the answer is false.
    EXPECT_FALSE(list.AttachBehavior(12345, make(BT_Play_VFX)));
    VisFile_cl::RemoveDataDirectory(dir.path().c_str());
    // The entity and the data directory live outside the fixture, so the test removes them itself.
    VisGame_cl::RemoveEntity(door);
}

}  // namespace
