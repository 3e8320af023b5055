// The object registry as scripts reach it: lookups by ID, name and prefix,
// scripted spawns (with the scene script's spawn call before the method
// returns), the client-side monster IDs, the deferred removal, the clip
// exemptions and a registry of the script's own.
#include <gtest/gtest.h>
#include <gmock/gmock.h>

#include <lua.hpp>

#include <string>

#include "Engine/VScriptManager.h"
#include "Engine/VisBaseEntity.h"
#include "Engine/VisGame.h"
#include "GameObject/Monster/CMonster.h"
#include "GameObject/Npc/CNpc.h"
#include "GameObject/Registry/CObjectMng.h"
#include "GamePlugin/VObjectManagerBase.h"
#include "RegistryFixture.h"
#include "Script/ScriptTestSupport.h"
#include "Script/VGameHelper.h"

namespace script_object_mng_test {

namespace {

using ::testing::HasSubstr;

// Fixture for registry tests driven from Lua. SetUp leaves a global `om` holding the object
// manager, and globals that one Run sets, such as `id`, `m` or `old`, stay visible to later Run
// calls in the same test, so the order of those calls matters.
class ScriptRegistry : public regtest::RegistryTest {
protected:
    void SetUp() override {
        RegistryTest::SetUp();
        // ClipExemptions creates a plain entity by this class name, so the class has to be
        // registered before a test body runs.
        V_REGISTER_CLASS(VisBaseEntity_cl);
        LoadSpawnRows();
        // `om` is assigned without `local` so that it outlives this chunk. A fatal failure here
        // makes gtest skip the test body, so no test runs without its manager.
        ASSERT_EQ(Run("om = Quillmarch.ObjectManager()"), "ok:");
    }
    // Returns "ok:" followed by the chunk's results joined with commas, or "error:" followed by
    // the message. A chunk that returns nothing gives a bare "ok:".
    std::string Run(const std::string& code) { return qmtest::RunLua(code); }
};

// One Lua chunk and the exact text Run must give. In ConventionErrors a null `expected` asks just
// for some error, whatever its wording.
struct Case {
    const char* code;
    const char* expected;
};

TEST_F(ScriptRegistry, LookupsByIdNameAndPrefix) {
    CMonster* wolf = Add<CMonster>("CMonster", 123);
    wolf->SetName("Wolf");
    Add<CMonster>("CMonster", 5);
    // Shares its low bits with monster 5: 2^29 + 5 = 536870917. The two-argument GetMonster tells
    // them apart by its first argument, where 8 finds 5 and 1 finds 536870917.
    Add<CMonster>("CMonster", 5u | (1u << 29));
    CNpc* smith = Add<CNpc>("CNpc", 77);
    smith->SetName("Smith");
    const Case cases[] = {
        {"return om:GetMonster('123'):GetID()", "ok:123"},
        {"return om:GetMonster('Wolf'):GetID()", "ok:123"},
        {"return om:GetMonster(8, 5):GetID()", "ok:5"},
        {"return om:GetMonster(1, 5):GetID()", "ok:536870917"},
        {"return om:GetMonster(nil)", "ok:nil"},
        {"return om:GetMonster(124)", "ok:nil"},
        {"return om:GetNpc('Smith'):GetID(), om:GetNpc(77):GetID()", "ok:77,77"},
        {"return swig_type(om:GetMoverObject(77))", "ok:CMover *"},
        {"return om:GetMyPlayerID()", "ok:4294967295"},
        {"return om:GetMyPlayer()", "ok:nil"},
        {"return om:DestroyMonster(999)", "ok:0"},
        {"return om:DestroyNpc(77), om:GetNpc(77)", "ok:1,nil"},
    };
    // The rows share one registry and run in order. The DestroyNpc row comes last because earlier
    // rows still look up NPC 77; Lua evaluates its two results left to right, hence 1 and then
    // nil.
    for (const Case& c : cases) EXPECT_EQ(Run(c.code), c.expected) << c.code;
}

// Bad arguments must raise a Lua error with the exact text. 2^32 is one past the largest DWORD,
// 4294967295, and 0/0 is NaN, which fits no integer. The CreatePlayer row fails on `true`, since a
// boolean does not pass as the final BOOL.
TEST_F(ScriptRegistry, ConventionErrors) {
    const Case cases[] = {
        {"om:GetMonster(-1)", "error:number must not be negative"},
        {"om:DestroyMonster(2^32)", "error:Error in CObjectMng_DestroyMonster (arg 2), number out of range for 'DWORD'"},
        {"om:DestroyMonster(0/0)", "error:Error in CObjectMng_DestroyMonster (arg 2), number out of range for 'DWORD'"},
        {"om:DestroyMonster('x')", "error:Error in DestroyMonster (arg 2), expected 'DWORD' got 'string'"},
        {"om:DestroyMonster()", "error:Error in DestroyMonster expected 2..2 args, got 1"},
        {"om.DestroyMonster(nil, 1)", "error:Error in CObjectMng_DestroyMonster (arg 1), the object is nil"},
        {"om:CreatePlayer(Quillmarch.hkvVec3(), 'a', 1, 9, 0, 0, 0, true)",
         "error:Wrong arguments for overloaded function 'CObjectMng_CreatePlayer'\n"
         "  Possible C/C++ prototypes are:\n"
         "    CreatePlayer(CObjectMng *,hkvVec3 const &,TCHAR *,BYTE,DWORD,BYTE,BYTE,DWORD,BOOL)\n"
         "    CreatePlayer(CObjectMng *,hkvVec3 const &,TCHAR *,BYTE,DWORD,BYTE,BYTE,DWORD)\n"
         "    CreatePlayer(CObjectMng *,hkvVec3 const &,TCHAR *,BYTE,DWORD,BYTE,BYTE)\n"},
        {"om:CreateMonster(Quillmarch.hkvVec3())",
         "error:Wrong arguments for overloaded function 'CObjectMng_CreateMonster'\n"
         "  Possible C/C++ prototypes are:\n"
         "    CreateMonster(CObjectMng *,hkvVec3,DWORD,DWORD,TCHAR *)\n"
         "    CreateMonster(CObjectMng *,hkvVec3,DWORD,DWORD)\n"},
        {"om:CreateNpc(Quillmarch.hkvVec3())",
         "error:Wrong arguments for overloaded function 'CObjectMng_CreateNpc'\n"
         "  Possible C/C++ prototypes are:\n"
         "    CreateNpc(CObjectMng *,hkvVec3 const &,DWORD,DWORD,TCHAR *)\n"
         "    CreateNpc(CObjectMng *,hkvVec3 const &,DWORD,DWORD)\n"},
        {"om:GetMonster()",
         "error:Wrong arguments for overloaded function 'CObjectMng_GetMonster'\n"
         "  Possible C/C++ prototypes are:\n"
         "    GetMonster(CObjectMng *,DWORD)\n"
         "    GetMonster(CObjectMng *,TCHAR *)\n"
         "    GetMonster(CObjectMng *,DWORD,DWORD)\n"},
        {"om:CreateMonster(nil, 1, 300)", nullptr},
    };
    for (const Case& c : cases) {
        if (c.expected)
            EXPECT_EQ(Run(c.code), c.expected) << c.code;
        else
            EXPECT_THAT(Run(c.code), HasSubstr("error:")) << c.code;
    }
    // The rejected CreateMonster calls must fail before anything is registered.
    EXPECT_EQ(m_registry->GetMonsterCount(), 0);
}

TEST_F(ScriptRegistry, ScriptedMonstersTakeCounterIdsAndSpawnBeforeReturning) {
    // Each read advances the counter. InitNextMonsterID takes an offset, not a full ID: 5 makes
    // the next one 4210000000 + 5.
    EXPECT_EQ(Run("return om:GetNextMonsterID(), om:GetNextMonsterID()"), "ok:4210000000,4210000001");
    ASSERT_EQ(Run("om:InitNextMonsterID(5) id = om:GetNextMonsterID() return id"), "ok:4210000005");
    // Reading the journal also empties it, so this drops earlier entries and the next read shows
    // just what CreateMonster caused.
    ScriptCalls();
    ASSERT_EQ(Run("m = om:CreateMonster(Quillmarch.hkvVec3(1, 2, 3), id, 300, 'Boar') return m:GetID()"),
              "ok:4210000005");
    EXPECT_EQ(ScriptCalls(), (regtest::Journal{"OnSpawnMonster 4210000005 CMonster *"}));
    // The same ID again answers the registered monster; nothing new is made.
    EXPECT_EQ(Run("return om:CreateMonster(Quillmarch.hkvVec3(7, 7, 7), id, 300) == m"), "ok:true");
    EXPECT_EQ(m_registry->GetMonsterCount(), 1);
    EXPECT_TRUE(ScriptCalls().empty());
    // ID 9 is free here, so the nil comes from kind 301 and not from a clash of IDs.
    EXPECT_EQ(Run("return om:CreateMonster(Quillmarch.hkvVec3(), 9, 301)"), "ok:nil");
}

TEST_F(ScriptRegistry, DeferredRemovalKeepsTheMonsterThisFrame) {
    ASSERT_NE(m_registry->CreateMonster(hkvVec3(), 42, 300, nullptr, nullptr), nullptr);
    // `old` stays global so that the last check can use the same script object after its monster
    // has been freed.
    ASSERT_EQ(Run("old = om:GetMonster(42) om:AddDestoryObject(42) return om:GetMonster(42) == old"), "ok:true");
    // The next frame: the registry's stage, then the engine frees what left it.
    m_registry->Update(0.0f);
    // Update has to run first: it takes the queued monster out of the registry, and this call then
    // frees it. The script's `old` must afterwards raise an error instead of reaching freed
    // memory.
    VisGame_cl::FreeRemovedEntities();
    EXPECT_EQ(Run("return om:GetMonster(42)"), "ok:nil");
    EXPECT_EQ(Run("return old:GetID()"), "error:Error in CGameObject_GetID (arg 1), the object no longer exists");
}

TEST_F(ScriptRegistry, DespawnedTableIdsRefuseCreation) {
    VGameHelper::GetInstance().DespawnMonster(300, "");
    // With no live monster of kind 300, a despawn bars the kind from creation. The repeat shows
    // that a second call does not lift the bar.
    VGameHelper::GetInstance().DespawnMonster(300, "");
    EXPECT_EQ(Run("return om:CreateMonster(Quillmarch.hkvVec3(), 50, 300)"), "ok:nil");
    ASSERT_NE(m_registry->CreateNpc(hkvVec3(), 60, 400, "Guard"), nullptr);
    VGameHelper::GetInstance().DespawnMonster(300, "");
    VGameHelper::GetInstance().DespawnNPC(400, "");
    EXPECT_EQ(m_registry->GetNpc(60), nullptr) << "a live NPC with no motion goes at once";
    // The first despawn used itself up on live NPC 60, so kind 400 is not barred yet. The next
    // call finds none alive and bars it, which is why creating NPC 61 gives nil.
    EXPECT_FALSE(m_registry->IsDespawnedNpc(400));
    VGameHelper::GetInstance().DespawnNPC(400, "");
    EXPECT_TRUE(m_registry->IsDespawnedNpc(400));
    EXPECT_EQ(Run("return om:CreateNpc(Quillmarch.hkvVec3(), 61, 400)"), "ok:nil");
}

TEST_F(ScriptRegistry, PlayersOfAWrongClassAreRefused) {
    for (int cls : {0, 10}) {
        // The last argument is the number 0, so the call matches an overload and reaches the class
        // check. The refusal is then a nil and one log line, not a Lua error.
        const std::string code =
            "return om:CreatePlayer(Quillmarch.hkvVec3(), 'a', " + std::to_string(cls) + ", 9, 0, 0, 0, 0)";
        EXPECT_EQ(Run(code), "ok:nil") << code;
        EXPECT_EQ(LogLinesWith("Wrong class info.(" + std::to_string(cls) + ")").size(), 1u);
    }
}

TEST_F(ScriptRegistry, ClipExemptions) {
    ASSERT_NE(m_registry->CreateMonster(hkvVec3(), 70, 300, nullptr, "m70"), nullptr);
    VisBaseEntity_cl* rock = VisGame_cl::CreateEntity("VisBaseEntity_cl", hkvVec3());
    rock->SetObjectKey("rock");
    // A monster found by its key takes the forced far clip beside the
    // entity's (the other monster of its kind is left alone).
    CMonster* keyed = m_registry->CreateMonster(hkvVec3(), 72, 300, nullptr, nullptr);
    ASSERT_NE(keyed, nullptr);
    keyed->SetObjectKey("keyed");
    ASSERT_EQ(Run("om:AddClipCheckIgnoreEntityByObjectKey('keyed')"), "ok:");
    EXPECT_FLOAT_EQ(keyed->GetFarClipDistance(), CObjectMng::kClipIgnoreDistance);
    EXPECT_FLOAT_EQ(keyed->GetForcedMoverFarClipDist(), CObjectMng::kClipIgnoreDistance);
    EXPECT_NE(m_registry->GetMonster(70)->GetForcedMoverFarClipDist(), CObjectMng::kClipIgnoreDistance);
    // '300abc' counts as kind 300 by its leading digits, and the nil arguments must pass without
    // an error.
    ASSERT_EQ(Run("om:AddClipCheckIgnoreMonster('300abc') om:AddClipCheckIgnoreEntityByObjectKey('rock') "
                  "om:AddClipCheckIgnoreMonster(nil) om:AddClipCheckIgnoreEntityByObjectKey(nil)"),
              "ok:");
    EXPECT_FLOAT_EQ(m_registry->GetMonster(70)->GetForcedMoverFarClipDist(), CObjectMng::kClipIgnoreDistance);
    EXPECT_FLOAT_EQ(rock->GetFarClipDistance(), CObjectMng::kClipIgnoreDistance);
    EXPECT_TRUE(m_registry->IsClipCheckIgnoreMonster(300));
    // A later monster of a listed kind is left alone.
    CMonster* later = m_registry->CreateMonster(hkvVec3(), 71, 300, nullptr, nullptr);
    // Kind 300 is already listed, so the repeated call must not sweep the live monsters again. The
    // distance is compared with its own earlier value, as no fixed number is assumed for it.
    const float before = later->GetForcedMoverFarClipDist();
    ASSERT_EQ(Run("om:AddClipCheckIgnoreMonster('300')"), "ok:");
    EXPECT_FLOAT_EQ(later->GetForcedMoverFarClipDist(), before);
}

TEST_F(ScriptRegistry, AScriptRegistryLeavesTheClientsSlotAlone) {
    ASSERT_EQ(VObjectManagerBase_cl::GetInstance(), m_registry.get());
    EXPECT_EQ(Run("local own = Quillmarch.CObjectMng() return swig_type(own)"), "ok:CObjectMng *");
    // `own` was local to the finished chunk, so this full collection can reclaim it. The client's
    // slot is compared again afterwards because both making and destroying a second manager must
    // leave it unchanged.
    lua_gc(VScriptResourceManager::GetInstance()->GetMasterState(), LUA_GCCOLLECT, 0);
    EXPECT_EQ(VObjectManagerBase_cl::GetInstance(), m_registry.get());
    EXPECT_THAT(Run("Quillmarch.CObjectMng(1)"), HasSubstr("error:Error in CObjectMng::CObjectMng expected 0..0 args"));
}

}  // namespace

}  // namespace script_object_mng_test
