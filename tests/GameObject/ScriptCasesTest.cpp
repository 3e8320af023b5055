// The script interface's cases side by side, each as scripts see it: the
// behaviour overload, static-mesh collision values, the five-argument link
// effect, table-ID texts, digits as motions, the gold's low half, registry
// lookups, spawns of wrong classes, known IDs and despawned rows, counter IDs,
// the gravity message and an NPC refused by a monster method. Then behaviours through the
// in-game panel's timers, as scripts schedule them.
#include <gtest/gtest.h>

#include <lua.hpp>

#include <cstdint>
#include <string>
#include <vector>

#include "Engine/VScriptManager.h"
#include "Engine/VisBaseEntity.h"
#include "Engine/VisFile.h"
#include "Engine/VisGame.h"
#include "Engine/VisStaticMeshInstance.h"
#include "Engine/VHashString.h"
#include "GameObject/Monster/CMonster.h"
#include "GameObject/Npc/CNpc.h"
#include "GameObject/Player/CPlayer.h"
#include "GamePlugin/CDebugLog.h"
#include "GamePlugin/GameParticle.h"
#include "GamePlugin/GamePluginComponents.h"
#include "GamePlugin/VDirectingOfEntityComponent.h"
#include "RegistryFixture.h"
#include "Script/GameScriptManager.h"
#include "Script/QuillmarchTypes.h"
#include "Script/ScriptTestSupport.h"
#include "Script/VGameHelper.h"
#include "UI/InGame/InGamePanel_cl.h"
#include "UI/Framework/UIManager.h"
#include "Support/TestPaths.h"

namespace script_cases_test {

namespace {

// A player that keeps the motions it was asked for.
struct MotionPlayer : CPlayer {
    // Stands in for the engine's motion change: the number is kept and 0 is answered without
    // calling the base, so no animation has to exist. The other two arguments are dropped.
    int SetMotion(int motion, bool keep, int unused) override {
        motions.push_back(motion);
        return 0;
    }
    std::vector<int> motions;
};

// The checks in the case table are plain functions that take the fixture, not members of it. That
// is why the protected log search and registry are made public here, and why the objects below are
// public too.
class ScriptCases : public regtest::RegistryTest {
public:
    using RegistryTest::LogLinesWith;
    using RegistryTest::m_registry;
    // The order counts: the entity class and the spawn rows must be in place before the NPC is
    // created, and the data directory before the UI manager loads its panels.
    void SetUp() override {
        RegistryTest::SetUp();
        V_REGISTER_CLASS(VisBaseEntity_cl);
        LoadSpawnRows();
        // The panel's movie comes from the sample root.
        ASSERT_TRUE(VisFile_cl::AddDataDirectory(::qmtest::InSourceDir("/sample/root")));
        UIManager::GetInstance().PreInit();
        UIManager::GetInstance().Init();
        // The behaviours that scripts schedule are looked for in this panel's timers, so it is
        // made the current panel before any case runs.
        panel = dynamic_cast<InGamePanel_cl*>(UIManager::FindPanel("InGamePanel_cl"));
        ASSERT_NE(panel, nullptr);
        UIManager::SetCurrentPanel(panel);

        lamp = m_registry->CreateNpc(hkvVec3(), 62, 400, "Lamp");
        ASSERT_NE(lamp, nullptr);
        wolf = Add<CMonster>("CMonster", 123);
        // Row 12 is the number IsTableID compares with: '12ab' reads as 12 and matches, while
        // 'ab12' has no leading digits and does not.
        wolf->InitialObjectInfo(123, 12, "Wolf");
        // Target of the two-part ID lookup GetMonster(8, 5): the 8 would sit above bit 31 and is
        // cut off, so the low half, 5, finds this monster.
        Add<CMonster>("CMonster", 5);
        hero = Add<CPlayer>("CPlayer", 303);
        // The sum is 4294967301, one bit wider than 32 bits. The script reads the low 32 bits,
        // which are 5.
        hero->SetGold((std::int64_t{1} << 32) + 5);
        Push("hero", hero);
        Push("wolf", wolf);
        // The global refers to the fixture's own member, as "mesh" does below, so a check can read
        // motions and collision bits straight from the fixture after the script has run.
        Push("mover", &motions);
        VScript::PushObject(L(), QuillmarchType(QmType::VisStaticMeshInstance_cl), &mesh, false);
        lua_setglobal(L(), "mesh");
        // The globals h, om and lamp stay set for the cases that follow. A run that returns
        // nothing answers "ok:"; returned values follow it, joined by commas, and a failure
        // answers "error:" with its text.
        ASSERT_EQ(qmtest::RunLua("h = Quillmarch.GetHelper() om = Quillmarch.ObjectManager() "
                                 "lamp = om:GetNpc(62)"),
                  "ok:");
    }
    // The panel belongs to the UI manager, so its timers are cleared before the manager shuts
    // down. The base fixture goes last, as it was set up first.
    void TearDown() override {
        panel->GetTimers().ClearAllTimers();
        UIManager::GetInstance().Shutdown();
        VisFile_cl::RemoveDataDirectory(::qmtest::InSourceDir("/sample/root"));
        RegistryTest::TearDown();
    }
    static lua_State* L() { return VScriptResourceManager::GetInstance()->GetMasterState(); }
    // Setting the global pops the proxy again, so the Lua stack is left as it was found.
    static void Push(const char* name, VTypedObject* object) {
        LUA_PushObjectProxy(L(), object);
        lua_setglobal(L(), name);
    }
    // The timer IDs the scene script's "OnTimerComplete" saw, in order.
    static std::string Completed() {
        // The scene script is asked through its own function "Completed", whose one result is a
        // string. No scene, a failed call or a null text gives "?", so a failure cannot be
        // mistaken for an empty list of completions.
        IVScriptInstance* scene = VScriptResourceManager::GetInstance()->GetSceneScript();
        const char* text = nullptr;
        if (!scene || !scene->CallFunction("Completed", ">s", &text) || !text) return "?";
        return text;
    }
    // The newest effect is the last in the component's list. Null means that the lamp has no
    // particle component or no effect yet; the pointer leads into that list, so read it before
    // effects are added or removed.
    const VCharacterParticleComponent::ExtraParticle* LastLinkEffect() const {
        auto* particles = static_cast<VCharacterParticleComponent*>(
            lamp->GetComponentOfType(V_RUNTIME_CLASS(VCharacterParticleComponent)));
        return particles && !particles->GetExtraParticles().empty() ? &particles->GetExtraParticles().back() : nullptr;
    }

    InGamePanel_cl* panel = nullptr;
    CNpc* lamp = nullptr;
    CMonster* wolf = nullptr;
    CPlayer* hero = nullptr;
    MotionPlayer motions;
    VisStaticMeshInstance_cl mesh{"rock", 3};
};

// One run of script code with the exact text it must answer. The check is a function pointer, so
// its lambda can capture nothing and gets the fixture as its argument.
struct Case {
    const char* what;
    const char* code;
    const char* expected;
    void (*check)(ScriptCases&);  // what the program saw, or null
};

// Self counts as an argument: the forms take five or four, and the case with the behaviour type
// and 'door' passes three.
const char kBehaviorOverload[] =
    "error:Wrong arguments for overloaded function 'VGameHelper_SetObjectBehavior'\n"
    "  Possible C/C++ prototypes are:\n"
    "    SetObjectBehavior(VGameHelper *,BehaviorType_e,char const *,char const *,float)\n"
    "    SetObjectBehavior(VGameHelper *,BehaviorType_e,char const *,char const *)\n";

// The mover's forms, longest first, as the error names them.
const char kSlowTimeOverload[] =
    "error:Wrong arguments for overloaded function 'CMover_SetSlowTime'\n"
    "  Possible C/C++ prototypes are:\n"
    "    SetSlowTime(CMover *,FLOAT,FLOAT)\n"
    "    SetSlowTime(CMover *,FLOAT)\n";
const char kSequenceOverload[] =
    "error:Wrong arguments for overloaded function 'CMover_ChangeSequence'\n"
    "  Possible C/C++ prototypes are:\n"
    "    ChangeSequence(CMover *,char const *,BOOL)\n"
    "    ChangeSequence(CMover *,char const *)\n";
// Six forms, from seven arguments after the object down to the two texts. A single text is one
// short of the last form, while two texts, a BOOL and an int pick the fifth.
const char kLinkEffectOverload[] =
    "error:Wrong arguments for overloaded function 'CMover_CreateLinkEffect'\n"
    "  Possible C/C++ prototypes are:\n"
    "    CreateLinkEffect(CMover *,TCHAR *,TCHAR *,BOOL,int,FLOAT,FLOAT,hkvVec3)\n"
    "    CreateLinkEffect(CMover *,TCHAR *,TCHAR *,BOOL,int,FLOAT,FLOAT)\n"
    "    CreateLinkEffect(CMover *,TCHAR *,TCHAR *,BOOL,int,FLOAT)\n"
    "    CreateLinkEffect(CMover *,TCHAR *,TCHAR *,BOOL,int)\n"
    "    CreateLinkEffect(CMover *,TCHAR *,TCHAR *,BOOL)\n"
    "    CreateLinkEffect(CMover *,TCHAR *,TCHAR *)\n";

// The cases share one fixture and run from top to bottom, so their order is part of the test. The
// refused link effect expects that the lamp has no effect at all and must come before the case
// that makes one; "and back" undoes the gravity case before it; the counter case needs the first
// two counter IDs still unused.
const Case kCases[] = {
    {"a slow time of the object alone fits no form", "lamp:SetSlowTime()", kSlowTimeOverload, nullptr},
    {"a sequence of the object alone fits no form", "lamp:ChangeSequence()", kSequenceOverload, nullptr},
    {"a link effect of one text fits no form", "lamp:CreateLinkEffect('fx')", kLinkEffectOverload,
     [](ScriptCases& f) { EXPECT_EQ(f.LastLinkEffect(), nullptr); }},
    {"three arguments after self schedule with delay 0",
     "h:SetObjectBehavior(Quillmarch.BT_Play_VFX, 'door', 'fx')", "ok:",
     [](ScriptCases& f) {
         // No entity with the key "door" exists in this test: scheduling just records the
         // behaviour, and the timer stays active because nothing updates the panel.
         InGameTimerList& timers = f.panel->GetTimers();
         ASSERT_EQ(timers.GetActiveCount(), 1u);
         LogicTimer* timer = nullptr;
         // The script gets no handle back, so the handles from 1 to 255 are tried until one
         // answers. With one active timer, checked above, the first hit is the right one.
         for (InGameTimerList::Handle h = 1; h < 256 && !timer; ++h) timer = timers.Find(h);
         ASSERT_NE(timer, nullptr);
         // A behaviour's timer is identified by the hash of its object key, which is also how it
         // can be removed later.
         EXPECT_EQ(timer->GetID(), VHashString::GetHash("door"));
         EXPECT_EQ(timer->GetMaxTimer(), 0.0f);
         EXPECT_TRUE(timer->IsParameterFlagSet(InGameTimerList::kFlagBehavior));
     }},
    {"two arguments after self fit no form", "h:SetObjectBehavior(Quillmarch.BT_Play_VFX, 'door')", kBehaviorOverload,
     [](ScriptCases& f) { EXPECT_EQ(f.panel->GetTimers().GetActiveCount(), 0u); }},
    {"collision kind 2, custom", "h:SetCollision_StaticMesh(mesh, 2, true)", "ok:",
     [](ScriptCases& f) { EXPECT_EQ(f.mesh.GetCollisionBitmask(), 24u); }},
    {"collision kind 9, custom", "h:SetCollision_StaticMesh(mesh, 9, true)", "ok:",
     [](ScriptCases& f) { EXPECT_EQ(f.mesh.GetCollisionBitmask(), 0u); }},
    {"collision kind 1, not custom", "h:SetCollision_StaticMesh(mesh, 1, false)", "ok:",
     [](ScriptCases& f) { EXPECT_EQ(f.mesh.GetCollisionBitmask(), 1076u); }},
    {"a five-argument link effect passes 0, 0 and the zero offset",
     "return lamp:CreateLinkEffect('fx', 'Bip01', 1, 7) >= 0", "ok:true",
     [](ScriptCases& f) {
         // The effect made by this case is the last one, since the refused call earlier left none
         // behind.
         const VCharacterParticleComponent::ExtraParticle* extra = f.LastLinkEffect();
         ASSERT_NE(extra, nullptr);
         EXPECT_EQ(extra->first, 0.0f);
         EXPECT_EQ(extra->second, 0.0f);
         const auto* particle = dynamic_cast<const GameParticle_cl*>(extra->entity);
         ASSERT_NE(particle, nullptr);
         // The height is compared with the mover's own answer: a zero offset is not stored as zero
         // but raised by that height.
         EXPECT_FLOAT_EQ(particle->GetAttachOffset().z, f.lamp->GetLinkEffectHeightOfMover());
     }},
    {"a text starting with the row's digits names the row", "return wolf:IsTableID('12ab'), wolf:IsTableID('ab12')",
     "ok:1,0", nullptr},
    {"no text compares with 0", "return wolf:IsTableID(nil), lamp:IsTableID(nil)", "ok:0,0", nullptr},
    {"digits are a motion number", "mover:ChangeMotion('12') mover:ChangeMotion('Walk')", "ok:",
     [](ScriptCases& f) { EXPECT_EQ(f.motions.motions, std::vector<int>{12}); }},
    {"gold of 2^32 + 5 reads 5", "return hero:GetGold()", "ok:5", nullptr},
    {"a numeric text asks the ID", "return om:GetMonster('123'):GetID()", "ok:123", nullptr},
    {"the prefix's bits above 31 are lost", "return om:GetMonster(8, 5):GetID()", "ok:5", nullptr},
    {"players of class 0 and 10 are refused",
     "return om:CreatePlayer(Quillmarch.hkvVec3(), 'a', 0, 9, 0, 0, 0), "
     "om:CreatePlayer(Quillmarch.hkvVec3(), 'a', 10, 9, 0, 0, 0)",
     "ok:nil,nil",
     [](ScriptCases& f) {
         // Class 0 and class 10 lie just outside the accepted range at either end, and each
         // refusal writes one line with its class number.
         EXPECT_EQ(f.LogLinesWith("Wrong class info.(0)").size(), 1u);
         EXPECT_EQ(f.LogLinesWith("Wrong class info.(10)").size(), 1u);
     }},
    {"a known ID re-created is the same object, moved",
     "return om:CreateNpc(Quillmarch.hkvVec3(7, 8, 9), 62, 400) == lamp, "
     "om:CreateMonster(Quillmarch.hkvVec3(4, 5, 6), 123, 300) == wolf",
     "ok:true,true",
     [](ScriptCases& f) {
         // The ID decides, not the table ID: the wolf is of row 12, yet asking for 123 with row
         // 300 answers the same wolf and changes its position.
         EXPECT_EQ(f.lamp->GetPosition(), hkvVec3(7, 8, 9));
         EXPECT_EQ(f.wolf->GetPosition(), hkvVec3(4, 5, 6));
     }},
    {"a despawned table ID spawns nothing",
     "h:DespawnMonster(300, '') return om:CreateMonster(Quillmarch.hkvVec3(), 50, 300)", "ok:nil",
     [](ScriptCases& f) { EXPECT_EQ(f.m_registry->GetMonster(50u), nullptr); }},
    {"counter IDs cross exactly", "return om:GetNextMonsterID() == 4210000000, om:GetNextMonsterID() == 4210000001",
     "ok:true,true", nullptr},
    {"ignoring gravity is the mover's message 102", "h:SetIgnoreGravity(wolf, true) return wolf:IsFlying() ~= 0",
     "ok:true", nullptr},
    {"and back", "h:SetIgnoreGravity(wolf, false) return wolf:IsFlying()", "ok:0", nullptr},
    {"one method on objects of several classes in turn",
     "return wolf:GetID(), lamp:GetID(), hero:GetID(), wolf:GetID(), wolf.GetID(lamp)", "ok:123,62,303,123,62",
     nullptr},
    {"an NPC is no monster", "return wolf.IsBoss(lamp)",
     "error:Error in CMonster_IsBoss (arg 1), expected 'CMonster *' got 'CNpc *'", nullptr},
};

// Runs the whole table in one Lua state. A failed assertion inside a check leaves just that check,
// so the remaining cases still run.
TEST_F(ScriptCases, AsScriptsSeeThem) {
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.what);
        // A timer scheduled with delay 0 would wait here for an update that never comes, and the
        // next case that counts active timers would find it.
        panel->GetTimers().ClearAllTimers();
        const int top = lua_gettop(L());
        EXPECT_EQ(qmtest::RunLua(c.code), c.expected) << c.code;
        // Neither a successful call nor one that ends in an error may leave anything on the shared
        // Lua stack.
        EXPECT_EQ(lua_gettop(L()), top);
        if (c.check) c.check(*this);
    }
}

// Behaviours as scripts schedule them through the panel's timers: two on
// one key run once each, delay 0 runs at the next update, one scheduled by a
// timer's own script call runs, and one removed before it expires runs then.
TEST_F(ScriptCases, BehaviorsRunThroughThePanelTimers) {
    VisBaseEntity_cl* door = VisGame_cl::CreateEntity("VisBaseEntity_cl", hkvVec3(1, 2, 3));
    ASSERT_NE(door, nullptr);
    // The behaviours name their object by this key, and its hash is the ID that the timers and
    // "OnTimerComplete" carry.
    door->SetObjectKey("door");
    const int id = VHashString::GetHash("door");
    // The script schedules "again" at its first completion alone. Without the count check every
    // completion would schedule another timer, and the final count of 0 would never be reached.
    qmtest::WriteFile(m_tables / "Behaviors.lua",
                      "completed = {}\n"
                      "function OnStartSceneScript() end\n"
                      "function OnTimerComplete(id)\n"
                      "    completed[#completed + 1] = id\n"
                      "    if #completed == 1 then\n"
                      "        Quillmarch.GetHelper():SetObjectBehavior(Quillmarch.BT_Play_Object, 'door', 'again')\n"
                      "    end\n"
                      "end\n"
                      "function Completed() return table.concat(completed, ',') end\n");
    GameScriptManager::GetInstance().RunSceneScript((m_tables / "Behaviors.lua").c_str());
    // The component is looked up at each call because the door may not have one before a behaviour
    // has run; until then the answer is an empty text.
    auto directing = [&]() {
        auto* d = static_cast<VDirectingOfEntityComponent*>(
            door->GetComponentOfType(V_RUNTIME_CLASS(VDirectingOfEntityComponent)));
        return d ? std::string(d->GetDirect()) : std::string();
    };
    ASSERT_EQ(qmtest::RunLua("h:SetObjectBehavior(Quillmarch.BT_Play_Object, 'door', 'first', 0.5) "
                             "h:SetObjectBehavior(Quillmarch.BT_Play_Object, 'door', 'second', 0.5)"),
              "ok:");
    InGameTimerList& timers = panel->GetTimers();
    EXPECT_EQ(timers.GetActiveCount(), 2u);
    // Half of the 0.5 delay, so nothing may run yet. The second step reaches 0.5 exactly, as both
    // numbers are exact in binary, and reaching the delay is enough to expire.
    panel->UpdateTimers(0.25f);
    EXPECT_EQ(directing(), "");
    panel->UpdateTimers(0.25f);
    EXPECT_EQ(directing(), "second") << "both ran, in their order";
    const std::string key = std::to_string(id);
    // Both timers have the same ID, so two completions show as the same number twice.
    EXPECT_EQ(Completed(), key + "," + key);
    // The first completion scheduled one more (delay 0): it runs at the next update.
    ASSERT_EQ(timers.GetActiveCount(), 1u);
    // No time has to pass for delay 0, but an update has to come: the timer added during the
    // previous update was still waiting after it.
    panel->UpdateTimers(0.0f);
    EXPECT_EQ(directing(), "again");
    EXPECT_EQ(Completed(), key + "," + key + "," + key);
    EXPECT_EQ(timers.GetActiveCount(), 0u);
    // Removed before it expires: it runs at once, logged.
    CDebugLog::ClearAll();
    ASSERT_EQ(qmtest::RunLua("h:SetObjectBehavior(Quillmarch.BT_Play_Object, 'door', 'early', 9)"), "ok:");
    // Removal goes by the ID, the key's hash, and not by a handle. The delay of 9 has not been
    // touched by any update, so what runs now runs because of the removal.
    timers.RemoveTimer(id);
    EXPECT_EQ(directing(), "early");
    EXPECT_EQ(LogLinesWith("RemoveTimer CustomData Not Release").size(), 1u);
    VisGame_cl::RemoveEntity(door);
}

}  // namespace

}  // namespace script_cases_test
