// The script module's conventions, seen from scripts: conversions, errors,
// wrapped objects, casts, variables, constants, and the failure paths of a
// call from the program.
#include <gtest/gtest.h>

#include <cstring>
#include <set>
#include <string>

#include "Camera/CutSceneManager_cl.h"
#include "Engine/VLiveObjects.h"
#include "Engine/VLuaState.h"
#include "Engine/VisError.h"
#include "GameObject/Monster/CMonster.h"
#include "GameObject/MyPlayer/CMyPlayer.h"
#include "GameObject/Npc/CNpc.h"
#include "GameObject/Registry/CObjectMng.h"
#include "GamePlugin/CDebugLog.h"
#include "Script/QuillmarchModule.h"
#include "Script/QuillmarchTypes.h"
#include "Script/ScriptModule.h"
#include "ScriptTestSupport.h"
#include "Win32/Time.h"
#include "Support/TestSupport.h"

// ---- a test-only class with a module of its own ----

struct TestSubject {
    TestSubject() { VLiveObjects::Add(this, VLiveObjects::GameObject); }
    ~TestSubject() { VLiveObjects::Remove(this); }
    int TakeInt(int v) { return v; }
    unsigned TakeDword(unsigned v) { return v; }
    unsigned TakeDwordAndBool(unsigned v, bool) { return v; }
    bool TakeBool(bool v) { return v; }
    const char* TakeText(const char* v) { return v; }
    void SetMuteBGSound(bool on) { muted = on; }
    long long MakeInt64() { return 0x7FFFFFFFFFFFFFF0LL; }
    long long TakeInt64(long long v) { lastInt64 = v; return v; }
    int Pick(int v) { return v; }
    int Pick2(int v, const char*) { return v + 1; }
    bool muted = false;
    long long lastInt64 = 0;
};

std::uint64_t LiveSubject(const void* a) { return VLiveObjects::Token(a, VLiveObjects::GameObject); }
VScriptTypeInfo g_subjectRecord{"_p_TestSubject", "TestSubject *", LiveSubject};
VScriptTypeInfo* g_subjectTypes[] = {&g_subjectRecord};
VScriptModuleInfo g_subjectModule{"QmTest", g_subjectTypes, 1, nullptr, 0};

template <>
struct ScriptBind::ScriptTypeOf<TestSubject> {
    static VScriptTypeInfo* Get() { return g_subjectTypes[0]; }
    static constexpr const char* kName = "TestSubject";
    static constexpr bool kInline = false;
};

namespace {
using namespace ScriptBind;

const ScriptMethodRow kSubjectMethods[] = {
    {"TakeInt", Method<"TakeInt", &TestSubject::TakeInt>::Thunk},
    {"TakeDword", Method<"TakeDword", &TestSubject::TakeDword>::Thunk},
    {"TakeDwordAndBool", Method<"TakeDwordAndBool", &TestSubject::TakeDwordAndBool>::Thunk},
    {"TakeBool", Method<"TakeBool", &TestSubject::TakeBool>::Thunk},
    {"TakeText", Method<"TakeText", &TestSubject::TakeText>::Thunk},
    {"SetMuteBGSound", Method<"SetMuteBGSound", &TestSubject::SetMuteBGSound>::Thunk},
    {"MakeInt64", Method<"MakeInt64", &TestSubject::MakeInt64>::Thunk},
    {"TakeInt64", Method<"TakeInt64", &TestSubject::TakeInt64>::Thunk},
    {"Pick", Overload<Method<"Pick", &TestSubject::Pick>, Method<"Pick", &TestSubject::Pick2>>::Thunk},
};
ScriptClass g_subjectClass{"TestSubject", &g_subjectTypes[0], Constructor<TestSubject>::Thunk,
                           DeleteObject<TestSubject>, kSubjectMethods, std::size(kSubjectMethods), nullptr, 0,
                           nullptr, 0};
ScriptClass* g_subjectClasses[] = {&g_subjectClass};
const ScriptModuleDef kSubjectModule{"QmTest", &g_subjectModule, g_subjectClasses, 1, nullptr, 0, nullptr, 0,
                                     nullptr, 0};

class ScriptModuleTest : public ::testing::Test {
protected:
    void SetUp() override {
        CDebugLog::ClearAll();
        VisError_cl::ClearJournal();
        ASSERT_TRUE(OpenScriptModuleProtected(env.L(), kSubjectModule));
        ASSERT_EQ(env.Run("t = QmTest.TestSubject()"), "ok:");
    }
    qmtest::ScriptEnvironment env;
};

struct ConventionCase {
    const char* code;
    const char* expected;
};

class ConventionCases : public ScriptModuleTest, public ::testing::WithParamInterface<ConventionCase> {};

TEST_P(ConventionCases, SnippetGivesResultOrExactError) { EXPECT_EQ(env.Run(GetParam().code), GetParam().expected); }

INSTANTIATE_TEST_SUITE_P(
    Conventions, ConventionCases,
    ::testing::Values(
        ConventionCase{"return t:TakeInt(2.9)", "ok:2"}, ConventionCase{"return t:TakeInt(-2.9)", "ok:-2"},
        ConventionCase{"return t:TakeInt('12')", "ok:12"}, ConventionCase{"return t:TakeText(12)", "ok:12"},
        ConventionCase{"return t:TakeText(nil)", "ok:nil"},
        ConventionCase{"return t:TakeBool(nil)", "error:Error in TakeBool (arg 2), expected 'bool' got 'nil'"},
        ConventionCase{"return t:TakeBool(0)", "error:Error in TakeBool (arg 2), expected 'bool' got 'number'"},
        ConventionCase{"return t:TakeBool(1)", "error:Error in TakeBool (arg 2), expected 'bool' got 'number'"},
        ConventionCase{"return t:TakeDword(-1)", "error:number must not be negative"},
        ConventionCase{"return t:TakeDwordAndBool(-1, 5)",
             "error:Error in TakeDwordAndBool (arg 3), expected 'bool' got 'number'"},
        ConventionCase{"return t:TakeInt(0/0)", "error:Error in TestSubject_TakeInt (arg 2), number out of range for 'int'"},
        ConventionCase{"return t:TakeInt(3e9)", "error:Error in TestSubject_TakeInt (arg 2), number out of range for 'int'"},
        ConventionCase{"return t:SetMuteBGSound(true, 1)", "error:Error in SetMuteBGSound expected 2..2 args, got 3"},
        ConventionCase{"return t:Pick(true)",
             "error:Wrong arguments for overloaded function 'TestSubject_Pick'\n"
             "  Possible C/C++ prototypes are:\n"
             "    Pick(TestSubject *,int)\n"
             "    Pick(TestSubject *,int,char const *)\n"},
        ConventionCase{"return t:Pick(1), t:Pick(1, 'x')", "ok:1,2"},
        ConventionCase{"local f = t.TakeInt return f(nil, 1)", "error:Error in TestSubject_TakeInt (arg 1), the object is nil"},
        ConventionCase{"local f = t.TakeInt return f(Quillmarch.hkvVec3(), 1)",
             "error:Error in TestSubject_TakeInt (arg 1), expected 'TestSubject *' got 'hkvVec3 *'"},
        ConventionCase{"return t:TakeDword(800000001), t:TakeDword(4210000000), t:TakeDword(4294967295)",
             "ok:800000001,4210000000,4294967295"},
        ConventionCase{"return t:TakeDword(4294967296)",
             "error:Error in TestSubject_TakeDword (arg 2), number out of range for 'unsigned int'"},
        ConventionCase{"Quillmarch.V_RGBA_RED = 1", "error:This variable is immutable"},
        ConventionCase{"return Quillmarch.V_RGBA_RED.r, Quillmarch.V_RGBA_RED.g, swig_type(Quillmarch.V_RGBA_RED)",
             "ok:255,0,VColorRef *"},
        ConventionCase{"Quillmarch.MyValue = 7 return rawget(Quillmarch, 'MyValue')", "ok:7"},
        ConventionCase{"return select('#', swig_equals(1, t)), select('#', swig_equals(t, 'x'))", "ok:0,0"},
        ConventionCase{"return swig_type({}), swig_type(t), swig_type(newproxy())", "ok:table,TestSubject *,userdata (unknown type)"},
        ConventionCase{"return t.undefined", "ok:nil"},
        ConventionCase{"return Quillmarch.FSMSTATES_MAX, Quillmarch.eInGamePanelDialogType_Count, Quillmarch.eEpisodeStaus_Done",
             "ok:41,106,7"},
        ConventionCase{"local v = Quillmarch.hkvVec3(3, 4, 0) return v:getLength(), v.x, #v, tostring(v + v)",
             "ok:5,3,5,(6, 8, 0)"},
        ConventionCase{"local v = Quillmarch.hkvVec3(1, 2, 3) local w = 2 * v return w.z, v == Quillmarch.hkvVec3(1, 2, 3)",
             "ok:6,true"},
        ConventionCase{"local b = Quillmarch.hkvAlignedBBox() b.m_vMax.x = 5 return b.m_vMax.x, b:isValid()", "ok:5,false"},
        ConventionCase{"local m = Quillmarch.hkvMat3() m:setRotationMatrixZ(90) local r = m:transformDirection(Quillmarch.hkvVec3(1, 0, 0)) "
             "return math.floor(r.y + 0.5)",
             "ok:1"},
        ConventionCase{"local b = Quillmarch.VBitmask(40) b:Set(33) return b:IsSet(33), b:IsSet(32), b:Get(1)", "ok:true,false,2"},
        ConventionCase{"local c = Quillmarch.VColorRef(10, 20, 30) return c.b, c.a, tostring(c)", "ok:30,255,(10, 20, 30, 255)"},
        ConventionCase{"return Quillmarch.VColorRef(300, 0, 0)",
             "error:Error in new_VColorRef (arg 1), number out of range for 'unsigned char'"}));

TEST_F(ScriptModuleTest, Int64CrossesBothWaysUnchanged) {
    EXPECT_EQ(env.Run("v = t:MakeInt64() return swig_type(v)"), "ok:INT64 *|long long *|__int64 *|LONGLONG *");
    EXPECT_EQ(env.Run("t:TakeInt64(v)"), "ok:");
    lua_getglobal(env.L(), "t");
    auto* rec = VScript::ToRecord(env.L(), -1);
    ASSERT_NE(rec, nullptr);
    EXPECT_EQ(static_cast<TestSubject*>(VScript::Resolve(rec))->lastInt64, 0x7FFFFFFFFFFFFFF0LL);
    lua_pop(env.L(), 1);
}

TEST_F(ScriptModuleTest, ExtraFieldIsSeenByItsWrapperOnly) {
    g_pObjectMng = new CObjectMng();
    EXPECT_EQ(env.Run("local a = Quillmarch.ObjectManager() local b = Quillmarch.ObjectManager() a.extra = 5 "
                      "return a.extra, b.extra, swig_equals(a, b)"),
              "ok:5,nil,true");
    // Before and after its first extra field a wrapper reads methods, the
    // field and no field alike.
    EXPECT_EQ(env.Run("local a = Quillmarch.ObjectManager() local before = a.missing a.extra = 6 a.extra = a.extra + 1 "
                      "return before, a.extra, a.missing, a:GetMyPlayerID(), swig_type(a)"),
              "ok:nil,7,nil,4294967295,CObjectMng *");
    delete g_pObjectMng;
    g_pObjectMng = nullptr;
    EXPECT_EQ(env.Run("return Quillmarch.ObjectManager()"), "ok:nil");
}

TEST_F(ScriptModuleTest, TypedCastOfAMonsterToNpcIsNilWithWarning) {
    CMonster monster;
    CNpc npc;
    ASSERT_EQ(lua_gettop(env.L()), 0);
    LUA_PushObjectProxy(env.L(), &monster);
    lua_setglobal(env.L(), "monster");
    LUA_PushObjectProxy(env.L(), &npc);
    lua_setglobal(env.L(), "npc");
    EXPECT_EQ(env.Run("return swig_type(monster), Quillmarch.CNpc_Cast(monster), swig_type(Quillmarch.CNpc_Cast(npc)), "
                      "swig_type(Quillmarch.CMover_Cast(monster))"),
              "ok:CMonster *,nil,CNpc *,CMover *");
    ASSERT_FALSE(VisError_cl::Journal().empty());
    EXPECT_EQ(VisError_cl::Journal().front().text, "[Lua] Cannot cast to CNpc!");
    EXPECT_EQ(env.Run("return Quillmarch.CNpc_Cast(1)"),
              "error:Error in CNpc_Cast (arg 1), expected 'VTypedObject *' got 'number'");
    EXPECT_EQ(env.Run("return Quillmarch.CNpc_Cast(Quillmarch.hkvVec3())"),
              "error:Error in CNpc_Cast (arg 1), expected 'VTypedObject *' got 'hkvVec3 *'");
}

// An AI script whose cast fails every frame: the script gets nil each time,
// while the engine journal and the debug log take the warning once a second
// (with the count of the frames in between), not once a frame.
TEST_F(ScriptModuleTest, ACastFailingEveryFrameIsWarnedOnceASecond) {
    CMonster monster;
    LUA_PushObjectProxy(env.L(), &monster);
    lua_setglobal(env.L(), "monster");
    Win32Clock::SetManual(true);
    std::size_t nils = 0;
    for (int frame = 0; frame < 600; ++frame) {
        Win32Clock::SetMilliseconds(static_cast<DWORD>(100000 + frame * 1000 / 120));
        nils += env.Run("return Quillmarch.CNpc_Cast(monster)") == "ok:nil";
    }
    Win32Clock::SetManual(false);
    EXPECT_EQ(nils, 600u);
    const auto journal = VisError_cl::Journal();
    ASSERT_EQ(journal.size(), 5u);
    for (const auto& m : journal) EXPECT_EQ(m.text, "[Lua] Cannot cast to CNpc!");
    EXPECT_EQ(journal.back().repeats, 119u);
    std::size_t logged = 0;
    for (const std::string& line : CDebugLog::GetHistory())
        logged += line.find("Cannot cast to CNpc!") != std::string::npos;
    EXPECT_EQ(logged, 5u);
}

TEST_F(ScriptModuleTest, AGoneObjectRaisesAnErrorAndTheCallFails) {
    CMonster* monster = new CMonster;
    LUA_PushObjectProxy(env.L(), monster);
    lua_setglobal(env.L(), "monster");
    delete monster;
    EXPECT_EQ(env.Run("return Quillmarch.CMover_Cast(monster)"),
              "error:Error in CMover_Cast (arg 1), the object no longer exists");
    auto* subject = new TestSubject;
    lua_State* L = env.L();
    VScript::PushObject(L, g_subjectTypes[0], subject, false);
    lua_setglobal(L, "held");
    EXPECT_EQ(env.Run("return held:TakeInt(3)"), "ok:3");
    delete subject;
    EXPECT_EQ(env.Run("return held:TakeInt(3)"), "error:Error in TestSubject_TakeInt (arg 1), the object no longer exists");
}

TEST_F(ScriptModuleTest, TwoOpeningsLeaveOneModuleTable) {
    EXPECT_EQ(env.Run("first = Quillmarch"), "ok:");
    luaopen_Quillmarch(env.L());
    EXPECT_EQ(env.Run("return first ~= Quillmarch, Quillmarch.FSMSTATES_MAX, type(Quillmarch.CNpc_Cast)"),
              "ok:true,41,function");
    EXPECT_EQ(lua_gettop(env.L()), 0);
}

TEST_F(ScriptModuleTest, ConstantsAreOneTableOf251) {
    EXPECT_EQ(kQuillmarchConstantCount, 251u);
    EXPECT_EQ(env.Run("return Quillmarch.TYPE_OBJ_NONE, Quillmarch.COLLISION_LAYER_CUSTOM5, Quillmarch.E_INVE_TYPE_HELPER_EQUIP"),
              "ok:-1,25,105");
}

TEST(ScriptTexts, EveryTextHasTheConversionsItDeclares) {
    std::set<std::string> ids, texts;
    for (const ScriptTextEntry& e : kScriptTexts) {
        EXPECT_TRUE(ids.insert(e.id).second) << e.id;
        EXPECT_TRUE(texts.insert(e.text).second) << e.id;
        std::string found;
        for (const char* p = e.text; *p; ++p)
            if (*p == '%' && p[1]) found += *++p;
        EXPECT_EQ(found, e.conversions) << e.id;
    }
}

// ---- calls from the program: failures answer false, log once, keep the stack ----

class CallFailures : public ScriptModuleTest {
protected:
    IVScriptInstance* Load(const char* code) {
        qmtest::WriteFile(dir / "s.lua", code);
        IVScriptInstance* i = VScriptResourceManager::GetInstance()->CreateScriptInstanceFromFile((dir / "s.lua").c_str());
        keep = i;
        return i;
    }
    static int CountLines(const char* needle) {
        int n = 0;
        for (const auto& line : CDebugLog::GetHistory())
            if (line.find(needle) != std::string::npos) ++n;
        return n;
    }
    qmtest::TempDir dir;
    VSmartPtr<IVScriptInstance> keep;
};

TEST_F(CallFailures, ScriptErrorWrongArgumentGoneObjectAndOutOfMemory) {
    IVScriptInstance* s = Load(
        "function Boom() error('boom here') end\n"
        "function Wrong() t:TakeBool(1) end\n"
        "function Gone() return held:TakeInt(1) end\n"
        "function Grow() local x = {} for i = 1, 1e7 do x[i] = string.rep('x', 100) .. i end end\n"
        "function Fine(a) return a + 1 end\n");
    ASSERT_NE(s, nullptr);
    auto* subject = new TestSubject;
    VScript::PushObject(env.L(), g_subjectTypes[0], subject, false);
    lua_setglobal(env.L(), "held");
    delete subject;
    const int top = lua_gettop(env.L());
    struct Row {
        const char* function;
        const char* logged;
    } rows[] = {{"Boom", "boom here"},
                {"Wrong", "Error in TakeBool (arg 2), expected 'bool' got 'number'"},
                {"Gone", "the object no longer exists"},
                {"Grow", "not enough memory"}};
    VLua::SetMemoryLimit(env.L(), VLua::GetMemoryUsed(env.L()) + 4u * 1024u * 1024u);
    for (const Row& r : rows) {
        CDebugLog::ClearAll();
        EXPECT_FALSE(s->CallFunction(r.function)) << r.function;
        EXPECT_EQ(CountLines(r.logged), 1) << r.function;
        EXPECT_EQ(lua_gettop(env.L()), top) << r.function;
    }
    VLua::SetMemoryLimit(env.L(), VLua::kDefaultMemoryLimit);
    lua_gc(env.L(), LUA_GCCOLLECT, 0);
    int result = 0;
    EXPECT_TRUE(s->CallFunction("Fine", "i>i", 41, &result));
    EXPECT_EQ(result, 42);
    EXPECT_FALSE(s->CallFunction("Missing"));
    EXPECT_FALSE(s->CallFunction("Fine", "i>i", "text", &result));  // format mismatch
}

TEST_F(CallFailures, BinaryChunksAndFileFunctionsAreRefused) {
    EXPECT_EQ(env.Run("return loadstring('\\27Lua')"), "ok:nil,\x1bLua: precompiled chunks are not loaded");
    EXPECT_EQ(env.Run("return dofile, loadfile, require, os.execute, io"), "ok:nil,nil,nil,nil,nil");
    EXPECT_EQ(Load("\x1bLua"), nullptr);
}

}  // namespace
