// The script helper as scripts reach it: every method's convention (counts,
// kinds, nil and gone objects), the overload of SetObjectBehavior, the
// collision values, surfaces, entity creation and the refused skill texts.
#include <gtest/gtest.h>
#include <gmock/gmock.h>

#include <string>

#include "Combat/CMySkillList.h"
#include "Engine/VisBaseEntity.h"
#include "Engine/VisError.h"
#include "Engine/VisFile.h"
#include "Engine/VisGame.h"
#include "Engine/VisMeshBuffer.h"
#include "Engine/VisStaticMeshInstance.h"
#include "GamePlugin/CDebugLog.h"
#include "GamePlugin/GamePlugin.h"
#include "System/LoadTimeObjects.h"
#include "Script/QuillmarchTypes.h"
#include "Script/ScriptHookJournal.h"
#include "Script/VGameHelper.h"
#include "ScriptTestSupport.h"
#include "Support/TestSupport.h"

namespace script_game_helper_test {

namespace {

using ::testing::HasSubstr;

class ScriptGameHelperTest : public ::testing::Test {
protected:
    // The registration calls come before any snippet runs, because the CreateEntity tests name
    // their classes as text. The three clears matter as much: the log, the error journal and the
    // hook journal are static, and several tests require the hook journal to be empty at their
    // end.
    void SetUp() override {
        RunLoadTimeList();
        RegisterGamePluginTypes();
        V_REGISTER_CLASS(VisBaseEntity_cl);
        CDebugLog::ClearAll();
        VisError_cl::ClearJournal();
        ScriptHookJournal::Clear();
        // Every snippet below calls the helper through this global. With h:Method(...) it is
        // passed as argument 1, which the expected counts include.
        ASSERT_EQ(env.Run("h = Quillmarch.GetHelper()"), "ok:");
        PushMesh("mesh", &mesh);
    }
    // Pushes the mesh with an explicit type record, not through the proxy call for typed objects.
    // The mesh stays owned by the test, which has to keep it alive or expect the gone-object
    // error.
    void PushMesh(const char* name, VisStaticMeshInstance_cl* m) {
        VScript::PushObject(env.L(), QuillmarchType(QmType::VisStaticMeshInstance_cl), m, false);
        lua_setglobal(env.L(), name);
    }
    qmtest::ScriptEnvironment env;
    // Built with three submeshes, so the valid surface indices are 0 to 2.
    VisStaticMeshInstance_cl mesh{"rock", 3};
};

// In the skill text test a null expected value means that the call must fail, with only the start
// of the message checked.
struct Case {
    const char* code;
    const char* expected;
};

// Wrong counts, kinds and selves: the exact message, nothing journalled and
// the stack as it was.
TEST_F(ScriptGameHelperTest, ConventionErrorsOfEveryKind) {
    // Two forms of name appear. A wrong count or a wrong Lua kind reports the bare method name,
    // while a value of the right kind that fails to convert (nil, another object type, a number
    // out of range) reports it with the VGameHelper_ prefix. Calls written with a dot pass self by
    // hand, which allows a wrong self. 0/0 is not a number and 2^32 is too large, so neither fits
    // an int.
    const Case cases[] = {
        {"h:DoScreenFadeInOut(1, 2)", "error:Error in DoScreenFadeInOut expected 2..2 args, got 3"},
        {"h:SetMuteBGSound(1)", "error:Error in SetMuteBGSound (arg 2), expected 'bool' got 'number'"},
        {"h:SetMuteBGSound()", "error:Error in SetMuteBGSound expected 2..2 args, got 1"},
        {"h.ExitMaze(nil)", "error:Error in VGameHelper_ExitMaze (arg 1), the object is nil"},
        {"h.ExitMaze(5)", "error:Error in ExitMaze (arg 1), expected 'VGameHelper *' got 'number'"},
        {"h.ExitMaze(mesh)", "error:Error in VGameHelper_ExitMaze (arg 1), expected 'VGameHelper *' got "
                             "'VisStaticMeshInstance_cl *'"},
        {"h:ExecuteSpawnBox('x')", "error:Error in ExecuteSpawnBox (arg 2), expected 'int' got 'string'"},
        {"h:ExecuteSpawnBox(0/0)", "error:Error in VGameHelper_ExecuteSpawnBox (arg 2), number out of range for 'int'"},
        {"h:ExecuteSpawnBox(2^32)", "error:Error in VGameHelper_ExecuteSpawnBox (arg 2), number out of range for 'int'"},
        {"h:ShowInteractionBox(1)", "error:Error in ShowInteractionBox expected 3..3 args, got 2"},
        {"h:ShowInteractionBox(1, 1)", "error:Error in ShowInteractionBox (arg 3), expected 'bool' got 'number'"},
        {"h:DespawnNPC(1, {})", "error:Error in DespawnNPC (arg 3), expected 'char const *' got 'table'"},
        {"h:SetSkillDect(0, 'a', '1')", "error:Error in SetSkillDect (arg 3), expected 'int' got 'string'"},
        {"h:SetSkillDect(0, 0, {})", "error:Error in SetSkillDect (arg 4), expected 'char *' got 'table'"},
        {"h:SetCameraShaking(1, 2)", "error:Error in SetCameraShaking expected 4..4 args, got 3"},
        {"h:SetIgnoreGravity(mesh, true)",
         "error:Error in VGameHelper_SetIgnoreGravity (arg 2), expected 'VisBaseEntity_cl *' got "
         "'VisStaticMeshInstance_cl *'"},
        {"h:SetCollision_StaticMesh(mesh, 1)", "error:Error in SetCollision_StaticMesh expected 4..4 args, got 3"},
        {"h:GetQuestMgr(1)", "error:Error in GetQuestMgr expected 1..1 args, got 2"},
        {"h:SetWaitResult('yes')", "error:Error in SetWaitResult (arg 2), expected 'bool' got 'string'"},
        {"h:EnterTutorial2(1)", "error:Error in EnterTutorial2 expected 1..1 args, got 2"},
    };
    for (const Case& c : cases) {
        // The height is taken anew for each case, so a value left behind is blamed on the snippet
        // that left it.
        const int top = lua_gettop(env.L());
        EXPECT_EQ(env.Run(c.code), c.expected) << c.code;
        EXPECT_EQ(lua_gettop(env.L()), top) << c.code;
    }
    // An empty journal shows that none of the calls above got as far as a recorded hook: the
    // arguments are refused first.
    EXPECT_TRUE(ScriptHookJournal::Lines().empty());
}

TEST_F(ScriptGameHelperTest, SetObjectBehaviorOverloads) {
    // Three arguments after self are the delay-less form: no panel is
    // current here, so nothing is scheduled and nothing fails.
    EXPECT_EQ(env.Run("h:SetObjectBehavior(Quillmarch.BT_Play_VFX, 'door', 'fx.xml')"), "ok:");
    // A fourth argument after self selects the form with the delay, a float.
    EXPECT_EQ(env.Run("h:SetObjectBehavior(Quillmarch.BT_Play_VFX, 'door', 'fx.xml', 1.5)"), "ok:");
    // Self and two arguments fit neither form. The answer then is not the usual count error but a
    // list of the forms that exist, and only those parts of the text are compared.
    const std::string wrong = env.Run("h:SetObjectBehavior(Quillmarch.BT_Play_VFX, 'door')");
    EXPECT_THAT(wrong, HasSubstr("error:Wrong arguments for overloaded function 'VGameHelper_SetObjectBehavior'\n"));
    EXPECT_THAT(wrong, HasSubstr("    SetObjectBehavior(VGameHelper *,BehaviorType_e,char const *,char const *,float)\n"
                                 "    SetObjectBehavior(VGameHelper *,BehaviorType_e,char const *,char const *)\n"));
}

TEST_F(ScriptGameHelperTest, CollisionValuesOfStaticMeshes) {
    // The flag matters as well as the kind: kind 1 gives 1076 without it and 20 with it. Kind 9
    // gives 0.
    const struct {
        int kind;
        bool custom;
        std::uint32_t value;
    } cases[] = {{2, true, 24}, {9, true, 0}, {1, false, 1076}, {1, true, 20}, {3, true, 25}};
    for (const auto& c : cases) {
        // Set again before every call, so the check below shows that changing the bitmask leaves
        // the behavior at 7.
        mesh.SetCollisionBehavior(7);
        const std::string code = "h:SetCollision_StaticMesh(mesh, " + std::to_string(c.kind) + ", " +
                                 (c.custom ? "true" : "false") + ")";
        ASSERT_EQ(env.Run(code), "ok:") << code;
        EXPECT_EQ(mesh.GetCollisionBitmask(), c.value) << code;
        EXPECT_EQ(mesh.GetCollisionBehavior(), 7) << code;
    }
    // A nil mesh is accepted and the call does nothing visible, whereas a wrong argument count for
    // the same method is an error.
    EXPECT_EQ(env.Run("h:SetCollision_StaticMesh(nil, 2, true)"), "ok:");
}

TEST_F(ScriptGameHelperTest, SubmeshesAndSurfaces) {
    // Index 2 is the last valid one of three; 3 and -1 lie just outside on either side and give
    // nil instead of an error. A nil mesh counts as -1, which cannot be confused with a mesh that
    // has no submeshes.
    const Case cases[] = {
        {"return h:GetStaticSubMeshCount(mesh)", "ok:3"},
        {"return h:GetStaticSubMeshCount(nil)", "ok:-1"},
        {"return swig_type(h:GetSurfaceByStaticMesh(mesh, 2))", "ok:VisSurface_cl *"},
        {"return h:GetSurfaceByStaticMesh(mesh, 3)", "ok:nil"},
        {"return h:GetSurfaceByStaticMesh(mesh, -1)", "ok:nil"},
        {"return h:GetSurfaceByStaticMesh(nil, 0)", "ok:nil"},
    };
    for (const Case& c : cases) EXPECT_EQ(env.Run(c.code), c.expected) << c.code;
}

TEST_F(ScriptGameHelperTest, AGoneMeshRaisesTheError) {
    // Held by a pointer of its own so that it can be destroyed in the middle of the test, which
    // the fixture's mesh cannot.
    auto gone = std::make_unique<VisStaticMeshInstance_cl>("old", 1);
    PushMesh("old", gone.get());
    ASSERT_EQ(env.Run("return h:GetStaticSubMeshCount(old)"), "ok:1");
    // Destroys the mesh while the global "old" still refers to it. Unlike nil, which gives -1, a
    // gone mesh must raise an error.
    gone.reset();
    EXPECT_EQ(env.Run("return h:GetStaticSubMeshCount(old)"),
              "error:Error in VGameHelper_GetStaticSubMeshCount (arg 2), the object no longer exists");
}

TEST_F(ScriptGameHelperTest, SkillTextsMustBeDecimal32Bit) {
    // The first text passes: leading blanks are skipped and reading stops at the first character
    // that is no digit, which gives 12. The others fail for having no digits, for being 2^32 and
    // so beyond 32 bits, for being nil, or for indices out of range: 4 and -1 as first argument, 6
    // as second.
    const Case cases[] = {
        {"h:SetSkillDect(1, 2, '  12ab')", "ok:"},
        {"h:SetSkillDect(0, 0, 'abc')", nullptr},
        {"h:SetSkillDect(0, 0, '4294967296')", nullptr},
        {"h:SetSkillDect(0, 0, nil)", nullptr},
        {"h:SetSkillDect(4, 0, '5')", nullptr},
        {"h:SetSkillDect(-1, 0, '5')", nullptr},
        {"h:SetSkillDect(0, 6, '5')", nullptr},
    };
    // Saved here and put back at the end, because the level is static and would carry over into
    // other tests. The checks in between are EXPECTs, which do not leave the test early, so the
    // last line is reached even when one fails.
    const int level = CDebugLog::GetNormalLogLv();
    CDebugLog::SetNormalLogLv(0);
    CMySkillList& skills = CMySkillList::GetInstance();
    // A marker value: most of the refused calls aim at 0, 0, so a refusal that still wrote
    // something would overwrite the 77. The slot at 2, 1 is zeroed so that the 12 found later must
    // come from this test. Note the order: the script passes 1, 2 and the value is read back at 2,
    // 1.
    skills.SetActiveGroupSkill(0, 0, 77);
    skills.SetActiveGroupSkill(2, 1, 0);
    for (const Case& c : cases) {
        const std::string got = env.Run(c.code);
        if (c.expected)
            EXPECT_EQ(got, c.expected) << c.code;
        else
            EXPECT_THAT(got, HasSubstr("error:Error in VGameHelper_SetSkillDect")) << c.code;
    }
    // The one accepted text is stored in its group's slot, nothing else is.
    EXPECT_EQ(skills.GetActiveGroupSkill(2, 1), 12);
    EXPECT_EQ(skills.GetActiveGroupSkill(0, 0), 77);
    EXPECT_TRUE(ScriptHookJournal::Lines().empty());
    int logged = 0;
    // Adds 1 for each history line that contains the text, so the result is a count. Exactly one
    // is expected, from the single accepted call.
    for (const auto& line : CDebugLog::GetHistory()) logged += line.find("SetSkillDect : 12") != std::string::npos;
    EXPECT_EQ(logged, 1);
    // The skill list is a single shared instance, so the marker and the stored 12 are cleared for
    // later tests.
    skills.SetActiveGroupSkill(0, 0, 0);
    skills.SetActiveGroupSkill(2, 1, 0);
    CDebugLog::SetNormalLogLv(level);
}

TEST_F(ScriptGameHelperTest, CreateEntity) {
    EXPECT_EQ(env.Run("return h:CreateEntity(nil, 'VisBaseEntity_cl')"), "ok:nil");
    // The search by key on the next line makes sure that no half-made entity was left behind under
    // this name.
    EXPECT_EQ(env.Run("return h:CreateEntity(Quillmarch.hkvVec3(1, 2, 3), 'CQuestMgr', nil, 'notmade')"), "ok:nil");
    EXPECT_EQ(VisGame_cl::SearchEntity("notmade"), nullptr);
    // A table as position is an error, although nil in the same place just gives nil. The message
    // carries the script's own location, and "parameter 2" counts self as the first.
    EXPECT_EQ(env.Run("return h:CreateEntity({}, 'VisBaseEntity_cl')"), "error:[string \"snippet\"]:1: Expected hkvVec3* as parameter 2");
    qmtest::TempDir models;
    qmtest::WriteFile(models / "m.model", "mesh");
    // The script gives only "m.model", so the folder has to be known as a data directory before
    // the entity is created.
    ASSERT_TRUE(VisFile_cl::AddDataDirectory(models.path().c_str()));
    ASSERT_EQ(env.Run("e = h:CreateEntity(Quillmarch.hkvVec3(1, 2, 3), nil, 'm.model', 42)"), "ok:");
    // Taken out right after the creation, ahead of the ASSERTs on the entity, which would leave
    // the test early and keep the directory registered.
    VisFile_cl::RemoveDataDirectory(models.path().c_str());
    // The key was passed as the number 42 and is found as the text "42". The class was nil, and an
    // entity was made all the same.
    VisBaseEntity_cl* made = VisGame_cl::SearchEntity("42");
    ASSERT_NE(made, nullptr);
    EXPECT_FLOAT_EQ(made->GetPosition().z, 3.0f);
    ASSERT_NE(made->GetMesh(), nullptr);
    EXPECT_STREQ(made->GetMesh()->GetFilename(), "m.model");
    EXPECT_TRUE(ScriptHookJournal::Lines().empty()) << "no variables given";
    // Entities live in the game's shared list and not in the fixture, so each one made here is
    // removed by hand.
    VisGame_cl::RemoveEntity(made);
    // Entity variables are recorded; an empty model name loads no mesh.
    ASSERT_EQ(env.Run("h:CreateEntity(Quillmarch.hkvVec3(), 'VisBaseEntity_cl', '', 'vars', 'Speed=2')"), "ok:");
    made = VisGame_cl::SearchEntity("vars");
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->GetMesh(), nullptr);
    EXPECT_EQ(ScriptHookJournal::Last(), "CreateEntity variables=Speed=2");
    VisGame_cl::RemoveEntity(made);
}

// CreateEntity reads its own arguments: no count and no self check, the
// position a wrapped vector, the texts strings or numbers (others absent).
TEST_F(ScriptGameHelperTest, CreateEntityReadsItsOwnArguments) {
    // The first three calls succeed: self may be nil or a number, tables in place of texts count
    // as absent, and surplus arguments are ignored. The mesh gets a different message from the
    // number because it is a wrapped object, only of the wrong type.
    const Case cases[] = {
        {"return swig_type(h.CreateEntity(nil, Quillmarch.hkvVec3(), 'VisBaseEntity_cl'))", "ok:VisBaseEntity_cl *"},
        {"return swig_type(h.CreateEntity(5, Quillmarch.hkvVec3()))", "ok:VisBaseEntity_cl *"},
        {"return swig_type(h:CreateEntity(Quillmarch.hkvVec3(), {}, {}, {}, {}, 1, 2, 3))", "ok:VisBaseEntity_cl *"},
        {"return h:CreateEntity()", "error:[string \"snippet\"]:1: Expected hkvVec3* as parameter 2"},
        {"return h:CreateEntity(5)", "error:[string \"snippet\"]:1: Expected hkvVec3* as parameter 2"},
        {"return h:CreateEntity(mesh)", "error:[string \"snippet\"]:1: Unable to convert self to hkvVec3*"},
        {"return h:CreateEntity(Quillmarch.hkvVec3(), 'NoSuchClass')", "ok:nil"},
    };
    // Taken as a base because the list is shared with other tests and need not be empty.
    const int entities = VisGame_cl::GetEntityCount();
    for (const Case& c : cases) {
        const int top = lua_gettop(env.L());
        EXPECT_EQ(env.Run(c.code), c.expected) << c.code;
        EXPECT_EQ(lua_gettop(env.L()), top) << c.code;
    }
    // Three of the seven cases make an entity, so the failing ones, including the unknown class,
    // must have added nothing.
    EXPECT_EQ(VisGame_cl::GetEntityCount(), entities + 3);
    EXPECT_TRUE(ScriptHookJournal::Lines().empty());
    while (VisGame_cl::GetEntityCount() > entities) VisGame_cl::RemoveEntity(VisGame_cl::GetEntity(entities));
    // The loop above removes at the same index each time, the first one past the old count, until
    // only the earlier entities remain. Removed entities are then released here in one go.
    VisGame_cl::FreeRemovedEntities();
}

TEST_F(ScriptGameHelperTest, CastAndQuestManager) {
    EXPECT_EQ(env.Run("return swig_type(h:GetQuestMgr())"), "ok:CQuestMgr *");
    EXPECT_EQ(env.Run("return swig_type(Quillmarch.GetHelper())"), "ok:VGameHelper *");
}

// Needs no fixture or script state, since ParseDecimal is static. The pair 2147483647 and
// 2147483648 marks the edge: the largest 32-bit value passes and the next one is refused, not
// wrapped.
TEST(VGameHelperParse, DecimalTexts) {
    const struct {
        const char* text;
        bool ok;
        std::int32_t value;
    } cases[] = {{"12", true, 12},   {"  7x", true, 7},          {"-5", true, -5},   {"2147483647", true, 2147483647},
                 {"2147483648", false, 0}, {"", false, 0}, {"x1", false, 0}, {"99999999999999999999", false, 0}};
    for (const auto& c : cases) {
        std::int32_t v = 0;
        EXPECT_EQ(VGameHelper::ParseDecimal(c.text, v), c.ok) << c.text;
        // The value is compared only after a success, so what the output holds after a refusal is
        // left open.
        if (c.ok) EXPECT_EQ(v, c.value) << c.text;
    }
}

}  // namespace

}  // namespace script_game_helper_test
